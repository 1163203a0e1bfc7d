#pragma once

// What the program asks of the trip component to show why there is no
// contact: a new port search, the report of the last one and the progress
// of a search under way. Beyond the two methods of TripComponent, and kept
// apart from them, so that the designed calls stay as they are.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace diag {

// The component's connection as it is now (zel_trip_get_connection).
struct ConnectionState {
    std::uint64_t number = 0;  // grows each time a tripmeter is found anew
    bool connected = false;
    int port = 0;
    std::string device;
    std::string identification;
};

// The traffic with the tripmeter of the connection since it was found
// (zel_trip_get_traffic).
struct ConnectionTraffic {
    std::uint64_t requests = 0;  // written to its port
    std::uint64_t answers = 0;   // lines heard from it
};

class ConnectionSearch {
public:
    // The port whose outcome the search waits for next and its device; port
    // 0 once the ports have been searched. Called inside the search, which
    // lets no event run: a handler may repaint and read SearchReport (the
    // ports searched so far), nothing more.
    using Progress = std::function<void(int port, const std::string& device)>;

    virtual ~ConnectionSearch() = default;

    // Searches the ports anew (the component starts from scratch, as at its
    // first call); the result text of the search.
    virtual std::string SearchAgain() = 0;
    // Searches port `port` (1 to 19) alone, as Init_trip with "COM<port>":
    // the component takes up a tripmeter found there; the result text of
    // the search.
    virtual std::string SearchPort(int port) = 0;
    // One line per port tried: "COM<n>", device, outcome, separated by tabs;
    // during a search, the ports it has searched so far.
    virtual std::string SearchReport() = 0;
    virtual void SetSearchProgress(Progress progress) = 0;
    // Calls off a search under way; callable from any thread.
    virtual void CancelSearch() = 0;
    // The connection as it is now; callable from any thread. Number 0 and
    // no contact before the component exists.
    virtual ConnectionState State() = 0;
    // The traffic of the connection: a send tells a silent instrument by it.
    // nullopt when the component does not tell; callable from any thread.
    virtual std::optional<ConnectionTraffic> Traffic() { return std::nullopt; }
};

}  // namespace diag
