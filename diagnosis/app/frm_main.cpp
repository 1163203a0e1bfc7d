// FrmMain: creation, controls, menus, the component calls and the guard
// that keeps commands from starting inside one another.

#include "frm_main.h"

#include "banner_placement.h"
#include "clickable_label.h"
#include "core/config_file.h"
#include "error_handler.h"
#include "state_marker.h"
#include "store_list.h"
#include "stored_placement.h"
#include "window_keys.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QShortcut>
#include <QShowEvent>
#include <QTimer>

#include "assets/assets.h"

#include <algorithm>
#include <stdexcept>

namespace diag {

namespace {

constexpr int kWindowWidth = 436;
constexpr int kWindowHeight = 253;
constexpr int kFuelLevelLeft = 224;
// The least room between a value label and the next one right of it.
constexpr int kValueLabelGap = 8;

QLabel* MakeLabel(QWidget* parent, const char* name, int left, int top, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    label->adjustSize();
    label->hide();
    return label;
}

// Controls are disabled only to keep input out during component calls;
// they keep their look so that the window does not flicker at every fuel
// query.
QPalette SameWhenDisabled(QPalette p)
{
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::Base, QPalette::Window,
                            QPalette::Highlight, QPalette::HighlightedText, QPalette::Button,
                            QPalette::ButtonText}) {
        p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
    }
    return p;
}

// Thrown after a component call during which the window was closed: it
// ends the command quietly, and the program ends once it has unwound.
struct CommandAbandoned {};

// The warning labels sit on the dark picture: a solid light background
// keeps them readable.
void MakeReadableOnPicture(QLabel* label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(255, 255, 204));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    label->setPalette(p);
    label->setAutoFillBackground(true);
}

}  // namespace

TFrmMain::TFrmMain(AppEnvironment environment, QWidget* parent)
    : QMainWindow(parent), env_(std::move(environment)), store_(env_.storeFolder)
{
    if (env_.dialogs == nullptr || env_.trip == nullptr) {
        throw std::invalid_argument("TFrmMain needs dialogs and a trip component");
    }
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Diagnosis"));
    resize(kWindowWidth, kWindowHeight);
    BuildControls();
    BuildMenus();
    BuildStatusBar();
    BuildVehicleStatus();
    BuildLanguageMenu();
    BuildFleetReference();
    WatchSearches();
    FormCreate();
}

TFrmMain::~TFrmMain() = default;

// Made in this order, which is also their stacking order (later on top).
void TFrmMain::BuildControls()
{
    QWidget* client = BuildClientArea();
    BuildPicture(client);
    BuildWaitBanner(client);
    BuildStatusLabels(client);
    BuildListBox(client);
    BuildTimers();
    MakeValueLabelsAccessible();
}

QWidget* TFrmMain::BuildClientArea()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    // The window's font is asked for by name; where it is not installed Qt
    // falls back to a similar one of the same pixel size.
    QFont windowFont(QStringLiteral("System"));
    windowFont.setPixelSize(13);
    client->setFont(windowFont);
    QPalette clientPalette = client->palette();
    clientPalette.setColor(QPalette::Window, clientPalette.color(QPalette::Light));
    client->setPalette(clientPalette);
    client->setAutoFillBackground(true);
    setCentralWidget(client);
    return client;
}

void TFrmMain::BuildPicture(QWidget* client)
{
    ImgHexor = new QLabel(client);
    ImgHexor->setObjectName(QStringLiteral("ImgHexor"));
    const QPixmap picture(HexorPicturePath());
    ImgHexor->setPixmap(picture);
    ImgHexor->setGeometry(-7, -4, picture.isNull() ? 434 : picture.width(),
                          picture.isNull() ? 110 : picture.height());
    ImgHexor->hide();
}

void TFrmMain::BuildWaitBanner(QWidget* client)
{
    LblWait = new QLabel(kNoContactText, client);
    LblWait->setObjectName(QStringLiteral("LblWait"));
    QFont bannerFont(QStringLiteral("Arial"));
    bannerFont.setPixelSize(29);
    bannerFont.setBold(true);
    LblWait->setFont(bannerFont);
    QPalette bannerPalette = LblWait->palette();
    bannerPalette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    bannerPalette.setColor(QPalette::Window, QColor(128, 255, 128));
    LblWait->setPalette(bannerPalette);
    LblWait->setAutoFillBackground(true);
    LblWait->setGeometry(24, 17, 351, 34);
    LblWait->setToolTip(kNoContactTip);
}

