#pragma once

#include "batch/BatchOptions.h"
#include "batch/ParcelOptions.h"
#include "batch/RowSortKey.h"

#include <QString>
#include <QStringList>

#include <optional>

// The command line of quotera-cli, checked for form only: units and the country are read by
// their own parsers. The parcel options are those of a single parcel.
struct CliArguments : ParcelOptions
{
    enum class Format
    {
        Text,  // a table sized to its contents, amounts right-aligned
        Plain, // the clipboard's fixed-width text table
        Csv,
        Json,
        Html,   // the text of the clipboard's table copy as HTML, custom texts and links included
        Links,  // the text of the clipboard's links copy: "service - link" lines
        Script, // the web-shop form of the clipboard's script copy; domestic USA only
    };

    using SortKey = RowSortKey;

    QString grabFile;  // "-" for standard input
    QString batchFile; // an order list, "-" for standard input
    QString columns;   // --batch: headers named for columns, to="Ship Country",weight="Gross Wt"
    // --item: the name a parcel is remembered under, or, with no weight and no sizes, the
    // stored parcel to ask for.
    std::optional<QString> item;
    bool showParcel = false;      // print what --grab put into the form, ask no carrier
    Format format = Format::Text; // csv for --batch, unless given
    SortKey sortKey = SortKey::None;
    bool verbose = false;
    bool help = false;
    bool version = false;
    bool cheapest = false; // --batch: only the lowest total of each order
    int jobs = 2;          // --batch: orders quoted at once

    static constexpr int kMaxJobs = BatchOptions::kMaxJobs;

    // arguments without the program name. Returns nothing, with a one-line reason in *error,
    // for an unknown option, a missing value or a missing required option. With --grab the
    // parcel may come from the order text, so no parcel option is required.
    static std::optional<CliArguments> parse(const QStringList& arguments, QString* error);

    static QString usage();

    // Whether a weight or a size was given.
    bool hasParcel() const;
    // --item without weight, sizes or --grab: the parcel comes from the stored item.
    bool reusesItem() const { return item && !hasParcel() && grabFile.isEmpty(); }
    // What --batch takes of the options.
    BatchOptions batchOptions() const;
};
