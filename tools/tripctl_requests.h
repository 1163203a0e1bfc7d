#pragma once
// The requests of tripctl, each run on the one component object of the run.

#include "tripctl_report.h"

#include "setup_record.h"
#include "trip/ZEL_Trip.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGuiApplication;

namespace tripctl {

struct Context {
    trip::ZEL_Trip& trip;
    bool json = false;
    bool dryRun = false;                         // apply writes nothing
    std::optional<std::filesystem::path> store;  // --store DIR
    // --workshop-file FILE: where certificates find the workshop.
    std::optional<std::filesystem::path> workshopFile;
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

// The setup store (tripctl_store.cpp).
Status RunStoreList(Context& context, const Arguments& args);
Status RunStoreExport(Context& context, const Arguments& args);
Status RunStoreImport(Context& context, const Arguments& args);
// The workshop's record, read only (tripctl_history.cpp). "history" takes
// the options "--vehicle TEXT" and "--since DATE" that follow it: their
// count, or -1 with `error` for filters that are not sound.
Status RunHistory(Context& context, const Arguments& args);
Status RunHistoryShow(Context& context, const Arguments& args);
int HistoryArgumentCount(int argc, char** argv, int first, std::string& error);

// The setup certificate of an entry, as a PDF (tripctl_certificate.cpp).
// It is painted with fonts: the run needs the graphical application object
// that MakeOffscreenApplication makes (no display is used).
Status RunCertificate(Context& context, const Arguments& args);
std::unique_ptr<QGuiApplication> MakeOffscreenApplication();

// The store's folder when --store is not given, as the program chooses it.
std::filesystem::path DefaultStoreFolder();

// The eight block reads of the setup; nullopt when the instrument did not
// answer one of them.
std::optional<diag::SetupRecord> ReadInstrumentSetup(trip::ZEL_Trip& trip);
inline constexpr const char* kNoContact = "No contact with Hexor";

// "E07"
std::string RegisterName(int n);
// The register's group, "(none)" for the registers that belong to none.
std::string GroupName(int n);
QJsonArray RegistersJson(const diag::SetupRecord& s);

}  // namespace tripctl
