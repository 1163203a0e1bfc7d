// FrmMain: the fleet reference. A set-up file chosen in File > Fleet
// reference... stands for the values the fleet chose: a reading does not
// offer to reset a check whose registers hold them, the Setup table says
// such a check holds as in the file, and Communicate > Apply fleet
// reference writes what differs from it.

#include "frm_main.h"
#include "status_section.h"

#include "error_handler.h"

#include "core/fleet_reference.h"
#include "core/setup_file.h"
#include "frm_setup_table.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace diag {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Names the command in the workshop's record, both when registers are sent and when the instrument
// is only verified.
const QString kApplyRequest = QStringLiteral("Apply fleet reference");

// The reference's own file dialog, opened at the reference in use. The
// folder the set-up file dialogs remember is left to them.
std::optional<std::filesystem::path> ChooseReferenceFile(Dialogs& dialogs, const QString& current)
{
    FileDialogRequest request;
    request.title = QCoreApplication::translate("TFrmMain", "Fleet reference");
    request.filter = QString::fromLatin1(kSetupFileFilter);
    request.defaultSuffix = QString::fromLatin1(kSetupFileExtension);
    if (!current.isEmpty()) {
        request.initialDir = QFileInfo(current).absolutePath();
        request.fileName = QFileInfo(current).fileName();
    }
    const std::optional<QString> chosen = dialogs.OpenFile(request);
    // A cancelled dialog and an empty file name both count as no choice, so the caller has one
    // case to handle.
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen->toStdString());
}

}  // namespace

void TFrmMain::BuildFleetReference()
{
    fleetStatus_ = new StatusSection(statusBar());
    fleetStatus_->setObjectName(QStringLiteral("LblFleetReference"));
    statusBar()->addPermanentWidget(fleetStatus_);
    if (auto* file = menuBar()->findChild<QMenu*>(QStringLiteral("File1"))) {
        QAction* before = file->findChild<QAction*>(QStringLiteral("SetupCertificate"));
        QAction* choose = AddCommand(file, "MnuFleetReference", QCoreApplication::translate("TFrmMain", "&Fleet reference..."),
                                     &TFrmMain::FleetReferenceClick);
        QAction* none = AddCommand(file, "MnuFleetReferenceNone", QCoreApplication::translate("TFrmMain", "Fleet reference: None"),
                                   &TFrmMain::NoFleetReferenceClick);
        if (before != nullptr) {
            file->insertAction(before, choose);
            file->insertAction(before, none);
            file->insertSeparator(before);
        }
    }
    if (auto* communicate = menuBar()->findChild<QMenu*>(QStringLiteral("CommunicateWithHexor"))) {
        AddCommand(communicate, "MnuApplyFleetReference", QCoreApplication::translate("TFrmMain", "&Apply fleet reference"),
                   &TFrmMain::ApplyFleetReferenceClick);
    }
    // A file that cannot be read at start is named in the status bar; its
    // reading's questions are asked as without a reference.
    LoadFleetReference();
}

QString TFrmMain::FleetReferenceName() const { return QFileInfo(FleetReferenceFile()).fileName(); }

QString TFrmMain::FleetReferenceFile() const { return FromUtf8(setups_.FleetReferenceFile()); }

std::optional<QString> TFrmMain::LoadFleetReference()
{
    const std::string file = ReadFleetReference(ConfigFile(env_.configFile));
    std::optional<SetupRecord> registers;
    std::optional<QString> problem;
    if (!file.empty()) {
        try {
            registers = ReadSetupFile(std::filesystem::path(file)).registers;
        } catch (const std::exception& e) {
            problem = WordedError(e);
        }
    }
    setups_.SetFleetReference(file, registers);
    ShowFleetReference(problem);
    return problem;
}

void TFrmMain::ShowFleetReference(const std::optional<QString>& problem)
{
    fleetStatus_->setVisible(!setups_.FleetReferenceFile().empty());
    if (problem) {
        fleetStatus_->setText(QCoreApplication::translate("TFrmMain", "Fleet reference: %1 cannot be read").arg(FleetReferenceName()));
        fleetStatus_->setToolTip(*problem);
    } else {
        fleetStatus_->setText(QCoreApplication::translate("TFrmMain", "Fleet reference: %1").arg(FleetReferenceName()));
        fleetStatus_->setToolTip(FleetReferenceFile());
    }
    if (setupTable_ != nullptr) setupTable_->SetFleetReference(setups_.FleetReference(), FleetReferenceName().toStdString());
}

bool TFrmMain::CheckAsInFleetReference(const SetupCheck& check) const
{
    return setups_.AsInFleetReference(check);
}

void TFrmMain::FleetReferenceClick()
{
    RunCommand([this] {
        const std::optional<std::filesystem::path> file = ChooseReferenceFile(*env_.dialogs, FleetReferenceFile());
        if (!file) return;
        // Only a file that reads is kept: the reference in use stays
        // otherwise.
        try {
            (void)ReadSetupFile(*file);
        } catch (const std::exception& e) {
            env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "The fleet reference was not changed:\n\n%1").arg(WordedError(e)));
            return;
        }
        ConfigFile config(env_.configFile);
        WriteFleetReference(config, file->string());
        LoadFleetReference();
    });
}

void TFrmMain::NoFleetReferenceClick()
{
    RunCommand([this] {
        ConfigFile config(env_.configFile);
        // An empty path ends the use of a reference: LoadFleetReference then opens no file, leaves
        // the registers empty and hides the status label.
        WriteFleetReference(config, std::string());
        LoadFleetReference();
    });
}

void TFrmMain::ApplyFleetReferenceClick()
{
    RunCommand([this] {
        // The file is read anew: what is written is what it holds now.
        if (const std::optional<QString> problem = LoadFleetReference()) {
            env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "Nothing was written: the fleet reference cannot be read:\n\n%1").arg(*problem));
            return;
        }
        if (!setups_.FleetReference()) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Choose a fleet reference first: File > Fleet reference..."));
            return;
        }
        const bool connected = env_.search != nullptr && env_.search->State().connected;
        const std::optional<SetupRecord> setup = KnownTripSetup();
        if (!connected || (!setup && !setups_.SendEveryRegister())) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Read the setup from Hexor first: only the registers that differ "
                                                                          "from the fleet reference are written."));
            return;
        }
        const QString name = FleetReferenceName();
        if (setup && *setup == *setups_.FleetReference()) {
            if (const std::optional<std::int64_t> id = RecordVerified(kApplyRequest, *setup)) {
                env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Hexor holds the fleet reference %1; nothing was written. "
                                                                              "Recorded as verified in entry %2.")
                                          .arg(name)
                                          .arg(*id));
            }
            return;
        }
        SendRegisters(*setups_.FleetReference(), reg::kWholeSetup, QCoreApplication::translate("TFrmMain", "Hexor has been set as in %1").arg(name),
                      QCoreApplication::translate("TFrmMain", "Failed to set Hexor as in %1").arg(name), kApplyRequest);
        // Memory takes what the instrument now holds, as a reading would:
        // a later send never writes the older values back.
        setups_.TakeWhereTripHolds(*setups_.FleetReference());
        ShowSetupValues();
        Plot(setups_.Memory());
    });
}

}  // namespace diag
