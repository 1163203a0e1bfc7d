// The simulator as a client sees it: through its pseudo-terminal.
#include "hexor_sim.h"
#include "pty_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;
using hexorsim::Fault;
using hexorsim::Options;
using hexorsim::Simulator;
using simtest::AnswerPayload;
using simtest::PtyClient;
using simtest::WireFrame;
using simtest::WireSound;

// How long a test waits to be sure that no answer comes.
constexpr auto kQuiet = 150ms;

// A started simulator with a client on its device, the usual setting of these tests.
struct Running {
    explicit Running(Options options = {}) : sim(std::move(options))
    {
        // The device path is asked for after start(), which creates the device.
        sim.start();
        client = std::make_unique<PtyClient>(sim.devicePath());
    }
    // Members are destroyed in reverse order, so the client closes its file before the simulator
    // goes. The client is held by pointer so that a test can close it early.
    Simulator sim;
    std::unique_ptr<PtyClient> client;

    // Payload of the sound answer to a request ("" when none came).
    std::string ask(const std::string& body)
    {
        // Silence gives an empty line, which is not sound and fails the test here. A test that
        // expects silence calls client->ask() directly.
        const std::string line = client->ask(body);
        EXPECT_TRUE(WireSound(line)) << body << " answered " << line;
        return AnswerPayload(line);
    }
};

// Checks the frame around an answer, whatever its text. The function returns void because
// ASSERT_GE needs that, and a failure there leaves this function but not the test that called it.
void ExpectAnswerLayout(const std::string& line, char address)
{
    // STX, one character, the address, at least one character of text, checksum and LF make six.
    // The indexes below rely on it.
    ASSERT_GE(line.size(), 6u) << line;
    EXPECT_EQ(line.front(), '\x02');
    EXPECT_NE(line[1], '\x02');
    EXPECT_NE(line[1], '\n');
    EXPECT_EQ(line[2], address);
    // A request has 'b' after its address, so this tells an answer from an echoed request.
    EXPECT_NE(line[2 + 1], 'b');
    EXPECT_TRUE(WireSound(line)) << line;
    EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
}

struct Exchange {
    std::string request;   // body after STX
    std::string expected;  // answer text after the address
};

void PrintTo(const Exchange& e, std::ostream* os) { *os << e.request << " -> " << e.expected; }

// A test name made of the letters and digits of a request.
std::string NameOf(const std::string& request, std::size_t index)
{
    // GoogleTest takes letters, digits and underscores in a test name, so "@bRM?" at index 0
    // becomes "bRM_0". The index keeps names apart that differ just in the characters dropped.
    std::string name;
    for (char c : request)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name.push_back(c);
    return name + "_" + std::to_string(index);
}

class IdentificationTest : public ::testing::TestWithParam<Exchange> {};

TEST_P(IdentificationTest, AnswersWithTheFactoryInstrument)
{
    // Each case gets a simulator of its own, so nothing written in one can show in another.
    Running running;
    const std::string line = running.client->ask(GetParam().request);
    ExpectAnswerLayout(line, 'A');
    EXPECT_EQ(AnswerPayload(line), GetParam().expected);
}

// A parameter read gives four values of three digits from the number asked for. It may start
// anywhere: 07 begins in the middle of a block, and at 30, with just two parameters left, the rest
// is filled with 000.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, IdentificationTest,
    ::testing::Values(Exchange{"@bRM?", "RMA1"},
                      Exchange{"AbRM?", "RMA1"},
                      Exchange{"AbVE?", "VEAHX-3.0b"},
                      Exchange{"AbM4?E07", "M4AE07=129129129070"},
                      Exchange{"AbM4?E0", "M4AE00=003232003232"},
                      Exchange{"AbM4?E28", "M4AE28=064192063255"},
                      Exchange{"AbM4?E30", "M4AE30=063255000000"},
                      Exchange{"AbRS?", "RSAADEFGH*"},
                      Exchange{"AbFT?G", "FTAGb.CAL.DIS"},
                      Exchange{"AbFT?F", "FTAFD..FUEL."},
                      Exchange{"AbFT?H", "FTAH5.Hour..1"},
                      Exchange{"AbRV?G", "RVAG 10000"}),
    [](const auto& info) { return NameOf(info.param.request, info.index); });

