// The checks that make a result trustworthy: read-back comparisons, the
// freshness of a written register, the number of tries and the pause after a
// failed search. Each case upsets one request on the line and expects the
// component to notice.
#include "instrument_line.h"

#include <QTimer>

namespace trip::testing {
namespace {

class ChecksTest : public InstrumentLineFixture {
protected:
    void connect()
    {
        ASSERT_EQ(trip.Init_trip("COM1"), kModelRegisters);
        line->written.clear();
    }

    ZEL_Trip trip;
};

TEST_F(ChecksTest, ParameterWriteIsConfirmedOnlyByTheValueWritten)
{
    connect();
    EXPECT_TRUE(trip.Send_trip_command("M1SE12021", ""));
    EXPECT_EQ(instrument->parameter('E', 12), 21);

    // The instrument never sees the write: its read-back answers the old value.
    upset("M1SE12", Fate::Swallow, 3);
    line->written.clear();
    EXPECT_FALSE(trip.Send_trip_command("M1SE12022", ""));
    EXPECT_EQ(instrument->parameter('E', 12), 21);
    EXPECT_EQ(sentRequests("M1SE12").size(), 3U);
    EXPECT_EQ(sentRequests("M4?E12").size(), 3U);
}

TEST_F(ChecksTest, RegisterWriteNeedsAFreshReadBack)
{
    connect();
    EXPECT_TRUE(trip.Send_trip_command(".Hour..1", "120000"));

    link().rLastUpdateTime.fill(0.0F);  // nothing fresh any more
    upset("RV?H", Fate::Mute);
    EXPECT_FALSE(trip.Send_trip_command(".Hour..1", "130000"));
    EXPECT_EQ(sentRequests("RVSH").size(), 2U);  // the write did go out
}

TEST_F(ChecksTest, CalibrationWriteIsComparedWithTheReadBack)
{
    connect();
    upset("RVSG", Fate::Swallow, 1);
    EXPECT_FALSE(trip.Send_trip_command(".CAL.DIS", "12345"));
    EXPECT_EQ(trip.calDis(), 10000);
    EXPECT_EQ(sentRequests("RVSG"), std::vector<std::string>{"RVSG12345"});

    EXPECT_TRUE(trip.Send_trip_command(".CAL.DIS", "12346"));
    EXPECT_EQ(trip.calDis(), 12346);
}

TEST_F(ChecksTest, ParameterReadTriesThreeTimes)
{
    connect();
    upset("M4?E8", Fate::Corrupt, 2);
    EXPECT_EQ(trip.Get_trip_value("M4?E8"), "129129070000");
    EXPECT_EQ(sentRequests("M4?E8").size(), 3U);

    upset("M4?E8", Fate::Corrupt, 3);
    line->written.clear();
    EXPECT_EQ(trip.Get_trip_value("M4?E8"), "n.a.");
    EXPECT_EQ(sentRequests("M4?E8").size(), 3U);
}

TEST_F(ChecksTest, EveryIdentificationQuestionIsAskedUpToThreeTimes)
{
    // Two bad answers to one question: the third try still identifies the
    // instrument, with everything that question tells.
    for (const char* question : {"RM?", "VE?", "M4?E07", "RV?G", "RS?", "FT?A", "FT?H"}) {
        SCOPED_TRACE(question);
        upset(question, Fate::Corrupt, 2);
        line->written.clear();
        ZEL_Trip fresh;
        EXPECT_EQ(fresh.Init_trip("COM1"), kModelRegisters);
        EXPECT_EQ(fresh.tripIdent(), "3.0b,Hexor");
        EXPECT_EQ(fresh.calDis(), 10000);
        EXPECT_FLOAT_EQ(link().rUpdateInterval[6], 0.5F);  // ".Hour..1"
        EXPECT_EQ(sentRequests(question).size(), std::string(question) == "FT?G" ? 4U : 3U);
    }
}

// Whether an event of the thread ran while `call` was under way.
template <typename Call>
bool EventsRanDuring(int afterMs, Call&& call)
{
    bool ran = false;
    QObject context;
    QTimer::singleShot(afterMs, &context, [&ran] { ran = true; });
    call();
    return ran;
}

TEST_F(ChecksTest, FailedSearchWaitsHalfASecondBeforeAnswering)
{
    // The wait is a pause that lets events run: a timer due well within it fires.
    line->devices.clear();
    EXPECT_TRUE(EventsRanDuring(300, [&] { EXPECT_EQ(trip.Init_trip(""), "Failure:No Trip available"); }));

    line->devices = {"/fake/1"};
    line->heldByOthers = {"/fake/1"};
    EXPECT_TRUE(EventsRanDuring(300, [&] { EXPECT_EQ(trip.Init_trip(""), "Failure:COM-port busy"); }));

    line->heldByOthers.clear();
    upset("VE?", Fate::Mute);
    EXPECT_TRUE(EventsRanDuring(300, [&] { EXPECT_EQ(trip.Init_trip("COM1"), "Failure:No Trip available"); }));
}

TEST_F(ChecksTest, MissingNamedRegisterAnswersWithoutThePause)
{
    EXPECT_FALSE(EventsRanDuring(0, [&] {
        EXPECT_EQ(trip.Init_trip("COM1 NOPE"), "Failure:A specified register not available");
    }));
}

}  // namespace
}  // namespace trip::testing
