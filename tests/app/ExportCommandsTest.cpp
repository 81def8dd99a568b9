// "Copy &Table", "Copy L&inks" and "Copy &Script" in the window after a real run: what each puts
// on the clipboard is the export library's copy of the rows, the selection and the query of
// that run, Ctrl inverts "TextAsHtml", the program does not grab its own copy, and the script
// refuses a query outside the USA.
#include "app/ExportCommands.h"
#include "app/ClipboardWatcher.h"
#include "app/ResultsView.h"
#include "export/ExportSource.h"
#include "export/LinksExport.h"
#include "export/ScriptExport.h"
#include "export/TableExport.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>

#include <ctime>

namespace {

using Build = ClipboardExport (*)(const ExportSource& source, bool textAsHtml);

// This is an order text whose destination zip is 62704. Stored as BeforeTable, it makes the table
// copy begin with text the clipboard grab would take.
const QString kOrder = QStringLiteral("Ship to: R. Moreno, 77 Harbour Road, Springfield, IL 62704, "
                                      "United States\nPackage: 14 x 10 x 6, 3 lb 4 oz\n");

const QMimeData* clipboardData()
{
    // Reads the main clipboard, not the selection clipboard.
    return QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
}

class ExportWindow : public WindowFixture
{
protected:
    // A window with the quotes of a USA to USA run.
    void openAfterRun()
    {
        // The simulator must be running before the window's run starts.
        startSimulator();
        openWindow();
        typeDomesticParcel();
        ASSERT_TRUE(runToEnd());
        // At least four rows are needed, because the selection tests click and check rows 0 to 3.
        ASSERT_TRUE(waitUntil([this] { return results()->rowCount() >= 4; }));
    }

    // What the export library makes of the window's rows, query and settings now.
    ExportSource source() const
    {
        // Builds the export input the way the commands read it at the moment of the press: a
        // snapshot of the rows, the current run's query, freshly read settings and the current
        // time.
        ExportSource source;
        source.rows = m_window->table().snapshot();
        source.query = m_window->run().currentQuery();
        source.settings = ExportSettings::read();
        source.now = std::time(nullptr);
        return source;
    }

    // The results grid has id 1000. Its column 6 is the one sorted below as "Total".
    QTableView* grid() const { return control<QTableView>(1000); }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        const QRect cell = grid()->visualRect(results()->index(row, 0));
        // Clicks the middle of the row's first cell. Passing Qt::ControlModifier adds the row to
        // the selection instead of replacing it.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, modifiers, cell.center());
    }

    QString service(int row) const { return m_window->table().cellText(row, 0); }

    static void expectOnClipboard(const ClipboardExport& expected)
    {
        const QMimeData* data = clipboardData();
        ASSERT_NE(data, nullptr);
        // Each format is compared separately. The text format must be missing exactly when the
        // library gives no text, as it does for links without rows.
        EXPECT_EQ(data->data(ExportCommands::kHtmlFormat), expected.description);
        EXPECT_EQ(data->data(ExportCommands::kHtmlDocument), expected.htmlDocument());
        EXPECT_EQ(data->hasFormat(ExportCommands::kText), expected.text.has_value());
        if (expected.text) {
            EXPECT_EQ(data->data(ExportCommands::kText), *expected.text);
        }
    }
};

struct Button
{
    const char* name;
    int id;
    // build is the library function expected to produce the same clipboard content. emptyTable
    // clears the rows before the press.
    Build build;
    bool emptyTable;
};

class CopyButton : public ExportWindow, public ::testing::WithParamInterface<Button>
{
};

TEST_P(CopyButton, PutsTheLibrarysFormatsOnTheClipboard)
{
    openAfterRun();
    if (GetParam().emptyTable)
        m_window->table().clear();
    // The expected content is built after the press, from the same rows and query the button used,
    // with textAsHtml false as for a press without Ctrl.
    control<QPushButton>(GetParam().id)->click();
    expectOnClipboard(GetParam().build(source(), false));
}

// Fits ScriptExport::build, which takes no text flag, to the Build signature; the flag is ignored.
ClipboardExport buildScript(const ExportSource& source, bool)
{
    return ScriptExport::build(source);
}

// The button ids are 57671 for the table, 57672 for the links and 57674 for the script. Without
// rows, the table copy still matches its library output, while the links copy has no text format.
INSTANTIATE_TEST_SUITE_P(
    Buttons, CopyButton,
    ::testing::Values(Button{"Table", 57671, &TableExport::build, false},
                      Button{"Links", 57672, &LinksExport::build, false},
                      Button{"Script", 57674, &buildScript, false},
                      Button{"TableWithoutRows", 57671, &TableExport::build, true},
                      Button{"LinksWithoutRowsHaveNoText", 57672, &LinksExport::build, true}),
    [](const ::testing::TestParamInfo<Button>& info) { return info.param.name; });

