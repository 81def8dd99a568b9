/*
 * Loads a module from the program folder, asks it for its options page under a widget the object
 * owns, and lets a test save, drop or unload it. Each failure to load, to find the page maker or
 * to get a page is reported as a non-fatal test failure and leaves the object with no page. The
 * page must be gone before the module is unloaded, and unload and the destructor keep that order
 * by dropping first.
 */
#include "tests/support/HostedOptionsPage.h"

#include "carriers/launcher/CarrierSimulator.h"
#include "query/ModuleHost.h"
#include "settings/SettingsStore.h"
#include "tests/app/TestApplication.h"

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Registered at static initialisation, so gtest sets this environment up before any test runs and
// makes a page.
const auto* const kApplication =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment<QApplication>);

} // namespace

HostedOptionsPage::HostedOptionsPage(const QString& moduleFile)
    : m_path(QDir(CarrierSimulator::binFolder()).filePath(moduleFile))
{
    QString error;
    m_module = LoadedModule::load(m_path, &error);
    if (!m_module) {
        ADD_FAILURE() << moduleFile.toStdString() << " did not load: " << error.toStdString();
        return;
    }
    const CreateRQMCfgDialogFunction create = m_module->createRQMCfgDialog();
    if (!create) {
        ADD_FAILURE() << moduleFile.toStdString() << " has no CreateRQMCfgDialog";
        return;
    }
    m_page = create(&m_parent);
    if (!m_page)
        ADD_FAILURE() << moduleFile.toStdString() << " made no page";
}

HostedOptionsPage::~HostedOptionsPage()
{
    unload();
}

void HostedOptionsPage::save()
{
    // ASSERT_TRUE returns from save at once when there is no page.
    ASSERT_TRUE(m_page);
    EXPECT_TRUE(m_page->UpdateData(true));
    EXPECT_TRUE(m_page->DestroyWindow());
    // Cleared so that a later drop or unload leaves the destroyed page alone.
    m_page = nullptr;
}

void HostedOptionsPage::drop()
{
    // page() gives null when there is no page, and deleting null does nothing.
    delete page();
    m_page = nullptr;
}

void HostedOptionsPage::unload()
{
    drop();
    // The module goes only after the page that its own function made.
    m_module.reset();
}

std::int32_t HostedOptionsPage::stored(const char* name, std::int32_t missing) const
{
    // The settings section is named by the module file's title, as fileTitle derives it from the
    // full path.
    return SettingsStore::readInt(ModuleHost::fileTitle(m_path), QString::fromUtf8(name), missing);
}
