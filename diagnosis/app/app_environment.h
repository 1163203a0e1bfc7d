#pragma once

// What the main window takes from its surroundings: folders, files, the
// component, the dialogs, the clock and the way to end the program. The
// program fills it from the running executable; tests give their own.

#include "connection_search.h"
#include "core/text_helpers.h"
#include "dialogs.h"
#include "trip_component.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace diag {

struct AppEnvironment {
    std::filesystem::path storeFolder;   // where setup.rnd and setup.txt live (LblPath)
    std::filesystem::path configFile;    // DiagIniFile.ini
    Dialogs* dialogs = nullptr;          // required
    TripComponent* trip = nullptr;       // required
    ConnectionSearch* search = nullptr;  // the connection report; none: the report stays empty
    TimeSource now = LocalTimeOfDay;     // the PC clock
    // A clock that only runs forward, for spacing calls to the instrument.
    std::function<std::chrono::steady_clock::time_point()> steadyNow = std::chrono::steady_clock::now;
    std::function<void()> quit;  // ends the program; empty = QCoreApplication::quit
};

}  // namespace diag
