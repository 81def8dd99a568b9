#pragma once

#include <QObject>

#include <functional>

class QWidget;
struct ShipmentControls;

// Enter (or the keypad's Enter) in any box of the form asks for the rates, as a click on the
// rates button does when no run is going; during a run it does nothing, so a stray key never
// cancels one. Esc still does nothing.
class EnterStartsRates : public QObject
{
public:
    // isRunning: whether a run is going; press: what a click on the rates button does.
    EnterStartsRates(const ShipmentControls& form, std::function<bool()> isRunning,
                     std::function<void()> press, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* box);

    std::function<bool()> m_isRunning;
    std::function<void()> m_press;
};
