#pragma once

// Points XDG_CONFIG_HOME at a temporary folder of this process before anything opens the
// settings store, so a fuzz run never reads or changes the user's settings. Later calls do
// nothing; the folder goes when the process ends normally.
void UsePrivateSettings();
