#include "app/ClipboardWatcher.h"

#include "grab/ClipboardGrab.h"
#include "grab/GrabSettings.h"
#include "grab/GrabSummary.h"
#include "settings/SettingsSession.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <string_view>

namespace {

// The clipboard's text as 8-bit bytes up to its first NUL; empty for none.
QByteArray clipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText())
        return QByteArray();
    QByteArray text = data->text().toUtf8();
    const qsizetype end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return text;
}

} // namespace

ClipboardWatcher::ClipboardWatcher(ShipmentForm& form, QObject* parent)
    : QObject(parent), m_form(form)
{
}

void ClipboardWatcher::setWatching(bool watching)
{
    if (watching == m_watching)
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (watching)
        connect(clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard)
                onChanged();
        });
    else
        disconnect(clipboard, &QClipboard::changed, this, nullptr);
    m_watching = watching;
}

void ClipboardWatcher::onChanged()
{
    // Some platforms announce the program's own copy only after it was made: while the program
    // owns the clipboard, the text is its own.
    if (m_grabbing && !QGuiApplication::clipboard()->ownsClipboard())
        grab();
}

void ClipboardWatcher::grab()
{
    const QByteArray text = clipboardText();
    if (text.isEmpty())
        return;
    const bool isNew = text != m_grabText;
    if (isNew)
        m_grabText = text;
    const SettingsSession store;
    GrabSettings settings = GrabSettings::read(store);
    // Written into the boxes, so in the units the form shows.
    settings.metric = m_form.metric();
    // The list as the form has it now, in the order its drop-down shows it.
    const GrabbedForm found =
        ClipboardGrab(m_form.countries())
            .run(std::string_view(m_grabText.constData(),
                                  static_cast<std::size_t>(m_grabText.size())),
                 settings, m_form.selectedIndex());
    if (!found.dataFound) {
        emit grabbed();
        return;
    }
    const ShipmentForm::Snapshot before = m_form.snapshot();
    m_form.applyGrab(found);
    emit grabbed();
    emit filled(before,
                GrabSummary::text(found, m_form.countryName(found.country), settings.metric));
    const bool autoFront = store.readInt(QString(), QStringLiteral("AutoFront"), 1) != 0;
    if (isNew && found.dataFound && autoFront)
        emit bringUpRequested();
}
