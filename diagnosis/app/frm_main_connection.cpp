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
    if (port > 0 && !searching_) {
        searching_ = true;
        setCursor(Qt::WaitCursor);
    } else if (port <= 0 && searching_) {
        searching_ = false;
        contactKnown_ = true;
        lastSearchEnd_ = QDateTime::currentDateTime();
        unsetCursor();
    }
    searchPort_ = port > 0 ? port : 0;
    searchDevice_ = port > 0 ? device : std::string();
    UpdateConnectionStatus();
    if (FrmConnectionReport == nullptr) return;
    if (port <= 0) FrmConnectionReport->SetSearchTime(lastSearchEnd_);
    FrmConnectionReport->SetSearchRunning(searching_);
    FrmConnectionReport->ShowProgress(port, device);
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
            FrmConnectionReport->SetSearchTime(lastSearchEnd_);
            FrmConnectionReport->SetSearchRunning(searching_);
        }
        FrmConnectionReport->Refresh();
        FrmConnectionReport->show();
        FrmConnectionReport->raise();
        // Opened during a search: the port it waits for at once.
        if (searching_) FrmConnectionReport->ShowProgress(searchPort_, searchDevice_);
    });
}

}  // namespace diag
