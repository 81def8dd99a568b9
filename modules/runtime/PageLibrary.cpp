#include "modules/runtime/PageLibrary.h"

#include <QDir>
#include <QFileInfo>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

// The file this code was loaded from: the module's, whatever the current directory is.
QString thisModuleFile()
{
#if defined(_WIN32)
    HMODULE self = nullptr;
    wchar_t path[MAX_PATH] = {};
    const DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(&thisModuleFile), &self) ||
        GetModuleFileNameW(self, path, MAX_PATH) == 0)
        return QString();
    return QString::fromWCharArray(path);
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&thisModuleFile), &info) == 0 || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
#endif
}

// Where the page library may be: beside the module as it was loaded, then beside the file a
// link by that name points to.
QString findBesideModule(const QString& fileName)
{
    const QFileInfo module(thisModuleFile());
    if (module.fileName().isEmpty())
        return QString();
    for (const QString& folder :
         {module.absolutePath(), QFileInfo(module.canonicalFilePath()).absolutePath()}) {
        const QString path = QDir(folder).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QString();
}

} // namespace

PageLibrary::PageLibrary(const char* fileName) : m_fileName(fileName ? fileName : "") {}

PageLibrary::~PageLibrary()
{
    // Reached when the module itself is unloaded, which the program does only after the page has
    // gone: nothing of the library's code is running or referred to any more.
    if (m_library.isLoaded())
        m_library.unload();
}

RQMOptionsPage* PageLibrary::createPage(void* parent, const PageOptionAccess& options)
{
    if (!load())
        return nullptr;
    RQMOptionsPage* page = m_create(parent, &options);
    m_problem = page ? std::string() : "the file " + m_fileName + " that holds them made no page";
    return page;
}

bool PageLibrary::load()
{
    if (m_create)
        return true;
    const QString path = findBesideModule(QString::fromStdString(m_fileName));
    if (path.isEmpty()) {
        m_problem = "the file " + m_fileName +
                    " that holds them is missing beside the module; installing Quotera again "
                    "puts it back";
        return false;
    }
    m_library.setFileName(path);
    m_create = reinterpret_cast<CreateOptionsPageFunction>(
        m_library.resolve(QUOTERA_CREATE_OPTIONS_PAGE_NAME));
    if (!m_create) {
        m_problem = "the file " + m_fileName + " that holds them could not be loaded (" +
                    m_library.errorString().toStdString() + ")";
        if (m_library.isLoaded())
            m_library.unload();
    }
    return m_create != nullptr;
}
