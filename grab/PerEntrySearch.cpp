#include "grab/PerEntrySearch.h"

#include "grab/CaselessNameSet.h"
#include "patterns/CompiledPattern.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

const std::string kCaseless = "(?i)";
constexpr int kNotPlain = -1;

std::string nameOf(const CountryEntry& entry)
{
    return entry.name.toStdString();
}

// A name that is plain text: its pattern finds something exactly where the name occurs,
// ignoring the case of A to Z. An empty name finds only an empty match, which counts as nothing.
bool isPlainName(const std::string& name)
{
    return !name.empty() && CompiledPattern::isPlainText(name);
}

// The country list's names, with a one-pass search for the plain ones.
struct PreparedNames
{
    explicit PreparedNames(const CountryList& countries)
    {
        std::vector<std::string> plain;
        for (const CountryEntry& entry : countries.entries()) {
            std::string name = nameOf(entry);
            plainIndex.push_back(isPlainName(name) ? static_cast<int>(plain.size()) : kNotPlain);
            if (isPlainName(name))
                plain.push_back(name);
            names.push_back(std::move(name));
        }
        plainSet = std::make_unique<CaselessNameSet>(plain);
    }

    std::vector<std::string> names;
    std::vector<int> plainIndex;
    std::unique_ptr<CaselessNameSet> plainSet;
};

bool sameNames(const PreparedNames& prepared, const CountryList& countries)
{
    const std::vector<CountryEntry>& entries = countries.entries();
    if (prepared.names.size() != entries.size())
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (prepared.names[i] != nameOf(entries[i]))
            return false;
    }
    return true;
}

// The window keeps one country list, so the last one prepared is kept.
std::shared_ptr<const PreparedNames> preparedFor(const CountryList& countries)
{
    static std::mutex mutex;
    static std::shared_ptr<const PreparedNames> last;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (last && sameNames(*last, countries))
            return last;
    }
    auto prepared = std::make_shared<const PreparedNames>(countries);
    const std::lock_guard<std::mutex> lock(mutex);
    last = prepared;
    return prepared;
}

bool finds(const GrabText& text, const std::string& name)
{
    return !text.capture(kCaseless + name, 0).empty();
}

} // namespace

std::optional<std::size_t> PerEntrySearch::firstFinding(const GrabText& text,
                                                        const CountryList& countries)
{
    const std::vector<CountryEntry>& entries = countries.entries();
    if (text.searcher().compile() == PatternSearcher::Compile::Afresh) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (finds(text, nameOf(entries[i])))
                return i;
        }
        return std::nullopt;
    }
    const std::shared_ptr<const PreparedNames> prepared = preparedFor(countries);
    const std::vector<bool> plainFound = prepared->plainSet->occurring(text.text());
    for (std::size_t i = 0; i < prepared->names.size(); ++i) {
        const int plain = prepared->plainIndex[i];
        if (plain == kNotPlain ? finds(text, prepared->names[i])
                               : plainFound[static_cast<std::size_t>(plain)])
            return i;
    }
    return std::nullopt;
}
