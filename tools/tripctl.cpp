// tripctl: runs requests on one ZEL_Trip object, one output line each.
#include "trip/ZEL_Trip.h"

#include "link_log.h"
#include "setup_record.h"
#include "text_helpers.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kUsage = R"(Usage: tripctl [--verbose] REQUEST...

Runs the requests in order on one trip component object, so that one port
search serves them all, and prints one line per request (setup: a table).

Options:
  --verbose        log the serial link on standard error: frames sent and
                   received, dropped lines, open errors, timeouts, hang-ups
                   (the logging category trip.link)

Requests:
  init ARG         Init_trip with ARG, e.g. "COM1" or "COM2;..FUEL.|.Hour..1";
                   prints the register names or a "Failure:" text
  get REG          Get_trip_value: "VER", "DLLVER", "M4?E0", "..FUEL.", ...;
                   prints the value or "n.a."
  send REG CMD     Send_trip_command: "M1SE12021" "", ".Hour..1" 120000,
                   ".CAL.DIS" 10000, B3 PRESS, B3 RELEASE; prints True or False
  testing          Testing; prints 0
  setup            reads the 32 setup registers E00..E31 in eight reads of
                   four ("M4?E0", "M4?E4", ... "M4?E28") and prints a table
  ports            searches COM1..COM19 for a tripmeter and prints what was
                   found on each port with a device: port, device, outcome
                   (absent, not a serial device, busy, no permission,
                   silent, garbled answers, not a tripmeter, version not
                   supported (VERSION), unknown model, called off, tripmeter
                   found); fails when no tripmeter was found

Ports: COM1..COM19 are the serial devices /dev/ttyUSB*, /dev/ttyACM*,
/dev/ttyS* in this order, or the ':'-separated device paths in the
environment variable TRIP_PORTS (the first is COM1). All ports are probed at
once; TRIP_SEARCH=sequential probes one after the other.

Exit status: 0 every request succeeded; 1 a request answered "n.a.", False
or a "Failure:" text; 2 usage error; 3 run-time error (malformed parameter
string).

Example:
  TRIP_PORTS=/tmp/hexor tripctl init COM1 get VER setup send .Hour..1 120000
)";

struct Request {
    std::string kind;
    std::vector<std::string> args;
};

// Arguments each request takes.
int ArgumentCount(const std::string& kind)
{
    if (kind == "init" || kind == "get")
        return 1;
    if (kind == "send")
        return 2;
    if (kind == "testing" || kind == "setup" || kind == "ports")
        return 0;
    return -1;
}

bool ParseRequests(int argc, char** argv, std::vector<Request>& requests, std::string& error)
{
    for (int i = 1; i < argc;) {
        const std::string kind = argv[i++];
        const int count = ArgumentCount(kind);
        if (count < 0) {
            error = "unknown request \"" + kind + "\"";
            return false;
        }
        if (argc - i < count) {
            error = "\"" + kind + "\" needs " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
            return false;
        }
        Request request{kind, {}};
        for (int k = 0; k < count; ++k)
            request.args.emplace_back(argv[i++]);
        requests.push_back(std::move(request));
    }
    if (requests.empty()) {
        error = "no request given";
        return false;
    }
    return true;
}

// Returns false when the instrument did not answer a read.
bool PrintSetup(trip::ZEL_Trip& trip)
{
    diag::SetupRecord setup{};
    for (int n = 0; n < diag::kRegisterCount; n += 4) {
        const std::string reply = trip.Get_trip_value(diag::ReadBlockRequest(n));
        if (reply == "n.a.") {
            std::cout << "n.a." << std::endl;
            return false;
        }
        diag::ApplyRegisterBlock(setup, n, reply);
        std::string line;
        for (int k = 0; k < 4; ++k) {
            char cell[32];
            std::snprintf(cell, sizeof cell, "%sE%02d=%3d", k ? "  " : "", n + k,
                          setup[static_cast<std::size_t>(n + k)]);
            line += cell;
        }
        std::cout << line << std::endl;
    }
    return true;
}

// A short parameter answer carries the line's checksum character and LF;
// show control characters as \xNN so that every request keeps one line.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage;
        return 0;
    }
    if (argc > 1 && std::string(argv[1]) == "--verbose") {
        trip::EnableLinkLog();
        --argc;
        ++argv;
    }
    std::vector<Request> requests;
    std::string error;
    if (!ParseRequests(argc, argv, requests, error)) {
        std::cerr << "tripctl: " << error << "\n\n"
                  << kUsage;
        return 2;
    }

    trip::ZEL_Trip trip;
    bool allSucceeded = true;
    try {
        for (const Request& request : requests) {
            if (request.kind == "init") {
                const std::string result = trip.Init_trip(request.args[0]);
                std::cout << result << std::endl;
                allSucceeded = allSucceeded && result.rfind("Failure:", 0) != 0;
            } else if (request.kind == "get") {
                const std::string result = trip.Get_trip_value(request.args[0]);
                std::cout << Printable(result) << std::endl;
                allSucceeded = allSucceeded && result != "n.a.";
            } else if (request.kind == "send") {
                const bool done = trip.Send_trip_command(request.args[0], request.args[1]);
                std::cout << (done ? "True" : "False") << std::endl;
                allSucceeded = allSucceeded && done;
            } else if (request.kind == "testing") {
                std::cout << trip.Testing() << std::endl;
            } else if (request.kind == "ports") {
                const bool found = trip.Init_trip("").rfind("Failure:", 0) != 0;
                std::cout << trip.SearchReport() << std::flush;
                allSucceeded = allSucceeded && found;
            } else if (request.kind == "setup") {
                allSucceeded = PrintSetup(trip) && allSucceeded;
            }
        }
    } catch (const trip::TripError& failure) {
        std::cout.flush();
        std::cerr << "tripctl: run-time error " << failure.code() << ": " << failure.what() << std::endl;
        return 3;
    } catch (const std::exception& failure) {
        std::cout.flush();
        std::cerr << "tripctl: run-time error: " << failure.what() << std::endl;
        return 3;
    }
    return allSucceeded ? 0 : 1;
}
