// Init_trip, the port search and the identification of the tripmeter.
#include "trip/ZEL_Trip.h"

#include "connection_record.h"
#include "number_reading.h"
#include "port_table.h"
#include "protocol.h"
#include "search_call_off.h"
#include "search_report.h"
#include "serial_port.h"
#include "sub_main.h"
#include "text_util.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace trip {

namespace {

constexpr std::string_view kSeparators = " ,;:|";
constexpr int kIdentifyTries = 3;

// Polling list positions that can hold a code letter; later names are
// checked against the instrument and readable, but not kept fresh.
constexpr std::size_t kPolledNames = 20;

const char* ModelName(int typeCode)
{
    switch (typeCode) {
    case 1: return "Movra";
    case 2: return "Selka";
    case 3: return "Pirla";
    case 4: return "Winta";
    case 5: return "Kolvi";
    case 129: return "Hexor";
    case 130: return "Selka/3";
    case 131: return "Pirla/3";
    case 132: return "Winta/3";
    case 133: return "Kolvi/3";
    default: return "";
    }
}

// Nearest 32-bit integer of a decimal literal; 0 when out of range.
std::int32_t ReadRoundedNumber(std::string_view text)
{
    return RoundToInt32(ReadDecimalLiteral(text)).value_or(0);
}

char CharAt(const std::string& text, std::size_t position1)
{
    return position1 >= 1 && position1 <= text.size() ? text[position1 - 1] : ' ';
}

// Whether SearchTrip probes all ports of its range at once. One port is
// searched as before; so are links on a port handed in from outside (it is
// the only one there is); TRIP_SEARCH=sequential asks for one port after the
// other, for devices that must not be probed before the instrument is found.
bool SearchAllAtOnce(SubMain& link, int first, int last)
{
    if (first == last || !link.box().OwnsDevicePorts())
        return false;
    const char* mode = std::getenv("TRIP_SEARCH");
    return !(mode && std::string_view(mode) == "sequential");
}

// The outcome of an identification step that failed: "hung up" when the
// device hung up during it (the link has closed the port then).
std::string StepOutcome(const SubMain& link, const std::string& outcome)
{
    return link.PortIsOpen() ? outcome : kOutcomeHungUp;
}

// For as long as it lives, the waits on `port` end and its writes stop once
// the search is called off.
class CallOffOnPort {
public:
    CallOffOnPort(ListeningPort& port, SearchCallOff::Flag flag) : port_(port) { port_.setCallOff(std::move(flag)); }
    ~CallOffOnPort() { port_.setCallOff(nullptr); }
    CallOffOnPort(const CallOffOnPort&) = delete;
    CallOffOnPort& operator=(const CallOffOnPort&) = delete;

private:
    ListeningPort& port_;
};

// Why the first identification request got no answer.
const char* OutcomeOfNoAnswer(const ListeningPort& port)
{
    if (port.bytesHeard() == 0)
        return kOutcomeSilent;
    if (port.framesHeard() > 0 && port.soundFramesHeard() == 0)
        return kOutcomeGarbled;  // lines of the protocol's shape, each with a bad checksum
    return kOutcomeNotATripmeter;
}

// The version text of a "VEA" answer `v` whose first "3.0" is at `q`: four
// characters from there, as the identification text has it, but taken from
// the answer's data so that no checksum character comes with it.
std::string VersionText(const std::string& v, std::size_t q)
{
    const std::string data = ExtractRespData("VEA", 0, v, 0);
    const std::size_t inData = data.find("3.0");
    return InstrumentText(inData != std::string::npos ? data.substr(inData, 4) : v.substr(q, 4));
}

// Steps of the search between identification and polling: register "G" in
// the cache and the first reads of the named registers. The pauses end early
// once the search is called off.
void FillCacheFirst(SubMain& link, std::int32_t calDis, std::int32_t specRegs, const std::atomic<bool>& calledOff)
{
    if (const long g = link.RegIndexOf('G'); g > 0) {
        const std::string padded = std::string(7, ' ') + std::to_string(calDis);
        link.sRegValue[static_cast<std::size_t>(g)] = padded.substr(padded.size() - 6);
    }
    if (specRegs < 1)
        return;
    // The pauses run events, and an event may start another search that
    // rebuilds the polling list: walk a copy of it.
    const std::string codes = link.sSpec_RegCodes;
    for (const char letter : codes) {
        if (static_cast<unsigned char>(letter) <= '@')
            continue;
        for (int twice = 0; twice < 2 && !calledOff.load(); ++twice) {
            link.Transmit(MakeFrame(std::string(1, link.sZELaddress) + "bRV?" + letter));
            link.Pause(50, calledOff);
        }
    }
}

}  // namespace

bool IsSeparator(const std::string& text, std::size_t position)
{
    return position >= 1 && position <= text.size() && kSeparators.find(text[position - 1]) != std::string_view::npos;
}

