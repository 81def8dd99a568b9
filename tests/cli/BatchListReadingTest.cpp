// An order list read record by record, and its header and rows turned into parcel options.
#include "cli/BatchColumns.h"
#include "cli/BatchCsvReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The reader over bytes handed out at most piece bytes at a time, as a pipe hands them.
std::vector<BatchCsvReader::Record> records(const QByteArray& bytes, qsizetype piece = 1 << 16)
{
    qsizetype at = 0;
    BatchCsvReader reader([&](char* data, qsizetype capacity) {
        // Hands out the smallest of capacity, piece and the bytes left. With piece 3 and 10 bytes
        // left the reader gets 3, 3, 3 and 1, then 0, which ends the input.
        const qsizetype count = std::min({capacity, piece, bytes.size() - at});
        std::memcpy(data, bytes.constData() + at, static_cast<std::size_t>(count));
        at += count;
        return count;
    });
    std::vector<BatchCsvReader::Record> read;
    // next() returns an empty optional once the input is used up. Each record is copied out before
    // the next call.
    while (std::optional<BatchCsvReader::Record> record = reader.next())
        read.push_back(*record);
    return read;
}

struct RecordCase
{
    const char* name;
    QByteArray bytes;
    // Each record as its line, then its fields joined by "|", or "!" and its problem.
    std::vector<const char*> expected;
};

QString shown(const BatchCsvReader::Record& record)
{
    return QString::number(record.line) + QLatin1Char(' ') +
           (record.problem.isEmpty() ? record.fields.join(QLatin1Char('|'))
                                     : QLatin1Char('!') + record.problem);
}

class RecordReading : public testing::TestWithParam<RecordCase>
{
};

