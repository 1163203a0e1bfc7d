#pragma once

// The program's own command-line options, --help and --version. They are
// answered before any window exists, so they work without a display. Every
// other argument is left to Qt (-platform, -style, ...).

#include <optional>

namespace diag {

// The exit status when an option was answered and the program should end;
// nullopt when the program should open its windows.
std::optional<int> AnswerCommandLine(int argc, char* argv[]);

}  // namespace diag
