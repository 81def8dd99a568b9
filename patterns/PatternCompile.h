#pragma once

#include <cstdint>
#include <string_view>

struct pcre2_real_code_8;

// pattern compiled with the multi-line option and options besides; null when it does not
// compile. The caller frees it with freeCompiled.
pcre2_real_code_8* compileMultiLine(std::string_view pattern, std::uint32_t options);
void freeCompiled(pcre2_real_code_8* code);

struct CompiledFree
{
    void operator()(pcre2_real_code_8* code) const { freeCompiled(code); }
};