TEST(SimulatorTest, ReadsTheFactorySetupInBlocksOfFour)
{
    Running running;
    const char* const blocks[] = {"003232003232", "003232000129", "129129070000",
                                  "000000100005", "001144000000", "000000000000",
                                  "064064064128", "064192063255"};
    // Eight blocks of four cover parameters 0 to 31. The numbers below 10 are sent as one digit
    // here.
    for (int block = 0; block < 8; ++block) {
        const std::string answer = running.ask("AbM4?E" + std::to_string(block * 4));
        const auto eq = answer.find('=');
        ASSERT_NE(eq, std::string::npos) << answer;
        EXPECT_EQ(answer.substr(eq + 1), blocks[block]) << "block " << block;
    }
}

TEST(SimulatorTest, IgnoresWhatIsNotForIt)
{
    Running running;
    const std::vector<std::string> ignored = {
        "BbVE?",    // another address
        "@bVE?",    // "@" only for the identification query
        "AbXY?",    // unknown command
        "AbRV?Z",   // unknown register
        "AbM4?Q1",  // unknown parameter type
        "AbM4?E",   // no parameter number
        "A0RMA1",   // an answer, not a request
    };
    // All are sent without waiting, so one quiet period at the end covers them all.
    for (const auto& body : ignored)
        running.client->send(body);
    std::string corrupt = WireFrame("AbVE?");
    // Flips the lowest bit of the checksum, 'A' to '@'. The line keeps its shape and fails on the
    // checksum alone.
    corrupt[corrupt.size() - 2] ^= 1;
    running.client->write(corrupt);
    // The wait also gives the simulator time to take in every frame before they are counted.
    EXPECT_EQ(running.client->readSome(kQuiet), "");
    // All of them were received all the same.
    EXPECT_EQ(running.sim.receivedFrames().size(), ignored.size() + 1);
    EXPECT_EQ(running.sim.receivedFrames().back(), corrupt);
}

TEST(SimulatorTest, AnswersWithTheConfiguredIdentity)
{
    Options options;
    options.typeCode = 6;
    options.version = "V2.9";
    options.address = 'Q';
    // The type code shows up as parameter 7 and this entry as parameter 12; the parameters after
    // them keep their factory values in the answers below.
    options.setup[12] = 21;
    Running running(options);

    const std::string id = running.client->ask("@bRM?");
    ExpectAnswerLayout(id, 'Q');
    EXPECT_EQ(running.ask("QbVE?"), "VEAV2.9");
    EXPECT_EQ(running.ask("QbM4?E07"), "M4AE07=006129129070");
    EXPECT_EQ(running.ask("QbM4?E12"), "M4AE12=021000100005");
    // The factory address is no longer served once another is configured.
    EXPECT_EQ(running.client->ask("AbVE?", kQuiet), "");
}

struct ParameterWrite {
    std::string request;
    std::string answer;
    int number;
    int value;  // what the parameter holds afterwards
};

void PrintTo(const ParameterWrite& w, std::ostream* os) { *os << w.request << " -> " << w.answer; }

class ParameterWriteTest : public ::testing::TestWithParam<ParameterWrite> {};

// Looks at a write from three sides: its answer, the value the simulator holds, and a later read,
// which must repeat the answer exactly.
TEST_P(ParameterWriteTest, IsAnsweredInTheReadForm)
{
    Running running;
    const auto& c = GetParam();
    EXPECT_EQ(running.ask(c.request), c.answer);
    EXPECT_EQ(running.sim.parameter(c.number), c.value);
    EXPECT_EQ(running.ask("AbM4?E" + std::to_string(c.number)), c.answer);
}

