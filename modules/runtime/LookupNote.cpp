/*
 * Keeps, per thread, what one lookup has to report, and composes it into one line on demand.
 * begin() resets the thread's state. report(), pageEnded(), insuranceRead(), failed(), remark()
 * and routeRefused() record into that state as the lookup runs. text() builds the line from it
 * with a fixed precedence. All text lives in fixed-size ShortText buffers that never grow, so
 * over-long text is cut rather than kept.
 */
#include "modules/runtime/LookupNote.h"

#include "web/PageFetch.h"

#include <algorithm>
#include <cstring>

namespace {

// Text in a fixed buffer. What does not fit is cut at a character boundary, so the buffer
// always holds whole UTF-8 characters.
template <std::size_t N> struct ShortText
{
    char bytes[N] = {};
    std::size_t size = 0;

    bool empty() const { return size == 0; }
    // Strict less-than keeps one byte for the terminating NUL: with N = 8 and size 5, up to 2 more
    // bytes fit.
    bool fits(std::size_t extraBytes) const { return size + extraBytes < N; }
    void clear()
    {
        size = 0;
        bytes[0] = '\0';
    }
    void append(const char* text, std::size_t length)
    {
        // size never passes N - 1, so this cannot underflow. Example: N = 8, size 5 and length 4
        // give kept 2; if text[2] is a continuation byte, the cut backs off until it reaches a
        // character start.
        std::size_t kept = std::min(length, N - 1 - size);
        // Back off to the start of a character: continuation bytes are 10xxxxxx.
        if (kept < length)
            while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xc0) == 0x80)
                --kept;
        std::memcpy(bytes + size, text, kept);
        size += kept;
        bytes[size] = '\0';
    }
    void append(const std::string& text) { append(text.data(), text.size()); }
    void append(const char* text) { append(text, std::strlen(text)); }
    template <std::size_t M> void append(const ShortText<M>& text)
    {
        append(text.bytes, text.size);
    }
    void assign(const std::string& text)
    {
        clear();
        append(text);
    }
};

constexpr std::size_t kLineBytes = 320;
// A remark for each of up to a few dozen rate sheets.
constexpr std::size_t kRemarkBytes = 4096;

struct LookupState
{
    QuoteCallback callback = nullptr;
    int quotes = 0;
    bool refused = false;
    bool stopped = false;
    bool insuranceMissing = false;
    bool reportingUninsured = false; // report() is handing on a quote without its insurance
    ShortText<kLineBytes> quoteInsuranceProblem; // why the quote being priced lacks it
    ShortText<kLineBytes> firstProblem;
    ShortText<kLineBytes> lastPageProblem;
    ShortText<kLineBytes> insuranceProblem;
    ShortText<kLineBytes> lastWholePageHost;
    ShortText<kLineBytes> uninsuredServices;
    int unlistedServices = 0;
    ShortText<kRemarkBytes> remarks;
    int unlistedRemarks = 0;
    // Room for two line-sized parts plus the remarks; whatever still does not fit is cut by
    // append.
    ShortText<2 * kLineBytes + kRemarkBytes> line;
};

// Constant-initialised and trivially destructible: no thread-exit hook is registered for it.
thread_local LookupState t_state;

void listUninsured(LookupState& state, const char* service)
{
    ShortText<kLineBytes>& list = state.uninsuredServices;
    const std::size_t length = std::strlen(service);
    // The 2 bytes are for the ", " separator; a name that does not fit is only counted, never cut.
    if (!list.fits(length + 2)) {
        ++state.unlistedServices;
        return;
    }
    if (!list.empty())
        list.append(", ");
    list.append(service, length);
}

template <std::size_t N> void appendRemarks(ShortText<N>& line, const LookupState& state)
{
    if (state.remarks.empty())
        return;
    if (!line.empty())
        line.append("; ");
    line.append(state.remarks);
    if (state.unlistedRemarks > 0)
        line.append(" and " + std::to_string(state.unlistedRemarks) + " more");
}