void TFrmMain::BuildStatusLabels(QWidget* client)
{
    LblChangeSerialPort =
        MakeLabel(client, "LblChangeSerialPort", 8, 9, QCoreApplication::translate("TFrmMain", "  Serial port not default  "));
    LblChangeUnits = MakeLabel(client, "LblChangeUnits", 8, 25, QCoreApplication::translate("TFrmMain", "  Units not default  "));
    LblChangeClockCal =
        MakeLabel(client, "LblChangeClockCal", 8, 41, QCoreApplication::translate("TFrmMain", "  Clock calibr not default  "));
    LblChangeFuelCal =
        MakeLabel(client, "LblChangeFuelCal", 8, 57, QCoreApplication::translate("TFrmMain", "  Fuel cal not valid  "));
    for (QLabel* warning : {LblChangeSerialPort, LblChangeUnits, LblChangeClockCal, LblChangeFuelCal}) {
        MakeReadableOnPicture(warning);
    }
    new BannerPlacement(LblWait, {LblChangeSerialPort, LblChangeUnits, LblChangeClockCal, LblChangeFuelCal});  // owned by the banner

    auto makeClickable = [&](const char* name, int top, void (TFrmMain::*handler)()) {
        auto* label = new ClickableLabel(client);
        label->setObjectName(QString::fromLatin1(name));
        label->move(8, top);
        label->hide();
        label->setCursor(Qt::PointingHandCursor);
        label->setPalette(SameWhenDisabled(label->palette()));
        connect(label, &ClickableLabel::clicked, this, handler);
        clickables_.push_back(label);
        return label;
    };
    LblDistUnit = makeClickable("LblDistUnit", 112, &TFrmMain::LblDistUnitClick);
    LblSpeedUnit = makeClickable("LblSpeedUnit", 128, &TFrmMain::LblSpeedUnitClick);
    LblCalValue = makeClickable("LblCalValue", 144, &TFrmMain::LblCalValueClick);
    LblCalTime = makeClickable("LblCalTime", 160, &TFrmMain::LblCalTimeClick);

    LblFuelLevel = MakeLabel(client, "LblFuelLevel", kFuelLevelLeft, 112, QCoreApplication::translate("TFrmMain", "Current fuel level:"));
    LblTripChanged = MakeLabel(client, "LblTripChanged", 144, 113, QStringLiteral("LblTripChanged"));
    LblFailToCommunicate =
        MakeLabel(client, "LblFailToCommunicate", 96, 128, QStringLiteral("LblFailToCommunicate"));
    LblMemChanged = MakeLabel(client, "LblMemChanged", 144, 152, QStringLiteral("LblMemChanged"));
    LblPath = MakeLabel(client, "LblPath", 344, 120, QStringLiteral("LblPath"));
    for (QLabel* marker : {LblTripChanged, LblFailToCommunicate, LblMemChanged, LblPath}) MarkAsStateMarker(marker);
}

void TFrmMain::BuildListBox(QWidget* client)
{
    auto* list = new StoreList(client);
    ListBox1 = list;
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(20, 0, 389, 193);
    ListBox1->setToolTip(QCoreApplication::translate("TFrmMain", "Click an item to select it"));
    ListBox1->hide();
    ListBox1->setPalette(SameWhenDisabled(ListBox1->palette()));
    // A click picks an entry, and so does Enter; the arrows only move
    // through the list, so that no key deletes or exports by the way.
    connect(list, &StoreList::picked, this, [this](int k, bool byKeyboard) { ListBox1Click(k, byKeyboard); });
    clickables_.push_back(ListBox1);
}

void TFrmMain::BuildTimers()
{
    TmrStart = new QTimer(this);
    TmrStart->setObjectName(QStringLiteral("TmrStart"));
    TmrStart->setInterval(500);
    connect(TmrStart, &QTimer::timeout, this, &TFrmMain::TmrStartTimer);
    // Started when the window first opens (showEvent): the start-up reading
    // needs the finished window and its fuel window, and a message shown
    // while they are being made must not hold it up or let it run early.

    TimerFuel = new QTimer(this);
    TimerFuel->setObjectName(QStringLiteral("TimerFuel"));
    TimerFuel->setInterval(500);
    connect(TimerFuel, &QTimer::timeout, this, &TFrmMain::TimerFuelTimer);
}

QAction* TFrmMain::AddCommand(QMenu* menu, const char* name, const QString& caption, void (TFrmMain::*handler)(),
                              const QKeySequence& shortcut)
{
    auto* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, handler);
    commands_.push_back(action);
    return action;
}

