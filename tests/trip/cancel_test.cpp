// Calling off a search from another thread: the search ends at once as one
// that found nothing, its ports are free again, and nothing else is cut
// short.
#include "sim_fixture.h"

#include <QElapsedTimer>
#include <QSerialPort>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace trip::testing {
namespace {

using namespace std::chrono_literals;

// Calls off the search of `trip` from a thread of its own, `delay` after the
// search has come to its first port.
class CallOffFromAnotherThread {
public:
    CallOffFromAnotherThread(ZEL_Trip& trip, std::chrono::milliseconds delay) : trip_(trip)
    {
        trip.SetSearchProgress([this](int, const std::string&) { begin(); });
        thread_ = std::thread([this, &trip, delay] {
            std::unique_lock lock(mutex_);
            begun_.wait(lock, [this] { return started_; });
            lock.unlock();
            std::this_thread::sleep_for(delay);
            trip.CancelSearch();
        });
    }
    ~CallOffFromAnotherThread()
    {
        begin();  // also when no search came
        thread_.join();
        trip_.SetSearchProgress({});
    }
    CallOffFromAnotherThread(const CallOffFromAnotherThread&) = delete;
    CallOffFromAnotherThread& operator=(const CallOffFromAnotherThread&) = delete;

private:
    void begin()
    {
        {
            const std::lock_guard lock(mutex_);
            started_ = true;
        }
        begun_.notify_all();
    }

    ZEL_Trip& trip_;
    std::mutex mutex_;
    std::condition_variable begun_;
    bool started_ = false;
    std::thread thread_;
};

class CancelTest : public SimFixture {
protected:
    void TearDown() override
    {
        unsetenv("TRIP_SEARCH");
        SimFixture::TearDown();
    }

    // `count` instruments that answer nothing, as COM1...
    std::vector<hexorsim::Simulator*> silentPorts(int count)
    {
        std::vector<hexorsim::Simulator*> silent;
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            silent.push_back(&addSim());
            silent.back()->setFault(hexorsim::Fault::Silent);
            paths.push_back(silent.back()->devicePath());
        }
        setPorts(paths);
        return silent;
    }

    static std::string calledOffReport(const std::vector<hexorsim::Simulator*>& ports)
    {
        std::string report;
        for (std::size_t i = 0; i < ports.size(); ++i)
            report += "COM" + std::to_string(i + 1) + "\t" + ports[i]->devicePath() + "\tcalled off\n";
        return report;
    }

    static bool isFree(const hexorsim::Simulator& sim)
    {
        QSerialPort other;
        other.setPortName(QString::fromStdString(sim.devicePath()));
        return other.open(QIODevice::ReadWrite);
    }
};

enum class Call { Init,
                  Get,
                  Send };

// What the call answers when its search found nothing.
std::string RunCall(ZEL_Trip& trip, Call call)
{
    switch (call) {
    case Call::Init: return trip.Init_trip("");
    case Call::Get: return trip.Get_trip_value("M4?E0");
    case Call::Send: return trip.Send_trip_command("M1SE12021", "") ? "True" : "False";
    }
    return {};
}

TEST_F(CancelTest, SearchOverSilentPortsEndsAtOnceAsOneThatFoundNothing)
{
    const struct {
        const char* mode;
        Call call;
        std::string answer;
    } cases[] = {
        {"sequential", Call::Init, "Failure:No Trip available"},
        {"", Call::Init, "Failure:No Trip available"},
        {"sequential", Call::Get, "n.a."},
        {"", Call::Get, "n.a."},
        {"sequential", Call::Send, "False"},
        {"", Call::Send, "False"},
    };
    const std::vector<hexorsim::Simulator*> silent = silentPorts(3);
    for (const auto& c : cases) {
        setenv("TRIP_SEARCH", c.mode, 1);
        ZEL_Trip trip;
        QElapsedTimer clock;
        clock.start();
        {
            const CallOffFromAnotherThread callOff(trip, 100ms);
            EXPECT_EQ(RunCall(trip, c.call), c.answer) << c.mode;
        }
        // Not even one request to a silent port waits out its three tries
        // (1.5 s); a whole silent port takes some 3 s to give up on.
        EXPECT_LT(clock.elapsed(), 1000) << c.mode;
        EXPECT_FALSE(trip.tripFound()) << c.mode;
        EXPECT_EQ(trip.SearchReport(), calledOffReport(silent)) << "mode \"" << c.mode << "\"";
        for (const hexorsim::Simulator* sim : silent)
            EXPECT_TRUE(isFree(*sim)) << c.mode;
    }
    // A later search runs as usual.
    silent[0]->setFault(hexorsim::Fault::None);
    for (const char* mode : {"sequential", ""}) {
        setenv("TRIP_SEARCH", mode, 1);
        ZEL_Trip trip;
        trip.CancelSearch();  // no search under way: nothing happens
        EXPECT_EQ(trip.Init_trip(""), kHexorRegisters) << mode;
        EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232") << mode;
    }
}

