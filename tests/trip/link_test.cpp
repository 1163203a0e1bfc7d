// The serial link and register cache against a scripted port.
#include "link_fixture.h"

#include "link_log.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace trip::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Measures on the steady clock, not on the fixture's steerable one, so that a test can set the
// link's time of day and still check how long a call really took.
double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Processor time used by the calling thread alone. It hardly grows while the thread is blocked,
// which lets a test tell a sleeping wait from a spinning one of the same length.
double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

using LinkTest = LinkFixture;

TEST_F(LinkTest, TransmitWritesAtOnceUnlessTheLinkRuns)
{
    ASSERT_EQ(link().OpenPort(2), 0);
    EXPECT_EQ(link().nCurPort, 2);
    const std::string frame = MakeFrame("AbRV?F");

    link().Transmit(frame);  // searching: no tripmeter yet
    EXPECT_EQ(line->written.size(), 1U);

    link().bIsZELTrip[2] = 129;  // found, but timer off and no updates
    link().Transmit(frame);
    EXPECT_EQ(line->written.size(), 2U);

    // Updates being active and the timer running are tried one after the other: each condition by
    // itself is enough to send a frame to the queue instead of the port.
    link().ZEL_RegUpdActive = true;
    link().Transmit(frame);
    EXPECT_EQ(line->written.size(), 2U);
    link().ZEL_RegUpdActive = false;
    link().SetUpdateTimerEnabled(true);
    link().Transmit(frame);
    EXPECT_EQ(line->written.size(), 2U);
    // The queue is one string with the frames joined end to end. There is no separator, as each
    // frame ends in its own line feed.
    EXPECT_EQ(link().sTxQueue, frame + frame);
}

TEST_F(LinkTest, OpenPortReportsErrorsAndKeepsThePort)
{
    ASSERT_EQ(link().OpenPort(1), 0);
    link().ClosePort();
    line->heldByOthers = {"/fake/3"};
    EXPECT_EQ(link().OpenPort(3), kErrPortInUse);
    // The fixture's TRIP_PORTS names three devices, so 4 is the first number past the end, and 0
    // is refused because ports count from 1.
    EXPECT_EQ(link().OpenPort(4), kErrNoSuchPort);  // beyond the table
    EXPECT_EQ(link().OpenPort(0), kErrNoSuchPort);
    // Neither the held port nor the two bad numbers replaced the current port number, which still
    // names the port opened first although that one is closed.
    EXPECT_EQ(link().nCurPort, 1);
}

TEST_F(LinkTest, QueueIsReleasedByTheAnswerLine)
{
    makeRunning(false);
    link().ZEL_RegUpdActive = true;
    const std::string first = MakeFrame("AbRV?F");
    const std::string second = MakeFrame("AbRV?H");
    link().Transmit(first);
    link().Transmit(second);
    ASSERT_TRUE(line->written.empty());

    // One call writes one queued frame and marks the link busy. The second frame stays queued
    // until the link is free again.
    link().ZEL_Txm();
    ASSERT_EQ(line->written, std::vector<std::string>{first});
    EXPECT_TRUE(box().bTxBusy);
    link().ZEL_Txm();  // busy: nothing more
    EXPECT_EQ(line->written.size(), 1U);

    // No further call of ZEL_Txm follows: handling the answer line frees the link and sends the
    // next frame by itself. The value lands at index 1 because F is the first letter of "FGH".
    port->deliver(answer("RVAF 45.0 L"));
    settle();
    EXPECT_EQ(line->written, (std::vector<std::string>{first, second}));
    EXPECT_EQ(link().sRegValue[1], " 45.0 L");
    EXPECT_TRUE(link().sTxQueue.empty());
}

TEST_F(LinkTest, RequestComingBackDoesNotReleaseTheQueue)
{
    makeRunning(false);
    link().ZEL_RegUpdActive = true;
    const std::string first = MakeFrame("AbRV?F");
    const std::string second = MakeFrame("AbRV?H");
    link().Transmit(first);
    link().Transmit(second);
    link().ZEL_Txm();

    // A request has 'b' where an answer has the instrument's address, and that tells the two
    // apart. If the returned request counted as an answer, the second frame would go out while the
    // instrument was still working on the first.
    port->deliver(first);  // the line returns our own request
    settle();
    EXPECT_EQ(line->written.size(), 1U);

    port->deliver(answer("RVAF 44.0 L"));
    settle();
    EXPECT_EQ(line->written.size(), 2U);
    EXPECT_EQ(link().sRegValue[1], " 44.0 L");
}

TEST_F(LinkTest, ThirdTickFreesABusyLinkAndWritesTheNextLine)
{
    makeRunning(false);
    link().ZEL_RegUpdActive = true;
    link().Transmit(MakeFrame("AbRV?F"));
    link().Transmit(MakeFrame("AbRV?G"));
    link().ZEL_Txm();
    ASSERT_EQ(line->written.size(), 1U);

    link().OnTimer();
    link().OnTimer();
    EXPECT_EQ(line->written.size(), 1U);
    // The count covers ticks since the link became busy without an answer. The third one frees the
    // link and writes the next frame within the same tick, so bTxBusy is true again below, now on
    // account of the second frame.
    EXPECT_EQ(box().nNoAnswerTicks, 2);
    link().OnTimer();
    ASSERT_EQ(line->written.size(), 2U);
    EXPECT_EQ(line->written[1], MakeFrame("AbRV?G"));
    EXPECT_TRUE(box().bTxBusy);
}