// The last three digits are the value and what stands before them is the number: "12021" sets 12
// to 21, and "0003" sets 0 to 3. A refused value is still answered, with the old one: 256 leaves
// parameter 10 at 70.
INSTANTIATE_TEST_SUITE_P(
    Writes, ParameterWriteTest,
    ::testing::Values(ParameterWrite{"AbM1SE12021", "M4AE12=021000100005", 12, 21},
                      ParameterWrite{"AbM1SE0003", "M4AE00=003232003232", 0, 3},
                      ParameterWrite{"AbM1SE005", "M4AE00=005232003232", 0, 5},  // no number: parameter 0
                      ParameterWrite{"AbM1SE31200", "M4AE31=200000000000", 31, 200},
                      ParameterWrite{"AbM1SE07131", "M4AE07=131129129070", 7, 131},
                      ParameterWrite{"AbM1SE10256", "M4AE10=070000000000", 10, 70}),  // not a byte: kept
    [](const auto& info) { return NameOf(info.param.request, info.index); });

TEST(SimulatorTest, ParameterAccessFromOutside)
{
    Running running;
    // Set behind the client's back, the value has to appear in the next answer over the line.
    running.sim.setParameter(22, 17);
    EXPECT_EQ(running.ask("AbM4?E22"), "M4AE22=017000064064");
    EXPECT_EQ(running.sim.parameter(7), 129);
    // Other parameter types are separate from the setup.
    EXPECT_EQ(running.ask("AbM1SX7100"), "M4AX07=100000000000");
    EXPECT_EQ(running.ask("AbM1SP3100"), "M4AP03=000000000000");  // "P" cannot be written
    // Number 7 was written under type X, and the setup parameter of the same number must not have
    // moved.
    EXPECT_EQ(running.sim.parameter(7), 129);
}

TEST(SimulatorTest, RegisterWritesAndReads)
{
    Running running;
    struct Case {
        std::string write;  // sent first, never answered
        std::string read;
        std::string expected;
    };
    // The cases share one instrument and build on each other: 999999 comes from the third write
    // and has to outlast the three refused ones. Between them they show 333 and 999999 as accepted
    // limits. The registers D and E take tenths, so 123 reads as 12.3.
    const std::vector<Case> cases = {
        {"AbRVSG12345", "AbRV?G", "RVAG 12345"},
        {"AbRVSG 333", "AbRV?G", "RVAG   333"},
        {"AbRVSG+999999", "AbRV?G", "RVAG999999"},
        {"AbRVSG332", "AbRV?G", "RVAG999999"},      // below the range: kept
        {"AbRVSG1000000", "AbRV?G", "RVAG999999"},  // above the range: kept
        {"AbRVSGabc", "AbRV?G", "RVAG999999"},
        {"AbRVSH123456", "AbRV?H", "RVAH12.34.5"},  // seconds may tick on
        {"AbRVSD000123", "AbRV?D", "RVAD  12.3"},
        {"AbRVSE-00005", "AbRV?E", "RVAE  -0.5"},
    };
    for (const auto& c : cases) {
        running.client->send(c.write);
        // Only the start is compared, as long as the expected text. This leaves the last digit of
        // the clock free.
        EXPECT_EQ(running.ask(c.read).substr(0, c.expected.size()), c.expected) << c.write;
    }
    EXPECT_EQ(running.sim.registerValue('G'), "999999");

    // A text set this way is sent as it is, without padding; an empty one gives an answer that
    // ends after the register letter.
    running.sim.setRegisterValue('F', "  45");
    EXPECT_EQ(running.ask("AbRV?F"), "RVAF  45");
    running.sim.setRegisterValue('F', "");
    EXPECT_EQ(running.ask("AbRV?F"), "RVAF");
}

