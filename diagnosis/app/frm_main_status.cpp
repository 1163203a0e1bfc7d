// FrmMain: the status bar with the connection as it is, the instrument
// found anew (read again, or memory kept and so said), a serial device that
// appears without contact, and calling off a search.

#include "clickable_label.h"
#include "device_watcher.h"
#include "frm_main.h"
#include "status_section.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>

#include <utility>

namespace diag {

namespace {

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "Hexor 3.0" when the component's identification names the model already,
// else the model put in front.
QString InstrumentName(const std::string& identification)
{
    const QString id = FromUtf8(identification).trimmed();
    if (id.startsWith(QStringLiteral("Hexor"))) return id;
    return id.isEmpty() ? QStringLiteral("Hexor") : QStringLiteral("Hexor ") + id;
}

// HH:MM:SS.
QString ClockTextOf(const TimeOfDay& t)
{
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour, 2, 10, QLatin1Char('0'))
        .arg(t.minute, 2, 10, QLatin1Char('0'))
        .arg(t.second, 2, 10, QLatin1Char('0'));
}

}  // namespace

void TFrmMain::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    connectionStatus_ = new StatusSection(bar);
    connectionStatus_->setObjectName(QStringLiteral("LblConnection"));
    bar->addWidget(connectionStatus_, 1);
    cancelSearch_ = new QPushButton(QCoreApplication::translate("TFrmMain", "Cancel"), bar);
    cancelSearch_->setObjectName(QStringLiteral("BtnCancelSearch"));
    cancelSearch_->setToolTip(QCoreApplication::translate("TFrmMain", "Call off the search for Hexor (Esc)"));
    cancelSearch_->setFlat(true);
    cancelSearch_->hide();
    connect(cancelSearch_, &QPushButton::clicked, this, &TFrmMain::CancelSearchClick);
    bar->addPermanentWidget(cancelSearch_);
    // Lasting, unlike the message that says how it came about.
    instrumentNotRead_ = new StatusSection(QCoreApplication::translate("TFrmMain", "Instrument not read"), bar);
    instrumentNotRead_->setObjectName(QStringLiteral("LblInstrumentNotRead"));
    instrumentNotRead_->setToolTip(
        QCoreApplication::translate("TFrmMain", "Memory was kept when this instrument was found: F7 reads its setup, and until then or a "
                                                "complete send every send writes all registers of its part"));
    instrumentNotRead_->hide();
    bar->addPermanentWidget(instrumentNotRead_);

    // Esc calls off a search, send or clock setting under way, or else
    // leaves the store list.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EscapeShortcut"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (instrument_.SearchPort() > 0 || send_.CanCallOff()) {
            CancelSearchClick();
        } else if (!Busy() && !ListBox1->isHidden()) {
            HideStoreList();
        }
    });

    TmrConnection = new QTimer(this);
    TmrConnection->setObjectName(QStringLiteral("TmrConnection"));
    TmrConnection->setInterval(kConnectionPollInterval);
    connect(TmrConnection, &QTimer::timeout, this, &TFrmMain::ConnectionTimerTick);
    TmrConnection->start();
    UpdateConnectionStatus();

    if (env_.search != nullptr) {
        deviceWatcher_ = new DeviceWatcher(
            qgetenv("TRIP_PORTS"), [this](const QString& device) { DeviceAppeared(device); }, this);
    }
}

QString TFrmMain::ConnectionStatusText() const { return connectionStatus_->text(); }

bool TFrmMain::AwaitingContact() const
{
    // The banner's wait texts (" Wait..", the countdown of the blind writes)
    // each stand for calls that search for the instrument.
    const bool bannerWaits = LblWait != nullptr && !LblWait->isHidden() && LblWait->text() != kNoContactText;
    return !instrument_.ContactKnown() || bannerWaits;
}

