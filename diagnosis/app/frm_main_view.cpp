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
            setupTable_->SetFleetReference(setups_.FleetReference(), FleetReferenceName().toStdString());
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
        setupTable_->ShowSetups(setups_.Memory(), TripSetupRead() ? std::optional(setups_.Trip()) : std::nullopt,
                                setups_.Defaults(), TripSetupReadAt(), setups_.TripSent());
    });
}

std::optional<QDateTime> TFrmMain::TripSetupReadAt() const
{
    const std::optional<SetupsModel::Clock::time_point> at = setups_.TripKnownAt();
    if (!at) return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(at->time_since_epoch()).count());
}

void TFrmMain::NoteTripSetupRead()
{
    setups_.NoteRead(SetupsModel::Clock::now());
    ShowValuesStale(false);
    UpdateConnectionStatus();
    NotifySetupsChanged();
}

void TFrmMain::NoteSent(const SendOutcome& outcome, RegisterRange range)
{
    const bool everyRegister = setups_.SendEveryRegister();
    setups_.NoteSent(outcome, range, SetupsModel::Clock::now());
    if (everyRegister && !setups_.SendEveryRegister()) SetSendEveryRegister(false);
    NotifySetupsChanged();
}

void TFrmMain::SaveViewWindowPlaces()
{
    if (setupTable_ != nullptr && setupTable_->isVisible()) setupTable_->SavePlacement();
}

}  // namespace diag
