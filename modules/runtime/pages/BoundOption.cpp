/*
 * Keeps one option's value between the settings and its control. read and write move the value
 * between the page's option access and this object, and show and take move it between this object
 * and the control. Text options keep a string and go through the page's own show and take
 * functions. The other kinds keep an integer: a position among buttons or list items, or 0/1 for a
 * check box.
 */
#include "modules/runtime/pages/BoundOption.h"

#include "modules/runtime/PageLibraryEntry.h"

#include <QAbstractButton>
#include <QComboBox>

#include <utility>

// m_value starts at the default, so a show before any read displays the default.
BoundOption::BoundOption(Kind kind, const char* name, std::int32_t defaultValue)
    : m_kind(kind), m_name(name), m_default(defaultValue), m_value(defaultValue)
{
}

BoundOption BoundOption::choice(const char* name, std::int32_t defaultValue,
                                std::vector<QAbstractButton*> buttons)
{
    BoundOption option(Kind::Choice, name, defaultValue);
    option.m_buttons = std::move(buttons);
    return option;
}

BoundOption BoundOption::check(const char* name, std::int32_t defaultValue, QAbstractButton* box)
{
    BoundOption option(Kind::Check, name, defaultValue);
    option.m_buttons = {box};
    return option;
}

BoundOption BoundOption::list(const char* name, std::int32_t defaultValue, QComboBox* list)
{
    BoundOption option(Kind::List, name, defaultValue);
    option.m_list = list;
    return option;
}

BoundOption BoundOption::text(const char* name, std::function<void(const std::string&)> show,
                              std::function<std::string()> take)
{
    // A text option has no integer default; when its setting is missing, read gives it the empty
    // string.
    BoundOption option(Kind::Text, name, 0);
    option.m_showText = std::move(show);
    option.m_takeText = std::move(take);
    return option;
}

void BoundOption::read(const PageOptionAccess& options)
{
    // A missing text setting reads as an empty string, and a missing integer setting reads as the
    // default.
    if (m_kind == Kind::Text)
        m_text = options.readText(m_name, std::string());
    else
        m_value = options.read(m_name, m_default);
}

void BoundOption::write(const PageOptionAccess& options) const
{
    if (m_kind == Kind::Text)
        options.writeText(m_name, m_text);
    else
        options.write(m_name, m_value);
}

std::int32_t BoundOption::buttonCount() const
{
    // A check box has two states although it is one button.
    return m_kind == Kind::Check ? 2 : static_cast<std::int32_t>(m_buttons.size());
}

void BoundOption::show() const
{
    if (m_kind == Kind::Text) {
        m_showText(m_text);
        return;
    }
    if (m_kind == Kind::List) {
        // A value outside the list, such as -1 or a position at or past count(), clears the
        // selection instead of falling back to the default.
        const bool inList = m_value >= 0 && m_value < m_list->count();
        m_list->setCurrentIndex(inList ? m_value : -1);
        return;
    }
    const bool fits = m_value >= 0 && m_value < buttonCount();
    // Example: with three radio buttons, a stored 5 and a default of 1, fits is false, so the
    // second button is checked.
    const std::int32_t shown = fits ? m_value : m_default;
    // For a check box buttonCount is 2, so only 0 and 1 fit. Any other value shows the default,
    // and a default other than 1 leaves the box unchecked.
    if (m_kind == Kind::Check)
        m_buttons.front()->setChecked(shown == 1);
    else if (shown >= 0 && shown < buttonCount())
        m_buttons[static_cast<std::size_t>(shown)]->setChecked(true);
}

void BoundOption::take()
{
    switch (m_kind) {
    case Kind::Text:
        m_text = m_takeText();
        return;
    case Kind::List:
        // currentIndex is -1 when nothing is selected, and that -1 is stored as it is.
        m_value = m_list->currentIndex();
        return;
    case Kind::Check:
        m_value = m_buttons.front()->isChecked() ? 1 : 0;
        return;
    case Kind::Choice:
        for (std::size_t i = 0; i < m_buttons.size(); ++i) {
            if (m_buttons[i]->isChecked()) {
                m_value = static_cast<std::int32_t>(i);
                return;
            }
        }
        // When no radio button is checked, the value falls back to the default rather than to a
        // position that does not exist.
        m_value = m_default;
        return;
    }
}
