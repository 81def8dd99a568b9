// Draws the splash picture and the getting-started picture into the folder given, from the
// program icon beside this file. Run by hand when the art changes; the PNGs are committed:
//     quotera_draw_pictures <this folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

const QColor kNight(0x1d, 0x35, 0x57);
const QColor kDusk(0x2f, 0x5d, 0x8a);
const QColor kCardboard(0xc8, 0x8a, 0x4a);
const QColor kPaper(0xfa, 0xf6, 0xec);
const QColor kInk(0x26, 0x2a, 0x33);

// Every text in both pictures uses this one family; only the size and weight change.
QFont sans(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// Font and pen are set on each call, so no text inherits the previous text's style.
void drawText(QPainter& painter, const QRect& box, int flags, const QString& text,
              const QFont& font, const QColor& color)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, flags, text);
}

// 460 x 310. The window draws its version number right-aligned at 437,180, under the name.
QImage splash(const QImage& icon)
{
    QImage image(460, 310, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A vertical gradient over the full 310 height, from kDusk at the top to kNight at the bottom.
    QLinearGradient sky(0, 0, 0, 310);
    sky.setColorAt(0, kDusk);
    sky.setColorAt(1, kNight);
    painter.fillRect(image.rect(), sky);

    // A road of dashes under the parcel, the way it travels.
    painter.setPen(QPen(QColor(255, 255, 255, 60), 3, Qt::DashLine, Qt::RoundCap));
    // At y 214, just below the icon, which covers y 52 to 212.
    painter.drawLine(24, 214, 436, 214);

    painter.drawImage(QRect(28, 52, 160, 160), icon);

    // The name box ends at x 437 and y 166, so the version the window draws right-aligned at
    // 437,180 lines up just under it.
    drawText(painter, QRect(190, 96, 247, 70), Qt::AlignRight | Qt::AlignBottom,
             QStringLiteral("Quotera"), sans(54, true), Qt::white);
    drawText(painter, QRect(190, 222, 247, 22), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Shipping rates, side by side"), sans(15), QColor(0xe9, 0xc4, 0x6a));

    // Translucent black darkens the gradient under the footer text, and a 2-pixel line marks the
    // band's top.
    painter.fillRect(QRect(0, 262, 460, 48), QColor(0, 0, 0, 70));
    painter.fillRect(QRect(0, 262, 460, 2), kCardboard);
    drawText(painter, QRect(20, 264, 200, 46), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Kelvane Software"), sans(12, true), QColor(255, 255, 255, 200));
    // The footer's two captions split the band at x 220, one left-aligned and one right-aligned.
    drawText(painter, QRect(220, 264, 220, 46), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("Click anywhere to close"), sans(12), QColor(255, 255, 255, 200));
    return image;
}

// The number sits centered in a 22-pixel circle at x 14. The text starts 8 pixels to its right and
// 3 higher, in a 36-tall box that fits two wrapped lines.
void drawStep(QPainter& painter, int top, int number, const QString& text)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCardboard);
    painter.drawEllipse(QRect(14, top, 22, 22));
    drawText(painter, QRect(14, top, 22, 22), Qt::AlignCenter, QString::number(number),
             sans(13, true), Qt::white);
    drawText(painter, QRect(44, top - 3, 244, 36), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             text, sans(11), kInk);
}

// 300 x 220. The window's controls sit in the bottom band: the check box at 11,173 (12 x 12)
// with the words beside it, the two buttons from x 145 on.
QImage gettingStarted(const QImage& icon)
{
    QImage image(300, 220, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), kPaper);

    painter.fillRect(QRect(0, 0, 300, 36), kNight);
    painter.drawImage(QRect(8, 3, 30, 30), icon);
    drawText(painter, QRect(46, 0, 250, 36), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Getting started"), sans(16, true), Qt::white);

    // Steps are 38 apart; the last one's box ends at 155, before the bottom band begins at 160.
    drawStep(painter, 46, 1,
             QStringLiteral("Press Config and set your own country and postal code."));
    drawStep(painter, 84, 2,
             QStringLiteral("Choose the destination, then enter the weight, size and value."));
    drawStep(painter, 122, 3, QStringLiteral("Press the rates button to compare the prices."));

    painter.fillRect(QRect(0, 160, 300, 60), QColor(0xee, 0xe6, 0xd2));
    painter.fillRect(QRect(0, 160, 300, 1), kCardboard);
    // Runs from x 28 to 142, right of the check box (x 11 to 23) and short of the buttons at 145.
    // It wraps within y 165 to 195, around the box at 173.
    drawText(painter, QRect(28, 165, 114, 30), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
             QStringLiteral("Don't show this window again"), sans(10), kInk);
    // The hint fills the strip under the window's controls, from 198 to 216.
    drawText(painter, QRect(14, 198, 280, 18), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("To see quotes at once, start: quotera --demo"), sans(10),
             QColor(0x6b, 0x5b, 0x45));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before the application is made, since the platform is chosen when it starts; no screen
    // is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: quotera_draw_pictures FOLDER\n", stderr);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QImage icon(folder.filePath(QStringLiteral("icon128.png")));
    // Without the icon nothing is drawn, and the exit status is 1.
    if (icon.isNull()) {
        std::fputs("quotera_draw_pictures: no icon128.png in the folder\n", stderr);
        return 1;
    }
    // Because of the &&, the getting-started picture is neither drawn nor saved once the splash
    // fails to save.
    const bool saved = splash(icon).save(folder.filePath(QStringLiteral("splash.png"))) &&
                       gettingStarted(icon).save(folder.filePath(QStringLiteral("getstart.png")));
    return saved ? 0 : 1;
}
