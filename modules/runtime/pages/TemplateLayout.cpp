#include "modules/runtime/pages/TemplateLayout.h"

#include <QWidget>

#include <algorithm>
#include <map>

namespace {

// Room kept between a grown control and what it pushes, and inside a frame's edge.
constexpr int kGapUnits = 2;
constexpr int kFrameMarginUnits = 3;
// Half the height of a text line, which is eight vertical units.
constexpr int kFrameLineUnits = 4;

} // namespace

TemplateLayout::TemplateLayout(const DialogUnits& units) : m_units(units) {}

void TemplateLayout::add(QWidget* control, DialogPlace place, Kind kind)
{
    m_entries.push_back({control, place, kind});
}

void TemplateLayout::measure()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        entry.left = m_units.x(entry.place.x);
        entry.width = m_units.x(entry.place.x + entry.place.width) - entry.left;
        if (entry.kind == Kind::Captioned || entry.kind == Kind::Text)
            entry.width = std::max(entry.width, entry.control->sizeHint().width());
        for (std::size_t f = 0; f < m_entries.size(); ++f) {
            if (f != i && m_entries[f].kind == Kind::Frame &&
                m_entries[f].place.contains(entry.place))
                entry.frame = static_cast<int>(f);
        }
    }
    // A frame holds its grown contents.
    for (const Entry& entry : m_entries) {
        if (entry.frame < 0)
            continue;
        Entry& frame = m_entries[static_cast<std::size_t>(entry.frame)];
        frame.width = std::max(frame.width, entry.left + entry.width +
                                                m_units.x(kFrameMarginUnits) - frame.left);
    }
}

int TemplateLayout::neededShift(const Entry& entry) const
{
    int shift = entry.frame < 0 ? 0 : m_entries[static_cast<std::size_t>(entry.frame)].shift;
    for (const Entry& other : m_entries) {
        const bool leftOfEntry = other.place.x + other.place.width <= entry.place.x;
        if (&other == &entry || !leftOfEntry || !other.place.sharesRowsWith(entry.place))
            continue;
        const int otherRight = other.left + other.shift + other.width + m_units.x(kGapUnits);
        shift = std::max(shift, otherRight - entry.left);
    }
    return shift;
}

void TemplateLayout::shiftColumn(std::vector<Entry*>& column)
{
    int shift = 0;
    for (const Entry* entry : column)
        shift = std::max(shift, neededShift(*entry));
    for (Entry* entry : column)
        entry->shift = shift;
}

void TemplateLayout::apply()
{
    measure();
    // Left to right, a column at a time: what a control pushes lies further right.
    std::map<int, std::vector<Entry*>> columns;
    for (Entry& entry : m_entries)
        columns[entry.place.x].push_back(&entry);
    for (auto& [x, column] : columns)
        shiftColumn(column);
    for (const Entry& entry : m_entries) {
        int top = entry.place.y;
        // The frames of the templates draw their line half a text line below their top, where
        // the caption above them ends.
        if (entry.kind == Kind::Frame)
            top += kFrameLineUnits;
        // Edges rounded rather than sizes, so that controls the template stacks do not overlap.
        const int bottom = m_units.y(entry.place.y + entry.place.height);
        const bool ownHeight =
            entry.kind == Kind::List || entry.kind == Kind::Text || entry.kind == Kind::Field;
        const int height = ownHeight ? entry.control->sizeHint().height() : bottom - m_units.y(top);
        entry.control->setGeometry(entry.left + entry.shift, m_units.y(top), entry.width, height);
    }
}
