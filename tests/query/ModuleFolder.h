#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <vector>

// A temporary folder holding copies of the test modules, made the current directory for the
// life of the object; the previous directory and the scripting environment are restored after.
class ModuleFolder
{
public:
    ModuleFolder();
    ~ModuleFolder();
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    // Copies the scripted module as "<title>.rqm" for each title.
    void addScripted(const QStringList& titles);
    void addSilent(const QString& title);
    void addFile(const QString& name, const QByteArray& content);

    // Sets one of the module's QUOTERA_TEST_* variables for this folder's life.
    void setScript(const char* name, const QByteArray& value);

    void touch(const QString& name) const;
    bool exists(const QString& name) const;
    // Polls until the file exists; false after timeout.
    bool waitForFile(const QString& name, std::chrono::milliseconds timeout) const;
    QStringList lines(const QString& name) const;
    // "start X" / "end X" in the order the modules wrote them.
    QStringList events() const { return lines(QStringLiteral("events.log")); }
    // Polls until events() holds count lines starting with prefix; false after timeout.
    bool waitForEvents(const QString& prefix, int count, std::chrono::milliseconds timeout) const;

private:
    QString path(const QString& name) const;

    QTemporaryDir m_dir;
    QString m_previousDir;
    std::vector<std::string> m_scriptNames;
};
