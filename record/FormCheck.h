#pragma once

#include <QString>

#include <optional>

// Whether the shipment form can be sent as typed, and if not, which box is wrong and what to put
// there, in words for the status line: "Weight: enter a whole number of pounds". A box the
// carriers would read as something else than what was typed (letters, "2.5" whole pounds) is
// wrong too, so no quote is ever for a parcel the user did not mean.
class FormCheck
{
public:
    enum class Box
    {
        Country,
        PostCode,
        Weight,
        Ounces,
        Value,
        Length,
        Height,
        Width,
    };

    // The boxes' texts and the captions they are shown with.
    struct Typed
    {
        bool metric = false;
        QString country; // the chosen entry; empty for none
        QString countryCaption;
        bool postCodeNeeded = false; // the country's entry has a post code pattern
        QString postCode;
        bool postCodeFits = true; // the country's pattern takes the code whole
        QString postCodeCaption;
        QString weight;
        QString ounces;
        QString value;
        QString length;
        QString height;
        QString width;
    };

    struct Problem
    {
        Box box = Box::Weight;
        QString text; // "Weight: enter a whole number of pounds"
    };

    // The first wrong box in the form's tab order; none when the form can be sent.
    static std::optional<Problem> firstProblem(const Typed& typed);
    // Every carrier is asked from the home address, which only Config sets: without the home post
    // code a carrier would only say that it does not serve the route.
    static std::optional<QString> homeProblem(const QString& homePostCode, bool postCodeNeeded);
    // Nothing typed into any box: a first, empty form.
    static bool isBlank(const Typed& typed);
};
