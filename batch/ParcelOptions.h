#pragma once

#include <QString>

// One parcel as text, the way a command line or a row of an order list gives it: each value
// still to be read by its parser, with its unit written after it ("2lb3oz", "25.5cm").
struct ParcelOptions
{
    QString country; // a prefix of a country list entry
    QString postCode;
    QString weight;
    QString length;
    QString height;
    QString width;
    QString value;
    bool typedIsOrigin = false; // the address given is where the parcel comes from
};
