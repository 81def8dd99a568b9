// Parcelon's options page, made by the built Parcelon.rqm in a widget of the test's, saved and
// dropped as the configuration dialog does, and the next lookup against the carrier simulator.
#include "carriers/launcher/CarrierSimulator.h"
#include "settings/SettingsStore.h"
#include "tests/parcel/ParcelModuleFixture.h"
#include "tests/support/HostedOptionsPage.h"

#include <QCheckBox>
#include <QComboBox>

#include <optional>

namespace {

void storeOption(const char* name, std::int32_t value)
{
    SettingsStore::writeInt(QStringLiteral("Parcelon"), QString::fromUtf8(name), value);
}

// Everything the page stores, in the order it writes it.
struct Stored
{
    std::int32_t package;
    std::int32_t pickup;
    std::int32_t residential;
    std::int32_t enabled;
};

// Each read returns what the store holds under that name. As the fresh-settings test expects, it
// gives -999 where nothing was written.
void expectStored(const HostedOptionsPage& page, const Stored& expected)
{
    EXPECT_EQ(page.stored("Package"), expected.package);
    EXPECT_EQ(page.stored("Pickup"), expected.pickup);
    EXPECT_EQ(page.stored("Residential"), expected.residential);
    EXPECT_EQ(page.stored("Enabled"), expected.enabled);
}

class ParcelPageTest : public ParcelModuleFixture
{
protected:
    // The base SetUp loads the module first. Then the simulator is named as the rate host for the
    // lookup that follows a save.
    void SetUp() override
    {
        ParcelModuleFixture::SetUp();
        ASSERT_TRUE(m_simulator.isRunning());
        m_simulator.pointSettingsHere();
    }

    // Made on demand, so that a test can store options before the page reads them.
    HostedOptionsPage& page()
    {
        if (!m_page)
            m_page.emplace(QStringLiteral("Parcelon.rqm"));
        return *m_page;
    }
    // Controls are found by numeric identifier. Each accessor goes through page(), so the first
    // one called also builds the page.
    QComboBox* packageList() { return page().control<QComboBox>(2008); }
    QComboBox* pickupList() { return page().control<QComboBox>(2009); }
    QCheckBox* residentialBox() { return page().control<QCheckBox>(2007); }
    QCheckBox* enableBox() { return page().control<QCheckBox>(1038); }

    CarrierSimulator m_simulator;
    std::optional<HostedOptionsPage> m_page;
};

TEST_F(ParcelPageTest, FreshSettingsShowTheDefaultsAndSavingWritesThemAll)
{
    ASSERT_TRUE(page().page());
    EXPECT_EQ(packageList()->currentText(), QStringLiteral("Your Packaging"));
    EXPECT_EQ(pickupList()->currentText(), QStringLiteral("One Time Pickup"));
    EXPECT_FALSE(residentialBox()->isChecked());
    EXPECT_TRUE(enableBox()->isChecked());
    // Before saving, none of the four names is stored. Saving writes every control, even the
    // defaults: package 0, pickup 3 (One Time Pickup's position) and residential 0, with enabled
    // as 1.
    expectStored(page(), {-999, -999, -999, -999});

    page().save();
    expectStored(page(), {0, 3, 0, 1});
}

TEST_F(ParcelPageTest, ListsHoldTheCarriersChoicesInCodeOrder)
{
    ASSERT_TRUE(page().page());
    const QStringList packages = {QStringLiteral("Your Packaging"),
                                  QStringLiteral("Parcelon Letter"),
                                  QStringLiteral("Parcelon Express Box"),
                                  QStringLiteral("Parcelon Tube"),
                                  QStringLiteral("Parcelon Pak"),
                                  QStringLiteral("Parcelon Worldwide Express 10KG Box"),
                                  QStringLiteral("Parcelon Worldwide Express 25KG Box")};
    const QStringList pickups = {
        QStringLiteral("Daily Pickup Service"),   QStringLiteral("Retail Outlet"),
        QStringLiteral("On Call Air Pickup"),     QStringLiteral("One Time Pickup"),
        QStringLiteral("Drop-box Letter Center"), QStringLiteral("Customer Counter")};
    // Each list is compared item by item, so a list position is the stored code. Parcelon Tube
    // stores 3 and Customer Counter stores 5, as the next test expects.
    for (const auto& [list, items] :
         {std::pair{packageList(), packages}, {pickupList(), pickups}}) {
        ASSERT_EQ(list->count(), items.size());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->itemText(i), items[i]);
    }
    EXPECT_EQ(packageList()->accessibleName(), QStringLiteral("Package Type:"));
    EXPECT_EQ(pickupList()->accessibleName(), QStringLiteral("Pickup Type:"));
    EXPECT_EQ(residentialBox()->text(), QStringLiteral("Residential Address"));
    // The ampersand marks the box's keyboard shortcut in Qt text, so it is part of the expected
    // label.
    EXPECT_EQ(enableBox()->text(), QStringLiteral("&Enable Lookup"));
}

