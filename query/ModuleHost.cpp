#include "query/ModuleHost.h"

#include "locations/DataLocations.h"
#include "record/CarrierText.h"
#include "settings/ModuleFileTitle.h"
#include "settings/SettingsSession.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <chrono>
#include <cstring>
#include <optional>

namespace {

// A note is one line of a status bar or a terminal, whatever the module hands over.
constexpr std::size_t kNoteLimitBytes = 300;

// How soon a lookup waiting for its turn sees a cancel.
constexpr auto kTurnCheckInterval = std::chrono::milliseconds(50);

ModuleOutcome skippedOutcome(const QString& path, ModuleOutcome::Status status,
                             const QString& detail = QString())
{
    ModuleOutcome outcome;
    outcome.fileTitle = ModuleHost::fileTitle(path);
    outcome.folder = QFileInfo(path).absolutePath();
    outcome.status = status;
    outcome.detail = detail;
    return outcome;
}

bool isEnabled(const SettingsSession& settings, const QString& fileTitle)
{
    return settings.readInt(fileTitle, QStringLiteral("Enabled"), 1) != 0;
}

void handOverProxy(const LoadedModule& module)
{
    const QString proxy = SettingsStore::readText(QString(), QStringLiteral("Proxy"));
    if (proxy.isEmpty() || !module.setProxy())
        return;
    try {
        module.setProxy()(proxy.toUtf8().constData());
    } catch (...) {
        // As for QueryShipRate: the module's exception stays on its side of the boundary.
    }
}

// False when QueryShipRate let an exception out; outcome then says so.
bool callQueryShipRate(QueryShipRateFunction queryShipRate, RateQuery* query,
                       QuoteCallback callback, ModuleOutcome* outcome)
{
    try {
        outcome->result = queryShipRate(query, callback);
        return true;
    } catch (...) {
        // A module written without the shared runtime may let an exception out; it must not
        // take the worker, and the unload after it, with it.
        outcome->detail = QStringLiteral("QueryShipRate threw an exception");
        return false;
    }
}

// At most kNoteLimitBytes. A note is UTF-8 by contract, so a cut goes before the character it
// would split.
std::size_t noteLength(const char* text)
{
    const std::size_t length = strnlen(text, kNoteLimitBytes + 1);
    if (length <= kNoteLimitBytes)
        return length;
    const auto continues = [text](std::size_t at) {
        return (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
    };
    std::size_t cut = kNoteLimitBytes;
    while (cut > kNoteLimitBytes - 3 && continues(cut))
        --cut;
    return cut;
}

// One line, with control characters and line breaks made spaces.
QString noteLine(const char* text)
{
    if (!text)
        return QString();
    QString note =
        CarrierText::decode(QByteArrayView(text, static_cast<qsizetype>(noteLength(text))));
    for (QChar& character : note) {
        if (character.category() == QChar::Other_Control)
            character = QLatin1Char(' ');
    }
    return note.simplified();
}

// The line a module's note function gives, copied while the module is still loaded; empty when
// the module has no such function or it throws.
QString calledNote(const char* (*noteFunction)())
{
    if (!noteFunction)
        return QString();
    try {
        return noteLine(noteFunction());
    } catch (...) {
        return QString();
    }
}

// An empty lock for a module that may run side by side, the module file's lookup turn for one
// that may not, or nothing when cancelled was set before the turn came.
std::optional<std::unique_lock<std::timed_mutex>> waitForTurn(const LoadedModule& module,
                                                              const std::atomic<bool>* cancelled)
{
    if (module.allowsConcurrentQueries())
        return std::unique_lock<std::timed_mutex>();
    std::unique_lock turn(module.lookupTurn(), std::defer_lock);
    while (!turn.try_lock_for(kTurnCheckInterval)) {
        if (cancelled && *cancelled)
            return std::nullopt;
    }
    return turn;
}

} // namespace

QString ModuleHost::quoteInsuranceNote(QuoteInsuranceNoteFunction quoteInsuranceNote)
{
    return calledNote(quoteInsuranceNote);
}

QStringList ModuleHost::listModuleFiles(const QString& folder)
{
    if (folder.isEmpty())
        return searchModuleFiles(DataLocations::ofThisProgram().moduleFolders());
    const QDir dir(folder);
    QStringList paths;
    const QStringList names = dir.entryList({QStringLiteral("*.rqm")}, QDir::Files, QDir::Unsorted);
    for (const QString& name : names)
        paths.append(dir.absoluteFilePath(name));
    return paths;
}

QStringList ModuleHost::searchModuleFiles(const QStringList& folders)
{
    QStringList paths;
    QSet<QString> titles;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        for (const QString& path : listModuleFiles(folder)) {
            // Settings sections, the options list and the platform the modules come from all
            // take "parcelon" and "Parcelon" for one module.
            const QString title = fileTitle(path).toCaseFolded();
            if (titles.contains(title))
                continue;
            titles.insert(title);
            paths.append(path);
        }
    }
    return paths;
}

QString ModuleHost::fileTitle(const QString& path)
{
    return QString::fromStdString(moduleFileTitle(path.toStdString()));
}

std::vector<std::unique_ptr<LoadedModule>>
ModuleHost::loadEnabledModules(std::vector<ModuleOutcome>* skipped, const QString& folder)
{
    std::vector<std::unique_ptr<LoadedModule>> modules;
    const SettingsSession settings;
    for (const QString& path : listModuleFiles(folder)) {
        const QString title = fileTitle(path);
        if (!isEnabled(settings, title)) {
            if (skipped)
                skipped->push_back(skippedOutcome(path, ModuleOutcome::Status::Disabled));
            continue;
        }
        QString error;
        std::unique_ptr<LoadedModule> module = LoadedModule::load(path, &error);
        if (!module) {
            if (skipped)
                skipped->push_back(skippedOutcome(path, ModuleOutcome::Status::NotLoadable, error));
            continue;
        }
        modules.push_back(std::move(module));
    }
    return modules;
}

ModuleOutcome ModuleHost::runModule(std::unique_ptr<LoadedModule> module, RateQuery* query,
                                    QuoteCallback callback, const std::atomic<bool>* cancelled)
{
    ModuleOutcome outcome;
    if (!module) {
        outcome.status = ModuleOutcome::Status::NotLoadable;
        return outcome;
    }
    outcome.fileTitle = module->fileTitle();
    outcome.folder = module->folder();
    if (const auto turn = waitForTurn(*module, cancelled)) {
        handOverProxy(*module);
        const QueryShipRateFunction queryShipRate = module->queryShipRate();
        if (!queryShipRate) {
            outcome.status = ModuleOutcome::Status::NoQueryShipRate;
        } else if (query && callback) {
            query->moduleHandle = module->handle();
            if (callQueryShipRate(queryShipRate, query, callback, &outcome))
                outcome.note = calledNote(module->lastQueryNote());
        }
    }
    module.reset();
    return outcome;
}