struct TextMode
{
    const char* name;
    // textAsHtml is the stored setting, modifiers are the keys held at the press, and html is the
    // mode expected after the inversion.
    int textAsHtml;
    Qt::KeyboardModifiers modifiers;
    bool html;
};

class CtrlAtThePress : public ExportWindow, public ::testing::WithParamInterface<TextMode>
{
};

TEST_P(CtrlAtThePress, InvertsTextAsHtml)
{
    // The setting is written before the window opens, and the commands are then called directly
    // with the modifiers instead of through a click.
    SettingsStore::writeInt(QString(), QStringLiteral("TextAsHtml"), GetParam().textAsHtml);
    openAfterRun();
    m_window->exportCommands().copyTable(GetParam().modifiers);
    expectOnClipboard(TableExport::build(source(), GetParam().html));
    m_window->exportCommands().copyLinks(GetParam().modifiers);
    expectOnClipboard(LinksExport::build(source(), GetParam().html));
    const QByteArray text = clipboardData()->data(ExportCommands::kText);
    // Link text starts with an anchor exactly when the text is in HTML mode.
    EXPECT_EQ(text.startsWith("<a href="), GetParam().html) << text.toStdString();
}

// Ctrl flips the setting either way: 0 with Ctrl gives HTML, and 1 with Ctrl gives text. The extra
// Shift in the last case shows that other keys do not stop the flip.
INSTANTIATE_TEST_SUITE_P(
    Modes, CtrlAtThePress,
    ::testing::Values(TextMode{"TextWithoutCtrl", 0, Qt::NoModifier, false},
                      TextMode{"TextWithCtrl", 0, Qt::ControlModifier, true},
                      TextMode{"HtmlWithoutCtrl", 1, Qt::NoModifier, true},
                      TextMode{"HtmlWithCtrl", 1, Qt::ControlModifier | Qt::ShiftModifier, false}),
    [](const ::testing::TestParamInfo<TextMode>& info) { return info.param.name; });

TEST_F(ExportWindow, TheProgramDoesNotGrabItsOwnCopyButGrabsTheNextOne)
{
    // Text the grab would take: the table's text starts with it.
    SettingsStore::writeText(QString(), QStringLiteral("BeforeTable"), kOrder);
    openAfterRun();
    QSignalSpy grabs(&m_window->clipboardWatcher(), &ClipboardWatcher::grabbed);
    control<QPushButton>(57671)->click();
    // The table copy contains the order's zip, yet the watcher emits nothing and field 1006 keeps
    // the 90210 of the typed parcel.
    ASSERT_TRUE(clipboardData()->text().contains(QStringLiteral("62704")));
    EXPECT_EQ(grabs.count(), 0);
    EXPECT_EQ(control<QLineEdit>(1006)->text(), QStringLiteral("90210"));

    // The same text set again, from outside the window's copy command, is grabbed once and puts
    // 62704 in field 1006.
    QGuiApplication::clipboard()->setText(kOrder, QClipboard::Clipboard);
    EXPECT_EQ(grabs.count(), 1);
    EXPECT_EQ(control<QLineEdit>(1006)->text(), QStringLiteral("62704"));
}

TEST_F(ExportWindow, SpecialValuesComeFromTheLastPressOrTheHomeAddressBeforeIt)
{
    SettingsStore::writeText(QString(), QStringLiteral("BeforeTable"),
                             QStringLiteral("[From Zip/PC]/[From Country]/[To Zip/PC]/"
                                            "[To Country]/[Weight]"));
    startSimulator();
    openWindow();
    const auto firstLine = [this] {
        m_window->exportCommands().copyTable(Qt::NoModifier);
        // Keeps only the part before the first "\r\n", which is the BeforeTable line with its
        // special values filled in.
        return clipboardData()->text().section(QStringLiteral("\r\n"), 0, 0);
    };
    // Before any run, the "from" values come from the home address (10001, USA), the "to" values
    // are empty and the weight is 0.0.
    EXPECT_EQ(firstLine(), QStringLiteral("10001/USA///0.0"));

    typeDomesticParcel();
    ASSERT_TRUE(runToEnd());
    // Typed after the press: the query stays the one pressed.
    control<QLineEdit>(1006)->setText(QStringLiteral("60601"));
    // After the run, the values come from the query of that press; the 60601 typed afterwards does
    // not appear.
    EXPECT_EQ(firstLine(), QStringLiteral("10001/USA/90210/USA/2.2"));
}

