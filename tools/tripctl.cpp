// tripctl: runs requests on one ZEL_Trip object, one output line each.
#include "tripctl_requests.h"

#include "tripctl_interruption.h"
#include "tripctl_record.h"
#include "tripctl_record_sync.h"
#include "tripctl_writes.h"

#include "check_code.h"
#include "history.h"
#include "link_log.h"
#include "pg_db.h"
#include "port_table.h"
#include "sub_main.h"
#include "vehicle_name.h"

#include <QGuiApplication>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

using tripctl::Status;

// PrintHelp writes this text as it stands. Nothing ties it to the parser: a new request also needs
// its row in kRequests, a new option its branch in one of the Parse functions, and both their
// paragraph here.
const char* const kUsage = R"(Usage: tripctl [OPTION...] REQUEST...

Runs the requests in order on one trip component object, so that one port
search serves them all, and prints one line per request (setup: a table;
diff, apply, check, store-list: a line per register, check or entry).

Options (anywhere on the line; "--" ends them):
  --verbose        log the serial link on standard error: frames sent and
                   received, dropped lines, open errors, timeouts, hang-ups
                   (the logging category trip.link)
  --json           print one JSON object on one line per request (JSON
                   Lines), with the same content; failures in "error"; each
                   object carries "time" (UTC) and, once a Hexor was found,
                   "port", "device" and "identification"
  --dry-run        apply and restore print what they would write and write
                   nothing
  --against FILE   check takes the registers of the set-up file FILE as the
                   fleet's choice: a failing check whose registers all
                   equal FILE's is listed "as in FILE" and does not fail
  --force          export, store-export and certificate may replace an
                   existing file
  --next           wait first waits until the connected Hexor is gone
  --timeout S      wait gives up after S seconds (default: no limit)
  --store DIR      the folder of the setup store (setup.rnd, setup.txt);
                   by default the folder Diagnosis uses (see below)
  --workshop-file FILE
                   certificate takes the workshop's name, address and
                   phone from the section [Workshop] of FILE instead of
                   Diagnosis's configuration file DiagIniFile.ini
  --language CODE  certificate writes in language CODE: en, de, es or fr
                   (default: the locale's, from LANGUAGE, LC_ALL,
                   LC_MESSAGES and LANG; English where none is shipped).
                   All other output stays English
  --vehicle TEXT   the vehicle (registration, VIN or fleet number, at most
                   64 characters, no control characters) of the entries
                   that writes add to the workshop's record, named in every
                   --json object; history lists only its entries (the whole
                   name, any case; * stands for any text: "VAN-3*")
  --fleet NAME     the fleet (the vehicle's owner, the workshop's customer;
                   at most 64 characters, no control characters) of the
                   vehicle of --vehicle, recorded beside it; history lists
                   only the entries of that fleet (by the rule of --vehicle)
  --since DATE     history lists only the entries from DATE on
  --until DATE     history lists only the entries up to DATE (a date: to
                   its end)
  --certificate FILE
                   the apply, restore or set-clock this follows (or, before
                   them all, the first after it) writes the certificate of
                   the entry it made (also a verified one) as the PDF FILE,
                   as certificate writes it; each takes its own
  --no-history     write without adding entries to the workshop's record
  --record-server URL
                   the record server (PostgreSQL) that the workshop's
                   record is copied to, as a libpq connection URI, e.g.
                   postgresql://bay1@records/workshop (default: the
                   environment variable HEXOR_RECORD_SERVER); beyond this
                   PC sslmode is verify-full unless the URL says otherwise;
                   the password comes from ~/.pgpass or PGPASSFILE: a URL
                   that holds one is refused
  --server         history, history-show and certificate read the record
                   server's entries of all PCs instead of this PC's record
  --limit N        history lists the newest N entries (history --server:
                   the newest 50 unless --limit N or --all; how many more
                   match is said on standard error)
  --all            history --server lists every entry
  --record-web URL the public address of the record's web (default: the
                   environment variable HEXOR_RECORD_WEB), e.g.
                   https://records.example: a certificate of an entry on
                   the record server prints URL/verify/CODE, in text and as
                   a QR code, where anyone can check it
  --port COMn      search only port COMn (n from 1 to 19) of the port list
  --device PATH    search only the serial device PATH, as COM1
                   (--port and --device are short forms of TRIP_PORTS)
  --version        print the version and exit
  --help           print this text and exit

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
                   (.s_u) holding NAME, as Diagnosis exports it; an
                   existing FILE only with --force
  diff FILE        reads the setup and prints each register that differs
                   from FILE: register, group, Hexor's value, file's value
  apply FILE       writes the registers that differ from FILE (M1SE with
                   read-back, two tries each), prints each with its outcome,
                   then reads the setup again and compares it with FILE;
                   stops at the first write that fails because the link to
                   the Hexor is lost. A Hexor that equals FILE gets no
                   write and an entry "verified" in the workshop's record
  restore ID       writes the setup before the entry ID of the workshop's
                   record as apply writes a file; refused when the entry
                   does not know it or holds it damaged, and, unless
                   --force, when the entry did not end whole (unfinished,
                   failed, contact lost) or was recorded on another model
  check            runs Diagnosis's checks on the setup and prints each
                   failing check with the values a reset would set
  set-clock        sets the Hexor's clock to the PC's local time (the clock,
                   then the keys B3 and B2) and prints the time set
  wait             waits until a tripmeter answers: searches the ports at
                   once, whenever a serial device appears and every 5 s;
                   with --next first waits until the connected one is gone
  store-list       lists the entries of the setup store: number, name
  store-export NAME FILE
                   writes the store's entry NAME (or #N, the entry numbered
                   N) as the set-up file FILE; an existing FILE only with
                   --force
  store-import FILE
                   adds the set-up file FILE to the store as a new entry
  history          lists the workshop's record (history.sqlite in the
                   store's folder), newest first: id, time (UTC), tool,
                   vehicle, request, outcome; with --json one object per
                   entry; --vehicle TEXT keeps the entries whose vehicle
                   is TEXT (any case, * for any text), --since DATE those
                   from DATE on, --until DATE those up to DATE. DATE:
                   YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], local time, or with
                   Z or +HH:MM; today; yesterday
  history-show ID  prints the entry ID with its 32 registers before and
                   after, the changed ones marked
  record-sync      sends the entries that wait for the record server and
                   prints "sent N, waiting M, refused K", then a line
                   "refused: entry N ..." with the server's reason for each
                   entry it refused (set aside, not sent again until the
                   entry changes); fails while entries wait or are refused
  record-server-setup
                   run by the database's owner: makes or brings up to date
                   the record server's tables, indexes, row policies and
                   the roles hexor_pc (the PCs) and hexor_fleet_owner, and
                   prints what it created
  certificate ID FILE.pdf
                   writes the setup certificate of the entry ID (last: the
                   newest entry of the store) as the PDF
                   FILE.pdf (painted offscreen, no display needed); an
                   existing FILE only with --force. An entry that is on the
                   record server (certificate --server UUID, or a local
                   entry uploaded as it stands) gets its check code: the
                   entry's UUID and 16 hexadecimal digits of a SHA-256 of
                   what the certificate states

