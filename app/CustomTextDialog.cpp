#include "app/CustomTextDialog.h"

#include "app/DialogLayout.h"
#include "export/SpecialValues.h"
#include "settings/SettingsStore.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

const QString kBeforeTable = QStringLiteral("BeforeTable");
const QString kAfterTable = QStringLiteral("AfterTable");
const QString kTableTag = QStringLiteral("TableTag");

// The dialog's size in dialog units.
constexpr int kWidth = 303;
constexpr int kHeight = 166;

// Stored with CR LF line breaks, shown with the editor's own.
QString shown(QString stored)
{
    return stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString stored(QString shown)
{
    return shown.replace(u'\n', QStringLiteral("\r\n"));
}

QString setting(const QString& name)
{
    return SettingsStore::readText(QString(), name);
}

} // namespace

CustomTextDialog::CustomTextDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("136"));
    setWindowTitle(QStringLiteral("Custom Table Text"));
    makeControls();
    m_beforeTable->setPlainText(shown(setting(kBeforeTable)));
    m_afterTable->setPlainText(shown(setting(kAfterTable)));
    m_tableTag->setText(setting(kTableTag));
    m_target = m_beforeTable;
    m_specialValues->addItems(specialValues());
    m_specialValues->setCurrentIndex(0);
    // Activation rather than a changed index: choosing the entry already shown inserts it too.
    connect(m_specialValues, &QComboBox::activated, this, &CustomTextDialog::insertSpecialValue);
    m_beforeTable->installEventFilter(this);
    m_afterTable->installEventFilter(this);
}

void CustomTextDialog::makeControls()
{
    const DialogLayout l(this);
    setFixedSize(l.units().size(kWidth, kHeight));
    auto largeEdit = [&l, this](int id, DialogLayout::Place at) {
        auto* edit = l.place(new QPlainTextEdit(this), id, QString(), at);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Tab leaves the text, as in every other box of the dialog; Enter starts a new line.
        edit->setTabChangesFocus(true);
        return edit;
    };
    // Made in tab order; a label takes no focus, so it may follow the box it names.
    m_beforeTable = largeEdit(1031, {7, 17, 289, 48});
    l.label(QStringLiteral("Text inserted before the table:"), {7, 6, 200, 10}, m_beforeTable);
    m_afterTable = largeEdit(1032, {7, 80, 289, 40});
    l.label(QStringLiteral("Text added after the table:"), {7, 69, 200, 10}, m_afterTable);
    m_tableTag = l.edit(1033, QString(), {57, 126, 239, 12});
    l.label(QStringLiteral("Table HTML:"), {7, 127, 48, 10}, m_tableTag);
    m_specialValues = l.dropDownList(1034, QString(), {87, 146, 90, 12});
    m_specialValues->setMaxVisibleItems(11);
    l.label(QStringLiteral("Insert Special Value:"), {7, 147, 78, 10}, m_specialValues);
    auto* ok = l.button(1, QStringLiteral("OK"), {190, 145, 50, 14});
    ok->setDefault(true);
    auto* cancel = l.button(2, QStringLiteral("Cancel"), {246, 145, 50, 14});
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QStringList CustomTextDialog::specialValues()
{
    return specialValueNames();
}

SettingWrites CustomTextDialog::writes() const
{
    SettingWrites w;
    w.addText(kBeforeTable, stored(m_beforeTable->toPlainText()));
    w.addText(kAfterTable, stored(m_afterTable->toPlainText()));
    w.addText(kTableTag, m_tableTag->text());
    return w;
}

void CustomTextDialog::accept()
{
    const SettingWrites texts = writes();
    QDialog::accept();
    texts.write();
}

bool CustomTextDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_beforeTable)
            m_target = m_beforeTable;
        else if (watched == m_afterTable)
            m_target = m_afterTable;
    }
    return QDialog::eventFilter(watched, event);
}

void CustomTextDialog::insertSpecialValue(int index)
{
    if (index < 0)
        return;
    // Through the cursor, so that the editor's undo takes the insertion back.
    QTextCursor cursor = m_target->textCursor();
    cursor.insertText(m_specialValues->itemText(index));
    m_target->setTextCursor(cursor);
}
