#pragma once
// The vehicle's name in the workshop's record is text: one line, shown as
// typed; so is the name of its fleet. Control characters (C0, DEL, C1) would break the lines of a
// listing or reach a terminal as commands; the bidirectional controls
// would show the name in another order than it is stored.

#include <string>
#include <string_view>

namespace diag {

// "" for a name that may be recorded; otherwise why not, naming the first
// character refused: "it holds U+000A (line feed), a control character".
// `utf8` is UTF-8; bytes that are not are left to the caller.
std::string VehicleNameProblem(std::string_view utf8);
// The same rule for a fleet's name (the vehicle's owner): "...; a fleet's
// name takes text only".
std::string FleetNameProblem(std::string_view utf8);

// The name with every such character written as an escape ("\x0A",
// "\u202E"), for what older files hold, so that text output keeps one line
// and its order.
std::string EscapedVehicleName(std::string_view utf8);

}  // namespace diag
