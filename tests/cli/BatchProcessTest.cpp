// quotera-cli --batch as a user runs it: the real program, the shipped modules and the carrier
// simulator on loopback, order lists in temporary files or written to its standard input.
#include "bench/RequestLogStats.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/cli/CliProcess.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <map>

namespace {

// Output lines end in CRLF. lines() splits on it and drops empty parts, so a final CRLF adds no
// empty entry.
const QString kLineEnd = QStringLiteral("\r\n");

// Five orders of a day; the header spells its columns as a spreadsheet might and carries a
// column quotera-cli does not know.
const char kFiveOrders[] = "Order,TO,Zip,Weight,Length,Height,Width,Value,Notes\n"
                           "A1,usa,90210,2lb3oz,10in,6in,4in,,fragile\n"
                           "A2,canada,K1A 0B1,1kg,30cm,20cm,10cm,25,\n"
                           "A3,usa,10001,12oz,8in,6in,2in,,\n"
                           "A4,\"United Kingdom\",SW1A 1AA,3lb,12in,10in,8in,40,\n"
                           "A5,usa,60601,5lb,14in,10in,6in,100,\"gift, wrapped\"\n";

// The single-run options of the orders above, in their order.
const std::vector<QStringList>& fiveOrderOptions()
{
    // Built once, on first use. Each entry holds one order's options: the first is --to usa --zip
    // 90210 --weight 2lb3oz --length 10in --height 6in --width 4in, with no --value because that
    // field is empty.
    static const std::vector<QStringList> options = [] {
        std::vector<QStringList> all;
        for (const char* line :
             {"usa|90210|2lb3oz|10in|6in|4in|", "canada|K1A 0B1|1kg|30cm|20cm|10cm|25",
              "usa|10001|12oz|8in|6in|2in|", "United Kingdom|SW1A 1AA|3lb|12in|10in|8in|40",
              "usa|60601|5lb|14in|10in|6in|100"}) {
            const QStringList values = QString::fromUtf8(line).split(QLatin1Char('|'));
            QStringList arguments;
            // names lines up with the "|" fields by position. An empty value drops both the option
            // and its value.
            const char* names[] = {"--to",     "--zip",   "--weight", "--length",
                                   "--height", "--width", "--value"};
            for (int i = 0; i < values.size(); ++i) {
                if (!values.at(i).isEmpty())
                    arguments << QString::fromLatin1(names[i]) << values.at(i);
            }
            all.push_back(arguments);
        }
        return all;
    }();
    return options;
}

QStringList lines(const QString& text)
{
    return text.split(kLineEnd, Qt::SkipEmptyParts);
}

// The fields of one CSV line as written: quoted where they hold a comma or a quote.
QStringList csvFields(const QString& line)
{
    // Starts with one empty field, so an empty line gives one empty field and a trailing comma
    // adds an empty last field.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const QChar c = line.at(at);
        // Inside quotes, a doubled quote adds one quote and skips its pair. "\"say \"\"hi\"\"\",x"
        // gives the fields say "hi" and x.
        if (c == QLatin1Char('"') && quoted && at + 1 < line.size() &&
            line.at(at + 1) == QLatin1Char('"'))
            fields.last() += line.at(++at);
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            fields.append(QString());
        else
            fields.last() += c;
    }
    return fields;
}

QString field(const QString& line, int index)
{
    // value() gives an empty string for an index past the last field.
    return csvFields(line).value(index);
}

QString firstField(const QString& line)
{
    return field(line, 0);
}

// Orders in the order their lines appear, each once.
QStringList orderSequence(const QStringList& dataLines)
{
    QStringList orders;
    for (const QString& line : dataLines) {
        // Each line is compared only with the last order taken, so an order whose lines were split
        // by another order's lines would appear twice.
        if (orders.isEmpty() || orders.last() != firstField(line))
            orders.append(firstField(line));
    }
    return orders;
}

class BatchWithSimulator : public testing::Test
{
protected:
    // Derived fixtures pass the simulator's arguments. The simulator starts during construction,
    // and SetUp then checks that it runs.
    explicit BatchWithSimulator(const QStringList& simulatorArguments = {})
        : m_simulator(simulatorArguments)
    {
    }

