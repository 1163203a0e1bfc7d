// ZEL_Trip: talks to a tripmeter on a serial port.
//
// All objects of one thread share that thread's serial link and register
// cache; an object is used only on the thread that created it. Failures come
// back in the results ("Failure:" texts, "n.a.", false); malformed parameter
// strings end a call with a TripError instead.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trip {

class TripError : public std::runtime_error {
public:
    enum Code : int { InvalidArgument = 5,
                      Overflow = 6,
                      TypeMismatch = 13 };
    TripError(Code code, const std::string& what) : std::runtime_error(what), code_(code) {}
    Code code() const { return code_; }

private:
    Code code_;
};

class SearchCallOff;
class ConnectionRecord;

// The connection of an object as its host sees it (zel_trip_get_connection).
struct ConnectionSnapshot {
    std::uint64_t number = 0;  // grows each time a tripmeter is found anew
    bool connected = false;    // the link to it still stands
    int port = 0;
    std::string device;
    std::string identification;  // model and version text, e.g. "Hexor 3.0b"
    // Lines heard from this tripmeter since it was found, answers and
    // updates, sound or not: one that falls silent behind a live port
    // stops the count while `connected` stays.
    std::uint64_t answers = 0;
    // Requests written to this tripmeter's port since it was found.
    std::uint64_t requests = 0;
};

class ZEL_Trip {
public:
    ZEL_Trip();
    ~ZEL_Trip();
    ZEL_Trip(const ZEL_Trip&) = delete;
    ZEL_Trip& operator=(const ZEL_Trip&) = delete;

    bool Send_trip_command(const std::string& reg, const std::string& Command);
    std::string Get_trip_value(const std::string& reg);
    std::string Init_trip(const std::string& Par);
    std::int32_t Testing();

    // Object state, for inspection.
    bool tripFound() const { return bTripFound; }
    bool keyHeld() const { return bKeyHeld; }
    std::int32_t comPort() const { return nComPort; }
    std::int32_t specRegCount() const { return nSpecRegs; }
    std::int32_t calDis() const { return lCalDis; }
    const std::string& tripIdent() const { return sTripIdent; }
    // Register names given to Init_trip, from index 1; index 0 is unused.
    const std::vector<std::string>& specRegs() const { return Spec_Regs; }

    // What the last port search found on each port with a device it tried,
    // one line per port: "COM<n>", the device path and the outcome,
    // separated by tabs; lines end in LF. Empty before the first search.
    std::string SearchReport() const;
    // Called during each port search with the port whose outcome the search
    // waits for next and its device path, and with port 0 once the ports
    // have been searched. It runs on this object's thread inside the call
    // and must not run the thread's events.
    using SearchProgress = std::function<void(int port, const std::string& devicePath)>;
    void SetSearchProgress(SearchProgress progress) { searchProgress_ = std::move(progress); }

    // The two calls that any thread may make while the object exists.
    // Calls off the port search under way, if any: it returns as a search
    // that found nothing.
    void CancelSearch();
    ConnectionSnapshot Connection() const;

private:
    friend class PortProbe;  // the search with all ports at once

    void Initialise();
    void AutoSearch();
    std::string SearchTrip();
    // A search called off after it identified a tripmeter ends as one that
    // found none; returns `result`.
    std::string DropCalledOffTrip(const std::string& result);
    // The port loop of SearchTrip: one port after the other, or all at once.
    void SearchPortsInTurn(int first, int last, std::string& result);
    void SearchPortsAtOnce(int first, int last, std::string& result);
    bool FindZelTrip();
    void ReadRegNames(char address);
    std::int32_t BuildSpecCodes();
    bool KeyAction(const std::string& key, bool press);
    bool WriteParameter(const std::string& request);
    std::int32_t ParseParamReg(const std::string& s, std::int32_t& value) const;
    std::string ParamExchange(const std::string& text, std::int32_t tries);

    bool bTripFound = false;
    bool bKeyHeld = false;
    std::int32_t nComPort = 0;
    std::int32_t nSpecRegs = 0;
    std::int32_t lCalDis = 0;
    std::vector<std::string> Spec_Regs;
    std::string sTripIdent;

    // The search report, and what the last identification found.
    std::vector<std::string> reportLines_;
    std::string identifyOutcome_;
    std::string identification_;  // of the tripmeter identified last
    std::unique_ptr<SearchCallOff> callOff_;
    std::unique_ptr<ConnectionRecord> connection_;
    SearchProgress searchProgress_;
    void TellProgress(int port, const std::string& devicePath) const
    {
        if (searchProgress_)
            searchProgress_(port, devicePath);
    }
};

// True when `position` (from 1) lies within `text` and holds one of " ,;:|".
bool IsSeparator(const std::string& text, std::size_t position);

// Version text of the component.
inline constexpr const char* kComponentVersion = "1.10";

}  // namespace trip
