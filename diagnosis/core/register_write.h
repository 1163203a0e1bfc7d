#pragma once
// Writing one setup register of the instrument: "M1SE" + register +
// three-digit value, tried twice. The component reads every write back, so
// a true answer means the instrument holds the value.

#include <cstdint>
#include <functional>
#include <string>

namespace diag {

// Send_trip_command (reg, command) of the component.
using CommandSender = std::function<bool(const std::string& reg, const std::string& command)>;

inline constexpr int kRegisterWriteAttempts = 2;

// A register holds one byte.
bool FitsARegister(std::int32_t value);

// Writes register n with v, up to kRegisterWriteAttempts times until the
// component confirms it; true when it did.
bool WriteSetupRegister(const CommandSender& send, int n, std::int32_t v);

}  // namespace diag
