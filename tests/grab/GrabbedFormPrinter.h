/*
 * Gives gtest equality and full-form failure output for GrabbedForm. fieldsOf ties all nine fields
 * into a tuple of references, operator== compares two such tuples member by member, and PrintTo
 * writes each field.
 */
#pragma once

#include "grab/GrabbedForm.h"

#include <ostream>
#include <tuple>

inline auto fieldsOf(const GrabbedForm& form)
{
    return std::tie(form.country, form.postCode, form.weight, form.ounces, form.height, form.width,
                    form.length, form.value, form.dataFound);
}

inline bool operator==(const GrabbedForm& left, const GrabbedForm& right)
{
    return fieldsOf(left) == fieldsOf(right);
}

// Every control, "-" for one not written, so a failure shows the whole form.
inline void PrintTo(const GrabbedForm& form, std::ostream* out)
{
    // A written box prints quoted, so an emptied box shows as "" and stays distinct from "-" for
    // one never written.
    const auto text = [](const std::optional<std::string>& value) {
        return value ? "\"" + *value + "\"" : std::string("-");
    };
    *out << "{country " << (form.country ? std::to_string(*form.country) : std::string("-"))
         << ", zip " << text(form.postCode) << ", weight " << text(form.weight) << ", ounces "
         << text(form.ounces) << ", height " << text(form.height) << ", width " << text(form.width)
         << ", length " << text(form.length) << ", value " << text(form.value) << ", dataFound "
         << form.dataFound << "}";
}
