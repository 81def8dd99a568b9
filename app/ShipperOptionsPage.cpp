#include "app/ShipperOptionsPage.h"

#include "app/DialogLayout.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

namespace {

const QString kModuleSuffix = QStringLiteral(".rqm");

// The page's size in dialog units.
constexpr int kWidth = 255;
constexpr int kHeight = 115;

QStringList moduleTitles()
{
    QStringList titles;
    const QDir current = QDir::current();
    for (const QFileInfo& file :
         current.entryInfoList({QStringLiteral("*") + kModuleSuffix}, QDir::Files))
        titles << file.completeBaseName();
    titles.sort(Qt::CaseInsensitive);
    return titles;
}

} // namespace

ShipperOptionsPage::ShipperOptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("148"));
    const DialogLayout l(this);
    setFixedSize(l.units().size(kWidth, kHeight));
    m_modules = l.dropDownList(1016, QString(), {70, 3, 100, 12});
    l.label(QStringLiteral("Shipper Module:"), {5, 4, 63, 10}, m_modules);
    m_modules->addItems(moduleTitles());
    m_modules->setCurrentIndex(m_modules->count() > 0 ? 0 : -1);
    connect(m_modules, &QComboBox::currentIndexChanged, this, &ShipperOptionsPage::changeModule);
    changeModule();
}

void ShipperOptionsPage::save()
{
    m_host.save();
}

void ShipperOptionsPage::discard()
{
    m_host.discard();
}

void ShipperOptionsPage::changeModule()
{
    m_host.save();
    if (m_modules->currentIndex() < 0)
        return;
    m_host.show(QDir::current().filePath(m_modules->currentText() + kModuleSuffix));
    if (QWidget* page = m_host.pageWidget())
        followInTabOrder(m_modules, page);
}

void ShipperOptionsPage::followInTabOrder(QWidget* first, QWidget* page)
{
    // A page made after the dialog's buttons would otherwise be reached only after them. Its own
    // order among its controls is kept.
    QWidgetList controls;
    for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w);
         w = w->nextInFocusChain())
        controls << w;
    QWidget* previous = first;
    for (QWidget* control : controls) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
