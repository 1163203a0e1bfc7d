// FrmMain: the setup certificate of an entry of the workshop's record (File
// > Setup certificate...) and the workshop it names (Communicate >
// Workshop...). Neither calls the component.

#include "frm_main.h"
#include "translations.h"

#include <QCoreApplication>

#include "core/record_config.h"
#include "core/record_web.h"

#include "certificate_dialogs.h"
#include "core/certificate.h"
#include "core/config_file.h"
#include "core/history.h"
#include "history_window.h"

namespace diag {

// Settles which entry the certificate is for: the one selected in the history window comes first,
// otherwise the last entry recorded for the connected instrument. Both routes end in
// OpenCertificate, which takes only the entry's id.
void TFrmMain::SetupCertificateClick()
{
    RunCommand([this] {
        // The entry chosen in View > History, when that window shows one.
        if (historyWindow_ != nullptr) {
            // A selected entry needs no instrument: this branch returns before the connection is
            // looked at, so old entries can be certified with nothing connected.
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

// Handed to the history window as its callback. It adds the RunCommand that SetupCertificateClick
// already has around its own call.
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
    const ConfigFile config(env_.configFile);
    const Workshop workshop = ReadWorkshop(config);
    if (WorkshopUnnamed(workshop)) {
        env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "The certificate names no workshop. Enter the workshop's name, address "
                                                                      "and phone in Communicate > Workshop..."));
    }
    Certificate certificate = MakeCertificate(*entry, workshop, CurrentCertificateLanguage());
    // An entry the record server holds as it stands here can be checked
    // against the record: its check code, and the address that checks it.
    if (entry->uploaded) AddCheckCode(certificate, *entry, ReadRecordWeb(config), CurrentCertificateLanguage());
    RunCertificatePreview(certificate, entryId, *env_.dialogs, this);
}

void TFrmMain::WorkshopClick()
{
    RunCommand([this] {
        ConfigFile config(env_.configFile);
        const std::string before = ReadRecordServer(config);
        std::string server = before;
        const std::string webBefore = config.ReadString(kRecordSection, kRecordWebKey, "");
        std::string web = ReadRecordWeb(config);
        if (const std::optional<Workshop> workshop = EditWorkshop(ReadWorkshop(config), this, &server, &web)) {
            // A refused URL or address is reported before anything is written.
            CheckRecordWeb(web);
            if (server != before) WriteRecordServer(config, server);
            if (web != webBefore) WriteRecordWeb(config, web);
            WriteWorkshop(config, *workshop);
            if (server != before) UploadRecord();
        }
    });
}

}  // namespace diag
