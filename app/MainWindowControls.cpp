/*
 * Builds every control of the main window through a DialogLayout, which places each one from a
 * rectangle in dialog units and gives it an identifier and a caption. create() makes the results
 * view and the rates button, then the shipment form, the progress bar, the command buttons and the
 * status line. A label beside a box is right-aligned so it ends a small gap before the box, and it
 * is widened leftwards when its text needs more room. The status line goes under the dialog area,
 * and the window size that is returned adds the line's height to the dialog height.
 */
#include "app/MainWindowControls.h"

#include "app/DialogLayout.h"
#include "app/RatesButton.h"
#include "app/ResultsView.h"
#include "app/StatusLine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

namespace {

// The dialog's size in dialog units; the status line comes under it.
constexpr int kDialogWidth = 280;
constexpr int kDialogHeight = 195;
// Labels end this far before the box they name.
constexpr int kLabelGap = 2;

// The width control needs for the widest of texts, as its own size hint measures it.
template <typename Control> int widestHint(Control* control, const QStringList& texts)
{
    // Each candidate text is set in turn so the control can measure it, and the current text is
    // put back afterwards. An empty list gives 0.
    const QString kept = control->text();
    int widest = 0;
    for (const QString& text : texts) {
        control->setText(text);
        widest = std::max(widest, control->sizeHint().width());
    }
    control->setText(kept);
    return widest;
}

// Keeps the right edge of place and widens it leftwards to neededWidth.
void widenLeftwards(QWidget* control, const QRect& place, int neededWidth)
{
    QRect widened = place;
    // This only ever widens the control. For example, if place runs from pixel 100 to 149 and
    // neededWidth is 70, left becomes min(100, 150 - 70) = 80; if neededWidth is 30, min(100, 120)
    // keeps left at 100.
    widened.setLeft(std::min(place.left(), place.right() + 1 - neededWidth));
    control->setGeometry(widened);
}

// A label whose text ends kLabelGap units before rightX; it starts at x, or further left when
// its text needs the room, so that it is never cut.
QLabel* rightAlignedLabel(const DialogUnits& units, const QString& text, int x, int y, int rightX,
                          QWidget* buddy)
{
    // The label gets the buddy's parent so it sits in the same widget as the box it names; the
    // buddy lets the label's mnemonic move focus to the box.
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setBuddy(buddy);
    // The right edge is the last pixel before rightX - kLabelGap units. With rightX 64 the label
    // ends just before unit 62, and its height follows the label's own size hint.
    const QRect place(
        QPoint(units.x(x), units.y(y)),
        QPoint(units.x(rightX - kLabelGap) - 1, units.y(y) + label->sizeHint().height() - 1));
    widenLeftwards(label, place, label->sizeHint().width());
    return label;
}

void makeForm(const DialogLayout& l, QWidget* window, MainWindowControls* c)
{
    ShipmentControls& f = c->form;
    f.recentItems = l.dropDownList(1010, QStringLiteral("Recent Items:"), {64, 104, 85, 12});
    // The box is editable but NoInsert, so typed text is never added to the list of items.
    f.recentItems->setEditable(true);
    f.recentItems->setInsertPolicy(QComboBox::NoInsert);
    rightAlignedLabel(l.units(), QStringLiteral("Recent Items:"), 17, 106, 64, f.recentItems);

    auto* direction = new QPushButton(QStringLiteral("To Co&untry:"), window);
    direction->setCheckable(true);
    direction->setAutoDefault(false);
    f.direction = l.place(direction, 1029, QStringLiteral("To Country:"), {15, 119, 48, 12});
    // The button's width is the widest of all the direction captions, so switching the caption
    // never cuts it; the right edge stays next to the country box.
    widenLeftwards(direction, direction->geometry(),
                   widestHint(direction, ShipmentForm::directionCaptions()));
    f.country = l.dropDownList(1008, QStringLiteral("To Country:"), {64, 119, 85, 12});
    f.country->setMaxVisibleItems(12);

    f.postCodeCaption = l.place(new QLabel(QStringLiteral("To Zip Code:"), window), 1018,
                                QStringLiteral("To Zip Code:"), {9, 136, 53, 10});
    f.postCodeCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The same widening for the post code caption, sized for every caption it can show.
    widenLeftwards(f.postCodeCaption, f.postCodeCaption->geometry(),
                   widestHint(f.postCodeCaption, ShipmentForm::postCodeCaptions()));
    f.postCode = l.edit(1006, QStringLiteral("To Zip Code:"), {64, 134, 34, 12});
    f.postCodeCaption->setBuddy(f.postCode);
    f.weight = l.edit(1002, QStringLiteral("Weight:"), {64, 148, 19, 12});
    rightAlignedLabel(l.units(), QStringLiteral("Weight:"), 38, 150, 64, f.weight);
    f.ounces = l.edit(1012, QStringLiteral("Ounces:"), {85, 148, 13, 12});
    f.value = l.edit(1009, QStringLiteral("Value:"), {64, 162, 35, 12});
    rightAlignedLabel(l.units(), QStringLiteral("Value:"), 42, 163, 64, f.value);
    f.length = l.edit(1003, QStringLiteral("Length:"), {129, 134, 20, 12});
    rightAlignedLabel(l.units(), QStringLiteral("Length:"), 103, 136, 129, f.length);
    f.height = l.edit(1004, QStringLiteral("Height:"), {129, 148, 20, 12});
    rightAlignedLabel(l.units(), QStringLiteral("Height:"), 105, 150, 129, f.height);
    f.width = l.edit(1005, QStringLiteral("Width:"), {129, 162, 20, 12});
    rightAlignedLabel(l.units(), QStringLiteral("Width:"), 107, 163, 129, f.width);
    f.unitsHint = l.place(new QLabel(window), 1015, QString(), {157, 170, 52, 14});
    f.unitsHint->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    f.unitsHint->setAlignment(Qt::AlignCenter);
}

void makeButtons(const DialogLayout& l, MainWindowControls* c)
{
    c->print = l.button(57675, QStringLiteral("&Print"), {157, 137, 52, 14});
    c->label = l.button(1011, QStringLiteral("&Label"), {157, 153, 52, 14});
    c->copyTable = l.button(57671, QStringLiteral("Copy &Table"), {215, 104, 50, 14});
    c->copyLinks = l.button(57672, QStringLiteral("Copy L&inks"), {215, 120, 50, 14});
    c->copyScript = l.button(57674, QStringLiteral("Copy &Script"), {215, 137, 50, 14});
    c->config = l.button(57673, QStringLiteral("Con&fig"), {215, 153, 50, 14});
    c->help = l.button(57670, QStringLiteral("&Help"), {215, 170, 50, 14});
}

void makeStatusLine(const DialogLayout& l, QWidget* window, MainWindowControls* c)
{
    const DialogUnits& units = l.units();
    c->status = new StatusLine(window);
    c->status->setObjectName(QStringLiteral("status"));
    // The line is the font's height plus 6 pixels tall and starts 4 dialog units above the
    // dialog's bottom edge. Because the window adds the line's full height, units.y(4) pixels stay
    // free below it.
    const int height = window->fontMetrics().height() + 6;
    const int top = units.y(kDialogHeight) - units.y(4);
    c->status->setGeometry(units.x(7), top, units.x(266), height);
    c->windowSize = QSize(units.x(kDialogWidth), units.y(kDialogHeight) + height);
}

} // namespace

