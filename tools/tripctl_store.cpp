// tripctl: the setup store (setup.rnd and setup.txt), listed, exported from
// and imported into with the program's own rules.
#include "tripctl_requests.h"

#include "setup_file.h"
#include "setup_store.h"
#include "windows1252.h"

#include <QCoreApplication>

#include <algorithm>
#include <system_error>

namespace tripctl {

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder()
{
    // The programs are installed side by side, so the program's folder is
    // this one.
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::current_path() : self.parent_path();
}

fs::path StoreFolder(const Context& context, Report& report)
{
    const fs::path folder = context.options.store ? *context.options.store : DefaultStoreFolder();
    report.Set("folder", QString::fromStdString(folder.string()));
    return folder;
}

// A store that the program has not created yet is not created by listing
// or exporting: an empty list would hide a mistyped folder.
bool StoreExists(const diag::SetupStore& store, Report& report)
{
    std::error_code error;
    if (fs::exists(store.RecordsPath(), error)) return true;
    report.Fail(store.folder().string() + " holds no setup store (setup.rnd)");
    return false;
}

// The entry named `name`, or the entry "#K" by position when no entry has
// that name. Names need not be unique: a name that several entries bear
// is refused. -1 after a failure was reported.
int FindEntry(const std::vector<std::string>& names, const std::string& name, Report& report)
{
    std::vector<int> found;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (FromBytes(names[k]).toStdString() == name) found.push_back(static_cast<int>(k));
    }
    if (found.size() == 1) return found.front();
    if (found.size() > 1) {
        std::string positions;
        for (const int k : found) positions += (positions.empty() ? "#" : ", #") + std::to_string(k);
        report.Fail("entries " + positions + " are all named \"" + name + "\"; give one of them by its number");
        return -1;
    }
    if (name.size() > 1 && name[0] == '#' && name.find_first_not_of("0123456789", 1) == std::string::npos &&
        name.size() < 10) {
        const int k = std::stoi(name.substr(1));
        if (k < static_cast<int>(names.size())) return k;
    }
    report.Fail("the store has no entry \"" + name + "\"");
    return -1;
}

}  // namespace

fs::path DefaultStoreFolder()
{
    // The data folder the program falls back on is named after it.
    QCoreApplication::setApplicationName(QStringLiteral("Diagnosis"));
    return diag::ChooseStoreFolder(ProgramFolder());
}

Status RunStoreList(Context& context, const Arguments&)
{
    Report report = context.MakeReport("store-list");
    try {
        const diag::SetupStore store(StoreFolder(context, report));
        if (!StoreExists(store, report)) return report.Finish(kFailed);
        QJsonArray entries;
        const std::vector<std::string> names = store.ReadNames();
        for (std::size_t k = 0; k < names.size(); ++k) {
            report.Line(std::to_string(k) + "\t" + FromBytes(names[k]).toStdString());
            QJsonObject entry;
            entry.insert(QStringLiteral("entry"), static_cast<int>(k));
            entry.insert(QStringLiteral("name"), FromBytes(names[k]));
            entries.append(entry);
        }
        report.Set("entries", entries);
    } catch (const diag::StoreError& e) {
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return report.Finish(kSucceeded);
}

Status RunStoreExport(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("store-export");
    report.Set("file", QString::fromStdString(args[1]));
    try {
        const diag::SetupStore store(StoreFolder(context, report));
        if (!StoreExists(store, report)) return report.Finish(kFailed);
        // The entry found by its name is the one exported: no change between.
        const diag::SetupStore::ReadingHold hold = store.HoldForReading();
        const int k = FindEntry(store.ReadNames(), args[0], report);
        if (k < 0) return report.Finish(kFailed);
        if (k == 0) {
            report.Fail("the entry \"Default values\" cannot be exported");
            return report.Finish(kFailed);
        }
        if (!MayWriteFile(context, report, args[1])) return report.Finish(kFailed);
        diag::ExportEntry(store, k, args[1]);
        report.Set("entry", k);
        report.Line("Exported entry #" + std::to_string(k) + " to " + args[1]);
    } catch (const std::runtime_error& e) {  // StoreError, SetupFileError
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return report.Finish(kSucceeded);
}

Status RunStoreImport(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("store-import");
    report.Set("file", QString::fromStdString(args[0]));
    try {
        diag::SetupStore store(StoreFolder(context, report));
        // The file's faults told as for the other requests; the import
        // reads it again as the program does.
        if (!ReadSetupFileReported(report, args[0])) return report.Finish(kFailed);
        // As the program at its start: a folder without a store gets one.
        store.CreateIfAbsent(diag::FactoryDefaults());
        const std::vector<std::string> before = store.ReadNames();
        // The entry this import added, also while another process adds more.
        const diag::ImportedEntry added = diag::ImportFile(store, args[0]);
        const std::string name = FromBytes(added.name).toStdString();
        report.Set("entry", added.index);
        report.Set("name", FromBytes(added.name));
        // A name may stand more than once in the store, as in the program;
        // the user learns that a second one came.
        const bool again = std::find(before.begin(), before.end(), added.name) != before.end();
        report.Set("duplicate", again);
        report.Line(again ? "Imported a second entry named " + name + " (#" +
                                std::to_string(added.index) + ")"
                          : "Imported \"" + name + "\" as entry #" + std::to_string(added.index));
    } catch (const std::runtime_error& e) {  // StoreError, SetupFileError
        report.Fail(e.what());
        return report.Finish(kFailed);
    }
    return report.Finish(kSucceeded);
}

}  // namespace tripctl
