/*
 * Checks the settings store against a sandboxed file: defaults for missing or wrongly typed
 * values, per-section round trips, the eight-byte fee and its fallback to zero, and files that
 * cannot be read, are too large or are not regular files. Most tests open a SettingsSandbox before
 * touching the store; all of them share the one file at SettingsStore::location(), and tests that
 * replace or hand-write that file remove it before ending. SettingsSession holds its writes and
 * writes the file once, when it is destroyed. StoredFee is checked to follow every later write or
 * removal of the file.
 */
#include "settings/SettingsStore.h"
#include "settings/SettingsSession.h"
#include "settings/StoredFee.h"
#include "tests/support/PipeInPlace.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/StoreFileWrites.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

namespace {

// The two sections the tests write into; the same key under each keeps its own value, as the
// Enabled round trip shows.
const QString kProgram;
const QString kModule = QStringLiteral("Posterna");

// Writes a raw value the way a hand-edited file or another program version could have left it.
void writeRaw(const QString& key, const QVariant& value)
{
    // Goes around SettingsStore so that a value of any QVariant type reaches the file; the
    // organization and application names match the path suffix checked below.
    QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("Kelvane Software"), QStringLiteral("Quotera"));
    store.setValue(key, value);
}

TEST(SettingsStore, LivesUnderThePrivateConfigHome)
{
    // An empty variable fails here, so the later checks never run against an unsandboxed
    // configuration folder.
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    ASSERT_FALSE(configHome.isEmpty());
    EXPECT_TRUE(SettingsStore::location().startsWith(QString::fromLocal8Bit(configHome)));
    EXPECT_TRUE(
        SettingsStore::location().endsWith(QStringLiteral("Kelvane Software/Quotera.conf")));
}

TEST(SettingsStore, FreshStoreGivesTheReadersDefaults)
{
    SettingsSandbox sandbox;
    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("MaxRecent"), 16), 16);
    EXPECT_EQ(SettingsStore::readText(kProgram, QStringLiteral("OCountry"), QStringLiteral("USA")),
              QStringLiteral("USA"));
    // readBytes reports a missing value as an empty optional, and readFee turns that absence into
    // 0.0.
    EXPECT_FALSE(SettingsStore::readBytes(kProgram, QStringLiteral("Fee")).has_value());
    EXPECT_EQ(SettingsStore::readFee(), 0.0);
    EXPECT_EQ(SettingsStore::readInt(kModule, QStringLiteral("Enabled"), 1), 1);
}

TEST(SettingsStore, ValuesRoundTripPerSection)
{
    SettingsSandbox sandbox;
    SettingsStore::writeInt(kProgram, QStringLiteral("Enabled"), 7);
    SettingsStore::writeInt(kModule, QStringLiteral("Enabled"), 0);
    SettingsStore::writeInt(kProgram, QStringLiteral("Negative"), -42);
    // Line breaks and a comma inside the value must come back unchanged.
    SettingsStore::writeText(kProgram, QStringLiteral("BeforeTable"),
                             QStringLiteral("line one\r\nline, two"));
    SettingsStore::writeFee(1.5);

    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("Enabled"), 1), 7);
    EXPECT_EQ(SettingsStore::readInt(kModule, QStringLiteral("Enabled"), 1), 0);
    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("Negative"), 0), -42);
    EXPECT_EQ(SettingsStore::readText(kProgram, QStringLiteral("BeforeTable")),
              QStringLiteral("line one\r\nline, two"));
    EXPECT_EQ(SettingsStore::readFee(), 1.5);
}

struct WrongTypeCase
{
    const char* name;
    QVariant stored;
};

class SettingsWrongType : public testing::TestWithParam<WrongTypeCase>
{
};

TEST_P(SettingsWrongType, ReadsAsTheDefault)
{
    SettingsSandbox sandbox;
    // Each case is something readInt cannot take as an int. TooLarge, 99999999999, is beyond
    // 2147483647, the largest int, so it reads as the default 5 like the rest.
    writeRaw(QStringLiteral("Metric"), GetParam().stored);
    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("Metric"), 5), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SettingsWrongType,
    testing::Values(WrongTypeCase{"Word", QStringLiteral("yes")},
                    WrongTypeCase{"Bytes", QByteArray("\x01\x02", 2)},
                    WrongTypeCase{"List", QStringList{QStringLiteral("1"), QStringLiteral("2")}},
                    WrongTypeCase{"TooLarge", QStringLiteral("99999999999")},
                    WrongTypeCase{"Empty", QString()}),
    [](const testing::TestParamInfo<WrongTypeCase>& info) { return info.param.name; });