MainWindowControls MainWindowControls::create(QWidget* window, ResultsTable& table,
                                              ResultsModel& model)
{
    const DialogLayout l(window);
    MainWindowControls c;
    c.results = l.place(new ResultsView(table, model, window), 1000, QStringLiteral("Results"),
                        {7, 7, 266, 90});
    auto* rates = new RatesButton(window);
    rates->setText(QStringLiteral("UPDATE"));
    c.rates = l.place(rates, 1007, QStringLiteral("Get Costs!"), {157, 104, 52, 31});
    // The fixed size comes from the size hint once "UPDATE" is set, so it replaces the size of the
    // placed 52 by 31 rectangle while the position is kept.
    rates->setFixedSize(rates->sizeHint());
    makeForm(l, window, &c);
    c.progress =
        l.place(new QProgressBar(window), 1027, QStringLiteral("Progress:"), {64, 176, 85, 8});
    // The bar starts empty, takes values from 0 to 100 and shows no text.
    c.progress->setRange(0, 100);
    c.progress->setValue(0);
    c.progress->setTextVisible(false);
    rightAlignedLabel(l.units(), QStringLiteral("Progress:"), 33, 175, 64, c.progress);
    makeButtons(l, &c);
    makeStatusLine(l, window, &c);
    return c;
}
