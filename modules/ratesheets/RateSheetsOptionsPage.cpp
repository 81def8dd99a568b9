/*
 * Builds the options page for the rate sheets and keeps three stored options in step with it: the
 * enable switch, the folder text and the list of sheets switched off. Stored text comes in through
 * showFolder and showSheetsOff and goes out through takeFolder and takeSheetsOff. listSheets
 * rebuilds the tree from the folder after each change made here, first folding the user's current
 * ticks into m_off so they survive the rebuild. The buttons choose a folder, open it in the file
 * manager or write the example sheet, and each outcome is reported through say.
 */
#include "modules/ratesheets/RateSheetsOptionsPage.h"

#include "modules/ratesheets/ExampleSheet.h"
#include "modules/ratesheets/SheetCountries.h"
#include "modules/ratesheets/SheetOptions.h"
#include "modules/ratesheets/SheetShelf.h"
#include "modules/ratesheets/SheetSummary.h"
#include "modules/runtime/pages/PageBuilder.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

const QString kExampleName = QStringLiteral("example.csv");

// Column indices of the sheet tree, in the order of the header labels newSheetList sets; the tick
// box lives in FileColumn.
enum Column
{
    FileColumn,
    ServiceColumn,
    ZonesColumn,
    StateColumn
};

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

QTreeWidget* newSheetList()
{
    auto* list = new QTreeWidget;
    list->setHeaderLabels({QStringLiteral("Sheet"), QStringLiteral("Service"),
                           QStringLiteral("Zones"), QStringLiteral("State")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->header()->setStretchLastSection(true);
    return list;
}

} // namespace

RateSheetsOptionsPage::RateSheetsOptionsPage(QWidget* parent, const PageOptionAccess& options)
    : OptionsPage(parent, options)
{
    PageBuilder b(this);
    QCheckBox* enabled = b.checkBox({1038, "&Enable Lookup", {5, 3, 77, 8}});
    m_folder = b.lineEdit(2001, "Sheet folder", {45, 14, 100, 12});
    b.text("Sheet &folder:", {5, 16, 38, 8}, m_folder);
    QPushButton* choose = b.button({2002, "&Choose...", {148, 14, 47, 12}});
    QPushButton* open = b.button({2003, "&Open", {198, 14, 47, 12}});
    m_sheets = newSheetList();
    b.control(m_sheets, 2004, "Rate sheets: tick a sheet to use it", {5, 29, 240, 48});
    QPushButton* example = b.button({2005, "&Write Example", {5, 80, 66, 12}});
    m_status = b.text("", {74, 82, 171, 8});
    m_status->setObjectName(QStringLiteral("2006"));
    m_status->setAccessibleName(QStringLiteral("What happened"));
    b.layOut();

    // editingFinished fires on Enter or when the field loses focus, so the list follows a typed
    // folder without reading the disk on every keystroke.
    connect(m_folder, &QLineEdit::editingFinished, this, [this] { listSheets(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(open, &QPushButton::clicked, this, [this] { openFolder(); });
    connect(example, &QPushButton::clicked, this, [this] { writeExample(); });

    // Each text option pairs a function that shows the stored text on the page with one that makes
    // the text to store from what the page shows.
    bindOptions({
        BoundOption::check("Enabled", 1, enabled),
        BoundOption::text(
            SheetOptions::kFolder, [this](const std::string& option) { showFolder(option); },
            [this] { return takeFolder(); }),
        BoundOption::text(
            SheetOptions::kSheetsOff, [this](const std::string& option) { showSheetsOff(option); },
            [this] { return takeSheetsOff(); }),
    });
}

void RateSheetsOptionsPage::showFolder(const std::string& option)
{
    m_folder->setText(text(SheetOptions::folderOf(option)));
    listSheets();
}

std::string RateSheetsOptionsPage::takeFolder() const
{
    // The default folder stays the default, wherever the user's data folder moves.
    const std::string shown = m_folder->text().trimmed().toStdString();
    return shown == SheetOptions::defaultFolder() ? std::string() : shown;
}

void RateSheetsOptionsPage::showSheetsOff(const std::string& option)
{
    // The stored switches replace whatever the list shows.
    m_sheets->clear();
    // The list was cleared just before, so listSheets finds no rows and keeps this m_off instead
    // of reading the old ticks back over it.
    m_off = SheetOptions::sheetsOff(option);
    listSheets();
}

std::string RateSheetsOptionsPage::takeSheetsOff() const
{
    std::vector<std::string> off;
    std::vector<std::string> listed;
    // A listed sheet is off when its box is unticked; a ticked one is left out, so ticking a sheet
    // that was in m_off switches it back on.
    for (int i = 0; i < m_sheets->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_sheets->topLevelItem(i);
        const std::string name = item->text(FileColumn).toStdString();
        listed.push_back(name);
        if (item->checkState(FileColumn) == Qt::Unchecked)
            off.push_back(name);
    }
    // Switches of sheets not in the folder now are kept. Example: m_off holds a.csv and b.csv, the
    // list shows a.csv ticked and c.csv unticked; the result holds c.csv, then b.csv.
    for (const std::string& name : m_off) {
        if (std::find(listed.begin(), listed.end(), name) == listed.end())
            off.push_back(name);
    }
    return SheetOptions::sheetsOffOption(off);
}

QString RateSheetsOptionsPage::folder() const
{
    const QString typed = m_folder->text().trimmed();
    // An empty field stands for the default folder; blanks around a typed name are not part of it.
    return typed.isEmpty() ? text(SheetOptions::defaultFolder()) : typed;
}

void RateSheetsOptionsPage::listSheets()
{
    // What the user switched since the page was shown stays switched.
    if (m_sheets->topLevelItemCount() > 0)
        m_off = SheetOptions::sheetsOff(takeSheetsOff());
    m_sheets->clear();
    // A new shelf holds nothing from earlier listings, so every listing reads the folder's files
    // anew.
    SheetShelf shelf;
    const SheetFolder found = shelf.look(folder().toStdString(), SheetCountries::listFile());
    for (const SheetSummary& sheet : SheetSummary::of(found)) {
        auto* item = new QTreeWidgetItem(m_sheets, {text(sheet.fileName), text(sheet.service),
                                                    text(sheet.zones), text(sheet.state)});
        // A sheet is ticked unless its file name is in m_off, so a new file shows up switched on.
        const bool off = std::find(m_off.begin(), m_off.end(), sheet.fileName) != m_off.end();
        item->setCheckState(FileColumn, off ? Qt::Unchecked : Qt::Checked);
        item->setToolTip(StateColumn, text(sheet.state));
    }
    // Every column before State fits its contents; State, the last, stretches over the rest.
    for (int column = FileColumn; column < StateColumn; ++column)
        m_sheets->resizeColumnToContents(column);
    // Only a missing or empty folder gets a message; otherwise an earlier message is wiped.
    if (!found.exists)
        say(QStringLiteral("No folder yet: Write Example makes it."));
    else if (found.files.empty())
        say(QStringLiteral("No sheets (*.csv) in the folder yet."));
    else
        say(QString());
}

void RateSheetsOptionsPage::chooseFolder()
{
    // Starts in the folder now in use; a cancelled dialog gives an empty name and changes nothing.
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Folder of the rate sheets"), folder());
    if (chosen.isEmpty())
        return;
    m_folder->setText(QDir::toNativeSeparators(chosen));
    listSheets();
}

void RateSheetsOptionsPage::openFolder()
{
    // mkpath also succeeds for a folder that is already there; making a missing one first gives
    // the file manager a folder to open.
    if (!QDir().mkpath(folder())) {
        say(QStringLiteral("The folder could not be made."));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder())))
        say(QStringLiteral("No file manager started; the folder: ") + folder());
}

void RateSheetsOptionsPage::writeExample()
{
    const QDir dir(folder());
    const QString path = dir.filePath(kExampleName);
    // An example already there is never overwritten; NewOnly below also refuses when the file
    // appears between this check and the open.
    if (QFile::exists(path)) {
        say(QStringLiteral("example.csv is already there (left as is)."));
        return;
    }
    QFile file(path);
    const QByteArray sheet(kExampleSheet);
    // The folder is made first because a missing folder is what the page suggests Write Example
    // for; a short write or a failed flush counts as failure.
    if (!QDir().mkpath(folder()) || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        file.write(sheet) != sheet.size() || !file.flush()) {
        say(QStringLiteral("example.csv not written: ") + file.errorString());
        return;
    }
    file.close();
    // listSheets reports through say too, so the success message has to come after it or would be
    // wiped.
    listSheets();
    say(QStringLiteral("example.csv written: change its prices."));
}

void RateSheetsOptionsPage::say(const QString& text)
{
    // Whole in the tooltip; in the page cut in its middle where a long folder name needs it.
    m_status->setText(m_status->fontMetrics().elidedText(text, Qt::ElideMiddle, m_status->width()));
    m_status->setToolTip(text);
    m_status->setAccessibleDescription(text);
}
