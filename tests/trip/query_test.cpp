// Get_trip_value against the simulator.
#include "shifted_clock.h"
#include "sim_fixture.h"

#include <QRegularExpression>

#include <chrono>

namespace trip::testing {
namespace {

// Checks both what Get_trip_value returns and which requests it puts on the line, by comparing the
// frames the simulator received with the expected ones. Most tests begin with connect(), which
// runs the search and then empties the frame record, so that what is counted afterwards comes from
// the test's own calls. Faults that would disturb the search are set after it, except where the
// search is meant to run under them. The link holds the state these calls share, and some tests
// look at or overwrite its cached values, update times and clock.
class QueryTest : public SimFixture {
protected:
    hexorsim::Simulator& connect(hexorsim::Options options = {}, const std::string& par = "COM1")
    {
        hexorsim::Simulator& sim = oneSim(options);
        EXPECT_EQ(trip.Init_trip(par), kHexorRegisters);
        sim.clearReceived();
        return sim;
    }
    // The cast has no check: pass only letters of registers the search has found, since a negative
    // index would become a huge one.
    std::size_t indexOf(char letter) { return static_cast<std::size_t>(link().RegIndexOf(letter)); }

    ZEL_Trip trip;
};

TEST_F(QueryTest, VersionTextNeverSearches)
{
    hexorsim::Simulator& sim = oneSim();
    EXPECT_EQ(trip.Get_trip_value("dllver"), "Version 1.10");
    EXPECT_EQ(trip.Get_trip_value("DLLVER"), "Version 1.10");
    // A closed port and no frames show that both calls were answered without a search.
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_TRUE(sim.receivedFrames().empty());
    // With a leading blank it is a register name, and a search runs first.
    EXPECT_EQ(trip.Get_trip_value(" DLLVER"), "n.a.");
    // The "n.a." above concerns the unknown register alone; the search it set off did find the
    // tripmeter.
    EXPECT_TRUE(trip.tripFound());
}

TEST_F(QueryTest, IdentificationTextOnlyWithATripmeter)
{
    setPorts({""});
    EXPECT_EQ(trip.Get_trip_value("VER"), "n.a.");
    EXPECT_FALSE(trip.tripFound());
    // The failed search is not final: once a simulator is there, the same request searches again
    // and succeeds.
    oneSim();
    EXPECT_EQ(trip.Get_trip_value("VER"), "3.0b,Hexor");
    EXPECT_EQ(trip.Get_trip_value(""), "n.a.");
}

TEST_F(QueryTest, SetupParametersInFours)
{
    hexorsim::Simulator& sim = connect();
    // An answer is four values of three digits, starting at the number asked for: 003, 232, 003,
    // 232 are parameters 0 to 3.
    EXPECT_EQ(trip.Get_trip_value("M4?E0"), "003232003232");
    EXPECT_EQ(trip.Get_trip_value("m4?e28"), "064192063255");
    // The lower-case request went out in upper case, and each read cost one frame.
    EXPECT_EQ(bodies(sim), (std::vector<std::string>{"AbM4?E0", "AbM4?E28"}));
    EXPECT_TRUE(link().UpdateTimerEnabled());  // restored after the exchange
}

TEST_F(QueryTest, UnacceptableParameterStringsSendNothing)
{
    hexorsim::Simulator& sim = connect();
    for (const char* request : {"M4?P40000", "M4?I256", "M4?Q1", "M4?E1A", "M4?E-1", "M4?E 1"}) {
        EXPECT_EQ(trip.Get_trip_value(request), "n.a.") << request;
    }
    // Must stand before the two reads below, whose numbers are accepted and may therefore send
    // frames.
    EXPECT_TRUE(sim.receivedFrames().empty());
    EXPECT_EQ(trip.Get_trip_value("M4?P32767").size(), 12U);
    EXPECT_EQ(trip.Get_trip_value("M4?I255").size(), 12U);
}

TEST_F(QueryTest, MalformedParameterStringsEndTheCallWithAnError)
{
    hexorsim::Simulator& sim = connect();
    struct Case {
        const char* reg;
        const char* command;  // null: a query
        TripError::Code code;
    };
    // Unlike the strings of the test before, which give "n.a.", these throw: "M4?E" has no number
    // at all, and 4294967296 is 2^32, one more than 32 bits can hold.
    const Case cases[] = {
        {"M4?E", nullptr, TripError::TypeMismatch},
        {"M4?E4294967296", nullptr, TripError::Overflow},
        {"M4?X99999999999", nullptr, TripError::Overflow},
        {"M1SE12", "", TripError::InvalidArgument},
        {"M1SE", "", TripError::InvalidArgument},
        {"M1SX1", "", TripError::InvalidArgument},
        {"M1SE99999999999021", "", TripError::Overflow},
    };
    for (const Case& c : cases) {
        try {
            // An empty command is still a command; only a null pointer selects the query.
            if (c.command)
                trip.Send_trip_command(c.reg, c.command);
            else
                trip.Get_trip_value(c.reg);
            ADD_FAILURE() << c.reg << " ended without an error";
        } catch (const TripError& error) {
            EXPECT_EQ(error.code(), c.code) << c.reg;
        }
    }
    EXPECT_TRUE(sim.receivedFrames().empty());
    EXPECT_TRUE(trip.tripFound());
}

TEST_F(QueryTest, RegisterReadsAskOnceThenServeFromTheCache)
{
    hexorsim::Simulator& sim = connect();
    const std::string clock = trip.Get_trip_value(".hour..1");
    EXPECT_TRUE(QRegularExpression("^\\d\\d\\.\\d\\d\\.\\d\\d$").match(QString::fromStdString(clock)).hasMatch()) << clock;
    EXPECT_EQ(trip.Get_trip_value(".CAL.DIS"), " 10000");
    EXPECT_EQ(trip.Get_trip_value(".cal.dis"), " 10000");  // fresh for five seconds: no traffic
    // Three successful reads, two frames: the second read of G came from the cache.
    EXPECT_EQ(bodies(sim), (std::vector<std::string>{"AbRV?H", "AbRV?G"}));
    EXPECT_EQ(trip.Get_trip_value("NOPE"), "n.a.");
    EXPECT_EQ(sim.receivedFrames().size(), 2U);
}

TEST_F(QueryTest, PaddedRegisterNamesAreFoundTrimmed)
{
    hexorsim::Simulator& sim = oneSim();
    sim.addRegister('B', "  PADDED ", '5', "123");
    // The added register changes the full list, so only its first nine characters are compared.
    ASSERT_EQ(trip.Init_trip("COM1").substr(0, 9), "..SPEED.,");
    EXPECT_EQ(trip.Get_trip_value("padded"), "123");
}

TEST_F(QueryTest, UnsolicitedUpdatesAreServedWithoutTraffic)
{
    hexorsim::Simulator& sim = connect();
    sim.sendLine("RVAG 12345");
    // Gives the line time to arrive and be stored before the read.
    link().Pause(100);
    sim.clearReceived();
    EXPECT_EQ(trip.Get_trip_value(".CAL.DIS"), " 12345");
    EXPECT_TRUE(sim.receivedFrames().empty());
    EXPECT_TRUE(link().ZEL_RegUpdActive);
}

TEST_F(QueryTest, InstrumentThatSendsUpdatesByItself)
{
    hexorsim::Options options;
    options.unsolicited = true;
    connect(options);
    link().Pause(1200);
    EXPECT_TRUE(link().ZEL_RegUpdActive);
    EXPECT_NE(link().sRegValue[indexOf('A')], "n.a.");  // "..SPEED." updates every 0.5 s
    EXPECT_EQ(trip.Get_trip_value("M4?E4"), "003232000129");
    EXPECT_NE(trip.Get_trip_value("..FUEL."), "n.a.");
}

TEST_F(QueryTest, EchoedRequestsAreSkipped)
{
    hexorsim::Options options;
    options.echo = true;
    connect(options, "COM1 ..FUEL.");
    EXPECT_EQ(trip.Get_trip_value("M4?E8"), "129129070000");
    EXPECT_NE(trip.Get_trip_value(".Hour..1"), "n.a.");
    EXPECT_TRUE(trip.Send_trip_command("M1SE12021", ""));
    // Reads the write back: "M1SE12021" put 021 into parameter 12, the first value of this answer.
    EXPECT_EQ(trip.Get_trip_value("M4?E12"), "021000100005");
}

TEST_F(QueryTest, AnswersSplitOrBehindNoiseAreStillTaken)
{
    for (const hexorsim::Fault fault : {hexorsim::Fault::SplitAnswers, hexorsim::Fault::Noise}) {
        sims.clear();
        hexorsim::Simulator& sim = oneSim();
        // Set before the search, so identification has to cope with the fault too.
        sim.setFault(fault);
        ZEL_Trip faulty;
        EXPECT_EQ(faulty.Init_trip("COM1 .HOUR..1"), kHexorRegisters);
        EXPECT_EQ(faulty.Get_trip_value("M4?E0"), "003232003232");
        EXPECT_NE(faulty.Get_trip_value(".Hour..1"), "n.a.");
        EXPECT_TRUE(faulty.Send_trip_command("M1SE12021", ""));
    }
}

// Answers that come after their window arrive while the next request waits:
// each read gives its own value or "n.a.", never the value of another read.
TEST_F(QueryTest, LateAnswersAreNeverTakenForAnotherRequest)
{
    hexorsim::Simulator& sim = connect();
    const std::string e0 = trip.Get_trip_value("M4?E0");
    const std::string e8 = trip.Get_trip_value("M4?E8");
    // With equal values a mix-up of the two answers could not be seen.
    ASSERT_NE(e0, e8);
    sim.setFault(hexorsim::Fault::Late);
    int answered = 0;
    for (int i = 0; i < 3; ++i) {
        for (const auto& [request, expected] : {std::pair{"M4?E0", e0}, std::pair{"M4?E8", e8}}) {
            const std::string value = trip.Get_trip_value(request);
            if (value != "n.a.") {
                EXPECT_EQ(value, expected) << request << " round " << i;
                ++answered;
            }
        }
    }
    EXPECT_GT(answered, 0);  // a late answer still serves the try it belongs to
}

TEST_F(QueryTest, StaleRegisterWithoutAnswerGivesUpAfterItsInterval)
{
    hexorsim::Simulator& sim = connect();
    sim.setFault(hexorsim::Fault::Silent);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(trip.Get_trip_value(".Hour..1"), "n.a.");  // interval 0.5 s
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound proves the whole interval was waited out; the upper one leaves room for a
    // slow machine.
    EXPECT_GE(seconds, 0.5);
    EXPECT_LT(seconds, 3.0);
}

TEST_F(QueryTest, RegisterWaitAcrossMidnight)
{
    hexorsim::Simulator& sim = connect();
    ShiftedClock clock;
    // A tenth of a second before midnight, as a day has 86400 seconds.
    clock.startAt(86399.9);
    link().SetClock([&clock] { return clock.now(); });
    EXPECT_NE(trip.Get_trip_value(".Hour..1"), "n.a.");

    sim.setFault(hexorsim::Fault::Silent);
    link().rLastUpdateTime[indexOf('A')] = 86000.0F;  // still stale after midnight
    clock.startAt(86399.8);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(trip.Get_trip_value("..SPEED."), "n.a.");  // waits 0.525 s counted from midnight
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 0.2 s to midnight plus 0.525 s makes about 0.725 s; a wait counted from the start would end
    // after 0.525 s and fail here.
    EXPECT_GE(seconds, 0.6);
    EXPECT_LT(seconds, 3.0);
}

}  // namespace
}  // namespace trip::testing