The workshop's record: apply, restore, set-clock and a send of a setup
register (M1SE...) or of the clock (.Hour..) add an entry to history.sqlite
in the store's folder, committed before the first write and completed after
the last: the setup before and after, the outcome (set, failed with the
registers, interrupted, called off, contact lost; verified when apply or
restore found nothing to write), the vehicle of --vehicle (restore: else
the restored entry's). A send's "before" is the setup read earlier in the run, if any.
When the record cannot be written nothing is written to the Hexor and the
request fails, unless --no-history.

The record server: its owner sets it up once with record-server-setup; each
PC signs in as a role of its own, a member of hexor_pc, and may change only
the entries it sent. With --record-server or HEXOR_RECORD_SERVER, the entries
are copied to the server after the run's writes (at most 3 s to connect, 10 s
for each statement); a server that cannot be reached is a warning, the
entries wait in the local record for the next run or 'tripctl record-sync'.
history --server lists the newest 50 entries of all PCs (--limit N, --all):
uuid, time (UTC), host, tool, vehicle, request, outcome, the server's text
escaped; with --json the keys of history plus "uuid", "received" and
"pc_role". history-show --server UUID (with the entry's revisions) and
certificate --server UUID FILE.pdf take the server's entry of that UUID.
Without a server set, nothing uses the network.

Ports: COM1..COM19 are the serial devices /dev/ttyUSB*, /dev/ttyACM*,
/dev/ttyS* in this order, or the ':'-separated device paths in the
environment variable TRIP_PORTS (the first is COM1). All ports are probed at
once; TRIP_SEARCH=sequential probes one after the other.

Signals: SIGINT (Ctrl-C) or SIGTERM during apply or a series of send
requests lets the group of registers under way finish (0-6 calibration
constant, 7-9, 10, 11, 12, 13-15, 16-21, 22-31), then stops and says what
was not written; a second signal stops after the register under way. At
any other moment (a port search, a history read, a wait) a signal ends
tripctl at once.

Exit status: 0 every request succeeded; 1 a request failed: it answered
"n.a.", False or a "Failure:" text, found no Hexor, was refused a file, a
name or a write, could not begin or complete its entry in the workshop's
record (a write whose entry stays unfinished ends with 1 as well), apply
left the Hexor different from its file, or wait timed out;
2 usage error; 3 run-time error (malformed parameter string); 4 diff found
differences, check a failing check or apply --dry-run registers to write
(and nothing failed); 130 stopped by SIGINT, 143 stopped by SIGTERM.

Example:
  TRIP_PORTS=/tmp/hexor tripctl init COM1 get VER setup send .Hour..1 120000
  tripctl export reference.s_u "Van 12" ; tripctl diff reference.s_u
)";

// One row of the request table: the word on the command line, the exact number of words that
// follow it, and the function that carries it out.
struct RequestKind {
    const char* name;
    int arguments;
    Status (*run)(tripctl::Context& context, const tripctl::Arguments& args);
};

