#include "record_uploader.h"

#include "core/config_file.h"
#include "core/record_config.h"

#include "translations.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QStringList>
#include <QThread>

namespace diag {

namespace {

Q_LOGGING_CATEGORY(lcRecord, "diagnosis.record", QtWarningMsg)

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Runs on the worker thread: its own connections to the history and the
// server.
UploadOutcome UploadFrom(const std::filesystem::path& folder, const std::string& url,
                         const std::shared_ptr<std::atomic<bool>>& stop)
{
    std::error_code error;
    if (!std::filesystem::exists(folder / kHistoryFileName, error)) return {};
    try {
        History history = History::Open(folder);
        UploadOptions options;
        options.stop = stop.get();
        return UploadWaiting(history, url, options);
    } catch (const HistoryError& e) {
        UploadOutcome outcome;
        outcome.error = e.what();
        return outcome;
    }
}

}  // namespace

TRecordUploader::TRecordUploader(std::filesystem::path storeFolder, std::filesystem::path configFile, QObject* parent)
    : QObject(parent), storeFolder_(std::move(storeFolder)), configFile_(std::move(configFile))
{
    // Entries that wait are tried again now and then, so that a server
    // that comes back gets them without another write.
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryInterval);
    connect(&retry_, &QTimer::timeout, this, &TRecordUploader::Upload);
}

TRecordUploader::~TRecordUploader()
{
    if (thread_ == nullptr) return;
    *stop_ = true;
    if (thread_->wait(QDeadlineTimer(kCloseWait))) return;
    // An upload stuck in a server's statement is left to end on its own:
    // the program ends meanwhile, and the entries it did not mark wait for
    // the next upload. The thread holds only what it shares.
    disconnect(thread_, nullptr, this, nullptr);
    thread_->setParent(nullptr);
    connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    qCDebug(lcRecord) << "closing without waiting for the upload under way";
}

QString TRecordUploader::Worded(const RecordPiece& piece)
{
    if (piece.failure) return ErrorText(*piece.failure);
    if (piece.format == nullptr) return FromUtf8(piece.literal);
    // English is the pieces' own, with its singular.
    if (CurrentLanguage().empty()) return FromUtf8(RecordText(piece));
    const int count = piece.count ? static_cast<int>(*piece.count) : -1;
    const QString format = QCoreApplication::translate("RecordStatus", piece.format, nullptr, count);
    // One pass over the arguments: a value holding "%" stays as it is.
    switch (piece.args.size()) {
    case 0: return format;
    case 1: return format.arg(FromUtf8(piece.args[0]));
    default: return format.arg(FromUtf8(piece.args[0]), FromUtf8(piece.args[1]));
    }
}

QString TRecordUploader::StatusText(const RecordModel& record)
{
    const RecordStatus status = record.Status();
    return status.line ? Worded(*status.line) : QString();
}

QString TRecordUploader::RefusalText(const History::RefusedUpload& refused) { return Worded(RefusalPiece(refused)); }

// The English texts are the core's own (RecordServerErrorText), word for
// word, as the window showed them before they were translated.
QString TRecordUploader::ErrorText(const RecordServerErrorInfo& i)
{
    const QString url = FromUtf8(i.url);
    const QString detail = FromUtf8(i.detail);
    switch (i.problem) {
    case RecordServerProblem::kPasswordInUrl:
        return tr("the record server's URL %1 holds a password and is not used: put the password in ~/.pgpass "
                  "(or the file PGPASSFILE names) and leave it out of the URL")
            .arg(url);
    case RecordServerProblem::kNoAnswerConnect:
        return tr("the record server %1 cannot be reached: no answer within %2 s").arg(url).arg(i.number);
    case RecordServerProblem::kCannotBeReached:
        return tr("the record server %1 cannot be reached: %2").arg(url, detail);
    case RecordServerProblem::kRefusedSignIn:
        return tr("the record server %1 refused the connection: %2").arg(url, detail);
    case RecordServerProblem::kNotTrusted:
        return tr("the record server %1 cannot be trusted: %2").arg(url, detail);
    case RecordServerProblem::kNoAnswerWithin:
        if (i.number % 1000 == 0) return tr("the record server %1 did not answer within %2 s").arg(url).arg(i.number / 1000);
        return tr("the record server %1 did not answer within %2 ms").arg(url).arg(i.number);
    case RecordServerProblem::kLost:
        return tr("the record server %1 was lost: %2").arg(url, detail);
    case RecordServerProblem::kGivenUp:
        return tr("the record server %1 was given up").arg(url);
    case RecordServerProblem::kFailed:
        return tr("the record server %1 failed: %2").arg(url, detail);
    case RecordServerProblem::kOutOfMemory:
        return tr("the record server %1: out of memory").arg(url);
    case RecordServerProblem::kNewer:
        return tr("the record server %1 keeps a record made by a later version (schema %2); this version writes "
                  "schema %3")
            .arg(url)
            .arg(i.number)
            .arg(i.number2);
    case RecordServerProblem::kNotSetUp:
        return tr("the record server %1 holds no record: its owner sets it up with "
                  "'tripctl --record-server URL record-server-setup'")
            .arg(url);
    case RecordServerProblem::kEarlierSetUp:
        return tr("the record server %1 keeps a record of an earlier version: its owner sets it up with "
                  "'tripctl --record-server URL record-server-setup'")
            .arg(url);
    }
    return FromUtf8(RecordServerErrorText(i));
}

QString TRecordUploader::DetailText(const RecordModel& record)
{
    QStringList lines;
    for (const RecordPiece& piece : record.Status().tooltip) lines.append(Worded(piece));
    return lines.join(QLatin1Char('\n'));
}

void TRecordUploader::Upload()
{
    if (thread_ != nullptr) {
        again_ = true;
        return;
    }
    const std::string url = ReadRecordServer(ConfigFile(configFile_));
    retry_.stop();
    if (url.empty()) {
        record_.ServerUnset();
        emit StatusChanged({}, {});
        return;
    }
    record_.UploadBegun(ServerUrlShown(url));
    outcome_ = std::make_shared<UploadOutcome>();
    auto outcome = outcome_;
    auto folder = storeFolder_;
    stop_ = std::make_shared<std::atomic<bool>>(false);
    auto stop = stop_;
    thread_ = QThread::create([outcome, folder, url, stop] { *outcome = UploadFrom(folder, url, stop); });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, &TRecordUploader::Finished);
    qCDebug(lcRecord) << "upload to" << record_.ShownUrl().c_str();
    thread_->start();
}

void TRecordUploader::Finished()
{
    thread_->deleteLater();
    thread_ = nullptr;
    const UploadOutcome outcome = *outcome_;
    qCDebug(lcRecord) << UploadSummary(outcome).c_str() << outcome.error.c_str();
    record_.UploadEnded(outcome, std::chrono::system_clock::now());
    emit StatusChanged(StatusText(record_), DetailText(record_));
    if (std::exchange(again_, false)) {
        Upload();
    } else if (record_.TryAgain()) {
        retry_.start();
    }
}

}  // namespace diag