void TFrmMain::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    BuildFileMenu(bar);
    BuildCommunicateMenu(bar);
    BuildViewMenu(bar);

    auto* about = bar->addAction(QCoreApplication::translate("TFrmMain", "&About"));
    about->setObjectName(QStringLiteral("About"));
    about->setShortcut(QKeySequence(Qt::Key_F1));
    // The menu titles and About stay enabled during commands: they start
    // no command (the About box waits for a component call in progress).
    connect(about, &QAction::triggered, this, &TFrmMain::AboutClick);
    TriggerBareItemsByKey(bar);
}

void TFrmMain::BuildFileMenu(QMenuBar* bar)
{
    QMenu* file = bar->addMenu(QCoreApplication::translate("TFrmMain", "&File"));
    file->setObjectName(QStringLiteral("File1"));
    ReadSetupFromFile = AddCommand(file, "ReadSetupFromFile", QCoreApplication::translate("TFrmMain", "&Read setup from file into memory"),
                                   &TFrmMain::ReadSetupFromFileClick, QKeySequence(Qt::Key_F3));
    SaveSetupOnFile = AddCommand(file, "SaveSetupOnFile", QCoreApplication::translate("TFrmMain", "&Save setup from memory on file"),
                                 &TFrmMain::SaveSetupOnFileClick, QKeySequence(Qt::Key_F2));
    file->addSeparator();
    DeleteSetupFromFile = AddCommand(file, "DeleteSetupFromFile", QCoreApplication::translate("TFrmMain", "&Delete setup from file"),
                                     &TFrmMain::DeleteSetupFromFileClick);
    file->addSeparator();
    AddCommand(file, "ExportOneSetOfData", QCoreApplication::translate("TFrmMain", "Export one set of data"),
               &TFrmMain::ExportOneSetOfDataClick);
    AddCommand(file, "ImportOneSetOfData", QCoreApplication::translate("TFrmMain", "Import one set of data"),
               &TFrmMain::ImportOneSetOfDataClick);
    file->addSeparator();
    AddCommand(file, "SetupCertificate", QCoreApplication::translate("TFrmMain", "Setup &certificate..."), &TFrmMain::SetupCertificateClick);
    file->addSeparator();
    AddCommand(file, "Exit", QCoreApplication::translate("TFrmMain", "E&xit"), &TFrmMain::ExitClick, QKeySequence(Qt::Key_F10));
    // While a command runs its menu items are disabled, Exit among them; F10
    // still asks to end the program, as closing the window does.
    exitDuringCommand_ = new QShortcut(QKeySequence(Qt::Key_F10), this);
    exitDuringCommand_->setObjectName(QStringLiteral("ExitDuringCommand"));
    exitDuringCommand_->setEnabled(false);
    connect(exitDuringCommand_, &QShortcut::activated, this, [this] { close(); });
}

void TFrmMain::BuildCommunicateMenu(QMenuBar* bar)
{
    QMenu* communicate = bar->addMenu(QCoreApplication::translate("TFrmMain", "&Communicate with Hexor"));
    communicate->setObjectName(QStringLiteral("CommunicateWithHexor"));
    AddCommand(communicate, "ReadSetupFromHexor", QCoreApplication::translate("TFrmMain", "&Read setup from Hexor into memory "),
               &TFrmMain::ReadSetupFromHexorClick, QKeySequence(Qt::Key_F7));
    communicate->addSeparator();
    AddCommand(communicate, "MnuSetallDefaultFactorySettings",
               QCoreApplication::translate("TFrmMain", "Send & all &default factory settings to Hexor"),
               &TFrmMain::MnuSetallDefaultFactorySettingsClick);
    AddCommand(communicate, "MnuCompleteSetup", QCoreApplication::translate("TFrmMain", "Send &complete setup from memory to Hexor"),
               &TFrmMain::MnuCompleteSetupClick);
    QMenu* selective = communicate->addMenu(QCoreApplication::translate("TFrmMain", "Send &selective setup from memory to Hexor"));
    selective->setObjectName(QStringLiteral("SelectiveSetup"));
    commands_.push_back(selective->menuAction());
    AddCommand(selective, "MnuSendCalDist", QCoreApplication::translate("TFrmMain", "Calibration constant for distance"),
               &TFrmMain::MnuSendCalDistClick);
    AddCommand(selective, "MnuCalibrationConstantForTime", QCoreApplication::translate("TFrmMain", "Calibration constant for time"),
               &TFrmMain::MnuCalibrationConstantForTimeClick);
    AddCommand(selective, "MnuFuelCalibration", QCoreApplication::translate("TFrmMain", "Fuel calibration"),
               &TFrmMain::MnuFuelCalibrationClick);
    AddCommand(selective, "MnuUnits", QCoreApplication::translate("TFrmMain", "Units for distance and speed"), &TFrmMain::MnuUnitsClick);
    AddCommand(selective, "MnuPropertiesForSerialPort", QCoreApplication::translate("TFrmMain", "Properties for serial port"),
               &TFrmMain::MnuPropertiesForSerialPortClick);
    communicate->addSeparator();
    AddCommand(communicate, "SetTime", QCoreApplication::translate("TFrmMain", "Set &time"), &TFrmMain::SetTimeClick);
    communicate->addSeparator();
    AddCommand(communicate, "Workshop", QCoreApplication::translate("TFrmMain", "&Workshop..."), &TFrmMain::WorkshopClick);
}