    void SetUp() override
    {
        ASSERT_TRUE(m_simulator.isRunning());
        ASSERT_TRUE(m_files.isValid());
        // Writes the simulator's address, a home post code and country, and a ten-second timeout.
        // m_settings is declared before m_simulator, so it is built first.
        m_simulator.pointSettingsHere();
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
        SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("USA"));
        SettingsStore::writeInt(QString(), QStringLiteral("Timeout"), 10);
    }

    QString listFile(const QByteArray& content)
    {
        // Each call writes a new numbered file (list0.csv, list1.csv and so on), so earlier lists
        // within a test stay as they were.
        const QString path = m_files.filePath(QStringLiteral("list%1.csv").arg(m_lists++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    CliResult batch(const QByteArray& list, const QStringList& more = {})
    {
        // The list's path comes right after --batch; any extra options follow.
        return CliProcess::run(QStringList{QStringLiteral("--batch"), listFile(list)} + more,
                               CarrierSimulator::binFolder());
    }

    CliResult single(const QStringList& options)
    {
        // A single run in CSV gives the reference lines that each batch order must match.
        return CliProcess::run(options +
                                   QStringList{QStringLiteral("--format"), QStringLiteral("csv")},
                               CarrierSimulator::binFolder());
    }

    SettingsSandbox m_settings;
    CarrierSimulator m_simulator;
    QTemporaryDir m_files;
    int m_lists = 0;
};

TEST_F(BatchWithSimulator, EachOrderGetsTheSingleRunsLinesBehindItsReference)
{
    // The fee setting is shared by the batch run and the single runs below, so both price with it.
    SettingsStore::writeFee(1.25);
    const CliResult result = batch(kFiveOrders);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QStringLiteral("quotera-cli: --batch: ignoring the columns Notes\n"));
    const QStringList out = lines(result.out);
    ASSERT_FALSE(out.isEmpty());
    const char* references[] = {"A1", "A2", "A3", "A4", "A5"};
    QStringList expected;
    // The expected output is the single run's header with "order," before it and ",problem" after
    // it. Then comes each quote line of each order, with its reference in front and an empty
    // problem field after it.
    for (std::size_t order = 0; order < fiveOrderOptions().size(); ++order) {
        const CliResult alone = single(fiveOrderOptions()[order]);
        ASSERT_EQ(alone.exitCode, 0) << alone.err.toStdString();
        const QStringList aloneLines = lines(alone.out);
        if (order == 0)
            expected.append(QStringLiteral("order,") + aloneLines.first() +
                            QStringLiteral(",problem"));
        for (const QString& line : aloneLines.mid(1))
            expected.append(QString::fromLatin1(references[order]) + QLatin1Char(',') + line +
                            QLatin1Char(','));
    }
    EXPECT_EQ(out, expected);

    // The same quotes as JSON objects carrying the order, one per line inside one array.
    const CliResult json = batch(kFiveOrders, {QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
    const QJsonArray quotes = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(quotes.size(), out.size() - 1);
    // One line per quote plus two for the brackets, which shows the array is written one object
    // per line.
    EXPECT_EQ(json.out.count(QLatin1Char('\n')), quotes.size() + 2);
    for (int i = 0; i < quotes.size(); ++i) {
        const QJsonObject quote = quotes.at(i).toObject();
        // Quote i of the JSON matches line i+1 of the CSV, which follows its header.
        EXPECT_EQ(quote.value(QStringLiteral("order")).toString(), firstField(out.at(i + 1)));
        EXPECT_EQ(quote.value(QStringLiteral("service")).toString(), field(out.at(i + 1), 1));
    }

    // Text: one block per order, headed by the order and where it goes.
    const CliResult text = batch(kFiveOrders, {QStringLiteral("--format"), QStringLiteral("text")});
    ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
    // A blank line separates the blocks, so five orders give five blocks.
    const QStringList blocks = text.out.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(blocks.size(), 5) << text.out.toStdString();
    EXPECT_TRUE(blocks.at(0).startsWith(QStringLiteral("Order A1 (line 2): USA 90210\n"
                                                       "Shipping Company & Service")))
        << blocks.at(0).toStdString();
    EXPECT_TRUE(blocks.at(3).startsWith(QStringLiteral("Order A4 (line 5): United Kingdom")));
}

// An order reference a spreadsheet would run as a formula is written back as text, on every line
// of its order; the amounts stay numbers.
TEST_F(BatchWithSimulator, AnOrderThatStartsAFormulaIsWrittenAsText)
{
    // This reference begins with "=". It must come back with a leading apostrophe, and with the
    // CSV doubling of its inner quotes kept.
    const CliResult result =
        batch("order,to,zip,weight,length,height,width\n"
              "\"=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",usa,90210,2lb,10in,6in,4in\n");
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    const QStringList rows = lines(result.out).mid(1);
    ASSERT_FALSE(rows.isEmpty()) << result.out.toStdString();
    for (const QString& row : rows) {
        EXPECT_TRUE(
            row.startsWith(
                QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",Posterna ")) ||
            row.startsWith(QStringLiteral("\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",Parcelon ")))
            << row.toStdString();
        // Two amounts with two decimals, side by side and unquoted, show the amounts stay numbers.
        EXPECT_TRUE(
            row.contains(QRegularExpression(QStringLiteral(",\\d+\\.\\d\\d,\\d+\\.\\d\\d,"))))
            << row.toStdString();
    }
}

TEST_F(BatchWithSimulator, UnreadableRowsAreNamedByLineAndSkipped)
{
    // Rows: one good; a malformed weight; an unknown country; a blank line, which is dropped but
    // counted; an empty height; a NUL in the reference, with 37 bytes passed so the NUL stays; and
    // an unclosed quote that runs to the end.
    const CliResult result =
        batch("order,to,zip,weight,length,height,width\n"
              "good-1,usa,90210,2lb,10in,6in,4in\n"
              "bad-weight,usa,90210,2.5.1lb,10in,6in,4in\n"
              "bad-country,Atlantis,1,2lb,10in,6in,4in\n"
              "\n"
              "bad-size,usa,90210,2lb,10in,,4in\n" +
                  QByteArray("bad-nul\0x,usa,90210,2lb,10in,6in,4in\n", 37) + "\"bad-quote,usa\n",
              {QStringLiteral("--cheapest")});
    // The good row is quoted, yet the skipped rows end the run with code 4.
    EXPECT_EQ(result.exitCode, 4) << result.err.toStdString();
    // Every order keeps its line, in the list's order; one that was skipped says why last.
    const QStringList out = lines(result.out);
    // --cheapest leaves one line for the good order, and each skipped row has a line of its own:
    // the header plus six lines.
    ASSERT_EQ(out.size(), 7) << result.out.toStdString();
    EXPECT_TRUE(out.at(0).endsWith(QStringLiteral(",insuranceUnknown,problem")));
    // The NUL row and the unclosed-quote row cannot be read at all, so their lines carry no
    // reference.
    const QStringList references{QStringLiteral("good-1"),
                                 QStringLiteral("bad-weight"),
                                 QStringLiteral("bad-country"),
                                 QStringLiteral("bad-size"),
                                 QString(),
                                 QString()};
    const QStringList problemsBegin{QString(),
                                    QStringLiteral("line 3: weight: "),
                                    QStringLiteral("line 4: to: "),
                                    QStringLiteral("line 6: height is empty"),
                                    QStringLiteral("line 7: a field holds a NUL byte"),
                                    QStringLiteral("line 8: a quoted field is not closed")};
    // The problem is the last field of the header, and every line must have as many fields as the
    // header.
    const int problemField = static_cast<int>(csvFields(out.at(0)).size()) - 1;
    for (int order = 0; order < references.size(); ++order) {
        const QString line = out.at(order + 1);
        EXPECT_EQ(firstField(line), references.at(order)) << line.toStdString();
        EXPECT_EQ(csvFields(line).size(), problemField + 1) << line.toStdString();
        const QString problem = field(line, problemField);
        EXPECT_TRUE(order == 0 ? problem.isEmpty() : problem.startsWith(problemsBegin.at(order)))
            << line.toStdString();
        // A skipped order's quote fields are empty.
        EXPECT_EQ(field(line, 1).isEmpty(), order != 0) << line.toStdString();
    }
    // JSON and text name the problem too.
    const CliResult json = batch("order,to,zip,weight,length,height,width\n"
                                 "bad-size,usa,90210,2lb,10in,,4in\n",
                                 {QStringLiteral("--format"), QStringLiteral("json")});
    const QJsonArray objects = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(objects.size(), 1) << json.out.toStdString();
    EXPECT_EQ(
        objects.at(0).toObject(),
        (QJsonObject{{QStringLiteral("order"), QStringLiteral("bad-size")},
                     {QStringLiteral("problem"), QStringLiteral("line 2: height is empty")}}));
    const CliResult text = batch("order,to,zip,weight,length,height,width\n"
                                 "bad-size,usa,90210,2lb,10in,,4in\n",
                                 {QStringLiteral("--format"), QStringLiteral("text")});
    // In text, a skipped order gets its heading with the line, then the problem, then a blank
    // line.
    EXPECT_EQ(text.out, QStringLiteral("Order bad-size (line 2)\nline 2: height is empty\n\n"));
    // Standard error repeats each problem after the program prefix. Apart from the weight message,
    // the full text is checked, ending in "the row is skipped".
    for (const char* message :
         {"quotera-cli: line 3: weight: ",
          "quotera-cli: line 4: to: \"Atlantis\" is no country of Country.txt: write its name as "
          "the list has it, its two-letter code, or more of its name; the row is skipped\n",
          "quotera-cli: line 6: height is empty; the row is skipped\n",
          "quotera-cli: line 7: a field holds a NUL byte; the row is skipped\n",
          "quotera-cli: line 8: a quoted field is not closed; the row is skipped\n"})
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(message))) << result.err.toStdString();
}

TEST_F(BatchWithSimulator, AListThatCannotBeUsedIsAUsageError)
{
    // Each list here stops the run before any quote, with exit 2 and nothing on standard output. A
    // header of 64 KB + 1 bytes is past the reader's limit, so nothing after it is read.
    const struct
    {
        const char* name;
        QByteArray list;
        const char* message;
    } cases[] = {
        {"no header", "", "has no header row"},
        {"columns missing", "order,to,zip\nA1,usa,90210\n",
         "the header row has no column weight, length, height, width"},
        {"header beyond the row limit", QByteArray(64 * 1024 + 1, 'x') + "\nA1,usa\n",
         "line 1: the header row cannot be read: the row is longer than 64 KB; nothing after it "
         "was read"},
        {"NUL in the header", QByteArray("order,to\0,zip\n", 14),
         "line 1: the header row cannot be read: a field holds a NUL byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult result = batch(c.list);
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.message))) << result.err.toStdString();
    }
    // A list path that does not exist is also a usage error.
    const CliResult missing =
        CliProcess::run({QStringLiteral("--batch"), m_files.filePath(QStringLiteral("none.csv"))},
                        CarrierSimulator::binFolder());
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("cannot open"))) << missing.err.toStdString();

    // Without the home post code no order is quoted: every carrier would refuse the route.
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QString());
    // With the home post code emptied, the run stops before any row is quoted.
    const CliResult homeless = batch(kFiveOrders);
    EXPECT_EQ(homeless.exitCode, 2);
    EXPECT_TRUE(homeless.out.isEmpty()) << homeless.out.toStdString();
    EXPECT_TRUE(homeless.err.contains(QStringLiteral("Your own post code is not set")))
        << homeless.err.toStdString();
}

