// FrmMain: the record server. After each write the entries that wait are
// sent on a worker thread; the status bar says how many are not yet on the
// server while any wait.

#include "frm_main.h"
#include "status_section.h"

#include "record_uploader.h"

#include <QLabel>
#include <QStatusBar>

namespace diag {

void TFrmMain::BuildRecordStatus()
{
    recordStatus_ = new StatusSection(statusBar());
    recordStatus_->setObjectName(QStringLiteral("LblRecord"));
    recordStatus_->setVisible(false);
    statusBar()->addPermanentWidget(recordStatus_);
    recordUploader_ = new TRecordUploader(env_.storeFolder, env_.configFile, this);
    connect(recordUploader_, &TRecordUploader::StatusChanged, this, [this](const QString& text, const QString& detail) {
        recordStatus_->setText(text);
        recordStatus_->setToolTip(detail);
        recordStatus_->setVisible(!text.isEmpty());
    });
    // What waits from earlier runs goes as soon as the window stands.
    UploadRecord();
}

void TFrmMain::UploadRecord()
{
    if (recordUploader_ != nullptr) recordUploader_->Upload();
}

}  // namespace diag
