#pragma once

#include "grab/GrabText.h"
#include "grab/LabelPlaces.h"

#include <array>
#include <optional>
#include <string>

// A parcel's size written as three numbers ("30 x 20 x 15 cm", "14 x 10 x 6", `36" x 24" x 40"`,
// "12 by 10 by 8 inches"). One after a size label ("Dimensions", "Size", "Package", "Parcel",
// "Box", "Carton", "Paketmaße", "Dimensions du colis") wins over one written anywhere. The unit
// written after the last number counts (else the one after the first; none is inches). The
// order is the one the numbers' line names ("(L x W x H)", "L x B x H", "L x l x H"); where it
// names none, height, width, length.
class WrittenSize
{
public:
    enum class Side
    {
        Height,
        Width,
        Length,
    };

    static std::optional<WrittenSize> find(const GrabText& text, const LabelPlaces& labels);

    // The side as the form takes it: as written where the text's unit is the form's
    // (centimetres in metric, inches otherwise), else converted, with two decimals.
    std::string inFormUnits(Side side, bool metric) const;

private:
    enum class Unit
    {
        Inches,
        Centimetres,
        Millimetres,
    };

    WrittenSize(std::array<std::string, 3> sides, Unit unit)
        : m_sides(std::move(sides)), m_unit(unit)
    {
    }

    std::array<std::string, 3> m_sides; // height, width, length; points for decimals
    Unit m_unit;
};
