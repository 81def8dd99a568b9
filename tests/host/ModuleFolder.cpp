/*
 * Gives one test a temporary folder as its current directory: the constructor notes the old
 * current directory and enters the new one, addModule and addFile fill it, and the destructor
 * steps back out. A failed step shows as a false isValid or an empty returned path.
 */
#include "tests/host/ModuleFolder.h"

#include <QDir>
#include <QFile>

#include <dlfcn.h>

ModuleFolder::ModuleFolder() : m_previous(QDir::currentPath())
{
    // Stays false when the temporary folder could not be made or could not be entered.
    m_entered = m_dir.isValid() && QDir::setCurrent(m_dir.path());
}

ModuleFolder::~ModuleFolder()
{
    // This runs before the members are destroyed, so the process leaves the folder before
    // QTemporaryDir removes it.
    QDir::setCurrent(m_previous);
}

QString ModuleFolder::addModule(const QString& builtName, const QString& copyName)
{
    const QString source = QStringLiteral(HOST_TEST_MODULE_DIR "/") + builtName;
    const QString target = filePath(copyName.isEmpty() ? builtName : copyName);
    // QFile::copy refuses to overwrite, so adding the same name twice gives an empty path the
    // second time.
    return QFile::copy(source, target) ? target : QString();
}

QString ModuleFolder::addFile(const QString& name, const QByteArray& content)
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return file.fileName();
}

bool ModuleFolder::isLoaded(const QString& path)
{
    // RTLD_NOLOAD finds an already loaded file and never loads one; the extra reference it
    // takes is given back at once.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}
