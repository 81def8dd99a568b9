#pragma once

#include "dialogunits/DialogUnits.h"

#include <vector>

class QWidget;

// Places a page's controls at their template places in the page's dialog units. The templates
// were drawn for a narrower font than most: a control whose caption needs more room grows to
// the right, and what stands to its right moves along, together with the controls of the same
// column and the contents of a moved frame, so that nothing is cut and nothing overlaps while
// the template's order and alignment stay. The page's own size stays that of its template.
class TemplateLayout
{
public:
    explicit TemplateLayout(const DialogUnits& units);

    enum class Kind
    {
        Captioned, // grows to its caption
        Text,      // grows to its caption, and takes a line of text from its top
        Frame,     // holds the controls inside its place
        List,      // a drop-down list: the template height includes the dropped-down part
        Field,     // a text box: its template width, its own height
        Fixed      // a list view or the like: its template place
    };

    void add(QWidget* control, DialogPlace place, Kind kind);
    // Gives every control added its geometry.
    void apply();

private:
    struct Entry
    {
        QWidget* control;
        DialogPlace place;
        Kind kind;
        int left = 0;   // template place in pixels
        int width = 0;  // what the control needs in pixels, at least its template width
        int shift = 0;  // how far it moves right, in pixels
        int frame = -1; // the entry of the frame around it
    };

    void measure();
    void shiftColumn(std::vector<Entry*>& column);
    int neededShift(const Entry& entry) const;

    DialogUnits m_units;
    std::vector<Entry> m_entries;
};
