#include "app/ShipperOptionsPage.h"

#include "app/DialogLayout.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include <algorithm>

namespace {

const QString kModuleSuffix = QStringLiteral(".rqm");

// The page's size in dialog units.
constexpr int kWidth = 255;
constexpr int kHeight = 115;

// The modules as the list shows them: each title with its file, whose name may be written in
// any case ("Express.RQM").
void listModules(QComboBox* list)
{
    QFileInfoList files =
        QDir::current().entryInfoList({QStringLiteral("*") + kModuleSuffix}, QDir::Files);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& left, const QFileInfo& right) {
        return left.completeBaseName().compare(right.completeBaseName(), Qt::CaseInsensitive) < 0;
    });
    for (const QFileInfo& file : files)
        list->addItem(file.completeBaseName(), file.absoluteFilePath());
}

} // namespace

ShipperOptionsPage::ShipperOptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("148"));
    const DialogLayout l(this);
    setFixedSize(l.units().size(kWidth, kHeight));
    m_modules = l.dropDownList(1016, QString(), {70, 3, 100, 12});
    l.label(QStringLiteral("Shipper Module:"), {5, 4, 63, 10}, m_modules);
    listModules(m_modules);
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
    m_host.show(m_modules->currentData().toString());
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
