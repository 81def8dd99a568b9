/*
 * Drives the shipment form's widgets. It fills the country box from a country list, keeps the
 * direction and postal-code captions in step with the toggle and the selected country, and reads
 * the boxes into form values or into the texts checked before a run. The combo box index links
 * widgets and list: item i of the box is entry i of the list, and selecting, grabbing, snapshots
 * and reading all rely on this. Only user actions are forwarded as editedByUser; changes made by
 * code only refresh the captions.
 */
#include "app/ShipmentForm.h"

#include "countries/CountryNames.h"
#include "countries/PostCodeFit.h"
#include "record/FormNumber.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <string>
#include <utility>

namespace {

// Compared exactly: an entry written "usa" gets the post-code wording.
const QString kZipCodeCountry = QStringLiteral("USA");

QString directionCaption(bool typedIsOrigin)
{
    return typedIsOrigin ? QStringLiteral("From Country:") : QStringLiteral("To Country:");
}

// Only the exact text "USA" gives the zip wording; any other country, or none, gives the post-code
// wording. For example, origin typed with "USA" selected gives "From Zip Code:".
QString postCodeCaption(const QString& country, bool typedIsOrigin)
{
    const bool zip = country == kZipCodeCountry;
    if (typedIsOrigin)
        return zip ? QStringLiteral("From Zip Code:") : QStringLiteral("From Post Code:");
    return zip ? QStringLiteral("To Zip Code:") : QStringLiteral("To Post Code:");
}

QString unitsHint(bool metric)
{
    return metric ? QStringLiteral("(Use kg. cm.)") : QStringLiteral("(Use lbs.oz, in)");
}

void setIfGrabbed(QLineEdit* box, const std::optional<std::string>& text)
{
    if (text)
        box->setText(QString::fromStdString(*text));
}

double decimalIn(const QLineEdit* box)
{
    return FormNumber::decimal(box->text());
}

} // namespace

ShipmentForm::ShipmentForm(const ShipmentControls& controls, QObject* parent)
    : QObject(parent), m_controls(controls)
{
    // Captions follow toggled and currentIndexChanged, which also fire when code calls fill,
    // restore or setCountries. editedByUser below is tied to the user-only signals clicked,
    // activated and textEdited, so filling the form is not taken for an edit.
    connect(m_controls.direction, &QAbstractButton::toggled, this, &ShipmentForm::updateCaptions);
    connect(m_controls.country, &QComboBox::currentIndexChanged, this,
            &ShipmentForm::updateCaptions);
    connect(m_controls.direction, &QAbstractButton::clicked, this, &ShipmentForm::editedByUser);
    connect(m_controls.country, &QComboBox::activated, this, &ShipmentForm::editedByUser);
    for (QLineEdit* box :
         {m_controls.postCode, m_controls.weight, m_controls.ounces, m_controls.length,
          m_controls.height, m_controls.width, m_controls.value})
        connect(box, &QLineEdit::textEdited, this, &ShipmentForm::editedByUser);
}

void ShipmentForm::setCountries(CountryList countries)
{
    m_countries = std::move(countries);
    QStringList names;
    for (const CountryEntry& entry : m_countries.entries())
        names << CountryEntry::text(entry.name);
    m_controls.country->clear();
    m_controls.country->addItems(names);
    // -1 leaves the box empty, so a new list never selects its first country by itself.
    m_controls.country->setCurrentIndex(-1);
}

void ShipmentForm::selectCountry(const QString& prefix)
{
    selectEntry(m_countries.findByPrefix(prefix));
}

void ShipmentForm::selectEntry(const CountryEntry* entry)
{
    if (!entry)
        return;
    // The entry's offset within the list's storage is its item index, because setCountries adds
    // the names in list order. entry must therefore point into m_countries.entries().
    m_controls.country->setCurrentIndex(static_cast<int>(entry - m_countries.entries().data()));
}

