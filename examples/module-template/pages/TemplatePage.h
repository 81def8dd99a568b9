#pragma once

#include "../src/TemplateOptions.h"

#include <quotera/rate_query.h>

#include <QWidget>

#include <string>

class QLineEdit;

// The module's options page, shown by Quotera under Config, Shipper Options. A widget and the
// page at once: when the dialog is cancelled the widget goes with its parent and takes the page
// with it; when the user keeps the options, DestroyWindow stores them and deletes both.
class TemplatePage : public QWidget, public RQMOptionsPage
{
public:
    TemplatePage(QWidget* parent, std::string section);

    bool UpdateData(bool saveAndValidate) override;
    bool DestroyWindow() override;
    void* Widget() override { return static_cast<QWidget*>(this); }

private:
    QLineEdit* addField(const char* label, const char* objectName, const char* tip);

    std::string m_section;
    TemplateOptions m_options;
    QLineEdit* m_service = nullptr;
    QLineEdit* m_transitTime = nullptr;
    QLineEdit* m_rates = nullptr;
};
