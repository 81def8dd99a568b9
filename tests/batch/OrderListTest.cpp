// An order list held whole: files, pasted spreadsheet cells, and lists that cannot be used.
#include "batch/OrderList.h"
#include "batch/BatchCsvReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

QStringList shown(const OrderList& list)
{
    QStringList orders;
    for (const OrderList::Order& order : list.orders())
        orders
            << QStringLiteral("%1|%2|%3").arg(order.line).arg(order.reference, order.destination);
    return orders;
}

// What a session over the list reads: the header, then one record per order.
std::vector<BatchCsvReader::Record> records(const OrderList& list)
{
    // The reader runs over the same text the list produces for a session, and stops at the first
    // empty optional.
    BatchCsvReader reader(list.fill());
    std::vector<BatchCsvReader::Record> read;
    while (std::optional<BatchCsvReader::Record> record = reader.next())
        read.push_back(*record);
    return read;
}

// The three texts differ in separator, line ends, a quoted cell spanning two lines and a missing
// final newline. All must yield the same two orders, the same notes cell, and notes as the only
// ignored column.
TEST(OrderList, PastedCellsReadAsTheSameListInCsv)
{
    const struct
    {
        const char* name;
        const char* text;
    } cases[] = {
        {"comma-separated", "order,to,zip,weight,length,height,width,notes\n"
                            "A1,usa,90210,2lb,10in,6in,4in,\"say \"\"hi\"\", then\"\n"
                            "A2,canada,K1A 0B1,1kg,30cm,20cm,10cm,\n"},
        {"tab-separated with CR LF",
         "order\tto\tzip\tweight\tlength\theight\twidth\tnotes\r\n"
         "A1\tusa\t90210\t2lb\t10in\t6in\t4in\t\"say \"\"hi\"\", then\"\r\n"
         "A2\tcanada\tK1A 0B1\t1kg\t30cm\t20cm\t10cm\t\r\n"},
        {"tab-separated, a cell over two lines, no last line end",
         "order\tto\tzip\tweight\tlength\theight\twidth\tnotes\n"
         "A1\tusa\t90210\t2lb\t10in\t6in\t4in\t\"say \"\"hi\"\", then\"\n"
         "A2\tcanada\tK1A 0B1\t1kg\t30cm\t20cm\t10cm\t\"two\nlines\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const std::optional<OrderList> list = OrderList::fromText(
            QString::fromUtf8(c.text), QStringLiteral("The pasted list"), &error);
        ASSERT_TRUE(list) << error.toStdString();
        EXPECT_EQ(shown(*list), QStringList({QStringLiteral("2|A1|usa 90210"),
                                             QStringLiteral("3|A2|canada K1A 0B1")}));
        const std::vector<BatchCsvReader::Record> read = records(*list);
        ASSERT_EQ(read.size(), 3u);
        // Record 0 is the header, so read[1] is A1 and field 7 is its notes. The doubled quotes
        // inside the quoted cell come back as single ones.
        EXPECT_EQ(read[1].fields.value(7), QStringLiteral("say \"hi\", then"));
        EXPECT_TRUE(list->ignoredColumns() == QStringList{QStringLiteral("notes")});
    }
}

TEST(OrderList, EveryRecordIsAnOrderEvenWhenItCannotBeRead)
{
    QString error;
    const std::optional<OrderList> list =
        OrderList::fromBytes("order,to,zip,weight,length,height,width\n"
                             "A1,usa,90210,2lb,10in,6in,4in\n"
                             "\n"
                             "B1,usa,90210,,10in,6in,4in\n"
                             "\"cut,usa\n",
                             QStringLiteral("day.csv"), &error);
    ASSERT_TRUE(list) << error.toStdString();
    EXPECT_EQ(shown(*list), QStringList({QStringLiteral("2|A1|usa 90210"), QStringLiteral("4|B1|"),
                                         QStringLiteral("5||")}));
    // A session numbers the same records.
    EXPECT_EQ(records(*list).size(), list->orders().size() + 1);
}

TEST(OrderList, AListThatCannotBeUsedIsNamedWithTheReason)
{
    // none.csv is never created in this fresh folder, so its path is missing, while the folder
    // itself serves as the non-file case.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString missing = folder.filePath(QStringLiteral("none.csv"));
    const struct
    {
        const char* name;
        std::function<std::optional<OrderList>(QString*)> open;
        const char* reason;
    } cases[] = {
        {"empty text",
         [](QString* error) {
             return OrderList::fromText(QString(), QStringLiteral("The pasted list"), error);
         },
         "The pasted list has no header row naming its columns"},
        {"a letter, not a list",
         [](QString* error) {
             return OrderList::fromText(QStringLiteral("Dear shop,\nwhere is my parcel?"),
                                        QStringLiteral("The pasted list"), error);
         },
         "the header row has no column to, weight, length, height, width"},
        {"missing file", [&](QString* error) { return OrderList::fromFile(missing, error); },
         "none.csv cannot be opened"},
        {"a folder", [&](QString* error) { return OrderList::fromFile(folder.path(), error); },
         "is a folder, not an order list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // Each opener must return an empty optional and put a reason in error. Only part of the
        // reason is matched, because the paths vary.
        EXPECT_FALSE(c.open(&error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << error.toStdString();
    }
}

} // namespace
