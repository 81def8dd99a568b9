#pragma once

#include <QTemporaryDir>

// A copy of the user's settings in a folder of the checker's own, made the settings of this
// process: the modules read their hosts and options as the user set them, the checker's time-out
// replaces the program's, and nothing a check does reaches the user's own file. Must be made
// before anything in the process reads a setting.
class PrivateSettings
{
public:
    explicit PrivateSettings(int timeoutSeconds);
    PrivateSettings(const PrivateSettings&) = delete;
    PrivateSettings& operator=(const PrivateSettings&) = delete;

    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
