#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
struct PageOptionAccess;

// One option value of a page and the control that shows it. The value lives here between the
// page's data exchanges; the settings are read once, when the page is made, and written when it
// is destroyed.
class BoundOption
{
public:
    // A group of radio buttons in template order: the value is the checked one's position.
    static BoundOption choice(const char* name, std::int32_t defaultValue,
                              std::vector<QAbstractButton*> buttons);
    // A two-state check box: 1 checked, 0 not.
    static BoundOption check(const char* name, std::int32_t defaultValue, QAbstractButton* box);
    // A drop-down list: the selected position, -1 when nothing is selected.
    static BoundOption list(const char* name, std::int32_t defaultValue, QComboBox* list);
    // A text option that the page shows and takes itself (a folder, a list of names).
    static BoundOption text(const char* name, std::function<void(const std::string&)> show,
                            std::function<std::string()> take);

    void read(const PageOptionAccess& options);
    void write(const PageOptionAccess& options) const;
    // Into the control: a list position outside the list selects nothing; any other value the
    // control cannot show shows as the default.
    void show() const;
    // From the control.
    void take();

    const char* name() const { return m_name; }
    std::int32_t value() const { return m_value; }

private:
    enum class Kind
    {
        Choice,
        Check,
        List,
        Text
    };

    BoundOption(Kind kind, const char* name, std::int32_t defaultValue);
    std::int32_t buttonCount() const;

    Kind m_kind;
    const char* m_name;
    std::int32_t m_default;
    std::int32_t m_value;
    std::vector<QAbstractButton*> m_buttons;
    QComboBox* m_list = nullptr;
    std::string m_text;
    std::function<void(const std::string&)> m_showText;
    std::function<std::string()> m_takeText;
};
