#include "query/LoadedModule.h"

#include "settings/ModuleFileTitle.h"

#include <QFileInfo>

#include <map>
#include <mutex>

namespace {

// The module's file title, derived as the module itself derives it for its settings section.
QString fileTitleOfPath(const QString& path)
{
    return QString::fromStdString(moduleFileTitle(path.toStdString()));
}

// One QLibrary per module file, with the number of loads it serves. QLibrary's own count is not
// to be trusted here: a second QLibrary made for a file that is already loaded shares its handle,
// yet the first one's unload() still unloads the file under the second.
class LibraryRegistry
{
public:
    static LibraryRegistry& instance()
    {
        // Never destroyed, so a module released during exit still finds it.
        static auto* registry = new LibraryRegistry;
        return *registry;
    }

    // The library and the lookup turn of the file, both alive while the load is held.
    struct Acquired
    {
        QLibrary* library = nullptr;
        std::timed_mutex* lookupTurn = nullptr;
    };

    Acquired acquire(const QString& path, QString* error)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_entries.find(path);
        if (found != m_entries.end()) {
            ++found->second.loads;
            return found->second.acquired();
        }
        auto library = std::make_unique<QLibrary>(path);
        if (!library->load()) {
            if (error)
                *error = library->errorString();
            return {};
        }
        found =
            m_entries
                .emplace(path, Entry{std::move(library), std::make_unique<std::timed_mutex>(), 1})
                .first;
        return found->second.acquired();
    }

    void release(const QString& path)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        auto found = m_entries.find(path);
        if (found == m_entries.end() || --found->second.loads > 0)
            return;
        // QLibrary never unloads on destruction.
        found->second.library->unload();
        m_entries.erase(found);
    }

    // Compares the handle with the loaded libraries and never follows it: a record comes back
    // from a module, which may have written anything there.
    QString pathOf(const void* handle)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& [path, entry] : m_entries) {
            if (entry.library.get() == handle)
                return path;
        }
        return QString();
    }

private:
    struct Entry
    {
        std::unique_ptr<QLibrary> library;
        std::unique_ptr<std::timed_mutex> lookupTurn;
        int loads = 0;

        Acquired acquired() const { return {library.get(), lookupTurn.get()}; }
    };

    std::mutex m_mutex;
    std::map<QString, Entry> m_entries;
};

template <typename Function> Function bindExport(QLibrary& library, const char* name)
{
    return reinterpret_cast<Function>(library.resolve(name));
}

// Without the export, or when it throws, the module promised nothing.
std::uint32_t readFlags(ModuleFlagsFunction moduleFlags)
{
    if (!moduleFlags)
        return 0;
    try {
        return moduleFlags();
    } catch (...) {
        return 0;
    }
}

} // namespace

std::unique_ptr<LoadedModule> LoadedModule::load(const QString& path, QString* error)
{
    // An absolute path keeps the loader from searching the library path for a bare name.
    const QString absolutePath = QFileInfo(path).absoluteFilePath();
    const auto acquired = LibraryRegistry::instance().acquire(absolutePath, error);
    if (!acquired.library)
        return nullptr;
    return std::unique_ptr<LoadedModule>(new LoadedModule(acquired.library, acquired.lookupTurn,
                                                          absolutePath, fileTitleOfPath(path)));
}

std::unique_ptr<LoadedModule> LoadedModule::loadAgain() const
{
    const auto acquired = LibraryRegistry::instance().acquire(m_path, nullptr);
    if (!acquired.library)
        return nullptr;
    return std::unique_ptr<LoadedModule>(
        new LoadedModule(acquired.library, acquired.lookupTurn, m_path, m_fileTitle));
}

QString LoadedModule::fileTitleOf(const void* handle)
{
    const QString path = LibraryRegistry::instance().pathOf(handle);
    return path.isEmpty() ? QString() : fileTitleOfPath(path);
}

LoadedModule::LoadedModule(QLibrary* library, std::timed_mutex* lookupTurn, QString path,
                           QString fileTitle)
    : m_library(library), m_lookupTurn(lookupTurn), m_path(std::move(path)),
      m_fileTitle(std::move(fileTitle))
{
    m_setProxy = bindExport<SetProxyFunction>(*m_library, "SetProxy");
    m_queryShipRate = bindExport<QueryShipRateFunction>(*m_library, "QueryShipRate");
    m_createRQMCfgDialog = bindExport<CreateRQMCfgDialogFunction>(*m_library, "CreateRQMCfgDialog");
    m_lastQueryNote = bindExport<LastQueryNoteFunction>(*m_library, RQM_LAST_QUERY_NOTE_NAME);
    m_quoteInsuranceNote =
        bindExport<QuoteInsuranceNoteFunction>(*m_library, RQM_QUOTE_INSURANCE_NOTE_NAME);
    m_flags = readFlags(bindExport<ModuleFlagsFunction>(*m_library, RQM_MODULE_FLAGS_NAME));
}

LoadedModule::~LoadedModule()
{
    LibraryRegistry::instance().release(m_path);
}

QString LoadedModule::folder() const
{
    return QFileInfo(m_path).absolutePath();
}
