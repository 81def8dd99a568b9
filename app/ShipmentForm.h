#pragma once

#include "countries/CountryList.h"
#include "grab/GrabbedForm.h"
#include "record/FormCheck.h"
#include "record/FormValues.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

// The boxes of the shipment form, made and placed by the window.
struct ShipmentControls
{
    QComboBox* recentItems = nullptr;
    QAbstractButton* direction = nullptr;
    QComboBox* country = nullptr;
    QLabel* postCodeCaption = nullptr;
    QLineEdit* postCode = nullptr;
    QLineEdit* weight = nullptr;
    QLineEdit* ounces = nullptr;
    QLineEdit* value = nullptr;
    QLineEdit* length = nullptr;
    QLineEdit* height = nullptr;
    QLineEdit* width = nullptr;
    QLabel* unitsHint = nullptr;
};

// A parcel as typed into the boxes, each text as it would stand in its box.
struct TypedParcel
{
    QString country; // a name, code or unique start, as CountryNames finds it
    QString postCode;
    QString weight;
    QString ounces;
    QString length;
    QString height;
    QString width;
    QString value;
    bool typedIsOrigin = false;
};

// The behaviour of the shipment form: the country list, the units, the captions that follow
// the country and the direction, and reading the boxes into form values.
class ShipmentForm : public QObject
{
    Q_OBJECT

public:
    // What the boxes hold, to put back exactly as it was: the country by its place in the list.
    struct Snapshot
    {
        int country = -1;
        TypedParcel boxes; // its country unused
    };

    ShipmentForm(const ShipmentControls& controls, QObject* parent = nullptr);

    // Replaces the country list; nothing is selected afterwards.
    void setCountries(CountryList countries);
    // Selects the first entry that begins with prefix, ignoring case; without one the
    // selection stays.
    void selectCountry(const QString& prefix);
    // The units hint, and the ounces box shown for pounds and ounces only. The boxes are read,
    // filled and grabbed into in these units until the next call, whatever another program
    // writes to the setting "Metric" meanwhile: a number is taken in the units shown beside it.
    void applyUnits(bool metric);
    bool metric() const { return m_metric; }
    // The direction toggle's caption and the postal-code caption.
    void updateCaptions();

    // Puts a parcel into the boxes, as if typed; an empty country leaves the selection.
    void fill(const TypedParcel& parcel);
    // Writes what a grab found; the controls it leaves out stay as they are.
    void applyGrab(const GrabbedForm& grabbed);
    Snapshot snapshot() const;
    void restore(const Snapshot& snapshot);
    // The name of an entry of the country list; empty for none.
    QString countryName(std::optional<std::size_t> index) const;
    const CountryList& countries() const { return m_countries; }
    // The selected entry of the country list, if any.
    std::optional<std::size_t> selectedIndex() const;
    // Every wording the two captions can take, so the window can make room for the longest.
    static QStringList directionCaptions();
    static QStringList postCodeCaptions();

    // The boxes as typed, in the units the form shows.
    FormValues values() const;
    // The texts and captions for the check before a run.
    FormCheck::Typed typed() const;
    QWidget* control(FormCheck::Box box) const;

signals:
    // The user typed into a box, chose a country or turned the direction round.
    void editedByUser();

private:
    void selectEntry(const CountryEntry* entry);
    // Every text box, as the parcel has it (the country and the direction are set apart).
    void setBoxes(const TypedParcel& parcel);
    QString selectedCountry() const;

    ShipmentControls m_controls;
    CountryList m_countries;
    bool m_metric = false;
};
