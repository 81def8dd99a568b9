#pragma once

#include "app/ShipmentForm.h"
#include "locations/DataLocations.h"
#include "recent/RecentItems.h"

#include <QObject>

// The "Recent Items:" box and the named parcels behind it: the list is read when the window
// opens, a run with a name remembers its parcel, and choosing a name puts that parcel back into
// the form (a typed postal code stays).
class RecentItemsBox : public QObject
{
    Q_OBJECT

public:
    // An item chosen is put into the boxes in the units the form shows.
    RecentItemsBox(const ShipmentControls& controls, const ShipmentForm& form,
                   QObject* parent = nullptr);

    // Replaces the box's list with the data file's names; the box's text stays empty.
    void load();
    // Called with the request of each run whose name is not empty, before any module is asked.
    // Empty when the data file holds the item; otherwise a line for the user saying why not.
    QString remember(const RateQuery& request);

private:
    void choose(const QString& name);

    ShipmentControls m_controls;
    const ShipmentForm& m_form;
    RecentItems m_items{DataLocations::ofThisProgram().recentItemsFile()};
};
