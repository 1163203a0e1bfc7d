#pragma once
// The requests of tripctl, each run on the one component object of the run.

#include "tripctl_interruption.h"
#include "tripctl_report.h"

#include "history.h"
#include "setup_file.h"
#include "setup_record.h"
#include "trip/ZEL_Trip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGuiApplication;

namespace tripctl {

// The options of the command line that requests read.
struct Options {
    bool json = false;
    bool dryRun = false;                         // apply writes nothing
    bool force = false;                          // export may replace a file
    bool next = false;                           // wait: first for the Hexor to go
    std::optional<int> timeoutSeconds;           // wait: --timeout S
    std::optional<std::string> against;          // check: --against FILE
    std::optional<std::filesystem::path> store;  // --store DIR
    // --workshop-file FILE: where certificates find the workshop.
    std::optional<std::filesystem::path> workshopFile;
    // --language CODE: the language of certificates ("en", "de", ...);
    // the locale's when not given.
    std::optional<std::string> language;
    // --vehicle TEXT: the vehicle of the history's entries, and history's
    // filter on it.
    std::optional<std::string> vehicle;
    // --fleet NAME: the fleet (the vehicle's owner) of those entries, and
    // history's filter on it.
    std::optional<std::string> fleet;
    std::optional<std::int64_t> sinceMs;  // --since DATE: history's filter
    std::optional<std::int64_t> untilMs;  // --until DATE: history's filter (the end, exclusive)
    bool noHistory = false;               // writes go unrecorded
    // --record-server URL or HEXOR_RECORD_SERVER: the record server that
    // the entries of the history are copied to (a libpq connection URI).
    std::optional<std::string> recordServer;
    bool server = false;  // --server: history, history-show, certificate read the record server
    // --limit N: history lists the newest N entries; --all: every entry
    // (history --server lists the newest 50 otherwise).
    std::optional<int> limit;
    bool all = false;
    // --record-web URL or HEXOR_RECORD_WEB: the public address of the
    // record's web, printed on certificates as URL/verify/CODE.
    std::optional<std::string> recordWeb;
};

struct Context {
    Context(trip::ZEL_Trip& t, const Options& o, const Interruption& s) : trip(t), options(o), stop(s) {}

    trip::ZEL_Trip& trip;
    const Options& options;
    const Interruption& stop;
    // Set by a request that stopped early on a stop request: the run ends
    // after it with 130 or 143.
    bool interrupted = false;
    // The entry of the workshop's record that the request under way began
    // (cleared before each request).
    std::optional<std::int64_t> madeEntry;

    bool json() const { return options.json; }
    // The report of a request; its JSON object names the vehicle of --vehicle.
    Report MakeReport(const char* request) const;

    // The Hexor's setup as this run last read it or wrote it, for the
    // "before" and "after" of the workshop's record; known only while the
    // link to the Hexor it was read from stands.
    std::optional<diag::SetupRecord> KnownSetup() const;
    void RememberSetup(const std::optional<diag::SetupRecord>& setup);

private:
    std::optional<diag::SetupRecord> knownSetup_;
    std::uint64_t knownConnection_ = 0;
};

using Arguments = std::vector<std::string>;

// The component's own requests (tripctl_component.cpp).
Status RunInit(Context& context, const Arguments& args);
Status RunGet(Context& context, const Arguments& args);
Status RunSend(Context& context, const Arguments& args);
Status RunTesting(Context& context, const Arguments& args);
Status RunSetup(Context& context, const Arguments& args);
Status RunPorts(Context& context, const Arguments& args);

// The setup of the instrument against set-up files (tripctl_setup.cpp).
Status RunExport(Context& context, const Arguments& args);
Status RunDiff(Context& context, const Arguments& args);
Status RunApply(Context& context, const Arguments& args);
Status RunCheck(Context& context, const Arguments& args);
Status RunSetClock(Context& context, const Arguments& args);
// Writes the "before" of an entry of the workshop's record as apply writes
// a file (tripctl_setup.cpp).
Status RunRestore(Context& context, const Arguments& args);

// Waiting for a tripmeter to answer (tripctl_wait.cpp).
Status RunWait(Context& context, const Arguments& args);

// The setup store (tripctl_store.cpp).
Status RunStoreList(Context& context, const Arguments& args);
Status RunStoreExport(Context& context, const Arguments& args);
Status RunStoreImport(Context& context, const Arguments& args);
// The workshop's record, read only (tripctl_history.cpp). "history" is
// filtered by the options --vehicle and --since.
Status RunHistory(Context& context, const Arguments& args);
Status RunHistoryShow(Context& context, const Arguments& args);
// "\tFLEET" for an entry that names its fleet, else "": the last column
// of history's lines.
std::string FleetColumn(const diag::HistoryEntry& e);

// The setup certificate of an entry, as a PDF (tripctl_certificate.cpp).
// It is painted with fonts: the run needs the graphical application object
// that MakeOffscreenApplication makes (no display is used).
// ID "last" is the newest entry of this store.
Status RunCertificate(Context& context, const Arguments& args);
// --certificate FILE after apply, restore or set-clock: the certificate of
// the entry the request made.
Status CertifyMadeEntry(Context& context, const std::string& file);
std::unique_ptr<QGuiApplication> MakeOffscreenApplication();

// The store's folder when --store is not given, as the program chooses it.
std::filesystem::path DefaultStoreFolder();

// The eight block reads of the setup; nullopt when the instrument did not
// answer one of them.
std::optional<diag::SetupRecord> ReadInstrumentSetup(trip::ZEL_Trip& trip);
inline constexpr const char* kNoContact = "No contact with Hexor";
// "No contact with Hexor (ports tried: COM1 /dev/ttyUSB0 silent, ...); see
// 'tripctl ports'": the outcome of the last port search in one line.
std::string NoContactMessage(const trip::ZEL_Trip& trip);

// "E07"
std::string RegisterName(int n);
// The register's group, "(none)" for the registers that belong to none.
std::string GroupName(int n);
QJsonArray RegistersJson(const diag::SetupRecord& s);

// The set-up file as the program's import reads it, or nullopt after a
// failure was reported: "FILE is not a set-up file (.s_u): " and the reason
// for a file that does not decode; a warning for bytes after the registers
// (tripctl_setup.cpp).
std::optional<diag::SetupFileContent> ReadSetupFileReported(Report& report, const std::string& file);
// False, with a failure reported, when `file` exists and --force was not
// given (tripctl_setup.cpp).
bool MayWriteFile(const Context& context, Report& report, const std::string& file);

}  // namespace tripctl
