// FrmMain: entries "verified" in the workshop's record. An instrument found
// as it should be gets no write, and the record still proves what it held:
// before and after are the setup read, and nothing is sent.

#include "frm_main.h"

#include "error_handler.h"

#include "history_window.h"

#include <QCoreApplication>

namespace diag {

std::optional<std::int64_t> TFrmMain::RecordVerified(const QString& request, const SetupRecord& setup)
{
    std::optional<std::int64_t> id;
    try {
        History history = History::Open(env_.storeFolder);
        id = history.Begin(HistoryRequestFor(request, setup));
        history.Complete(*id, {setup, Outcome::kVerified, {}, std::nullopt});
    } catch (const HistoryError& e) {
        // An entry begun and not completed lists as unfinished, never as
        // verified.
        env_.dialogs->Error(QCoreApplication::translate("TFrmMain", "The workshop's record cannot be written, so the instrument was not "
                                                                    "recorded:\n\n%1")
                                .arg(WordedError(e)));
        id.reset();
    }
    if (historyWindow_ != nullptr && historyWindow_->isVisible()) historyWindow_->Refresh();
    return id;
}

void TFrmMain::RecordInstrumentAsItIsClick()
{
    RunCommand([this] {
        const bool connected = env_.search != nullptr && env_.search->State().connected;
        const std::optional<SetupRecord> setup = KnownTripSetup();
        if (!connected || !setup) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Read the setup from Hexor first: the record notes the setup "
                                                                          "read from the instrument connected."));
            return;
        }
        if (!vehicle_.Named()) VehicleClick();
        if (!vehicle_.Named()) return;  // the record is for a vehicle named
        if (const std::optional<std::int64_t> id = RecordVerified(QStringLiteral("Record the instrument as it is"), *setup)) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Recorded as verified in entry %1: %2 holds the setup read; nothing "
                                                                          "was written.")
                                      .arg(*id)
                                      .arg(Vehicle()));
        }
    });
}

}  // namespace diag
