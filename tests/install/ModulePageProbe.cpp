// Opens one module file's options page the way the configuration dialog does, on the offscreen
// platform, for the checks of an installed tree:
//
//     module-page-probe MODULE.rqm
//
// Prints "page: N controls" and exits with 0 when the page is shown; prints "note: TEXT" (the
// note shown in the page's place) or "none" and exits with 1 otherwise.
#include "app/ModulePageHost.h"

#include <QApplication>
#include <QLabel>
#include <QTextStream>
#include <QWidget>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: module-page-probe MODULE.rqm\n";
        return 2;
    }
    QWidget parent;
    parent.resize(600, 400);
    ModulePageHost host(&parent);
    host.show(QString::fromLocal8Bit(argv[1]));
    int status = 1;
    if (QWidget* page = host.pageWidget()) {
        out << "page: " << page->findChildren<QWidget*>().size() << " controls\n";
        status = 0;
    } else if (const QLabel* note = host.pageNote()) {
        out << "note: " << note->text() << '\n';
    } else {
        out << "none\n";
    }
    host.discardAndUnload();
    return status;
}
