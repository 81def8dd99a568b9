// Query runs from the window against the carrier simulator and the shipped modules.
#include "query/ResultRow.h"
#include "settings/SettingsStore.h"
#include "tests/app/TestApplication.h"
#include "tests/app/WindowFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

class RunTest : public WindowFixture
{
protected:
    // Waits for the first row; then whether the run was still going.
    bool stillRunningAtFirstRow()
    {
        // Returns false if no row appears within waitUntil's limit.
        if (!waitUntil([this] { return results()->rowCount() > 0; }))
            return false;
        // Both the run controller and the button must agree that the run is still going.
        return m_window->run().isActive() && ratesButton()->look() == RatesButton::Look::Cancel;
    }
};

TEST_F(RunTest, QuotesArriveDuringTheRunAndTheStatusLineNamesBothModules)
{
    // Parcelon answers with its one page while Posterna still walks its seven.
    startSimulator({QStringLiteral("--delay-ms"), QStringLiteral("250")});
    openWindow();
    typeDomesticParcel();
    ratesButton()->click();
    // The button turns into Cancel as soon as it is clicked, before any answer arrives.
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Cancel);
    EXPECT_TRUE(stillRunningAtFirstRow());
    // The busy indicator, and how many carriers have answered beside it, never a bar that
    // starts again.
    EXPECT_EQ(control<QProgressBar>(1027)->maximum(), 0);
    EXPECT_TRUE(waitUntil([this] {
        return statusText().contains(QStringLiteral("1 of 2 carriers answered"));
    })) << statusText().toStdString();

    // Once the run ends, the bar gets a real range and goes back to 0 instead of staying busy.
    ASSERT_TRUE(waitUntil([this] { return !m_window->run().isActive(); }));
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Normal);
    EXPECT_GT(control<QProgressBar>(1027)->maximum(), 0);
    EXPECT_EQ(control<QProgressBar>(1027)->value(), 0);
    const QStringList services = column(ResultRow::ServiceColumn);
    EXPECT_GE(services.filter(QStringLiteral("Parcelon")).size(), 1)
        << services.join(u'|').toStdString();
    EXPECT_GE(services.filter(QStringLiteral("Posterna")).size(), 1)
        << services.join(u'|').toStdString();
    const QString status = statusText();
    EXPECT_TRUE(status.contains(QStringLiteral("Parcelon: "))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Posterna: "))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral(" quotes"))) << status.toStdString();
}

TEST_F(RunTest, PressDuringARunCancelsAndEachModuleStopsAtItsNextQuote)
{
    startSimulator({QStringLiteral("--delay-ms"), QStringLiteral("250")});
    openWindow();
    typeDomesticParcel();
    // The run must be active before the shortcut is pressed, or the press would start a run rather
    // than cancel one.
    ratesButton()->click();
    ASSERT_TRUE(m_window->run().isActive());
    // Alt+G presses the button from anywhere in the window, here from a form box.
    control<QLineEdit>(1009)->setFocus();
    QTest::keyClick(control<QLineEdit>(1009), Qt::Key_G, Qt::AltModifier);
    // Straight after the cancel the button still shows Cancel; it returns to Normal only when the
    // run has actually stopped.
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Cancel);

    ASSERT_TRUE(waitUntil([this] { return !m_window->run().isActive(); }));
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Normal);
    // The quote each module was reporting when it noticed still counts; none after it.
    EXPECT_LE(results()->rowCount(), 2);
    // Said as a cancel, naming the carriers that had not finished, not as a finished run.
    const QString status = statusText();
    // A cancelled run's status begins with "Cancelled" followed by a middle dot.
    EXPECT_TRUE(status.startsWith(QStringLiteral("Cancelled \u00b7 "))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Posterna: not finished"))) << status.toStdString();
    // The status line's tooltip carries the longer wording for each module.
    const QString details = m_window->findChild<QWidget*>(QStringLiteral("status"))->toolTip();
    EXPECT_TRUE(
        details.contains(QStringLiteral("Posterna: stopped by Cancel before it had finished")))
        << details.toStdString();
}

