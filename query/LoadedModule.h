#pragma once

#include <quotera/rate_query.h>

#include <QLibrary>
#include <QString>

#include <memory>

// One carrier module loaded into the process. Owns one load of the library: destroying the
// object gives it back, on every path, and the file leaves the process with the last load of it.
// Every load of a module file in the program goes through this class, since loads of one file are
// counted here, not by QLibrary.
class LoadedModule
{
public:
    // Loads the file at path. On failure returns null and sets *error to the loader's message.
    static std::unique_ptr<LoadedModule> load(const QString& path, QString* error);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    // Another load of the same file: while it is held the module stays in the process, and with
    // it the connections it keeps. Null when the file cannot be loaded again.
    std::unique_ptr<LoadedModule> loadAgain() const;

    const QString& fileTitle() const { return m_fileTitle; }
    // The absolute folder the module file was loaded from.
    QString folder() const;
    // An opaque handle for RateQuery::moduleHandle.
    void* handle() const { return m_library; }
    // The file title of the loaded module whose handle() this is; empty for any other value, and
    // once that module has been unloaded. Inside a quote callback the record's moduleHandle
    // names the module that reports the quote.
    static QString fileTitleOf(const void* handle);

    // The exports, bound by exact name; null when missing.
    SetProxyFunction setProxy() const { return m_setProxy; }
    QueryShipRateFunction queryShipRate() const { return m_queryShipRate; }
    CreateRQMCfgDialogFunction createRQMCfgDialog() const { return m_createRQMCfgDialog; }
    LastQueryNoteFunction lastQueryNote() const { return m_lastQueryNote; }
    QuoteInsuranceNoteFunction quoteInsuranceNote() const { return m_quoteInsuranceNote; }

private:
    LoadedModule(QLibrary* library, QString path, QString fileTitle);

    QLibrary* m_library; // shared by every load of the same file
    QString m_path;
    QString m_fileTitle;
    SetProxyFunction m_setProxy = nullptr;
    QueryShipRateFunction m_queryShipRate = nullptr;
    CreateRQMCfgDialogFunction m_createRQMCfgDialog = nullptr;
    LastQueryNoteFunction m_lastQueryNote = nullptr;
    QuoteInsuranceNoteFunction m_quoteInsuranceNote = nullptr;
};
