#pragma once

#include "app/SettingWrites.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "Custom Table Text": the texts a copied table is wrapped in and the attributes of its start
// tag. Special values from the list go into whichever of the two large texts last had the focus.
// OK stores the three texts itself, whatever later happens to the dialog that opened this one.
class CustomTextDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CustomTextDialog(QWidget* parent = nullptr);

    // The special values, in list order.
    static QStringList specialValues();
    // What OK writes, in its order; line breaks as CR LF.
    SettingWrites writes() const;

    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeControls();
    void insertSpecialValue(int index);

    QPlainTextEdit* m_beforeTable = nullptr;
    QPlainTextEdit* m_afterTable = nullptr;
    QLineEdit* m_tableTag = nullptr;
    QComboBox* m_specialValues = nullptr;
    QPlainTextEdit* m_target = nullptr;
};
