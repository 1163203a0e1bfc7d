#include "tripctl_writes.h"

#include "tripctl_requests.h"

#include "parameter_write.h"
#include "register_write.h"
#include "setup_record.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tripctl {

namespace {

// Registers 16 to 21 belong to no group of their own; they are sent together.
constexpr diag::RegisterRange kUngroupedRange{16, 21};

constexpr std::array<diag::RegisterRange, 8> kSendGroups{
    {diag::reg::kCalibrationRange, diag::reg::kBasicSetup1Range, diag::reg::kSerialPortRange,
     diag::reg::kTimeCalibrationRange, diag::reg::kUnitsRange, diag::reg::kBasicSetup2Range, kUngroupedRange,
     diag::reg::kFuelRange}};

// Whether the next write may start: one stop request lets the group under
// way finish, a second one lets no further write start.
bool MayStart(const Interruption& stop, int groupUnderWay, int next)
{
    const int requests = stop.count();
    if (requests == 0) return true;
    return requests == 1 && groupUnderWay == SendGroupOf(next);
}

// Ends the run before plan[next]. The group of the last register started
// is cut when the plan goes on in it, or when the lost link cut that
// register's own write.
void EndEarly(WriteRun& run, std::size_t next, WriteEnd end)
{
    run.end = end;
    if (next == 0) return;
    const RegisterResult& last = run.registers[next - 1];
    const int group = SendGroupOf(last.write.n);
    const bool groupGoesOn = next < run.registers.size() && SendGroupOf(run.registers[next].write.n) == group;
    const bool lastCut = end == WriteEnd::ContactLost && last.outcome != RegisterOutcome::Written;
    if (groupGoesOn || lastCut) SendGroupRange(last.write.n, run.cutFirst, run.cutLast);
}

}  // namespace

const char* OutcomeText(RegisterOutcome outcome)
{
    switch (outcome) {
    case RegisterOutcome::Written: return "written";
    case RegisterOutcome::Failed: return "failed";
    case RegisterOutcome::NotWritten: break;
    }
    return "not written";
}

int SendGroupOf(int n)
{
    for (std::size_t k = 0; k < kSendGroups.size(); ++k) {
        if (n >= kSendGroups[k].first && n <= kSendGroups[k].last) return static_cast<int>(k);
    }
    return -1;
}

void SendGroupRange(int n, int& first, int& last)
{
    const int k = SendGroupOf(n);
    first = k < 0 ? n : kSendGroups[static_cast<std::size_t>(k)].first;
    last = k < 0 ? n : kSendGroups[static_cast<std::size_t>(k)].last;
}

std::vector<int> WriteRun::Registers(RegisterOutcome outcome) const
{
    std::vector<int> found;
    for (const RegisterResult& r : registers) {
        if (r.outcome == outcome) found.push_back(r.write.n);
    }
    return found;
}

bool ContactLost(const trip::ZEL_Trip& trip)
{
    const trip::ConnectionSnapshot connection = trip.Connection();
    return connection.number > 0 && !connection.connected;
}

WriteRun WriteRegisters(trip::ZEL_Trip& trip, const std::vector<PlannedWrite>& plan, const Interruption& stop,
                        const RegisterReporter& reporter)
{
    WriteRun run;
    for (const PlannedWrite& write : plan) run.registers.push_back({write, RegisterOutcome::NotWritten});
    bool lost = false;
    int calls = 0;  // component calls for the register under way
    // Once the link is gone no write is tried: the component would search
    // the ports again for each one.
    const diag::CommandSender send = [&](const std::string& reg, const std::string& command) {
        if (!lost && !ContactLost(trip)) {
            ++calls;
            if (trip.Send_trip_command(reg, command)) return true;
        }
        lost = lost || ContactLost(trip);
        return false;
    };
    int groupUnderWay = -1;
    for (std::size_t k = 0; k < run.registers.size(); ++k) {
        RegisterResult& result = run.registers[k];
        if (!MayStart(stop, groupUnderWay, result.write.n)) {
            EndEarly(run, k, WriteEnd::Interrupted);
            return run;
        }
        groupUnderWay = SendGroupOf(result.write.n);
        calls = 0;
        const bool written = diag::WriteSetupRegister(send, result.write.n, result.write.to);
        if (calls == 0) {  // the link was gone before this register
            EndEarly(run, k, WriteEnd::ContactLost);
            return run;
        }
        result.outcome = written ? RegisterOutcome::Written : RegisterOutcome::Failed;
        if (reporter) reporter(result);
        if (lost) {
            EndEarly(run, k + 1, WriteEnd::ContactLost);
            return run;
        }
        if (!written) run.end = WriteEnd::Failed;
    }
    return run;
}

namespace {

std::string UpperCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

}  // namespace

std::optional<SentRegister> RegisterOfSend(const std::string& reg)
{
    const trip::ParameterWrite write = trip::ReadParameterWriteOf(reg);
    if (write.reading != trip::ParameterWrite::Reading::kWrite || write.type != 'E') return std::nullopt;
    if (write.number >= diag::kRegisterCount) return std::nullopt;
    return SentRegister{write.number, write.value};
}

bool MalformedParameterWrite(const std::string& reg)
{
    const trip::ParameterWrite::Reading reading = trip::ReadParameterWriteOf(reg).reading;
    return reading != trip::ParameterWrite::Reading::kNotAWrite && reading != trip::ParameterWrite::Reading::kWrite;
}

bool SetsClock(const std::string& reg) { return UpperCase(reg).rfind(".HOUR..", 0) == 0; }

std::string RegisterRanges(const std::vector<int>& registers)
{
    std::string text;
    for (std::size_t k = 0; k < registers.size();) {
        std::size_t end = k;
        while (end + 1 < registers.size() && registers[end + 1] == registers[end] + 1) ++end;
        text += (text.empty() ? "" : ", ") + RegisterName(registers[k]);
        if (end > k) text += " to " + RegisterName(registers[end]);
        k = end + 1;
    }
    return text;
}

}  // namespace tripctl
