#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh temporary folder that is the current directory for one test, filled with copies of the
// test modules the test needs; the previous current directory comes back when it goes.
class ModuleFolder
{
public:
    ModuleFolder();
    ~ModuleFolder();
    ModuleFolder(const ModuleFolder&) = delete;
    ModuleFolder& operator=(const ModuleFolder&) = delete;

    bool isValid() const { return m_entered; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Copies the built test module builtName (e.g. "Reporter.rqm") here, as copyName when given.
    // Returns the copy's absolute path, or an empty text when the copy failed.
    QString addModule(const QString& builtName, const QString& copyName = QString());
    QString addFile(const QString& name, const QByteArray& content);

    // Whether the library file at path is mapped into this process right now.
    static bool isLoaded(const QString& path);

private:
    QTemporaryDir m_dir;
    QString m_previous;
    bool m_entered = false;
};