TEST_F(BatchWithSimulator, CheapestKeepsTheFirstLowestTotalOfEachOrder)
{
    const CliResult all = batch(kFiveOrders, {QStringLiteral("--sort"), QStringLiteral("service")});
    const CliResult cheapest =
        batch(kFiveOrders,
              {QStringLiteral("--sort"), QStringLiteral("service"), QStringLiteral("--cheapest")});
    ASSERT_EQ(all.exitCode, 0) << all.err.toStdString();
    ASSERT_EQ(cheapest.exitCode, 0) << cheapest.err.toStdString();
    const int totalField = 7; // order, service, time, extras, additional, insurance, ship, total
    // A tie does not replace a line, so the first line with the lowest total is kept for each
    // order. std::map then gives the orders A1 to A5, the list's own order.
    std::map<QString, QString> lowest;
    std::map<QString, double> lowestTotal;
    for (const QString& line : lines(all.out).mid(1)) {
        const QString order = firstField(line);
        const double total = field(line, totalField).toDouble();
        if (!lowest.count(order) || total < lowestTotal[order]) {
            lowest[order] = line;
            lowestTotal[order] = total;
        }
    }
    QStringList expected;
    for (const auto& [order, line] : lowest)
        expected.append(line);
    EXPECT_EQ(lines(cheapest.out).mid(1), expected);
    // One line for each of the five orders.
    EXPECT_EQ(expected.size(), 5);
}