TEST_F(LinkTest, ArrivingDataRestartsTheTickCount)
{
    makeRunning(false);
    link().ZEL_RegUpdActive = true;
    link().Transmit(MakeFrame("AbRV?F"));
    link().Transmit(MakeFrame("AbRV?G"));
    link().ZEL_Txm();
    link().OnTimer();
    link().OnTimer();
    // Four characters are the start character, the blank, the address and "R". A beginning like
    // this sets the count back to zero but does not free the link, as the line is not complete.
    port->deliver(answer("RVAF 1").substr(0, 4));  // an answer begins
    settle();
    EXPECT_EQ(box().nNoAnswerTicks, 0);
    EXPECT_TRUE(box().bTxBusy);
    link().OnTimer();
    link().OnTimer();
    // Four ticks have passed since the write, but just two since the data came in. The next one is
    // the third of the new count and frees the link.
    EXPECT_EQ(line->written.size(), 1U);
    link().OnTimer();
    EXPECT_EQ(line->written.size(), 2U);
}

TEST_F(LinkTest, TwoLinesInOneReadAreHandledInOrder)
{
    makeRunning(false);
    // F comes twice on purpose: 46.0 remains in the cache only if the lines are handled in the
    // order received. Handled in reverse, they would leave 45.0.
    port->deliver(answer("RVAF 45.0 L") + answer("RVAH12.00.00") + answer("RVAF 46.0 L"));
    settle();
    EXPECT_EQ(link().sRegValue[1], " 46.0 L");
    EXPECT_EQ(link().sRegValue[3], "12.00.00");
    EXPECT_FALSE(box().bTxBusy);
}

TEST_F(LinkTest, NoiseBeforeAFrameDoesNotSpoilIt)
{
    makeRunning(false);
    port->deliver("\xf3#x" + answer("RVAF 45.0 L"));
    settle();
    EXPECT_EQ(link().sRegValue[1], " 45.0 L");
}

TEST_F(LinkTest, LineSplitOverReadsIsHandledWhenItsLineFeedArrives)
{
    makeRunning(false);
    const std::string whole = answer("RVAH12.34.56");
    port->deliver(whole.substr(0, 7));
    settle();
    // Nothing was transmitted here: a line that is still arriving makes the link busy too, which
    // keeps queued requests back until its line feed is in.
    EXPECT_TRUE(box().bTxBusy);
    EXPECT_EQ(link().sRegValue[3], "n.a.");
    port->deliver(whole.substr(7));
    settle();
    EXPECT_FALSE(box().bTxBusy);
    EXPECT_EQ(link().sRegValue[3], "12.34.56");
}

TEST_F(LinkTest, LineErrorsDropThePartialLine)
{
    makeRunning(false);
    for (int code : {kEventFraming, kEventOverrun, kEventRxOverflow}) {
        // The text goes straight into the decoder and the busy flag is set by hand, so the partial
        // line and the busy state exist without any traffic on the port before the event is
        // raised.
        box().sRxBuffer.feed("\x02 ARVAF 4", 'A', "FGH");
        box().bTxBusy = true;
        port->raise(code);
        EXPECT_TRUE(box().sRxBuffer.partial().empty()) << code;
        EXPECT_FALSE(box().bTxBusy) << code;
    }
    box().sRxBuffer.feed("partial", 'A', "FGH");
    box().bTxBusy = true;
    // The event code 3 is none of the three line errors above, so the partial line and the busy
    // state must both survive it.
    port->raise(3);  // no line error
    EXPECT_EQ(box().sRxBuffer.partial(), "partial");
    EXPECT_TRUE(box().bTxBusy);
    EXPECT_TRUE(line->written.empty());
}

TEST_F(LinkTest, BeforeTheThresholdIsSetReceivedTextStaysInThePort)
{
    makeRunning(false);
    // makeRunning has set the threshold to 1, so it has to be taken back after that call. At 0 the
    // text is left unread in the port rather than read and thrown away.
    box().receiveThreshold = 0;
    const std::string update = answer("RVAF 45.0 L");
    port->deliver(update);
    settle();
    EXPECT_EQ(line->pending, update);
    EXPECT_EQ(link().sRegValue[1], "n.a.");

    // No new data arrives after this, so the change of the threshold has to be enough to get the
    // waiting text read.
    link().SetReceiveThreshold(1);  // what waited is handled now
    settle();
    EXPECT_EQ(link().sRegValue[1], " 45.0 L");
}

