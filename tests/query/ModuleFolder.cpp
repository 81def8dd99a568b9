/*
 * Gives each test its own temporary working directory, shared by the module copies, the scripting
 * variables and the files the modules write. The constructor records the previous directory and
 * then switches into the temporary one. The destructor switches back and unsets every variable
 * that setScript put in the environment, so one test's module setup does not reach the next. Setup
 * methods report trouble through gtest's ADD_FAILURE, so the test carries on. The wait methods
 * poll the folder every 2 ms until a file or enough event lines appear, or until the timeout
 * passes.
 */
#include "tests/query/ModuleFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

// The previous directory is read here in the initializer list, before the body makes the temporary
// folder current.
ModuleFolder::ModuleFolder() : m_previousDir(QDir::currentPath())
{
    // A temporary directory that could not be made and a failed switch into it are both reported
    // as the same test failure.
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        ADD_FAILURE() << "no temporary module folder";
}

ModuleFolder::~ModuleFolder()
{
    // Members are destroyed after this body runs, so the QTemporaryDir removes the folder only
    // after it has stopped being the current directory.
    QDir::setCurrent(m_previousDir);
    // Each name passed to setScript is removed from the environment, whatever value it held before
    // the folder set it.
    for (const std::string& name : m_scriptNames)
        unsetenv(name.c_str());
}

void ModuleFolder::addScripted(const QStringList& titles)
{
    for (const QString& title : titles) {
        const QString target = path(title + QStringLiteral(".rqm"));
        // QFile::copy does not overwrite, so adding the same title twice fails on the second copy.
        if (!QFile::copy(QStringLiteral(QUOTERA_SCRIPTED_MODULE), target))
            ADD_FAILURE() << "cannot copy the scripted module as " << title.toStdString();
    }
}

void ModuleFolder::addSilent(const QString& title)
{
    // The silent module is copied under the title given, just as the scripted one is.
    if (!QFile::copy(QStringLiteral(QUOTERA_SILENT_MODULE), path(title + QStringLiteral(".rqm"))))
        ADD_FAILURE() << "cannot copy the silent module";
}

void ModuleFolder::addFile(const QString& name, const QByteArray& content)
{
    QFile file(path(name));
    // A short write counts as a failure, just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << name.toStdString();
}

void ModuleFolder::setScript(const char* name, const QByteArray& value)
{
    // The third argument 1 replaces any value already set. A name set twice is recorded twice and
    // unset twice, and unsetenv accepts that.
    setenv(name, value.constData(), 1);
    m_scriptNames.emplace_back(name);
}

void ModuleFolder::touch(const QString& name) const
{
    QFile file(path(name));
    // Opening with WriteOnly creates an empty file, or empties an existing one. The tests use the
    // file only as a signal, so its content does not matter.
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot create " << name.toStdString();
}

bool ModuleFolder::exists(const QString& name) const
{
    return QFile::exists(path(name));
}

bool ModuleFolder::waitForFile(const QString& name, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!exists(name)) {
        // The deadline is checked after the existence test, so even a zero timeout looks for the
        // file once.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

QStringList ModuleFolder::lines(const QString& name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the empty piece after a final newline. A missing file gives an empty
    // list instead of a failure.
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool ModuleFolder::waitForEvents(const QString& prefix, int count,
                                 std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int found = 0;
        // events() rereads the log on every pass, so the count starts from zero each time instead
        // of adding up across passes.
        for (const QString& line : events())
            found += line.startsWith(prefix) ? 1 : 0;
        if (found >= count)
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

QString ModuleFolder::path(const QString& name) const
{
    // Every name is resolved inside the temporary folder, whatever the current directory is at
    // that moment.
    return m_dir.filePath(name);
}
