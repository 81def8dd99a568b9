/*
 * Maps the header row of a shop's order export to the batch columns and turns each data row into
 * CLI arguments. fromHeader assigns headers to columns, first from the user's --columns mapping
 * (parsed by mappingFrom) and then from a list of known names, and notes any unit written in
 * brackets. order then reads a row through that index, adds units to bare numbers and folds a
 * separate ounces column into the weight. fromHeader must succeed before value, measure or order
 * is used.
 */
#include "cli/BatchColumns.h"

#include "record/CarrierText.h"

#include <QRegularExpression>

#include <vector>

namespace {

// Index of a column that the header row does not have.
constexpr int kAbsent = -1;

// The names shops' exports give each column, compared without case, blanks and punctuation.
const std::array<std::vector<const char*>, BatchColumns::kColumnCount>& knownNames()
{
    // Entries follow the Column order, the same as names(). Each is compared with a header's key
    // from headerName, so "Ship-to Country" matches "shiptocountry".
    static const std::array<std::vector<const char*>, BatchColumns::kColumnCount> names{{
        {"order", "ordernumber", "orderid", "orderno", "name", "reference"},
        {"to", "country", "shippingcountry", "shiptocountry", "destinationcountry", "countrycode",
         "shippingcountrycode"},
        {"zip", "zipcode", "postcode", "postalcode", "shippingzip", "shippingzipcode",
         "shippingpostcode", "shippingpostalcode"},
        {"weight", "shippingweight", "packageweight"},
        {"ounces"},
        {"length", "packagelength"},
        {"height", "packageheight"},
        {"width", "packagewidth"},
        {"value", "declaredvalue", "subtotal", "ordersubtotal"},
        {"from"},
    }};
    return names;
}

// A header's name without case, blanks and punctuation, and the unit in brackets after it.
struct HeaderName
{
    QString key;
    QString unit; // "lb", "oz", "kg", "g", "in" or "cm"; empty for none or another
};

// Case is ignored, so "Pounds" and "LBS" both give "lb"; an unknown spelling gives an empty unit.
QString unitWritten(const QString& text)
{
    static const std::pair<QStringList, QString> units[] = {
        {{QStringLiteral("lb"), QStringLiteral("lbs"), QStringLiteral("pound"),
          QStringLiteral("pounds")},
         QStringLiteral("lb")},
        {{QStringLiteral("oz"), QStringLiteral("ounce"), QStringLiteral("ounces")},
         QStringLiteral("oz")},
        {{QStringLiteral("kg"), QStringLiteral("kgs"), QStringLiteral("kilograms")},
         QStringLiteral("kg")},
        {{QStringLiteral("g"), QStringLiteral("gr"), QStringLiteral("grams")}, QStringLiteral("g")},
        {{QStringLiteral("in"), QStringLiteral("inch"), QStringLiteral("inches")},
         QStringLiteral("in")},
        {{QStringLiteral("cm")}, QStringLiteral("cm")},
    };
    const QString lower = text.toLower();
    for (const auto& [spellings, unit] : units) {
        if (spellings.contains(lower))
            return unit;
    }
    return QString();
}

HeaderName headerName(const QString& text)
{
    // Takes a trailing bracketed word in round or square brackets: "Weight (kg)" gives the name
    // "Weight" and the unit "kg". A bracketed word that is not a unit is still cut from the name,
    // and the unit stays empty.
    static const QRegularExpression unitAfter(
        QStringLiteral("^(.*?)\\s*[(\\[]\\s*([A-Za-z]+)\\s*[)\\]]\\s*$"));
    QString name = text;
    HeaderName header;
    const QRegularExpressionMatch match = unitAfter.match(text);
    if (match.hasMatch()) {
        name = match.captured(1);
        header.unit = unitWritten(match.captured(2));
    }
    for (const QChar c : name.toLower()) {
        if (c.isLetterOrNumber())
            header.key += c;
    }
    return header;
}

bool isWeightUnit(const QString& unit)
{
    return unit == QLatin1String("lb") || unit == QLatin1String("kg") ||
           unit == QLatin1String("g") || unit == QLatin1String("oz");
}

bool isLengthUnit(const QString& unit)
{
    return unit == QLatin1String("in") || unit == QLatin1String("cm");
}

// The unit a column's header gives its bare numbers, when it fits the column.
QString unitFor(BatchColumns::Column column, const QString& unit)
{
    // A unit that does not suit the column is dropped, so "Length (kg)" keeps no unit, and every
    // other column ignores units.
    switch (column) {
    case BatchColumns::Weight:
        return isWeightUnit(unit) ? unit : QString();
    case BatchColumns::Length:
    case BatchColumns::Height:
    case BatchColumns::Width:
        return isLengthUnit(unit) ? unit : QString();
    default:
        return QString();
    }
}

bool isBareNumber(const QString& text)
{
    // Accepts digits with an optional fraction only: "2.5" matches, while "2.5kg", "-1" and ".5"
    // do not.
    static const QRegularExpression number(QStringLiteral("^\\d+(?:\\.\\d+)?$"));
    return number.match(text).hasMatch();
}

// What "from" may hold: the direction flag of --from, given or not.
std::optional<bool> directionFlag(const QString& text)
{
    static const QStringList given{QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("y"),
                                   QStringLiteral("true"), QStringLiteral("x")};
    static const QStringList notGiven{QStringLiteral("0"), QStringLiteral("no"),
                                      QStringLiteral("n"), QStringLiteral("false")};
    // An empty cell counts as not given, so a row with no from value keeps typedIsOrigin false;
    // any unlisted word is refused.
    const QString lower = text.toLower();
    if (lower.isEmpty() || notGiven.contains(lower))
        return false;
    if (given.contains(lower))
        return true;
    return std::nullopt;
}

// "2" or "2lb" and "3" or "3oz" as "2lb3oz"; nothing when the weight carries another unit.
std::optional<QString> poundsAndOunces(const QString& weight, const QString& ounces)
{
    static const QRegularExpression wholePounds(QStringLiteral("^(\\d+)\\s*(lbs?)?$"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression ounceUnit(QStringLiteral("\\s*oz$"),
                                              QRegularExpression::CaseInsensitiveOption);
    // An empty weight gives the ounces alone, so "3" becomes "3oz", and "2lb" with "3" gives
    // "2lb3oz". A decimal or another unit in the weight, such as "1.5" or "2kg", gives nothing.
    QString combined;
    if (!weight.isEmpty()) {
        const QRegularExpressionMatch pounds = wholePounds.match(weight);
        if (!pounds.hasMatch())
            return std::nullopt;
        combined = pounds.captured(1) + QStringLiteral("lb");
    }
    return combined + QString(ounces).remove(ounceUnit) + QStringLiteral("oz");
}

} // namespace

const std::array<const char*, BatchColumns::kColumnCount>& BatchColumns::names()
{
    static const std::array<const char*, kColumnCount> names{
        "order", "to", "zip", "weight", "ounces", "length", "height", "width", "value", "from",
    };
    return names;
}

std::optional<BatchColumns::Column> BatchColumns::columnNamed(const QString& name)
{
    // Matches the column names themselves, ignoring case, as --columns writes them: "Weight" gives
    // Weight.
    for (int column = 0; column < kColumnCount; ++column) {
        if (name.compare(QLatin1String(names()[static_cast<std::size_t>(column)]),
                         Qt::CaseInsensitive) == 0)
            return static_cast<Column>(column);
    }
    return std::nullopt;
}

namespace {

QString columnList()
{
    QStringList columns;
    for (const char* name : BatchColumns::names())
        columns.append(QString::fromLatin1(name));
    return columns.join(QLatin1Char(' '));
}

} // namespace

std::optional<BatchColumns::Mapping> BatchColumns::mappingFrom(const QString& text, QString* error)
{
    Mapping mapping;
    // Splits on commas outside double quotes. The quotes themselves are dropped, so order="Order,
    // No" stays one pair with the header Order, No.
    QStringList pairs{QString()};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            pairs.append(QString());
        else
            pairs.last() += c;
    }
    for (const QString& pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const std::optional<Column> column =
            equals > 0 ? columnNamed(pair.left(equals).trimmed()) : std::nullopt;
        // Each pair needs a known column before its first "=" and a nonblank header after it.
        // "=Order" and "zip=" both fail, and so does empty text, which gives one empty pair; error
        // must point to a string.
        if (!column || pair.mid(equals + 1).trimmed().isEmpty()) {
            *error = QStringLiteral("--columns: \"%1\" is not COLUMN=HEADER with a column of %2")
                         .arg(CarrierText::blanked(pair), columnList());
            return std::nullopt;
        }
        // The same column may be mapped twice; fromHeader then keeps whichever of those headers
        // comes first in the row.
        mapping.emplace_back(*column, pair.mid(equals + 1).trimmed());
    }
    return mapping;
}

std::optional<BatchColumns::Column> BatchColumns::columnMapped(const QString& header,
                                                               const Mapping& mapping)
{
    for (const auto& [column, name] : mapping) {
        // Both sides are trimmed and compared without case but are otherwise exact, so "Order No"
        // does not match "OrderNo".
        if (header.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return column;
    }
    return std::nullopt;
}

std::optional<BatchColumns::Column> BatchColumns::columnKnown(const QString& header)
{
    // Unlike columnMapped, this compares keys, so case, blanks, punctuation and a bracketed unit
    // do not matter: "Zip-Code" matches "zipcode".
    const QString key = headerName(header).key;
    for (int column = 0; column < kColumnCount; ++column) {
        for (const char* known : knownNames()[static_cast<std::size_t>(column)]) {
            if (key == QLatin1String(known))
                return static_cast<Column>(column);
        }
    }
    return std::nullopt;
}

std::optional<BatchColumns> BatchColumns::fromHeader(const QStringList& header,
                                                     const Settings& settings, QStringList* ignored,
                                                     QString* error)
{
    BatchColumns columns;
    columns.m_index.fill(kAbsent);
    columns.m_metric = settings.metric;
    // The headers the user named first, so that a column they take is not given to a name of
    // the table written before them.
    std::vector<bool> taken(static_cast<std::size_t>(header.size()), false);
    // The true pass places the mapped headers and the false pass places the rest by known names.
    // In each pass the leftmost header wins a column, and later headers for a column already taken
    // stay untaken.
    for (const bool mappedPass : {true, false}) {
        for (int at = 0; at < header.size(); ++at) {
            const std::optional<Column> mapped = columnMapped(header.at(at), settings.mapping);
            if (mapped.has_value() != mappedPass)
                continue;
            const std::optional<Column> column = mapped ? mapped : columnKnown(header.at(at));
            const auto slot = column ? static_cast<std::size_t>(*column) : 0;
            if (column && columns.m_index[slot] == kAbsent) {
                columns.m_index[slot] = at;
                // The unit comes from the header text even when the user mapped the header, so
                // "Weight (g)" mapped to weight still gives grams.
                columns.m_unit[slot] = unitFor(*column, headerName(header.at(at)).unit);
                taken[static_cast<std::size_t>(at)] = true;
            }
        }
    }
    // Each header not given a column is reported once in ignored, which must point to a list and
    // may already hold names from earlier.
    for (int at = 0; at < header.size(); ++at) {
        if (!taken[static_cast<std::size_t>(at)] && !ignored->contains(header.at(at)))
            ignored->append(header.at(at));
    }
    QStringList missing;
    for (const Column column : {To, Weight, Length, Height, Width}) {
        // A table with an ounces column may lack a weight column, because order then builds the
        // weight from the ounces alone.
        const bool weightFromOunces = column == Weight && columns.m_index[Ounces] != kAbsent;
        if (columns.m_index[column] == kAbsent && !weightFromOunces)
            missing.append(QString::fromLatin1(names()[column]));
    }
    if (!missing.isEmpty()) {
        *error = QStringLiteral("the header row has no column %1 (it names the columns, "
                                "for example order,to,zip,weight,length,height,width)")
                     .arg(missing.join(QStringLiteral(", ")));
        return std::nullopt;
    }
    return columns;
}

QString BatchColumns::value(const QStringList& row, Column column) const
{
    const int at = m_index[static_cast<std::size_t>(column)];
    // A short row, or a column the header lacks, reads as empty.
    return at == kAbsent || at >= row.size() ? QString() : row.at(at);
}

// A bare number takes its header's unit, else the form's units ("Metric").
QString BatchColumns::measure(const QStringList& row, Column column) const
{
    const QString written = value(row, column);
    // Text that is not a bare number, such as "2 kg" or an empty cell, is returned unchanged.
    if (!isBareNumber(written))
        return written;
    const QString& unit = m_unit[static_cast<std::size_t>(column)];
    if (!unit.isEmpty())
        return written + unit;
    // With no unit in the header, the form's units decide: "4" becomes "4kg" or "4lb" for weight,
    // and "4cm" or "4in" for the sides.
    if (column == Weight)
        return written + (m_metric ? QStringLiteral("kg") : QStringLiteral("lb"));
    return written + (m_metric ? QStringLiteral("cm") : QStringLiteral("in"));
}

std::optional<BatchColumns::Order> BatchColumns::order(const QStringList& row, QString* error) const
{
    Order order;
    order.reference = value(row, Reference);
    CliArguments& arguments = order.arguments;
    arguments.country = value(row, To);
    arguments.postCode = value(row, Zip);
    // With an ounces column the weight is taken raw, since poundsAndOunces accepts only whole
    // pounds with at most "lb" or "lbs", and measure could have added "kg".
    arguments.weight = value(row, Ounces).isEmpty() ? measure(row, Weight) : value(row, Weight);
    arguments.length = measure(row, Length);
    arguments.height = measure(row, Height);
    arguments.width = measure(row, Width);
    arguments.value = value(row, Value);
    const QString ounces = value(row, Ounces);
    if (!ounces.isEmpty()) {
        const std::optional<QString> weight = poundsAndOunces(arguments.weight, ounces);
        if (!weight) {
            *error = QStringLiteral("weight: \"%1\" is not whole pounds, so ounces cannot be "
                                    "added to it")
                         .arg(CarrierText::blanked(arguments.weight));
            return std::nullopt;
        }
        arguments.weight = *weight;
    }
    // These checks run after the ounces merge, so a row with ounces but an empty weight cell still
    // has a weight.
    const std::pair<Column, const QString*> required[] = {
        {To, &arguments.country},    {Weight, &arguments.weight}, {Length, &arguments.length},
        {Height, &arguments.height}, {Width, &arguments.width},
    };
    for (const auto& [column, text] : required) {
        if (text->isEmpty()) {
            *error = QStringLiteral("%1 is empty").arg(QString::fromLatin1(names()[column]));
            return std::nullopt;
        }
    }
    // A row with no from column reads empty here and so counts as not given.
    const std::optional<bool> typedIsOrigin = directionFlag(value(row, From));
    if (!typedIsOrigin) {
        *error = QStringLiteral("from: \"%1\" is neither yes nor no")
                     .arg(CarrierText::blanked(value(row, From)));
        return std::nullopt;
    }
    arguments.typedIsOrigin = *typedIsOrigin;
    return order;
}