void composeLine(LookupState& state)
{
    auto& line = state.line;
    line.clear();
    // Only one cause is named, in this order: refused route, quotes without insurance, first
    // failure, then a whole page that gave no quotes. The remarks follow whichever was chosen.
    if (state.refused) {
        line.append("the carrier does not serve this route");
    } else if (!state.uninsuredServices.empty()) {
        line.append("insurance unknown for ");
        line.append(state.uninsuredServices);
        if (state.unlistedServices > 0)
            line.append(" and " + std::to_string(state.unlistedServices) + " more");
        line.append(": ");
        line.append(state.insuranceProblem);
    } else if (!state.firstProblem.empty()) {
        line.append(state.firstProblem);
    } else if (state.quotes == 0 && !state.stopped && !state.lastWholePageHost.empty()) {
        line.append("no rates on the page from ");
        line.append(state.lastWholePageHost);
    }
    appendRemarks(line, state);
}

} // namespace

void LookupNote::begin(QuoteCallback callback)
{
    PageFetch::setPageEndedListener(&LookupNote::pageEnded);
    // A fresh state clears every buffer and count of the previous lookup, the callback included.
    t_state = LookupState();
    t_state.callback = callback;
}

std::int32_t LookupNote::report(RateQuery* query)
{
    LookupState& state = t_state;
    // The flag speaks of the quote just priced, never of a later one.
    if (state.insuranceMissing)
        listUninsured(state, query->quote.serviceName);
    // Held only while the callback runs, so reportedQuoteInsurance() answers for this quote and no
    // other.
    state.reportingUninsured = state.insuranceMissing;
    state.insuranceMissing = false;
    ++state.quotes;
    const std::int32_t goOn = state.callback ? state.callback(query) : 0;
    state.reportingUninsured = false;
    // A zero from the callback asks the lookup to stop; once set, it stays set until begin().
    state.stopped = state.stopped || goOn == 0;
    return goOn;
}

void LookupNote::routeRefused()
{
    t_state.refused = true;
}

void LookupNote::failed(const std::string& problem)
{
    if (t_state.firstProblem.empty())
        t_state.firstProblem.assign(problem);
}

void LookupNote::remark(const std::string& text)
{
    LookupState& state = t_state;
    // Room is kept for the count of those that do not fit.
    constexpr std::size_t kCountRoom = 24;
    // kCountRoom keeps space for the " and N more" that appendRemarks adds; a remark that does not
    // fit is counted, not cut.
    if (!state.remarks.fits(text.size() + 2 + kCountRoom)) {
        ++state.unlistedRemarks;
        return;
    }
    if (!state.remarks.empty())
        state.remarks.append("; ");
    state.remarks.append(text);
}

void LookupNote::pageEnded(const std::string& host, const std::string& problem)
{
    LookupState& state = t_state;
    // Overwritten on every page, so insuranceRead() names the problem of the most recent page.
    state.lastPageProblem.assign(problem);
    if (problem.empty())
        state.lastWholePageHost.assign(host);
    else
        failed(problem);
}

void LookupNote::insuranceRead(bool read)
{
    LookupState& state = t_state;
    state.insuranceMissing = !read;
    if (read)
        return;
    // The quote's own reason is rewritten for each quote, while insuranceProblem keeps only the
    // first one, which is the one text() shows.
    state.quoteInsuranceProblem.clear();
    if (state.lastPageProblem.empty())
        state.quoteInsuranceProblem.append("its page gave no amount");
    else
        state.quoteInsuranceProblem.append(state.lastPageProblem);
    if (state.insuranceProblem.empty())
        state.insuranceProblem.append(state.quoteInsuranceProblem);
}

const char* LookupNote::reportedQuoteInsurance()
{
    const LookupState& state = t_state;
    // Points into the thread's buffer; null whenever report() is not inside its callback.
    return state.reportingUninsured ? state.quoteInsuranceProblem.bytes : nullptr;
}

const char* LookupNote::text()
{
    // Recomposed on each call from the current state, overwriting the previous line.
    composeLine(t_state);
    return t_state.line.bytes;
}
