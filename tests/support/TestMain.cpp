// Every test binary runs against a settings store and a data folder of its own: XDG_CONFIG_HOME
// and XDG_DATA_HOME point into fresh temporary folders before anything opens them, so no test
// touches the user's settings, named parcels or modules.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>

int main(int argc, char** argv)
{
    QTemporaryDir configHome;
    QTemporaryDir dataHome;
    if (!configHome.isValid() || !dataHome.isValid())
        return 3;
    setenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit().constData(), 1);
    setenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