void TFrmMain::UpdateConnectionStatus()
{
    const ConnectionState state = env_.search != nullptr ? env_.search->State() : ConnectionState{};
    ConnectionLineInput input;
    input.connected = state.connected;
    input.number = state.number;
    input.sending = send_.UnderWay().has_value();
    input.bannerWaits = AwaitingContact();
    input.setupReadKnown = TripSetupReadAt().has_value();
    QString text;
    switch (ConnectionLine(instrument_, input)) {
    case ConnectionLineKind::kSearching:
        text = QCoreApplication::translate("TFrmMain", "Searching COM%1 (%2)...")
                   .arg(instrument_.SearchPort())
                   .arg(FromUtf8(instrument_.SearchDevice()));
        break;
    case ConnectionLineKind::kSending: text = SendingText(state.port); break;
    case ConnectionLineKind::kConnected:
        text = QCoreApplication::translate("TFrmMain", "%1 on COM%2 (%3)")
                   .arg(InstrumentName(state.identification))
                   .arg(state.port)
                   .arg(FromUtf8(state.device));
        break;
    case ConnectionLineKind::kAwaitingContact: text = kSearchingStatus; break;
    case ConnectionLineKind::kLostSince:
        text = QCoreApplication::translate("TFrmMain", "Hexor lost at %1 - values as read at %2")
                   .arg(ClockTextOf(*instrument_.LostAt()), TripSetupReadAt()->toString(QStringLiteral("HH:mm:ss")));
        break;
    case ConnectionLineKind::kNoContact: text = kNoContactStatus; break;
    }
    cancelSearch_->setVisible(instrument_.SearchPort() > 0 || send_.CanCallOff());
    cancelSearch_->setToolTip(send_.CanCallOff() ? QCoreApplication::translate("TFrmMain", "End the command after the write under way (Esc)")
                                                 : QCoreApplication::translate("TFrmMain", "Call off the search for Hexor (Esc)"));
    if (text == connectionStatus_->text()) return;
    connectionStatus_->setText(text);
    // A change of the connection is seen at once, not after a message.
    statusBar()->clearMessage();
}

void TFrmMain::ShowStatusMessage(const QString& text)
{
    statusBar()->showMessage(text, static_cast<int>(kStatusMessageTime.count()));
}

void TFrmMain::ConnectionTimerTick()
{
    UpdateConnectionStatus();
    if (env_.search == nullptr || run_.IsExiting() || Busy()) return;
    const ConnectionState state = env_.search->State();
    switch (instrument_.Look({state.number, state.connected}, TripSetupRead())) {
    case InstrumentModel::Change::kFoundAnew: InstrumentFoundAnew(state); break;
    case InstrumentModel::Change::kLost: InstrumentLost(); break;
    case InstrumentModel::Change::kNone: break;
    }
}

void TFrmMain::InstrumentLost(std::uint64_t silentOn)
{
    instrument_.Lost(env_.now(), silentOn);
    ShowValuesStale(true);
    UpdateConnectionStatus();
}

void TFrmMain::ShowValuesStale(bool stale)
{
    if (!stale) instrument_.Back();
    for (QLabel* label : {static_cast<QLabel*>(LblDistUnit), static_cast<QLabel*>(LblSpeedUnit),
                          static_cast<QLabel*>(LblCalValue), static_cast<QLabel*>(LblCalTime), LblFuelLevel}) {
        label->setForegroundRole(stale ? QPalette::PlaceholderText : QPalette::WindowText);
        label->setToolTip(stale ? QCoreApplication::translate("TFrmMain", "Hexor is gone: the value as it was read") : QString());
    }
}

