// Low latency for USB serial adapters, asked for when the port opens: through
// the port with the driver calls replaced, and on a pseudo-terminal, which
// does not offer it and is used as it is.
#include "sim_fixture.h"

#include "link_log.h"
#include "qt_serial_port.h"

#include <QLoggingCategory>
#include <QObject>
#include <QStringList>

#include <cerrno>
#include <optional>

namespace trip::testing {
namespace {

// Messages of the link's category while alive.
class LinkLog {
public:
    LinkLog()
    {
        // The rule lets debug messages of the category reach the handler. The list is static and
        // outlives each log, so it is emptied here; otherwise a later case would also count the
        // lines of an earlier one.
        QLoggingCategory::setFilterRules(QStringLiteral("trip.link.debug=true"));
        previous_ = qInstallMessageHandler(&LinkLog::handle);
        messages().clear();
    }
    ~LinkLog()
    {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }
    LinkLog(const LinkLog&) = delete;
    LinkLog& operator=(const LinkLog&) = delete;
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // The category can be null, and it is compared by its text, not by its address. Messages
        // of other categories are dropped, not passed on to the previous handler.
        if (context.category && QLatin1String(context.category) == QLatin1String("trip.link"))
            messages().append(message);
    }
    QtMessageHandler previous_;
};

// What a fake driver was asked.
struct DriverCalls {
    int gets = 0;
    // Stays empty when the port does not call the setter, which a plain number could not tell
    // apart from flags of 0.
    std::optional<int> flagsSet;
};

// Both lambdas keep a reference to `calls`, so it must outlive the port. Results follow errno,
// with 0 for success, and the setter notes the flags even when it is told to fail.
SerialDriver FakeDriver(DriverCalls& calls, int getError, int flags, int setError)
{
    return {
        [&calls, getError, flags](int, serial_struct& settings) {
            ++calls.gets;
            settings.flags = flags;
            return getError;
        },
        [&calls, setError](int, const serial_struct& settings) {
            calls.flagsSet = settings.flags;
            return setError;
        },
    };
}

class LowLatencyTest : public SimFixture {};

TEST_F(LowLatencyTest, AskedForOnOpenAndWithoutItThePortIsUsedAsItIs)
{
    constexpr int kOther = 0x40;  // a flag of the driver's that must stay
    // The flags are written back only if reading them succeeded and the low latency bit is
    // missing. A driver that reports 0x40 must get 0x40 with that bit added, so its own flag
    // survives.
    const struct {
        const char* name;
        int getError;
        int flags;
        int setError;
        std::optional<int> flagsSet;
        const char* logged;
    } cases[] = {
        {"offered", 0, kOther, 0, kOther | ASYNC_LOW_LATENCY, "low latency set"},
        {"already set", 0, kOther | ASYNC_LOW_LATENCY, 0, std::nullopt, "low latency already set"},
        {"not a serial driver", ENOTTY, 0, 0, std::nullopt, "low latency not offered"},
        {"refused", 0, kOther, EPERM, kOther | ASYNC_LOW_LATENCY, "low latency not offered"},
    };
    hexorsim::Simulator& sim = addSim();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Locals are destroyed in reverse order, so the port goes before its owner, the recorded
        // calls and the log.
        const LinkLog log;
        DriverCalls calls;
        QObject owner;
        QtSerialPort port(&owner, FakeDriver(calls, c.getError, c.flags, c.setError));
        ASSERT_EQ(port.open(sim.devicePath()), 0);
        EXPECT_EQ(calls.gets, 1);
        EXPECT_EQ(calls.flagsSet, c.flagsSet);
        EXPECT_EQ(log.messages().filter(QString::fromLatin1(c.logged)).size(), 1) << log.messages().join('\n').toStdString();
        // Used as it is either way.
        ASSERT_TRUE(port.write(MakeFrame("AbRM?")));
        std::string answer;
        // The answer can come in pieces. The loop ends at the line feed, or when a wait of 1000 ms
        // brings nothing.
        while (answer.find('\n') == std::string::npos && port.waitForReadyRead(1000))
            answer += port.readAll();
        EXPECT_NE(answer.find("RMA"), std::string::npos);
        port.close();
    }
}

TEST_F(LowLatencyTest, PseudoTerminalDoesNotOfferIt)
{
    hexorsim::Simulator& sim = oneSim();
    const LinkLog log;
    ZEL_Trip trip;
    EXPECT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
    const QString path = QString::fromStdString(sim.devicePath());
    EXPECT_GE(log.messages().filter(path + QStringLiteral(": low latency not offered")).size(), 1)
        << log.messages().join('\n').toStdString();
}

}  // namespace
}  // namespace trip::testing