// The table drives both parsing and dispatch. Its function pointers also identify the requests:
// Writes, Certified and PaintsCertificates compare `run` to tell what a request does, so a second
// name for the same function is treated like the first.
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
    {"history", 0, tripctl::RunHistory},
    {"history-show", 1, tripctl::RunHistoryShow},
    {"certificate", 2, tripctl::RunCertificate},
    {"restore", 1, tripctl::RunRestore},
    {"wait", 0, tripctl::RunWait},
    {"record-sync", 0, tripctl::RunRecordSync},
    {"record-server-setup", 0, tripctl::RunRecordServerSetup},
};

// A parsed request. `kind` points into kRequests, which lives as long as the program, so a Request
// can be moved or copied freely.
struct Request {
    const RequestKind* kind;
    tripctl::Arguments args;
    // --certificate FILE of an apply, restore or set-clock: the
    // certificate of the entry it makes.
    std::optional<std::string> certificate;
};

// A --certificate FILE, after `words` words of requests and arguments.
struct CertificateOption {
    // The place of the option on the line, kept as a word count because the requests are not known
    // yet when the option is read; BindCertificates compares it with the word each request begins
    // at.
    std::size_t words = 0;
    std::string file;
};

// What the command line asks for. SplitLine fills the options, ParseCommandLine adds the requests
// and the values from the environment, and from then on ChoosePorts and RunRequests only read it.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool verbose = false;
    tripctl::Options options;
    std::optional<std::string> port;    // --port COMn
    std::optional<std::string> device;  // --device PATH
    std::vector<Request> requests;
    std::vector<CertificateOption> certificates;
};

// Exact, case-sensitive match; nullptr for an unknown name, which ParseCommandLine turns into a
// usage error.
const RequestKind* FindRequest(const std::string& name)
{
    for (const RequestKind& kind : kRequests) {
        if (name == kind.name) return &kind;
    }
    return nullptr;
}

// The value of the option at argv[i], which must not be empty; advances i.
bool OptionValue(int argc, char** argv, int& i, const char* what, std::string& value, std::string& error)
{
    const std::string option = argv[i];
    // The bound is tested first because argv[argc] is a null pointer, from which no string may be
    // made. The next word is otherwise taken as it is, even when it begins with dashes.
    if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        error = "\"" + option + "\" needs " + what;
        return false;
    }
    // This leaves i on the value, so the loop in SplitLine goes on with the word after it.
    value = argv[++i];
    return true;
}

// "--timeout S": whole seconds from 0 up.
bool ParseTimeout(const std::string& text, int& seconds, std::string& error)
{
    // Seven digits at most, that is 9999999, which fits an int, so std::stoi below cannot overflow
    // and throw.
    constexpr std::size_t kLongest = 7;
    // Only digits pass, which rules out signs, spaces and fractions such as "1.5"; "0" is
    // accepted.
    if (text.empty() || text.size() > kLongest || text.find_first_not_of("0123456789") != std::string::npos) {
        error = "\"--timeout\" needs whole seconds, not \"" + text + "\"";
        return false;
    }
    seconds = std::stoi(text);
    return true;
}

