/*
 * Builds a dialog with one row per host setting: a label, an edit holding the current value and a
 * button that puts back the default. Every change in an edit reruns check. check tests each
 * trimmed text with the module's rule, lists the captions of the invalid ones and disables OK
 * while any of them fails. accept tests again and copies the trimmed texts into m_hosts only when
 * it reaches QDialog::accept.
 */
#include "modules/runtime/pages/AdvancedHostsDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// fromStdString reads the bytes as UTF-8 and makes a QString that holds its own copy.
QString copied(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

AdvancedHostsDialog::AdvancedHostsDialog(std::vector<HostOption> hosts,
                                         bool (*isValidHost)(const std::string&), QWidget* parent)
    : QDialog(parent), m_hosts(std::move(hosts)), m_isValidHost(isValidHost)
{
    setObjectName(QStringLiteral("AdvancedHosts"));
    setWindowTitle(QStringLiteral("Advanced: carrier addresses"));
    auto* layout = new QVBoxLayout(this);
    auto* intro =
        new QLabel(QStringLiteral("The addresses of the carrier's web calculators: a host name, "
                                  "host:port, or https://host[:port]."),
                   this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < m_hosts.size(); ++i) {
        const HostOption& host = m_hosts[i];
        const QString name = QString::fromUtf8(host.name());
        const QString caption = QString::fromUtf8(host.caption());
        auto* edit = new QLineEdit(copied(host.value()), this);
        edit->setObjectName(name);
        edit->setAccessibleName(caption);
        // The width is 36 advances of 'x' in the edit's own font, so it follows the font size
        // rather than a fixed pixel count.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 36);
        auto* label = new QLabel(QStringLiteral("%1 (%2):").arg(caption, name), this);
        label->setBuddy(edit);
        auto* restore = new QPushButton(QStringLiteral("Restore default"), this);
        restore->setObjectName(name + QStringLiteral("Default"));
        restore->setAccessibleName(QStringLiteral("Restore the default of %1").arg(caption));
        // The tooltip shows the value the button restores.
        restore->setToolTip(copied(host.defaultValue()));
        restore->setAutoDefault(false);
        // The lambda captures the default by value and the edit as its context, so the connection
        // ends when the edit is destroyed.
        const QString defaultValue = copied(host.defaultValue());
        connect(restore, &QPushButton::clicked, edit,
                [edit, defaultValue] { edit->setText(defaultValue); });
        // Each keystroke in any edit rechecks every edit, not only the one that changed.
        connect(edit, &QLineEdit::textChanged, this, &AdvancedHostsDialog::check);
        const int row = static_cast<int>(i);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(restore, row, 2);
        // m_edits is filled in the order of m_hosts, so index i in check and accept names the same
        // setting.
        m_edits.push_back(edit);
    }
    layout->addLayout(grid);

    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("HostProblem"));
    m_problem->setWordWrap(true);
    layout->addWidget(m_problem);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &AdvancedHostsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(m_buttons);
    // This runs once before the user types, so a stored value that is already invalid shows its
    // problem and disables OK from the start.
    check();
}

void AdvancedHostsDialog::check()
{
    QStringList problems;
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        // The text is trimmed before it is tested, which is the same text that accept stores.
        if (!m_isValidHost(m_edits[i]->text().trimmed().toStdString()))
            problems << QStringLiteral("%1 is not a valid address: write a host name, host:port "
                                       "or https://host[:port], without a path or blanks.")
                            .arg(QString::fromUtf8(m_hosts[i].caption()));
    }
    m_problem->setText(problems.join(QLatin1Char('\n')));
    m_problem->setVisible(!problems.isEmpty());
    // When there are no problems the label is hidden and OK is enabled again.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(problems.isEmpty());
}

void AdvancedHostsDialog::accept()
{
    for (std::size_t i = 0; i < m_edits.size(); ++i) {
        const std::string text = m_edits[i]->text().trimmed().toStdString();
        // The value is tested again because accept can be reached in ways other than the enabled
        // OK button. An invalid value returns before QDialog::accept, and the dialog stays open.
        if (!m_isValidHost(text))
            return;
        m_hosts[i].setValue(text);
    }
    QDialog::accept();
}
