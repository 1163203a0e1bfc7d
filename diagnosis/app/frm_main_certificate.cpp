// FrmMain: the setup certificate of an entry of the workshop's record (File
// > Setup certificate...) and the workshop it names (Communicate >
// Workshop...). Neither calls the component.

#include "frm_main.h"
#include "translations.h"

#include <QCoreApplication>

#include "certificate_dialogs.h"
#include "core/certificate.h"
#include "core/config_file.h"
#include "core/history.h"
#include "history_window.h"

namespace diag {

void TFrmMain::SetupCertificateClick()
{
    RunCommand([this] {
        // The entry chosen in View > History, when that window shows one.
        if (historyWindow_ != nullptr) {
            if (const std::optional<std::int64_t> chosen = historyWindow_->SelectedEntryId()) {
                OpenCertificate(*chosen);
                return;
            }
        }
        const ConnectionState state = env_.search != nullptr ? env_.search->State() : ConnectionState{};
        if (!state.connected) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "A setup certificate is made for the instrument connected, and "
                                                                          "no instrument is connected."));
            return;
        }
        const History history = History::Open(env_.storeFolder, History::Mode::kRead);
        const std::optional<std::int64_t> id = LastEntryOf(history, state.device, state.identification);
        if (!id) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "The workshop's record holds no write to the instrument on %1.")
                                      .arg(QString::fromStdString(state.device)));
            return;
        }
        OpenCertificate(*id);
    });
}

void TFrmMain::ShowCertificate(std::int64_t entryId)
{
    RunCommand([this, entryId] { OpenCertificate(entryId); });
}

void TFrmMain::OpenCertificate(std::int64_t entryId)
{
    const History history = History::Open(env_.storeFolder, History::Mode::kRead);
    const std::optional<HistoryEntry> entry = history.Get(entryId);
    if (!entry) {
        env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "The workshop's record holds no entry %1.").arg(entryId));
        return;
    }
    const Certificate certificate = MakeCertificate(*entry, ReadWorkshop(ConfigFile(env_.configFile)), CurrentCertificateLanguage());
    RunCertificatePreview(certificate, entryId, *env_.dialogs, this);
}

void TFrmMain::WorkshopClick()
{
    RunCommand([this] {
        ConfigFile config(env_.configFile);
        if (const std::optional<Workshop> workshop = EditWorkshop(ReadWorkshop(config), this)) {
            WriteWorkshop(config, *workshop);
        }
    });
}

}  // namespace diag
