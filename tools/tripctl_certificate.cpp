// tripctl: the setup certificate of an entry of the workshop's record,
// written as a PDF without a display.
#include "tripctl_requests.h"

#include "tripctl_record_sync.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "certificate.h"
#include "certificate_painter.h"
#include "check_code.h"
#include "config_file.h"
#include "file_io.h"
#include "history.h"
#include "language_choice.h"
#include "translations.h"

namespace tripctl {

namespace {

// Takes digits alone, so a sign, a space or an empty text gives nullopt; "007" is accepted and
// means entry 7. The caller words the failure, since this function has no report.
std::optional<std::int64_t> EntryId(const std::string& text)
{
    // Any number of 18 digits fits std::int64_t, whose largest value has 19, so std::stoll below
    // cannot throw out of range. A longer text is refused even when leading zeros make up its
    // length.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(text);
}

// The id of the newest entry of this store's record.
std::optional<std::int64_t> NewestEntryId(const Context& context, Report& report)
{
    const std::filesystem::path folder = context.options.store ? *context.options.store : DefaultStoreFolder();
    try {
        const diag::History history = diag::History::Open(folder, diag::History::Mode::kRead);
        diag::HistoryFilter newest;
        // With a limit of 1 the list holds at most one entry, so front() is the newest only as
        // long as List puts the newest first.
        newest.limit = 1;
        const std::vector<diag::HistoryEntry> entries = history.List(newest);
        // An empty record is a failure reported here, in its own words; RunCertificate therefore
        // adds no message of its own for "last".
        if (entries.empty()) report.Fail("the history holds no entry");
        if (entries.empty()) return std::nullopt;
        return entries.front().id;
    } catch (const diag::HistoryError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
}

// Opens the record anew, also after NewestEntryId has just done so. An entry that has gone in
// between is reported by its number. Every nullopt has its failure in the report already.
std::optional<diag::HistoryEntry> ReadEntry(const Context& context, Report& report, std::int64_t id)
{
    const std::filesystem::path folder = context.options.store ? *context.options.store : DefaultStoreFolder();
    try {
        const diag::History history = diag::History::Open(folder, diag::History::Mode::kRead);
        std::optional<diag::HistoryEntry> entry = history.Get(id);
        if (!entry) report.Fail("the history holds no entry " + std::to_string(id));
        return entry;
    } catch (const diag::HistoryError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
}

// Brings the record server's entry into the form of a local one, so that RunCertificate handles
// both alike from there on.
std::optional<diag::HistoryEntry> ServerHistoryEntry(const Context& context, Report& report, const std::string& uuid)
{
    std::optional<diag::ServerEntry> entry = ReadServerEntry(context, report, uuid);
    if (!entry) return std::nullopt;
    return diag::ServerEntryShown(entry->entry);
}

// The workshop from --workshop-file, or from Diagnosis's configuration
// file; a named file that is not there is a failure.
std::optional<diag::Workshop> ReadWorkshop(const Context& context, Report& report)
{
    const std::filesystem::path file = context.options.workshopFile ? *context.options.workshopFile : diag::ConfigFile::DefaultPath();
    // A named file is read here first, so that one that is missing, not a
    // regular file or too large is reported as what it is.
    try {
        // The bytes read are dropped, as ConfigFile is given the path again below; only the
        // exception matters. The default path skips this step, so its absence is not reported
        // here.
        if (context.options.workshopFile) diag::fileio::ReadBoundedFile(file, diag::kMaxConfigBytes, diag::ErrorCode::kFileTooLargeForConfig);
    } catch (const diag::fileio::IoError& e) {
        report.Fail(e.what());
        return std::nullopt;
    }
    return diag::ReadWorkshop(diag::ConfigFile(file));
}

// Creates `file` with `bytes`; an existing file is never replaced, and a
// file this call began and could not complete is removed.
bool WriteNewFile(Report& report, const std::string& file, const QByteArray& bytes)
{
    // O_EXCL makes the test for an existing file and the creation one step, so a file that appears
    // after MayWriteFile has looked is still not overwritten.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Kept at once, because building the message may itself change errno.
        const int error = errno;
        report.Fail(error == EEXIST ? file + " exists; it is left as it is (--force replaces it)"
                                    : "cannot create " + file + ": " + std::strerror(error));
        return false;
    }
    qsizetype written = 0;
    int error = 0;
    // write may take fewer bytes than it is given: of 10000 bytes it may take 4096, and the next
    // round then offers the 5904 from offset 4096. An interrupted call (EINTR) leaves both written
    // and error as they were, so the same bytes are offered again.
    while (written < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) written += n;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed whatever happened before, but an earlier error is kept, since it is
    // the one that explains the failure.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0) return true;
    ::unlink(file.c_str());
    report.Fail("cannot write " + file + ": " + std::strerror(error));
    return false;
}

// With --force an existing file is replaced whole, keeping its bytes until
// the new ones are on disk; without it, the file is only ever created.
bool WriteCertificateFile(const Context& context, Report& report, const std::string& file, const QByteArray& bytes)
{
    if (!context.options.force) return WriteNewFile(report, file, bytes);
    try {
        diag::fileio::ReplaceAtomically(file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const diag::fileio::IoError& e) {
        report.Fail(e.what());
        return false;
    }
    return true;
}

// The language of --language, or the locale's; nullopt (and a failure)
// for a language that is not shipped.
std::optional<std::string> CertificateLanguageCode(const Context& context, Report& report)
{
    const std::vector<std::string> shipped = diag::ShippedLanguages();
    if (!context.options.language) {
        return diag::LanguageFromLocale([](const char* name) { return std::getenv(name); }, shipped);
    }
    const std::string code = diag::LanguageOfLocale(*context.options.language);
    // English is answered before the shipped list is searched, and the message below puts it first
    // by hand. The empty string is a value all the same: the caller takes only nullopt for a
    // failure.
    if (code == "en") return std::string();
    if (std::find(shipped.begin(), shipped.end(), code) != shipped.end()) return code;
    std::string list = "en";
    for (const std::string& language : shipped) list += ", " + language;
    report.Fail("no certificate in language \"" + *context.options.language + "\"; there are: " + list);
    return std::nullopt;
}

// The server's entry, or one the server holds as it stands here, can be
// checked against the record: its certificate carries the check code and,
// with --record-web, the address that checks it.
bool AddCheck(const Context& context, Report& report, diag::Certificate& certificate, const diag::HistoryEntry& entry,
              const diag::CertificateLanguage& language)
{
    if (!context.options.server && !entry.uploaded) {
        if (context.options.recordWeb) {
            report.Warn("the entry is not on the record server as it stands, so the certificate carries no check "
                        "code (tripctl record-sync sends it)");
        }
        // A certificate without a check code is still a good result; false is kept for a code that
        // could not be made.
        return true;
    }
    try {
        diag::AddCheckCode(certificate, entry, context.options.recordWeb.value_or(""), language);
    } catch (const std::runtime_error& e) {
        report.Fail(e.what());
        return false;
    }
    report.Set("check_code", QString::fromStdString(certificate.checkCode));
    if (!certificate.verifyAddress.empty()) report.Set("verify_address", QString::fromStdString(certificate.verifyAddress));
    return true;
}

}  // namespace

// Must be called, and its result kept alive, before RunCertificate, which refuses to paint without
// such an object. The offscreen platform needs no display server.
std::unique_ptr<QGuiApplication> MakeOffscreenApplication()
{
    // Static because QGuiApplication takes argc by reference and goes on using argc and argv for
    // as long as it lives; locals would be gone once this function returns.
    static int argc = 3;
    static char name[] = "tripctl";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

// args[0] names the entry and args[1] the file to write. The helpers put their own failures into
// the report, so a failed step mostly just finishes it. The file is written last, so an earlier
// failure leaves nothing on disk.
Status RunCertificate(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("certificate");
    report.Set("file", QString::fromStdString(args[1]));
    // With --server the entry is the record server's, named by its UUID.
    const bool server = context.options.server;
    const bool last = args[0] == "last";
    if (last && server) {
        report.Fail("\"last\" names the newest entry of this PC's record, not one of the record server's");
        return report.Finish(kFailed);
    }
    // The 0 for a server entry only gets past the test below; it is neither reported nor looked
    // up, as the server's entry is found by the text of args[0].
    const std::optional<std::int64_t> id = server ? std::optional<std::int64_t>(0)
                                           : last ? NewestEntryId(context, report)
                                                  : EntryId(args[0]);
    if (!id) {
        if (!last) report.Fail("\"" + args[0] + "\" is not an entry's number, nor \"last\"");
        return report.Finish(kFailed);
    }
    if (!server) report.Set("id", static_cast<qint64>(*id));
    // The cast gives null both when there is no application object and when it is a plain
    // QCoreApplication, which cannot serve fonts and painting.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        report.Fail("a certificate is painted only by a run that begins with a graphical application object");
        return report.Finish(kFailed);
    }
    // Refused before anything is painted; the write checks again.
    if (!MayWriteFile(context, report, args[1])) return report.Finish(kFailed);
    const std::optional<diag::HistoryEntry> entry = server ? ServerHistoryEntry(context, report, args[0])
                                                           : ReadEntry(context, report, *id);
    if (!entry) return report.Finish(kFailed);
    const std::optional<diag::Workshop> workshop = ReadWorkshop(context, report);
    if (!workshop) return report.Finish(kFailed);
    // Only a warning: the certificate is still written, without a workshop's name.
    if (diag::WorkshopUnnamed(*workshop)) {
        report.Warn(std::string("no workshop is named, so the certificate names none: give the file with its "
                                "section [Workshop] (Name, Address, Phone) with --workshop-file FILE, or name the "
                                "workshop in Diagnosis (Communicate > Workshop...)"));
    }
    const std::optional<std::string> language = CertificateLanguageCode(context, report);
    if (!language) return report.Finish(kFailed);
    const diag::InstalledLanguage installed(*language);
    diag::Certificate certificate = diag::MakeCertificate(*entry, *workshop, installed.ForCertificate());
    // Has to come before the painting, since the PDF is made from the certificate as it stands
    // then; a check code added later would be reported but not printed.
    if (!AddCheck(context, report, certificate, *entry, installed.ForCertificate())) return report.Finish(kFailed);
    const QByteArray pdf = diag::CertificatePdf(certificate);
    // Tested before the write, so that a failed painting neither creates an empty file nor, with
    // --force, replaces an existing one.
    if (pdf.isEmpty()) {
        report.Fail("the certificate could not be painted");
        return report.Finish(kFailed);
    }
    if (!WriteCertificateFile(context, report, args[1], pdf)) return report.Finish(kFailed);
    report.Set("outcome", QString::fromLatin1(diag::OutcomeName(entry->outcome)));
    const std::string named = server ? args[0] : std::to_string(*id);
    report.Line("Wrote the certificate of entry " + named + " (" + diag::OutcomeText(*entry) + ") to " + args[1]);
    if (!certificate.checkCode.empty()) report.Line("Check code: " + certificate.checkCode);
    if (!certificate.verifyAddress.empty()) report.Line("Checked at: " + certificate.verifyAddress);
    return report.Finish(kSucceeded);
}

// Hands the id of the entry this run made to RunCertificate as if it had been typed, so 42 becomes
// "42" and passes EntryId. The entry is read back from the record, so it must be stored there by
// now.
Status CertifyMadeEntry(Context& context, const std::string& file)
{
    if (!context.madeEntry) {
        // Made only in this branch, because RunCertificate makes the report of the request itself.
        Report report = context.MakeReport("certificate");
        report.Set("file", QString::fromStdString(file));
        report.Fail("no entry was made in the workshop's record, so there is no certificate to write");
        return report.Finish(kFailed);
    }
    return RunCertificate(context, {std::to_string(*context.madeEntry), file});
}

}  // namespace tripctl
