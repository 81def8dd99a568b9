#pragma once

#include <quotera/rate_query.h>

#include <QLibrary>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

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

    // What the module's ModuleFlags said when it was loaded; 0 without the export.
    std::uint32_t flags() const { return m_flags; }
    // Whether QueryShipRate may run on several threads at once.
    bool allowsConcurrentQueries() const { return (m_flags & RQM_FLAG_CONCURRENT_QUERIES) != 0; }
    // One per module file, shared by every load of it, so that a module which may not run side by
    // side is given one lookup at a time however many runs load it.
    std::timed_mutex& lookupTurn() const { return *m_lookupTurn; }

private:
    LoadedModule(QLibrary* library, std::timed_mutex* lookupTurn, QString path, QString fileTitle);

    QLibrary* m_library;            // shared by every load of the same file
    std::timed_mutex* m_lookupTurn; // as is this
    QString m_path;
    QString m_fileTitle;
    SetProxyFunction m_setProxy = nullptr;
    QueryShipRateFunction m_queryShipRate = nullptr;
    CreateRQMCfgDialogFunction m_createRQMCfgDialog = nullptr;
    LastQueryNoteFunction m_lastQueryNote = nullptr;
    QuoteInsuranceNoteFunction m_quoteInsuranceNote = nullptr;
    std::uint32_t m_flags = 0;
};