void TFrmMain::FormCreate()
{
    Guarded([this] {
        // The folder the store's files are in: the program's own folder,
        // or the user's data folder when the program's cannot be written.
        QString storePath = QString::fromStdString(env_.storeFolder.string());
        if (!storePath.endsWith(QLatin1Char('/'))) storePath += QLatin1Char('/');
        SetCaption(LblPath, storePath);
        move(StoredWindowPosition(ConfigFile(env_.configFile), "FrmMainLeft", "FrmMainTop", size()));
        ImgHexor->show();
        ListBox1->hide();
        fileItemsEnabled_ = false;
        UpdateCommandStates();
        setups_.SetDefaults(FactoryDefaults());
        store_.CreateIfAbsent(setups_.Defaults());
        FillStoreList();
        LblWait->hide();
    });
}

void TFrmMain::Guarded(const std::function<void()>& handler)
{
    RunGuarded(*env_.dialogs, [&handler] {
        try {
            handler();
        } catch (const CommandAbandoned&) {
            // The window was closed during a call: nothing to report.
        }
    });
    // Every reading, send, edit, stored setup read and import runs as a
    // handler: afterwards the setup table shows the setups as they are.
    NotifySetupsChanged();
}

void TFrmMain::EnterCommand()
{
    if (run_.EnterCommand()) {
        focusBeforeCommand_ = focusWidget();
        UpdateCommandStates();
    }
}

void TFrmMain::LeaveCommand()
{
    if (run_.LeaveCommand()) {
        UpdateCommandStates();
        // The command disabled the controls (the focus moved on then) and
        // may have opened a dialog: the keyboard is back where it was, so
        // that the next Tab goes on from there.
        QWidget* before = focusBeforeCommand_;
        focusBeforeCommand_ = nullptr;
        if (before != nullptr && before->isVisible() && before->isEnabled()) before->setFocus(Qt::OtherFocusReason);
        RunWhenIdle();
    }
}

