#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

// A fresh temporary folder that is both the running program's own folder (as build/bin is for the
// programs) and the current directory for the life of the object, filled with copies of the test
// modules a test needs (under the names it needs); the executable's folder, the previous
// directory and the scripted module's environment come back after.
class ModuleFolder
{
public:
    ModuleFolder();
    ~ModuleFolder();
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    bool isValid() const { return m_entered; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }

    // Copies the built test module builtName (e.g. "Reporter.rqm") here, as copyName when given.
    // Returns the copy's absolute path, or an empty text (and a test failure) when it failed.
    QString addModule(const QString& builtName, const QString& copyName = QString());
    // The query tests' modules: the scripted one as "<title>.rqm" for each title, and the one
    // that reports nothing.
    void addScripted(const QStringList& titles);
    void addSilent(const QString& title);
    QString addFile(const QString& name, const QByteArray& content);

    // Sets one of the scripted module's QUOTERA_TEST_* variables for this folder's life.
    void setScript(const char* name, const QByteArray& value);

    void touch(const QString& name) const;
    bool exists(const QString& name) const;
    // Polls until the file exists; false after timeout.
    bool waitForFile(const QString& name, std::chrono::milliseconds timeout) const;
    QStringList lines(const QString& name) const;
    // "start X" / "end X" in the order the scripted modules wrote them.
    QStringList events() const { return lines(QStringLiteral("events.log")); }
    // Polls until events() holds count lines starting with prefix; false after timeout.
    bool waitForEvents(const QString& prefix, int count, std::chrono::milliseconds timeout) const;

    // Whether the library file at path is mapped into this process right now.
    static bool isLoaded(const QString& path);

private:
    // The folder is <root>/bin, so the installed folders the program would find from it stay
    // inside the root too.
    QTemporaryDir m_root;
    QString m_path;
    QString m_previousDir;
    bool m_entered = false;
    std::vector<std::string> m_scriptNames;
};
