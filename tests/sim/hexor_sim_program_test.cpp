// The hexor-sim program, started as a process as a user would.
#include "pty_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program. It is handed on so that the child
// gets the test's environment.
extern char** environ;

namespace {

using namespace std::chrono_literals;
using simtest::AnswerPayload;
using simtest::PtyClient;
using simtest::WireSound;

// A child process with its standard output and error on pipes.
class Program {
public:
    // Starts the program at once. The pipes are made first, then the child gets their write ends
    // as descriptors 1 and 2, and the parent keeps the read ends.
    explicit Program(std::vector<std::string> args)
    {
        // Has to happen before the pointers are collected: argv points into these strings, and a
        // later insertion could move them.
        args.insert(args.begin(), HEXOR_SIM_PROGRAM);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        // posix_spawn finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);

        int out[2];
        int err[2];
        if (::pipe(out) != 0 || ::pipe(err) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        // The parent's copies of the write ends are closed by now. With them open, a read would
        // never see the end of file after the child has gone.
        out_ = ::fdopen(out[0], "r");
        err_ = err[0];
        // posix_spawn returns its error number directly, so a nonzero value means that no child
        // was started.
        if (rc != 0)
            throw std::runtime_error("cannot start " + args.front());
    }
    // Kills and reaps a child that was not waited for, so a test that stops at a failed assertion
    // leaves no process behind.
    ~Program()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::fclose(out_);
        ::close(err_);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Blocks until the program has written a line or closed its output; the latter gives "". A
    // line of more than 511 characters comes in several parts.
    std::string readOutputLine()
    {
        char buffer[512];
        if (!std::fgets(buffer, sizeof buffer, out_))
            return {};
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        return line;
    }
    // Reads to the end of file and so blocks while the program holds its standard error open. The
    // tests call it after wait() for that reason.
    std::string readError()
    {
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(err_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    void signal(int number) { ::kill(pid_, number); }
    // Exit status, or -1 when it did not end normally.
    int wait()
    {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // The child is reaped and its number may be given to another process, so the destructor
        // must no longer signal it.
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    std::FILE* out_ = nullptr;
    int err_ = -1;
};

TEST(HexorSimProgram, AnswersAHandTypedIdentificationFrame)
{
    Program program({});
    const std::string device = program.readOutputLine();
    // rfind() with position 0 looks at the start alone, which makes this a test for the prefix.
    // The first output line is the device path that clients open.
    ASSERT_EQ(device.rfind("/dev/pts/", 0), 0u) << device;

    PtyClient client(device);
    // The checksum 'D' is typed in here, not computed by send(), so the frame does not depend on
    // the client's own checksum code.
    client.write("\x02@bRM?D\n");
    const std::string line = client.readLine();
    EXPECT_TRUE(WireSound(line)) << line;
    EXPECT_EQ(AnswerPayload(line), "RMA1");

    program.signal(SIGTERM);
    // 0 shows that the program caught the signal and ended by itself; death by the signal would
    // give -1.
    EXPECT_EQ(program.wait(), 0);
}

TEST(HexorSimProgram, TakesItsOptionsAndRemovesTheLinkOnInterrupt)
{
    const auto link = std::filesystem::temp_directory_path() /
                      ("hexor-sim-program-" + std::to_string(::getpid()));
    // Parameter n gets the value n, which makes each one recognisable in an answer. Parameter 7 is
    // the exception: --type puts 131 there, so the block from 06 reads 006 131 008 009.
    std::string setup;
    for (int i = 0; i < 32; ++i)
        setup += (i ? "," : "") + std::to_string(i);
    Program program({"--link", link.string(), "--address", "K", "--type", "131", "--version",
                     "P-3.07", "--setup", setup, "--echo", "--log"});
    const std::string device = program.readOutputLine();
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), device);

    PtyClient client(link.string());
    struct Case {
        std::string request;
        std::string answer;
    };
    // The identification query goes to "@" and is answered under the configured address K; the
    // other two requests name K themselves.
    for (const Case& c : {Case{"@bRM?", "RMA1"}, Case{"KbVE?", "VEAP-3.07"},
                          Case{"KbM4?E06", "M4AE06=006131008009"}}) {
        client.send(c.request);
        EXPECT_EQ(client.readLine(), simtest::WireFrame(c.request));  // the echo
        const std::string line = client.readLine();
        EXPECT_TRUE(WireSound(line));
        // An answer is STX, one character, then the address, which places the address at index 2.
        EXPECT_EQ(line[2], 'K');
        EXPECT_EQ(AnswerPayload(line), c.answer);
    }

    program.signal(SIGINT);
    EXPECT_EQ(program.wait(), 0);
    // symlink_status() looks at the link itself. Plain exists() would follow it and also report
    // false for a link left dangling.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
    // The program has ended, so its error pipe reaches the end of file and the whole log can be
    // read.
    const std::string log = program.readError();
    EXPECT_NE(log.find("<STX>KbVE?"), std::string::npos) << log;
    EXPECT_NE(log.find("<STX>0KVEAP-3.07"), std::string::npos) << log;
}

TEST(HexorSimProgram, StartsWithAFault)
{
    Program program({"--fault", "checksum", "--bad-count", "1"});
    PtyClient client(program.readOutputLine());
    // The count of 1 is used up by this answer, so the next one is sound again.
    EXPECT_FALSE(WireSound(client.ask("@bRM?")));
    EXPECT_TRUE(WireSound(client.ask("@bRM?")));
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
}

TEST(HexorSimProgram, HangUpAndVanishStrikeLater)
{
    {
        Program program({"--fault", "hang-up", "--fault-after", "300"});
        const std::string device = program.readOutputLine();
        PtyClient before(device);
        EXPECT_TRUE(WireSound(before.ask("@bRM?")));
        // Twice the 300 ms of the fault, so that it has struck before the device is opened again.
        std::this_thread::sleep_for(600ms);
        // Opened anew after the hang-up; without root it is a new device.
        const std::string again = ::geteuid() == 0 ? device : program.readOutputLine();
        PtyClient after(again);
        EXPECT_TRUE(WireSound(after.ask("@bRM?")));
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0);
    }
    {
        Program program({"--fault", "vanish", "--fault-after", "300"});
        const std::string device = program.readOutputLine();
        // The client is a temporary and closes at the end of this statement, so the test holds no
        // open file when the device vanishes.
        EXPECT_TRUE(WireSound(PtyClient(device).ask("@bRM?")));
        const std::string back = program.readOutputLine();  // the new device, once it is back
        ASSERT_EQ(back.rfind("/dev/pts/", 0), 0u) << back;
        EXPECT_TRUE(WireSound(PtyClient(back).ask("@bRM?")));
        program.signal(SIGTERM);
        EXPECT_EQ(program.wait(), 0);
    }
}

// --run-on runs its command before the request is answered, once; the
// answer still comes.
TEST(HexorSimProgram, RunsACommandAtAChosenRequest)
{
    const auto mark = std::filesystem::temp_directory_path() / ("hexor-sim-run-on-" + std::to_string(::getpid()));
    // The command appends, so a file left from an earlier run would spoil the sizes checked below.
    std::filesystem::remove(mark);
    // A bare echo writes one newline, so the size of the file in bytes is the number of times the
    // command ran.
    Program program({"--run-on", "VE?", "echo >> '" + mark.string() + "'"});
    PtyClient client(program.readOutputLine());
    EXPECT_TRUE(WireSound(client.ask("@bRM?")));
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_EQ(AnswerPayload(client.ask("AbVE?")), "VEAHX-3.0b");
    EXPECT_EQ(std::filesystem::file_size(mark), 1u);
    EXPECT_TRUE(WireSound(client.ask("AbVE?")));
    EXPECT_EQ(std::filesystem::file_size(mark), 1u);  // once only
    program.signal(SIGTERM);
    EXPECT_EQ(program.wait(), 0);
    std::filesystem::remove(mark);
}

// --version alone is the program's version; with a text it is the
// firmware's, as before.
TEST(HexorSimProgram, VersionAloneIsTheProgramsOwn)
{
    // In the second set an option follows --version. It is not taken as the version text, so this
    // counts as --version alone too.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"},
                                                 std::vector<std::string>{"--log", "--version", "--pace"}}) {
        Program program(args);
        EXPECT_EQ(program.readOutputLine(), std::string("hexor-sim ") + HEXOR_VERSION);
        EXPECT_EQ(program.wait(), 0);
    }
}

TEST(HexorSimProgram, HelpAndBadArguments)
{
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Help goes to standard output with status 0. Bad arguments end with status 2 and put the
    // usage on standard error, which leaves the first output line empty.
    for (const Case& c : {Case{{"--help"}, 0}, Case{{"--bogus"}, 2}, Case{{"--setup", "1,2,3"}, 2},
                          Case{{"--type"}, 2}, Case{{"--fault", "loud"}, 2}, Case{{"--fault-after", "-1"}, 2},
                          Case{{"--address", "AB"}, 2}}) {
        Program program(c.args);
        const std::string first = program.readOutputLine();
        EXPECT_EQ(program.wait(), c.status) << c.args.front();
        if (c.status == 0)
            EXPECT_EQ(first.rfind("Usage: hexor-sim", 0), 0u);
        else
            EXPECT_NE(program.readError().find("Usage: hexor-sim"), std::string::npos);
    }
}

}  // namespace