TEST(SimulatorTest, AddedRegistersAreListedAndAnswered)
{
    Running running;
    // The letter, name, type character and value come back in three different answers: the list,
    // the format and the reading.
    running.sim.addRegister('T', ".Temp.", '9', " 21");
    EXPECT_EQ(running.ask("AbRS?"), "RSAADEFGHT*");
    EXPECT_EQ(running.ask("AbFT?T"), "FTAT9.Temp.");
    EXPECT_EQ(running.ask("AbRV?T"), "RVAT 21");
}

TEST(SimulatorTest, KeysAreRecordedAndChangeTheDisplay)
{
    Running running;
    // Key messages get no answer, so they can be sent in one go without reading in between.
    for (const char* body : {"AbKDCB3", "AbKUC", "AbKDCB2", "AbKUC", "AbKDCB2", "AbKUC"})
        running.client->send(body);
    // Because requests are handled in order, this answer also proves that the keys are in the
    // record read below. From mode 1 they lead to 4, 1 and 2.
    EXPECT_EQ(running.ask("AbRM?"), "RMA2");  // the answer comes after all the keys
    EXPECT_EQ(running.sim.keyEvents(),
              (std::vector<std::string>{"KDCB3", "KUC", "KDCB2", "KUC", "KDCB2", "KUC"}));
    EXPECT_EQ(running.sim.displayMode(), '2');
}

TEST(SimulatorTest, EchoReturnsTheRequestBeforeTheAnswer)
{
    Options options;
    options.echo = true;
    Running running(options);
    const std::string request = WireFrame("AbVE?");
    running.client->write(request);
    // The echo must be the request byte for byte, and it comes as a line of its own ahead of the
    // answer.
    EXPECT_EQ(running.client->readLine(), request);
    EXPECT_EQ(AnswerPayload(running.client->readLine()), "VEAHX-3.0b");

    // Frames for nobody come back as well, unanswered.
    running.client->send("BbVE?");
    EXPECT_EQ(running.client->readLine(), WireFrame("BbVE?"));
    EXPECT_EQ(running.client->readLine(kQuiet), "");
}

TEST(SimulatorFaultTest, SilentAnswersNothingButListens)
{
    Running running;
    running.sim.setFault(Fault::Silent);
    EXPECT_EQ(running.client->ask("@bRM?", kQuiet), "");
    // Silence concerns the answers alone: the request is still recorded, which lets a test tell a
    // silent instrument from a lost request.
    EXPECT_EQ(running.sim.receivedFrames(), std::vector<std::string>{WireFrame("@bRM?")});
    running.sim.clearReceived();
    EXPECT_TRUE(running.sim.receivedFrames().empty());

    running.sim.setFault(Fault::None);
    EXPECT_EQ(running.ask("@bRM?"), "RMA1");
}

TEST(SimulatorFaultTest, CorruptChecksumsForAGivenNumberOfAnswers)
{
    Running running;
    // Set before the fault is switched on, so that the very first answer is already counted.
    running.sim.setBadChecksumCount(2);
    running.sim.setFault(Fault::BadChecksum);
    for (int i = 0; i < 2; ++i) {
        const std::string line = running.client->ask("AbVE?");
        ASSERT_GE(line.size(), 3u);
        EXPECT_FALSE(WireSound(line)) << i;
        // The text stays correct and the false checksum stays within '?' to '~', so a client can
        // notice the damage by the checksum comparison alone.
        EXPECT_EQ(AnswerPayload(line), "VEAHX-3.0b");
        const char check = line[line.size() - 2];
        EXPECT_TRUE(check >= '?' && check <= '~');
    }
    EXPECT_TRUE(WireSound(running.client->ask("AbVE?")));

    // Zero lifts the limit. The fault itself is still set from above, so the answers turn bad
    // again without another setFault().
    running.sim.setBadChecksumCount(0);  // all of them
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(WireSound(running.client->ask("AbVE?"))) << i;
}