TEST_F(RunTest, ServerThatGivesNothingIsExplainedInTheStatusLine)
{
    // The simulator answers every request with a server error, so neither module gets a quote.
    startSimulator({QStringLiteral("--fault"), QStringLiteral("status500")});
    openWindow();
    typeDomesticParcel();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(results()->rowCount(), 0);
    EXPECT_TRUE(statusText().contains(QStringLiteral("Parcelon: no answer")))
        << statusText().toStdString();
    EXPECT_TRUE(statusText().contains(QStringLiteral("Posterna: no answer")))
        << statusText().toStdString();
    // The full wording of each module is the line's tooltip, in a shop owner's words.
    const QString details = m_window->findChild<QWidget*>(QStringLiteral("status"))->toolTip();
    EXPECT_TRUE(details.contains(QStringLiteral("Parcelon: no quotes ("))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Posterna: no quotes ("))) << details.toStdString();
    // The tooltip does not expose the module's internal call name.
    EXPECT_FALSE(details.contains(QStringLiteral("QueryShipRate"))) << details.toStdString();
}

TEST_F(RunTest, NoModuleEndsTheRunAtTheFirstTickAndSaysSo)
{
    // Without either .rqm file in the folder, no carrier module can be found.
    QFile::remove(QDir(folder()).filePath(QStringLiteral("Parcelon.rqm")));
    QFile::remove(QDir(folder()).filePath(QStringLiteral("Posterna.rqm")));
    openWindow();
    typeDomesticParcel();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Normal);
    EXPECT_TRUE(statusText().contains(QStringLiteral("No carrier module")));
}

// Without modules the run's last worker has ended at once, yet the button shows CANCEL until the
// next tick: pressed then, it cancels and starts nothing.
TEST_F(RunTest, PressBetweenTheLastWorkersEndAndTheNextTickStartsNoRun)
{
    QFile::remove(QDir(folder()).filePath(QStringLiteral("Parcelon.rqm")));
    QFile::remove(QDir(folder()).filePath(QStringLiteral("Posterna.rqm")));
    openWindow();
    typeDomesticParcel();
    QSignalSpy started(&m_window->run(), &RunController::runStarted);
    ratesButton()->click();
    ASSERT_EQ(ratesButton()->look(), RatesButton::Look::Cancel);
    // The second click falls before the tick that ends the module-less run, so it cancels that
    // run. The spy shows it starts no new one.
    ratesButton()->click();
    EXPECT_EQ(started.count(), 1);
    ASSERT_TRUE(waitUntil([this] { return !m_window->run().isActive(); }));
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Normal);
    EXPECT_EQ(started.count(), 1);
}

// A box that cannot be sent as typed: no run, the status line names the box by its caption and
// the focus goes there; no getting-started window for a form the user has begun.
struct WrongBox
{
    // Used as the suffix of the test instance's name.
    const char* name;
    // The object id of the control that gets the bad value.
    int id;
    const char* text;
    // The exact status text expected for that bad value.
    const char* status;
};

class UnsendableForm : public RunTest, public ::testing::WithParamInterface<WrongBox>
{
};

TEST_P(UnsendableForm, NamesTheBoxPutsTheFocusThereAndRunsNothing)
{
    const WrongBox& wrong = GetParam();
    openWindow();
    typeDomesticParcel();
    // This control is a combo box, so it is emptied by clearing its selection instead of by typing
    // text.
    if (wrong.id == 1008)
        control<QComboBox>(1008)->setCurrentIndex(-1);
    else
        control<QLineEdit>(wrong.id)->setText(QString::fromUtf8(wrong.text));
    // Focus starts on the button, so focus landing in the box is the check's doing and not left
    // over from typing.
    ratesButton()->setFocus();
    ratesButton()->click();
    QTest::qWait(20);
    EXPECT_FALSE(m_window->run().isActive());
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Normal);
    EXPECT_EQ(statusText(), QString::fromUtf8(wrong.status));
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(wrong.id));
    // No modal window may open, which rules out the getting-started window.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Each instance is named from param.name, e.g.
// Boxes/UnsendableForm.NamesTheBoxPutsTheFocusThereAndRunsNothing/NoZipCode.
INSTANTIATE_TEST_SUITE_P(
    Boxes, UnsendableForm,
    ::testing::Values(WrongBox{"LettersInWeight", 1002, "abc",
                               "Weight: enter a whole number of pounds"},
                      WrongBox{"NoZipCode", 1006, "", "To Zip Code: enter the zip code for USA"},
                      WrongBox{"NoCountry", 1008, "", "To Country: choose a country in the list"},
                      WrongBox{"NoWidth", 1005, "wide", "Width: enter the width in inches"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, EscapeAndEnterOutsideTheFormNeitherCloseTheWindowNorPressAButton)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    const QStringList focusable{
        QStringLiteral("1000"), QStringLiteral("1007"),  QStringLiteral("1029"),
        QStringLiteral("1008"), QStringLiteral("1006"),  QStringLiteral("1002"),
        QStringLiteral("1009"), QStringLiteral("57673"), QStringLiteral("57670")};
    // These form boxes get only Escape: Enter in a form box asks for the rates, as the next test
    // shows.
    const QStringList boxes{QStringLiteral("1008"), QStringLiteral("1006"), QStringLiteral("1002"),
                            QStringLiteral("1009")};
    for (const QString& name : focusable) {
        auto* widget = m_window->findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Escape);
        if (!boxes.contains(name)) {
            QTest::keyClick(widget, Qt::Key_Return);
            QTest::keyClick(widget, Qt::Key_Enter);
        }
        // A short wait lets any queued reaction to the keys run before the checks.
        QTest::qWait(1);
        EXPECT_TRUE(m_window->isVisible()) << name.toStdString();
        EXPECT_FALSE(m_window->run().isActive()) << name.toStdString();
        EXPECT_FALSE(control<QPushButton>(1029)->isChecked()) << name.toStdString();
    }
    EXPECT_TRUE(m_opened.empty());
    EXPECT_EQ(results()->rowCount(), 0);
}