TEST_F(LinkTest, PowerStateDisplayModeAndForeignLines)
{
    makeRunning(false);
    const struct {
        std::string received;
        bool powerUp;
        // The steps build on each other and must keep their order. Power down clears both flags,
        // and power up restores the power state alone. Updates count as active again with the next
        // register line, not with the power up itself.
        bool updates;
    } steps[] = {
        {answer("RVAF 1"), true, true},
        {answer("PD"), false, false},
        {answer("RVAF 2"), false, false},  // stored, but updates count only while powered
        {answer("PU"), true, false},
        {answer("RVAF 3"), true, true},
        {answer("RVAF 9", 'B'), true, true},  // another address: not ours
        {"no start character RVAF 8\n", true, true},
    };
    for (const auto& step : steps) {
        port->deliver(step.received);
        settle();
        EXPECT_EQ(link().ZEL_PowerUpState, step.powerUp) << step.received;
        EXPECT_EQ(link().ZEL_RegUpdActive, step.updates) << step.received;
    }
    // The value from address B and the one in the line without a start character came later than
    // 3, but neither reached the cache.
    EXPECT_EQ(link().sRegValue[1], " 3");

    port->deliver(answer("RMA2"));
    settle();
    EXPECT_EQ(link().sCurDisplaymode, '2');
}

TEST_F(LinkTest, InstrumentAddressedAsRequestMarkerIsTakenForARequest)
{
    makeRunning(false);
    // With 'b' as its address, the instrument's answer has the request marker in the place where
    // the link looks for it. The line is therefore passed over like a returned request: the value
    // is not stored and the second frame stays queued.
    link().sZELaddress = 'b';
    link().ZEL_RegUpdActive = true;
    link().Transmit(MakeFrame("bbRV?F"));
    link().Transmit(MakeFrame("bbRV?G"));
    link().ZEL_Txm();
    port->deliver(MakeFrame(" bRVAF 7"));
    settle();
    EXPECT_EQ(link().sRegValue[1], "n.a.");
    EXPECT_EQ(line->written.size(), 1U);
}

TEST_F(LinkTest, ExtractRegTakesTheFirstLine)
{
    makeRunning(false);
    struct Case {
        std::string line;
        std::string value;
        bool stored;
    };
    std::string corrupt = answer("RVAF 45.0 L");
    corrupt[corrupt.size() - 2] = static_cast<char>(corrupt[corrupt.size() - 2] ^ 1);
    const Case cases[] = {
        {answer("RVAF 45.0 L"), " 45.0 L", true},
        {answer("RVAH..12"), "..12", true},
        {corrupt, "", false},
        {answer("RMA1"), "", false},
        {answer("RVAZ 5"), "", false},  // a letter the tripmeter does not list
        {answer("RVAF"), "", true},     // empty value field
        {MakeFrame("RVAF"), "", true},  // line too short for its fields
    };
    for (const Case& c : cases) {
        // The entries are filled with "old" because an empty value is a valid result: without the
        // marker, a stored empty string could not be told from an entry left alone. The check
        // below looks at F and H, the letters the cases use.
        link().sRegValue.fill("old");
        // The text behind the line shows that exactly one line is taken off the front, whether or
        // not its value was stored.
        std::string text = c.line + "rest";
        EXPECT_EQ(link().ExtractReg(text, true), c.value);
        EXPECT_EQ(text, "rest");
        const bool changed = link().sRegValue[1] != "old" || link().sRegValue[3] != "old";
        EXPECT_EQ(changed, c.stored);
    }
    // Without a line feed there is no line yet, so the text has to stay whole for the rest of it
    // to be added later.
    std::string noLineFeed = "\x02 ARVAF 1";
    EXPECT_EQ(link().ExtractReg(noLineFeed, true), "");
    EXPECT_EQ(noLineFeed, "\x02 ARVAF 1");

    link().sRegValue[1] = "kept";
    std::string peek = answer("RVAF 45");
    // The second argument decides about storing: with false the value is returned, but the cache
    // keeps what it had.
    EXPECT_EQ(link().ExtractReg(peek, false), " 45");
    EXPECT_EQ(link().sRegValue[1], "kept");
}

TEST_F(LinkTest, CacheAgesCountAcrossMidnight)
{
    makeRunning(false);
    // The age runs over midnight: 10 seconds up to 86400 and 5 after it make 15, so a limit of
    // 15.1 still holds and one of 14.9 does not. A plain subtraction would give 5 - 86390 =
    // -86385, which passes both limits, so it is the second check that catches a missing
    // correction.
    clock.startAt(86390.0);  // ten seconds before midnight
    std::string update = answer("RVAF 45.0 L");
    link().ExtractReg(update, true);
    clock.startAt(5.0);  // five seconds after
    link().rUpdateInterval[1] = 15.1F;
    EXPECT_TRUE(link().RegIsFresh(1));
    link().rUpdateInterval[1] = 14.9F;
    EXPECT_FALSE(link().RegIsFresh(1));

    EXPECT_TRUE(link().RegIsFresh(0));  // index 0: time 0, interval 1E9
    // A letter that is not in the list gets index 0, whose entry counts as fresh. Real registers
    // start at 1.
    EXPECT_EQ(link().RegIndexOf('Z'), 0);
    EXPECT_EQ(link().RegIndexOf('H'), 3);
}

