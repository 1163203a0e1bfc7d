// tripctl: runs requests on one ZEL_Trip object, one output line each.
#include "tripctl_requests.h"

#include "link_log.h"
#include "sub_main.h"

#include <QGuiApplication>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

using tripctl::Status;

const char* const kUsage = R"(Usage: tripctl [OPTION...] REQUEST...

Runs the requests in order on one trip component object, so that one port
search serves them all, and prints one line per request (setup: a table;
diff, apply, check, store-list: a line per register, check or entry).

Options:
  --verbose        log the serial link on standard error: frames sent and
                   received, dropped lines, open errors, timeouts, hang-ups
                   (the logging category trip.link)
  --json           print one JSON object on one line per request (JSON
                   Lines), with the same content; failures in "error"
  --dry-run        apply prints what it would write and writes nothing
  --store DIR      the folder of the setup store (setup.rnd, setup.txt);
                   by default the folder Diagnosis uses (see below)
  --workshop-file FILE
                   certificate takes the workshop's name, address and
                   phone from the section [Workshop] of FILE instead of
                   Diagnosis's configuration file DiagIniFile.ini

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
                   supported (VERSION), unknown model, hung up, called off,
                   tripmeter found); fails when no tripmeter was found
  export FILE NAME reads the setup and writes it as the set-up file FILE
                   (.s_u) holding NAME, as Diagnosis exports it
  diff FILE        reads the setup and prints each register that differs
                   from FILE: register, group, Hexor's value, file's value
  apply FILE       writes the registers that differ from FILE (M1SE with
                   read-back, two tries each), prints each with its outcome,
                   then reads the setup again and compares it with FILE
  check            runs Diagnosis's checks on the setup and prints each
                   failing check with the values a reset would set
  set-clock        sets the Hexor's clock to the PC's local time (the clock,
                   then the keys B3 and B2) and prints the time set
  store-list       lists the entries of the setup store: number, name
  store-export NAME FILE
                   writes the store's entry NAME (or #N, the entry numbered
                   N) as the set-up file FILE
  store-import FILE
                   adds the set-up file FILE to the store as a new entry
  history [--vehicle TEXT] [--since DATE]
                   lists the workshop's record (history.sqlite in the
                   store's folder), newest first: id, time (UTC), tool,
                   vehicle, request, outcome; with --json one object per
                   entry. DATE: YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], local
                   time, or with Z or +HH:MM
  history-show ID  prints the entry ID with its 32 registers before and
                   after, the changed ones marked
  certificate ID FILE.pdf
                   writes the setup certificate of the entry ID as the PDF
                   FILE.pdf (painted offscreen, no display needed); an
                   existing file is left as it is

Ports: COM1..COM19 are the serial devices /dev/ttyUSB*, /dev/ttyACM*,
/dev/ttyS* in this order, or the ':'-separated device paths in the
environment variable TRIP_PORTS (the first is COM1). All ports are probed at
once; TRIP_SEARCH=sequential probes one after the other.

Exit status: 0 every request succeeded; 1 a request failed: it answered
"n.a.", False or a "Failure:" text, found no Hexor, was refused a file or a
write, or apply left the Hexor different from its file; 2 usage error;
3 run-time error (malformed parameter string); 4 diff found differences or
check a failing check (and nothing failed).

Example:
  TRIP_PORTS=/tmp/hexor tripctl init COM1 get VER setup send .Hour..1 120000
  tripctl export reference.s_u "Van 12" ; tripctl diff reference.s_u
)";

struct RequestKind {
    const char* name;
    int arguments;
    Status (*run)(tripctl::Context& context, const tripctl::Arguments& args);
};

constexpr RequestKind kRequests[] = {
    {"init", 1, tripctl::RunInit},
    {"get", 1, tripctl::RunGet},
    {"send", 2, tripctl::RunSend},
    {"testing", 0, tripctl::RunTesting},
    {"setup", 0, tripctl::RunSetup},
    {"ports", 0, tripctl::RunPorts},
    {"export", 2, tripctl::RunExport},
    {"diff", 1, tripctl::RunDiff},
    {"apply", 1, tripctl::RunApply},
    {"check", 0, tripctl::RunCheck},
    {"set-clock", 0, tripctl::RunSetClock},
    {"store-list", 0, tripctl::RunStoreList},
    {"store-export", 2, tripctl::RunStoreExport},
    {"store-import", 1, tripctl::RunStoreImport},
    {"history", -1, tripctl::RunHistory},  // its own options follow it
    {"history-show", 1, tripctl::RunHistoryShow},
    {"certificate", 2, tripctl::RunCertificate},
};

struct Request {
    const RequestKind* kind;
    tripctl::Arguments args;
};

