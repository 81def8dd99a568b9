/*
 * A button drawn entirely from pictures: setLook() loads the up, pressed and focused pictures for
 * a look and fixes the button to their size, and paintEvent() draws the pressed one while held
 * down, else the focused one while focused, else the up one.
 */
#include "app/RatesButton.h"

#include <QPainter>

// The pictures are compiled into a static library, whose resources only register when asked.
static void loadPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace {

QString baseName(RatesButton::Look look)
{
    return look == RatesButton::Look::Normal ? QStringLiteral("UPDATE") : QStringLiteral("CANCEL");
}

QPixmap picture(RatesButton::Look look, QChar ending)
{
    return QPixmap(QStringLiteral(":/pictures/%1%2.png").arg(baseName(look)).arg(ending));
}

} // namespace

RatesButton::RatesButton(QWidget* parent) : QAbstractButton(parent)
{
    // A function-local static, so the resources register once, when the first button is made.
    static const bool loaded = (loadPictures(), true);
    Q_UNUSED(loaded);
    setFocusPolicy(Qt::StrongFocus);
    setLook(Look::Normal);
}

void RatesButton::setLook(Look look)
{
    m_look = look;
    m_up = picture(look, u'U');
    m_down = picture(look, u'D');
    m_focused = picture(look, u'F');
    if (!m_up.isNull())
        setFixedSize(m_up.size());
    update();
}

QSize RatesButton::sizeHint() const
{
    return m_up.isNull() ? QSize(79, 49) : m_up.size();
}

void RatesButton::paintEvent(QPaintEvent*)
{
    const QPixmap& shown = isDown() ? m_down : hasFocus() ? m_focused : m_up;
    QPainter painter(this);
    painter.drawPixmap(rect(), shown);
}
