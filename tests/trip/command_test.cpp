// Send_trip_command against the simulator.
#include "sim_fixture.h"

namespace trip::testing {
namespace {

class CommandTest : public SimFixture {
protected:
    // Clears what the search sent, so that a test compares only the frames of its own commands.
    // The check is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    hexorsim::Simulator& connect(hexorsim::Options options = {})
    {
        hexorsim::Simulator& sim = oneSim(options);
        EXPECT_EQ(trip.Init_trip("COM1"), kHexorRegisters);
        sim.clearReceived();
        return sim;
    }

    ZEL_Trip trip;
};

// The simulator is there to be found, so tripFound staying false and the absence of frames show
// that the command is refused before any search. A command of blanks counts as empty.
TEST_F(CommandTest, EmptyCommandIsTurnedAwayWithoutSearching)
{
    hexorsim::Simulator& sim = oneSim();
    EXPECT_FALSE(trip.Send_trip_command("B3", ""));
    EXPECT_FALSE(trip.Send_trip_command("B3", "   "));
    EXPECT_FALSE(trip.tripFound());
    EXPECT_TRUE(sim.receivedFrames().empty());
}

TEST_F(CommandTest, WithoutATripmeterEverythingAnswersFalse)
{
    setPorts({""});
    EXPECT_FALSE(trip.Send_trip_command("B3", "PRESS"));
    EXPECT_FALSE(trip.Send_trip_command("M1SE12021", ""));
}

TEST_F(CommandTest, KeysOnAModelWithExtraKeys)
{
    hexorsim::Simulator& sim = connect();
    struct Step {
        const char* key;
        const char* command;
        bool result;
        std::vector<std::string> sent;
    };
    // The steps share one tripmeter and build on each other: a key pressed in one row is still
    // held in the next. That is why the second press of B3 sends KUC before KDCB3. The refused
    // rows come last, after a release, so that no leftover KUC shows up in them.
    const Step steps[] = {
        {"B3", "press", true, {"AbKDCB3"}},
        {"B3", "PRESS", true, {"AbKUC", "AbKDCB3"}},  // the held key is let go first
        {"b3", " Release ", true, {"AbKUC"}},
        {"B3", "RELEASE", true, {}},  // no key held: nothing sent
        {"A6", "PRESS", true, {"AbKDCA6"}},
        {"A6", "RELEASE", true, {"AbKUC"}},
        {"C5", "PRESS", true, {"AbKDCC5"}},
        {"C5", "RELEASE", true, {"AbKUC"}},
        {"D1", "PRESS", false, {}},
        {"B7", "PRESS", false, {}},
        {"B", "PRESS", false, {}},
        {"B33", "PRESS", false, {}},
        {"6A", "PRESS", false, {}},
        {"B3", "PUSH", false, {}},
    };
    for (const Step& step : steps) {
        sim.clearReceived();
        EXPECT_EQ(trip.Send_trip_command(step.key, step.command), step.result) << step.key << ' ' << step.command;
        // Key frames leave through a queue after the call has returned. Without this wait they
        // could be missing here, or be counted in the next step.
        link().Pause(100);  // let the queue drain
        EXPECT_EQ(bodies(sim), step.sent) << step.key << ' ' << step.command;
    }
    EXPECT_FALSE(trip.keyHeld());
}

TEST_F(CommandTest, ExtraKeysNeedAModelOf128OrMore)
{
    hexorsim::Options kolvi;
    // Type 5 lies below the limit of 128, so A6 and C6 are refused while B2 still works. The exact
    // list of key events also shows that the refused presses sent nothing.
    kolvi.typeCode = 5;
    hexorsim::Simulator& sim = connect(kolvi);
    EXPECT_FALSE(trip.Send_trip_command("A6", "PRESS"));
    EXPECT_FALSE(trip.Send_trip_command("C6", "PRESS"));
    EXPECT_TRUE(trip.Send_trip_command("B2", "PRESS"));
    EXPECT_TRUE(trip.Send_trip_command("B2", "RELEASE"));
    link().Pause(100);
    EXPECT_EQ(sim.keyEvents(), (std::vector<std::string>{"KDCB2", "KUC"}));
}

TEST_F(CommandTest, CalibrationWrites)
{
    hexorsim::Simulator& sim = connect();
    // Each value is turned away before anything is sent, so the calibration stays at the 10000 the
    // simulator started with.
    for (const char* refused : {"332", "1000000", "-500", "", "1.5e3"}) {
        EXPECT_FALSE(trip.Send_trip_command(".CAL.DIS", refused)) << refused;
    }
    EXPECT_TRUE(sim.receivedFrames().empty());
    EXPECT_EQ(trip.calDis(), 10000);

    EXPECT_TRUE(trip.Send_trip_command(".cal.dis", "12345"));
    EXPECT_EQ(bodies(sim), (std::vector<std::string>{"AbRVSG12345", "AbRV?G"}));
    EXPECT_EQ(trip.calDis(), 12345);
    // The answer is padded on the left to six characters, hence the blank before the five digits.
    EXPECT_EQ(trip.Get_trip_value(".CAL.DIS"), " 12345");
}

TEST_F(CommandTest, RegisterWritesSendTheirValueText)
{
    hexorsim::Simulator& sim = connect();
    struct Case {
        const char* command;
        const char* valueText;
    };
    // The value text is always six characters: blanks and a plus sign are dropped, zeros fill up
    // from the left, and a minus takes the first place, so -45 becomes -00045. This makes 999999
    // and -99999 the outermost values that fit.
    const Case cases[] = {
        {"120000", "120000"},
        {"123", "000123"},
        {"-5", "-00005"},
        {"-45", "-00045"},
        {"12 34", "001234"},
        {"+999999", "999999"},
        {"-99999", "-99999"},
    };
    for (const Case& c : cases) {
        sim.clearReceived();
        EXPECT_TRUE(trip.Send_trip_command(".Hour..1", c.command)) << c.command;
        EXPECT_EQ(bodies(sim), (std::vector<std::string>{std::string("AbRVSH") + c.valueText, "AbRV?H"})) << c.command;
    }
}

TEST_F(CommandTest, ClockIsSetAndReadBack)
{
    connect();
    ASSERT_TRUE(trip.Send_trip_command(".HOUR..1", "120000"));
    // Only the first seven characters are compared; what follows them may differ.
    EXPECT_EQ(trip.Get_trip_value(".Hour..1").substr(0, 7), "12.00.0");
}

TEST_F(CommandTest, RefusedRegisterWritesSendNothing)
{
    hexorsim::Simulator& sim = connect();
    struct Case {
        const char* reg;
        const char* command;
    };
    // The first two values are each one past the range, needing seven characters instead of six.
    const Case cases[] = {
        {".Hour..1", "1000000"},
        {".Hour..1", "-100000"},
        {".Hour..1", "99999999999"},
        {".Hour..1", "1.5"},
        {".Hour..1", "12a"},
        {" .HOUR..1", "120000"},  // names keep their blanks here
        {"NOPE", "5"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(trip.Send_trip_command(c.reg, c.command)) << c.reg << ' ' << c.command;
    EXPECT_TRUE(sim.receivedFrames().empty());
}

TEST_F(CommandTest, ParameterWriteIsConfirmedByReadingBack)
{
    hexorsim::Simulator& sim = connect();
    // The last three digits are the value and those before them the parameter number: E12021 sets
    // parameter 12 to 021, which is 21, and E7129 sets parameter 7 to 129. The read-back asks for
    // the same number, M4?E12 and M4?E7.
    EXPECT_TRUE(trip.Send_trip_command("M1SE12021", ""));
    EXPECT_EQ(sim.parameter(12), 21);
    EXPECT_TRUE(trip.Send_trip_command("m1se7129", "ignored"));
    EXPECT_EQ(bodies(sim), (std::vector<std::string>{"AbM1SE12021", "AbM4?E12", "AbM1SE7129", "AbM4?E7"}));
    EXPECT_TRUE(link().UpdateTimerEnabled());
}

TEST_F(CommandTest, UnacceptableParameterWritesSendNothing)
{
    hexorsim::Simulator& sim = connect();
    // M1SE12256 differs from the accepted M1SE12021 only in its value, 256, and M1SE1x001 has a
    // letter within the parameter number.
    for (const char* request : {"M1SP1001", "M1SI300001", "M1SE12256", "M1SQ12001", "M1SE1x001"})
        EXPECT_FALSE(trip.Send_trip_command(request, "")) << request;
    EXPECT_TRUE(sim.receivedFrames().empty());
}

TEST_F(CommandTest, ParameterWriteGivesUpAfterThreeAttempts)
{
    hexorsim::Simulator& sim = connect();
    sim.setFault(hexorsim::Fault::BadChecksum);
    // With a count of 0 the fault does not wear off, so all three attempts fail. Each attempt
    // repeats the write as well as the read-back, which makes six frames.
    sim.setBadChecksumCount(0);
    EXPECT_FALSE(trip.Send_trip_command("M1SE12021", ""));
    EXPECT_EQ(bodies(sim), (std::vector<std::string>{"AbM1SE12021", "AbM4?E12", "AbM1SE12021", "AbM4?E12", "AbM1SE12021",
                                                     "AbM4?E12"}));
}

TEST_F(CommandTest, ParameterWriteRecoversFromOneBadAnswer)
{
    hexorsim::Simulator& sim = connect();
    sim.setFault(hexorsim::Fault::BadChecksum);
    sim.setBadChecksumCount(2);  // the first write and its read-back go wrong
    EXPECT_TRUE(trip.Send_trip_command("M1SE12021", ""));
    // Two attempts of two frames each: the second write and its read-back are answered properly,
    // and no third attempt follows.
    EXPECT_EQ(bodies(sim).size(), 4U);
}

}  // namespace
}  // namespace trip::testing