TEST_F(LinkTest, RegCodeOfIgnoresCaseButNotBlanks)
{
    makeRunning(false);
    // Letters and names belong together by position: the first letter in sAvail_Regs[0] goes with
    // the name in sAvail_Regs[1]. A name that is not found gives an empty string.
    EXPECT_EQ(link().RegCodeOf("..fuel."), "F");
    EXPECT_EQ(link().RegCodeOf(".HOUR..1"), "H");
    EXPECT_EQ(link().RegCodeOf(" ..FUEL."), "");
    EXPECT_EQ(link().RegCodeOf("NOPE"), "");
}

TEST_F(LinkTest, ResetLinkRestoresTheStartingState)
{
    makeRunning();
    // The fields are first given values that differ from the starting ones, since otherwise a
    // reset that skipped one of them would go unnoticed.
    link().sTxQueue = MakeFrame("AbKUC");
    link().sRegValue[1] = "5";
    link().rUpdateInterval[1] = 2;
    link().ZEL_PowerUpState = false;
    link().ResetLink();
    EXPECT_EQ(link().nCurPort, 0);
    EXPECT_FALSE(link().UpdateTimerEnabled());
    EXPECT_TRUE(link().sTxQueue.empty());
    EXPECT_EQ(link().sZELaddress, ' ');
    // The list of registers to poll has a fixed length of 25 places, and blank is the unused
    // state. The reset fills it with blanks instead of emptying it.
    EXPECT_EQ(link().sSpec_RegCodes, std::string(25, ' '));
    EXPECT_EQ(link().sRegValue[1], "n.a.");
    EXPECT_EQ(link().rUpdateInterval[1], kNeverStale);
    EXPECT_TRUE(link().sAvail_Regs[0].empty());
    EXPECT_TRUE(link().ZEL_PowerUpState);
    EXPECT_FALSE(link().ZEL_RegUpdActive);
    EXPECT_EQ(box().receiveThreshold, 1);  // a setting of the port, not of the link
}

TEST_F(LinkTest, HangUpClosesThePortOnceAndForgetsTheTripmeter)
{
    makeRunning();
    link().ZEL_RegUpdActive = true;
    link().Transmit(MakeFrame("AbRV?F"));
    link().Transmit(MakeFrame("AbRV?G"));
    link().ZEL_Txm();
    // The link now has something of everything a hang-up must clear: a frame awaiting its answer,
    // another in the queue, half a line received and a running timer.
    port->deliver("\x02 ARVA");
    settle();
    ASSERT_TRUE(box().bTxBusy);

    // The line is marked as gone before the event is raised, so the port is already dead when the
    // link handles it.
    line->hungUp = true;
    port->raise(kEventHangUp);
    EXPECT_FALSE(link().PortIsOpen());
    EXPECT_EQ(line->closes, 1);
    EXPECT_TRUE(link().bTripLost);
    EXPECT_FALSE(link().TripPresent());
    EXPECT_FALSE(link().UpdateTimerEnabled());
    EXPECT_TRUE(link().sTxQueue.empty());
    EXPECT_TRUE(box().sRxBuffer.partial().empty());
    EXPECT_FALSE(box().bTxBusy);

    port->raise(kEventHangUp);  // the notifications that follow change nothing
    EXPECT_EQ(line->closes, 1);

    link().ResetLink();  // a new search starts from a clean link
    EXPECT_FALSE(link().bTripLost);
}

TEST_F(LinkTest, QueuedLineThatCannotBeWrittenWaitsForNoAnswer)
{
    makeRunning(false);
    link().ZEL_RegUpdActive = true;
    const std::uint64_t ticket = link().Transmit(MakeFrame("AbRV?F"));
    // One write fails, and the frame leaves the queue without being tried again. The link must not
    // become busy over it, or the next frame would wait three ticks for an answer to a line that
    // was never sent. The ticket counts as settled as well.
    line->failingWrites = 1;
    link().ZEL_Txm();
    EXPECT_FALSE(box().bTxBusy);
    EXPECT_TRUE(link().sTxQueue.empty());
    link().WaitUntilWritten(ticket, 0);  // settled: returns at once
}

TEST_F(LinkTest, OverlongInputIsDroppedAsNoise)
{
    makeRunning(false);
    port->deliver(std::string(40000, 'x'));
    settle();
    EXPECT_TRUE(box().sRxBuffer.partial().empty());
    EXPECT_FALSE(box().bTxBusy);
    // "still noise" and its line feed are the end of the dropped line. Without a terminator the
    // good answer would be taken as part of the noise.
    port->deliver("still noise\n" + answer("RVAF 45.0 L"));
    settle();
    EXPECT_EQ(link().sRegValue[1], " 45.0 L");
}

TEST_F(LinkTest, OverlongFrameIsNotWritten)
{
    ASSERT_EQ(link().OpenPort(1), 0);
    // The zeros alone reach the longest line allowed, so the frame is longer than that. The link
    // is not running here, which means a frame of normal length would have been written at once.
    link().Transmit(MakeFrame("AbM4?E" + std::string(kMaxLineLength, '0') + "1"));
    EXPECT_TRUE(line->written.empty());
}