TEST(SimulatorFaultTest, SplitAnswersArriveInPieces)
{
    Running running;
    running.sim.setFault(Fault::SplitAnswers);
    // A reader that is slow to run may still get the pieces together, so the
    // split is looked for over a few answers.
    int partial = 0;
    for (int i = 0; i < 3; ++i) {
        running.client->send("AbM4?E0");
        // readSome() gives what a single read returned, so a piece without LF shows the split. If
        // the whole line came at once, the readLine() below waits out its timeout and adds
        // nothing.
        const std::string first = running.client->readSome(1000ms);
        ASSERT_FALSE(first.empty());
        if (first.find('\n') == std::string::npos)
            ++partial;
        const std::string line = first + running.client->readLine();
        EXPECT_TRUE(WireSound(line));
        EXPECT_EQ(AnswerPayload(line), "M4AE00=003232003232");
    }
    EXPECT_GT(partial, 0);
}

TEST(SimulatorFaultTest, NoiseComesBetweenFrames)
{
    Running running;
    running.sim.setFault(Fault::Noise);
    // ask() drops what comes before the STX, so these answers have to be sound in spite of the
    // noise.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(WireSound(running.client->ask("AbRV?G"))) << i;
    running.client->send("AbVE?");
    // readLine() keeps the noise in front, unlike ask(), so it can be looked at here.
    const std::string line = running.client->readLine();
    const auto stx = line.find('\x02');
    ASSERT_NE(stx, std::string::npos);
    EXPECT_GT(stx, 0u);  // noise first
    // The noise must not contain an STX, or a client would take it for the start of a frame.
    EXPECT_EQ(line.find('\x02', stx + 1), std::string::npos);
    EXPECT_TRUE(WireSound(line.substr(stx)));
    EXPECT_EQ(AnswerPayload(line.substr(stx)), "VEAHX-3.0b");
}

TEST(SimulatorFaultTest, LateAnswersComeAfterTheWindowAndInOrder)
{
    Running running;
    running.sim.setFault(Fault::Late);
    // Two requests at once: both are taken as they come and answered late,
    // in their order.
    running.client->send("AbVE?");
    running.client->send("AbM4?E0");
    // 400 ms is well inside the delay, so a byte arriving here would mean an answer that was not
    // held back.
    EXPECT_EQ(running.client->readSome(400ms), "");  // held back for 700 ms
    const std::string first = running.client->readLine(2000ms);
    const std::string second = running.client->readLine(2000ms);
    EXPECT_TRUE(WireSound(first));
    EXPECT_EQ(AnswerPayload(first), "VEAHX-3.0b");
    EXPECT_TRUE(WireSound(second));
    EXPECT_EQ(AnswerPayload(second), "M4AE00=003232003232");

    running.sim.setFault(Fault::None);
    EXPECT_EQ(AnswerPayload(running.client->ask("AbVE?")), "VEAHX-3.0b");
}

