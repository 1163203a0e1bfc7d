#include "vehicle_model.h"

#include <utility>

namespace diag {

void VehicleModel::Name(std::string vehicle, std::string fleet, std::uint64_t number)
{
    vehicle_ = std::move(vehicle);
    fleet_ = std::move(fleet);
    connection_ = vehicle_.empty() ? 0 : number;
}

bool VehicleModel::SeesInstrument(std::uint64_t number)
{
    if (vehicle_.empty() || number == 0) return false;
    if (connection_ == 0) {
        connection_ = number;  // named before contact: this instrument's
        return false;
    }
    if (number == connection_) return false;
    vehicle_.clear();
    fleet_.clear();
    connection_ = 0;
    return true;
}

}  // namespace diag
