#pragma once

#include "app/ShipmentForm.h"

#include <QSize>

class QProgressBar;
class QPushButton;
class QWidget;
class RatesButton;
class ResultsModel;
class ResultsTable;
class ResultsView;
class StatusLine;

// The controls of the main window, made in tab order and placed in dialog units of the
// window's font. Each has its identifier as its objectName and an accessible name.
struct MainWindowControls
{
    ResultsView* results = nullptr;
    RatesButton* rates = nullptr;
    ShipmentControls form;
    QProgressBar* progress = nullptr;
    QPushButton* print = nullptr;
    QPushButton* label = nullptr;
    QPushButton* copyTable = nullptr;
    QPushButton* copyLinks = nullptr;
    QPushButton* copyScript = nullptr;
    QPushButton* config = nullptr;
    QPushButton* help = nullptr;
    StatusLine* status = nullptr;
    // The window's size: the dialog and the status line under it.
    QSize windowSize;

    static MainWindowControls create(QWidget* window, ResultsTable& table, ResultsModel& model);
};