// Enter in a box of the form asks for the rates; during a run it does not cancel it.
TEST_F(RunTest, EnterInAnyBoxOfTheFormAsksForTheRates)
{
    // With a 200 ms delay per answer, the run is still active when the second Return is pressed.
    startSimulator({QStringLiteral("--delay-ms"), QStringLiteral("200")});
    openWindow();
    typeDomesticParcel();
    const struct
    {
        int box;
        Qt::Key key;
    } presses[] = {{1006, Qt::Key_Return}, {1008, Qt::Key_Enter}, {1005, Qt::Key_Return}};
    for (const auto& press : presses) {
        auto* box = control<QWidget>(press.box);
        box->setFocus();
        QTest::keyClick(box, press.key);
        ASSERT_TRUE(m_window->run().isActive()) << press.box;
        // Return in another form box during the run must neither cancel it nor start a second run.
        QTest::keyClick(control<QWidget>(1002), Qt::Key_Return);
        EXPECT_TRUE(m_window->run().isActive()) << press.box;
        ASSERT_TRUE(waitUntil([this] { return !m_window->run().isActive(); })) << press.box;
        EXPECT_GT(results()->rowCount(), 0) << press.box;
        // Each run must end as a finished run, not as a cancel.
        EXPECT_FALSE(statusText().contains(QStringLiteral("Cancelled"))) << press.box;
    }
}

} // namespace

namespace {

bool greyed(const QWidget* table)
{
    // The table counts as greyed when its active text colour equals its disabled text colour.
    const QPalette& palette = table->palette();
    return palette.color(QPalette::Active, QPalette::Text) ==
           palette.color(QPalette::Disabled, QPalette::Text);
}

// A table whose quotes were for another parcel than the form now shows says so, until the next
// run or until the form is put back.
TEST_F(RunTest, AFormChangedSinceTheQuotesGreysTheTableUntilTheNextRun)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    ASSERT_TRUE(runToEnd());
    ASSERT_GT(results()->rowCount(), 0);
    const QString outcomes = statusText();
    EXPECT_FALSE(greyed(control<QWidget>(1000)));

    // Each edit gets a "1" appended, which greys the table; the original text is then put back,
    // which restores both the colours and the earlier outcome status.
    for (const int box : {1002, 1009, 1003}) {
        auto* edit = control<QLineEdit>(box);
        const QString typed = edit->text();
        edit->setText(typed + QStringLiteral("1"));
        EXPECT_TRUE(greyed(control<QWidget>(1000))) << box;
        EXPECT_EQ(statusText(),
                  QStringLiteral("The form has changed since these quotes: press GET RATES"));
        edit->setText(typed);
        EXPECT_FALSE(greyed(control<QWidget>(1000))) << box;
        EXPECT_EQ(statusText(), outcomes);
    }
    auto* country = control<QComboBox>(1008);
    country->setCurrentIndex(country->findText(QStringLiteral("Canada")));
    EXPECT_TRUE(greyed(control<QWidget>(1000)));
    // USA is restored but the weight now reads 3, so the form still differs from the one the
    // quotes were for and the table stays grey.
    country->setCurrentIndex(country->findText(QStringLiteral("USA")));
    control<QLineEdit>(1002)->setText(QStringLiteral("3"));
    EXPECT_TRUE(greyed(control<QWidget>(1000)));
    // A new run for the changed form clears the grey and the changed-form message.
    ASSERT_TRUE(runToEnd());
    EXPECT_FALSE(greyed(control<QWidget>(1000)));
    EXPECT_NE(statusText(),
              QStringLiteral("The form has changed since these quotes: press GET RATES"));
}

TEST_F(RunTest, WithoutTheHomePostCodeNoCarrierIsAskedAndTheStatusLineSaysWhereToSetIt)
{
    // The home post code is written empty before the window opens, so the window starts with no
    // post code.
    SettingsStore::writeText(QString(), QStringLiteral("OZip"), QString());
    startSimulator();
    openWindow();
    typeDomesticParcel();
    ratesButton()->click();
    EXPECT_FALSE(m_window->run().isActive());
    EXPECT_EQ(statusText(),
              QStringLiteral("Your own post code is not set: set your post code in Config \u2192 "
                             "General"));
    EXPECT_EQ(results()->rowCount(), 0);
}

TEST_F(RunTest, AZipItsCountrysPatternDoesNotTakeWholeStartsNoRunAndNamesTheBox)
{
    startSimulator();
    openWindow();
    typeDomesticParcel();
    // Ten digits, a value the test expects USA's zip pattern to reject as a whole.
    control<QLineEdit>(1006)->setText(QStringLiteral("1234567890"));
    ratesButton()->click();
    EXPECT_FALSE(m_window->run().isActive());
    EXPECT_EQ(statusText(), QStringLiteral("To Zip Code: \"1234567890\" is not a zip code of USA"));
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(1006));
}

} // namespace
