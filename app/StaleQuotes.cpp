/*
 * Compares a snapshot of the form, taken when a run starts, with the form as it stands whenever a
 * box, the country or the direction changes. The table's text stays grey while the two differ. No
 * check is made during a run; one is made when the run ends. The status line switches between the
 * stale message and the run's outcomes only when the state flips.
 */
#include "app/StaleQuotes.h"

#include "app/ResultsModel.h"
#include "app/StatusLine.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

namespace {

bool sameParcel(const ShipmentForm::Snapshot& a, const ShipmentForm::Snapshot& b)
{
    const TypedParcel& x = a.boxes;
    const TypedParcel& y = b.boxes;
    // Compares the country by its list index and every box; the snapshot's country text is left
    // out.
    return a.country == b.country && x.postCode == y.postCode && x.weight == y.weight &&
           x.ounces == y.ounces && x.length == y.length && x.height == y.height &&
           x.width == y.width && x.value == y.value && x.typedIsOrigin == y.typedIsOrigin;
}

} // namespace

const QString StaleQuotes::kMessage =
    QStringLiteral("The form has changed since these quotes: press GET RATES");

StaleQuotes::StaleQuotes(const ShipmentControls& controls, ShipmentForm& form, ResultsModel& model,
                         QAbstractItemView& table, StatusLine& status, QObject* parent)
    : QObject(parent), m_form(form), m_model(model), m_table(table), m_status(status),
      m_normalPalette(table.palette())
{
    // Every way the boxes change counts: typing, a grab, an undo, a recent item.
    for (QLineEdit* box : {controls.postCode, controls.weight, controls.ounces, controls.value,
                           controls.length, controls.height, controls.width})
        connect(box, &QLineEdit::textChanged, this, &StaleQuotes::check);
    connect(controls.country, &QComboBox::currentIndexChanged, this, &StaleQuotes::check);
    connect(controls.direction, &QAbstractButton::toggled, this, &StaleQuotes::check);
}

void StaleQuotes::runStarted()
{
    m_running = true;
    m_quoted = m_form.snapshot();
    m_quotedAt = QDateTime::currentDateTime();
    setStale(false);
}

void StaleQuotes::runEnded(const std::vector<ModuleOutcome>& outcomes)
{
    m_running = false;
    m_outcomes = outcomes;
    check();
}

void StaleQuotes::check()
{
    // Nothing to judge before the first run, while a run is on, or while the table is empty.
    if (m_running || !m_quoted || m_model.rowCount() == 0)
        return;
    const bool stale = !sameParcel(*m_quoted, m_form.snapshot());
    // Only a change of state touches the palette and the status line, so further edits do not show
    // the message again.
    if (stale == m_stale)
        return;
    setStale(stale);
    if (stale)
        m_status.showMessage(kMessage);
    else
        m_status.showOutcomes(m_outcomes);
}

void StaleQuotes::setStale(bool stale)
{
    m_stale = stale;
    // The rows' text in the colour of disabled text: still readable, still selectable.
    QPalette palette = m_normalPalette;
    if (stale) {
        const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
        palette.setColor(QPalette::Active, QPalette::Text, grey);
        palette.setColor(QPalette::Inactive, QPalette::Text, grey);
    }
    m_table.setPalette(palette);
}
