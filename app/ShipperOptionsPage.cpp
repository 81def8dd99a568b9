/*
 * Builds the page at a fixed size with a drop-down of module files sorted by title, and shows the
 * chosen module's options page through m_host. Each change of module first saves and unloads the
 * shown module, then shows the new file's page and puts it right after the drop-down in tab order.
 */
#include "app/ShipperOptionsPage.h"

#include "app/DialogLayout.h"

#include "query/ModuleHost.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {

// The page's size in dialog units.
constexpr int kWidth = 255;
constexpr int kHeight = 115;

// The module files in the order of their titles.
QStringList modulePathsByTitle()
{
    QStringList paths = ModuleHost::listModuleFiles();
    // A stable sort, so files whose titles are equal ignoring case keep the order the listing
    // gave.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& left, const QString& right) {
        return ModuleHost::fileTitle(left).compare(ModuleHost::fileTitle(right),
                                                   Qt::CaseInsensitive) < 0;
    });
    return paths;
}

} // namespace

ShipperOptionsPage::ShipperOptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("148"));
    const DialogLayout l(this);
    setFixedSize(l.units().size(kWidth, kHeight));
    m_modules = l.dropDownList(1016, QString(), {70, 3, 100, 12});
    l.label(QStringLiteral("Shipper Module:"), {5, 4, 63, 10}, m_modules);
    m_modulePaths = modulePathsByTitle();
    for (const QString& path : m_modulePaths)
        m_modules->addItem(ModuleHost::fileTitle(path));
    // The signal is connected only after this, so the constructor loads the first module by
    // calling changeModule itself.
    m_modules->setCurrentIndex(m_modules->count() > 0 ? 0 : -1);
    connect(m_modules, &QComboBox::currentIndexChanged, this, &ShipperOptionsPage::changeModule);
    changeModule();
}

void ShipperOptionsPage::save()
{
    m_host.saveAndUnload();
}

void ShipperOptionsPage::discard()
{
    m_host.discardAndUnload();
}

void ShipperOptionsPage::changeModule()
{
    m_host.saveAndUnload();
    const int index = m_modules->currentIndex();
    // With no files or no selection, the previous module is still saved and unloaded, and nothing
    // is shown.
    if (index < 0 || index >= m_modulePaths.size())
        return;
    m_host.show(m_modulePaths.at(index));
    if (QWidget* page = m_host.pageWidget())
        followInTabOrder(m_modules, page);
}

void ShipperOptionsPage::followInTabOrder(QWidget* first, QWidget* page)
{
    // A page made after the dialog's buttons would otherwise be reached only after them. Its own
    // order among its controls is kept.
    QWidgetList controls;
    // The walk collects the page's controls as the widgets that follow it in the focus chain. It
    // stops at the first widget outside the page or on coming back to the page.
    for (QWidget* w = page->nextInFocusChain(); w != page && page->isAncestorOf(w);
         w = w->nextInFocusChain())
        controls << w;
    QWidget* previous = first;
    for (QWidget* control : controls) {
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
