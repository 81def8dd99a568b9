// The order list window through its controls: the real window, the shipped modules and the
// carrier simulator, compared with quotera-cli --batch on the same list.
#include "app/OrderListWindow.h"
#include "app/ExportCommands.h"
#include "app/OrderListOpener.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>

namespace {

// Good, unreadable and unquotable orders: more than 70 lb no carrier takes.
const char kMixedList[] = "order,to,zip,weight,length,height,width,value,notes\n"
                          "A1,usa,90210,2lb3oz,10in,6in,4in,,fragile\n"
                          "A2,canada,K1A 0B1,1kg,30cm,20cm,10cm,25,\n"
                          "B1,usa,90210,heavy,10in,6in,4in,,\n"
                          "A3,usa,10001,12oz,8in,6in,2in,,\n"
                          "H1,usa,90210,200lb,10in,6in,4in,,\n"
                          "B2,Atlantis,1,2lb,10in,6in,4in,,\n"
                          "A4,\"United Kingdom\",SW1A 1AA,3lb,12in,10in,8in,40,\n";

// These are the columns of the order table, in order. Total is 3 and State is 5, which differs
// from the main grid's column 6.
enum Column
{
    Order,
    Destination,
    Service,
    Total,
    Quotes,
    State,
};

class OrderListWindowTest : public WindowFixture
{
protected:
    // Every test starts with the simulator and the main window. The cancel test replaces the
    // simulator with a slower one.
    void SetUp() override
    {
        startSimulator();
        openWindow();
    }

