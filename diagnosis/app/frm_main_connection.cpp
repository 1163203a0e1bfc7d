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
        unsetCursor();
    }
    searchPort_ = port > 0 ? port : 0;
    searchDevice_ = port > 0 ? device : std::string();
    UpdateConnectionStatus();
    if (FrmConnectionReport != nullptr && FrmConnectionReport->isVisible())
        FrmConnectionReport->ShowProgress(port, device);
}

void TFrmMain::ConnectionReportClick()
{
    Guarded([this] {
        if (FrmConnectionReport == nullptr) {
            std::function<void()> searchAgain;
            if (env_.search != nullptr) {
                searchAgain = [this] {
                    Guarded([this] {
                        if (InComponentCall()) return;
                        ComponentCall call(*this);
                        env_.search->SearchAgain();
                    });
                };
            }
            // A child of the main window, shown as a window of its own.
            FrmConnectionReport = new TConnectionReportWindow(env_.search, searchAgain, this);
        }
        FrmConnectionReport->Refresh();
        FrmConnectionReport->show();
        FrmConnectionReport->raise();
    });
}

}  // namespace diag
