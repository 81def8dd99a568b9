#pragma once

#include "batch/BatchCsvReader.h"
#include "batch/BatchEntry.h"
#include "batch/BatchOptions.h"
#include "batch/BatchSession.h"
#include "batch/OrderList.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <thread>

// One quoting of an order list for a window: the session runs on its own workers and a thread
// of this object's that hands the orders on; the signals come on this object's thread, queued,
// each order once, in the list's order.
class BatchListRun : public QObject
{
    Q_OBJECT

public:
    BatchListRun(OrderList list, const BatchOptions& options, QObject* parent = nullptr);
    // Cancels; waits for the orders in progress, so call waitForWorkers first where a carrier
    // may hold one.
    ~BatchListRun() override;

    const OrderList& list() const { return m_list; }
    void start();
    // Stops reading and cancels the orders in progress; finished() follows.
    void cancel();
    bool isActive() const { return m_active; }
    // Whether no order is in a carrier's hands any more, within timeout.
    bool waitForWorkers(std::chrono::milliseconds timeout);

signals:
    void orderStarted(long sequence);
    void orderDone(const BatchEntry& entry);
    // cancelled: the list was stopped before its end; notQuoted names the orders that were cut.
    void finished(bool cancelled, const QStringList& notQuoted);

private:
    void handOn();
    void post(std::vector<BatchEntry> entries);

    const OrderList m_list;
    BatchCsvReader m_reader;
    std::unique_ptr<BatchSession> m_session;
    std::thread m_handOn;
    bool m_active = false;
};
