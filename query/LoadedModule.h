#pragma once

#include "query/rate_query.h"

#include <QLibrary>
#include <QString>

#include <memory>

// One carrier module loaded into the process. Owns the library: destroying the object unloads
// it, on every path.
class LoadedModule
{
public:
    // Loads the file at path. On failure returns null and sets *error to the loader's message.
    static std::unique_ptr<LoadedModule> load(const QString& path, QString* error);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    const QString& fileTitle() const { return m_fileTitle; }
    // An opaque handle for RateQuery::moduleHandle.
    void* handle() const { return m_library.get(); }

    // The exports, bound by exact name; null when missing.
    SetProxyFunction setProxy() const { return m_setProxy; }
    QueryShipRateFunction queryShipRate() const { return m_queryShipRate; }
    CreateRQMCfgDialogFunction createRQMCfgDialog() const { return m_createRQMCfgDialog; }

private:
    LoadedModule(std::unique_ptr<QLibrary> library, QString fileTitle);

    std::unique_ptr<QLibrary> m_library;
    QString m_fileTitle;
    SetProxyFunction m_setProxy = nullptr;
    QueryShipRateFunction m_queryShipRate = nullptr;
    CreateRQMCfgDialogFunction m_createRQMCfgDialog = nullptr;
};
