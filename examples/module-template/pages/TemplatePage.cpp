/*
 * The module's options page: a form of three labelled line edits, filled from the options read
 * from one settings section and checked and taken back by UpdateData. DestroyWindow writes the
 * kept options to that section and deletes the page. The exported factory is the one name the
 * module looks up in this file; it turns any exception into a null page so nothing throws across
 * the boundary.
 */
#include "TemplatePage.h"

#include "../src/PageFile.h"
#include "../src/WeightTable.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

TemplatePage::TemplatePage(QWidget* parent, std::string section)
    : QWidget(parent), m_section(std::move(section)), m_options(TemplateOptions::read(m_section))
{
    setObjectName(QStringLiteral("TemplatePage"));
    setLayout(new QFormLayout);
    m_service = addField("&Service:", "service", "The name the quote carries in the table");
    m_transitTime = addField("&Transit time:", "transitTime", "Shown in the Time column");
    m_rates = addField("&Rates:", "rates",
                       "Grams and price of each step, lightest first: 500:3.90 2000:6.50");
    // Must follow the three addField calls, since it writes into the fields they return.
    UpdateData(false);
    hide();
}

QLineEdit* TemplatePage::addField(const char* label, const char* objectName, const char* tip)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setToolTip(QString::fromUtf8(tip));
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    caption->setBuddy(field);
    // "&Service:" gives the accessible name "Service": the mnemonic sign and the colon are shown
    // only in the caption.
    field->setAccessibleName(caption->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')));
    // layout() is the QFormLayout set in the constructor, so addField may only be called after
    // setLayout.
    static_cast<QFormLayout*>(layout())->addRow(caption, field);
    return field;
}

bool TemplatePage::UpdateData(bool saveAndValidate)
{
    if (!saveAndValidate) {
        m_service->setText(QString::fromStdString(m_options.service));
        m_transitTime->setText(QString::fromStdString(m_options.transitTime));
        m_rates->setText(QString::fromStdString(m_options.rates));
        return true;
    }
    // Rates is checked before anything is stored: when it fails, none of the three options changes
    // and the focus goes to the field at fault.
    const std::string rates = m_rates->text().trimmed().toStdString();
    if (!WeightTable::parse(rates)) {
        m_rates->setFocus();
        return false;
    }
    m_options.service = m_service->text().trimmed().toStdString();
    m_options.transitTime = m_transitTime->text().trimmed().toStdString();
    m_options.rates = rates;
    return true;
}

bool TemplatePage::DestroyWindow()
{
    m_options.write(m_section);
    // Nothing may touch the page after this line; the return uses no member.
    delete this;
    return true;
}

extern "C" __attribute__((visibility("default"))) RQMOptionsPage*
CreateTemplatePage(void* parent, const char* section)
{
    try {
        // A null section becomes the empty string, since a std::string built from a null pointer
        // is undefined.
        return new TemplatePage(static_cast<QWidget*>(parent), section ? section : "");
    } catch (...) {
        return nullptr;
    }
}
