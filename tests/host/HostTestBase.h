#pragma once

#include "query/LoadedModule.h"
#include "tests/host/QuoteSink.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SettingsSandbox.h"

#include <gtest/gtest.h>

#include <memory>

// Real module files copied into a folder of the test's own, settings in a sandbox, and no quote
// left over from an earlier test.
class HostTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        QuoteSink::takeQuotes();
    }

    static std::unique_ptr<LoadedModule> load(const QString& path)
    {
        QString error;
        auto module = LoadedModule::load(path, &error);
        EXPECT_TRUE(module) << error.toStdString();
        return module;
    }

    SettingsSandbox m_settings;
    ModuleFolder m_folder;
};