std::string ZEL_Trip::Init_trip(const std::string& Par)
{
    Initialise();
    SubMain& link = SubMain::current();
    link.ResetLink();

    const std::string P = Upper(Par);
    if (const std::size_t com = P.find("COM"); com != std::string::npos) {
        const double number = ReadDecimalLiteral(std::string_view(P).substr(com + 3));
        const auto n = RoundToInt32(number);
        if (!n || *n < 1 || *n > kMaxPortNumber)
            return "Failure:Invalid COM-port";
        nComPort = *n;
    }

    std::string rest = P;
    for (;;) {
        std::size_t skip = 0;
        while (IsSeparator(rest, skip + 1))
            ++skip;
        rest.erase(0, skip);
        if (rest.empty())
            break;
        std::size_t end = 1;
        while (end <= rest.size() && !IsSeparator(rest, end))
            ++end;
        const std::string token = Trim(std::string_view(rest).substr(0, end - 1));
        rest.erase(0, std::min(end, rest.size()));
        if (!StartsWith(token, "COM")) {
            ++nSpecRegs;
            if (static_cast<std::size_t>(nSpecRegs) < Spec_Regs.size())
                Spec_Regs[static_cast<std::size_t>(nSpecRegs)] = token;
            else
                Spec_Regs.push_back(token);
        }
    }

    std::string r = SearchTrip();
    if (!bTripFound)
        return r;

    std::string names;
    for (int i = 1; i <= kMaxRegisters; ++i) {
        const std::string name = Trim(link.sAvail_Regs[static_cast<std::size_t>(i)]);
        if (name.empty())
            continue;
        if (i > 1)
            names += ',';
        names += name;
    }
    return names;
}

std::string ZEL_Trip::SearchTrip()
{
    SubMain& link = SubMain::current();
    const SearchCallOff::Search underWay(*callOff_);
    const std::atomic<bool>& calledOff = callOff_->calledOff();
    std::string result = "Failure:No Trip available";
    const std::int32_t wanted = nSpecRegs;

    const int first = nComPort < 1 ? 1 : nComPort;
    const int last = nComPort < 1 ? kMaxPortNumber : nComPort;
    reportLines_.clear();
    if (SearchAllAtOnce(link, first, last))
        SearchPortsAtOnce(first, last, result);
    else
        SearchPortsInTurn(first, last, result);
    TellProgress(0, {});

    if (!link.TripPresent()) {
        link.Pause(500, calledOff);
        return result;
    }
    if (calledOff.load())
        return DropCalledOffTrip(result);
    if (nSpecRegs < wanted) {
        reportLines_.back() = ReportLine(link.nCurPort, DevicePathOfPort(link.nCurPort), kOutcomeRegisterMissing);
        link.TypeCodeOfCurrentPort() = 0;
        link.ClosePort();
        return "Failure:A specified register not available";
    }
    FillCacheFirst(link, lCalDis, nSpecRegs, calledOff);
    link.SetReceiveThreshold(1);
    const auto alive = link.StartConnection();
    link.SetUpdateTimerEnabled(true);
    bTripFound = true;
    link.Pause(500, calledOff);
    if (calledOff.load())
        return DropCalledOffTrip(result);
    connection_->Found(link.nCurPort, DevicePathOfPort(link.nCurPort), identification_, alive);
    return {};
}

std::string ZEL_Trip::DropCalledOffTrip(const std::string& result)
{
    SubMain& link = SubMain::current();
    // The last line is the port where the tripmeter was identified; the
    // ports after it were not searched to the end either.
    if (!reportLines_.empty())
        reportLines_.pop_back();
    const int last = nComPort < 1 ? kMaxPortNumber : nComPort;
    for (int n = link.nCurPort; n <= last; ++n) {
        if (const std::string device = DevicePathOfPort(n); !device.empty())
            reportLines_.push_back(ReportLine(n, device, kOutcomeCalledOff));
    }
    bTripFound = false;
    link.ClosePort();
    link.ResetLink();
    return result;
}

void ZEL_Trip::SearchPortsInTurn(int first, int last, std::string& result)
{
    SubMain& link = SubMain::current();
    const CallOffOnPort watch(link.box().COMport(), callOff_->flag());
    for (int n = first; n <= last; ++n) {
        if (link.bIsZELTrip[static_cast<std::size_t>(n)] != 0)
            continue;
        // A port without a device is no line of the report.
        const std::string device = DevicePathOfPort(n);
        if (callOff_->CalledOff()) {
            if (!device.empty())
                reportLines_.push_back(ReportLine(n, device, kOutcomeCalledOff));
            continue;
        }
        if (!device.empty())
            TellProgress(n, device);
        const long e = link.OpenPort(n);
        if (e != 0) {
            if (!device.empty())
                reportLines_.push_back(ReportLine(n, device, OutcomeOfOpenError(static_cast<int>(e), device)));
            if (e == kErrNoSuchPort && nComPort > 0) {
                result = "Failure:Non-existing COM-port";
                break;
            }
            if (e == kErrPortInUse)
                result = "Failure:COM-port busy";
            continue;
        }
        bool found = FindZelTrip();
        if (!found && link.PortIsOpen() && !callOff_->CalledOff())
            found = FindZelTrip();
        if (callOff_->CalledOff()) {
            found = false;  // its waits were cut short: nothing it found counts
            identifyOutcome_ = kOutcomeCalledOff;
        }
        reportLines_.push_back(ReportLine(n, device, identifyOutcome_));
        if (found)
            break;
        // A port that hung up while it was identified is passed over; the
        // search goes on and no tripmeter has been lost.
        link.bTripLost = false;
        link.bIsZELTrip[static_cast<std::size_t>(n)] = 0;
        link.ClosePort();
    }
}

