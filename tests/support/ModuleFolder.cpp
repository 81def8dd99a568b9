/*
 * Makes a temporary <root>/bin folder, makes it the current directory and registers it with
 * DataLocations as the program's own folder. On destruction it puts both back and unsets every
 * variable that setScript set. The add methods copy built test modules or write files into the
 * folder. The query helpers look at files there, and the wait helpers re-check them every 2 ms
 * until a deadline.
 */
#include "tests/support/ModuleFolder.h"

#include "locations/DataLocations.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <thread>

ModuleFolder::ModuleFolder()
    : m_path(m_root.filePath(QStringLiteral("bin"))), m_previousDir(QDir::currentPath())
{
    // Each step runs only if the one before succeeded. A failure is reported but construction goes
    // on, and isValid tells the test.
    m_entered = m_root.isValid() && QDir().mkpath(m_path) && QDir::setCurrent(m_path);
    if (!m_entered)
        ADD_FAILURE() << "no temporary module folder";
    DataLocations::placeThisProgramIn(m_path);
}

ModuleFolder::~ModuleFolder()
{
    // Undoes the constructor: the program folder registration is given an empty path, and the
    // previous directory comes back.
    DataLocations::placeThisProgramIn(QString());
    QDir::setCurrent(m_previousDir);
    // Each name is unset, not restored to any value it had before setScript.
    for (const std::string& name : m_scriptNames)
        unsetenv(name.c_str());
}

QString ModuleFolder::addModule(const QString& builtName, const QString& copyName)
{
    // The module directory is a string literal joined with the slash and the name at compile time.
    const QString source = QStringLiteral(QUOTERA_TEST_MODULE_DIR "/") + builtName;
    const QString target = filePath(copyName.isEmpty() ? builtName : copyName);
    // QFile::copy will not overwrite an existing file, so adding the same name twice fails the
    // test.
    if (QFile::copy(source, target))
        return target;
    ADD_FAILURE() << "cannot copy " << builtName.toStdString() << " as " << target.toStdString();
    return QString();
}

void ModuleFolder::addScripted(const QStringList& titles)
{
    for (const QString& title : titles)
        addModule(QStringLiteral("query_scripted_module.rqm"), title + QStringLiteral(".rqm"));
}

void ModuleFolder::addSilent(const QString& title)
{
    addModule(QStringLiteral("query_silent_module.rqm"), title + QStringLiteral(".rqm"));
}

QString ModuleFolder::addFile(const QString& name, const QByteArray& content)
{
    QFile file(filePath(name));
    // WriteOnly truncates an existing file. A failed open and a short write are both reported as
    // failures.
    if (file.open(QIODevice::WriteOnly) && file.write(content) == content.size())
        return file.fileName();
    ADD_FAILURE() << "cannot write " << name.toStdString();
    return QString();
}

void ModuleFolder::setScript(const char* name, const QByteArray& value)
{
    // The final 1 replaces any value already set.
    setenv(name, value.constData(), 1);
    m_scriptNames.emplace_back(name);
}

void ModuleFolder::touch(const QString& name) const
{
    QFile file(filePath(name));
    // Opening for writing creates an empty file, or empties one that exists; QFile closes it when
    // it goes out of scope.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot create " << name.toStdString();
}

bool ModuleFolder::exists(const QString& name) const
{
    return QFile::exists(filePath(name));
}

bool ModuleFolder::waitForFile(const QString& name, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exists(name)) {
        // The deadline is checked only after a miss, so a file that is already there counts even
        // with a zero timeout.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

QStringList ModuleFolder::lines(const QString& name) const
{
    QFile file(filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Blank lines are dropped, including the empty piece after a final newline.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ModuleFolder::waitForEvents(const QString& prefix, int count,
                                 std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int found = 0;
        // The whole log is reread on every pass, so lines appended in the meantime are counted.
        for (const QString& line : events())
            found += line.startsWith(prefix) ? 1 : 0;
        // More matching lines than count also succeed.
        if (found >= count)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ModuleFolder::isLoaded(const QString& path)
{
    // RTLD_NOLOAD finds an already loaded file and never loads one; the extra reference it
    // takes is given back at once.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    // Null means the file is not mapped into the process now.
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}