void ShipmentForm::applyUnits(bool metric)
{
    m_metric = metric;
    m_controls.unitsHint->setText(unitsHint(metric));
    m_controls.unitsHint->setAccessibleName(unitsHint(metric));
    // Only the ounces box is hidden; in metric the weight box alone holds kilograms.
    m_controls.ounces->setVisible(!metric);
}

void ShipmentForm::updateCaptions()
{
    const bool typedIsOrigin = m_controls.direction->isChecked();
    const QString direction = directionCaption(typedIsOrigin);
    // Uses the box's shown text, so the zip wording needs the displayed item to read exactly
    // "USA".
    const QString postCode = postCodeCaption(selectedCountry(), typedIsOrigin);
    m_controls.direction->setText(direction);
    m_controls.direction->setAccessibleName(direction);
    m_controls.country->setAccessibleName(direction);
    m_controls.postCodeCaption->setText(postCode);
    m_controls.postCode->setAccessibleName(postCode);
}

void ShipmentForm::fill(const TypedParcel& parcel)
{
    m_controls.direction->setChecked(parcel.typedIsOrigin);
    // A typed country is found as the command line finds one; the home setting keeps its prefix.
    selectEntry(CountryNames(m_countries).find(parcel.country));
    setBoxes(parcel);
    // Runs last, once direction, country and boxes are set, so the captions also match when
    // neither signal fired because nothing changed.
    updateCaptions();
}

void ShipmentForm::setBoxes(const TypedParcel& parcel)
{
    m_controls.postCode->setText(parcel.postCode);
    m_controls.weight->setText(parcel.weight);
    m_controls.ounces->setText(parcel.ounces);
    m_controls.length->setText(parcel.length);
    m_controls.height->setText(parcel.height);
    m_controls.width->setText(parcel.width);
    m_controls.value->setText(parcel.value);
}

void ShipmentForm::applyGrab(const GrabbedForm& grabbed)
{
    // The grab gives a list index; an index past the list's end is ignored and does not clear the
    // selection.
    if (grabbed.country && *grabbed.country < m_countries.entries().size())
        m_controls.country->setCurrentIndex(static_cast<int>(*grabbed.country));
    setIfGrabbed(m_controls.postCode, grabbed.postCode);
    setIfGrabbed(m_controls.weight, grabbed.weight);
    setIfGrabbed(m_controls.ounces, grabbed.ounces);
    setIfGrabbed(m_controls.height, grabbed.height);
    setIfGrabbed(m_controls.width, grabbed.width);
    setIfGrabbed(m_controls.length, grabbed.length);
    setIfGrabbed(m_controls.value, grabbed.value);
}

ShipmentForm::Snapshot ShipmentForm::snapshot() const
{
    const ShipmentControls& c = m_controls;
    Snapshot snapshot;
    snapshot.country = c.country->currentIndex();
    TypedParcel& boxes = snapshot.boxes;
    boxes.typedIsOrigin = c.direction->isChecked();
    boxes.postCode = c.postCode->text();
    boxes.weight = c.weight->text();
    boxes.ounces = c.ounces->text();
    boxes.length = c.length->text();
    boxes.height = c.height->text();
    boxes.width = c.width->text();
    boxes.value = c.value->text();
    return snapshot;
}

void ShipmentForm::restore(const Snapshot& snapshot)
{
    const ShipmentControls& c = m_controls;
    c.direction->setChecked(snapshot.boxes.typedIsOrigin);
    // An index the box no longer holds, for example after a shorter list was set, falls back to no
    // selection.
    c.country->setCurrentIndex(snapshot.country < c.country->count() ? snapshot.country : -1);
    setBoxes(snapshot.boxes);
    updateCaptions();
}

QString ShipmentForm::countryName(std::optional<std::size_t> index) const
{
    if (!index || *index >= m_countries.entries().size())
        return QString();
    return CountryEntry::text(m_countries.entries()[*index].name);
}

