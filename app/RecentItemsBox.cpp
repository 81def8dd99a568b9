#include "app/RecentItemsBox.h"

#include "recent/ItemFormTexts.h"

#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace {

void setBox(QLineEdit* box, const std::string& text)
{
    box->setText(QString::fromStdString(text));
}

} // namespace

RecentItemsBox::RecentItemsBox(const ShipmentControls& controls, const ShipmentForm& form,
                               QObject* parent)
    : QObject(parent), m_controls(controls), m_form(form)
{
    QComboBox* box = m_controls.recentItems;
    box->setEnabled(true);
    // A typed name is listed when its run remembers it, not when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    // Names differing only in case are different items; Enter must not swap one for the other.
    if (QCompleter* completer = box->completer())
        completer->setCaseSensitivity(Qt::CaseSensitive);
    connect(box, &QComboBox::textActivated, this, &RecentItemsBox::choose);
}

void RecentItemsBox::load()
{
    m_items.load();
    QComboBox* box = m_controls.recentItems;
    box->clear();
    for (const std::string& name : m_items.listedNames())
        box->addItem(QString::fromStdString(name));
    box->setCurrentIndex(-1);
    box->clearEditText();
}

QString RecentItemsBox::remember(const RateQuery& request)
{
    DataLocations::makeFolderFor(m_items.path());
    const RecentItems::Change change = m_items.remember(request);
    // Also a name another process stored first: this box has not listed it yet.
    QComboBox* box = m_controls.recentItems;
    const QString name = QString::fromStdString(request.itemName);
    if (box->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        const QString typed = box->currentText();
        box->addItem(name);
        box->setEditText(typed);
    }
    return change.failure;
}

void RecentItemsBox::choose(const QString& name)
{
    const RateQuery* item = m_items.find(name.toStdString());
    if (!item)
        return;
    const bool metric = m_form.metric();
    const ItemFormTexts texts = ItemFormTexts::of(*item, metric);
    if (m_controls.postCode->text().isEmpty())
        setBox(m_controls.postCode, texts.postCode);
    setBox(m_controls.weight, texts.weight);
    if (!metric)
        setBox(m_controls.ounces, texts.ounces);
    setBox(m_controls.height, texts.height);
    setBox(m_controls.width, texts.width);
    setBox(m_controls.length, texts.length);
    setBox(m_controls.value, texts.value);
}