TEST(SimulatorFaultTest, HangUpEndsEveryOpenFileButNotTheDevice)
{
    Running running;
    // A second open file beside the client's, read directly so that the end of file can be told
    // from silence.
    const int held = ::open(running.sim.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(held, 0);
    running.sim.setFault(Fault::HangUp);
    char byte = 0;
    // On a non-blocking file 0 means end of file; a line that is merely quiet would give -1. The
    // read follows setFault() at once, so the hang-up must be complete when that call returns.
    EXPECT_EQ(::read(held, &byte, 1), 0);  // end of file
    EXPECT_EQ(::write(held, "x", 1), -1);
    ::close(held);

    // Plugged in again: the same device, or without the privilege to hang up
    // a terminal, a new one.
    PtyClient again(running.sim.devicePath());
    EXPECT_TRUE(WireSound(again.ask("@bRM?")));
}

// Whether the line hangs up at the request named by hangUpOn, and only there.
bool HangsUpAtItsRequest()
{
    // Returns a result instead of asserting, because the test for the unprivileged case runs it in
    // a child process and passes it on as the exit status.
    Options options;
    options.hangUpOn = "M4?E07";
    Running running(options);
    if (running.ask("AbM4?E0") != "M4AE00=003232003232")  // another request
        return false;
    // Opened before the request is sent, so that it is there to witness the hang-up.
    const int held = ::open(running.sim.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (held < 0)
        return false;
    running.client->send("AbM4?E07");
    // poll() reports POLLHUP and POLLERR without being asked for them. Waking up for input alone
    // is not enough, so the flags are checked too.
    pollfd hangUp{held, POLLIN, 0};
    // No answer: the line hangs up.
    const bool hungUp = ::poll(&hangUp, 1, 2000) == 1 && (hangUp.revents & (POLLHUP | POLLERR)) != 0;
    ::close(held);
    return hungUp;
}

TEST(SimulatorFaultTest, HangUpOnARequestStrikesThere)
{
    EXPECT_TRUE(HangsUpAtItsRequest());
}

TEST(SimulatorFaultTest, HangUpOnARequestWithoutThePrivilegeStrikesThereToo)
{
    // Without root the test above has already covered this case, so repeating it would show
    // nothing new.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test above ran without the privilege";
    // Giving up root cannot be undone, so a child does it and the other tests keep their rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The groups go first and the user last, since after setuid() the process may no longer change
    // the others. _exit() ends the child without the test program's exit handlers or a second
    // flush of its copied output.
    if (child == 0) {
        // Root gives itself up to "nobody", who may not hang up a terminal.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        ::_exit(HangsUpAtItsRequest() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit status has a meaning only after a normal end, so a child killed by a signal has to
    // stop the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "100: could not give up the privilege";
}

// A switched-off instrument behind a live adapter: answers up to the
// request named by silentFrom, none from it on (later other requests
// included), while the device stays open.
TEST(SimulatorFaultTest, SilentFromARequestOn)
{
    Options options;
    options.silentFrom = "M4?E07";
    Running running(options);
    EXPECT_EQ(running.ask("AbM4?E0"), "M4AE00=003232003232");
    // The timeout is short because silence is the expected result and is waited out in full each
    // time.
    EXPECT_EQ(running.client->ask("AbM4?E07", 300ms), "");
    EXPECT_EQ(running.client->ask("AbM4?E0", 300ms), "");
    EXPECT_EQ(running.client->ask("AbVE?", 300ms), "");
    EXPECT_TRUE(std::filesystem::exists(running.sim.devicePath()));
}

TEST(SimulatorFaultTest, VanishedDeviceComesBackOnANewDevice)
{
    const auto link = std::filesystem::temp_directory_path() / ("hexor-vanish-" + std::to_string(::getpid()));
    Options options;
    options.linkPath = link.string();
    Running running(options);
    const std::string before = running.sim.devicePath();
    // Device and link must both be gone as soon as this call returns. The link is checked without
    // following it, since a dangling one would count as left behind.
    running.sim.setFault(Fault::Vanish);
    EXPECT_FALSE(std::filesystem::exists(before));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));

    running.sim.setFault(Fault::None);
    // The device path is asked for again, because the simulator may have another one now, and the
    // link has to point to it.
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), running.sim.devicePath());
    PtyClient again(link.string());
    EXPECT_TRUE(WireSound(again.ask("@bRM?")));
}

TEST(SimulatorTest, UnsolicitedLinesComeByThemselves)
{
    Options options;
    options.unsolicited = true;
    Running running(options);
    // This line comes without any request, ahead of the register updates.
    EXPECT_EQ(AnswerPayload(running.client->readFrame()), "PU");
    std::vector<std::string> codes;
    // H and A have the shortest interval, so both have to turn up within four lines; the other
    // registers may be among them.
    for (int i = 0; i < 4; ++i) {
        const std::string line = running.client->readFrame();
        ExpectAnswerLayout(line, 'A');
        codes.push_back(AnswerPayload(line).substr(0, 4));
    }
    EXPECT_NE(std::find(codes.begin(), codes.end(), "RVAH"), codes.end());
    EXPECT_NE(std::find(codes.begin(), codes.end(), "RVAA"), codes.end());

    running.sim.sendLine("PD");
    std::string line;
    // Register updates keep coming and may arrive first, so lines are skipped until the wanted
    // one. An empty line means that the timeout passed and ends the loop, leaving the check below
    // to fail.
    do {
        line = running.client->readFrame();
    } while (!line.empty() && AnswerPayload(line) != "PD");
    EXPECT_EQ(AnswerPayload(line), "PD");

    // A display key reports the new mode.
    running.client->send("AbKDCB2");
    // Matches any mode report here and checks the exact mode afterwards, so that a wrong mode
    // fails with its text shown.
    do {
        line = running.client->readFrame();
    } while (!line.empty() && AnswerPayload(line).rfind("RMA", 0) != 0);
    EXPECT_EQ(AnswerPayload(line), "RMA2");
}

