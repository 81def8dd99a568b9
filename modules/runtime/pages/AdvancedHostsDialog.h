#pragma once

#include "modules/runtime/pages/HostOption.h"

#include <QDialog>

#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// The "Advanced" part of a module's options page: the addresses of the carrier's calculators
// that the module asks, each checked as the module checks it before it sends anything, each
// with "Restore default". OK takes the values only while every one of them is valid; the page
// stores them with its other options.
class AdvancedHostsDialog : public QDialog
{
public:
    // isValidHost: the module's own rule for a host setting.
    AdvancedHostsDialog(std::vector<HostOption> hosts, bool (*isValidHost)(const std::string&),
                        QWidget* parent);

    // The values as edited; the ones passed in when the dialog was not accepted.
    const std::vector<HostOption>& hosts() const { return m_hosts; }

    void accept() override;

private:
    void check();

    std::vector<HostOption> m_hosts;
    bool (*m_isValidHost)(const std::string&);
    std::vector<QLineEdit*> m_edits;
    QLabel* m_problem = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
