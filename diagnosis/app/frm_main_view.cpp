// FrmMain: the View menu and the windows it opens. They show what the
// program holds and never call the component.

#include "frm_main.h"

#include "error_handler.h"
#include "frm_setup_table.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>

namespace diag {

void TFrmMain::BuildViewMenu(QMenuBar* bar)
{
    QMenu* view = bar->addMenu(QCoreApplication::translate("TFrmMain", "&View"));
    view->setObjectName(QStringLiteral("View"));
    // Opening a view starts no command, so the item stays enabled during
    // component calls, like About.
    QAction* setupTable = view->addAction(QCoreApplication::translate("TFrmMain", "Setup &table..."));
    setupTable->setObjectName(QStringLiteral("MnuSetupTable"));
    connect(setupTable, &QAction::triggered, this, &TFrmMain::MnuSetupTableClick);
    // The report opens also while a command runs, to show why a search
    // under way finds nothing; its own search waits for no call in progress.
    QAction* report = view->addAction(QCoreApplication::translate("TFrmMain", "&Connection report..."));
    report->setObjectName(QStringLiteral("ConnectionReport"));
    connect(report, &QAction::triggered, this, &TFrmMain::ConnectionReportClick);
}

void TFrmMain::MnuSetupTableClick()
{
    Guarded([this] {
        if (setupTable_ == nullptr) {
            setupTable_ = new TFrmSetupTable(*env_.dialogs, env_.configFile, this);
            ConnectSetupTableComparison();
            setupTable_->SetFleetReference(fleetReference_, FleetReferenceName().toStdString());
        }
        setupTable_->show();
        setupTable_->raise();
        setupTable_->activateWindow();
    });
}

void TFrmMain::NotifySetupsChanged()
{
    if (setupTable_ == nullptr) return;
    RunGuarded(*env_.dialogs, [this] {
        setupTable_->ShowSetups(memorySetup_, TripSetupRead() ? std::optional(tripSetup_) : std::nullopt,
                                defaultSetup_, TripSetupReadAt(), tripSetupSent_);
    });
}

void TFrmMain::NoteTripSetupRead()
{
    tripSetupReadAt_ = QDateTime::currentDateTime();
    tripSetupSent_ = false;
    ShowValuesStale(false);
    UpdateConnectionStatus();
    NotifySetupsChanged();
}

void TFrmMain::NoteSent(const SendOutcome& outcome, RegisterRange range)
{
    if (outcome.written.empty()) return;
    if (sendEveryRegister_) {
        // Found anew with memory kept: the instrument is known once every
        // one of its registers has been written.
        const bool whole = range.first == 0 && range.last == kRegisterCount - 1;
        if (!whole || outcome.Failed()) return;
        SetSendEveryRegister(false);
    } else if (!TripSetupRead()) {
        return;  // the registers it skipped are not known
    }
    tripSetupReadAt_ = QDateTime::currentDateTime();
    tripSetupSent_ = true;
    NotifySetupsChanged();
}

void TFrmMain::SaveViewWindowPlaces()
{
    if (setupTable_ != nullptr && setupTable_->isVisible()) setupTable_->SavePlacement();
}

}  // namespace diag