TEST(SettingsStore, TextOrBytesOfAnotherTypeReadAsDefault)
{
    SettingsSandbox sandbox;
    // Each reader checks the stored type: bytes under Proxy are not text, and text under Fee is
    // not bytes, even though that text spells 1.5.
    writeRaw(QStringLiteral("Proxy"), QByteArray("proxy:8080"));
    writeRaw(QStringLiteral("Fee"), QStringLiteral("1.5"));
    EXPECT_EQ(SettingsStore::readText(kProgram, QStringLiteral("Proxy"), QStringLiteral("none")),
              QStringLiteral("none"));
    EXPECT_FALSE(SettingsStore::readBytes(kProgram, QStringLiteral("Fee")).has_value());
    EXPECT_EQ(SettingsStore::readFee(), 0.0);
}

QByteArray feeBytes(double fee)
{
    // Copies the double's own bytes in host order, the layout readFee decodes; the cases below
    // rely on this to store NaN and infinity directly.
    return QByteArray(reinterpret_cast<const char*>(&fee), sizeof fee);
}

TEST(SettingsStore, FeeReadsAsZeroUnlessItIsAFiniteNumber)
{
    const struct
    {
        const char* name;
        QByteArray stored;
        double expected;
    } cases[] = {
        {"seven bytes", QByteArray(7, '\x11'), 0.0},
        {"NaN", feeBytes(std::numeric_limits<double>::quiet_NaN()), 0.0},
        {"signalling NaN", feeBytes(std::numeric_limits<double>::signaling_NaN()), 0.0},
        {"infinity", feeBytes(std::numeric_limits<double>::infinity()), 0.0},
        {"minus infinity", feeBytes(-std::numeric_limits<double>::infinity()), 0.0},
        {"negative", feeBytes(-0.75), -0.75},
        {"largest", feeBytes(std::numeric_limits<double>::max()),
         std::numeric_limits<double>::max()},
        // Longer than 8 bytes: the first 8 are the fee.
        {"with a tail", feeBytes(2.25) + "tail", 2.25},
        {"NaN with a tail", feeBytes(std::numeric_limits<double>::quiet_NaN()) + "tail", 0.0},
    };
    SettingsSandbox sandbox;
    // Seven bytes are one short of a double and read as zero; negative and largest finite values
    // come back as stored. Each case overwrites the same key.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsStore::writeBytes(kProgram, QStringLiteral("Fee"), c.stored);
        EXPECT_EQ(SettingsStore::readFee(), c.expected);
    }
}

// The store as a folder of that name: a path every user, root included, fails to read.
TEST(SettingsStore, AStoreThatCannotBeReadIsNamed)
{
    SettingsSandbox sandbox;
    EXPECT_EQ(SettingsStore::readProblem(), QString());
    SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 1);
    EXPECT_EQ(SettingsStore::readProblem(), QString());

    const QString path = SettingsStore::location();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    // The problem is read and the folder removed before any expectation, so a failing check still
    // leaves the path free for the tests that follow.
    const QString problem = SettingsStore::readProblem();
    EXPECT_TRUE(QDir().rmdir(path));
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("cannot be read"))) << problem.toStdString();
}

// A Latin-1 byte typed into the file by hand cannot be read as it is, but the program's own writes
// (the window's place at its end) give the line back byte for byte; a value the program changed is
// written as it is now.
TEST(SettingsStore, ALineThatIsNotUtf8SurvivesWritesOfOtherValues)
{
    SettingsSandbox sandbox;
    SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 1);
    const QString path = SettingsStore::location();
    // The bytes 0xE9 and 0xDF stand alone and are not valid UTF-8; one sits in the program's
    // section and one in the module's, so writes to both sections are covered.
    const QByteArray handWritten = "[General]\nBeforeTable=Caf\xe9\nAfterTable=Tea\nPosX=1\n"
                                   "\n[Posterna]\nNote=Stra\xdf"
                                   "e\n";
    const auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(handWritten);
    }
    // The store cannot read the byte as it is: whatever it reads, it would write back otherwise.
    EXPECT_NE(SettingsStore::readText(kProgram, QStringLiteral("BeforeTable")),
              QStringLiteral("Caf\u00e9"));

    {
        // PosX gets a new value and AfterTable is written back with what was read; both reach the
        // file only when the session ends at the closing brace.
        SettingsSession session;
        session.writeInt(kProgram, QStringLiteral("PosX"), 5);
        session.writeText(kProgram, QStringLiteral("AfterTable"),
                          session.readText(kProgram, QStringLiteral("AfterTable")));
    }
    // A write through the store itself, of the module's line read back unchanged, must also leave
    // its raw byte in place.
    SettingsStore::writeText(
        QStringLiteral("Posterna"), QStringLiteral("Note"),
        SettingsStore::readText(QStringLiteral("Posterna"), QStringLiteral("Note")));
    QByteArray after = bytes();
    // Both hand-written bytes survive all three writes, while PosX holds the new value.
    EXPECT_TRUE(after.contains("\nBeforeTable=Caf\xe9\n")) << after.toStdString();
    // The literal is split after the escape because a following e would otherwise be read as
    // another hex digit of \xdf.
    EXPECT_TRUE(after.contains("\nNote=Stra\xdf"
                               "e"))
        << after.toStdString();
    EXPECT_TRUE(after.contains("\nPosX=5\n")) << after.toStdString();
    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("PosX"), 0), 5);

    // Once the program writes the text itself, it is stored as UTF-8: the one letter becomes the
    // two bytes C3 A9.
    SettingsStore::writeText(kProgram, QStringLiteral("BeforeTable"), QStringLiteral("Caf\u00e9"));
    after = bytes();
    EXPECT_TRUE(after.contains("\nBeforeTable=Caf\xc3\xa9\n")) << after.toStdString();
    EXPECT_EQ(SettingsStore::readText(kProgram, QStringLiteral("BeforeTable")),
              QStringLiteral("Caf\u00e9"));
    QFile::remove(path);
}

