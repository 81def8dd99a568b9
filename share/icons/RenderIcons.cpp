// Renders the program's SVG icon into the PNG sizes of the hicolor icon theme:
//   quotera_render_icons <icon.svg> <output folder> <name> <size>...
// writes <output folder>/<size>x<size>/apps/<name>.png for each size.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool renderOne(QSvgRenderer& renderer, int size, const QString& file)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return QDir().mkpath(QFileInfo(file).absolutePath()) && image.save(file, "PNG");
}

} // namespace

int main(int argc, char** argv)
{
    // The icon's "$" is text: fonts need an application object, and a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() < 5) {
        std::fputs("usage: quotera_render_icons <icon.svg> <output folder> <name> <size>...\n",
                   stderr);
        return 2;
    }
    QSvgRenderer renderer(arguments[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "quotera_render_icons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir output(arguments[2]);
    for (const QString& sizeText : arguments.mid(4)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        const QString file =
            output.filePath(QStringLiteral("%1x%1/apps/%2.png").arg(sizeText, arguments[3]));
        if (!ok || size <= 0 || !renderOne(renderer, size, file)) {
            std::fprintf(stderr, "quotera_render_icons: cannot write %s\n",
                         qPrintable(QDir::toNativeSeparators(file)));
            return 1;
        }
    }
    return 0;
}
