// FrmMain: the setup store commands through ListBox1, export and import of
// one set of data, the About box and the program's exit.

#include "frm_main.h"

#include "core/config_file.h"
#include "core/setup_file.h"
#include "core/windows1252.h"
#include "error_handler.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>

#include <stdexcept>

namespace diag {

namespace {

// The store keeps names as single bytes of Windows-1252 (see windows1252.h).
std::string StoredName(const QString& typed)
{
    const QString name = typed.left(static_cast<qsizetype>(kMaxNameLength));
    std::optional<std::string> bytes = ToWindows1252(name);
    if (!bytes) {
        throw StoreError("The name cannot be stored: the setup store keeps names in the "
                         "Windows-1252 character set, which has no place for " +
                         CharactersOutsideWindows1252(name).toStdString() + ". Nothing was saved.");
    }
    return std::move(*bytes);
}

}  // namespace

void TFrmMain::AddListItem(const QString& text)
{
    auto* item = new QListWidgetItem(text, ListBox1);
    item->setSizeHint(QSize(item->sizeHint().width(), 16));
}

void TFrmMain::FillStoreList()
{
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    // Entry 0 holds the designed English name in the file and is shown in
    // the window's language.
    for (const std::string& name : store_.ReadNames()) {
        AddListItem(ListBox1->count() == 0 && name == kDefaultEntryName ? kReadMode.text() : FromWindows1252(name));
    }
}

void TFrmMain::SetListMode(const QString& mode)
{
    if (ListBox1->count() == 0) throw std::runtime_error("The setup store lists no entries");
    ListBox1->item(0)->setText(mode);
}

void TFrmMain::ShowStoreList()
{
    // Each showing starts without a selection.
    {
        const QSignalBlocker quiet(ListBox1);
        ListBox1->setCurrentRow(-1);
        ListBox1->clearSelection();
    }
    ListBox1->show();
    ListBox1->raise();
    FocusStoreList();
}

void TFrmMain::FocusStoreList()
{
    // The keyboard is where the list is: its arrows move, Enter picks. The
    // list is disabled while the command that shows it runs, so it takes
    // the focus once that command is over.
    QTimer::singleShot(0, ListBox1, [list = ListBox1] {
        if (list->isVisible() && list->isEnabled()) list->setFocus(Qt::OtherFocusReason);
    });
}

void TFrmMain::ReadSetupFromFileClick()
{
    RunCommand([this] { ShowStoreList(); });
}

void TFrmMain::DeleteSetupFromFileClick()
{
    RunCommand([this] {
        SetListMode(kDeleteMode);
        ShowStoreList();
    });
}

void TFrmMain::ExportOneSetOfDataClick()
{
    RunCommand([this] {
        SetListMode(kExportMode);
        ShowStoreList();
    });
}

void TFrmMain::ListBox1Click(int k, bool byKeyboard)
{
    RunCommand([this, k, byKeyboard] {
        const QString mode = ListBox1->count() > 0 ? ListBox1->item(0)->text() : QString();
        if (byKeyboard && mode == kDeleteMode && k > 0 && k < ListBox1->count()) {
            const QString question = QCoreApplication::translate("TFrmMain", "Delete the setup \"%1\" from the store? This cannot be undone.");
            if (!env_.dialogs->Warning(question.arg(ListBox1->item(k)->text()))) {
                // Declined: the list stays, in its mode, for another pick.
                FocusStoreList();
                return;
            }
        }
        ListBox1->hide();
        if (mode == kReadMode) {
            ReadEntry(k);
        } else if (mode == kDeleteMode) {
            DeleteEntry(k);
        } else if (mode == kExportMode) {
            ExportEntry(k);
        }
        Plot(setups_.Memory());
    });
}

void TFrmMain::ReadEntry(int k)
{
    setups_.Memory() = store_.ReadRecord(k);
    Plot(setups_.Memory());
    CheckAndShowSetup(false);
    SetCaption(LblMemChanged, kChanged);
}

void TFrmMain::DeleteEntry(int k)
{
    ListBox1->item(0)->setText(kReadMode);
    if (k == 0) return;
    // The item goes only once the store has lost the entry, so that the
    // list and the store stay in step when the delete fails.
    store_.Delete(k);
    const QSignalBlocker quiet(ListBox1);
    delete ListBox1->takeItem(k);
}

void TFrmMain::SaveSetupOnFileClick()
{
    RunCommand([this] {
        // Cancelling gives an empty name; the save goes on with it.
        const QString typed = env_.dialogs->Input(QCoreApplication::translate("TFrmMain", "Input Box"), QCoreApplication::translate("TFrmMain", "Set a name to this setup"),
                                                  QString(), static_cast<int>(kMaxNameLength))
                                  .value_or(QString());
        // The list shows what is kept; a name the store cannot keep is
        // refused, not changed.
        const std::string name = StoredName(typed);
        // Listed once stored, so that a failed save leaves no item without
        // an entry behind it.
        store_.Save(name, setups_.Memory());
        AddListItem(FromWindows1252(name));
        SetCaption(LblMemChanged, QCoreApplication::translate("TFrmMain", "Stored"));
        ShowStatusMessage(QCoreApplication::translate("TFrmMain", "Saved as ") + FromWindows1252(name));
        Plot(setups_.Memory());
    });
}

std::optional<std::filesystem::path> TFrmMain::RunSetupFileDialog(bool save)
{
    ConfigFile config(env_.configFile);
    const SetupFileChoice last = RememberedSetupFile(config);
    FileDialogRequest request;
    request.title = QCoreApplication::translate("TFrmMain", kSetupFileDialogTitle);
    request.filter = QString::fromLatin1(kSetupFileFilter);
    request.defaultSuffix = QString::fromLatin1(kSetupFileExtension);
    request.initialDir = QString::fromStdString(last.initialDir);
    request.fileName = QString::fromStdString(last.fileName);
    const std::optional<QString> chosen = save ? env_.dialogs->SaveFile(request) : env_.dialogs->OpenFile(request);
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    const SetupFileChoice choice = DeriveSetupFile(std::filesystem::path(chosen->toStdString()));
    // Remembered before the file is touched, also when that then fails.
    RememberSetupFile(config, choice);
    return choice.file;
}

void TFrmMain::ExportEntry(int k)
{
    ListBox1->item(0)->setText(kReadMode);
    if (k == 0) return;
    const std::optional<std::filesystem::path> file = RunSetupFileDialog(true);
    if (!file) return;
    diag::ExportEntry(store_, k, *file);
}

void TFrmMain::ImportOneSetOfDataClick()
{
    RunCommand([this] {
        const std::optional<std::filesystem::path> file = RunSetupFileDialog(false);
        if (!file) return;
        ImportFile(store_, *file);
        FillStoreList();
        Plot(setups_.Memory());
    });
}

void TFrmMain::AboutClick()
{
    RunCommand([this] { env_.dialogs->About(kAboutText); });
}

void TFrmMain::ExitClick()
{
    RunCommand([this] { ExitProgram(); });
}

void TFrmMain::ExitProgram()
{
    Guarded([this] {
        if (LblMemChanged->text() == kChanged) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Memory has been changed but not stored"));
        }
        SetCaption(LblMemChanged, QCoreApplication::translate("TFrmMain", "Not Changed"));
        if (LblTripChanged->text() == kChanged) {
            env_.dialogs->Message(QCoreApplication::translate("TFrmMain", "Press BREAK on your Hexor to restart"));
        }
        SetCaption(LblTripChanged, QCoreApplication::translate("TFrmMain", "Not Changed"));
        ConfigFile config(env_.configFile);
        config.WriteInteger(kConfigSection, "FrmMainLeft", x());
        config.WriteInteger(kConfigSection, "FrmMainTop", y());
        if (fuel_ != nullptr) {
            const QPoint fuel = fuel_->WindowPosition();
            config.WriteInteger(kConfigSection, "FrmFuelLeft", fuel.x());
            config.WriteInteger(kConfigSection, "FrmFuelTop", fuel.y());
        }
        SaveViewWindowPlaces();
    });
    // The program ends also when the placement could not be written; the
    // error has been shown.
    run_.Exiting();
    TimerFuel->stop();
    TmrStart->stop();
    if (env_.quit) {
        env_.quit();
    } else {
        QCoreApplication::quit();
    }
}

}  // namespace diag
