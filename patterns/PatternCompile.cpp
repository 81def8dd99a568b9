/*
 * Compiles an 8-bit pattern with the multi-line option added to the caller's, and frees what it
 * returns.
 */
#include "patterns/PatternCompile.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

pcre2_code* compileMultiLine(std::string_view pattern, std::uint32_t options)
{
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    // With the length given, the view needs no terminating NUL.
    return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                         PCRE2_MULTILINE | options, &errorCode, &errorOffset, nullptr);
}

void freeCompiled(pcre2_code* code)
{
    pcre2_code_free(code);
}
