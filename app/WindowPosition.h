#pragma once

class QWidget;
class SettingsSession;

// The main window's place on the screen between runs of the program: the settings "PosX" and
// "PosY", the left and top edge of its frame in its normal (not minimised, not maximised) state,
// and "WinWidth" and "WinHeight", the size of its inside in that state, and "WinMaximized", 1
// when it was maximised (it comes back maximised, and to that place and size when restored).
class WindowPosition
{
public:
    // Gives the window the stored size, never below its minimum, and moves it to the stored
    // place. Without a stored place, or when the stored one is on no screen any more, the window
    // stays where it was created. A window stored maximised is shown maximised.
    static void restore(QWidget* window, const SettingsSession& store);
    static void save(const QWidget* window);
};