TEST_P(RecordReading, GivesEachRecordWithItsFirstLine)
{
    const RecordCase& c = GetParam();
    // Whole, and one byte at a time: a record never depends on where the input was cut.
    for (const qsizetype piece : {qsizetype(1 << 16), qsizetype(1), qsizetype(3)}) {
        SCOPED_TRACE(piece);
        QStringList read;
        for (const BatchCsvReader::Record& record : records(c.bytes, piece))
            read.append(shown(record));
        QStringList expected;
        for (const char* record : c.expected)
            expected.append(QString::fromUtf8(record));
        EXPECT_EQ(read, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, RecordReading,
    testing::Values(
        RecordCase{"plain", "order,to\nA1,usa\n", {"1 order|to", "2 A1|usa"}},
        RecordCase{"crlf and no last line end", "a,b\r\nc,d", {"1 a|b", "2 c|d"}},
        RecordCase{"quoted comma and doubled quote",
                   "x\n\"Smith, J.\",\"say \"\"hi\"\"\"\n",
                   {"1 x", "2 Smith, J.|say \"hi\""}},
        RecordCase{"line break inside quotes moves the next line number",
                   "x\n\"two\nlines\",b\nnext\n",
                   {"1 x", "2 two\nlines|b", "4 next"}},
        RecordCase{
            "blank lines and empty rows are passed over", "x\n\n , ,\r\ny\n", {"1 x", "4 y"}},
        RecordCase{"blanks around fields and quotes", " a , \"b\" ,c \n", {"1 a|b|c"}},
        RecordCase{"byte order mark", "\xEF\xBB\xBForder,to\n", {"1 order|to"}},
        RecordCase{"byte order mark before a quote", "\xEF\xBB\xBF\"order\",to\n", {"1 order|to"}},
        RecordCase{"empty fields keep their places", "a,,c,\n", {"1 a||c|"}},
        RecordCase{"unclosed quote at the end",
                   "x\n\"open,b\n",
                   {"1 x", "2 !a quoted field is not closed"}},
        RecordCase{"nothing", "", {}}),
    [](const testing::TestParamInfo<RecordCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character of a
        // case name becomes "_".
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

TEST(RecordReading, ARowBeyondTheLimitIsReportedAndTheNextOneReadAgain)
{
    const QByteArray longRow(BatchCsvReader::kMaxRecordBytes + 10, 'x');
    const std::vector<BatchCsvReader::Record> read = records("a\n" + longRow + "\nb\n");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(read[1].problem.contains(QStringLiteral("longer than")))
        << shown(read[1]).toStdString();
    EXPECT_TRUE(read[1].fields.isEmpty());
    EXPECT_EQ(shown(read[2]), QStringLiteral("3 b"));
}

TEST(RecordReading, AFieldHoldingANulRefusesItsRowWithItsLine)
{
    const std::vector<BatchCsvReader::Record> read =
        records(QByteArray("a\nb\0c,d\n\"e\0\"\nf\n", 15));
    QStringList shownRecords;
    for (const BatchCsvReader::Record& record : read)
        shownRecords.append(shown(record));
    EXPECT_EQ(shownRecords,
              QStringList({QStringLiteral("1 a"), QStringLiteral("2 !a field holds a NUL byte"),
                           QStringLiteral("3 !a field holds a NUL byte"), QStringLiteral("4 f")}));
}

// A header row with no end (a gigabyte on one line) is not read to its end.
TEST(RecordReading, StoppingAtAnOverlongRecordReadsNoFurther)
{
    qsizetype given = 0;
    // This input never ends: every call fills the whole buffer with x. Only StopReading keeps
    // next() from reading on without end.
    BatchCsvReader reader([&given](char* data, qsizetype capacity) {
        std::memset(data, 'x', static_cast<std::size_t>(capacity));
        given += capacity;
        return capacity;
    });
    const std::optional<BatchCsvReader::Record> header =
        reader.next(BatchCsvReader::Overlong::StopReading);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->problem, QStringLiteral("the row is longer than 64 KB"));
    // At most two limits' worth of bytes may have been asked for before the reader gave up.
    EXPECT_LE(given, 2 * BatchCsvReader::kMaxRecordBytes);
    // After StopReading no further record comes, and the stop does not count as a failed input.
    EXPECT_FALSE(reader.next());
    EXPECT_FALSE(reader.failed());
}

TEST(RecordReading, AnInputThatFailsEndsTheRecordsAndSaysSo)
{
    bool given = false;
    // The first call gives "a\nb" with no final line end, and the second returns -1. The unended b
    // is still a record, then the records end and failed() is set.
    BatchCsvReader reader([&given](char* data, qsizetype) -> qsizetype {
        if (given)
            return -1;
        given = true;
        std::memcpy(data, "a\nb", 3);
        return 3;
    });
    EXPECT_EQ(reader.next()->fields, QStringList{QStringLiteral("a")});
    EXPECT_EQ(reader.next()->fields, QStringList{QStringLiteral("b")});
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.failed());
}

// Splits a row on every comma with no quoting, which is enough for the plain headers and rows
// below.
QStringList fields(const char* row)
{
    return QString::fromUtf8(row).split(QLatin1Char(','));
}

TEST(BatchHeader, NamesMatchInAnyCaseAndOrderAndOthersAreNamedOnce)
{
    QStringList ignored;
    QString error;
    // Each known name is taken once, at its first column. Colour and notes are unknown, and the
    // second colour and the second to are reported as ignored.
    const std::optional<BatchColumns> columns = BatchColumns::fromHeader(
        fields("Colour,WIDTH,Height,notes,Length,Weight,To,Order,colour,to"), {}, &ignored, &error);
    ASSERT_TRUE(columns) << error.toStdString();
    EXPECT_EQ(ignored, (QStringList{QStringLiteral("Colour"), QStringLiteral("notes"),
                                    QStringLiteral("colour"), QStringLiteral("to")}));
    const std::optional<BatchColumns::Order> order =
        columns->order(fields("red,4in,6in,x,10in,2lb,canada,A-7,blue,usa"), &error);
    ASSERT_TRUE(order) << error.toStdString();
    EXPECT_EQ(order->reference, QStringLiteral("A-7"));
    EXPECT_EQ(order->arguments.country, QStringLiteral("canada")); // the first "to" counts
    EXPECT_EQ(order->arguments.weight, QStringLiteral("2lb"));
    EXPECT_EQ(order->arguments.length, QStringLiteral("10in"));
    EXPECT_EQ(order->arguments.height, QStringLiteral("6in"));
    EXPECT_EQ(order->arguments.width, QStringLiteral("4in"));
    // There is no from column, so typedIsOrigin stays false.
    EXPECT_FALSE(order->arguments.typedIsOrigin);
}

// A shop's own export: its header names, units in brackets for bare numbers, other columns named.
TEST(BatchHeader, AShopsExportIsReadByTheNamesShopsUse)
{
    QStringList ignored;
    QString error;
    // A unit may follow a header name in (), [] or directly after it, in any case. "Weight (lb)"
    // turns a bare 2.5 into 2.5lb.
    const std::optional<BatchColumns> columns = BatchColumns::fromHeader(
        fields("Name,Shipping Country,Shipping Postal Code,Weight (lb),Package Length (cm),"
               "width [CM],HEIGHT(cm),Order Subtotal,Notes"),
        {}, &ignored, &error);
    ASSERT_TRUE(columns) << error.toStdString();
    EXPECT_EQ(ignored, QStringList{QStringLiteral("Notes")});
    const std::optional<BatchColumns::Order> order =
        columns->order(fields("#1001,US,90210,2.5,30,20in,10.5,49.90,gift"), &error);
    ASSERT_TRUE(order) << error.toStdString();
    EXPECT_EQ(order->reference, QStringLiteral("#1001"));
    EXPECT_EQ(order->arguments.country, QStringLiteral("US"));
    EXPECT_EQ(order->arguments.postCode, QStringLiteral("90210"));
    EXPECT_EQ(order->arguments.weight, QStringLiteral("2.5lb"));
    EXPECT_EQ(order->arguments.length, QStringLiteral("30cm"));
    EXPECT_EQ(order->arguments.width, QStringLiteral("20in")); // its own unit stays
    EXPECT_EQ(order->arguments.height, QStringLiteral("10.5cm"));
    // Order Subtotal is read as the declared value.
    EXPECT_EQ(order->arguments.value, QStringLiteral("49.90"));
}

// Bare numbers without a unit in their header take the form's units.
TEST(BatchHeader, BareNumbersTakeTheFormsUnits)
{
    for (const bool metric : {false, true}) {
        QStringList ignored;
        QString error;
        BatchColumns::Settings settings;
        // metric gives kg and cm to bare numbers; otherwise they get lb and in.
        settings.metric = metric;
        const std::optional<BatchColumns> columns = BatchColumns::fromHeader(
            fields("to,weight,length,height,width"), settings, &ignored, &error);
        ASSERT_TRUE(columns);
        const std::optional<BatchColumns::Order> order =
            columns->order(fields("usa,2,3,4,5"), &error);
        ASSERT_TRUE(order) << error.toStdString();
        EXPECT_EQ(order->arguments.weight, metric ? QStringLiteral("2kg") : QStringLiteral("2lb"));
        EXPECT_EQ(order->arguments.length, metric ? QStringLiteral("3cm") : QStringLiteral("3in"));
    }
}

TEST(BatchHeader, ColumnsNamedOnTheCommandLineWin)
{
    QString error;
    // The mapping names a header text for each field. The value may be quoted and may hold spaces
    // and brackets, the header matches in any case, and a unit in the mapped header still applies,
    // so 1.5 becomes 1.5kg.
    const std::optional<BatchColumns::Mapping> mapping = BatchColumns::mappingFrom(
        QStringLiteral("to=\"Ship Country\",WEIGHT=Gross Wt (kg)"), &error);
    ASSERT_TRUE(mapping) << error.toStdString();
    BatchColumns::Settings settings;
    settings.mapping = *mapping;
    QStringList ignored;
    const std::optional<BatchColumns> columns =
        BatchColumns::fromHeader(fields("Country,Ship Country,gross wt (kg),Length,Height,Width"),
                                 settings, &ignored, &error);
    ASSERT_TRUE(columns) << error.toStdString();
    EXPECT_EQ(ignored, QStringList{QStringLiteral("Country")}); // "to" was taken by the mapping
    const std::optional<BatchColumns::Order> order =
        columns->order(fields("France,Canada,1.5,10in,6in,4in"), &error);
    ASSERT_TRUE(order) << error.toStdString();
    EXPECT_EQ(order->arguments.country, QStringLiteral("Canada"));
    EXPECT_EQ(order->arguments.weight, QStringLiteral("1.5kg"));
    // Refused mappings: a field name that is not known, a field with no "=", and an empty header
    // text. Each error starts with the option name.
    for (const char* bad : {"colour=Hue", "to", "to="}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(BatchColumns::mappingFrom(QString::fromUtf8(bad), &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("--columns: "))) << error.toStdString();
    }
}

TEST(BatchHeader, AMissingNeededColumnNamesEachMissingOne)
{
    // An empty missing list means the header must be accepted. Otherwise the error names every
    // absent needed column, comma separated, in the order length, height, width.
    const struct
    {
        const char* header;
        const char* missing; // empty: the header is good
    } cases[] = {
        {"to,weight,length,height,width", ""},
        {"to,ounces,length,height,width", ""}, // ounces alone give the weight
        {"order,to,zip,weight", "length, height, width"},
        {"weight,length,height,width", "to"},
        {"to,zip,length,height,width", "weight"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        QStringList ignored;
        QString error;
        const std::optional<BatchColumns> columns =
            BatchColumns::fromHeader(fields(c.header), {}, &ignored, &error);
        // A header is accepted exactly when its case names no missing column.
        EXPECT_EQ(columns.has_value(), std::strlen(c.missing) == 0);
        if (!columns) {
            EXPECT_TRUE(error.contains(QStringLiteral("no column ") + QString::fromUtf8(c.missing)))
                << error.toStdString();
        }
    }
}

TEST(BatchRow, ValuesBecomeTheSingleRunsOptionsOrARowReason)
{
    QStringList ignored;
    QString error;
    // Every optional column is present, so each case below changes only a value.
    const std::optional<BatchColumns> columns = BatchColumns::fromHeader(
        fields("order,to,zip,weight,ounces,length,height,width,value,from"), {}, &ignored, &error);
    ASSERT_TRUE(columns);
    // weight and ounces combine: a bare 2 with 3 ounces gives 2lb3oz, and ounces alone give 12oz.
    // Ounces beside a kilogram weight are refused. In from, yes and X set typedIsOrigin, no and
    // empty leave it unset, and maybe is refused.
    const struct
    {
        const char* row;
        const char* weight; // the weight passed on; empty when the row is refused
        bool typedIsOrigin;
        const char* reason; // part of the reason when refused
    } cases[] = {
        {"A,usa,90210,2lb3oz,,10in,6in,4in,12.5,", "2lb3oz", false, ""},
        {"A,usa,90210,2,3,10in,6in,4in,,", "2lb3oz", false, ""},
        {"A,usa,90210,2lb,3oz,10in,6in,4in,,yes", "2lb3oz", true, ""},
        {"A,usa,90210,,12,10in,6in,4in,,X", "12oz", true, ""},
        {"A,usa,90210,1.5kg,,10in,6in,4in,,no", "1.5kg", false, ""},
        {"A,usa,90210,1.5kg,3,10in,6in,4in,,", "", false, "not whole pounds"},
        {"A,usa,90210,2lb,,10in,,4in,,", "", false, "height is empty"},
        {"A,,90210,2lb,,10in,6in,4in,,", "", false, "to is empty"},
        {"A,usa,90210,2lb,,10in,6in,4in,,maybe", "", false, "neither yes nor no"},
        {"A,usa", "", false, "weight is empty"}, // a short row leaves the rest empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const std::optional<BatchColumns::Order> order = columns->order(fields(c.row), &error);
        // A case expects an order exactly when it gives a weight to compare.
        ASSERT_EQ(order.has_value(), std::strlen(c.weight) > 0) << error.toStdString();
        if (order) {
            EXPECT_EQ(order->arguments.weight, QString::fromUtf8(c.weight));
            EXPECT_EQ(order->arguments.typedIsOrigin, c.typedIsOrigin);
        } else {
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
        }
    }
}

} // namespace
