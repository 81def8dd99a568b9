#pragma once

#include "app/GeneralSettings.h"
#include "countries/CountryList.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The configuration's "General" page: the program's own settings, the home country from the
// country list, and the way to the custom table text. It loads the settings when it is made and
// writes nothing itself: the dialog takes its values on "&Save".
class GeneralPage : public QWidget
{
    Q_OBJECT

public:
    explicit GeneralPage(QWidget* parent = nullptr);

    // The template's size, so that the tab control around the page makes room for it.
    QSize sizeHint() const override { return minimumSize(); }

    // Why the values cannot be taken, and the control to put right.
    struct Problem
    {
        QString message;
        QWidget* field = nullptr;
    };
    // The values as the controls show them; nothing, with *problem filled, when one of them is
    // not valid.
    std::optional<GeneralSettings> values(Problem* problem) const;

    // The index in the country list that a stored home country selects: the first entry that
    // begins with it, ignoring case, looked for from the second entry on and then in the first;
    // -1 when none does.
    static int countryIndex(const CountryList& countries, const QString& country);

private:
    void makeControls();
    void load(const GeneralSettings& settings);
    void updatePostCodeCaption();
    void editCustomText();

    CountryList m_countries;
    // Kept when no entry is selected, so that a missing country list loses no setting.
    QString m_loadedCountry;
    QCheckBox* m_autoGrab = nullptr;
    QCheckBox* m_stayTray = nullptr;
    QCheckBox* m_metric = nullptr;
    QCheckBox* m_taskTray = nullptr;
    QLineEdit* m_maxRecent = nullptr;
    QLabel* m_postCodeCaption = nullptr;
    QLineEdit* m_postCode = nullptr;
    QLineEdit* m_fee = nullptr;
    QLineEdit* m_proxy = nullptr;
    QLineEdit* m_batchJobs = nullptr;
    QCheckBox* m_textAsHtml = nullptr;
    QCheckBox* m_autoFront = nullptr;
    QCheckBox* m_linkInTables = nullptr;
    QCheckBox* m_customText = nullptr;
    QCheckBox* m_extraCols = nullptr;
    QComboBox* m_country = nullptr;
};
