// A lookup asks for some of its module's options once for every page it builds; the scope it
// holds answers the repeated questions itself, and must answer them as the store would have.
#include "modules/runtime/OptionsScope.h"
#include "modules/runtime/ModuleOptions.h"
#include "settings/SettingsStore.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

namespace {

// The settings section where module options are stored, named by moduleTitle(). The tests write
// there through SettingsStore to go around ModuleOptions.
QString section()
{
    return QString::fromStdString(moduleTitle());
}

class OptionsScopeTest : public ::testing::Test
{
protected:
    SettingsSandbox m_settings;
};

TEST_F(OptionsScopeTest, AWriteInTheScopeIsReadBackAtOnce)
{
    // Written before any scope exists, then read through one.
    ModuleOptions::write("Special", 1);
    {
        const OptionsScope scope;
        EXPECT_EQ(ModuleOptions::read("Special", 0), 1);
        // A write through ModuleOptions inside the scope is seen by the next read and kept after
        // the scope ends.
        ModuleOptions::write("Special", 3);
        EXPECT_EQ(ModuleOptions::read("Special", 0), 3);
        EXPECT_EQ(ModuleOptions::read("Special", 0), 3);
    }
    EXPECT_EQ(ModuleOptions::read("Special", 0), 3);
}

TEST_F(OptionsScopeTest, AChangeMadeElsewhereReachesOnlyTheNextScope)
{
    SettingsStore::writeText(section(), QStringLiteral("DomesticHost"), QStringLiteral("a.test"));
    {
        const OptionsScope scope;
        EXPECT_EQ(ModuleOptions::readText("DomesticHost", "x"), "a.test");
        // This write goes around the scope, so the scope keeps answering "a.test" until a new
        // scope is opened.
        SettingsStore::writeText(section(), QStringLiteral("DomesticHost"),
                                 QStringLiteral("b.test"));
        EXPECT_EQ(ModuleOptions::readText("DomesticHost", "x"), "a.test");
    }
    const OptionsScope next;
    EXPECT_EQ(ModuleOptions::readText("DomesticHost", "x"), "b.test");
}

TEST_F(OptionsScopeTest, EachReadOfAMissingOrMistypedOptionGetsItsOwnDefault)
{
    SettingsStore::writeText(section(), QStringLiteral("Confirm"), QStringLiteral("twice"));
    SettingsStore::writeInt(section(), QStringLiteral("RateHost"), 7);
    const OptionsScope scope;
    // The second round asks questions the scope has already answered, yet each call must still get
    // the default it passes.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(ModuleOptions::read("Missing", 5), 5);
        EXPECT_EQ(ModuleOptions::read("Missing", 7), 7);
        // "twice" is not an integer and 7 is not text, so each of these reads gets its default.
        EXPECT_EQ(ModuleOptions::read("Confirm", 2), 2);
        EXPECT_EQ(ModuleOptions::readText("MissingHost", "a.test"), "a.test");
        EXPECT_EQ(ModuleOptions::readText("MissingHost", "b.test"), "b.test");
        EXPECT_EQ(ModuleOptions::readText("RateHost", "c.test"), "c.test");
    }
}

} // namespace