TEST_F(LinkTest, WaitUntilWrittenLastsTillTheFrameLeavesTheQueue)
{
    makeRunning();
    link().ZEL_RegUpdActive = true;
    link().Transmit(MakeFrame("AbKUC"));  // unanswered: frees the link on the third tick
    link().ZEL_Txm();
    // The second frame is queued behind one that gets no answer, so it goes out on the third tick.
    // Those ticks come from the real timer, so the wait has to keep the thread's events running.
    // The 5000 is an upper limit that the test does not expect to reach.
    const std::uint64_t ticket = link().Transmit(MakeFrame("AbRV?F"));
    link().WaitUntilWritten(ticket, 5000);
    ASSERT_EQ(line->written.size(), 2U);
    EXPECT_EQ(line->written[1], MakeFrame("AbRV?F"));
}

// A frame that settles at once (refused as overlong, or written directly
// because the queue no longer runs) while an earlier frame still waits in the
// queue: the wait for the earlier frame lasts till it has gone out.
TEST_F(LinkTest, FrameSettledAtOnceDoesNotEndTheWaitForAQueuedOne)
{
    const std::function<void()> settledAtOnce[] = {
        [] { link().Transmit(MakeFrame("AbM4?E" + std::string(kMaxLineLength, '0') + "1")); },
        [] {
            link().ZEL_RegUpdActive = false;  // the queue stops: written directly
            link().Transmit(MakeFrame("AbRV?G"));
        },
    };
    for (std::size_t i = 0; i < std::size(settledAtOnce); ++i) {
        SCOPED_TRACE(i);
        makeRunning(false);
        link().ZEL_RegUpdActive = true;
        const std::string queued = MakeFrame("AbRV?F");
        const std::uint64_t ticket = link().Transmit(queued);
        settledAtOnce[i]();
        // makeRunning(false) leaves the timer off, so the queued frame goes out through this call
        // and not before, 50 ms into the wait. A wait that ended early would return with the frame
        // still in the queue, and the search below would not find it.
        QTimer::singleShot(50, [] { link().ZEL_Txm(); });
        link().WaitUntilWritten(ticket, 5000);
        // The frame is searched for rather than expected at a fixed place, because in the second
        // case the directly written frame comes before it.
        EXPECT_NE(std::find(line->written.begin(), line->written.end(), queued), line->written.end());
        link().ResetLink();
        link().ClosePort();
        box().bTxBusy = false;  // the written frame got no answer
        line->written.clear();
    }
}

// Messages of the link's category while alive.
class LinkLogCapture {
public:
    // The message handler belongs to the whole process, not to this object, so the one found here
    // is kept and put back by the destructor.
    LinkLogCapture() { previous_ = qInstallMessageHandler(&LinkLogCapture::handle); }
    ~LinkLogCapture()
    {
        qInstallMessageHandler(previous_);
        // Clearing the filter rules switches off what a test has enabled, so that the log does not
        // stay on for the tests that follow.
        QLoggingCategory::setFilterRules(QString());
    }
    // A copy would put the old handler back a second time, possibly while the other object was
    // still capturing.
    LinkLogCapture(const LinkLogCapture&) = delete;
    LinkLogCapture& operator=(const LinkLogCapture&) = delete;
    static QStringList& messages()
    {
        // The handler is a plain function without an object, so the list has to be static. It
        // outlives each capture, which is why the test empties it before use.
        static QStringList list;
        return list;
    }
    static bool has(const QString& text)
    {
        return std::any_of(messages().begin(), messages().end(), [&](const QString& m) { return m.contains(text); });
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& message)
    {
        // Messages of other categories are swallowed while the capture lives: they are neither
        // stored nor passed on to the previous handler.
        if (context.category && QLatin1String(context.category) == QLatin1String("trip.link"))
            messages().append(message);
    }
    QtMessageHandler previous_;
};

TEST_F(LinkTest, LogIsOffByDefaultAndRecordsTheLinkWhenOn)
{
    const LinkLogCapture capture;
    LinkLogCapture::messages().clear();
    // One run produces each event the log should mention: a port held by others, a frame sent, a
    // good and a corrupt answer, and a hang-up. It runs once with the log off and once with it on,
    // so the silence of the first run is not due to a lack of events.
    const auto exercise = [this] {
        line->heldByOthers = {"/fake/3"};
        link().OpenPort(3);
        makeRunning(false);
        link().Transmit(MakeFrame("AbRV?F"));
        std::string corrupt = answer("RVAF 45");
        corrupt[corrupt.size() - 2] = static_cast<char>(corrupt[corrupt.size() - 2] ^ 1);
        port->deliver(answer("RVAF 44") + corrupt);
        settle();
        line->hungUp = true;
        port->raise(kEventHangUp);
    };
    exercise();
    EXPECT_TRUE(LinkLogCapture::messages().isEmpty()) << LinkLogCapture::messages().join('\n').toStdString();

    EnableLinkLog();
    // The first run left the line hung up, so it has to be restored before the port can be used
    // again.
    line->hungUp = false;
    exercise();
    EXPECT_TRUE(LinkLogCapture::has(QStringLiteral("open COM3 (/fake/3): held by another program")));
    EXPECT_TRUE(LinkLogCapture::has(QStringLiteral("sent <STX>AbRV?F")));
    EXPECT_TRUE(LinkLogCapture::has(QStringLiteral("received <STX> ARVAF 44")));
    EXPECT_TRUE(LinkLogCapture::has(QStringLiteral("register line dropped (checksum wrong)")));
    EXPECT_TRUE(LinkLogCapture::has(QStringLiteral("hung up")));

    ASSERT_EQ(link().OpenPort(1), 0);
    line->hungUp = false;
    // No responder is set, so the single try runs through its whole 500 ms window and leaves its
    // message in the log.
    link().SendAndWait("@bRM?", "RMA", 1);
    EXPECT_TRUE(LinkLogCapture::has(QStringLiteral("no answer \"RMA\" within 500 ms")));
}

