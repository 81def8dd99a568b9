#pragma once

#include <QAbstractButton>
#include <QPixmap>

// The rates button: a picture button with two looks, each a set of three pictures (up,
// pressed, focused) named by the look's base name and the endings "U", "D" and "F". The button
// takes the size of its pictures.
class RatesButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum class Look
    {
        Normal, // "UPDATE": GET RATES
        Cancel, // "CANCEL": CANCEL under a cross
    };

    explicit RatesButton(QWidget* parent = nullptr);

    void setLook(Look look);
    Look look() const { return m_look; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look = Look::Normal;
    QPixmap m_up;
    QPixmap m_down;
    QPixmap m_focused;
};
