// The shipment form in the real window: captions, units, the country list and reading the
// boxes.
#include "app/ShipmentForm.h"
#include "app/ConfigDialog.h"
#include "settings/SettingsStore.h"
#include "tests/app/ModalWatch.h"
#include "tests/app/WindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Collects every item text of a combo box in index order, so a whole list can be compared in one
// check; an empty box gives an empty list.
QStringList entries(const QComboBox* box)
{
    QStringList texts;
    for (int index = 0; index < box->count(); ++index)
        texts << box->itemText(index);
    return texts;
}

class ShipmentFormTest : public WindowFixture
{
protected:
    // Picks the entry that matches country exactly, case included. findText gives -1 when nothing
    // matches, which clears the selection, and the assertion then stops the test rather than
    // letting it go on with a wrong country.
    void select(const QString& country) const
    {
        QComboBox* box = control<QComboBox>(1008);
        box->setCurrentIndex(box->findText(country, Qt::MatchExactly | Qt::MatchCaseSensitive));
        ASSERT_EQ(box->currentText(), country);
    }
    // The captions are read from the widgets themselves, so the tests check the text the user
    // sees.
    QString directionCaption() const { return control<QPushButton>(1029)->text(); }
    QString postCodeCaption() const { return control<QLabel>(1018)->text(); }
};

// One row of the caption table: the country to select, whether the direction button is clicked
// once, and the two captions expected afterwards.
struct CaptionCase
{
    const char* country;
    bool toggled;
    const char* direction;
    const char* postCode;
};

class CaptionTest : public ShipmentFormTest, public ::testing::WithParamInterface<CaptionCase>
{
};

