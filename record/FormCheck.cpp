/*
 * Checks the shipment form's boxes one at a time in tab order and turns the first bad one into a
 * status-line sentence that starts with that box's caption. Country and post code come first, then
 * the weight (kilograms, or whole pounds and ounces), the optional value and the three sides. A
 * number counts only when it starts the box and FormNumber reads it as positive, so letters, "0"
 * or a negative number are refused. Text after a number ("2 kg") is accepted, because FormNumber
 * reads only the leading number.
 */
#include "record/FormCheck.h"

#include "record/FormNumber.h"

namespace {

using Box = FormCheck::Box;
using Problem = FormCheck::Problem;

bool isDigitAt(const QString& text, qsizetype at)
{
    return at < text.size() && text.at(at) >= u'0' && text.at(at) <= u'9';
}

// Whether the text begins, after blanks, with a number the form reads.
bool startsWithNumber(const QString& text)
{
    const QString t = text.trimmed();
    // One optional sign, then an optional point, so "-.5" and ".5" count while "." and "-" alone
    // do not.
    qsizetype at = (!t.isEmpty() && (t.at(0) == u'+' || t.at(0) == u'-')) ? 1 : 0;
    if (at < t.size() && t.at(at) == u'.')
        ++at;
    return isDigitAt(t, at);
}

// A whole-number box whose text goes on with decimals ("2.5", "2,5"): they would be dropped.
bool hasDecimals(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype at = (!t.isEmpty() && (t.at(0) == u'+' || t.at(0) == u'-')) ? 1 : 0;
    while (isDigitAt(t, at))
        ++at;
    // A point or comma counts only with a digit after it: "2." and "2," return false, "2.5" and
    // "2,5" return true.
    return at < t.size() && (t.at(at) == u'.' || t.at(at) == u',') && isDigitAt(t, at + 1);
}

// The box's caption says which word the user knows.
QString codeWord(const QString& caption)
{
    return caption.contains(QStringLiteral("Zip")) ? QStringLiteral("zip code")
                                                   : QStringLiteral("post code");
}

QString named(const QString& caption, const QString& advice)
{
    // Drops one trailing colon and every '&', so the caption "&Weight:" gives "Weight: " before
    // the advice.
    QString name = caption.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    name.remove(u'&');
    return name + QStringLiteral(": ") + advice;
}

std::optional<Problem> wholeNumberProblem(Box box, const char* caption, const QString& text,
                                          const char* unit)
{
    // An empty box passes here and reads as 0 in the pounds-or-ounces test that follows; "-3"
    // fails on its sign, "2.5" on its decimals, while "3 lb" passes as 3.
    if (text.trimmed().isEmpty() ||
        (startsWithNumber(text) && !hasDecimals(text) && FormNumber::whole(text) >= 0))
        return std::nullopt;
    return Problem{
        box, named(QString::fromLatin1(caption),
                   QStringLiteral("enter a whole number of %1").arg(QString::fromLatin1(unit)))};
}

std::optional<Problem> weightProblem(const FormCheck::Typed& typed)
{
    if (typed.metric) {
        // A metric weight must read above zero, so an empty box, "0" and "abc" all fail.
        if (startsWithNumber(typed.weight) && FormNumber::decimal(typed.weight) > 0)
            return std::nullopt;
        return Problem{Box::Weight,
                       named(QStringLiteral("Weight"),
                             QStringLiteral("enter the weight in kilograms, like 1.5"))};
    }
    if (auto problem = wholeNumberProblem(Box::Weight, "Weight", typed.weight, "pounds"))
        return problem;
    if (auto problem = wholeNumberProblem(Box::Ounces, "Ounces", typed.ounces, "ounces"))
        return problem;
    // Both boxes can hold valid whole numbers and still weigh nothing: "0" pounds with empty
    // ounces fails here.
    if (FormNumber::whole(typed.weight) > 0 || FormNumber::whole(typed.ounces) > 0)
        return std::nullopt;
    return Problem{Box::Weight, named(QStringLiteral("Weight"),
                                      QStringLiteral("enter the weight in pounds (and ounces)"))};
}

std::optional<Problem> sideProblem(Box box, const char* caption, const QString& text, bool metric)
{
    // Each side must read above zero; the lowercased caption names it in the advice, as in "enter
    // the height in inches".
    if (startsWithNumber(text) && FormNumber::decimal(text) > 0)
        return std::nullopt;
    const QString side = QString::fromLatin1(caption).toLower();
    return Problem{box, named(QString::fromLatin1(caption),
                              QStringLiteral("enter the %1 in %2")
                                  .arg(side, metric ? QStringLiteral("centimetres")
                                                    : QStringLiteral("inches")))};
}

} // namespace

std::optional<FormCheck::Problem> FormCheck::firstProblem(const Typed& typed)
{
    if (typed.country.isEmpty())
        return Problem{Box::Country,
                       named(typed.countryCaption, QStringLiteral("choose a country in the list"))};
    if (typed.postCodeNeeded && typed.postCode.trimmed().isEmpty()) {
        const QString code = codeWord(typed.postCodeCaption);
        return Problem{Box::PostCode,
                       named(typed.postCodeCaption,
                             QStringLiteral("enter the %1 for %2").arg(code, typed.country))};
    }
    // The pattern fit is checked whatever postCodeNeeded says, so a typed code that the pattern
    // refuses still blocks the form.
    if (!typed.postCodeFits) {
        const QString code = codeWord(typed.postCodeCaption);
        return Problem{
            Box::PostCode,
            named(typed.postCodeCaption, QStringLiteral("\"%1\" is not a %2 of %3")
                                             .arg(typed.postCode.trimmed(), code, typed.country))};
    }
    if (auto problem = weightProblem(typed))
        return problem;
    // An empty value is allowed and "0" passes; only a box that does not start with a number, or
    // that reads as negative, fails.
    if (!typed.value.trimmed().isEmpty() &&
        (!startsWithNumber(typed.value) || FormNumber::decimal(typed.value) < 0))
        return Problem{Box::Value, named(QStringLiteral("Value"),
                                         QStringLiteral("enter an amount in figures, like 49.95, "
                                                        "or leave it empty"))};
    if (auto problem = sideProblem(Box::Length, "Length", typed.length, typed.metric))
        return problem;
    if (auto problem = sideProblem(Box::Height, "Height", typed.height, typed.metric))
        return problem;
    return sideProblem(Box::Width, "Width", typed.width, typed.metric);
}

std::optional<QString> FormCheck::homeProblem(const QString& homePostCode, bool postCodeNeeded)
{
    // Reported only when the country needs a code and the home code is empty or only blanks.
    if (!postCodeNeeded || !homePostCode.trimmed().isEmpty())
        return std::nullopt;
    return QStringLiteral("Your own post code is not set: set your post code in Config \u2192 "
                          "General");
}

bool FormCheck::isBlank(const Typed& typed)
{
    // The country choice and the unit toggle are not checked here, so a form with only a country
    // chosen still counts as blank.
    for (const QString* box : {&typed.postCode, &typed.weight, &typed.ounces, &typed.value,
                               &typed.length, &typed.height, &typed.width}) {
        if (!box->trimmed().isEmpty())
            return false;
    }
    return true;
}
