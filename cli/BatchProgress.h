#pragma once

#include <QString>

#include <chrono>
#include <cstdio>

// The one line on standard error that tells how far an order list has come ("12/40 orders,
// 3 failed, 0:07"), redrawn in place and cleared at the end, and the messages written around
// it. On anything but a terminal there is no line, only the messages.
class BatchProgress
{
public:
    // terminal: whether err is a terminal, where a line can be drawn over.
    BatchProgress(std::FILE* err, bool terminal);

    // total: the orders of the list, or -1 while it is not known (standard input).
    void update(long done, long total, long failed);
    // One message on its own line; the progress line is drawn again under it.
    void say(const QString& message);
    // Removes the line for good.
    void finish();

    // "12/40 orders, 3 failed, 0:07"; "12 orders, ..." without a total.
    static QString line(long done, long total, long failed, std::chrono::seconds elapsed);

private:
    void clear();
    void draw();
    void write(const QString& text);

    std::FILE* m_err;
    bool m_terminal;
    std::chrono::steady_clock::time_point m_start;
    QString m_line;
    qsizetype m_drawnLength = 0;
};