TEST(SimulatorTest, SendLineFramesWithoutUnsolicitedUpdates)
{
    Running running;
    // The caller gives the text alone; the character before the address, the address, the checksum
    // and the LF are added on the way.
    running.sim.sendLine("RVAF 45.0");
    const std::string line = running.client->readLine();
    ExpectAnswerLayout(line, 'A');
    EXPECT_EQ(AnswerPayload(line), "RVAF 45.0");
    EXPECT_EQ(running.client->readLine(kQuiet), "");  // nothing else comes
}

TEST(SimulatorTest, PacedAnswersTakeTheirWireTime)
{
    Options options;
    options.pace = true;
    Running running(options);
    const std::string request = WireFrame("AbM4?E0");
    // Taken before the write, so that the time of the request on the line is included.
    const auto start = std::chrono::steady_clock::now();
    running.client->write(request);
    const std::string line = running.client->readLine();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WireSound(line));
    // Both frames cross the line at 1.04 ms per character.
    EXPECT_GE(took, std::chrono::microseconds(1040) * static_cast<int>(request.size() + line.size()));
}

TEST(SimulatorTest, KeepsServingAfterAClientCloses)
{
    Running running;
    // Closes the only client, so for a moment nobody has the device open, and the simulator must
    // get over that.
    running.client.reset();
    PtyClient second(running.sim.devicePath());
    EXPECT_TRUE(WireSound(second.ask("@bRM?")));
}

TEST(SimulatorTest, StopsAndRestartsOnANewDevice)
{
    Simulator sim;
    sim.start();
    // Neither a second start() nor a second stop() may do harm, and a start() after a stop() has
    // to work.
    sim.start();  // already running: no second thread
    sim.stop();
    sim.stop();
    sim.start();
    // The path is fetched after the last start(), as an earlier one may no longer be valid.
    PtyClient client(sim.devicePath());
    EXPECT_TRUE(WireSound(client.ask("@bRM?")));
}

class LinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process number and the test name keep the folders apart when tests run side by side.
        dir = std::filesystem::temp_directory_path() /
              ("hexor-sim-link-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        link = dir / "hexor";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    std::filesystem::path link;
};

TEST_F(LinkTest, IsPublishedWhileRunningAndRemovedAfter)
{
    Options options;
    options.linkPath = link.string();
    {
        Simulator sim(options);
        sim.start();
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.devicePath());
        PtyClient client(link.string());
        EXPECT_TRUE(WireSound(client.ask("@bRM?")));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(LinkTest, ReplacesAStaleLinkButNoFile)
{
    // The link points nowhere, as one left by a simulator that was killed would.
    std::filesystem::create_symlink("/nonexistent/device", link);
    Options options;
    options.linkPath = link.string();
    {
        Simulator sim(options);
        sim.start();
        EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.devicePath());
    }

    // The first simulator has removed its link, so this creates a plain file and does not write
    // through to a device. The stream is a temporary and closes here, so the text is on file
    // before start() runs.
    std::ofstream(link) << "user data";
    Simulator sim(options);
    // A plain file in the place of the link makes start() fail, and its content must come through
    // untouched.
    EXPECT_THROW(sim.start(), std::runtime_error);
    std::ifstream kept(link);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "user data");
}

}  // namespace