TEST_F(BatchWithSimulator, VerboseNotesComeInTheListsOrderNamingTheirOrder)
{
    // --jobs 2 lets both orders run together, yet each order's notes must come together.
    const CliResult result =
        batch("order,to,zip,weight,length,height,width\n"
              "V1,usa,90210,2lb,10in,6in,4in\n"
              "V2,canada,K1A 0B1,2lb,10in,6in,4in\n",
              {QStringLiteral("--verbose"), QStringLiteral("--jobs"), QStringLiteral("2")});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList named;
    // Keeps the two ": "-separated parts after the program name: the order heading and the module
    // name.
    for (const QString& line : result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        named.append(line.section(QStringLiteral(": "), 1, 2));
    // Each order's modules in the order they were started, which the folder listing decides.
    ASSERT_EQ(named.size(), 6) << result.err.toStdString();
    QStringList first = named.mid(0, 3);
    QStringList second = named.mid(3, 3);
    // Within an order the modules' sequence follows the folder listing, so each group is sorted
    // before it is compared.
    first.sort();
    second.sort();
    EXPECT_EQ(first, (QStringList{QStringLiteral("order V1 (line 2): Parcelon"),
                                  QStringLiteral("order V1 (line 2): Posterna"),
                                  QStringLiteral("order V1 (line 2): RateSheets")}));
    EXPECT_EQ(second, (QStringList{QStringLiteral("order V2 (line 3): Parcelon"),
                                   QStringLiteral("order V2 (line 3): Posterna"),
                                   QStringLiteral("order V2 (line 3): RateSheets")}));
}

// Every detail page of the international calculator fails, so no insurance can be read there.
class BatchWithFailingDetailPages : public BatchWithSimulator
{
protected:
    // Every request to /details.asp is answered with status 500.
    BatchWithFailingDetailPages()
        : BatchWithSimulator({QStringLiteral("--fault"), QStringLiteral("status500"),
                              QStringLiteral("--fault-path"), QStringLiteral("/details.asp")})
    {
    }
};

TEST_F(BatchWithFailingDetailPages, AnUnknownInsuranceIsFlaggedAndSaidForItsOrder)
{
    const CliResult result = batch("order,to,zip,weight,length,height,width,value\n"
                                   "C1,canada,K1A 0B1,2lb,10in,6in,4in,100\n");
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Lines holding ",true" are the ones flagged for an unknown insurance. Each flagged service
    // must also be named on standard error for its order.
    const QStringList flagged = lines(result.out).filter(QStringLiteral(",true"));
    ASSERT_FALSE(flagged.isEmpty()) << result.out.toStdString();
    for (const QString& line : flagged) {
        const QString service = field(line, 1);
        EXPECT_TRUE(result.err.contains(
            QStringLiteral("quotera-cli: order C1 (line 2): insurance unknown for %1: ")
                .arg(service)))
            << service.toStdString() << "\n"
            << result.err.toStdString();
    }
}

// The modules' pages answered after a wait that differs from request to request, so orders end
// in another order than they were given.
class BatchWithVaryingDelays : public BatchWithSimulator
{
protected:
    // Every answer waits 5 ms plus a jitter set by --delay-jitter-ms, so answer times differ.
    BatchWithVaryingDelays()
        : BatchWithSimulator({QStringLiteral("--delay-ms"), QStringLiteral("5"),
                              QStringLiteral("--delay-jitter-ms"), QStringLiteral("120")})
    {
    }
};

TEST_F(BatchWithVaryingDelays, OutputKeepsTheListsOrderWhateverOrderOrdersEndIn)
{
    QByteArray list = "order,to,zip,weight,length,height,width\n";
    QStringList references;
    const char* places[] = {"usa,90210", "canada,K1A 0B1", "usa,10001",
                            "usa,60601", "germany,10115",  "usa,33101"};
    // Orders R1 to R12 cycle through six places and four weights, with lengths of 8 to 19 inches.
    // The first is R1,usa,90210,1lb,8in.
    for (int i = 0; i < 12; ++i) {
        references.append(QStringLiteral("R%1").arg(i + 1));
        list += QStringLiteral("R%1,%2,%3lb,%4in,6in,4in\n")
                    .arg(i + 1)
                    .arg(QString::fromUtf8(places[i % 6]))
                    .arg(1 + i % 4)
                    .arg(8 + i)
                    .toUtf8();
    }
    const CliResult oneAtATime = batch(list, {QStringLiteral("--jobs"), QStringLiteral("1")});
    const CliResult fourAtOnce = batch(list, {QStringLiteral("--jobs"), QStringLiteral("4")});
    ASSERT_EQ(oneAtATime.exitCode, 0) << oneAtATime.err.toStdString();
    ASSERT_EQ(fourAtOnce.exitCode, 0) << fourAtOnce.err.toStdString();
    EXPECT_EQ(orderSequence(lines(fourAtOnce.out).mid(1)), references);
    // Four jobs must print byte for byte what one job prints.
    EXPECT_EQ(fourAtOnce.out, oneAtATime.out);
}

// Pages that take a while, so the orders of a batch overlap at the carrier.
class BatchConnections : public BatchWithSimulator
{
protected:
    BatchConnections() : BatchWithSimulator({QStringLiteral("--delay-ms"), QStringLiteral("40")}) {}
};

// However many orders run at once, a carrier never has more connections open from the program
// than its module's "Connections" option allows; without a low limit, overlapping orders do
// open more, so the log shows what the limit holds back.
TEST_F(BatchConnections, NoCarrierSeesMoreConnectionsAtOnceThanItsModuleAllows)
{
    QByteArray list = "order,to,zip,weight,length,height,width\n";
    // Twelve identical orders, so every order gives each carrier the same work.
    for (int i = 1; i <= 12; ++i)
        list += QStringLiteral("K%1,usa,90210,2lb,10in,6in,4in\n").arg(i).toUtf8();
    // Cases: a limit of 2 with 6 jobs must reach 2, and a limit of 1 must stay at 1. A limit of 6
    // with 4 jobs must reach at least 3, which shows the orders do overlap.
    const struct
    {
        int connections;
        const char* jobs;
        int atLeastPostal; // the most Posterna connections open at once must reach this
    } cases[] = {
        {2, "6", 2},
        {1, "4", 1},
        {6, "4", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connections);
        // Each run uses its own limit, because the limit is written to both modules' settings
        // before every case.
        for (const char* module : {"Posterna", "Parcelon"})
            SettingsStore::writeInt(QString::fromLatin1(module), QStringLiteral("Connections"),
                                    c.connections);
        // The simulator runs through all the cases, so only log lines added by this run are
        // counted.
        const qsizetype linesBefore = m_simulator.logLinesWithConnections().size();
        const CliResult result =
            batch(list, {QStringLiteral("--jobs"), QString::fromLatin1(c.jobs)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(orderSequence(lines(result.out).mid(1)).size(), 12);
        const RequestLogStats stats =
            RequestLogStats::fromLines(m_simulator.logLinesWithConnections().mid(linesBefore));
        // The module checked below must appear exactly once in the stats.
        ASSERT_EQ(stats.modules().count(QStringLiteral("Posterna")), 1u);
        for (const auto& [module, traffic] : stats.modules()) {
            SCOPED_TRACE(module.toStdString());
            EXPECT_GE(traffic.peakConnections, 1);
            EXPECT_LE(traffic.peakConnections, c.connections);
        }
        EXPECT_GE(stats.modules().at(QStringLiteral("Posterna")).peakConnections, c.atLeastPostal);
    }
}

// The orders a Ctrl+C leaves: those whose lines were printed, and those named as not quoted.
class BatchInterrupted : public BatchWithSimulator
{
protected:
    // 150 ms for each answer keeps orders in progress when the interrupt arrives.
    BatchInterrupted() : BatchWithSimulator({QStringLiteral("--delay-ms"), QStringLiteral("150")})
    {
    }
};

TEST_F(BatchInterrupted, CtrlCPrintsWholeOrdersAndNamesTheOthers)
{
    QByteArray list = "order,to,zip,weight,length,height,width\n";
    for (int i = 1; i <= 30; ++i)
        list += QStringLiteral("N%1,usa,90210,2lb,10in,6in,4in\n").arg(i).toUtf8();
    QProcess process;
    process.setProgram(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")));
    process.setArguments({QStringLiteral("--batch"), listFile(list)});
    process.setWorkingDirectory(CarrierSimulator::binFolder());
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    // Interrupted once the first order is out, with more in progress.
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // Waits up to 20 s for the header and one data line. lines() needs a CRLF to split on, so a
    // part line at the end can be counted.
    while (lines(QString::fromUtf8(out)).size() < 2 && waited.elapsed() < 20000) {
        process.waitForReadyRead(200);
        out += process.readAllStandardOutput();
    }
    // SIGINT reaches the program as Ctrl+C would. It must end within 3 s, by a normal exit with
    // code 130.
    ASSERT_GE(lines(QString::fromUtf8(out)).size(), 2) << "no order came out";
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    QElapsedTimer ending;
    ending.start();
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_LT(ending.elapsed(), 3000);
    out += process.readAllStandardOutput();
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 130) << err.toStdString();

    const QString text = QString::fromUtf8(out);
    // The output ends on a line end, so no line was left half written.
    EXPECT_TRUE(text.endsWith(kLineEnd)) << "a line was cut";
    const QStringList printed = orderSequence(lines(text).mid(1));
    ASSERT_FALSE(printed.isEmpty());
    const qsizetype named = err.indexOf(QStringLiteral("quotera-cli: interrupted; not quoted: "));
    ASSERT_GE(named, 0) << err.toStdString();
    const QString notQuoted = err.mid(named).section(QLatin1Char('\n'), 0, 0);
    const QRegularExpressionMatch notRead =
        QRegularExpression(QStringLiteral("not read: the rows after line (\\d+)")).match(notQuoted);
    // When the message names the last row read, orders after it may be missing. Otherwise 31, the
    // last list line, means every order must be printed or named.
    const int lastLineRead = notRead.hasMatch() ? notRead.captured(1).toInt() : 31;
    // Every order is printed, named, or after the last row read; none is both printed and named.
    for (int i = 1; i <= 30; ++i) {
        const QString order = QStringLiteral("N%1").arg(i);
        const bool isPrinted = printed.contains(order);
        const bool isNamed =
            notQuoted.contains(QStringLiteral("order %1 (line %2)").arg(order).arg(i + 1));
        EXPECT_FALSE(isPrinted && isNamed) << order.toStdString();
        if (!isPrinted && !isNamed) {
            EXPECT_GT(i + 1, lastLineRead)
                << order.toStdString() << " is lost: " << notQuoted.toStdString();
        }
    }
    // A printed order is whole: as many lines as the first one, for the same parcel.
    const QStringList data = lines(text).mid(1);
    // The output keeps the list's order, so N1 is printed first and whole, and its line count is
    // the full count for one order.
    const qsizetype perOrder = data.filter(QRegularExpression(QStringLiteral("^N1,"))).size();
    for (const QString& order : printed)
        EXPECT_EQ(
            data.filter(QRegularExpression(QLatin1Char('^') + order + QLatin1Char(','))).size(),
            perOrder)
            << order.toStdString();
}

TEST_F(BatchWithSimulator, OrdersFromStandardInputComeOutBeforeItEnds)
{
    QProcess process;
    process.setProgram(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")));
    process.setArguments({QStringLiteral("--batch"), QStringLiteral("-")});
    process.setWorkingDirectory(CarrierSimulator::binFolder());
    process.start();
    ASSERT_TRUE(process.waitForStarted());
    // The header and one row are written without closing the channel, so that order's quote must
    // come while standard input is still open.
    process.write("order,to,zip,weight,length,height,width\nfirst,usa,90210,2lb,10in,6in,4in\n");
    QByteArray out;
    QElapsedTimer waited;
    waited.start();
    // "\r\nfirst," matches only once the header line has ended and the first order's line has
    // begun.
    while (!out.contains("\r\nfirst,") && waited.elapsed() < 20000) {
        process.waitForReadyRead(200);
        out += process.readAllStandardOutput();
    }
    EXPECT_TRUE(out.contains("\r\nfirst,")) << "nothing came while the list was still open";
    // Still running shows the program waits for more input rather than ending after the first row.
    EXPECT_EQ(process.state(), QProcess::Running);
    process.write("second,canada,K1A 0B1,1kg,30cm,20cm,10cm\n");
    // Closing standard input ends the list, so the program finishes once the second order is
    // quoted.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(20000));
    out += process.readAllStandardOutput();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(orderSequence(lines(QString::fromUtf8(out)).mid(1)),
              (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// Test modules in a folder of their own, beside the country list, with a list of orders of one
// pound each.
class BatchModules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // Only a home post code is set, and the country list is copied into the module folder.
        SettingsStore::writeText(QString(), QStringLiteral("OZip"), QStringLiteral("10001"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUOTERA_COUNTRY_LIST_SOURCE),
                                m_folder.filePath(QStringLiteral("Country.txt"))));
    }

    void addModule(const char* builtPath, const char* name)
    {
        ASSERT_TRUE(
            QFile::copy(QString::fromUtf8(builtPath), m_folder.filePath(QString::fromUtf8(name))));
    }

    CliResult runBatch(int orders, int jobs)
    {
        // Orders M1, M2 and so on each go to usa at one pound with five-inch sides, and the list
        // has no zip column.
        QByteArray list = "order,to,weight,length,height,width\n";
        for (int i = 1; i <= orders; ++i)
            list += QStringLiteral("M%1,usa,1lb,5in,5in,5in\n").arg(i).toUtf8();
        QFile file(m_folder.filePath(QStringLiteral("orders.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(list);
        file.close();
        return CliProcess::run({QStringLiteral("--batch"), file.fileName(),
                                QStringLiteral("--jobs"), QString::number(jobs)},
                               m_folder.path());
    }

    SettingsSandbox m_settings;
    QTemporaryDir m_folder;
};

// The reporting module counts the runs of its load in each quote's time, the marking one leaves
// a line in a file each time it is loaded.
TEST_F(BatchModules, EachModuleIsLoadedOnceForTheWholeList)
{
    addModule(QUOTERA_REPORTER_MODULE, "Reporter.rqm");
    addModule(QUOTERA_MARKER_MODULE, "Marker.rqm");

    const CliResult result = runBatch(5, 1);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    QStringList times;
    for (const QString& line : lines(result.out).mid(1))
        times.append(firstField(line) + QLatin1Char(' ') + field(line, 2));
    QStringList expected;
    // Each order has two lines, both carrying its run number: M3 shows 3. One load therefore
    // served all five runs in turn.
    for (int run = 1; run <= 5; ++run)
        expected << QStringLiteral("M%1 %1").arg(run) << QStringLiteral("M%1 %1").arg(run);
    EXPECT_EQ(times, expected);
    QFile marks(m_folder.filePath(QStringLiteral("Marker.loaded")));
    ASSERT_TRUE(marks.open(QIODevice::ReadOnly));
    // A single "loaded" line in the marker file means a single load for the whole list.
    EXPECT_EQ(marks.readAll(), QByteArray("loaded\n"));
}

// Both modules name, in their service, the most of their lookups they saw at once; each waits up
// to its parcel's weight in milliseconds for company.
TEST_F(BatchModules, AModuleWithoutTheConcurrentFlagQuotesOneOrderAtATime)
{
    addModule(QUOTERA_ONE_AT_A_TIME_MODULE, "OneAtATime.rqm");
    addModule(QUOTERA_SIDE_BY_SIDE_MODULE, "SideBySide.rqm");

    const CliResult result = runBatch(3, 3);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    std::map<QString, int> peakByModule;
    for (const QString& line : lines(result.out).mid(1)) {
        // A service reads as a number, a space and the module: the number is the most lookups seen
        // at once. Each module's highest number is kept.
        const QString service = field(line, 1);
        int& peak = peakByModule[service.section(QLatin1Char(' '), 1)];
        peak = std::max(peak, service.section(QLatin1Char(' '), 0, 0).toInt());
    }
    // Three jobs leave room to overlap. The module without the flag must stay at 1, and the other
    // must reach at least 2.
    EXPECT_EQ(peakByModule[QStringLiteral("OneAtATime")], 1) << result.out.toStdString();
    EXPECT_GE(peakByModule[QStringLiteral("SideBySide")], 2) << result.out.toStdString();
}

} // namespace
