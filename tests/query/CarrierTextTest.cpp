// The one rule by which carrier bytes become text, as the table's cells show them.
#include "query/ResultRow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct FieldCase
{
    const char* what;
    std::string bytes; // the service name field's bytes, without its terminator
    QString shown;
};

// The table's cell for a quote whose service name field holds exactly these bytes; a field of
// 32 bytes has no terminator.
QString serviceCell(const std::string& bytes)
{
    RateQuery record;
    std::memcpy(record.quote.serviceName, bytes.data(), bytes.size());
    return ResultRow::fromQuote(record, 0.0).cells[ResultRow::ServiceColumn];
}

const QString kCafe = QStringLiteral("Caf\u00e9");

const FieldCase kCases[] = {
    {"ASCII", "Parcelon Ground", QStringLiteral("Parcelon Ground")},
    {"UTF-8", "Caf\xc3\xa9", kCafe},
    {"Latin-1", "Caf\xe9", kCafe},
    {"Latin-1 that looks like a UTF-8 start", "Caf\xc3", QStringLiteral("Caf\u00c3")},
    {"mixed is Latin-1, byte for byte", "Caf\xe9 \xc3\xa9",
     QStringLiteral("Caf\u00e9 \u00c3\u00a9")},
    {"UTF-8 cut inside its last character", "Caf\xc3\xa9 " + std::string(23, 'x') + "\xe2\x82",
     kCafe + QLatin1Char(' ') + QString(23, QLatin1Char('x'))},
    {"unterminated UTF-8", "Caf\xc3\xa9 " + std::string(23, 'x') + "\xe2\x82\xac",
     kCafe + QLatin1Char(' ') + QString(23, QLatin1Char('x')) + QChar(0x20ac)},
    {"unterminated UTF-8 broken at the end", "Caf\xc3\xa9 " + std::string(25, 'x') + "\xe2",
     kCafe + QLatin1Char(' ') + QString(25, QLatin1Char('x'))},
    {"full field of ASCII and a last Latin-1 letter", std::string(30, 'x') + "\xe9",
     QString(30, QLatin1Char('x')) + QChar(0xe9)},
    {"unterminated ASCII", std::string(32, 'A'), QString(32, QLatin1Char('A'))},
};

TEST(CarrierText, ValidUtf8IsUtf8AndAnythingElseLatin1)
{
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_LE(c.bytes.size(), sizeof RateQuote::serviceName);
        EXPECT_EQ(serviceCell(c.bytes), c.shown);
    }
}

} // namespace
