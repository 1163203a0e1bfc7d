#pragma once
// Copies the workshop's record to the record server ([Record] Server) on a
// worker thread of its own: the window never waits for the server, and a
// write never waits for an upload. One upload runs at a time; a request
// during one runs another after it. Nothing happens while no server is set.

#include "core/record_server.h"
#include "record_model.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>

#include <filesystem>
#include <memory>

class QThread;

namespace diag {

class TRecordUploader : public QObject {
    Q_OBJECT

public:
    TRecordUploader(std::filesystem::path storeFolder, std::filesystem::path configFile, QObject* parent);
    // Waits for the upload under way at most kCloseWait: one stuck in a
    // server's statement is left behind.
    ~TRecordUploader() override;
    TRecordUploader(const TRecordUploader&) = delete;
    TRecordUploader& operator=(const TRecordUploader&) = delete;

    // Sends what waits, reading the server from the configuration file now.
    void Upload();
    bool Busy() const { return thread_ != nullptr; }

    // The record as known after the last upload.
    const RecordModel& Record() const { return record_; }

    // The status bar's record section of `record` in the user's language:
    // "Record: N entries not yet on the server", "" when it is hidden.
    static QString StatusText(const RecordModel& record);
    // Its tooltip, a line a piece: the server, whether it is encrypted, the
    // reason entries wait and each refused entry with the server's reason.
    static QString DetailText(const RecordModel& record);
    // A piece of the record's texts in the user's language.
    static QString Worded(const RecordPiece& piece);
    // The record server's problem in the user's language.
    static QString ErrorText(const RecordServerErrorInfo& info);
    // "Entry N belongs to another PC", "Entry N: the server's reason".
    static QString RefusalText(const History::RefusedUpload& refused);
    static constexpr std::chrono::milliseconds kCloseWait{3000};
    static constexpr std::chrono::seconds kRetryInterval{60};

signals:
    // After each upload: the status bar's text, and its tooltip (the
    // server without its password and the reason entries wait).
    void StatusChanged(const QString& text, const QString& detail);

private:
    void Finished();

    std::filesystem::path storeFolder_;
    std::filesystem::path configFile_;
    QThread* thread_ = nullptr;  // a child, deleted when it has finished
    QTimer retry_;
    std::shared_ptr<UploadOutcome> outcome_;
    std::shared_ptr<std::atomic<bool>> stop_;  // set when this object goes
    RecordModel record_;
    bool again_ = false;
};

}  // namespace diag
