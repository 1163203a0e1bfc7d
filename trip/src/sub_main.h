// SubMain: the serial link and the register cache, one set per thread and
// shared by every ZEL_Trip object of that thread. The operations live in a
// file per concern: sub_main.cpp (state, port, queue, receive handler,
// cache), polling.cpp (timer tick), exchange.cpp (synchronous exchange),
// waits.cpp (pauses and the time of day).
#pragma once

#include "connection_record.h"
#include "object_box.h"
#include "port_table.h"
#include "serial_port.h"

#include <QCoreApplication>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace trip {

// Seconds since midnight, with fractions.
using TimeOfDayClock = std::function<double()>;
double SystemTimeOfDay();

// Registers are numbered 1..25; index 0 of sAvail_Regs holds the code letters.
inline constexpr int kMaxRegisters = 25;
inline constexpr float kNeverStale = 1.0E9F;
inline constexpr double kSecondsPerDay = 86400.0;

class SubMain {
public:
    // The link of the calling thread, created on first use.
    static SubMain& current();
    // The link of the calling thread if it exists (not yet made, or already
    // gone at thread exit: null).
    static SubMain* existing();

    SubMain();
    ~SubMain();
    SubMain(const SubMain&) = delete;
    SubMain& operator=(const SubMain&) = delete;

    // ---- link state ----
    std::int16_t nCurPort = 0;
    std::array<std::uint8_t, kMaxPortNumber + 1> bIsZELTrip{};
    bool ZEL_RegUpdActive = false;
    bool ZEL_PowerUpState = true;
    std::string sSpec_RegCodes = std::string(kMaxRegisters, ' ');
    std::array<std::string, kMaxRegisters + 1> sAvail_Regs;
    std::array<std::string, kMaxRegisters + 1> sRegValue;
    std::string sTxQueue;
    std::array<float, kMaxRegisters + 1> rUpdateInterval{};
    std::array<float, kMaxRegisters + 1> rLastUpdateTime{};
    char sZELdisplaymode = ' ';
    char sZELaddress = ' ';
    char sCurDisplaymode = ' ';

    // The tripmeter's port hung up or vanished since the last ResetLink: the
    // port was closed and no tripmeter is present; the objects that had found
    // it search again at their next call.
    bool bTripLost = false;

    // ---- operations ----
    void ResetLink();
    long OpenPort(int n);
    void ClosePort();
    bool PortIsOpen() const;
    // Returns a ticket for WaitUntilWritten.
    std::uint64_t Transmit(const std::string& frame);
    void ZEL_Txm();
    void Pause(long ms);
    // The same, ended early once `stop` is set by another thread, which then
    // wakes this thread's event dispatcher.
    void Pause(long ms, const std::atomic<bool>& stop);
    // Waits, processing the thread's events, until the frame of `ticket` has
    // left the queue for the port (or was dropped), at most `msecs`.
    void WaitUntilWritten(std::uint64_t ticket, long msecs);
    std::string SendAndWait(const std::string& body, const std::string& code, long tries);
    std::string ExtractReg(std::string& text, bool store);
    bool RegIsFresh(long i) const;
    std::string RegCodeOf(const std::string& name) const;
    long RegIndexOf(char letter) const;

    // True when a tripmeter is present on the current port.
    bool TripPresent() const;
    std::uint8_t& TypeCodeOfCurrentPort();

    // Receive handler and timer tick (normally driven by the port and the
    // timer; callable directly).
    void OnComm(int code);
    void OnTimer();
    // The device has gone: closes the port once and forgets the tripmeter.
    void LoseTrip(const char* why);
    // The link to a tripmeter just found, as other threads may watch it:
    // true until the port closes or hangs up, or the link is reset.
    std::shared_ptr<const LinkWatch> StartConnection();
    // A line came from the tripmeter (an answer or an update, sound or not).
    void HeardAnswer();

    // Waits, processing the thread's events, until register i has been
    // stored or `msecs` have passed.
    void WaitForRegister(long i, long msecs);

    // The hidden object of the thread, created on first use; null when none.
    ObjectBox& box();
    ObjectBox* boxIfAny() { return box_.get(); }
    bool UpdateTimerEnabled() const;
    void SetUpdateTimerEnabled(bool enabled);
    void SetReceiveThreshold(int characters);

    // Time of day in seconds since midnight, from the thread's clock.
    double TimeOfDay() const;
    // Seconds since `start` (a time of day), counting on across midnight.
    double SecondsSince(double start) const;
    void SetClock(TimeOfDayClock clock);

    // Replaces the thread's hidden object by one on `port` (tests, tools);
    // the link state is reset to its starting values.
    void UsePort(std::unique_ptr<SerialPort> port);
    // Drops the hidden object (port closed, timer gone).
    void Shutdown();

private:
    void InstallBox(std::unique_ptr<SerialPort> port);
    void HandleLine(const ReceivedLine& line);
    // While the link runs, frames wait in the queue instead of going out.
    bool QueueWanted() const;
    bool SendRequest(const std::string& frame);
    void PollStep(ObjectBox& b);
    // Writes to the open port and logs it; false when the write failed.
    bool WriteToPort(std::string_view data);
    // Empties the queue; its frames count as settled.
    void DropQueue();
    // Tickets count every frame handed to Transmit, the poll and the direct
    // exchange; a frame has settled once its ticket is not in the queue.
    std::uint64_t NextTicket() { return ++framesHanded_; }
    void EndConnection();

    std::uint64_t framesHanded_ = 0;
    std::deque<std::uint64_t> queuedTickets_;  // of the lines in sTxQueue, in order

    std::shared_ptr<QCoreApplication> application_;  // set when the link made it
    std::unique_ptr<ObjectBox> box_;
    TimeOfDayClock clock_;
    std::shared_ptr<LinkWatch> connectionAlive_;
};

// Creates a core application object when the process has none, so the
// component also works in hosts that know nothing of Qt; null when the host
// has its own. Safe when several threads make their first object at once.
// The object made here is destroyed only by the thread that made it, when
// that thread drops the last share; otherwise it is kept until the process ends.
std::shared_ptr<QCoreApplication> AcquireCoreApplication();

}  // namespace trip
