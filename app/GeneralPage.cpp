/*
 * Builds the General page's controls at fixed dialog-unit places, fills the country drop-down from
 * the shared country file, and shows the stored settings in them. values() reads the controls back
 * and checks the recent-items count, then the orders-at-once count, then the fee, reporting only
 * the first that fails so the dialog can point at that control. The post-code caption follows the
 * selected country. The custom table text is edited in its own dialog, which this page only opens.
 */
#include "app/GeneralPage.h"

#include "app/CustomTextDialog.h"
#include "app/DialogLayout.h"
#include "batch/BatchOptions.h"
#include "locations/DataLocations.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include <cmath>

namespace {

const QString kCountryFile = QStringLiteral("Country.txt");
// Compared exactly: an entry written "usa" gets the post-code wording.
const QString kZipCodeCountry = QStringLiteral("USA");
// The inclusive range values() accepts for "Max Recent Items": 8 and 64 pass, while 7 and 65 are
// refused.
constexpr int kMinRecent = 8;
constexpr int kMaxRecent = 64;

// The page's size in dialog units.
constexpr int kWidth = 255;
constexpr int kHeight = 131;

// The trimmed text as a base-10 integer: " 12 " gives 12, while "12.5", "" or "1e3" give nothing.
std::optional<int> integerIn(const QLineEdit* edit)
{
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<double> numberIn(const QLineEdit* edit)
{
    // "1,500" is no number here, as it is none where the fee is read back.
    QLocale c = QLocale::c();
    // Read in the C locale, so the decimal point is "." whatever the user's locale: "2.50" gives
    // 2.5.
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(edit->text().trimmed(), &ok);
    // Infinity and NaN would spoil every total the fee is added to.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

} // namespace

// The controls come first, so the drop-down exists to be filled. The settings load after the list,
// so the stored country can be selected. The caption is connected last, so during loading it is
// set by load's own explicit call rather than by the signal.
GeneralPage::GeneralPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("133"));
    makeControls();
    m_countries = CountryList::readFile(DataLocations::ofThisProgram().sharedFile(kCountryFile));
    for (const CountryEntry& entry : m_countries.entries())
        m_country->addItem(CountryEntry::text(entry.name));
    load(GeneralSettings::read());
    connect(m_country, &QComboBox::currentIndexChanged, this, &GeneralPage::updatePostCodeCaption);
}

void GeneralPage::makeControls()
{
    // Every rectangle below is x, y, width, height in dialog units, which the layout turns into
    // pixels.
    const DialogLayout l(this);
    setFixedSize(l.units().size(kWidth, kHeight));
    m_autoGrab = l.checkBox(1022, QStringLiteral("&Auto Grab Clipboard"), {5, 4, 115, 10});
    m_autoFront = l.checkBox(1023, QStringLiteral("Auto Popup When Data"), {5, 15, 115, 10});
    m_stayTray = l.checkBox(1021, QStringLiteral("&Exit to Task Tray"), {5, 26, 115, 10});
    m_taskTray = l.checkBox(1020, QStringLiteral("Show in Task Tray"), {5, 37, 115, 10});
    m_metric = l.checkBox(1019, QStringLiteral("Use &Metric (kg.,cm.)"), {5, 48, 115, 10});
    m_textAsHtml = l.checkBox(1027, QStringLiteral("&Copy Text As HTML"), {130, 4, 120, 10});
    m_linkInTables =
        l.checkBox(1028, QStringLiteral("&Include Links in Table"), {130, 15, 120, 10});
    m_extraCols = l.checkBox(1030, QStringLiteral("&Show Extra Columns"), {130, 26, 120, 10});
    m_customText =
        l.checkBox(1029, QStringLiteral("&Include Custom Table Text"), {130, 37, 120, 10});
    QPushButton* edit = l.button(1035, QStringLiteral("Edit..."), {141, 48, 50, 13});
    edit->setAccessibleName(QStringLiteral("Edit Custom Table Text"));
    connect(edit, &QPushButton::clicked, this, &GeneralPage::editCustomText);

    m_country = l.dropDownList(1008, QString(), {70, 67, 62, 12});
    m_country->setMaxVisibleItems(12);
    // Each label is handed the control it names as its third argument.
    l.label(QStringLiteral("From Country:"), {5, 68, 63, 10}, m_country);
    m_maxRecent = l.edit(1024, QString(), {215, 67, 35, 12});
    l.label(QStringLiteral("Max Recent Items:"), {140, 68, 73, 10}, m_maxRecent);
    m_postCode = l.edit(1006, QString(), {70, 83, 62, 12});
    m_postCodeCaption = l.label(QStringLiteral("From Post Code:"), {5, 84, 63, 10}, m_postCode);
    m_postCodeCaption->setObjectName(QStringLiteral("1018"));
    m_fee = l.edit(1025, QString(), {215, 83, 35, 12});
    l.label(QStringLiteral("Add Handling Fee:"), {140, 84, 73, 10}, m_fee);
    m_proxy = l.edit(1026, QString(), {70, 99, 180, 12});
    l.label(QStringLiteral("Proxy (if using):"), {5, 100, 63, 10}, m_proxy);
    m_batchJobs = l.edit(1038, QString(), {70, 115, 35, 12});
    l.label(QStringLiteral("Orders at Once:"), {5, 116, 63, 10}, m_batchJobs);
}

