// The input as a country list file; its first line, read as Latin-1, also serves as a prefix to
// look up.
#include "countries/CountryList.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzLimits.h"

#include <cstddef>
#include <cstdint>

namespace {

// As the list shows and compares it: entries are kept as UTF-8, whatever the file's encoding.
QString displayName(const CountryEntry& entry)
{
    return CountryEntry::text(entry.name);
}

void checkEntries(const CountryList& list)
{
    const std::vector<CountryEntry>& entries = list.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CountryEntry& entry = entries[i];
        // LF, CR LF and a lone CR all end a line.
        for (const char lineEnd : {'\n', '\r'})
            FUZZ_CHECK(!entry.name.contains(lineEnd) && !entry.postCodePattern.contains(lineEnd));
        FUZZ_CHECK(!entry.name.contains(':'));
        // The file is read through a line buffer of 259 bytes, and each byte read gives at most
        // one character; kept as UTF-8, a Latin-1 line takes up to twice its bytes.
        FUZZ_CHECK(displayName(entry).size() <= 259 &&
                   CountryEntry::text(entry.postCodePattern).size() <= 258);
        if (i > 0)
            FUZZ_CHECK(
                displayName(entries[i - 1]).compare(displayName(entry), Qt::CaseInsensitive) <= 0);
    }
}

void checkLookup(const CountryList& list, const QString& prefix)
{
    const CountryEntry* found = list.findByPrefix(prefix);
    if (prefix.isEmpty()) {
        FUZZ_CHECK(found == nullptr);
        return;
    }
    if (found)
        FUZZ_CHECK(displayName(*found).startsWith(prefix, Qt::CaseInsensitive));
}

} // namespace

std::size_t FuzzAcceptedSize()
{
    return CountryList::kMaxFileBytes;
}

// Measured in the fuzz build: a file of one-letter lines in random order, the most entries a MiB
// can hold, took 3.2 s of processor time at 1 MiB, most of it sorting half a million entries; a
// real list of a few kilobytes takes milliseconds.
FuzzTimeBound FuzzInputTimeBound()
{
    constexpr double kMeasuredWorstSecondsPerMiB = 3.2;
    return FuzzTimeBound::fromMeasuredWorst(kMeasuredWorstSecondsPerMiB);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CountryList list = CountryList::fromText(text);
    checkEntries(list);

    const qsizetype newline = text.indexOf('\n');
    const QByteArray firstLine = newline < 0 ? text : text.left(newline);
    checkLookup(list, QString::fromLatin1(firstLine));
    if (!list.entries().empty()) {
        // Every entry is found by its own name, though perhaps as an earlier entry of that name.
        const QString name = displayName(list.entries().back());
        checkLookup(list, name);
        FUZZ_CHECK(name.isEmpty() || list.findByPrefix(name) != nullptr);
    }
    return 0;
}
