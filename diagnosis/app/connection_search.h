#pragma once

// What the program asks of the trip component to show why there is no
// contact: a new port search, the report of the last one and the progress
// of a search under way. Beyond the two methods of TripComponent, and kept
// apart from them, so that the designed calls stay as they are.

#include <functional>
#include <string>

namespace diag {

class ConnectionSearch {
public:
    // The port whose outcome the search waits for next and its device; port
    // 0 once the ports have been searched. Called inside the search, which
    // lets no event run: a handler may repaint, nothing more.
    using Progress = std::function<void(int port, const std::string& device)>;

    virtual ~ConnectionSearch() = default;

    // Searches the ports anew (the component starts from scratch, as at its
    // first call); the result text of the search.
    virtual std::string SearchAgain() = 0;
    // One line per port tried: "COM<n>", device, outcome, separated by tabs.
    virtual std::string SearchReport() = 0;
    virtual void SetSearchProgress(Progress progress) = 0;
};

}  // namespace diag
