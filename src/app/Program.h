#pragma once
// The kestrel-city program: parses the command line, opens the progress store, loads the game's
// data and runs it headless for a while or plays a scenario. Returns an ExitCode value.

namespace kestrel::app {

int RunProgram(int argc, const char* const* argv);

} // namespace kestrel::app
