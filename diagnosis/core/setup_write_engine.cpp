#include "setup_write_engine.h"

#include "setup_record.h"
#include "text_helpers.h"

#include <array>
#include <cstdio>

namespace diag {

namespace {

// Registers 16 to 21 belong to no group of their own; they are sent together.
constexpr RegisterRange kUngroupedRange{16, 21};

constexpr std::array<RegisterRange, 8> kSendGroups{{reg::kCalibrationRange, reg::kBasicSetup1Range,
                                                    reg::kSerialPortRange, reg::kTimeCalibrationRange,
                                                    reg::kUnitsRange, reg::kBasicSetup2Range, kUngroupedRange,
                                                    reg::kFuelRange}};

std::string RegisterName(int n)
{
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "E%02d", n);
    return text.data();
}

// The call sent requests and heard nothing at all.
bool Unanswered(const std::optional<LinkTraffic>& before, const std::optional<LinkTraffic>& after)
{
    return before && after && after->sent > before->sent && after->heard == before->heard;
}

// The component's calls of one run, each made only while the run's
// connection stands, and what the calls saw of the link.
class WatchedSender {
public:
    WatchedSender(const WriteComponent& component, const WriteStop& stop) : component_(component), stop_(stop)
    {
        if (!component_.link) return;
        const LinkState now = component_.link();
        if (now.connected) held_ = now;
    }

    bool Send(const std::string& reg, const std::string& command)
    {
        if (lost_ || CalledOff()) return false;
        std::optional<LinkTraffic> before;
        if (component_.link) {
            const LinkState now = component_.link();
            if (held_ && Changed(now)) {
                lost_ = true;
                return false;
            }
            before = now.traffic;
        }
        ++calls_;
        const bool taken = component_.send(reg, command);
        return component_.link ? Watch(taken, before) : taken;
    }

    bool lost() const { return lost_; }
    // An instrument was reached: a call lost after it may have written.
    bool held() const { return held_.has_value(); }
    // The loss was seen after a call, not before one: that call's request
    // went out and its read-back never came, so it may have written. Lost
    // before a further try, the earlier try's read-back had answered.
    bool lostInCall() const { return lostInCall_; }
    bool silent() const { return silent_; }
    int calls() const { return calls_; }
    void StartRegister() { calls_ = 0; }

private:
    bool CalledOff() const
    {
        return stop_.rule == StopRule::kAfterCall && stop_.requests && stop_.requests() > 0;
    }

    bool Changed(const LinkState& now) const
    {
        return !now.connected || now.number != held_->number || now.device != held_->device;
    }

    // After a call: a write taken counts when it went to the run's
    // instrument, even when the link went right after it.
    bool Watch(bool taken, std::optional<LinkTraffic> before)
    {
        const LinkState now = component_.link();
        if (!held_) {
            // Begun without a standing link: the call's own search found the
            // run's instrument, or none (then the run ends).
            if (!now.connected) {
                lost_ = !taken;
                return taken;
            }
            held_ = now;
            before.reset();  // counted from the finding on
        }
        const bool sameInstrument = now.number == held_->number && now.device == held_->device;
        if (Changed(now)) lost_ = true;
        lostInCall_ = lost_;
        if (!sameInstrument) return false;
        // Silent: the link stands, yet the call heard nothing at all.
        if (!taken && !lost_ && Unanswered(before, now.traffic)) {
            lost_ = true;
            lostInCall_ = true;
            silent_ = true;
        }
        return taken;
    }