// Characters of UTF-8 text (bytes that do not continue a character).
std::size_t CharacterCount(const std::string& text)
{
    // Continuation bytes have the form 10xxxxxx, so masking with 0xC0 gives 0x80 for them.
    // "Gr\xC3\xBCn" has five bytes, of which BC continues a character, and counts as four. The
    // cast avoids a negative value where char is signed.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

// The options of the workshop's record and of its certificates.
bool ParseRecordOption(int argc, char** argv, int& i, CommandLine& line, std::string& error)
{
    // The last link of the chain from ParseOption over ParseValueOption: an option that gets this
    // far without a match is unknown. A new option with a value can go into either of the two
    // value functions.
    const std::string option = argv[i];
    std::string value;
    if (option == "--workshop-file") {
        if (!OptionValue(argc, argv, i, "a file", value, error)) return false;
        line.options.workshopFile = std::filesystem::path(value);
    } else if (option == "--language") {
        if (!OptionValue(argc, argv, i, "a language code", value, error)) return false;
        line.options.language = value;
    } else if (option == "--vehicle") {
        if (!OptionValue(argc, argv, i, "a text", value, error)) return false;
        // The limit counts characters, not bytes, so names with accents may be as long as plain
        // ones.
        if (CharacterCount(value) > diag::kVehicleMaxLength) {
            error = "\"--vehicle\" takes at most " + std::to_string(diag::kVehicleMaxLength) + " characters";
            return false;
        }
        if (const std::string problem = diag::VehicleNameProblem(value); !problem.empty()) {
            // The refused text is printed escaped, since control characters are among the reasons
            // for refusing it.
            error = "\"--vehicle\" " + diag::EscapedVehicleName(value) + ": " + problem;
            return false;
        }
        line.options.vehicle = value;
    } else if (option == "--fleet") {
        if (!OptionValue(argc, argv, i, "a text", value, error)) return false;
        if (CharacterCount(value) > diag::kFleetMaxLength) {
            error = "\"--fleet\" takes at most " + std::to_string(diag::kFleetMaxLength) + " characters";
            return false;
        }
        // Same steps as for the vehicle, with the fleet's own limit and check; the escaping is
        // shared.
        if (const std::string problem = diag::FleetNameProblem(value); !problem.empty()) {
            error = "\"--fleet\" " + diag::EscapedVehicleName(value) + ": " + problem;
            return false;
        }
        line.options.fleet = value;
    } else if (option == "--record-server") {
        if (!OptionValue(argc, argv, i, "a URL", value, error)) return false;
        line.options.recordServer = value;
    } else if (option == "--record-web") {
        if (!OptionValue(argc, argv, i, "a URL", value, error)) return false;
        line.options.recordWeb = value;
    } else if (option == "--since" || option == "--until") {
        if (!OptionValue(argc, argv, i, "a date", value, error)) return false;
        // A reference to the field that the option sets, so that one assignment and one check
        // serve both options.
        std::optional<std::int64_t>& time = option == "--since" ? line.options.sinceMs : line.options.untilMs;
        // The two ends need different readings of a bare date: --until takes it to the end of that
        // day, --since from its start. A text that cannot be read leaves the field empty, which
        // the next check reports.
        time = option == "--since" ? diag::ParseHistoryTime(value) : diag::ParseHistoryUntil(value);
        if (!time) {
            error = "\"" + option +
                    "\" needs a date, YYYY-MM-DD, YYYY-MM-DDTHH:MM[:SS] (local time, or with Z or +HH:MM), today or "
                    "yesterday, not \"" +
                    value + "\"";
            return false;
        }
    } else {
        error = "unknown option \"" + option + "\"";
        return false;
    }
    return true;
}

bool ParseValueOption(int argc, char** argv, int& i, CommandLine& line, std::string& error)
{
    // Options that take a value, apart from those of the record. Each branch fetches its value
    // with its own wording for the error, and an option not listed here goes on to
    // ParseRecordOption.
    const std::string option = argv[i];
    std::string value;
    if (option == "--store") {
        if (!OptionValue(argc, argv, i, "a folder", value, error)) return false;
        line.options.store = std::filesystem::path(value);
    } else if (option == "--against") {
        if (!OptionValue(argc, argv, i, "a set-up file", value, error)) return false;
        line.options.against = value;
    } else if (option == "--port") {
        if (!OptionValue(argc, argv, i, "a port, e.g. COM3", value, error)) return false;
        line.port = value;
    } else if (option == "--device") {
        if (!OptionValue(argc, argv, i, "a device path", value, error)) return false;
        line.device = value;
    } else if (option == "--limit") {
        if (!OptionValue(argc, argv, i, "a number", value, error)) return false;
        // Nine digits at most keep the number below the limit of a 32-bit int, so std::stoi cannot
        // throw.
        const bool digits = !value.empty() && value.size() <= 9 && value.find_first_not_of("0123456789") == std::string::npos;
        // The order matters: std::stoi runs only on text known to be digits. Zero is refused in
        // any spelling, such as "000".
        if (!digits || std::stoi(value) == 0) {
            error = "\"--limit\" needs a number of entries from 1 on, not \"" + value + "\"";
            return false;
        }
        line.options.limit = std::stoi(value);
    } else if (option == "--timeout") {
        int seconds = 0;
        // ParseTimeout runs only when a value was found, so the error of a missing value is not
        // overwritten.
        if (!OptionValue(argc, argv, i, "seconds", value, error) || !ParseTimeout(value, seconds, error)) return false;
        line.options.timeoutSeconds = seconds;
    } else {
        return ParseRecordOption(argc, argv, i, line, error);
    }
    return true;
}

// One option at argv[i] (with its value, if it takes one).
bool ParseOption(int argc, char** argv, int& i, CommandLine& line, std::string& error)
{
    // Handles the switches without a value and leaves the rest to ParseValueOption. i stays on a
    // switch, and the caller's loop moves on; a repeated switch changes nothing.
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
        line.help = true;
    } else if (option == "--version") {
        line.version = true;
    } else if (option == "--verbose") {
        line.verbose = true;
    } else if (option == "--json") {
        line.options.json = true;
    } else if (option == "--dry-run") {
        line.options.dryRun = true;
    } else if (option == "--force") {
        line.options.force = true;
    } else if (option == "--next") {
        line.options.next = true;
    } else if (option == "--no-history") {
        line.options.noHistory = true;
    } else if (option == "--server") {
        line.options.server = true;
    } else if (option == "--all") {
        line.options.all = true;
    } else {
        return ParseValueOption(argc, argv, i, line, error);
    }
    return true;
}

// n of "COMn" (1 to 19), or 0.
int PortNumber(const std::string& port)
{
    // Four or five characters, "COM" and then digits alone: "COM3" and "COM19" pass, "COM" and
    // "com3" do not. The length is tested first, so there is a digit to convert and at most two of
    // them.
    const bool named = port.size() > 3 && port.size() <= 5 && port.rfind("COM", 0) == 0 &&
                       port.find_first_not_of("0123456789", 3) == std::string::npos;
    const int number = named ? std::stoi(port.substr(3)) : 0;
    // "COM0" gives 0 by itself, and a number above the highest port is turned into 0, so callers
    // need one test for an unusable name.
    return number <= trip::kMaxPortNumber ? number : 0;
}