// ---- synchronous exchange ----

class SendAndWaitTest : public LinkFixture {
protected:
    void SetUp() override
    {
        // The base class has to go first, as it installs the scripted port and the port table that
        // OpenPort needs.
        LinkFixture::SetUp();
        ASSERT_EQ(link().OpenPort(1), 0);
    }
    // The far end answers each write with the next scripted reply.
    void script(std::vector<std::vector<std::string>> replies)
    {
        // The queue is shared because the responder outlives this call and takes one entry off at
        // each write. An entry is a list of chunks that arrive as separate reads. Once the entries
        // are used up, the far end stays silent.
        auto queue = std::make_shared<std::deque<std::vector<std::string>>>(replies.begin(), replies.end());
        line->responder = [queue](const std::string&) {
            if (queue->empty())
                return std::vector<std::string>{};
            auto reply = queue->front();
            queue->pop_front();
            return reply;
        };
    }
};

TEST_F(SendAndWaitTest, SilentPeerGivesEmptyAfterAllTries)
{
    const auto start = Clock::now();
    EXPECT_EQ(link().SendAndWait("@bRM?", "RMA", 3), "");
    const double seconds = SecondsSince(start);
    EXPECT_EQ(line->written, std::vector<std::string>(3, MakeFrame("@bRM?")));
    // Three tries of 500 ms make 1.5 seconds, less a small tolerance. The upper limit is wide to
    // allow for a slow machine.
    EXPECT_GE(seconds, 1.45);
    EXPECT_LT(seconds, 3.0);
    // The exchange reads the port itself and has to leave the notifications working, or lines
    // arriving afterwards would go unnoticed.
    EXPECT_FALSE(line->notificationsBlocked);
}

TEST_F(SendAndWaitTest, BadChecksumThenCleanAnswer)
{
    std::string bad = answer("RMA1");
    bad[bad.size() - 2] = static_cast<char>(bad[bad.size() - 2] ^ 1);
    // The corrupt answer uses up the first try and the good one comes on the second, so two of the
    // three tries are written.
    script({{bad}, {answer("RMA1")}});
    EXPECT_EQ(link().SendAndWait("@bRM?", "RMA", 3), answer("RMA1"));
    EXPECT_EQ(line->written.size(), 2U);
}

TEST_F(SendAndWaitTest, ResultStartsThreeBeforeTheCode)
{
    // These lines have no start character, so MakeFrame cannot build them. The checksum is taken
    // over the bare text, which matches what the exchange returns in these cases.
    const auto selfChecked = [](const std::string& text) { return text + static_cast<char>(MakeChecksum(text)) + "\n"; };
    struct Case {
        std::string received;
        std::string expected;
    };
    // Positions count from 1, and the result starts three characters before the code, but never
    // before the text itself. In the usual frame the code is at 4, so the result starts at 1, the
    // start character. With "noise" in front the code moves to 9 and the result starts at 6, just
    // behind those five letters.
    const Case cases[] = {
        {selfChecked("RMA1"), selfChecked("RMA1")},      // code at position 1
        {selfChecked("xRMA1"), selfChecked("xRMA1")},    // position 2
        {selfChecked("xyRMA1"), selfChecked("xyRMA1")},  // position 3
        {answer("RMA1"), answer("RMA1")},                // position 4: the usual frame
        {"noise" + answer("RMA1"), answer("RMA1")},      // text before the STX is cut off
    };
    for (const Case& c : cases) {
        line->written.clear();
        script({{c.received}});
        EXPECT_EQ(link().SendAndWait("@bRM?", "RMA", 1), c.expected);
    }
}

TEST_F(SendAndWaitTest, HowTheAnswerArrivesDecides)
{
    const std::string frame = answer("M4AE00=003232003232");
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::string expected;
    };
    // What follows the line feed matters by when it arrives. In the same read, "xyz" leaves text
    // that does not end in a line feed, and the exchange gives nothing. In a later read, the
    // answer was already complete and has been returned. A returned request does not contain the
    // code "M4A" and is passed over.
    const Case cases[] = {
        {"one read", {frame}, frame},
        {"split over reads", {frame.substr(0, 3), frame.substr(3, 9), frame.substr(12)}, frame},
        {"our request comes back first", {MakeFrame("AbM4?E0"), frame}, frame},
        {"characters behind the LF in the same read", {frame + "xyz"}, ""},
        {"characters behind the LF in a later read", {frame, "xyz"}, frame},
        {"an answer with another code", {answer("RVAF 1")}, ""},
    };
    for (const Case& c : cases) {
        script({c.chunks});
        EXPECT_EQ(link().SendAndWait("AbM4?E0", "M4A", 1), c.expected) << c.what;
    }
}

