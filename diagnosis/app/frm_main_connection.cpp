// FrmMain: the connection report window and the signs of a port search
// under way (wait cursor, progress in the report window).

#include "connection_report_window.h"
#include "frm_main.h"

namespace diag {

void TFrmMain::WatchSearches()
{
    if (env_.search == nullptr) return;
    env_.search->SetSearchProgress(
        [this](int port, const std::string& device) { SearchProgress(port, device); });
}

void TFrmMain::SearchProgress(int port, const std::string& device)
{
    if (instrument_.SearchProgress(port, device, InstrumentModel::Clock::now())) {
        if (instrument_.Searching()) {
            setCursor(Qt::WaitCursor);
        } else {
            unsetCursor();
        }
    }
    UpdateConnectionStatus();
    if (FrmConnectionReport == nullptr) return;
    if (port <= 0) FrmConnectionReport->SetSearchTime(LastSearchEnd());
    FrmConnectionReport->SetSearchRunning(instrument_.Searching());
    FrmConnectionReport->ShowProgress(port, device);
}

QDateTime TFrmMain::LastSearchEnd() const
{
    const std::optional<InstrumentModel::Clock::time_point> end = instrument_.LastSearchEnd();
    if (!end) return {};
    return QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(end->time_since_epoch()).count());
}

void TFrmMain::ConnectionReportClick()
{
    Guarded([this] {
        if (FrmConnectionReport == nullptr) {
            std::function<void()> searchAgain;
            std::function<void()> cancel;
            if (env_.search != nullptr) {
                cancel = [this] { env_.search->CancelSearch(); };
                searchAgain = [this] {
                    Guarded([this] {
                        if (InComponentCall()) return;
                        ComponentCall call(*this);
                        env_.search->SearchAgain();
                    });
                };
            }
            // A child of the main window, shown as a window of its own.
            FrmConnectionReport = new TConnectionReportWindow(env_.search, searchAgain, cancel, this);
            FrmConnectionReport->SetSearchTime(LastSearchEnd());
            FrmConnectionReport->SetSearchRunning(instrument_.Searching());
        }
        FrmConnectionReport->Refresh();
        FrmConnectionReport->show();
        FrmConnectionReport->raise();
        // Opened during a search: the port it waits for at once.
        if (instrument_.Searching()) FrmConnectionReport->ShowProgress(instrument_.SearchPort(), instrument_.SearchDevice());
    });
}

}  // namespace diag