bool ZEL_Trip::FindZelTrip()
{
    SubMain& link = SubMain::current();

    const std::string x = link.SendAndWait("@bRM?", "RMA", kIdentifyTries);
    if (x.empty()) {
        identifyOutcome_ = StepOutcome(link, OutcomeOfNoAnswer(link.box().COMport()));
        return false;
    }
    link.sZELaddress = CharAt(x, 3);
    link.sZELdisplaymode = CharAt(x, 7);
    const std::string a(1, link.sZELaddress);

    const std::string v = link.SendAndWait(a + "bVE?", "VEA", kIdentifyTries);
    const std::size_t q = v.find("3.0");
    if (q == std::string::npos) {
        identifyOutcome_ = StepOutcome(link, VersionOutcome(InstrumentText(ExtractRespData("VEA", 0, v, 0))));
        link.ClosePort();
        return false;
    }

    const std::string m = link.SendAndWait(a + "bM4?E07", "M4A", kIdentifyTries);
    const std::int32_t type = ReadRoundedNumber(ExtractRespData("=", 0, m, 0).substr(0, 3));
    // A type code that is no byte names no model of ours.
    link.TypeCodeOfCurrentPort() = type >= 0 && type <= 255 ? static_cast<std::uint8_t>(type) : 0;
    const std::string model = ModelName(type);
    if (model.empty()) {
        identifyOutcome_ = StepOutcome(link, std::string(kOutcomeUnknownModel) + " " + std::to_string(type));
        return false;
    }
    sTripIdent = v.substr(q, 4) + "," + model;
    identification_ = model + " " + VersionText(v, q);

    const std::string r = link.SendAndWait(a + "bRV?G", "RVAG", kIdentifyTries);
    lCalDis = ReadRoundedNumber(ExtractRespData("RVAG", 0, r, 0));

    link.SendAndWait(a + "bFT?G", "FTA", kIdentifyTries);

    const std::string s = link.SendAndWait(a + "bRS?", "RSA", kIdentifyTries);
    // The register table has room for 25 registers; further ones are not used.
    link.sAvail_Regs[0] = ExtractRespData("RSA", 0, s, 1).substr(0, kMaxRegisters);

    ReadRegNames(link.sZELaddress);
    if (!link.PortIsOpen()) {  // hung up during the rest: nothing read can be trusted
        identifyOutcome_ = kOutcomeHungUp;
        return false;
    }
    nSpecRegs = BuildSpecCodes();
    identifyOutcome_ = kOutcomeFound;
    return true;
}

void ZEL_Trip::ReadRegNames(char address)
{
    SubMain& link = SubMain::current();
    const std::string letters = link.sAvail_Regs[0];
    for (std::size_t i = 1; i <= letters.size() && i <= kMaxRegisters; ++i) {
        const char c = letters[i - 1];
        const std::string r = link.SendAndWait(std::string(1, address) + "bFT?" + c, "FTA", kIdentifyTries);
        if (r.empty())
            continue;
        link.sAvail_Regs[i] = ExtractRespData(std::string("FTA") + c, 1, r, 0);
        const std::size_t p = r.find("FTA");
        const int interval = p + 4 < r.size() ? static_cast<unsigned char>(r[p + 4]) - '0' : 0;
        link.rUpdateInterval[i] = static_cast<float>(interval) * 0.1F;
    }
}

std::int32_t ZEL_Trip::BuildSpecCodes()
{
    SubMain& link = SubMain::current();
    std::string w(kPolledNames, ' ');
    std::int32_t count = 0;
    const std::string& letters = link.sAvail_Regs[0];
    for (std::size_t i = 1; i < Spec_Regs.size(); ++i) {
        const std::string name = Upper(Trim(Spec_Regs[i]));
        if (name.empty())
            continue;
        for (std::size_t j = 1; j <= letters.size(); ++j) {
            if (Upper(Trim(link.sAvail_Regs[j])) != name)
                continue;
            if (i <= kPolledNames)
                w[i - 1] = letters[j - 1];
            ++count;
        }
    }
    link.sSpec_RegCodes = w + std::string(kMaxRegisters - kPolledNames, ' ');
    return count;
}

}  // namespace trip