// A settings file past the bound would cost every read its whole size: it is named, every value
// reads as its default, and no write touches it. A file of exactly the bound is read.
TEST(SettingsStore, AStoreLargerThanTheBoundIsNamedAndLeftAsItIs)
{
    SettingsSandbox sandbox;
    SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 1);
    const QString path = SettingsStore::location();
    const auto fillTo = [&](qint64 size) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray content = "[General]\nMetric=1\n";
        // The header takes 19 bytes; the 2 subtracted make room for ';' and the newline. For a
        // size of 100: 19 + 1 + 79 x's + 1 = 100.
        content += ';' + QByteArray(size - content.size() - 2, 'x') + '\n';
        // A short write would test the wrong side of the bound, so the written size is asserted.
        ASSERT_EQ(file.write(content), size);
    };
    const auto bytes = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    // Exactly kMaxFileBytes is still read: Metric comes back as 1 and no problem is named.
    fillTo(SettingsStore::kMaxFileBytes);
    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("Metric"), 7), 1);
    EXPECT_EQ(SettingsStore::readProblem(), QString());

    // One byte more: reads give the default 7, and writes to either section must leave the bytes
    // on disk unchanged.
    fillTo(SettingsStore::kMaxFileBytes + 1);
    const QByteArray before = bytes();
    EXPECT_EQ(SettingsStore::readInt(kProgram, QStringLiteral("Metric"), 7), 7);
    SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 0);
    SettingsStore::writeText(QStringLiteral("Posterna"), QStringLiteral("DomesticHost"),
                             QStringLiteral("127.0.0.1:1"));
    EXPECT_TRUE(bytes() == before) << "the large file was rewritten";
    const QString problem = SettingsStore::readProblem();
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("larger than 1 MiB"))) << problem.toStdString();
    QFile::remove(path);
}

// Opening a pipe waits for a writer, and the store reads its file whole: with a pipe, a folder or
// a link to an endless device in its place, every value is its default at once and the thing in
// its place is left alone.
TEST(SettingsStore, NothingButARegularFileIsOpened)
{
    SettingsSandbox sandbox;
    SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 1);
    const QString path = SettingsStore::location();
    const struct
    {
        const char* name;
        // make puts something other than a regular file at the path, returning the pipe's owner
        // for the pipe and null for the link; remove clears what the link left behind.
        std::function<std::unique_ptr<PipeInPlace>()> make;
        std::function<void()> remove;
    } cases[] = {
        {"pipe", [&] { return std::make_unique<PipeInPlace>(path); }, [] {}},
        {"link to /dev/zero",
         [&] {
             QFile::remove(path);
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path));
             return nullptr;
         },
         [&] { QFile::remove(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<PipeInPlace> pipe = c.make();
        // Run on another thread with a 20-second deadline, so a store that blocks on the pipe or
        // reads the endless device fails the test instead of hanging it.
        auto reads = std::async(std::launch::async, [] {
            SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 1);
            return std::make_pair(SettingsStore::readInt(kProgram, QStringLiteral("Metric"), 7),
                                  SettingsStore::readProblem());
        });
        if (reads.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            pipe.reset(); // lets the blocked reader go
            reads.wait();
            FAIL() << "the store waited for the thing in its place";
        }
        const auto [metric, problem] = reads.get();
        EXPECT_EQ(metric, 7);
        EXPECT_EQ(problem, QStringLiteral("the settings file %1 cannot be read").arg(path));
        // The store has not put a regular file of its own where the pipe or link was.
        EXPECT_FALSE(QFileInfo(path).isFile());
        c.remove();
    }
}