TEST_F(SendAndWaitTest, LateAnswerToAnotherRequestIsPassedOver)
{
    // Both answers begin with M4A, so the code alone cannot separate them. The item number does:
    // the request asks for E28 and the late answer speaks of E00. Taking it would hand the caller
    // the values of another item.
    const std::string late = answer("M4AE00=001002003004");
    const std::string ours = answer("M4AE28=005006007008");
    struct Case {
        const char* what;
        std::vector<std::string> chunks;
        std::string expected;
    };
    const Case cases[] = {
        {"late answer first", {late, ours}, ours},
        {"late answer only", {late}, ""},
        {"late answer and ours in one read", {late + ours}, ours},
    };
    for (const Case& c : cases) {
        script({c.chunks});
        EXPECT_EQ(link().SendAndWait("AbM4?E28", "M4A", 1), c.expected) << c.what;
    }
}

TEST_F(SendAndWaitTest, FailedWriteEndsTheExchangeAtOnce)
{
    for (bool shortWrite : {false, true}) {
        line->written.clear();
        line->waits = 0;
        // Just the first write fails, and good replies are scripted. A second try would therefore
        // succeed, and the empty result shows that none was made.
        line->failingWrites = 1;
        line->failShort = shortWrite;
        script({{answer("RMA1")}, {answer("RMA1")}});
        EXPECT_EQ(link().SendAndWait("@bRM?", "RMA", 3), "") << shortWrite;
        EXPECT_EQ(line->waits, 0) << shortWrite;  // no answer window was waited for
        EXPECT_LE(line->written.size(), 1U) << shortWrite;
    }
}

TEST_F(SendAndWaitTest, OverlongRequestIsRefusedUnwritten)
{
    EXPECT_EQ(link().SendAndWait("AbM4?E" + std::string(2 * kMaxLineLength, '0') + "1", "M4A", 3), "");
    EXPECT_TRUE(line->written.empty());
    // No answer window was opened either: the request is turned down before the exchange starts,
    // and the three tries do not apply.
    EXPECT_EQ(line->waits, 0);
}

TEST_F(SendAndWaitTest, DeviceGoneDuringTheWaitClosesThePort)
{
    // During a search the port is passed over; with a tripmeter on it, the
    // tripmeter is lost and its objects search again.
    for (const std::uint8_t typeCode : {0, 129}) {
        // The reset also clears bTripLost, so the flag checked below comes from this round alone.
        // The device loss of the first round closes the port, and the second round has to open it
        // again.
        link().ResetLink();
        if (!link().PortIsOpen()) {
            ASSERT_EQ(link().OpenPort(1), 0);
        }
        link().bIsZELTrip[1] = typeCode;
        line->written.clear();
        line->hungUp = false;
        line->responder = [this](const std::string&) {
            // The device disappears inside the write, so the request itself succeeds and the loss
            // is met while waiting. Of the three tries just one is written, as there is no port
            // left for the others.
            line->hungUp = true;  // gone right after the request
            return std::vector<std::string>{};
        };
        EXPECT_EQ(link().SendAndWait("@bRM?", "RMA", 3), "");
        EXPECT_FALSE(link().PortIsOpen());
        EXPECT_EQ(link().bTripLost, typeCode != 0);
        EXPECT_EQ(line->written.size(), 1U);
    }
}

TEST_F(SendAndWaitTest, EndsOnTimeAcrossMidnight)
{
    // The window of 500 ms ends 0.3 seconds after midnight. An end time kept as 86400.3 would
    // never be reached by a clock that starts again at 0, and the wait would not end.
    clock.startAt(86399.8);
    const auto start = Clock::now();
    EXPECT_EQ(link().SendAndWait("@bRM?", "RMA", 1), "");
    const double seconds = SecondsSince(start);
    EXPECT_GE(seconds, 0.45);
    EXPECT_LT(seconds, 3.0);
}

// ---- pause ----

TEST_F(LinkTest, PauseOfZeroReturnsWithoutProcessingEvents)
{
    bool ran = false;
    // A timer of 0 ms fires as soon as events are processed. It stays pending through both empty
    // pauses and runs in the pause of 1 ms, which shows that it was ready all along.
    QTimer::singleShot(0, [&ran] { ran = true; });
    link().Pause(0);
    link().Pause(-5);
    EXPECT_FALSE(ran);
    link().Pause(1);
    EXPECT_TRUE(ran);
}

