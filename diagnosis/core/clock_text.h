#pragma once
// Clock times as the programs show them: "HH:MM:SS", whether the text came
// from the instrument ("08.00.01") or from the PC ("204718").

#include <string>

namespace diag {

// "08:00:01" for "08.00.01", "08:00:01" or "080001"; any other text (an
// answer that is no time, "n.a.") as it is.
std::string ClockTimeText(const std::string& text);

}  // namespace diag
