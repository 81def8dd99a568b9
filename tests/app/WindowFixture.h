#pragma once

#include "app/MainWindow.h"
#include "app/RatesButton.h"
#include "carriers/launcher/CarrierSimulator.h"
#include "tests/app/ControlById.h"
#include "tests/support/ModuleFolder.h"
#include "tests/support/SettingsSandbox.h"

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class QAbstractItemModel;

// A main window in a working folder of its own: the shipped modules linked in, a country list,
// a private settings store pointing at a carrier simulator, and every web address the window
// opens recorded instead of opened.
class WindowFixture : public ::testing::Test
{
protected:
    WindowFixture();
    ~WindowFixture() override;

    // Replaces the shipped country list in the working folder.
    void writeCountryFile(const QByteArray& content);
    // Starts the simulator with these arguments and points the settings at it.
    void startSimulator(const QStringList& arguments = {});
    MainWindow& openWindow();

    template <typename Control> Control* control(int id) const
    {
        return controlById<Control>(m_window.get(), id);
    }
    RatesButton* ratesButton() const { return control<RatesButton>(1007); }
    const QAbstractItemModel* results() const;
    // The cells of one column, top to bottom.
    QStringList column(int index) const;
    QString statusText() const;

    // Types a parcel into the form: imperial boxes, USA 90210.
    void typeDomesticParcel() const;
    // Presses the rates button and waits for the run's end; false when it did not end.
    bool runToEnd();

    QString folder() const { return m_folder.path(); }

    SettingsSandbox m_sandbox;
    // The working folder, the current directory while the test runs.
    ModuleFolder m_folder;
    std::unique_ptr<CarrierSimulator> m_simulator;
    std::unique_ptr<MainWindow> m_window;
    std::vector<QUrl> m_opened;
};
