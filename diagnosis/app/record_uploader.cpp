/*
 * Sends the waiting history entries to the record server on a worker thread and reports how many
 * remain. Upload starts the worker, and Finished takes its result, emits the status and decides
 * whether to run again at once, later or not at all. A non-null thread_ marks an upload under way,
 * and outcome_ is read only after the worker has ended.
 */
#include "record_uploader.h"

#include "core/config_file.h"
#include "core/record_config.h"

#include <QLoggingCategory>
#include <QThread>

namespace diag {

namespace {

Q_LOGGING_CATEGORY(lcRecord, "diagnosis.record", QtWarningMsg)

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Runs on the worker thread: its own connections to the history and the
// server.
UploadOutcome UploadFrom(const std::filesystem::path& folder, const std::string& url)
{
    std::error_code error;
    // A missing history file, or a failed check for it, yields a default outcome without opening
    // anything.
    if (!std::filesystem::exists(folder / kHistoryFileName, error)) return {};
    try {
        History history = History::Open(folder);
        return UploadWaiting(history, url);
    } catch (const HistoryError& e) {
        // An exception leaving the thread's function would end the program, so it travels as text.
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
    // The thread is this object's child: it must have ended before it goes.
    if (thread_ != nullptr) thread_->wait();
}

QString TRecordUploader::StatusText(const UploadOutcome& outcome)
{
    if (outcome.waiting <= 0) return {};
    return tr("Record: %1 entries not yet on the server").arg(outcome.waiting);
}

void TRecordUploader::Upload()
{
    if (thread_ != nullptr) {
        // A flag, not a count: three requests during one upload cause one further run.
        again_ = true;
        return;
    }
    const std::string url = ReadRecordServer(ConfigFile(configFile_));
    // This run replaces a pending retry; without a server no timer stays behind.
    retry_.stop();
    if (url.empty()) {
        emit StatusChanged({}, {});
        return;
    }
    shownUrl_ = ServerUrlShown(url);
    outcome_ = std::make_shared<UploadOutcome>();
    // The worker gets copies and shares the outcome, so it never touches this object's members.
    auto outcome = outcome_;
    auto folder = storeFolder_;
    thread_ = QThread::create([outcome, folder, url] { *outcome = UploadFrom(folder, url); });
    thread_->setParent(this);
    connect(thread_, &QThread::finished, this, &TRecordUploader::Finished);
    qCDebug(lcRecord) << "upload to" << shownUrl_.c_str();
    thread_->start();
}

void TRecordUploader::Finished()
{
    thread_->deleteLater();
    // Cleared before Upload can be called below, which would otherwise take the ended thread for a
    // running one.
    thread_ = nullptr;
    // Copied because a receiver of StatusChanged may call Upload, which replaces outcome_.
    const UploadOutcome outcome = *outcome_;
    qCDebug(lcRecord) << UploadSummary(outcome).c_str() << outcome.error.c_str();
    QString detail = tr("Record server: %1").arg(FromUtf8(shownUrl_));
    if (!outcome.error.empty()) detail += QStringLiteral("\n") + FromUtf8(outcome.error);
    emit StatusChanged(StatusText(outcome), detail);
    if (std::exchange(again_, false)) {
        Upload();
    } else if (outcome.waiting > 0) {
        // The interval counts from the end of an upload: with 3 entries waiting, the next try
        // comes 60 seconds from here.
        retry_.start();
    }
}

}  // namespace diag