TEST_F(LinkTest, PauseRunsTheThreadsEventsAndEndsOnTimeAcrossMidnight)
{
    // The pause begins 0.1 seconds before midnight and ends 0.2 seconds after it, so its end
    // cannot be found by comparing plain times of day.
    clock.startAt(86399.9);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    const auto start = Clock::now();
    link().Pause(300);
    const double seconds = SecondsSince(start);
    EXPECT_GE(seconds, 0.29);
    EXPECT_LT(seconds, 3.0);
    // At 20 ms each, about 15 ticks fit into the pause. Five are enough to show that events ran,
    // with room for a loaded machine.
    EXPECT_GE(ticks, 5);
}

TEST_F(LinkTest, PauseAfterTheApplicationWasToldToQuitStillBlocks)
{
    // A host that quits and calls the component once more on its way out:
    // from the quit on, a nested event loop returns at once.
    double cpu = 0;
    double wall = 0;
    bool ran = false;
    // The outer call runs inside exec, so the quit and the pause happen while the main loop is
    // still on the stack. The results go into variables and are checked after exec has returned.
    QTimer::singleShot(0, [&] {
        QCoreApplication::quit();
        // Queued after the quit, so that it can run nowhere but in the pause or later. It shows
        // that the pause still handles events once nested loops return at once.
        QTimer::singleShot(0, [&ran] { ran = true; });
        const double cpu0 = ThreadCpuSeconds();
        const auto start = Clock::now();
        link().Pause(600);
        cpu = ThreadCpuSeconds() - cpu0;
        wall = SecondsSince(start);
    });
    QCoreApplication::exec();
    EXPECT_GE(wall, 0.59);
    EXPECT_LT(cpu, 0.2);  // a spinning wait burns the whole pause
    EXPECT_TRUE(ran);     // events still run
}

// ---- poll step of the timer tick ----

class PollTest : public LinkFixture {
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        // The timer stays off, so ticks come from the OnTimer calls of the tests and can be
        // counted exactly.
        makeRunning(false);
        link().rUpdateInterval[1] = 0.0F;  // F: requested at each of its steps
        link().rUpdateInterval[2] = 0.0F;
        link().rUpdateInterval[3] = 0.0F;
    }
    // Runs the ticks up to and including the next poll step; returns what
    // that step wrote (the link is free by then).
    std::string nextPollStep()
    {
        // A poll step falls on each 226th tick. The count of written lines is taken after 225 of
        // them, so what the last tick writes is told apart from anything sent earlier. The
        // previous request gets no answer here and has long been given up by then. If the number
        // of ticks per step changes, this loop has to change with it.
        for (int i = 0; i < 225; ++i)
            link().OnTimer();
        const std::size_t before = line->written.size();
        link().OnTimer();
        return line->written.size() > before ? line->written.back() : std::string();
    }
};

TEST_F(PollTest, NamedRegistersAreExaminedInTurn)
{
    link().sSpec_RegCodes = "FGH" + std::string(22, ' ');
    // After H come 22 blanks. The fourth step runs over them, wraps to position 1 and finds F
    // within the same step, so no step is lost between the rounds.
    const std::string expected[] = {"F", "G", "H", "F", "G"};
    for (const std::string& letter : expected)
        EXPECT_EQ(nextPollStep(), MakeFrame("AbRV?" + letter));
}

TEST_F(PollTest, BlankPositionsAreSkippedWithinAStep)
{
    // H stands at position 5. The first step skips four blanks to reach it. The second goes from 6
    // to 25, wraps to 1 and ends there without a request. The third carries on from 2 and finds H
    // again.
    link().sSpec_RegCodes = std::string(4, ' ') + "H" + std::string(20, ' ');
    EXPECT_EQ(nextPollStep(), MakeFrame("AbRV?H"));
    // The search runs off the end, wraps to position 1 and finds it blank.
    EXPECT_EQ(nextPollStep(), "");
    EXPECT_EQ(nextPollStep(), MakeFrame("AbRV?H"));
}

TEST_F(PollTest, FreshRegistersAreNotAskedFor)
{
    link().sSpec_RegCodes = "FG" + std::string(23, ' ');
    link().rUpdateInterval[1] = kNeverStale;
    // A fresh register uses up its step: the search does not move on to G within it. The third
    // step wraps round to F, which is still fresh, and again sends nothing.
    EXPECT_EQ(nextPollStep(), "");  // F is fresh
    EXPECT_EQ(nextPollStep(), MakeFrame("AbRV?G"));
    EXPECT_EQ(nextPollStep(), "");
}

TEST_F(PollTest, BlankListSendsNothing)
{
    // With no letter to find, each step has to give up after wrapping round instead of searching
    // on for ever.
    for (int step = 0; step < 3; ++step)
        EXPECT_EQ(nextPollStep(), "");
    EXPECT_TRUE(line->written.empty());
}

TEST_F(PollTest, WithoutATripmeterTheTickDoesNothing)
{
    // F is listed and stale, so the missing tripmeter is the one thing that keeps the request
    // back. The tick count stays at 0, which shows that the tick returns before it counts.
    link().sSpec_RegCodes = "F" + std::string(24, ' ');
    link().bIsZELTrip[1] = 0;
    EXPECT_EQ(nextPollStep(), "");
    EXPECT_EQ(box().nTickCount, 0);
}

}  // namespace
}  // namespace trip::testing
