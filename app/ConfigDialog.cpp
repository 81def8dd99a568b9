/*
 * Builds the settings dialog: a tab widget with the General and Shipper Options pages on the left,
 * and a right-hand column holding Save, Cancel and the logo, placed in dialog units of the
 * dialog's font. The tabs must be made before the column, because the column's position and the
 * dialog's fixed size are computed from the tabs' geometry. accept checks the General values
 * before anything is written, then writes them, emits saved and saves the shipper page; reject
 * discards the shipper page's changes.
 */
#include "app/ConfigDialog.h"

#include "app/DialogLayout.h"
#include "app/GeneralPage.h"
#include "app/LogoPicture.h"
#include "app/ShipperOptionsPage.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

namespace {

// The dialog's size in dialog units.
constexpr int kWidth = 331;
constexpr int kHeight = 150;
// The right-hand column of the buttons and the logo.
constexpr int kColumnX = 274;
constexpr int kColumnWidth = 50;

} // namespace

ConfigDialog::ConfigDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("129"));
    setWindowTitle(QStringLiteral("Configure Quotera"));
    const DialogLayout l(this);
    makeTabs(l.units());
    makeColumn(l);
}

void ConfigDialog::makeTabs(const DialogUnits& u)
{
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("1012"));
    m_tabs->setAccessibleName(QStringLiteral("Settings pages"));
    m_tabs->tabBar()->setAccessibleName(QStringLiteral("Settings pages"));
    m_general = new GeneralPage;
    m_tabs->addTab(m_general, QStringLiteral("General"));
    m_shipper = new ShipperOptionsPage;
    m_tabs->addTab(m_shipper, QStringLiteral("Shipper Options"));
    m_tabs->move(u.x(7), u.y(7));
    // The tabs take their size hint, so their extent follows the pages and the font; makeColumn
    // reads this geometry.
    m_tabs->resize(m_tabs->sizeHint());
}

void ConfigDialog::makeColumn(const DialogLayout& l)
{
    const DialogUnits& u = l.units();
    auto* save = l.button(1, QStringLiteral("&Save"), {kColumnX, 7, kColumnWidth, 14});
    save->setDefault(true);
    auto* cancel = l.button(2, QStringLiteral("&Cancel"), {kColumnX, 24, kColumnWidth, 14});
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* logo = new LogoPicture(this);
    logo->move(0, u.y(45));

    // Drawn for the template's size; the column moves right where a larger font needs the room.
    const int columnLeft = std::max(u.x(kColumnX), m_tabs->geometry().right() + 1 + u.x(4));
    const int columnWidth = std::max(u.x(kColumnWidth), logo->width());
    for (QWidget* w : QWidgetList{save, cancel, logo})
        w->move(columnLeft + (columnWidth - w->width()) / 2, w->y());
    const int width = std::max(u.x(kWidth), columnLeft + columnWidth + u.x(7));
    // The template height at least, grown so that both the tabs and the logo keep a 7-unit margin
    // below.
    const int height = std::max({u.y(kHeight), m_tabs->geometry().bottom() + 1 + u.y(7),
                                 logo->geometry().bottom() + 1 + u.y(7)});
    setFixedSize(width, height);
}

void ConfigDialog::accept()
{
    GeneralPage::Problem problem;
    const std::optional<GeneralSettings> values = m_general->values(&problem);
    if (!values) {
        // Stays open: nothing is written until every value is valid.
        m_tabs->setCurrentWidget(m_general);
        QMessageBox::warning(this, QStringLiteral("Quotera"), problem.message);
        // The offending field takes the focus, with a line edit's text selected so that typing
        // replaces it.
        problem.field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(problem.field))
            edit->selectAll();
        return;
    }
    // General is written and announced before the shipper page saves and the dialog closes.
    values->writes().write();
    emit saved(values->metric, values->taskTray);
    m_shipper->save();
    QDialog::accept();
}

void ConfigDialog::reject()
{
    m_shipper->discard();
    QDialog::reject();
}