// The bare "--" is not an option, and neither is a word with one dash other than "-h": "-5" is
// passed on as a request or an argument.
bool IsOption(const std::string& word) { return word == "-h" || (word.size() > 2 && word.rfind("--", 0) == 0); }

// Options anywhere on the line; what is left, in order, are the requests
// and their arguments. After "--" every word is a request or an argument.
bool SplitLine(int argc, char** argv, CommandLine& line, std::vector<std::string>& words, std::string& error)
{
    // Once set, even "--json" or a second "--" counts as an ordinary word, which allows a file
    // name that begins with dashes.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && word == "--certificate") {
            // This option is handled here and not in ParseOption because its meaning depends on
            // how many words came before it.
            std::string file;
            if (!OptionValue(argc, argv, i, "a file", file, error)) return false;
            // In "apply fleet.s_u --certificate van.pdf" two words precede the option, so 2 is
            // stored.
            line.certificates.push_back({words.size(), file});
        } else if (!optionsEnded && IsOption(word)) {
            if (!ParseOption(argc, argv, i, line, error)) return false;
        } else {
            words.push_back(word);
        }
    }
    // Conflicts are looked for after the whole line is read, so the order of the two options does
    // not matter.
    if (line.port && line.device) {
        error = "\"--port\" and \"--device\" exclude each other";
        return false;
    }
    if (line.options.limit && line.options.all) {
        error = "\"--limit\" and \"--all\" exclude each other";
        return false;
    }
    // The name is checked for its form here; whether a device stands behind the port is found out
    // later, in ChoosePorts.
    if (line.port && PortNumber(*line.port) == 0) {
        error = "\"--port\" needs COM1 to COM" + std::to_string(trip::kMaxPortNumber) + ", not \"" + *line.port + "\"";
        return false;
    }
    return true;
}

// --record-server, or else HEXOR_RECORD_SERVER. A password on the command
// line is visible to every user of the PC: it is refused.
bool ChooseRecordServer(CommandLine& line, std::string& error)
{
    // Noted before the environment fills the same field, so that the error can name the source the
    // user has to correct.
    const bool fromOption = line.options.recordServer.has_value();
    const char* environment = std::getenv("HEXOR_RECORD_SERVER");
    // The option wins over the environment, and an empty variable counts as not set.
    if (!line.options.recordServer && environment != nullptr && *environment != '\0') {
        line.options.recordServer = environment;
    }
    if (!line.options.recordServer) return true;
    // Tested before the URL's form, so a URL with a password gets this advice first. The message
    // shows the URL through ServerUrlShown and not as it was given.
    if (diag::ServerUrlHoldsPassword(*line.options.recordServer)) {
        error = std::string(fromOption ? "\"--record-server\"" : "HEXOR_RECORD_SERVER") +
                " takes no password (it belongs in ~/.pgpass or the file PGPASSFILE names): " +
                diag::ServerUrlShown(*line.options.recordServer);
        return false;
    }
    // An empty text means that the URL is usable; it decides both the message and the result.
    const std::string problem = diag::ServerUrlProblem(*line.options.recordServer);
    if (!problem.empty()) error = "the record server's URL " + diag::ServerUrlShown(*line.options.recordServer) +
                                  " cannot be read: " + problem;
    return problem.empty();
}

// --record-web, or else HEXOR_RECORD_WEB: an address that a certificate
// can print.
bool ChooseRecordWeb(CommandLine& line, std::string& error)
{
    const char* environment = std::getenv("HEXOR_RECORD_WEB");
    // True only when the variable is really used, that is, without the option and with a text in
    // it. The message below names the source by it.
    const bool fromEnvironment = !line.options.recordWeb && environment != nullptr && *environment != '\0';
    if (fromEnvironment) line.options.recordWeb = environment;
    if (!line.options.recordWeb) return true;
    // Checked before the requests run, so an unusable address is reported before anything is
    // written to the Hexor.
    const std::string problem = diag::WebAddressProblem(*line.options.recordWeb);
    if (!problem.empty()) {
        error = std::string(fromEnvironment ? "HEXOR_RECORD_WEB" : "\"--record-web\"") + " \"" +
                diag::EscapedVehicleName(*line.options.recordWeb) + "\" is no address to print: " + problem;
    }
    return problem.empty();
}

// Declared early for BindCertificates; the definition stands with the other tests on requests.
bool Certified(const Request& request);

// Each --certificate FILE belongs to the apply, restore or set-clock it
// follows ("apply fleet.s_u --certificate van.pdf"), or, before any, to the
// first after it. `starts`: the word each request begins at.
bool BindCertificates(CommandLine& line, const std::vector<std::size_t>& starts, std::string& error)
{
    // The requests are walked in order, and those that cannot be certified are passed over.
    // `starts` runs parallel to line.requests, so index k means the same request in both.
    for (const CertificateOption& option : line.certificates) {
        Request* bound = nullptr;
        for (std::size_t k = 0; k < line.requests.size(); ++k) {
            if (!Certified(line.requests[k])) continue;
            // A request before the option replaces an earlier candidate, so the nearest one wins.
            // One after the option is taken only when nothing was found. In "apply a.s_u
            // --certificate x.pdf set-clock" the starts are 0 and 2 and the option has 2: apply is
            // bound, and set-clock is not.
            if (starts[k] < option.words || bound == nullptr) bound = &line.requests[k];
            // The first certifiable request behind the option settles the matter, as later ones
            // are farther away.
            if (starts[k] >= option.words) break;
        }
        if (bound == nullptr) {
            error = "\"--certificate\" needs an apply, restore or set-clock request";
            return false;
        }
        // Two options that lead to the same request are refused, because one of the files would
        // otherwise be dropped silently. This also happens with two options before the first
        // apply.
        if (bound->certificate) {
            error = "\"" + std::string(bound->kind->name) + "\" takes one \"--certificate\"";
            return false;
        }
        bound->certificate = option.file;
    }
    return true;
}

