#pragma once

#include "app/PictureWindow.h"

// "&Label": a notice that address-label printing is planned. A left click anywhere closes it.
class LabelNoticeWindow : public PictureWindow
{
    Q_OBJECT

public:
    explicit LabelNoticeWindow(QWidget* parent);

    // Modal over window until clicked.
    static void showOver(QWidget* window);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