void TFrmMain::EnterComponentCall()
{
    // A command that talks to the instrument shows the wait cursor; the
    // fuel level's queries run unseen.
    if (run_.EnterCall()) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void TFrmMain::LeaveComponentCall()
{
    bool cursorGoes = false;
    if (run_.LeaveCall(cursorGoes)) {
        if (cursorGoes) QGuiApplication::restoreOverrideCursor();
        RunWhenIdle();
    }
}

void TFrmMain::RunWhenIdle()
{
    if (Busy() || !run_.WorkWaits()) return;
    // From the event loop, so that the call or command that has just ended
    // has returned all the way first.
    QTimer::singleShot(0, this, &TFrmMain::RunPending);
}

void TFrmMain::RunPending()
{
    while (!Busy() && !run_.IsExiting()) {
        if (run_.TakeClose()) {
            close();
            return;
        }
        const std::optional<std::function<void()>> next = run_.TakeWork();
        if (!next) return;
        (*next)();
    }
}

void TFrmMain::RunCommand(std::function<void()> handler)
{
    if (run_.IsExiting()) return;
    if (InComponentCall()) {
        // Chosen while a query waits (the component lets events run): it
        // runs once the query has returned, not inside it.
        run_.Queue([this, handler = std::move(handler)] { RunCommand(handler); });
        return;
    }
    CommandScope command(*this);
    Guarded(handler);
}

void TFrmMain::UpdateCommandStates()
{
    const bool idle = !run_.InCommand();
    for (QAction* action : commands_) {
        const bool fileItem = action == ReadSetupFromFile || action == SaveSetupOnFile ||
                              action == DeleteSetupFromFile;
        action->setEnabled(idle && (!fileItem || fileItemsEnabled_));
    }
    for (QWidget* w : clickables_) w->setEnabled(idle);
    if (exitDuringCommand_ != nullptr) exitDuringCommand_->setEnabled(!idle);
}

void TFrmMain::NoteAnswer(const std::string& reply)
{
    run_.NoteAnswer(reply != "n.a.", env_.steadyNow());
}

bool TFrmMain::FuelQueryDue() const
{
    // Without contact every call makes the component search the ports for
    // the instrument, which can take long: the fuel level is asked for
    // only now and then until the instrument answers again.
    return run_.QueryDue(env_.steadyNow(), kNoContactQueryInterval);
}

std::string TFrmMain::GetValue(std::string_view reg)
{
    std::string reply;
    {
        ComponentCall call(*this);
        reply = env_.trip->Get_trip_value(reg);
    }
    if (run_.ClosedDuringCall()) throw CommandAbandoned{};
    NoteAnswer(reply);
    return reply;
}

bool TFrmMain::SendCommand(std::string_view reg, std::string_view command)
{
    bool done = false;
    {
        ComponentCall call(*this);
        done = env_.trip->Send_trip_command(reg, command);
    }
    if (run_.ClosedDuringCall()) {
        // A register the instrument took stays changed: the exit still
        // asks for BREAK.
        if (done && reg.substr(0, 4) == "M1SE") SetCaption(LblTripChanged, kChanged);
        throw CommandAbandoned{};
    }
    if (done) run_.NoteAnswer(true, env_.steadyNow());
    return done;
}

void TFrmMain::Plot(const SetupRecord& s)
{
    if (fuel_ != nullptr) fuel_->PlotFuelCalibration(s);
}

void TFrmMain::SetCaption(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
    if (label == LblDistUnit || label == LblSpeedUnit || label == LblCalValue || label == LblCalTime ||
        label == LblFuelLevel) {
        ArrangeValueLabels();
    }
    if (label == LblDistUnit || label == LblSpeedUnit || label == LblCalValue || label == LblCalTime) {
        DescribeForScreenReaders(label);
    }
    if (label == LblWait) {
        LblWait->setToolTip(text == kNoContactText ? kNoContactTip : QString());
        if (connectionStatus_ != nullptr) UpdateConnectionStatus();
    }
}

void TFrmMain::ArrangeValueLabels()
{
    // The fuel level stands right of the units at its designed place, or
    // further right when a long unit ("Nautical miles") would reach it; at
    // the window's edge it is cut, its whole text in its tooltip.
    const QRect fuel = LblFuelLevel->geometry();
    int left = kFuelLevelLeft;
    for (const QLabel* value : {static_cast<QLabel*>(LblDistUnit), static_cast<QLabel*>(LblSpeedUnit),
                                static_cast<QLabel*>(LblCalValue), static_cast<QLabel*>(LblCalTime)}) {
        const QRect r = value->geometry();
        const bool sameRows = r.top() <= fuel.bottom() && fuel.top() <= r.bottom();
        if (sameRows) left = std::max(left, r.right() + 1 + kValueLabelGap);
    }
    const int room = LblFuelLevel->parentWidget()->width() - left - kValueLabelGap;
    LblFuelLevel->move(left, fuel.top());
    const int wanted = LblFuelLevel->sizeHint().width();
    LblFuelLevel->resize(std::min(wanted, std::max(room, 0)), LblFuelLevel->height());
    LblFuelLevel->setToolTip(wanted > room ? LblFuelLevel->text() : QString());
}

void TFrmMain::ShowWaitMessage(const QString& text)
{
    SetCaption(LblWait, text);
    LblWait->move((width() - LblWait->width()) / 2, LblWait->y());
    LblWait->show();
    LblWait->raise();
    UpdateConnectionStatus();
    repaint();
}

bool TFrmMain::HasContact() const { return LblWait->text() != kNoContactText; }

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (run_.ArmStartTimer()) TmrStart->start();
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    if (run_.IsExiting()) {
        event->accept();
        return;
    }
    if (Busy()) {
        // Ending inside a command would pull its component calls and
        // dialogs out from under it; the window closes when it is over.
        // Closed during a call, the command ends as that call returns, and
        // a search is called off so that it returns at once.
        const bool duringCall = InComponentCall();
        run_.CloseWhenIdle(duringCall);
        if (duringCall) CancelSearchClick();
        event->ignore();
        return;
    }
    ExitProgram();
    event->accept();
}

}  // namespace diag