std::optional<std::size_t> ShipmentForm::selectedIndex() const
{
    const int index = m_controls.country->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_countries.entries().size()))
        return std::nullopt;
    return static_cast<std::size_t>(index);
}

FormValues ShipmentForm::values() const
{
    FormValues form;
    form.metric = m_metric;
    // Metric reads a decimal weight. Otherwise pounds and ounces are read as whole numbers from
    // the two boxes, and the unused unit fields keep FormValues' defaults.
    if (form.metric) {
        form.kilograms = decimalIn(m_controls.weight);
    } else {
        form.pounds = FormNumber::whole(m_controls.weight->text());
        form.ounces = FormNumber::whole(m_controls.ounces->text());
    }
    form.length = decimalIn(m_controls.length);
    form.height = decimalIn(m_controls.height);
    form.width = decimalIn(m_controls.width);
    form.declaredValue = decimalIn(m_controls.value);
    form.itemName = m_controls.recentItems->currentText().toStdString();
    const int country = m_controls.country->currentIndex();
    // Without a valid selection, form.country is left as FormValues has it.
    if (country >= 0 && country < static_cast<int>(m_countries.entries().size()))
        form.country = m_countries.entries()[static_cast<std::size_t>(country)].name.toStdString();
    form.postCode = m_controls.postCode->text().toStdString();
    form.typedIsOrigin = m_controls.direction->isChecked();
    return form;
}

FormCheck::Typed ShipmentForm::typed() const
{
    const ShipmentControls& c = m_controls;
    FormCheck::Typed typed;
    typed.metric = m_metric;
    const std::optional<std::size_t> country = selectedIndex();
    typed.country = countryName(country);
    typed.countryCaption = c.direction->text();
    // A post code is needed only when the selected entry has a pattern that is not blank.
    typed.postCodeNeeded =
        country && !m_countries.entries()[*country].postCodePattern.trimmed().isEmpty();
    typed.postCode = c.postCode->text();
    // Counts as fitting when no country is selected or the box is blank. Only a non-blank code
    // with a selected country is tested against the entry.
    typed.postCodeFits = !country || typed.postCode.trimmed().isEmpty() ||
                         PostCodeFit::fits(m_countries.entries()[*country], typed.postCode);
    typed.postCodeCaption = c.postCodeCaption->text();
    typed.weight = c.weight->text();
    // A hidden ounces box counts for nothing.
    typed.ounces = typed.metric ? QString() : c.ounces->text();
    typed.value = c.value->text();
    typed.length = c.length->text();
    typed.height = c.height->text();
    typed.width = c.width->text();
    return typed;
}

QWidget* ShipmentForm::control(FormCheck::Box box) const
{
    const ShipmentControls& c = m_controls;
    switch (box) {
    case FormCheck::Box::Country:
        return c.country;
    case FormCheck::Box::PostCode:
        return c.postCode;
    case FormCheck::Box::Weight:
        return c.weight;
    case FormCheck::Box::Ounces:
        return c.ounces;
    case FormCheck::Box::Value:
        return c.value;
    case FormCheck::Box::Length:
        return c.length;
    case FormCheck::Box::Height:
        return c.height;
    case FormCheck::Box::Width:
        return c.width;
    }
    // Reached only for a value outside the listed enumerators; the weight box is the fallback.
    return c.weight;
}

QStringList ShipmentForm::directionCaptions()
{
    // The "To" wording comes first, then "From".
    return {directionCaption(false), directionCaption(true)};
}

QStringList ShipmentForm::postCodeCaptions()
{
    QStringList captions;
    // Four wordings: for each direction, the zip form (from "USA") and the post-code form (from
    // any other text, here empty).
    for (bool typedIsOrigin : {false, true})
        captions << postCodeCaption(kZipCodeCountry, typedIsOrigin)
                 << postCodeCaption(QString(), typedIsOrigin);
    return captions;
}

QString ShipmentForm::selectedCountry() const
{
    return m_controls.country->currentText();
}