void GeneralPage::load(const GeneralSettings& s)
{
    m_autoGrab->setChecked(s.autoGrab);
    m_stayTray->setChecked(s.stayTray);
    m_metric->setChecked(s.metric);
    m_taskTray->setChecked(s.taskTray);
    m_maxRecent->setText(QString::number(s.maxRecent));
    m_postCode->setText(s.originPostCode);
    // Up to 15 significant digits and no trailing zeros: 2.5 shows as "2.5" and 0 as "0".
    m_fee->setText(QString::number(s.fee, 'g', 15));
    m_proxy->setText(s.proxy);
    m_batchJobs->setText(QString::number(s.batchJobs));
    m_textAsHtml->setChecked(s.textAsHtml);
    m_autoFront->setChecked(s.autoFront);
    m_linkInTables->setChecked(s.linkInTables);
    m_customText->setChecked(s.customText);
    m_extraCols->setChecked(s.extraCols);
    // Kept as stored, for values() to give back when the list selects nothing.
    m_loadedCountry = s.originCountry;
    // countryIndex gives -1 when no entry matches, which leaves the drop-down with no selection.
    m_country->setCurrentIndex(countryIndex(m_countries, s.originCountry));
    updatePostCodeCaption();
}

// problem must point to a Problem. It is written on every failure and left untouched on success.
std::optional<GeneralSettings> GeneralPage::values(Problem* problem) const
{
    const std::optional<int> maxRecent = integerIn(m_maxRecent);
    if (!maxRecent) {
        *problem = {QStringLiteral("Please enter an integer."), m_maxRecent};
        return std::nullopt;
    }
    // Example: "100" parses but is over 64, so the message reads "Please enter an integer between
    // 8 and 64."
    if (*maxRecent < kMinRecent || *maxRecent > kMaxRecent) {
        *problem = {QStringLiteral("Please enter an integer between %1 and %2.")
                        .arg(kMinRecent)
                        .arg(kMaxRecent),
                    m_maxRecent};
        return std::nullopt;
    }
    const std::optional<int> batchJobs = integerIn(m_batchJobs);
    // One check covers both failures: text that is no integer and an integer outside 1 to
    // BatchOptions::kMaxJobs get the same message.
    if (!batchJobs || *batchJobs < 1 || *batchJobs > BatchOptions::kMaxJobs) {
        *problem = {
            QStringLiteral("Please enter an integer between 1 and %1.").arg(BatchOptions::kMaxJobs),
            m_batchJobs};
        return std::nullopt;
    }
    const std::optional<double> fee = numberIn(m_fee);
    if (!fee) {
        *problem = {QStringLiteral("Please enter a number."), m_fee};
        return std::nullopt;
    }
    GeneralSettings s;
    s.autoGrab = m_autoGrab->isChecked();
    s.stayTray = m_stayTray->isChecked();
    s.metric = m_metric->isChecked();
    s.taskTray = m_taskTray->isChecked();
    s.maxRecent = *maxRecent;
    s.batchJobs = *batchJobs;
    s.originPostCode = m_postCode->text();
    s.fee = *fee;
    s.proxy = m_proxy->text();
    s.textAsHtml = m_textAsHtml->isChecked();
    s.autoFront = m_autoFront->isChecked();
    s.linkInTables = m_linkInTables->isChecked();
    s.customText = m_customText->isChecked();
    s.extraCols = m_extraCols->isChecked();
    // The selected entry's own text is written, not the stored one, so the stored value is
    // replaced by the full entry it selected. With no selection, as with an empty or missing list,
    // the loaded value is kept unchanged.
    s.originCountry = m_country->currentIndex() >= 0 ? m_country->currentText() : m_loadedCountry;
    return s;
}

int GeneralPage::countryIndex(const CountryList& countries, const QString& country)
{
    const std::optional<std::size_t> index = countries.indexByDropDownSearch(country);
    return index ? static_cast<int>(*index) : -1;
}

void GeneralPage::updatePostCodeCaption()
{
    const QString caption = m_country->currentText() == kZipCodeCountry
                                ? QStringLiteral("From Zip Code:")
                                : QStringLiteral("From Post Code:");
    // The caption goes to the label and to both accessible names, so a screen reader announces the
    // edit box with the same words as the label.
    m_postCodeCaption->setText(caption);
    m_postCodeCaption->setAccessibleName(caption);
    m_postCode->setAccessibleName(caption);
}

void GeneralPage::editCustomText()
{
    // Modal. Its result is not looked at, and the page holds none of the custom text itself.
    CustomTextDialog dialog(this);
    dialog.exec();
}