struct CommandLine {
    bool help = false;
    bool verbose = false;
    bool json = false;
    bool dryRun = false;
    std::optional<std::filesystem::path> store;
    std::optional<std::filesystem::path> workshopFile;
    std::vector<Request> requests;
};

const RequestKind* FindRequest(const std::string& name)
{
    for (const RequestKind& kind : kRequests) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

// The options, which come before the requests; the index of the first
// request, or -1 after a usage error.
int ParseOptions(int argc, char** argv, CommandLine& line, std::string& error)
{
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help" || option == "-h") {
            line.help = true;
        } else if (option == "--verbose") {
            line.verbose = true;
        } else if (option == "--json") {
            line.json = true;
        } else if (option == "--dry-run") {
            line.dryRun = true;
        } else if (option == "--store") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                error = "\"--store\" needs a folder";
                return -1;
            }
            line.store = std::filesystem::path(argv[++i]);
        } else if (option == "--workshop-file") {
            if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
                error = "\"--workshop-file\" needs a file";
                return -1;
            }
            line.workshopFile = std::filesystem::path(argv[++i]);
        } else if (option.rfind("--", 0) == 0) {
            error = "unknown option \"" + option + "\"";
            return -1;
        } else {
            break;
        }
    }
    return i;
}

bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error)
{
    int i = ParseOptions(argc, argv, line, error);
    if (i < 0) return false;
    if (line.help) return true;
    while (i < argc) {
        const std::string name = argv[i++];
        const RequestKind* kind = FindRequest(name);
        if (kind == nullptr) {
            error = "unknown request \"" + name + "\"";
            return false;
        }
        const int count = kind->arguments >= 0 ? kind->arguments : tripctl::HistoryArgumentCount(argc, argv, i, error);
        if (count < 0) return false;
        if (argc - i < count) {
            error = "\"" + name + "\" needs " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
            return false;
        }
        Request request{kind, {}};
        for (int k = 0; k < count; ++k) request.args.emplace_back(argv[i++]);
        line.requests.push_back(std::move(request));
    }
    if (line.requests.empty()) {
        error = "no request given";
        return false;
    }
    return true;
}

void PrintHelp()
{
    std::cout << kUsage << "\nSetup store (without --store): ";
    try {
        std::cout << tripctl::DefaultStoreFolder().string() << "\n";
    } catch (const std::exception& e) {
        std::cout << "none: " << e.what() << "\n";
    }
}

// Frames that the component queued behind its polling (the key presses of
// set-clock) leave only while events run; without this wait they would be
// lost when the program ends.
void LetQueuedFramesLeave()
{
    trip::SubMain* link = trip::SubMain::existing();
    constexpr long kStepMs = 20;
    constexpr long kLongestMs = 3000;
    for (long waited = 0; link != nullptr && !link->sTxQueue.empty() && waited < kLongestMs; waited += kStepMs) {
        link->Pause(kStepMs);
    }
}

// A run-time error ends the run; with --json the request still gets its
// object. `message` follows "run-time error".
Status RunTimeError(const CommandLine& line, const char* request, const std::string& message)
{
    std::cout.flush();
    if (line.json) {
        tripctl::Report report(request, true);
        report.Set("error", QString::fromStdString("run-time error" + message));
        report.Finish(tripctl::kRunTimeError);
    }
    std::cerr << "tripctl: run-time error" << message << std::endl;
    return tripctl::kRunTimeError;
}

bool PaintsCertificates(const CommandLine& line)
{
    return std::any_of(line.requests.begin(), line.requests.end(),
                       [](const Request& r) { return r.kind->run == tripctl::RunCertificate; });
}

Status RunRequests(const CommandLine& line)
{
    // Made before the component, which then uses it instead of making one.
    const std::unique_ptr<QGuiApplication> painting =
        PaintsCertificates(line) ? tripctl::MakeOffscreenApplication() : nullptr;
    trip::ZEL_Trip trip;
    tripctl::Context context{trip, line.json, line.dryRun, line.store, line.workshopFile};
    Status status = tripctl::kSucceeded;
    const char* current = "";
    try {
        for (const Request& request : line.requests) {
            current = request.kind->name;
            status = tripctl::Worse(status, request.kind->run(context, request.args));
        }
        LetQueuedFramesLeave();
    } catch (const trip::TripError& failure) {
        return RunTimeError(line, current, " " + std::to_string(failure.code()) + ": " + failure.what());
    } catch (const std::exception& failure) {
        return RunTimeError(line, current, std::string(": ") + failure.what());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    CommandLine line;
    std::string error;
    if (!ParseCommandLine(argc, argv, line, error)) {
        std::cerr << "tripctl: " << error << "\n\n"
                  << kUsage;
        return tripctl::kUsageError;
    }
    if (line.help) {
        PrintHelp();
        return tripctl::kSucceeded;
    }
    if (line.verbose) trip::EnableLinkLog();
    return RunRequests(line);
}
