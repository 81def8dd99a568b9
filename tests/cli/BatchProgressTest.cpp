// The progress line of an order list: drawn over itself on a terminal, out of the way of the
// messages, cleared at the end; nothing of it anywhere else.
#include "cli/BatchProgress.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <cstdio>

namespace {

// What a BatchProgress wrote, read back from a temporary file.
class WrittenText
{
public:
    WrittenText() : m_file(std::tmpfile()) {}
    ~WrittenText() { std::fclose(m_file); }

    std::FILE* file() const { return m_file; }
    QByteArray text() const
    {
        std::fflush(m_file);
        std::rewind(m_file);
        QByteArray bytes(4096, '\0');
        bytes.resize(static_cast<qsizetype>(std::fread(bytes.data(), 1, 4096, m_file)));
        return bytes;
    }

private:
    std::FILE* m_file;
};

TEST(BatchProgress, LineTellsOrdersFailuresAndTime)
{
    const struct
    {
        long done;
        long total;
        long failed;
        long seconds;
        const char* line;
    } cases[] = {
        {12, 40, 3, 7, "12/40 orders, 3 failed, 0:07"},
        {0, 10000, 0, 0, "0/10000 orders, 0 failed, 0:00"},
        {5, -1, 1, 125, "5 orders, 1 failed, 2:05"}, // standard input: no total
        {40, 40, 0, 3600, "40/40 orders, 0 failed, 60:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BatchProgress::line(c.done, c.total, c.failed, std::chrono::seconds(c.seconds)),
                  QString::fromUtf8(c.line));
}

TEST(BatchProgress, OnATerminalTheLineIsRedrawnAroundMessagesAndCleared)
{
    const WrittenText err;
    BatchProgress progress(err.file(), true);
    progress.update(1, 3, 0);
    progress.update(1, 3, 0); // unchanged: not drawn again
    progress.say(QStringLiteral("line 3: bad\nrow"));
    progress.update(2, 3, 1);
    progress.finish();
    const QByteArray blankLine(26, ' '); // as wide as each line drawn
    EXPECT_EQ(err.text(), QByteArray("1/3 orders, 0 failed, 0:00"
                                     "\r" +
                                     blankLine +
                                     "\r"
                                     "quotera-cli: line 3: bad row\n"
                                     "1/3 orders, 0 failed, 0:00"
                                     "\r" +
                                     blankLine +
                                     "\r"
                                     "2/3 orders, 1 failed, 0:00"
                                     "\r" +
                                     blankLine + "\r"));
}

TEST(BatchProgress, ElsewhereOnlyTheMessagesAreWritten)
{
    const WrittenText err;
    BatchProgress progress(err.file(), false);
    progress.update(1, 3, 0);
    progress.say(QStringLiteral("line 3: bad row"));
    progress.update(2, 3, 1);
    progress.finish();
    EXPECT_EQ(err.text(), QByteArray("quotera-cli: line 3: bad row\n"));
}

} // namespace
