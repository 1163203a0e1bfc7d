#pragma once
// Copies the workshop's record to the record server ([Record] Server) on a
// worker thread of its own: the window never waits for the server, and a
// write never waits for an upload. One upload runs at a time; a request
// during one runs another after it. Nothing happens while no server is set.

#include "core/record_server.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>

#include <filesystem>
#include <memory>

class QThread;

namespace diag {

class TRecordUploader : public QObject {
    Q_OBJECT

public:
    TRecordUploader(std::filesystem::path storeFolder, std::filesystem::path configFile, QObject* parent);
    // Waits for the upload under way (bounded by the connect timeout).
    ~TRecordUploader() override;
    TRecordUploader(const TRecordUploader&) = delete;
    TRecordUploader& operator=(const TRecordUploader&) = delete;

    // Sends what waits, reading the server from the configuration file now.
    void Upload();
    bool Busy() const { return thread_ != nullptr; }

    // "Record: N entries not yet on the server", or "" when nothing waits
    // or no server is set.
    static QString StatusText(const UploadOutcome& outcome);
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
    std::string shownUrl_;
    bool again_ = false;
};

}  // namespace diag
