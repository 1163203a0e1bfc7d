/*
 * Setup writes go to the shared write engine through a component built from two callbacks, one
 * that sends a register and one that samples the connection. The engine counts stop requests
 * through a third callback and reports each result to the caller's reporter. The remaining
 * functions classify a send request from its text alone, without touching the link.
 */
#include "tripctl_writes.h"

#include "tripctl_requests.h"

#include "parameter_write.h"
#include "register_write.h"
#include "setup_record.h"
#include "setup_write_engine.h"

#include <algorithm>
#include <cctype>

namespace tripctl {

bool ContactLost(const trip::ZEL_Trip& trip)
{
    const trip::ConnectionSnapshot connection = trip.Connection();
    // The number is 0 until a first tripmeter is found, so a failed first search is not lost
    // contact.
    return connection.number > 0 && !connection.connected;
}

diag::WriteComponent WatchedComponent(trip::ZEL_Trip& trip)
{
    diag::WriteComponent component;
    // Both callbacks hold trip by reference, so the component must not outlive it.
    component.send = [&trip](const std::string& reg, const std::string& command) {
        return trip.Send_trip_command(reg, command);
    };
    component.link = [&trip] {
        // One snapshot keeps number and traffic counts from the same moment.
        const trip::ConnectionSnapshot now = trip.Connection();
        return diag::LinkState{now.number, now.connected, now.device, diag::LinkTraffic{now.requests, now.answers}};
    };
    return component;
}

WriteRun WriteRegisters(trip::ZEL_Trip& trip, const std::vector<PlannedWrite>& plan, const Interruption& stop,
                        const RegisterReporter& reporter)
{
    const diag::WriteStop stopRule{[&stop] { return stop.count(); }, diag::StopRule::kAfterGroup};
    diag::WriteProgress progress;
    progress.done = reporter;
    return diag::RunSetupWrites(WatchedComponent(trip), plan, stopRule, progress);
}

namespace {

std::string UpperCase(std::string text)
{
    // Going through unsigned char matters: toupper is undefined for negative char values.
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

// Not the opposite of RegisterOfSend: a well-formed write of another type gives false here and
// nullopt there.
bool MalformedParameterWrite(const std::string& reg)
{
    const trip::ParameterWrite::Reading reading = trip::ReadParameterWriteOf(reg).reading;
    return reading != trip::ParameterWrite::Reading::kNotAWrite && reading != trip::ParameterWrite::Reading::kWrite;
}

// Only the prefix counts; text after the two dots is not checked.
bool SetsClock(const std::string& reg) { return UpperCase(reg).rfind(".HOUR..", 0) == 0; }

std::string RegisterRanges(const std::vector<int>& registers)
{
    return registers.empty() ? std::string() : diag::RegisterRangeText(registers);
}

}  // namespace tripctl
