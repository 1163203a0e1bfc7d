// THistoryWindow: "All PCs", the record server's entries of every PC. They
// are read on a worker thread, so that a slow or absent server never holds
// the window; a reading asked for during one runs after it. A certificate
// is made from this PC's record only: the server's entries do not offer it.
#include "history_window.h"

#include "core/record_server.h"
#include "record_uploader.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QThread>

namespace diag {

struct THistoryWindow::ServerListing {
    std::vector<HistoryEntry> entries;
    std::optional<RecordServerErrorInfo> error;
};

namespace {

constexpr int kThisPc = 0;
constexpr int kAllPcs = 1;

// Runs on the worker thread, with a connection of its own.
void ReadServer(const std::string& url, const HistoryFilter& filter, std::vector<HistoryEntry>& entries,
                std::optional<RecordServerErrorInfo>& error)
{
    try {
        RecordServer server = RecordServer::Connect(url);
        for (ServerEntry& e : server.List(filter)) entries.push_back(ServerEntryShown(std::move(e.entry)));
    } catch (const RecordServerError& e) {
        error = e.info();
    }
}

}  // namespace

THistoryWindow::~THistoryWindow()
{
    if (serverRead_ != nullptr) serverRead_->wait();
}

void THistoryWindow::BuildScope(QHBoxLayout* row)
{
    CmbScope = new QComboBox(this);
    CmbScope->setObjectName(QStringLiteral("CmbScope"));
    CmbScope->addItem(QCoreApplication::translate("THistoryWindow", "This PC"));
    CmbScope->addItem(QCoreApplication::translate("THistoryWindow", "All PCs"));
    CmbScope->setToolTip(QCoreApplication::translate("THistoryWindow", "This PC's record, or the record server's entries of all PCs"));
    CmbScope->setVisible(false);
    connect(CmbScope, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    row->addWidget(CmbScope);
}

void THistoryWindow::SetRecordServer(std::function<std::string()> url)
{
    recordServer_ = std::move(url);
    CmbScope->setVisible(recordServer_ && !recordServer_().empty());
}

void THistoryWindow::ShowAllPcs(bool all) { CmbScope->setCurrentIndex(all ? kAllPcs : kThisPc); }

bool THistoryWindow::ShowsAllPcs() const { return CmbScope != nullptr && CmbScope->currentIndex() == kAllPcs; }

void THistoryWindow::RefreshFromServer()
{
    const std::string url = recordServer_ ? recordServer_() : std::string();
    CmbScope->setVisible(!url.empty());
    if (url.empty()) return ShowAllPcs(false);  // the server was unset: this PC's record again
    if (serverRead_ != nullptr) {
        readAgain_ = true;
        return;
    }
    LblState->setText(QCoreApplication::translate("THistoryWindow", "Reading the record server..."));
    listing_ = std::make_shared<ServerListing>();
    auto listing = listing_;
    const HistoryFilter filter{EdtVehicle->text().trimmed().toStdString(), std::nullopt, kShownEntries};
    serverRead_ = QThread::create([url, filter, listing] { ReadServer(url, filter, listing->entries, listing->error); });
    serverRead_->setParent(this);
    connect(serverRead_, &QThread::finished, this, &THistoryWindow::ServerListed);
    serverRead_->start();
}

void THistoryWindow::ServerListed()
{
    serverRead_->deleteLater();
    serverRead_ = nullptr;
    if (std::exchange(readAgain_, false)) return RefreshFromServer();
    if (!ShowsAllPcs()) return;  // This PC was chosen meanwhile
    entries_ = std::move(listing_->entries);
    if (listing_->error) {
        LblState->setText(TRecordUploader::ErrorText(*listing_->error));
    } else {
        LblState->setText(entries_.size() == static_cast<std::size_t>(kShownEntries)
                              ? QCoreApplication::translate("THistoryWindow", "The newest %n entries of all PCs", nullptr, kShownEntries)
                              : QCoreApplication::translate("THistoryWindow", "%n entries of all PCs", nullptr, ShownCount(entries_)));
    }
    FillEntries();
    ShowSelected();
}

}  // namespace diag
