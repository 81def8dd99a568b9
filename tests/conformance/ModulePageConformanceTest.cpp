// Every shipped module's options page, hosted as the configuration dialog hosts it: made hidden
// in its parent at its template's size with nothing cut or overlapping, saved or dropped, and the
// module then gone from the process.
#include "carriers/launcher/CarrierSimulator.h"
#include "dialogunits/DialogUnits.h"
#include "query/ModuleHost.h"
#include "tests/support/HostedOptionsPage.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SettingsSandbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The control id of the page's enable check box, looked up in each page through
// HostedOptionsPage::control.
constexpr int kEnableLookupId = 1038;

class ModulePageConformance : public testing::Test
{
protected:
    // Lists every module file in the simulator's bin folder; fewer than two stops each test before
    // its body.
    void SetUp() override
    {
        m_modules = ModuleHost::listModuleFiles(CarrierSimulator::binFolder());
        ASSERT_GE(m_modules.size(), 2) << "the shipped modules are missing";
    }

    // The part after the last '/', or the whole path when there is none, since lastIndexOf gives
    // -1 and -1 + 1 is 0.
    static QString fileName(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }
    // The library beside a module that holds its page.
    static QString pageFileOf(const QString& modulePath)
    {
        // Keeps the folder with its trailing slash and appends the module's title, "-pages" and
        // the module suffix.
        return modulePath.left(modulePath.lastIndexOf(u'/') + 1) +
               ModuleHost::fileTitle(modulePath) + QStringLiteral("-pages" QUOTERA_MODULE_SUFFIX);
    }

    SettingsSandbox m_settings;
    QStringList m_modules;
};

// Object name and caption for failure messages; a control with no "text" property gives an empty
// caption.
std::string describe(const QWidget* control)
{
    const QString text = control->property("text").toString();
    return (control->objectName() + QLatin1Char(' ') + text).toStdString();
}

// Nothing of the page outside it, no caption cut, no two controls over each other, and a frame
// either around a control or clear of it.
void expectLaidOut(QWidget* page)
{
    // Direct children only, so a framed control and its group box are compared as siblings in the
    // overlap check below.
    const QList<QWidget*> children = page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(children.isEmpty());
    for (QWidget* control : children) {
        const QRect place = control->geometry();
        EXPECT_TRUE(page->rect().contains(place)) << describe(control);
        if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
            // A button or label narrower than its size hint would cut its caption.
            EXPECT_GE(control->width(), control->sizeHint().width()) << describe(control);
        }
        // Every named control must also carry an accessible name.
        if (!control->objectName().isEmpty()) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << describe(control);
        }
        const bool isFrame = qobject_cast<QGroupBox*>(control) != nullptr;
        for (QWidget* other : children) {
            const bool otherIsFrame = qobject_cast<QGroupBox*>(other) != nullptr;
            // A frame is skipped as the first of a pair; any other control that meets a sibling
            // must lie wholly inside a group box, so two overlapping plain controls always fail.
            if (other == control || !place.intersects(other->geometry()) || isFrame)
                continue;
            EXPECT_TRUE(otherIsFrame && other->geometry().contains(place))
                << describe(control) << " overlaps " << describe(other);
        }
    }
}

// Showing the parent must not show the page, and the page must measure 250 by 95 dialog units of
// the parent's font.
TEST_F(ModulePageConformance, PageIsAHiddenChildOfTheTemplatesSizeWithNothingCutOrOverlapping)
{
    for (const QString& path : m_modules) {
        SCOPED_TRACE(path.toStdString());
        HostedOptionsPage hosted(fileName(path));
        QWidget* page = hosted.page();
        ASSERT_TRUE(page);
        hosted.parent().show();
        EXPECT_EQ(page->parentWidget(), &hosted.parent());
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(page->size(), DialogUnits(hosted.parent().font()).size(250, 95));
        expectLaidOut(page);
        EXPECT_TRUE(hosted.control<QAbstractButton>(kEnableLookupId));
    }
}

TEST_F(ModulePageConformance, SavedOrDroppedPageLeavesNothingBehindItsModule)
{
    // Each pass gets its own fresh sandbox, so the setting read after a drop is one that no
    // earlier pass wrote.
    for (const bool save : {true, false}) {
        for (const QString& path : m_modules) {
            SCOPED_TRACE(path.toStdString() + (save ? " saved" : " dropped"));
            const SettingsSandbox fresh;
            HostedOptionsPage hosted(fileName(path));
            ASSERT_TRUE(hosted.page());
            const QString pageFile = pageFileOf(path);
            // The page library must be loaded while the page exists, so its absence after unload
            // below shows that unloading removed it.
            EXPECT_TRUE(ModuleFolder::isLoaded(pageFile));
            hosted.parent().show();
            // The page is placed and shown, as the dialog would do, before it is saved or dropped.
            hosted.page()->move(5, 30);
            hosted.page()->show();
            if (save)
                hosted.save();
            hosted.unload();
            // Saving stores the checked enable box as 1; after a drop, where nothing was saved,
            // -999 is expected instead.
            EXPECT_EQ(hosted.stored("Enabled"), save ? 1 : -999);
            EXPECT_FALSE(ModuleFolder::isLoaded(path));
            EXPECT_FALSE(ModuleFolder::isLoaded(pageFile));
        }
    }
}

// Uses the fixture's single sandbox for every module, so each cleared setting is still there for
// the load at the end.
TEST_F(ModulePageConformance, ClearedEnableLookupKeepsTheModuleOutOfTheNextRun)
{
    for (const QString& path : m_modules) {
        SCOPED_TRACE(path.toStdString());
        HostedOptionsPage hosted(fileName(path));
        QAbstractButton* enable = hosted.control<QAbstractButton>(kEnableLookupId);
        ASSERT_TRUE(enable);
        EXPECT_TRUE(enable->isChecked());
        // Every enable box starts checked, so one click clears it.
        enable->click();
        hosted.save();
        hosted.unload();
        EXPECT_EQ(hosted.stored("Enabled"), 0);
    }
    std::vector<ModuleOutcome> skipped;
    // With every module disabled, none loads and each is reported as skipped with the Disabled
    // status.
    EXPECT_TRUE(ModuleHost::loadEnabledModules(&skipped, CarrierSimulator::binFolder()).empty());
    EXPECT_EQ(skipped.size(), static_cast<std::size_t>(m_modules.size()));
    for (const ModuleOutcome& outcome : skipped)
        EXPECT_EQ(outcome.status, ModuleOutcome::Status::Disabled);
}

} // namespace
