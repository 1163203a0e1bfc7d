#pragma once
// The vehicle (and fleet) an instrument sits in, as the user named them,
// and the connection they were named for. The program cannot tell one
// Hexor from another: an instrument found on another connection may sit in
// another vehicle, so the names are forgotten then.

#include <cstdint>
#include <string>

namespace diag {

class VehicleModel {
public:
    const std::string& Vehicle() const { return vehicle_; }
    const std::string& Fleet() const { return fleet_; }
    bool Named() const { return !vehicle_.empty(); }
    // The connection named for; 0: named without contact, taken by the next
    // instrument found.
    std::uint64_t Connection() const { return connection_; }

    // Named by the user while connection `number` stands (0: none).
    void Name(std::string vehicle, std::string fleet, std::uint64_t number);
    // An instrument was reached on connection `number`; true when that
    // forgot the names.
    bool SeesInstrument(std::uint64_t number);

private:
    std::string vehicle_;
    std::string fleet_;
    std::uint64_t connection_ = 0;
};

}  // namespace diag