    const WriteComponent& component_;
    const WriteStop& stop_;
    std::optional<LinkState> held_;
    bool lost_ = false;
    bool lostInCall_ = false;
    bool silent_ = false;
    int calls_ = 0;
};

// Whether register `next` may start: see StopRule.
bool MayStart(const WriteStop& stop, int groupUnderWay, int next)
{
    const int requests = stop.requests ? stop.requests() : 0;
    if (requests == 0) return true;
    return stop.rule == StopRule::kAfterGroup && requests == 1 && groupUnderWay == SendGroupOf(next);
}

// The send group of the register last started is cut when some of it was
// written, or may have been, and some was not.
void NoteCutGroup(WriteRun& run, const RegisterResult& last)
{
    const int group = SendGroupOf(last.write.n);
    bool written = false;
    bool perhaps = false;
    bool left = false;
    for (const RegisterResult& r : run.registers) {
        if (SendGroupOf(r.write.n) != group) continue;
        written = written || r.outcome == RegisterOutcome::Written;
        perhaps = perhaps || r.outcome == RegisterOutcome::NotConfirmed;
        left = left || r.outcome != RegisterOutcome::Written;
    }
    if (!(written || perhaps) || !left) return;
    SendGroupRange(last.write.n, run.cutFirst, run.cutLast);
    run.cutPerhaps = !written;
}

// Ends the run before plan[next].
void EndEarly(WriteRun& run, std::size_t next, WriteEnd end)
{
    run.end = end;
    if (end == WriteEnd::ContactLost) {
        for (const RegisterResult& r : run.registers) {
            if (r.outcome == RegisterOutcome::Written || r.outcome == RegisterOutcome::Failed) continue;
            run.lostAt = r.write.n;
            break;
        }
    }
    if (next > 0) NoteCutGroup(run, run.registers[next - 1]);
}

}  // namespace

const char* OutcomeText(RegisterOutcome outcome)
{
    switch (outcome) {
    case RegisterOutcome::Written: return "written";
    case RegisterOutcome::Failed: return "failed";
    case RegisterOutcome::NotConfirmed: return "not confirmed";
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

std::vector<int> WriteRun::NotWritten() const
{
    std::vector<int> found;
    for (const RegisterResult& r : registers) {
        if (r.outcome == RegisterOutcome::Failed || r.outcome == RegisterOutcome::NotWritten) found.push_back(r.write.n);
    }
    return found;
}

WriteRun RunSetupWrites(const WriteComponent& component, const std::vector<SetupWrite>& plan, const WriteStop& stop,
                        const WriteProgress& progress)
{
    WriteRun run;
    for (const SetupWrite& write : plan) run.registers.push_back({write, RegisterOutcome::NotWritten});
    WatchedSender sender(component, stop);
    const CommandSender send = [&](const std::string& reg, const std::string& command) {
        return sender.Send(reg, command);
    };
    int groupUnderWay = -1;
    for (std::size_t k = 0; k < run.registers.size(); ++k) {
        RegisterResult& result = run.registers[k];
        if (!MayStart(stop, groupUnderWay, result.write.n)) {
            EndEarly(run, k, WriteEnd::Interrupted);
            return run;
        }
        if (sender.lost()) {  // gone between two registers, or before the first
            EndEarly(run, k, WriteEnd::ContactLost);
            return run;
        }
        groupUnderWay = SendGroupOf(result.write.n);
        if (progress.starting) progress.starting(result.write, k, run.registers.size());
        sender.StartRegister();
        const bool written = WriteSetupRegister(send, result.write.n, result.write.to);
        if (sender.calls() == 0 && sender.lost()) {  // the link was gone before this register
            EndEarly(run, k, WriteEnd::ContactLost);
            return run;
        }
        result.outcome = written ? RegisterOutcome::Written : RegisterOutcome::Failed;
        // Sent when contact went, and not read back: perhaps written.
        // Without any instrument reached, nothing was written.
        if (!written && sender.lost()) {
            result.outcome = sender.held() && sender.lostInCall() ? RegisterOutcome::NotConfirmed : RegisterOutcome::NotWritten;
        }
        if (progress.done) progress.done(result);
        if (sender.lost()) {
            run.silent = sender.silent();
            EndEarly(run, k + 1, WriteEnd::ContactLost);
            return run;
        }
        if (!written) run.end = WriteEnd::Failed;
    }
    return run;
}

std::string RegisterRangeText(const std::vector<int>& registers)
{
    if (registers.empty()) return "none";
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

}  // namespace diag