TEST_P(CaptionTest, FollowCountryAndDirection)
{
    // Three entries: the Canada line carries a pattern after the colon, and the lower-case "usa"
    // is an entry of its own that the last case selects.
    writeCountryFile("USA\nCanada:(?i)\\b([A-Z]\\d[A-Z] ?\\d[A-Z]\\d)\\b\nusa\n");
    openWindow();
    const CaptionCase& c = GetParam();
    select(QString::fromLatin1(c.country));
    if (c.toggled)
        QTest::mouseClick(control<QPushButton>(1029), Qt::LeftButton);

    EXPECT_EQ(directionCaption(), QString::fromLatin1(c.direction));
    EXPECT_EQ(postCodeCaption(), QString::fromLatin1(c.postCode));
    // Screen readers name the boxes after their captions.
    EXPECT_EQ(control<QLineEdit>(1006)->accessibleName(), QString::fromLatin1(c.postCode));
    EXPECT_EQ(control<QComboBox>(1008)->accessibleName(), QString::fromLatin1(c.direction));
    // The form reports the typed country as the origin exactly when the button was clicked once.
    EXPECT_EQ(m_window->form().values().typedIsOrigin, c.toggled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionTest,
    ::testing::Values(CaptionCase{"USA", false, "To Country:", "To Zip Code:"},
                      CaptionCase{"Canada", false, "To Country:", "To Post Code:"},
                      CaptionCase{"USA", true, "From Country:", "From Zip Code:"},
                      CaptionCase{"Canada", true, "From Country:", "From Post Code:"},
                      // Compared exactly: a lower-case entry is not the USA for the captions.
                      CaptionCase{"usa", false, "To Country:", "To Post Code:"}));

TEST_F(ShipmentFormTest, TogglingTwiceGoesBackToTheDestinationWording)
{
    openWindow();
    QPushButton* toggle = control<QPushButton>(1029);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QTest::mouseClick(toggle, Qt::LeftButton);
    // A second click undoes the first, so the captions show the same destination wording as with
    // no click at all.
    EXPECT_EQ(directionCaption(), QStringLiteral("To Country:"));
    EXPECT_EQ(postCodeCaption(), QStringLiteral("To Zip Code:"));
}

// A row pairing the stored "Metric" value with the unit hint and whether the ounces box shows.
struct UnitsCase
{
    int metric;
    const char* hint;
    bool ouncesShown;
};

class UnitsTest : public ShipmentFormTest, public ::testing::WithParamInterface<UnitsCase>
{
};

TEST_P(UnitsTest, HintAndOuncesBoxFollowTheSetting)
{
    // Written before openWindow because the setting is taken as the window opens; the last test
    // shows that a later change is not picked up.
    SettingsStore::writeInt(QString(), QStringLiteral("Metric"), GetParam().metric);
    openWindow();
    EXPECT_EQ(control<QLabel>(1015)->text(), QString::fromLatin1(GetParam().hint));
    EXPECT_EQ(control<QLineEdit>(1012)->isVisible(), GetParam().ouncesShown);
}

INSTANTIATE_TEST_SUITE_P(Settings, UnitsTest,
                         ::testing::Values(UnitsCase{0, "(Use lbs.oz, in)", true},
                                           UnitsCase{1, "(Use kg. cm.)", false}));

TEST_F(ShipmentFormTest, CountryFileGivesTheSortedListWithoutCommentsOrEmptyLines)
{
    // 259 characters followed by "Tail" make one 263-character line, which the expected list shows
    // as two entries: the 259 Zs and "Tail".
    const QByteArray longName(259, 'Z');
    writeCountryFile("# countries we ship to\n"
                     "\n"
                     "Mexico\r\n"
                     "Canada:(?i)\\b([A-Z]\\d[A-Z] ?\\d[A-Z]\\d)\\b\n"
                     "#USA\n"
                     "bahamas\n"
                     " \n" +
                     longName + "Tail\n" + "USA:\\b(\\d{5})\\b\n");
    openWindow();
    // The order is case-insensitive, so "bahamas" sorts before "Canada". The "#" lines and the
    // empty line are gone, the lone space stays as an entry, Mexico loses its "\r", and everything
    // from ":" on is cut off.
    EXPECT_EQ(entries(control<QComboBox>(1008)),
              (QStringList{QStringLiteral(" "), QStringLiteral("bahamas"), QStringLiteral("Canada"),
                           QStringLiteral("Mexico"), QStringLiteral("Tail"), QStringLiteral("USA"),
                           QString::fromLatin1(longName)}));
    // "OCountry" defaults to the USA.
    EXPECT_EQ(control<QComboBox>(1008)->currentText(), QStringLiteral("USA"));
    // The form sends the entry's name, never its pattern.
    select(QStringLiteral("Canada"));
    EXPECT_EQ(m_window->form().values().country, "Canada");
}

TEST_F(ShipmentFormTest, HomeCountryIsTheFirstEntryBeginningWithTheSettingInAnyCase)
{
    writeCountryFile("United States\nUnited Kingdom\nUSA\nCanada\n");
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("united"));
    openWindow();
    // Sorted, the list reads Canada, United Kingdom, United States, USA, so "united" picks United
    // Kingdom first, although United States comes first in the file.
    EXPECT_EQ(control<QComboBox>(1008)->currentText(), QStringLiteral("United Kingdom"));

    // After "Con&fig", even cancelled, the setting is read again.
    SettingsStore::writeText(QString(), QStringLiteral("OCountry"), QStringLiteral("CAN"));
    // The watch must be in place before the click, because the dialog is modal and has to be
    // closed from the handler while it is open.
    const ModalWatch watch =
        onNextModal<ConfigDialog>([](ConfigDialog* dialog) { dialog->reject(); });
    QTest::mouseClick(control<QPushButton>(57673), Qt::LeftButton);
    EXPECT_EQ(control<QComboBox>(1008)->currentText(), QStringLiteral("Canada"));
    // Canada is not the USA, so the post code caption changes to the non-USA wording together with
    // the selection.
    EXPECT_EQ(postCodeCaption(), QStringLiteral("To Post Code:"));
}

