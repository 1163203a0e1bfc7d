// tripctl: the component's own requests and the reading of the setup.
#include "tripctl_record.h"
#include "tripctl_requests.h"
#include "tripctl_writes.h"

#include "setup_registers.h"
#include "text_helpers.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace tripctl {

namespace {

// A short parameter answer carries the line's checksum character and LF;
// show control characters as \xNN so that every request keeps one line.
std::string Printable(const std::string& text)
{
    std::string shown;
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string SetupTableRow(const diag::SetupRecord& s, int n)
{
    std::string line;
    for (int k = 0; k < 4; ++k) {
        char cell[32];
        std::snprintf(cell, sizeof cell, "%sE%02d=%3d", k ? "  " : "", n + k, s[static_cast<std::size_t>(n + k)]);
        line += cell;
    }
    return line;
}

// "COM1\t/dev/ttyUSB0\tabsent" lines as objects.
QJsonArray PortsJson(const std::string& searchReport)
{
    QJsonArray ports;
    std::istringstream lines(searchReport);
    std::string line;
    while (std::getline(lines, line)) {
        const QStringList fields = QString::fromStdString(line).split(QLatin1Char('\t'));
        QJsonObject port;
        port.insert(QStringLiteral("port"), fields.value(0));
        port.insert(QStringLiteral("device"), fields.value(1));
        port.insert(QStringLiteral("outcome"), fields.mid(2).join(QLatin1Char('\t')));
        ports.append(port);
    }
    return ports;
}

}  // namespace

std::string RegisterName(int n)
{
    char name[8];
    std::snprintf(name, sizeof name, "E%02d", n);
    return name;
}

std::string GroupName(int n)
{
    const std::string_view group = diag::DescribeRegister(n).group;
    return group.empty() ? "(none)" : std::string(group);
}

QJsonArray RegistersJson(const diag::SetupRecord& s)
{
    QJsonArray values;
    for (const std::int32_t v : s) values.append(static_cast<qint64>(v));
    return values;
}

std::string NoContactMessage(const trip::ZEL_Trip& trip)
{
    std::string tried;
    std::istringstream lines(trip.SearchReport());
    std::string line;
    while (std::getline(lines, line)) {
        std::replace(line.begin(), line.end(), '\t', ' ');
        tried += (tried.empty() ? "" : ", ") + line;
    }
    if (tried.empty()) tried = "no serial device found";
    return std::string(kNoContact) + " (ports tried: " + tried + "); see 'tripctl ports'";
}

std::optional<diag::SetupRecord> ReadInstrumentSetup(trip::ZEL_Trip& trip)
{
    diag::SetupRecord setup{};
    for (int n = 0; n < diag::kRegisterCount; n += 4) {
        const std::string reply = trip.Get_trip_value(diag::ReadBlockRequest(n));
        if (reply == "n.a.") return std::nullopt;
        diag::ApplyRegisterBlock(setup, n, reply);
    }
    return setup;
}

Status RunInit(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("init");
    const std::string result = context.trip.Init_trip(args[0]);
    report.Line(result);
    report.Set("argument", QString::fromStdString(args[0]));
    report.Set("result", FromBytes(result));
    return report.Finish(result.rfind("Failure:", 0) == 0 ? kFailed : kSucceeded);
}

Status RunGet(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("get");
    const std::string result = context.trip.Get_trip_value(args[0]);
    report.Line(Printable(result));
    report.Set("register", QString::fromStdString(args[0]));
    report.Set("value", FromBytes(result));
    return report.Finish(result == "n.a." ? kFailed : kSucceeded);
}

namespace {

// The entry of a send that writes a setup register or the clock: "before"
// is the setup this run last read, when it did; no read is added for the
// record. "after" follows from the component's read-back of the register.
std::optional<EntryRecord> BeginSendRecord(Context& context, Report& report, const Arguments& args)
{
    const bool clock = SetsClock(args[0]);
    if (!clock && !RegisterOfSend(args[0])) return EntryRecord();  // a key press, a calibration run
    RecordedRequest request{RequestText("send", args), context.KnownSetup(), std::nullopt, std::nullopt};
    if (clock) request.timeSet = args[1];
    return BeginRecord(context, report, request);
}

// The setup after a send: a register write that the component read back
// changes that register; a clock setting changes none; any other command
// (a calibration run, a key press) may change what it likes.
std::optional<diag::SetupRecord> SetupAfterSend(const Arguments& args, bool done,
                                                const std::optional<diag::SetupRecord>& before)
{
    if (SetsClock(args[0])) return before;
    const std::optional<SentRegister> sent = RegisterOfSend(args[0]);
    if (!sent || !done || !before || !sent->value) return std::nullopt;
    diag::SetupRecord after = *before;
    after[static_cast<std::size_t>(sent->n)] = *sent->value;
    return after;
}

diag::HistoryCompletion SendCompletion(const Arguments& args, bool done, bool lost,
                                       const std::optional<diag::SetupRecord>& after)
{
    diag::HistoryCompletion completion{after, diag::Outcome::kSet, {}, std::nullopt};
    if (done) return completion;
    completion.outcome = lost ? diag::Outcome::kContactLost : diag::Outcome::kFailed;
    const std::optional<SentRegister> sent = RegisterOfSend(args[0]);
    if (sent && completion.outcome == diag::Outcome::kFailed) completion.failedRegisters = {sent->n};
    return completion;
}

// A send: a setup register's write goes through the program's write loop
// (two tries of the request as given, bound to the Hexor found, ended by a
// silent one); anything
// else, and a value no register holds (refused by the component with
// nothing sent), goes to the component as it is. `lost`: the contact was
// lost on the way.
bool SendOnce(Context& context, const Arguments& args, bool& lost)
{
    const std::optional<SentRegister> sent = RegisterOfSend(args[0]);
    if (sent && sent->value && diag::FitsARegister(*sent->value)) {
        // Whether a send runs at all after a signal is the request loop's
        // choice; once started, its write is not stopped.
        // The request goes out as it was given, spelling and all, for each
        // of the loop's tries.
        diag::WriteComponent component = WatchedComponent(context.trip);
        component.send = [send = component.send, args](const std::string&, const std::string&) {
            return send(args[0], args[1]);
        };
        const WriteRun run = diag::RunSetupWrites(component, {{sent->n, *sent->value, *sent->value}}, {}, {});
        // No Hexor found at all is a failed send, as before; a Hexor that
        // went, or fell silent, is a lost contact.
        lost = run.end == WriteEnd::ContactLost && context.trip.Connection().number > 0;
        return run.end == WriteEnd::Set;
    }
    const bool done = context.trip.Send_trip_command(args[0], args[1]);
    lost = !done && ContactLost(context.trip);
    return done;
}

}  // namespace

Status RunSend(Context& context, const Arguments& args)
{
    Report report = context.MakeReport("send");
    report.Set("register", QString::fromStdString(args[0]));
    report.Set("command", QString::fromStdString(args[1]));
    if (MalformedParameterWrite(args[0])) {
        report.Fail("\"" + Printable(args[0]) + "\" is not a parameter write the component takes; nothing was sent");
        return report.Finish(kFailed);
    }
    const std::optional<diag::SetupRecord> before = context.KnownSetup();
    std::optional<EntryRecord> record = BeginSendRecord(context, report, args);
    if (!record) return report.Finish(kFailed);
    bool lost = false;
    const bool done = SendOnce(context, args, lost);
    const std::optional<diag::SetupRecord> after = SetupAfterSend(args, done, before);
    context.RememberSetup(after);
    record->Complete(report, SendCompletion(args, done, lost, after));
    report.Line(done ? "True" : "False");
    report.Set("result", done);
    return report.Finish(done ? kSucceeded : kFailed);
}

Status RunTesting(Context& context, const Arguments&)
{
    Report report = context.MakeReport("testing");
    const std::int32_t result = context.trip.Testing();
    report.Line(std::to_string(result));
    report.Set("result", result);
    return report.Finish(kSucceeded);
}

Status RunSetup(Context& context, const Arguments&)
{
    Report report = context.MakeReport("setup");
    // Printed block by block, so that what was read before a failure shows.
    diag::SetupRecord setup{};
    for (int n = 0; n < diag::kRegisterCount; n += 4) {
        const std::string reply = context.trip.Get_trip_value(diag::ReadBlockRequest(n));
        if (reply == "n.a.") {
            report.Line("n.a.");
            report.Set("error", QString::fromStdString(NoContactMessage(context.trip)));
            return report.Finish(kFailed);
        }
        diag::ApplyRegisterBlock(setup, n, reply);
        report.Line(SetupTableRow(setup, n));
    }
    report.Set("registers", RegistersJson(setup));
    context.RememberSetup(setup);
    return report.Finish(kSucceeded);
}

Status RunPorts(Context& context, const Arguments&)
{
    Report report = context.MakeReport("ports");
    const bool found = context.trip.Init_trip("").rfind("Failure:", 0) != 0;
    const std::string searchReport = context.trip.SearchReport();
    if (!context.json()) std::cout << searchReport << std::flush;
    report.Set("ports", PortsJson(searchReport));
    return report.Finish(found ? kSucceeded : kFailed);
}

}  // namespace tripctl
