#pragma once

#include "query/LoadedModule.h"
#include "tests/support/SettingsSandbox.h"
#include <quotera/rate_query.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A quote as the host saw it when the module reported it.
struct ReportedQuote
{
    std::string service;
    std::string transitTime;
    double shipCost = 0.0;
    std::string detailLink;
    std::string queryLink;
};

// Services and prices, in the order they should be reported.
using ExpectedQuotes = std::vector<std::pair<std::string, double>>;

void expectQuotes(const std::vector<ReportedQuote>& quotes, const ExpectedQuotes& expected);

// Loads the built Parcelon.rqm through the host's loader, with an empty settings store and a
// short fetch time-out, and runs queries on it.
class ParcelModuleFixture : public testing::Test
{
protected:
    void SetUp() override;

    // QueryShipRate on the loaded module; the quotes it reported are in quotes(). With
    // stopAfter > 0 the callback asks to stop at that quote.
    std::int32_t runQuery(RateQuery* query, int stopAfter = -1);
    static const std::vector<ReportedQuote>& quotes();
    // The module's LastQueryNote after the latest runQuery, asked through the host's loader as
    // the host asks; nothing when it lacks the export.
    std::optional<std::string> lastNote() const;

    // A parcel from the USA with the given destination; 2 kg, 30 x 20 x 15 cm, value 100.
    static RateQuery parcelTo(const char* country, const char* postCode);
    // What the simulator prices for parcelTo("USA", "90210") with no options saved.
    static const ExpectedQuotes& domesticQuotes();

private:
    SettingsSandbox m_sandbox;
    std::unique_ptr<LoadedModule> m_module;
};