TEST_F(CancelTest, SearchWithAllPortsAtOnceKeepsWhatItsProbesKnew)
{
    // COM1 keeps the search waiting while the probes of COM2 and COM3 end:
    // COM2's outcome is known, the tripmeter on COM3 is not taken up.
    hexorsim::Simulator& silent = addSim();
    silent.setFault(hexorsim::Fault::Silent);
    hexorsim::Options oldFirmware;
    oldFirmware.version = "HX-2.9";
    hexorsim::Simulator& old = addSim(oldFirmware);
    hexorsim::Simulator& hexor = addSim();
    setPorts({silent.devicePath(), old.devicePath(), hexor.devicePath()});
    ZEL_Trip trip;
    {
        const CallOffFromAnotherThread callOff(trip, 1500ms);
        EXPECT_EQ(trip.Init_trip(""), "Failure:No Trip available");
    }
    EXPECT_EQ(trip.SearchReport(), "COM1\t" + silent.devicePath() + "\tcalled off\nCOM2\t" + old.devicePath() +
                                       "\tversion not supported (HX-2.9)\nCOM3\t" + hexor.devicePath() +
                                       "\tcalled off\n");
    EXPECT_FALSE(link().TripPresent());
    EXPECT_TRUE(isFree(hexor));
    EXPECT_EQ(trip.Connection().number, 0U);
}

TEST_F(CancelTest, PauseAtTheEndOfAFailedSearchIsCutShort)
{
    hexorsim::Simulator& garbled = oneSim();
    garbled.setFault(hexorsim::Fault::BadChecksum);  // a quick failure
    ZEL_Trip trip;
    QElapsedTimer sinceCallOff;
    trip.SetSearchProgress([&](int port, const std::string&) {
        if (port == 0) {
            trip.CancelSearch();
            sinceCallOff.start();
        }
    });
    EXPECT_EQ(trip.Init_trip("COM1"), "Failure:No Trip available");
    // Not the 500 ms a failed search waits otherwise.
    EXPECT_LT(sinceCallOff.elapsed(), 300);
    // The ports were searched to the end: their outcomes stand.
    EXPECT_EQ(trip.SearchReport(), "COM1\t" + garbled.devicePath() + "\tgarbled answers\n");
}

TEST_F(CancelTest, SearchCalledOffBeforeItsFirstPortSendsNothing)
{
    setenv("TRIP_SEARCH", "sequential", 1);
    hexorsim::Simulator& hexor = addSim();
    hexorsim::Simulator& other = addSim();
    setPorts({hexor.devicePath(), other.devicePath()});
    ZEL_Trip trip;
    trip.SetSearchProgress([&trip](int port, const std::string&) {
        if (port == 1)
            trip.CancelSearch();
    });
    EXPECT_EQ(trip.Init_trip(""), "Failure:No Trip available");
    EXPECT_EQ(trip.SearchReport(), calledOffReport({&hexor, &other}));
    EXPECT_TRUE(hexor.receivedFrames().empty());
    EXPECT_TRUE(other.receivedFrames().empty());
}

TEST_F(CancelTest, SearchCalledOffAfterIdentificationLeavesNoTripmeter)
{
    // Called off once the ports have been searched: the tripmeter found on
    // COM1 is let go again, and COM2 behind it was never searched to the
    // end, in both modes.
    hexorsim::Simulator& sim = addSim();
    hexorsim::Simulator& behind = addSim();
    setPorts({sim.devicePath(), behind.devicePath()});
    for (const char* mode : {"sequential", ""}) {
        setenv("TRIP_SEARCH", mode, 1);
        ZEL_Trip trip;
        trip.SetSearchProgress([&trip](int port, const std::string&) {
            if (port == 0)
                trip.CancelSearch();
        });
        // Also when the instrument lacks a named register: the search found
        // nothing, and no register was missed.
        EXPECT_EQ(trip.Init_trip(mode[0] ? "..FUEL." : "..FUEL. NOPE"), "Failure:No Trip available") << mode;
        EXPECT_EQ(trip.SearchReport(), calledOffReport({&sim, &behind})) << mode;
        EXPECT_FALSE(trip.tripFound()) << mode;
        EXPECT_FALSE(link().TripPresent()) << mode;
        EXPECT_FALSE(link().UpdateTimerEnabled()) << mode;
        EXPECT_TRUE(isFree(sim)) << mode;
        EXPECT_EQ(trip.Connection().number, 0U) << mode;
        EXPECT_FALSE(trip.Connection().connected) << mode;
        // The object's next search runs as usual.
        trip.SetSearchProgress({});
        EXPECT_EQ(trip.Init_trip("..FUEL."), kHexorRegisters) << mode;
        EXPECT_EQ(trip.Connection().number, 1U) << mode;
    }
}

TEST_F(CancelTest, WriteUnderWayIsNotCutShort)
{
    hexorsim::Simulator& sim = oneSim();
    ZEL_Trip trip;
    ASSERT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    std::atomic<bool> writing{true};
    std::thread caller([&] {
        while (writing.load()) {
            trip.CancelSearch();
            std::this_thread::sleep_for(1ms);
        }
    });
    sim.clearReceived();
    const bool setRegister = trip.Send_trip_command("M1SE12021", "");
    const bool setClock = trip.Send_trip_command(".Hour..1", "120000");
    writing = false;
    caller.join();
    EXPECT_TRUE(setRegister);
    EXPECT_TRUE(setClock);
    EXPECT_EQ(sim.parameter(12), 21);
    const std::vector<std::string> frames = bodies(sim);
    EXPECT_NE(std::find(frames.begin(), frames.end(), "AbM1SE12021"), frames.end());
    for (const std::string& frame : sim.receivedFrames())
        EXPECT_TRUE(LineIsSound(frame)) << frame;
    // Nothing of the calls-off is left for the next search.
    EXPECT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
    EXPECT_EQ(trip.Get_trip_value("M4?E12").substr(0, 3), "021");
}

}  // namespace
}  // namespace trip::testing
