#include "record/CarrierText.h"

#include <QStringDecoder>

#include <optional>

namespace {

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

// How many bytes at the end start a character without finishing it: a lead byte followed by
// fewer continuation bytes than it announces. 0 when the end is whole.
qsizetype incompleteTail(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype announced = byte >= 0xF8   ? 0
                                    : byte >= 0xF0 ? 4
                                    : byte >= 0xE0 ? 3
                                    : byte >= 0xC0 ? 2
                                                   : 0;
        return announced > back ? back : 0;
    }
    return 0;
}

} // namespace

QString CarrierText::decode(QByteArrayView bytes, bool wasCut)
{
    if (std::optional<QString> text = strictUtf8(bytes))
        return *text;
    const qsizetype tail = wasCut ? incompleteTail(bytes) : 0;
    if (tail > 0) {
        // Only a text that shows itself as UTF-8 before the cut lost part of a character there;
        // one of plain ASCII and a last high byte is as likely Latin-1, and keeps that byte.
        const QByteArrayView whole = bytes.first(bytes.size() - tail);
        std::optional<QString> text = strictUtf8(whole);
        if (text && text->size() < whole.size())
            return *text;
    }
    return QString::fromLatin1(bytes);
}

QString CarrierText::blanked(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    }
    return text;
}
