#pragma once

// The two methods of the trip component that the program uses. The main
// window talks to the instrument only through this interface, so that the
// real client (TZEL_Trip) can be wrapped, e.g. to observe its calls.

#include <string>
#include <string_view>

namespace diag {

class TripComponent {
public:
    virtual ~TripComponent() = default;

    // True when the component carried out the command.
    virtual bool Send_trip_command(std::string_view reg, std::string_view command) = 0;
    // The value text, or "n.a." when the instrument has none.
    virtual std::string Get_trip_value(std::string_view reg) = 0;
};

}  // namespace diag
