// Posterna's options page, made by the built Posterna.rqm in a widget of the test's and saved
// or dropped as the configuration dialog does.
#include "settings/SettingsStore.h"
#include "tests/support/HostedOptionsPage.h"
#include "tests/support/SettingsSandbox.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Values = std::map<std::string, std::int32_t>;

// What a page saved without a click stores on a fresh account.
const Values kDefaults = {{"Confirm", 0}, {"Special", 0}, {"Restrict", 0}, {"Return", 0},
                          {"MM", 1},      {"BPM", 1},     {"Enabled", 1},  {"COM", 0}};

// Writes the integer under the "Posterna" group before a page is built, so the page can show a
// value the controls themselves could never produce.
void storeOption(const char* name, std::int32_t value)
{
    SettingsStore::writeInt(QStringLiteral("Posterna"), QString::fromUtf8(name), value);
}

// Reads back only the eight names in kDefaults, every one of them, so a click that changed some
// other option as well would make the comparison fail.
Values storedValues(const HostedOptionsPage& page)
{
    Values values;
    for (const auto& [name, value] : kDefaults)
        values[name] = page.stored(name.c_str());
    return values;
}

// Starts from kDefaults and overwrites the given names; for example {{"Special", 5}, {"Return",
// 1}} gives the defaults with Special 5 and Return 1. A name missing from kDefaults would add a
// ninth entry that storedValues never reads, so the comparison could not pass.
Values defaultsWith(const Values& changes)
{
    Values values = kDefaults;
    for (const auto& [name, value] : changes)
        values[name] = value;
    return values;
}

// ASSERT_TRUE here returns only from this helper: a missing control records a failure, but the
// calling test goes on to save.
void click(const HostedOptionsPage& page, int id)
{
    QAbstractButton* button = page.control<QAbstractButton>(id);
    ASSERT_TRUE(button) << id;
    button->click();
}

// A missing control counts as unchecked.
bool isChecked(const HostedOptionsPage& page, int id)
{
    const QAbstractButton* button = page.control<QAbstractButton>(id);
    return button && button->isChecked();
}

class PostalPageTest : public testing::Test
{
protected:
    SettingsSandbox m_settings;
};

TEST_F(PostalPageTest, FreshSettingsShowTheDefaultsAndSavingWritesThemAll)
{
    // Of the ids expected checked, 2012, 2013 and 1038 are the check boxes whose options default
    // to 1 (clicking them stores 0 in the choices below).
    HostedOptionsPage page(QStringLiteral("Posterna.rqm"));
    ASSERT_TRUE(page.page());
    for (const int id : {2001, 2009, 2012, 2013, 1038, 2014})
        EXPECT_TRUE(isChecked(page, id)) << id;
    for (const int id : {2002, 2003, 2004, 2005, 2006, 2007, 2008, 2010, 2011, 2015, 2016})
        EXPECT_FALSE(isChecked(page, id)) << id;

    // Nothing was clicked, so the save must write all eight options with their default values.
    page.save();
    EXPECT_EQ(storedValues(page), kDefaults);
}

// One click: the control id, the option it should change and the value that option should then
// hold.
struct Choice
{
    int id;
    const char* option;
    std::int32_t stored;
};

class PostalPageChoice : public PostalPageTest, public testing::WithParamInterface<Choice>
{
};

// A radio group stores its checked button's position in the template, not its id: "Certified"
// (2003) comes before "Insurance" (2002).
TEST_P(PostalPageChoice, ClickStoresItsOptionAloneAndTheRestUnchanged)
{
    HostedOptionsPage page(QStringLiteral("Posterna.rqm"));
    ASSERT_TRUE(page.page());
    // Clicking a radio button moves the group off its default button; clicking a check box flips
    // its default state.
    click(page, GetParam().id);
    page.save();
    EXPECT_EQ(storedValues(page), defaultsWith({{GetParam().option, GetParam().stored}}));
}

// 2003, 2002, 2004, 2005 and 2006 give Special positions 1 to 5; 2013, 2012 and 1038 clear options
// that default to 1. The test names come from the ids, so each id may appear only once.
INSTANTIATE_TEST_SUITE_P(EveryControl, PostalPageChoice,
                         testing::Values(Choice{2003, "Special", 1}, Choice{2002, "Special", 2},
                                         Choice{2004, "Special", 3}, Choice{2005, "Special", 4},
                                         Choice{2006, "Special", 5}, Choice{2010, "Confirm", 1},
                                         Choice{2011, "Confirm", 2}, Choice{2015, "COM", 1},
                                         Choice{2016, "COM", 2}, Choice{2007, "Restrict", 1},
                                         Choice{2008, "Return", 1}, Choice{2013, "MM", 0},
                                         Choice{2012, "BPM", 0}, Choice{1038, "Enabled", 0}),
                         [](const testing::TestParamInfo<Choice>& info) {
                             return std::to_string(info.param.id);
                         });

TEST_F(PostalPageTest, ReturnReceiptServiceAndReturnReceiptBoxAreKeptApart)
{
    {
        HostedOptionsPage page(QStringLiteral("Posterna.rqm"));
        ASSERT_TRUE(page.page());
        // 2006 sets Special to position 5 and 2008 sets Return, two separate options; the save
        // must keep both.
        click(page, 2006);
        click(page, 2008);
        page.save();
        EXPECT_EQ(storedValues(page), defaultsWith({{"Special", 5}, {"Return", 1}}));
    }
    // The first page is destroyed at the end of the block above, before this page reads the saved
    // values.
    HostedOptionsPage again(QStringLiteral("Posterna.rqm"));
    ASSERT_TRUE(again.page());
    EXPECT_TRUE(isChecked(again, 2006));
    EXPECT_TRUE(isChecked(again, 2008));
    // With Special at 5, the default button 2001 of that group must now be clear.
    EXPECT_FALSE(isChecked(again, 2001));
}

// Special 17, Confirm -1, COM 3 and MM 2 are values the controls cannot show, and Restrict 5 is
// not 0 or 1. The page falls back to the defaults, so MM shows checked and Restrict unchecked.
// Saving then writes the defaults over the stored values.
TEST_F(PostalPageTest, StoredValuesTheControlsCannotShowShowTheirDefaults)
{
    storeOption("Special", 17);
    storeOption("Confirm", -1);
    storeOption("COM", 3);
    storeOption("Restrict", 5);
    storeOption("MM", 2);
    HostedOptionsPage page(QStringLiteral("Posterna.rqm"));
    ASSERT_TRUE(page.page());
    for (const int id : {2001, 2009, 2014, 2013})
        EXPECT_TRUE(isChecked(page, id)) << id;
    EXPECT_FALSE(isChecked(page, 2007));

    page.save();
    EXPECT_EQ(storedValues(page), kDefaults);
}

TEST_F(PostalPageTest, DroppedPageStoresNothing)
{
    HostedOptionsPage page(QStringLiteral("Posterna.rqm"));
    ASSERT_TRUE(page.page());
    // Had the page been saved, these clicks would have stored Special 2 and Enabled 0.
    click(page, 2002);
    click(page, 1038);
    page.drop();
    EXPECT_EQ(page.stored("Special"), -999);
    EXPECT_EQ(page.stored("Enabled"), -999);
}

} // namespace
