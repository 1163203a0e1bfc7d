// tripctl: the setup certificate of an entry of the workshop's record,
// written as a PDF without a display.
#include "tripctl_requests.h"

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "certificate.h"
#include "certificate_painter.h"
#include "config_file.h"
#include "file_io.h"
#include "history.h"

namespace tripctl {

namespace {

std::optional<std::int64_t> EntryId(const std::string& text)
{
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(text);
}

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

// The workshop from --workshop-file, or from Diagnosis's configuration
// file; a named file that is not there is a failure.
std::optional<diag::Workshop> ReadWorkshop(const Context& context, Report& report)
{
    const std::filesystem::path file = context.options.workshopFile ? *context.options.workshopFile : diag::ConfigFile::DefaultPath();
    // A named file is read here first, so that one that is missing, not a
    // regular file or too large is reported as what it is.
    try {
        if (context.options.workshopFile) diag::fileio::ReadBoundedFile(file, diag::kMaxConfigBytes, "a configuration file");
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
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        report.Fail(error == EEXIST ? file + " exists; it is left as it is (--force replaces it)"
                                    : "cannot create " + file + ": " + std::strerror(error));
        return false;
    }
    qsizetype written = 0;
    int error = 0;
    while (written < bytes.size() && error == 0) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<std::size_t>(bytes.size() - written));
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) written += n;
    }
    if (error == 0 && ::fsync(fd) != 0) error = errno;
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

}  // namespace

std::unique_ptr<QGuiApplication> MakeOffscreenApplication()
{
    static int argc = 3;
    static char name[] = "tripctl";
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, platformOption, platform, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

Status RunCertificate(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("certificate");
    report.Set("file", QString::fromStdString(args[1]));
    const std::optional<std::int64_t> id = EntryId(args[0]);
    if (!id) {
        report.Fail("\"" + args[0] + "\" is not an entry's number");
        return report.Finish(kFailed);
    }
    report.Set("id", static_cast<qint64>(*id));
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        report.Fail("a certificate is painted only by a run that begins with a graphical application object");
        return report.Finish(kFailed);
    }
    // Refused before anything is painted; the write checks again.
    if (!MayWriteFile(context, report, args[1])) return report.Finish(kFailed);
    const std::optional<diag::HistoryEntry> entry = ReadEntry(context, report, *id);
    if (!entry) return report.Finish(kFailed);
    const std::optional<diag::Workshop> workshop = ReadWorkshop(context, report);
    if (!workshop) return report.Finish(kFailed);
    const QByteArray pdf = diag::CertificatePdf(diag::MakeCertificate(*entry, *workshop));
    if (pdf.isEmpty()) {
        report.Fail("the certificate could not be painted");
        return report.Finish(kFailed);
    }
    if (!WriteCertificateFile(context, report, args[1], pdf)) return report.Finish(kFailed);
    report.Set("outcome", QString::fromLatin1(diag::OutcomeName(entry->outcome)));
    report.Line("Wrote the certificate of entry " + args[0] + " (" + diag::OutcomeText(*entry) + ") to " + args[1]);
    return report.Finish(kSucceeded);
}

}  // namespace tripctl
