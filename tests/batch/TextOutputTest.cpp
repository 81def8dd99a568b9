// The command line's own text table and the order it prints rows in.
#include "batch/RowOrder.h"
#include "export/AlignedTextTable.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Fills the same quote record a module fills. The fee is passed to fromQuote separately.
ResultRow row(const char* service, const char* time, double ship, double fee = 0.0,
              double extras = 0.0)
{
    RateQuery record;
    SetQuoteText(record.quote.serviceName, service);
    SetQuoteText(record.quote.transitTime, time);
    record.quote.shipCost = ship;
    record.quote.extrasCost = extras;
    return ResultRow::fromQuote(record, fee);
}

using Names = std::vector<std::string>;

Names services(const std::vector<ResultRow>& rows)
{
    Names names;
    for (const ResultRow& r : rows)
        names.push_back(r.cells[ResultRow::ServiceColumn].toStdString());
    return names;
}

// Each column is as wide as its longest cell, followed by two spaces. Add'l is fee plus extras:
// 1.5 + 0.25 = 1.75. Total is 12345.50 + 1.75 = 12347.25.
TEST(AlignedTextTable, SizesColumnsToTheirContentsAndRightAlignsAmounts)
{
    // 31 characters: in the clipboard's columns this name runs into the time.
    const std::vector<ResultRow> rows{
        row("Parcelon Next Day Air Early AM", "1 Day, 8am", 12345.5, 1.5, 0.25),
        row("Posterna Media Mail", "2-9 Days", 3.1),
    };
    const QString expected = QStringLiteral(
        "Shipping Company & Service      Time        Additional Services  Add'l  Ins.      "
        "Ship     Total\n"
        "Parcelon Next Day Air Early AM  1 Day, 8am                        1.75  0.00  "
        "12345.50  12347.25\n"
        "Posterna Media Mail             2-9 Days                          0.00  0.00      "
        "3.10      3.10\n");
    // Compared as std::string so a failure prints readable text.
    EXPECT_EQ(AlignedTextTable::table(rows).toStdString(), expected.toStdString());
}

TEST(AlignedTextTable, ControlCharactersCannotBreakALineOrReachTheTerminal)
{
    // Each control character must become a space: "Evil\n\x1b[2JName\r" reads "Evil  [2JName ",
    // and the tab in the time reads "1 Day".
    const QString text = AlignedTextTable::table({row("Evil\n\x1b[2JName\r", "1\tDay\x7f", 1.0)});
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << text.toStdString();
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Evil  [2JName "))) << text.toStdString();
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("  1 Day   "))) << text.toStdString();
    for (const QChar c : text)
        EXPECT_TRUE(c == QLatin1Char('\n') || c.category() != QChar::Other_Control) << c.unicode();
}

TEST(AlignedTextTable, WithoutRowsTheTitlesStandAlone)
{
    // With no rows, each column is exactly as wide as its title.
    EXPECT_EQ(AlignedTextTable::table({}),
              QStringLiteral("Shipping Company & Service  Time  Additional Services  Add'l  "
                             "Ins.  Ship  Total\n"));
}

// Rows as a run appended them, with the module that reported each.
class RowOrderTest : public testing::Test
{
protected:
    // Parallel to m_titles: m_titles[i] is the module that reported m_rows[i]. The NaN ship cost
    // tests ordering of a value that is not a number.
    const std::vector<ResultRow> m_rows{
        row("Posterna Priority", "2 Days", 9.45), row("Parcelon Ground", "5 Days", 12.0),
        row("Posterna Express", "1 Day", 30.1),   row("Parcelon Air", "1 Day", 9.449),
        row("Posterna Media", "8 Days", 9.45),    row("Odd Carrier", "", std::nan("")),
        row("Parcelon Saver", "3 Days", 9.451),
    };
    const std::vector<QString> m_titles{
        QStringLiteral("Posterna"), QStringLiteral("Parcelon"), QStringLiteral("Posterna"),
        QStringLiteral("Parcelon"), QStringLiteral("Posterna"), QStringLiteral("pigeon"),
        QStringLiteral("Parcelon"),
    };
};

// Rows are grouped by title without regard to case (Parcelon, pigeon, Posterna), then stably
// sorted by the key. For Ship, all three values near 9.45 tie, so they keep their grouped order:
// Parcelon Air, Parcelon Saver, Posterna Priority, Posterna Media.
TEST_F(RowOrderTest, GroupsByModuleTitleThenSortsStablyByTheKey)
{
    using SortKey = RowSortKey;
    const struct
    {
        SortKey key;
        Names expected;
    } cases[] = {
        // Titles compare without regard to case ("pigeon" between the two); each module's rows
        // keep their order.
        {SortKey::None,
         {"Parcelon Ground", "Parcelon Air", "Parcelon Saver", "Odd Carrier", "Posterna Priority",
          "Posterna Express", "Posterna Media"}},
        // 9.449 shows as 9.45 and ties with both 9.45 rows; 9.451 too. Not a number goes last.
        {SortKey::Ship,
         {"Parcelon Air", "Parcelon Saver", "Posterna Priority", "Posterna Media",
          "Parcelon Ground", "Posterna Express", "Odd Carrier"}},
        {SortKey::Total,
         {"Parcelon Air", "Parcelon Saver", "Posterna Priority", "Posterna Media",
          "Parcelon Ground", "Posterna Express", "Odd Carrier"}},
        {SortKey::Service,
         {"Odd Carrier", "Parcelon Air", "Parcelon Ground", "Parcelon Saver", "Posterna Express",
          "Posterna Media", "Posterna Priority"}},
        {SortKey::Time,
         {"Odd Carrier", "Parcelon Air", "Posterna Express", "Posterna Priority", "Parcelon Saver",
          "Parcelon Ground", "Posterna Media"}},
    };
    for (const auto& c : cases) {
        // The key's number names the failing case.
        SCOPED_TRACE(static_cast<int>(c.key));
        EXPECT_EQ(services(RowOrder::arranged(m_rows, m_titles, c.key)), c.expected);
    }
}

TEST_F(RowOrderTest, AmountsCompareByValueNotByTheirWholePart)
{
    const std::vector<ResultRow> rows{row("B", "", 10.9), row("A", "", 10.1), row("C", "", 9.99),
                                      row("D", "", -0.5)};
    const std::vector<QString> titles(rows.size(), QStringLiteral("One"));
    // Sorting by whole part would tie A and B at 10 and keep B first. By value, the order is -0.5,
    // 9.99, 10.1, 10.9.
    EXPECT_EQ(services(RowOrder::arranged(rows, titles, RowSortKey::Total)),
              (Names{"D", "C", "A", "B"}));
}

TEST_F(RowOrderTest, TheSameRowsInAnotherArrivalOrderPrintAlike)
{
    std::vector<ResultRow> rows = m_rows;
    std::vector<QString> titles = m_titles;
    // Another interleaving of the two modules: each module's own rows stay in their order.
    std::swap(rows[0], rows[1]);
    std::swap(titles[0], titles[1]);
    std::swap(rows[4], rows[5]);
    std::swap(titles[4], titles[5]);
    EXPECT_EQ(services(RowOrder::arranged(rows, titles, RowSortKey::None)),
              services(RowOrder::arranged(m_rows, m_titles, RowSortKey::None)));
}

} // namespace
