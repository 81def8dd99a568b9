#pragma once

#include "batch/BatchCsvReader.h"

#include <QFile>
#include <QString>

#include <memory>

// Where an order list is read from: a file, or standard input for "-". Read as it arrives, so
// the first orders of a pipe can be quoted before its writer has finished.
class BatchInput
{
public:
    // The opened list, or null with a one-line reason naming it.
    static std::unique_ptr<BatchInput> open(const QString& path, QString* error);

    // For BatchCsvReader; valid while this object lives.
    BatchCsvReader::Fill fill();
    // "standard input" or the path.
    const QString& shownName() const { return m_shownName; }
    // The orders (records after the header) of a regular file, counted in a pass of their own;
    // -1 for anything else, which may not be read twice.
    long countOrders() const;

private:
    BatchInput() = default;

    QFile m_file;
    QString m_path;
    QString m_shownName;
    int m_descriptor = -1;
};