// A country given on the window's command line is found as quotera-cli finds one.
TEST_F(ShipmentFormTest, ATypedCountryIsItsNameCodeOrOnlyStartAndNeverAnotherCountry)
{
    openWindow();
    auto* country = control<QComboBox>(1008);
    const struct
    {
        const char* typed;
        const char* selected;
    } cases[] = {{"UK", "United Kingdom"},
                 {"us", "USA"},
                 {"New Zealand", "Newzealand"},
                 {"Germ", "Germany"},
                 {"Ukr", "Germany"}}; // too short a start: the selection stays
    // The rows run in order on one form, so each starts from the previous selection; "Ukr" keeps
    // the Germany that "Germ" chose.
    for (const auto& c : cases) {
        TypedParcel parcel;
        parcel.country = QString::fromUtf8(c.typed);
        m_window->form().fill(parcel);
        EXPECT_EQ(country->currentText(), QString::fromUtf8(c.selected)) << c.typed;
    }
}

TEST_F(ShipmentFormTest, MissingCountryFileLeavesTheListEmptyAndNoRunStarts)
{
    // Removes any country file from the window's folder before the window opens, so there is
    // nothing to list.
    QFile::remove(QDir(folder()).filePath(QStringLiteral("Country.txt")));
    openWindow();
    typeDomesticParcel();
    EXPECT_EQ(control<QComboBox>(1008)->count(), 0);
    // With no countries the click must neither start a run nor change the button's look.
    ratesButton()->click();
    EXPECT_FALSE(m_window->run().isActive());
    EXPECT_EQ(ratesButton()->look(), RatesButton::Look::Normal);
}

TEST_F(ShipmentFormTest, BoxesAreReadByTheirLongestNumberPrefix)
{
    openWindow();
    typeDomesticParcel();
    // Each box is read only up to where its number ends: " 3 lb" gives 3 past the leading space,
    // "4oz" gives 4, "10.5in" gives 10.5, and "$100" gives 0 because no digit comes before the
    // "$".
    control<QLineEdit>(1002)->setText(QStringLiteral(" 3 lb"));
    control<QLineEdit>(1012)->setText(QStringLiteral("4oz"));
    control<QLineEdit>(1003)->setText(QStringLiteral("10.5in"));
    control<QLineEdit>(1009)->setText(QStringLiteral("$100"));
    FormValues values = m_window->form().values();
    EXPECT_FALSE(values.metric);
    EXPECT_EQ(values.pounds, 3);
    EXPECT_EQ(values.ounces, 4); // 52 ounces in all
    EXPECT_DOUBLE_EQ(values.length, 10.5);
    EXPECT_DOUBLE_EQ(values.declaredValue, 0.0);
    EXPECT_EQ(values.postCode, "90210");
    EXPECT_EQ(values.country, "USA");

    // Saving the configuration with metric units switches the form, as the dialog does.
    m_window->form().applyUnits(true);
    // The prefix may include an exponent: "1.25e1" reads as 12.5, and the trailing "kg" is
    // ignored.
    control<QLineEdit>(1002)->setText(QStringLiteral("1.25e1kg"));
    values = m_window->form().values();
    EXPECT_TRUE(values.metric);
    EXPECT_DOUBLE_EQ(values.kilograms, 12.5);
}

TEST_F(ShipmentFormTest, NumbersAreTakenInTheUnitsShownBesideThem)
{
    openWindow();
    typeDomesticParcel();
    // Another program switches the setting while this window shows pounds and ounces.
    SettingsStore::writeInt(QString(), QStringLiteral("Metric"), 1);
    control<QLineEdit>(1002)->setText(QStringLiteral("3"));
    control<QLineEdit>(1012)->setText(QStringLiteral("4"));

    const FormValues values = m_window->form().values();
    EXPECT_FALSE(values.metric);
    EXPECT_EQ(values.pounds, 3);
    EXPECT_EQ(values.ounces, 4);
    EXPECT_FALSE(m_window->form().typed().metric);
    // typed() keeps the raw text of the boxes, while values() gives the numbers parsed from it.
    EXPECT_EQ(m_window->form().typed().ounces, QStringLiteral("4"));
    EXPECT_EQ(control<QLabel>(1015)->text(), QStringLiteral("(Use lbs.oz, in)"));
}

} // namespace
