/*
 * Keeps the last progress text and how long it was drawn, so each redraw first blanks the old line
 * and returns to the line's start with CR. say() clears the line, writes the message, and draws
 * the line again. Every write is flushed at once.
 */
#include "cli/BatchProgress.h"

#include "record/CarrierText.h"

#include <QByteArray>

BatchProgress::BatchProgress(std::FILE* err, bool terminal)
    : m_err(err), m_terminal(terminal), m_start(std::chrono::steady_clock::now())
{
}

QString BatchProgress::line(long done, long total, long failed, std::chrono::seconds elapsed)
{
    const long seconds = static_cast<long>(elapsed.count());
    const QString count =
        total < 0 ? QString::number(done) : QStringLiteral("%1/%2").arg(done).arg(total);
    // For example, done 12, total -1, failed 0 and 67 seconds give "12 orders, 0 failed, 1:07".
    return QStringLiteral("%1 orders, %2 failed, %3:%4")
        .arg(count)
        .arg(failed)
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void BatchProgress::update(long done, long total, long failed)
{
    // Without a terminal, m_line stays empty, so say() never redraws anything either.
    if (!m_terminal)
        return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now() - m_start);
    const QString next = line(done, total, failed, elapsed);
    // The line is redrawn only when its text changes, such as when the seconds tick, not on every
    // call.
    if (next == m_line)
        return;
    m_line = next;
    draw();
}

void BatchProgress::say(const QString& message)
{
    clear();
    // A value of the list may hold a line break or a terminal's command.
    write(QStringLiteral("quotera-cli: ") + CarrierText::blanked(message) + QLatin1Char('\n'));
    if (!m_line.isEmpty())
        draw();
}

void BatchProgress::finish()
{
    clear();
    m_line.clear();
}

void BatchProgress::clear()
{
    if (m_drawnLength == 0)
        return;
    write(QLatin1Char('\r') + QString(m_drawnLength, QLatin1Char(' ')) + QLatin1Char('\r'));
    m_drawnLength = 0;
}

void BatchProgress::draw()
{
    clear();
    write(m_line);
    m_drawnLength = m_line.size();
}

void BatchProgress::write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), m_err);
    std::fflush(m_err);
}
