#pragma once

#include "modules/runtime/pages/OptionsPage.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QTreeWidget;

// RateSheets' options: the folder the sheets are read from, the sheets found there with a
// switch for each, and whether the module takes part at all. The page reads the folder as a
// lookup does, so each sheet's state is what a lookup would make of it.
class RateSheetsOptionsPage : public OptionsPage
{
public:
    RateSheetsOptionsPage(QWidget* parent, const PageOptionAccess& options);

private:
    void showFolder(const std::string& option);
    std::string takeFolder() const;
    void showSheetsOff(const std::string& option);
    std::string takeSheetsOff() const;

    QString folder() const;
    // Lists the sheets of the folder in the box as it is now.
    void listSheets();
    void chooseFolder();
    void openFolder();
    void writeExample();
    void say(const QString& text);

    QLineEdit* m_folder = nullptr;
    QTreeWidget* m_sheets = nullptr;
    QLabel* m_status = nullptr;
    // Switched off, as stored: a sheet not in the folder now keeps its switch.
    std::vector<std::string> m_off;
};