TEST_F(ExportWindow, RowsSelectedInTheGridAreTheOnesExported)
{
    openAfterRun();
    clickRow(1);
    clickRow(3, Qt::ControlModifier);
    EXPECT_EQ(m_window->table().selectedRows(), (std::vector<int>{1, 3}));

    // Called directly: the offscreen platform reports the Ctrl of the last click as still held.
    m_window->exportCommands().copyTable(Qt::NoModifier);
    // Each selected row's service appears as link text, "'>service</a>", in the description; rows
    // 0 and 2 must not appear.
    const QByteArray description = clipboardData()->data(ExportCommands::kHtmlFormat);
    expectOnClipboard(TableExport::build(source(), false));
    for (const int row : {0, 1, 2, 3}) {
        const QString anchored = QStringLiteral("'>%1</a>").arg(service(row));
        EXPECT_EQ(description.contains(anchored.toUtf8()), row == 1 || row == 3)
            << row << " " << anchored.toStdString();
    }
}

TEST_F(ExportWindow, SelectionStaysWithItsRowsThroughSortsAndGoesWithAClear)
{
    openAfterRun();
    clickRow(0);
    clickRow(2, Qt::ControlModifier);
    const QString first = service(0);
    const QString third = service(2);
    const auto selectedServices = [this] {
        QStringList services;
        for (const int row : m_window->table().selectedRows())
            services << service(row);
        services.sort();
        return services;
    };
    const auto gridRows = [this] {
        std::vector<int> rows;
        for (const QModelIndex& index : grid()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // The selection is compared by service names, so the two rows must have different services.
    ASSERT_NE(first, third);
    QStringList expected{first, third};
    expected.sort();

    // By "Total", up and then down: the rows move, their selection with them.
    bool moved = false;
    QHeaderView* titles = grid()->horizontalHeader();
    for (int click = 0; click < 2; ++click) {
        // Clicks 5 pixels inside the left edge of column 6's header. Two clicks sort up and then
        // down, and qWait lets each sort finish before the check.
        const int total = titles->sectionViewportPosition(6) + 5;
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(total, 5));
        QTest::qWait(20);
        EXPECT_EQ(selectedServices(), expected) << "after click " << click;
        EXPECT_EQ(gridRows(), m_window->table().selectedRows()) << "after click " << click;
        // moved makes sure at least one sort actually moved the selected rows away from 0 and 2;
        // without it, both checks could pass with nothing sorted.
        moved = moved || gridRows() != std::vector<int>{0, 2};
    }
    EXPECT_TRUE(moved);

    // Clearing the table must also clear the selection, both in the grid's selection model and in
    // the table's own list.
    m_window->table().clear();
    ASSERT_TRUE(waitUntil([this] { return results()->rowCount() == 0; }));
    EXPECT_TRUE(gridRows().empty());
    EXPECT_TRUE(m_window->table().selectedRows().empty());
}

struct Elsewhere
{
    const char* name;
    // A null country means the script is pressed before any run.
    const char* country; // chosen for a run; none: no run yet
};

class ScriptOutsideTheUsa : public ExportWindow, public ::testing::WithParamInterface<Elsewhere>
{
};

TEST_P(ScriptOutsideTheUsa, SaysSoAndCopiesNothing)
{
    startSimulator();
    openWindow();
    if (GetParam().country) {
        typeDomesticParcel();
        auto* country = control<QComboBox>(1008);
        country->setCurrentIndex(country->findText(QString::fromLatin1(GetParam().country)));
        ASSERT_TRUE(runToEnd());
    }
    // The clipboard is preset, so a copy made in spite of the refusal would show.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"), QClipboard::Clipboard);
    QString title;
    QString text;
    // The watch records the message box's title and text and closes whatever modal appears, so the
    // click returns.
    ModalWatch watch([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
        }
        modal->close();
    });
    control<QPushButton>(57674)->click();
    EXPECT_EQ(title, QStringLiteral("Quotera"));
    EXPECT_EQ(text, ScriptExport::kUsaOnlyMessage);
    // The clipboard still holds only the preset text/plain, so the script added no format.
    EXPECT_EQ(clipboardData()->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(clipboardData()->text(), QStringLiteral("before"));
}

INSTANTIATE_TEST_SUITE_P(Queries, ScriptOutsideTheUsa,
                         ::testing::Values(Elsewhere{"BeforeAnyRun", nullptr},
                                           Elsewhere{"ToCanada", "Canada"}),
                         [](const ::testing::TestParamInfo<Elsewhere>& info) {
                             return info.param.name;
                         });

} // namespace