// Turns the words into requests in steps that build on each other: split off the options, settle
// the record server and web address, cut the words into requests, then bind the certificates. The
// first problem ends it with a text in `error`; `line` may then be partly filled.
bool ParseCommandLine(int argc, char** argv, CommandLine& line, std::string& error)
{
    std::vector<std::string> words;
    if (!SplitLine(argc, argv, line, words, error)) return false;
    // Returns before the environment and the requests are looked at, so --help works without a
    // request and with an unusable HEXOR_RECORD_SERVER.
    if (line.help || line.version) return true;
    if (!ChooseRecordServer(line, error)) return false;
    if (!ChooseRecordWeb(line, error)) return false;
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < words.size();) {
        // i now stands on the first argument. The reference stays valid because `words` no longer
        // grows.
        const std::string& name = words[i++];
        const RequestKind* kind = FindRequest(name);
        if (kind == nullptr) {
            error = "unknown request \"" + name + "\"";
            return false;
        }
        const auto count = static_cast<std::size_t>(kind->arguments);
        // i is at most words.size() here, so the subtraction cannot wrap around. The count alone
        // decides: in "get setup" the word "setup" is the argument of get, not a request.
        if (words.size() - i < count) {
            error = "\"" + name + "\" needs " + std::to_string(count) + " argument" + (count == 1 ? "" : "s");
            return false;
        }
        // i has already passed the name, hence the minus one. This push and the one to
        // line.requests belong together, as BindCertificates uses one index for both.
        starts.push_back(i - 1);
        Request request{kind, {}, std::nullopt};
        for (std::size_t k = 0; k < count; ++k) request.args.push_back(words[i++]);
        line.requests.push_back(std::move(request));
    }
    if (line.requests.empty()) {
        error = "no request given";
        return false;
    }
    // Done last, when the list of requests is complete: an option may belong to a request that
    // comes after it.
    return BindCertificates(line, starts, error);
}

// --port and --device as the port table: TRIP_PORTS with the one device,
// kept at its port number. False (with `error`) for a port without device.
bool ChoosePorts(const CommandLine& line, std::string& error)
{
    // A list of one path makes the device COM1, whatever its number was before.
    if (line.device) return setenv("TRIP_PORTS", line.device->c_str(), 1) == 0;
    // Without either option the user's own TRIP_PORTS, or the usual list of devices, stays in
    // force.
    if (!line.port) return true;
    const int number = PortNumber(*line.port);
    // Looked up before setenv below replaces the list, since the port's number refers to the list
    // the user knows.
    const std::string device = trip::DevicePathOfPort(number);
    if (device.empty()) {
        error = "no serial device stands for " + *line.port + " (see 'tripctl ports')";
        return false;
    }
    // Empty entries keep the port's number: ":/dev/ttyUSB1" is COM2.
    return setenv("TRIP_PORTS", (std::string(static_cast<std::size_t>(number - 1), ':') + device).c_str(), 1) == 0;
}

void PrintHelp()
{
    std::cout << kUsage << "\nSetup store (without --store): ";
    // The default folder may not be found, which is reported by an exception. The help is still
    // complete then, with the reason in place of the folder.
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
    // Asks for an existing link and does not create one; a run that made none has nothing to wait
    // for.
    trip::SubMain* link = trip::SubMain::existing();
    constexpr long kStepMs = 20;
    constexpr long kLongestMs = 3000;
    // Looks at the queue in steps of 20 ms and stops as soon as it is empty. After 3000 ms, or 150
    // steps, it gives up, so a link that no longer sends cannot hold the program. The time is the
    // sum of the steps, not a clock reading.
    for (long waited = 0; link != nullptr && !link->sTxQueue.empty() && waited < kLongestMs; waited += kStepMs) {
        link->Pause(kStepMs);
    }
}

// A run-time error ends the run; with --json the request still gets its
// object. `message` follows "run-time error".
Status RunTimeError(const CommandLine& line, const char* request, const std::string& message)
{
    // Flushed first, so that the results of earlier requests appear before the error when both
    // streams go to one place.
    std::cout.flush();
    if (line.options.json) {
        tripctl::Report report(request, true, nullptr);
        // The message brings its own separator, " 13: text" with an error number or ": text"
        // without, so it is appended directly.
        report.Set("error", QString::fromStdString("run-time error" + message));
        report.Finish(tripctl::kRunTimeError);
    }
    std::cerr << "tripctl: run-time error" << message << std::endl;
    return tripctl::kRunTimeError;
}