void TFrmMain::ClearValues()
{
    const std::pair<QLabel*, const char*> dashes[] = {
        {LblDistUnit, QT_TRANSLATE_NOOP("TFrmMain", "Unit for distance: -")},
        {LblSpeedUnit, QT_TRANSLATE_NOOP("TFrmMain", "Unit for speed: -")},
        {LblCalValue, QT_TRANSLATE_NOOP("TFrmMain", "Calibration value: -")},
        {LblCalTime, QT_TRANSLATE_NOOP("TFrmMain", "Time calibration constant: -")},
        {LblFuelLevel, QT_TRANSLATE_NOOP("TFrmMain", "Current fuel level: -")},
    };
    for (const auto& [label, text] : dashes) SetCaption(label, QCoreApplication::translate("TFrmMain", text));
    for (QLabel* warning : {LblChangeSerialPort, LblChangeUnits, LblChangeClockCal, LblChangeFuelCal}) warning->hide();
}

void TFrmMain::NoteReadConnection()
{
    if (env_.search != nullptr) instrument_.Reached(env_.search->State().number);
    SetSendEveryRegister(false);
    VehicleSeesInstrument(instrument_.KnownConnection());
}

void TFrmMain::SetSendEveryRegister(bool on)
{
    setups_.SetSendEveryRegister(on);
    instrumentNotRead_->setVisible(on);
}

void TFrmMain::InstrumentFoundAnew(const ConnectionState& state)
{
    instrument_.Reached(state.number);
    VehicleSeesInstrument(state.number);
    // What was read belongs to an earlier connection.
    setups_.ForgetInstrument();
    NotifySetupsChanged();
    ShowValuesStale(false);
    if (LblMemChanged->text() != kChanged) {
        // Not a moment longer may the earlier instrument's values stand
        // beside this one's questions.
        ClearValues();
        ReadSetupFromHexorClick();
        return;
    }
    // Memory holds changes that are not saved: a reading would replace them.
    SetSendEveryRegister(true);
    if (!HasContact()) {
        LblWait->hide();
        TimerFuel->start();
    }
    // Whether it is the instrument read before, the program cannot know.
    ShowStatusMessage(QCoreApplication::translate("TFrmMain", "A Hexor is connected on COM%1 - memory kept; F7 reads its setup").arg(state.port));
}

void TFrmMain::DeviceAppeared(const QString& device)
{
    if (env_.search == nullptr || run_.IsExiting() || env_.search->State().connected) return;
    // A command under way searches by itself when it next calls.
    if (instrument_.DeviceAppeared(device.toStdString(), Busy())) run_.Queue([this] { SearchForAppearedDevice(); });
    if (Busy()) return;
    SearchForAppearedDevice();
}

void TFrmMain::SearchForAppearedDevice()
{
    instrument_.QueuedSearchRuns();
    if (run_.IsExiting() || env_.search->State().connected) return;
    const QString device = QString::fromStdString(instrument_.TakeAppearedDevice());
    RunCommand([this, device] { SearchDeviceFirst(device); });
    // The instrument found is read at once, not at the next look.
    QTimer::singleShot(0, this, &TFrmMain::ConnectionTimerTick);
}

void TFrmMain::SearchDeviceFirst(const QString& device)
{
    ComponentCall call(*this);
    // The device just plugged in is the likely instrument: probed alone it
    // answers without waiting for the silent ports beside it.
    const int port = device.isEmpty() ? 0 : PortNumberOf(device, qgetenv("TRIP_PORTS"));
    const int callOffs = instrument_.SearchCallOffs();
    if (port > 0 && env_.search->SearchPort(port).rfind("Failure", 0) != 0) return;
    // Called off, the search is over; the rest of the ports are not searched.
    if (instrument_.SearchCallOffs() != callOffs) return;
    env_.search->SearchAgain();
}

void TFrmMain::CancelSearchClick()
{
    send_.CallOff();
    if (env_.search != nullptr && (instrument_.SearchPort() > 0 || send_.CanCallOff())) {
        instrument_.SearchCalledOff();
        env_.search->CancelSearch();
    }
}

void TFrmMain::HideStoreList()
{
    ListBox1->hide();
    if (ListBox1->count() > 0) ListBox1->item(0)->setText(kReadMode);
}

}  // namespace diag
