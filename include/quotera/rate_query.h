// The boundary between Quotera and its carrier modules.
//
// A carrier module is a shared library named <Title>.rqm that exports the three functions
// declared at the end of this file with C linkage. Everything that crosses between the program
// and a module is declared here, so a module can be written from this header alone. Modules
// must be built with a C++ toolchain compatible with the program's, since RateQuery carries
// std::string fields.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

// Quote slot: what a module fills before each call of QuoteCallback.
struct RateQuote
{
    static constexpr int kShortText = 32; // 31 characters and the terminator
    static constexpr int kLinkText = 512; // 511 characters and the terminator

    char serviceName[kShortText] = {};
    char transitTime[kShortText] = {};
    char extrasText[kShortText] = {};
    char detailLink[kLinkText] = {};
    char queryLink[kLinkText] = {};
    double shipCost = 0.0;
    double insuranceCost = 0.0;
    double extrasCost = 0.0;
};

// Copies text into a fixed-width character field, cutting it to fit and always terminating it
// inside the field.
template <std::size_t N> inline void SetQuoteText(char (&field)[N], const char* text)
{
    std::size_t length = text ? std::strlen(text) : 0;
    if (length > N - 1)
        length = N - 1;
    if (length > 0)
        std::memcpy(field, text, length);
    field[length] = '\0';
}

template <std::size_t N> inline void SetQuoteText(char (&field)[N], const std::string& text)
{
    SetQuoteText(field, text.c_str());
}

// One shipment on its way to a carrier module, and the quote slot that brings each quote back.
// The request half is filled by the program; a module only reads it. Weights are whole grams,
// dimensions whole millimetres; the declared value is in the user's currency, as typed.
class RateQuery
{
public:
    RateQuery() = default;
    RateQuery(const RateQuery&) = default;
    RateQuery& operator=(const RateQuery&) = default;
    virtual ~RateQuery() = default;

    // Request
    std::string itemName;
    std::int32_t weight = 0; // grams
    std::int32_t length = 0; // millimetres
    std::int32_t height = 0; // millimetres
    std::int32_t width = 0;  // millimetres
    std::string toPostCode;
    std::string fromPostCode;
    std::string toCountry;
    std::string fromCountry;
    double declaredValue = 0.0;
    void* moduleHandle = nullptr; // private to the program; stale once the module is unloaded

    // Quote slot
    RateQuote quote;
};

// Called by a module once per quote, on the thread that called QueryShipRate, with the record it
// was given. Returns nonzero to go on; 0 when the user has cancelled, after which the module
// returns without reporting more quotes.
typedef std::int32_t (*QuoteCallback)(RateQuery* query);

// The options page a module creates for the program's configuration dialog. The program places
// the page's widget, shows it, and when the user keeps the options calls UpdateData(true) and
// then DestroyWindow(), which stores every option and destroys the page; the page releases
// itself then. When the dialog is cancelled the widget goes with its parent and neither call is
// made.
class RQMOptionsPage
{
public:
    // Copies the controls' states into the option values (true) or the values into the
    // controls (false).
    virtual bool UpdateData(bool saveAndValidate) = 0;
    // Stores all option values in the module's settings section, then destroys the page.
    virtual bool DestroyWindow() = 0;
    // The page's QWidget, created hidden as a child of the parent given to CreateRQMCfgDialog.
    virtual void* Widget() = 0;

protected:
    virtual ~RQMOptionsPage() = default;
};

#if defined(_WIN32)
#define RQM_EXPORT extern "C" __declspec(dllexport)
#else
#define RQM_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The three exports, looked up by exactly these names.
//
// SetProxy: the proxy server text as the user typed it ("host:port"); the module keeps its own
// copy. Called before QueryShipRate, and only when a proxy is configured.
// QueryShipRate: runs the query and reports each quote through callback; its result is
// informational only.
// CreateRQMCfgDialog: parent is the QWidget* to create the page in; returns the page or null.
extern "C" {
typedef void (*SetProxyFunction)(const char* proxy);
typedef std::int32_t (*QueryShipRateFunction)(RateQuery* query, QuoteCallback callback);
typedef RQMOptionsPage* (*CreateRQMCfgDialogFunction)(void* parent);
}

// Optional fourth export, beyond the three the program needs: one short line of UTF-8 text on
// what went wrong in the module's latest QueryShipRate ("no connection to host:port", "timed out
// after 30 s", "HTTP status 500", "the carrier does not serve this route", ...), or null or an
// empty text when there is nothing to say. The program looks it up by name, null-checks it, calls
// it on the thread that called QueryShipRate right after that returned, and copies the text at
// once; the pointer need stay valid only until the next call into the module. After a
// CreateRQMCfgDialog that returned null the program asks it too: a text then says why the module
// could not make the page it has ("the file ... that holds them is missing beside the module"),
// and the program shows it in the page's place. Modules without it still work.
extern "C" {
typedef const char* (*LastQueryNoteFunction)(void);
}
#define RQM_LAST_QUERY_NOTE_NAME "LastQueryNote"

// Optional fifth export: asked by the program inside QuoteCallback, on the thread that called it,
// about the quote in the record's slot. One short line of UTF-8 text on why that quote's
// insuranceCost could not be read from the carrier (its detail page failed: "HTTP status 500
// from host", "timed out after 30 s waiting for host", ...), or null or an empty text when the
// amount is known or the quote has no insurance. The program copies the text at once; the
// pointer need stay valid only until the callback returns. A quote reported with a text is shown
// as one whose insurance is unknown, not as one without insurance. Modules without the export
// still work: their quotes' insurance counts as known.
extern "C" {
typedef const char* (*QuoteInsuranceNoteFunction)(void);
}
#define RQM_QUOTE_INSURANCE_NOTE_NAME "QuoteInsuranceNote"

// Optional sixth export: bit flags the program reads once, right after loading the module.
// RQM_FLAG_CONCURRENT_QUERIES says that QueryShipRate may run on several threads at once (each
// lookup's state kept apart, every callback on its own lookup's thread). A program that quotes
// several orders at once calls a module without the flag for one lookup at a time. Unknown bits
// are ignored; modules without the export have no flags.
extern "C" {
typedef std::uint32_t (*ModuleFlagsFunction)(void);
}
#define RQM_MODULE_FLAGS_NAME "ModuleFlags"
#define RQM_FLAG_CONCURRENT_QUERIES 0x1u

#define RQM_DECLARE_EXPORTS                                                                        \
    RQM_EXPORT void SetProxy(const char* proxy);                                                   \
    RQM_EXPORT std::int32_t QueryShipRate(RateQuery* query, QuoteCallback callback);               \
    RQM_EXPORT RQMOptionsPage* CreateRQMCfgDialog(void* parent);