// The requests that may add entries to the workshop's record.
bool Writes(const CommandLine& line)
{
    // Decides whether RunRequests tries an upload at the end. A send counts whatever it sends,
    // even a key press that makes no entry.
    return std::any_of(line.requests.begin(), line.requests.end(), [](const Request& r) {
        return r.kind->run == tripctl::RunApply || r.kind->run == tripctl::RunRestore ||
               r.kind->run == tripctl::RunSetClock || r.kind->run == tripctl::RunSend;
    });
}

// The requests whose entry --certificate certifies.
bool Certified(const Request& request)
{
    // A send is left out although it can add an entry: --certificate is meant for the three
    // requests named here.
    const auto run = request.kind->run;
    return run == tripctl::RunApply || run == tripctl::RunRestore || run == tripctl::RunSetClock;
}

// True for a certificate request as well as for one bound by --certificate. RunRequests needs the
// answer before the first request, because the painting application has to exist before the
// component.
bool PaintsCertificates(const CommandLine& line)
{
    return std::any_of(line.requests.begin(), line.requests.end(), [](const Request& r) {
        return r.kind->run == tripctl::RunCertificate || r.certificate.has_value();
    });
}

// "send M1SE12021 """ as typed, for the message of an interruption.
std::string RequestText(const Request& request) { return tripctl::RequestText(request.kind->name, request.args); }

// The setup register that a send request writes ("M1SE12021": 12), or -1.
int RegisterOfSend(const Request& request)
{
    // args[0] exists because the parser gives a send exactly two arguments. Commands that name no
    // setup register, such as B3, give -1 and so belong to no group.
    if (std::string(request.kind->name) != "send") return -1;
    const std::optional<tripctl::SentRegister> sent = tripctl::RegisterOfSend(request.args[0]);
    return sent ? sent->n : -1;
}

// Between requests after a stop request: the sends that finish the group
// of registers under way still run (only after the first signal).
bool MayRun(const tripctl::Interruption& stop, const Request& previous, const Request& next)
{
    // After one signal both neighbours must be sends to registers of the same group. With 13-15 as
    // a group, a send to 14 still follows one to 13, but a send to 16 does not follow 15. A second
    // signal raises the count to 2 and stops even within the group.
    if (!stop.requested()) return true;
    const int before = RegisterOfSend(previous);
    const int after = RegisterOfSend(next);
    return stop.count() == 1 && before >= 0 && after >= 0 && tripctl::SendGroupOf(before) == tripctl::SendGroupOf(after);
}

// The requests from index `from` on, separated by commas. An index past the end gives an empty
// text, which Farewell uses to leave out "not run".
std::string RequestsNotRun(const CommandLine& line, std::size_t from)
{
    std::string notRun;
    for (std::size_t k = from; k < line.requests.size(); ++k) {
        notRun += (notRun.empty() ? "" : ", ") + RequestText(line.requests[k]);
    }
    return notRun;
}

void ReportRequestsNotRun(const CommandLine& line, std::size_t from)
{
    // Puts the results printed so far ahead of this message.
    std::cout.flush();
    std::cerr << "tripctl: interrupted: not run: " << RequestsNotRun(line, from) << std::endl;
}

// Requests that write to the Hexor: a signal while they run (and between
// them) asks them to stop after the group under way; at any other moment
// it ends the program at once.
bool Writes(const Request& request)
{
    // The overload for a single request, which Farewell uses to set how a signal is treated. It
    // names the same four functions as the one for the whole line, so a new writing request has to
    // be added to both.
    const auto run = request.kind->run;
    return run == tripctl::RunSend || run == tripctl::RunApply || run == tripctl::RunRestore ||
           run == tripctl::RunSetClock;
}

// What a signal that ends the program at once prints: the requests after
// the one under way (`current`, read from the signal's thread).
class Farewell {
public:
    // The function kept by `stop` refers to this object and to the line, so both must outlive it.
    // That is why the destructor takes it back and copying is ruled out.
    Farewell(tripctl::Interruption& stop, const CommandLine& line) : stop_(stop)
    {
        stop_.SetFarewell([this, &line] {
            // Plus one, because the request under way has begun and is not among those not run.
            const std::string notRun = RequestsNotRun(line, current_.load() + 1);
            return "tripctl: interrupted" + (notRun.empty() ? std::string() : ": not run: " + notRun) + "\n";
        });
    }
    ~Farewell()
    {
        // Also runs when an exception leaves RunRequests, so the signals do not stay in writing
        // mode.
        stop_.SetWriting(false);
        stop_.SetFarewell({});
    }
    Farewell(const Farewell&) = delete;
    Farewell& operator=(const Farewell&) = delete;

    // Before request k runs.
    void Starting(std::size_t k, const Request& request)
    {
        // The index is set before the mode, so that the text already fits request k when the new
        // mode takes effect.
        current_ = k;
        stop_.SetWriting(Writes(request));
    }

private:
    tripctl::Interruption& stop_;
    // Atomic because the main thread writes it while the signal's thread may be reading it.
    std::atomic<std::size_t> current_{0};
};