TEST_F(ParcelPageTest, SavedChoicesReachTheNextRequest)
{
    ASSERT_TRUE(page().page());
    packageList()->setCurrentIndex(packageList()->findText(QStringLiteral("Parcelon Tube")));
    pickupList()->setCurrentIndex(pickupList()->findText(QStringLiteral("Customer Counter")));
    residentialBox()->click();
    page().save();
    // Tube is position 3 and Customer Counter position 5, and the click turns residential on. The
    // next request carries these as container=03, rate_chart=CC and residential=YES.
    expectStored(page(), {3, 5, 1, 1});

    RateQuery query = parcelTo("USA", "90210");
    runQuery(&query);
    EXPECT_FALSE(quotes().empty());
    const QStringList log = m_simulator.logLines();
    ASSERT_EQ(log.size(), 1);
    for (const char* field : {"&residential=YES&", "&rate_chart=CC&", "&container=03&"})
        EXPECT_TRUE(log[0].contains(QLatin1String(field))) << field << " " << log[0].toStdString();
}

TEST_F(ParcelPageTest, StoredValuesTheControlsCannotShow)
{
    // A position outside its list selects nothing and is saved as -1; a check box value other
    // than 0 or 1 shows the box's default.
    storeOption("Package", 9);
    storeOption("Pickup", -3);
    storeOption("Residential", 2);
    storeOption("Enabled", 7);
    ASSERT_TRUE(page().page());
    // Package 9 is past the seven items and pickup -3 is below zero, so neither list selects
    // anything. Residential 2 and enabled 7 fall back to unchecked and checked.
    EXPECT_EQ(packageList()->currentIndex(), -1);
    EXPECT_EQ(pickupList()->currentIndex(), -1);
    EXPECT_FALSE(residentialBox()->isChecked());
    EXPECT_TRUE(enableBox()->isChecked());

    page().save();
    // With nothing selected, both lists save -1. The boxes save the state they show, 0 and 1,
    // rather than the 2 and 7 that were read in.
    expectStored(page(), {-1, -1, 0, 1});
}

TEST_F(ParcelPageTest, UpdateDataBothWaysAndDroppingThePageStoresNothing)
{
    storeOption("Pickup", 1);
    ASSERT_TRUE(page().page());
    packageList()->setCurrentIndex(4);
    enableBox()->click();
    // Loading again puts the values read at creation back over the user's changes.
    EXPECT_TRUE(page().options()->UpdateData(false));
    EXPECT_EQ(packageList()->currentIndex(), 0);
    EXPECT_TRUE(enableBox()->isChecked());

    pickupList()->setCurrentIndex(5);
    // Dropping discards the pickup change to 5 and writes nothing. Only the earlier stored pickup
    // of 1 remains, and the other three read -999.
    page().drop();
    expectStored(page(), {-999, 1, -999, -999});
}

} // namespace
