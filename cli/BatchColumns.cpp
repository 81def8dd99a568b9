#include "cli/BatchColumns.h"

#include "record/CarrierText.h"

#include <QRegularExpression>

namespace {

constexpr int kAbsent = -1;

// What "from" may hold: the direction flag of --from, given or not.
std::optional<bool> directionFlag(const QString& text)
{
    static const QStringList given{QStringLiteral("1"), QStringLiteral("yes"), QStringLiteral("y"),
                                   QStringLiteral("true"), QStringLiteral("x")};
    static const QStringList notGiven{QStringLiteral("0"), QStringLiteral("no"),
                                      QStringLiteral("n"), QStringLiteral("false")};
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

std::optional<BatchColumns> BatchColumns::fromHeader(const QStringList& header,
                                                     QStringList* ignored, QString* error)
{
    BatchColumns columns;
    columns.m_index.fill(kAbsent);
    for (int at = 0; at < header.size(); ++at) {
        const QString name = header.at(at).toLower();
        bool known = false;
        for (int column = 0; column < kColumnCount; ++column) {
            if (name == QLatin1String(names()[static_cast<std::size_t>(column)]) &&
                columns.m_index[static_cast<std::size_t>(column)] == kAbsent) {
                columns.m_index[static_cast<std::size_t>(column)] = at;
                known = true;
            }
        }
        if (!known && !ignored->contains(header.at(at)))
            ignored->append(header.at(at));
    }
    QStringList missing;
    for (const Column column : {To, Weight, Length, Height, Width}) {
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
    return at == kAbsent || at >= row.size() ? QString() : row.at(at);
}

std::optional<BatchColumns::Order> BatchColumns::order(const QStringList& row, QString* error) const
{
    Order order;
    order.reference = value(row, Reference);
    CliArguments& arguments = order.arguments;
    arguments.country = value(row, To);
    arguments.postCode = value(row, Zip);
    arguments.weight = value(row, Weight);
    arguments.length = value(row, Length);
    arguments.height = value(row, Height);
    arguments.width = value(row, Width);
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
    const std::optional<bool> typedIsOrigin = directionFlag(value(row, From));
    if (!typedIsOrigin) {
        *error = QStringLiteral("from: \"%1\" is neither yes nor no")
                     .arg(CarrierText::blanked(value(row, From)));
        return std::nullopt;
    }
    arguments.typedIsOrigin = *typedIsOrigin;
    return order;
}