// A signal calls off the port search under way, so that Ctrl-C does not
// wait for every port; writes are not touched. Cleared before the object
// goes.
class SearchCallOffOnSignal {
public:
    SearchCallOffOnSignal(tripctl::Interruption& stop, trip::ZEL_Trip& trip) : stop_(stop)
    {
        // Holds a reference to the component, so this object has to be destroyed before it;
        // RunRequests ensures that by declaring it later.
        stop_.SetOnSignal([&trip] { trip.CancelSearch(); });
    }
    ~SearchCallOffOnSignal() { stop_.SetOnSignal({}); }
    SearchCallOffOnSignal(const SearchCallOffOnSignal&) = delete;
    SearchCallOffOnSignal& operator=(const SearchCallOffOnSignal&) = delete;

private:
    tripctl::Interruption& stop_;
};

// Runs the requests in order on one component and returns the worst of their results; a failed
// request does not keep the next from running. `interrupted` is set only on the normal way out, so
// after an exception the caller's value stands and the run-time error decides the exit status.
Status RunRequests(const CommandLine& line, tripctl::Interruption& stop, bool& interrupted)
{
    // Made before the component, which then uses it instead of making one.
    const std::unique_ptr<QGuiApplication> painting =
        PaintsCertificates(line) ? tripctl::MakeOffscreenApplication() : nullptr;
    // The order of these locals matters, as they are destroyed in reverse: first the farewell and
    // the call-off leave `stop`, then the component goes, and last the painting application it
    // uses.
    trip::ZEL_Trip trip;
    const SearchCallOffOnSignal callOff(stop, trip);
    Farewell farewell(stop, line);
    // One context for the whole run, through which requests share the component, the options and
    // the state left by earlier ones.
    tripctl::Context context{trip, line.options, stop};
    Status status = tripctl::kSucceeded;
    // Kept outside the try block so that the handlers can name the request. After the loop it
    // still holds the last one, so an error in the closing steps is reported under that name.
    const char* current = "";
    try {
        for (std::size_t k = 0; k < line.requests.size(); ++k) {
            const Request& request = line.requests[k];
            // The first request has no predecessor to compare with and runs without this test.
            if (k > 0 && !MayRun(stop, line.requests[k - 1], request)) {
                ReportRequestsNotRun(line, k);
                // Set here because no request noticed the stop itself; it makes main return the
                // signal's exit status.
                context.interrupted = true;
                break;
            }
            current = request.kind->name;
            farewell.Starting(k, request);
            // Cleared before the request runs, so that a request which makes no entry does not get
            // the certificate of the one before it.
            context.madeEntry.reset();
            status = tripctl::Worse(status, request.kind->run(context, request.args));
            // Called whatever the request's result was, because an entry may exist even when the
            // request failed. A failed certificate makes the run fail too.
            if (request.certificate) status = tripctl::Worse(status, tripctl::CertifyMadeEntry(context, *request.certificate));
            if (context.interrupted) break;
        }
        // Reached after an interruption as well, because the loop is left by break. The queued
        // frames go out before the upload, which may have to wait for the network.
        LetQueuedFramesLeave();
        // Asks what is on the line, not what has run, so entries made before an interruption are
        // uploaded too.
        if (Writes(line)) tripctl::UploadAfterWrites(context);
        // A request that failed after a signal may have had its search
        // called off: the run counts as stopped.
        if (stop.requested() && status == tripctl::kFailed) context.interrupted = true;
    } catch (const trip::TripError& failure) {
        // The component's own errors carry a number, which is put before the text. On this path
        // the wait for queued frames and the upload are skipped.
        return RunTimeError(line, current, " " + std::to_string(failure.code()) + ": " + failure.what());
    } catch (const std::exception& failure) {
        return RunTimeError(line, current, std::string(": ") + failure.what());
    }
    interrupted = context.interrupted;
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // Before any thread starts, so that only the watcher takes the signals.
    tripctl::Interruption stop;
    CommandLine line;
    std::string error;
    // A usage error ends the program before any port is opened or any request runs.
    if (!ParseCommandLine(argc, argv, line, error)) {
        std::cerr << "tripctl: " << error << "\nTry 'tripctl --help'." << std::endl;
        return tripctl::kUsageError;
    }
    // Tested before --version, so the help is printed when both are given.
    if (line.help) {
        PrintHelp();
        return tripctl::kSucceeded;
    }
    if (line.version) {
        std::cout << "tripctl " << HEXOR_VERSION << std::endl;
        return tripctl::kSucceeded;
    }
    // Has to come before RunRequests, which makes the component: the choice is handed over through
    // TRIP_PORTS. A port without a device counts as a failed request (1), not as a usage error
    // (2).
    if (!ChoosePorts(line, error)) {
        std::cerr << "tripctl: " << error << std::endl;
        return tripctl::kFailed;
    }
    if (line.verbose) trip::EnableLinkLog();
    bool interrupted = false;
    const Status status = RunRequests(line, stop, interrupted);
    // An interruption outranks the results of the requests: the signal's status, 130 or 143,
    // replaces theirs.
    return interrupted ? stop.exitStatus() : status;
}
