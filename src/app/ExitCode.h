#pragma once
// What the kestrel-city program returns to the shell.

namespace kestrel::app {

enum class ExitCode : int {
    Success = 0,
    // A scenario expectation failed or a scenario line could not be run.
    ScenarioFailed = 1,
    // An autoplay run whose mission failed or did not end within its game-time limit.
    MissionFailed = 1,
    // An unknown option or a bad option value (also a --scene not in the build list, a --log
    // file that cannot be opened).
    BadCommandLine = 2,
    // --window without a display, without OpenGL 3.3, or with a window that cannot be made; or a
    // screenshot that cannot be written. A bad start, like a bad command line.
    WindowUnavailable = 2,
    // The progress store file cannot be opened or is not a valid store (it is left untouched), or
    // what the run wrote to it could not be saved by its end (another program kept it locked).
    PrefsUnavailable = 3,
    // The game's data cannot be used: the build list or the start scene's file.
    DataUnavailable = 4,
};

} // namespace kestrel::app
