#include "patterns/PatternCache.h"

#include <mutex>
#include <unordered_map>

namespace {

struct Cache
{
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<const CompiledPattern>> patterns;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

} // namespace

std::shared_ptr<const CompiledPattern> PatternCache::pattern(const std::string& text)
{
    // The pattern ends at a NUL, so the key does too.
    const std::string key(CompiledPattern::upToNul(text));
    Cache& shared = cache();
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        const auto found = shared.patterns.find(key);
        if (found != shared.patterns.end())
            return found->second;
    }
    // Compiled outside the lock: two threads may both compile a new pattern, and either copy
    // does the same.
    auto compiled =
        std::make_shared<const CompiledPattern>(key, CompiledPattern::Engine::MachineCode);
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (shared.patterns.size() >= kMaxPatterns)
        shared.patterns.clear();
    return shared.patterns.emplace(key, std::move(compiled)).first->second;
}
