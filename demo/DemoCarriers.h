#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// --demo: the carrier simulator shipped beside the program, started on a free loopback port,
// and a throw-away settings and data folder whose settings point every carrier at it, so a new
// user sees quotes in one step and nothing of their own settings, named parcels or modules is
// read or touched. Both folders go, and the simulator stops, when this object is destroyed; the
// simulator also stops when the program dies without destroying it.
//
// Made in two steps: the folders before anything has opened the settings (the settings store
// keeps the folder it first found for the whole process), the simulator once the application
// object exists.
class DemoCarriers
{
public:
    // Whether the raw command line holds --demo.
    static bool isAsked(int argc, const char* const* argv);
    // The parcel both programs quote when --demo comes without one: New York to Beverly Hills.
    static QStringList sampleCliParcel();

    // Makes the folders and points this process's settings and data there.
    DemoCarriers();
    ~DemoCarriers();
    DemoCarriers(const DemoCarriers&) = delete;
    DemoCarriers& operator=(const DemoCarriers&) = delete;

    // Starts quotera-carriers from programFolder and writes the settings. False, with a reason
    // in problem(), when it could not be started.
    bool start(const QString& programFolder);
    QString problem() const { return m_problem; }
    // "127.0.0.1:<port>".
    QString hostAndPort() const;

private:
    void writeSettings() const;

    QTemporaryDir m_folder;
    QProcess m_simulator;
    int m_port = 0;
    QString m_problem;
};