TEST(SettingsStore, ReadersSeeWholeValuesWhileOneThreadWrites)
{
    SettingsSandbox sandbox;
    SettingsStore::writeFee(1.0);
    SettingsStore::writeInt(kModule, QStringLiteral("Special"), 1);
    std::atomic<bool> stop{false};
    std::atomic<int> badReads{0};

    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        readers.emplace_back([&] {
            while (!stop) {
                const double fee = SettingsStore::readFee();
                const int special = SettingsStore::readInt(kModule, QStringLiteral("Special"), -1);
                // Any value other than the two being written counts as a bad read, including the
                // defaults -1 and 0.0 from a read that found nothing.
                if ((fee != 1.0 && fee != 2.0) || (special != 1 && special != 2))
                    ++badReads;
            }
        });
    }
    for (int round = 0; round < 200; ++round) {
        // Round 0 writes 2.0 and 2, round 1 writes 1.0 and 1, and so on; readers may see either
        // pair, or one value of each, but never anything else.
        SettingsStore::writeFee(round % 2 ? 1.0 : 2.0);
        SettingsStore::writeInt(kModule, QStringLiteral("Special"), round % 2 ? 1 : 2);
    }
    stop = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(badReads.load(), 0);
}

// Values written together reach the file in one write, when the session ends, every one of them.
TEST(SettingsSession, WritesTheFileOnceWithEveryValueWhenItEnds)
{
    SettingsSandbox sandbox;
    // Counts only the writes made after this point, so the sandbox setup is not counted.
    StoreFileWrites writes;
    {
        SettingsSession session;
        session.writeText(kProgram, QStringLiteral("OCountry"), QStringLiteral("Canada"));
        session.writeInt(kProgram, QStringLiteral("MaxRecent"), 40);
        session.writeInt(kModule, QStringLiteral("Special"), 3);
        session.writeFee(2.5);
        // The session gives back its own pending value while the file is still untouched.
        EXPECT_EQ(session.readInt(kProgram, QStringLiteral("MaxRecent"), 16), 40);
        EXPECT_EQ(writes.count(), 0);
    }
    EXPECT_EQ(writes.count(), 1);

    QFile file(SettingsStore::location());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    for (const char* line : {"OCountry=Canada", "MaxRecent=40", "[Posterna]", "Special=3", "Fee="})
        EXPECT_TRUE(text.contains(line)) << line << " in " << text.toStdString();
    // The fee line is only checked to be present; its value is checked through readFee.
    EXPECT_EQ(SettingsStore::readFee(), 2.5);
}

TEST(SettingsSession, OnlyReadingWritesNothing)
{
    SettingsSandbox sandbox;
    SettingsStore::writeInt(kProgram, QStringLiteral("Metric"), 1);
    StoreFileWrites writes;
    {
        // A const session can only read: an absent key gives the default, and ending the session
        // writes nothing.
        const SettingsSession session;
        EXPECT_EQ(session.readInt(kProgram, QStringLiteral("Metric"), 0), 1);
        EXPECT_EQ(session.readText(kProgram, QStringLiteral("OZip"), QStringLiteral("none")),
                  QStringLiteral("none"));
    }
    EXPECT_EQ(writes.count(), 0);
}

// Asked once for every quote, the fee still follows each change of the store, however soon
// after the last one it comes.
TEST(StoredFee, FollowsEveryChangeOfTheStore)
{
    SettingsSandbox sandbox;
    StoredFee fee;
    EXPECT_EQ(fee.read(), 0.0);
    // One StoredFee lives across every write; each value is read twice, so a second read right
    // after the first must agree.
    for (const double value : {1.5, 2.5, 2.75, -0.25, 0.0, 1e9}) {
        SettingsStore::writeFee(value);
        EXPECT_EQ(fee.read(), value);
        EXPECT_EQ(fee.read(), value);
    }
    // Removing the file, and then storing two bytes, too few for a fee, each bring the fee back to
    // 0.0.
    QFile::remove(SettingsStore::location());
    EXPECT_EQ(fee.read(), 0.0);
    writeRaw(QStringLiteral("Fee"), QByteArray("\x01\x02"));
    EXPECT_EQ(fee.read(), 0.0);
}

} // namespace
