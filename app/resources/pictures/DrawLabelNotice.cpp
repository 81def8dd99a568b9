// Draws the label notice picture into the folder given. Run by hand when the art changes; the
// PNG is committed:
//     quotera_draw_label_notice <this folder>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

namespace {

// Shared by the header band, the subtitle stripe, the bold question, the label's corner mark and
// the parcel.
const QColor kNavy(0x1d, 0x35, 0x57);
const QColor kTan(0xc8, 0x8a, 0x4a);

// Holds one painter on the image for the whole drawing, with antialiasing on for shapes and text,
// so every call below draws onto the same image.
class Canvas
{
public:
    explicit Canvas(QImage& image) : m_painter(&image)
    {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
    }

    QPainter& painter() { return m_painter; }

    // Font and pen are set again on each call, so a write never takes the previous write's size,
    // weight or color.
    void write(const QRect& box, int flags, const QString& text, int pixels, bool bold,
               const QColor& color)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixels);
        font.setBold(bold);
        m_painter.setFont(font);
        m_painter.setPen(color);
        m_painter.drawText(box, flags, text);
    }

    // One address label on its backing sheet: a rounded white card with address lines.
    void label(const QRectF& card, double angle)
    {
        // The save and restore around the move and turn rotate the card about its own center and
        // put later drawing back in image coordinates.
        m_painter.save();
        m_painter.translate(card.center());
        m_painter.rotate(angle);
        // The card centered on the origin, which translate has put at the card's center in the
        // image.
        const QRectF local(-card.width() / 2, -card.height() / 2, card.width(), card.height());
        m_painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        m_painter.setBrush(Qt::white);
        m_painter.drawRoundedRect(local, 6, 6);
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(kTan);
        m_painter.drawRect(QRectF(local.left() + 8, local.top() + 9, 14, 10));
        m_painter.setBrush(QColor(0x9a, 0xa4, 0xb2));
        // Each address line is a share of the card width less 40. On a 104-wide card that is 64,
        // giving lines of about 40, 50 and 32 pixels, 11 apart, starting 22 below the top.
        const double widths[] = {0.62, 0.78, 0.5};
        for (int line = 0; line < 3; ++line)
            m_painter.drawRoundedRect(QRectF(local.left() + 28, local.top() + 22 + line * 11,
                                             (local.width() - 40) * widths[line], 5),
                                      2, 2);
        m_painter.restore();
    }

private:
    QPainter m_painter;
};

// A parcel seen from the front, tape across its lid, a label on its side.
void drawParcel(Canvas& canvas, const QRectF& box)
{
    QPainter& painter = canvas.painter();
    painter.setPen(QPen(kTan.darker(130), 2));
    painter.setBrush(kTan);
    painter.drawRoundedRect(box, 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTan.lighter(118));
    // An 18-wide strip centered on the lid, inset 1 pixel at the top and bottom so it stays within
    // the 2-pixel border.
    painter.drawRect(QRectF(box.center().x() - 9, box.top() + 1, 18, box.height() - 2));
    // The label sits 14 in from the left and 58 above the bottom, unrotated.
    canvas.label(QRectF(box.left() + 14, box.bottom() - 58, 78, 46), 0);
}

QImage labelNotice()
{
    // An RGB32 image has no alpha and a new QImage's pixels are not set, so the whole image is
    // filled first.
    QImage image(460, 310, QImage::Format_RGB32);
    Canvas canvas(image);
    QPainter& painter = canvas.painter();
    painter.fillRect(image.rect(), QColor(0xfa, 0xf6, 0xec));

    // The band is 54 tall: the title sits in its top 36, the subtitle in 36 to 52, and a 3-pixel
    // stripe runs below it.
    painter.fillRect(QRect(0, 0, 460, 54), kNavy);
    canvas.write(QRect(20, 0, 420, 36), Qt::AlignLeft | Qt::AlignBottom,
                 QStringLiteral("Address labels"), 22, true, Qt::white);
    canvas.write(QRect(20, 36, 420, 16), Qt::AlignLeft | Qt::AlignVCenter,
                 QStringLiteral("A planned enhancement"), 12, false, QColor(0xe9, 0xc4, 0x6a));
    painter.fillRect(QRect(0, 54, 460, 3), kTan);

    // A small stack of labels coming off the printer, and the parcel one ends up on.
    canvas.label(QRectF(26, 84, 104, 60), -8);
    canvas.label(QRectF(34, 96, 104, 60), -3);
    canvas.label(QRectF(42, 108, 104, 60), 2);
    drawParcel(canvas, QRectF(40, 180, 110, 72));

    // Both text blocks wrap in a 272-wide column from x 172, ending 16 pixels short of the right
    // edge.
    const int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    canvas.write(QRect(172, 72, 272, 92), textFlags,
                 QStringLiteral("Printing address labels is planned for a future version: "
                                "labels queued straight from the text Quotera grabs off the "
                                "clipboard, printed one at a time or in batches, on a variety "
                                "of label formats."),
                 13, false, QColor(0x26, 0x2a, 0x33));
    canvas.write(QRect(172, 176, 272, 80), textFlags,
                 QStringLiteral("Would you use it? Tell us on the comments page of the "
                                "Kelvane Software web site, and help us decide what comes "
                                "next."),
                 13, true, kNavy);

    // The footer runs from 268 to the image's bottom at 310, and its text is centered in that
    // whole 42-pixel band.
    painter.fillRect(QRect(0, 268, 460, 42), QColor(0xee, 0xe6, 0xd2));
    painter.fillRect(QRect(0, 268, 460, 1), kTan);
    canvas.write(QRect(0, 268, 460, 42), Qt::AlignCenter,
                 QStringLiteral("Click this window to close it."), 13, false,
                 QColor(0x6b, 0x5b, 0x45));
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the folder; anything else exits with 2 before any drawing.
    if (argc != 2) {
        std::fputs("usage: quotera_draw_label_notice FOLDER\n", stderr);
        return 2;
    }
    // Drawing needs fonts, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QString file =
        QDir(QString::fromLocal8Bit(argv[1])).filePath(QStringLiteral("labelnote.png"));
    // Exits with 0 when the PNG is written, and 1 when saving fails.
    return labelNotice().save(file) ? 0 : 1;
}
