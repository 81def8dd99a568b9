// A sheet that cannot be read gives no quote and names its file, line and problem in the note;
// the good sheet beside it still quotes.
#include "tests/ratesheets/RateSheetsFixture.h"

#include <ostream>

namespace {

const QByteArray kHead = "carrier,Broken Freight\n"
                         "service,Ground\n"
                         "units,lb,in\n"
                         "zone,A,USA\n";

struct BrokenCase
{
    const char* name;
    QByteArray text;
    // The test puts "broken.csv" in front, so a note tied to a line starts with a space and a note
    // about the whole sheet starts with a colon.
    const char* note; // after "broken.csv"
};

// GoogleTest uses this to print a failing parameter, so a failure shows the case name instead of
// the raw sheet bytes.
std::ostream& operator<<(std::ostream& out, const BrokenCase& c)
{
    return out << c.name;
}

const BrokenCase kCases[] = {
    {"NotAPrice", kHead + "rates,A\n1,5.00\n3,abc\n", " line 7: \"abc\" is not a price"},
    {"BoundsMustIncrease", kHead + "rates,A\n3,5.00\n2,6.00\n",
     " line 7: bounds must increase: 2 comes after 3"},
    {"ZoneNotDeclared", kHead + "rates,A,X\n1,5.00,6.00\n",
     " line 5: zone X is not declared (no zone line names it)"},
    {"TransitForUndeclaredZone", kHead + "transit,Q,2 Days\nrates,A\n1,5.00\n",
     " line 5: zone Q is not declared (no zone line names it)"},
    {"NoRatesLine", kHead, ": no rates line"},
    {"NoCarrierLine", "service,Ground\nunits,lb,in\nzone,A,USA\nrates,A\n1,5\n",
     ": no carrier line"},
    {"NoRows", kHead + "rates,A\n", ": no weight rows after the rates line"},
    {"UnknownKeyword", kHead + "zones,B,Canada\n", " line 5: \"zones\" is an unknown keyword"},
    {"UnknownCountry", "carrier,X\nservice,Y\nunits,lb,in\nzone,A,Atlantis\n",
     " line 4: \"Atlantis\" is not a country of the country list"},
    {"BadRange", kHead + "zone,B,USA,100-1499\n",
     " line 5: \"100-1499\" is not a post-code prefix or a range of prefixes of one length"},
    {"BackwardRange", kHead + "zone,B,USA,149-100\n",
     " line 5: \"149-100\" is not a post-code prefix or a range of prefixes of one length"},
    {"SecondCarrier", kHead + "carrier,Other\n", " line 5: a second carrier line"},
    {"BadWeightUnit", "carrier,X\nservice,Y\nunits,g,cm\n",
     " line 3: \"g\" is not a weight unit (lb or kg)"},
    {"RowBeforeRates", kHead + "1,5.00\n", " line 5: a weight row before the rates line"},
    {"TooManyPrices", kHead + "rates,A\n1,5.00,6.00\n", " line 6: 2 prices for 1 zone"},
    {"ZeroPrice", kHead + "rates,A\n1,0.00\n",
     " line 6: a price of 0 in a weight row (leave the cell empty where the zone is not served)"},
    {"ZeroDivisor", kHead + "divisor,0\n", " line 5: \"0\" is not a number above 0"},
    {"BadFuel", kHead + "fuel,eight\n", " line 5: \"eight\" is not a percentage"},
    {"NotAWebAddress", kHead + "link,javascript:alert(1)\n",
     " line 5: \"javascript:alert(1)\" is not an http or https address"},
    {"UnclosedQuote", kHead + "rates,A\n1,\"5.00\n",
     " line 6: a quote (\") is opened and never closed"},
    {"NotUtf8", kHead + "surcharge,Gep\xe4\x63k,1.00\n",
     " line 5: the text is not UTF-8 (save the sheet as UTF-8)"},
    {"MissingField", kHead + "surcharge,Pickup\n",
     " line 5: surcharge takes a name and an amount (put a text with a comma in quotes)"},
};

class BrokenSheetTest : public RateSheetsFixture, public testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenSheetTest, IsNamedWithLineAndOthersStillQuote)
{
    // The broken sheet is written first, next to the shipped example, and then one query goes to
    // the module for both sheets.
    writeSheet(QStringLiteral("broken.csv"), GetParam().text);
    writeSheet(QStringLiteral("good.csv"), exampleSheet());
    const SheetRun run = this->run(FormParcel::pounds(4, 0, 10, 8, 6).valued(120).query());
    // The example sheet quotes the 4 lb parcel, so exactly one quote shows that the broken sheet
    // added none and did not stop the good one.
    ASSERT_EQ(run.quotes.size(), 1u);
    EXPECT_EQ(run.quotes[0].service, "Midwest Courier Ground");
    // The whole note must match, so the good sheet may add nothing to it.
    EXPECT_EQ(run.note, std::string("broken.csv") + GetParam().note);
}

// Each instance is named after its case, e.g.
// Sheets/BrokenSheetTest.IsNamedWithLineAndOthersStillQuote/NotAPrice; every name is a plain
// identifier, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Sheets, BrokenSheetTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