    QString writeList(const QByteArray& bytes, const QString& name = QStringLiteral("day.csv"))
    {
        // Files go into the fixture's folder, which is also where the command-line tool runs. A
        // second list written with the same name replaces the first.
        const QString path = QDir(folder()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // This is null until a list has been opened, so the tests check it before use.
    OrderListWindow* listWindow() const { return m_window->orderLists().listWindow(); }
    template <typename Control> Control* listControl(const char* name) const
    {
        // Looks a control up by its objectName; findChild gives nullptr when there is none.
        return listWindow()->findChild<Control*>(QLatin1String(name));
    }
    const QAbstractItemModel* orders() const
    {
        return listControl<QAbstractItemView>("orderTable")->model();
    }
    QString cell(int row, int column) const
    {
        return orders()->index(row, column).data().toString();
    }
    QString progressText() const { return listControl<QLabel>("progressText")->text(); }
    bool waitForListEnd() const
    {
        // Ends when the list window exists and has stopped quoting, waiting up to 60 seconds.
        return waitUntil([this] { return listWindow() && !listWindow()->isQuoting(); }, 60000);
    }

    // The list's CSV from quotera-cli --batch, run in the window's folder and settings.
    QByteArray cliBatch(const QString& path, const QStringList& more = {}) const
    {
        // The tool runs from the simulator's bin folder with the window's folder as its working
        // directory, so it reads the same files. Only its standard output is returned.
        QProcess cli;
        cli.setWorkingDirectory(folder());
        cli.start(QDir(CarrierSimulator::binFolder()).filePath(QStringLiteral("quotera-cli")),
                  QStringList{QStringLiteral("--batch"), path} + more);
        EXPECT_TRUE(cli.waitForFinished(60000));
        return cli.readAllStandardOutput();
    }

    QByteArray saveThroughTheDialog(const QString& path, bool cheapest)
    {
        // The watch must outlive the click below, because the dialog opens inside the click.
        // Filter 1 saves only the cheapest quotes, and filter 0 saves every quote.
        const ModalWatch watch = onNextModal<QFileDialog>([path, cheapest](QFileDialog* dialog) {
            dialog->selectNameFilter(dialog->nameFilters().at(cheapest ? 1 : 0));
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        listControl<QPushButton>("saveButton")->click();
        QFile saved(path);
        // A file that was never written reads as "not saved", so the comparison fails with visible
        // text.
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray("not saved");
    }
};

TEST_F(OrderListWindowTest, TheWindowAgreesWithTheCommandLineOnEveryOrder)
{
    const QString list = writeList(kMixedList);
    // Opened from the window's menu, through the file dialog.
    const ModalWatch watch = onNextModal<QFileDialog>([list](QFileDialog* dialog) {
        dialog->selectFile(list);
        static_cast<QDialog*>(dialog)->accept();
    });
    QAction* quote = m_window->findChild<QAction*>(QStringLiteral("quoteOrderList"));
    ASSERT_NE(quote, nullptr);
    EXPECT_EQ(quote->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_L));
    quote->trigger();
    ASSERT_NE(listWindow(), nullptr);
    // The list is quoted as soon as it opens from the file dialog.
    ASSERT_TRUE(waitForListEnd());
    EXPECT_EQ(SettingsStore::readText(QString(), QStringLiteral("ListFolder")),
              QFileInfo(list).absolutePath());

    // Seven orders make seven rows. The three without a quote are B1 ("heavy"), H1 (200lb) and B2
    // (Atlantis).
    ASSERT_EQ(orders()->rowCount(), 7);
    EXPECT_TRUE(
        progressText().startsWith(QStringLiteral("7 of 7 orders, 3 without a quote, done in ")))
        << progressText().toStdString();
    const QStringList states{QStringLiteral("Done"),
                             QStringLiteral("Done"),
                             QStringLiteral("Skipped: line 4: weight: "),
                             QStringLiteral("Done"),
                             QStringLiteral("No quote: "),
                             QStringLiteral("Skipped: line 7: to: "),
                             QStringLiteral("Done")};
    for (int row = 0; row < 7; ++row)
        EXPECT_TRUE(cell(row, State).startsWith(states.at(row))) << cell(row, State).toStdString();

    // Every order has its line in the command line's output, in the list's order: the cheapest
    // service and total of a quoted order, the problem of a skipped row.
    QStringList lines;
    for (const QByteArray& line :
         cliBatch(list, {QStringLiteral("--cheapest")}).split('\n').mid(1)) {
        if (!line.trimmed().isEmpty())
            lines << QString::fromUtf8(line.trimmed());
    }
    ASSERT_EQ(lines.size(), 7) << lines.join(QLatin1Char('\n')).toStdString();
    for (int row = 0; row < 7; ++row) {
        const QString& text = lines.at(row);
        const QString state = cell(row, State);
        // Each line must begin with its own order's name, in the list's order.
        EXPECT_TRUE(text.startsWith(cell(row, Order) + QLatin1Char(','))) << text.toStdString();
        if (state == QStringLiteral("Done")) {
            EXPECT_TRUE(text.contains(cell(row, Service))) << text.toStdString();
            // The total is wrapped in commas so it matches only as a whole field.
            EXPECT_TRUE(text.contains(QLatin1Char(',') + cell(row, Total) + QLatin1Char(',')))
                << text.toStdString();
        } else if (state.startsWith(QStringLiteral("Skipped: "))) {
            // As a CSV field holds it: quotes doubled.
            const QString problem = state.mid(9)
                                        .section(QLatin1Char(','), 0, 0)
                                        .replace(QLatin1Char('"'), QStringLiteral("\"\""));
            EXPECT_TRUE(text.contains(problem))
                << text.toStdString() << " / " << problem.toStdString();
        }
    }

    // Saved, every quote and the cheapest, byte for byte the command line's output, whatever
    // the table's sort.
    listControl<QAbstractItemView>("orderTable")->model()->sort(Total, Qt::DescendingOrder);
    EXPECT_EQ(saveThroughTheDialog(QDir(folder()).filePath(QStringLiteral("all.csv")), false),
              cliBatch(list));
    EXPECT_EQ(saveThroughTheDialog(QDir(folder()).filePath(QStringLiteral("cheap.csv")), true),
              cliBatch(list, {QStringLiteral("--cheapest")}));
}

TEST_F(OrderListWindowTest, SelectingAnOrderShowsItsQuotesAndCopyTakesTheCheapest)
{
    m_window->orderLists().openFile(writeList(kMixedList));
    ASSERT_TRUE(waitForListEnd());
    auto* view = listControl<QAbstractItemView>("orderTable");
    view->setCurrentIndex(orders()->index(1, 0));
    const QAbstractItemModel* quotes = listControl<QAbstractItemView>("quoteTable")->model();
    // Row 1 is A2. Its quote table must hold as many rows as its Quotes cell shows.
    ASSERT_EQ(QString::number(quotes->rowCount()), cell(1, Quotes));
    EXPECT_EQ(quotes->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Shipping Company & Service"));

    // Rows 0 and 3 are A1 and A3, both quoted. The first call replaces the selection, and the
    // second adds to it.
    view->selectionModel()->select(orders()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->selectionModel()->select(orders()->index(3, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    listControl<QPushButton>("copyButton")->click();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QString html = QString::fromUtf8(copied->data(ExportCommands::kHtmlDocument));
    const QString text = QString::fromUtf8(copied->data(ExportCommands::kText));
    for (int row : {0, 3}) {
        EXPECT_TRUE(html.contains(cell(row, Service))) << html.toStdString();
        EXPECT_TRUE(text.contains(cell(row, Service))) << text.toStdString();
    }
    // The title row and the two orders' rows: the orders not selected stay out.
    EXPECT_EQ(html.count(QStringLiteral("<tr")), 3) << html.toStdString();
}

TEST_F(OrderListWindowTest, CancelKeepsTheFinishedOrdersAndMarksTheOthers)
{
    // The running simulator is replaced with one that answers after 400 ms. Together with a single
    // job, this leaves time to cancel after the first order and before the last.
    m_simulator.reset();
    startSimulator({QStringLiteral("--delay-ms"), QStringLiteral("400")});
    SettingsStore::writeInt(QString(), QStringLiteral("BatchJobs"), 1);
    QByteArray list = "order,to,zip,weight,length,height,width\n";
    for (int order = 1; order <= 12; ++order)
        list += "C" + QByteArray::number(order) + ",usa,90210,2lb,10in,6in,4in\n";
    m_window->orderLists().openFile(writeList(list));
    // The test waits for the first order to finish, so at least one is Done when Cancel is
    // pressed.
    ASSERT_TRUE(waitUntil([this] { return cell(0, State) == QStringLiteral("Done"); }, 60000));
    auto* cancel = listControl<QPushButton>("cancelButton");
    EXPECT_EQ(cancel->text(), QStringLiteral("&Cancel"));
    cancel->click();
    ASSERT_TRUE(waitForListEnd());
    // Once the list ends, the Cancel button turns into Close.
    EXPECT_EQ(cancel->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(progressText().startsWith(QStringLiteral("Cancelled: ")))
        << progressText().toStdString();
    int done = 0;
    for (int row = 0; row < 12; ++row) {
        const QString state = cell(row, State);
        EXPECT_TRUE(state == QStringLiteral("Done") || state == QStringLiteral("Cancelled"))
            << state.toStdString();
        // Finished orders come first: one job quotes them in the list's order.
        if (state == QStringLiteral("Done")) {
            // done++ == row holds only if the Done rows run without a gap from row 0.
            EXPECT_EQ(done++, row);
        }
    }
    EXPECT_GE(done, 1);
    EXPECT_LT(done, 12);
    // The runs still under way must finish within 2 seconds, so none outlives the test.
    EXPECT_TRUE(listWindow()->waitForRuns(std::chrono::milliseconds(2000)));
}

TEST_F(OrderListWindowTest, ADroppedFileAndAPastedSpreadsheetOpenAsAListDoes)
{
    // The events only point to the data and do not own it; it is deleted after both have been
    // sent.
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(writeList(kMixedList))});
    const QPoint inside(10, 10);
    QDragEnterEvent enter(inside, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &enter);
    // The drop is sent only after the enter event was accepted, as a real drag requires.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(inside), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_window.get(), &drop);
    ASSERT_NE(listWindow(), nullptr);
    EXPECT_TRUE(listWindow()->isVisible());
    ASSERT_TRUE(waitForListEnd());
    EXPECT_EQ(orders()->rowCount(), 7);
    delete data;

    // Cells as a spreadsheet copies them: tabs between, quotes around a cell with a tab in it.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Order\tTo\tZip\tWeight\tLength\tHeight\tWidth\tNotes\r\n"
                       "P1\tusa\t90210\t2lb\t10in\t6in\t4in\t\"say \"\"hi\"\"\tthen\"\r\n"
                       "P2\tcanada\tK1A 0B1\t1kg\t30cm\t20cm\t10cm\t\r\n"));
    listControl<QPushButton>("pasteButton")->click();
    ASSERT_TRUE(waitForListEnd());
    ASSERT_EQ(orders()->rowCount(), 2);
    EXPECT_EQ(cell(0, Order), QStringLiteral("P1"));
    // The destination shows the country name with a capital, followed by the zip: "canada" with
    // "K1A 0B1" becomes "Canada K1A 0B1".
    EXPECT_EQ(cell(1, Destination), QStringLiteral("Canada K1A 0B1"));
    EXPECT_EQ(cell(0, State), QStringLiteral("Done"));
    EXPECT_EQ(cell(1, State), QStringLiteral("Done"));

    // Text that is no list changes nothing and says why.
    QGuiApplication::clipboard()->setText(QStringLiteral("Dear shop, where is my parcel?"));
    listControl<QPushButton>("pasteButton")->click();
    // Text without a header row leaves the two orders in place and puts the reason in the message.
    EXPECT_EQ(orders()->rowCount(), 2);
    EXPECT_TRUE(listControl<QLabel>("message")->text().contains(QStringLiteral("header row")))
        << listControl<QLabel>("message")->text().toStdString();
}

TEST_F(OrderListWindowTest, EveryControlHasANameAndTheKeyboardReachesIt)
{
    m_window->orderLists().openFile(writeList(kMixedList));
    ASSERT_TRUE(waitForListEnd());
    for (const char* name : {"orderTable", "quoteTable", "openButton", "pasteButton", "saveButton",
                             "copyButton", "cancelButton", "progress"}) {
        QWidget* control = listControl<QWidget>(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << name;
        // The progress control needs only an accessible name; every other control must also take
        // the focus with Tab.
        if (QString::fromLatin1(name) != QStringLiteral("progress")) {
            EXPECT_NE(control->focusPolicy() & Qt::TabFocus, 0) << name;
        }
    }
}

TEST_F(OrderListWindowTest, ALongNoQuoteReasonWrapsRatherThanWideningTheWindow)
{
    m_window->orderLists().openFile(writeList(kMixedList));
    ASSERT_TRUE(waitForListEnd());
    // H1 has no quote: its caption names every carrier's reason.
    listControl<QAbstractItemView>("orderTable")->setCurrentIndex(orders()->index(4, 0));
    auto* caption = listControl<QLabel>("quotesCaption");
    ASSERT_TRUE(caption->text().contains(QStringLiteral("No quote: ")))
        << caption->text().toStdString();
    // The caption's text is wider in pixels than the window, while its minimum width is narrower,
    // so the caption wraps instead of widening the window.
    EXPECT_GT(caption->fontMetrics().horizontalAdvance(caption->text()), listWindow()->width());
    EXPECT_LT(caption->minimumSizeHint().width(), listWindow()->width());
}

TEST_F(OrderListWindowTest, WithoutTheHomePostCodeNoOrderIsQuotedAndTheWindowSaysWhy)
{
    // With OZip empty, opening a list starts no quoting, and the message says what to set.
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QString());
    m_window->orderLists().openFile(writeList(kMixedList));
    ASSERT_NE(listWindow(), nullptr);
    EXPECT_FALSE(listWindow()->isQuoting());
    EXPECT_EQ(listControl<QLabel>("message")->text(),
              QStringLiteral("Your own post code is not set: set your post code in Config \u2192 "
                             "General, then open the list again."));
}

} // namespace
