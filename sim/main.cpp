// hexor-sim: a Hexor tripmeter on a pseudo-terminal, for tests and demos.
#include "hexor_sim.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <pthread.h>

namespace {

// Goes to standard output for --help, and to standard error after the message when the arguments
// are wrong.
const char* const kUsage = R"(Usage: hexor-sim [options]

Plays a Hexor tripmeter on a pseudo-terminal. The first line on standard
output is the device to open (9600,n,8,1). Runs until SIGINT or SIGTERM;
SIGUSR1 sends a power-down line ("PD"), SIGUSR2 a power-up line ("PU").

Options:
  --type N            model type code in parameter E07 (default 129)
  --version TEXT      firmware version text (default HX-3.0b); --version
                      without a text (last, or before another option)
                      prints the simulator's own version
  --address C         the instrument's address character (default A)
  --setup v0,...,v31  the 32 setup parameters E00..E31 (default: factory)
  --read-only N       setup parameter E<N> keeps its value when written (a
                      refused write, answered with the kept value); may be
                      given more than once
  --link PATH         also publish the device as the symbolic link PATH
  --pace              send and receive at the wire speed of 9600 baud
  --echo              return every request on the line before the answer
  --unsolicited       send register updates and power-up lines by itself
  --fault KIND        silent, checksum, split, noise or late (each answer
                      700 ms after its request); or hang-up (the line
                      hangs up once, the device can be opened anew) or vanish
                      (the device goes away and comes back on a new device),
                      each of these two after the time given by --fault-after;
                      a device that comes back under a new path (always after
                      vanish, after hang-up when not run as root) is announced
                      by a line on standard output
  --fault-after MS    delay of hang-up and vanish, and time the vanished
                      device stays away (default 3000)
  --bad-count N       with --fault checksum: corrupt only the first N answers
  --hang-up-on TEXT   hang the line up (as --fault hang-up) at the first
                      request whose command starts with TEXT (e.g. M1SE3,
                      the write of E03), instead of answering it
  --silent-from TEXT  answer nothing from the first request whose command
                      starts with TEXT on (e.g. M1SE3): an instrument switched
                      off while the adapter stays
  --run-on TEXT CMD   run the shell command CMD at the first request whose
                      command starts with TEXT, before answering it (e.g.
                      to signal a client in the middle of a request)
  --log               print the frames received and sent on stderr
  --help              show this text
)";

// What the command line yields. The options go to the simulator's constructor, while the fault is
// kept apart because it is applied through setFault, either before the start or later from Serve.
struct Settings {
    hexorsim::Options options;
    hexorsim::Fault fault = hexorsim::Fault::None;
    int badCount = 0;
    int faultAfterMs = 3000;
    bool printVersion = false;
};

// Faults that strike some time after the start instead of from the start.
bool IsEvent(hexorsim::Fault fault)
{
    return fault == hexorsim::Fault::HangUp || fault == hexorsim::Fault::Vanish;
}

// Accepts the text only if all of it is one number in the int range: "12" gives 12, "12x" stops
// after two of three characters and is refused. As std::stoi does the reading, leading blanks and
// a sign pass, so callers check the range themselves.
int ToInt(const std::string& text, const std::string& option)
{
    std::size_t used = 0;
    int value = 0;
    try {
        // Throws both for a text without a number and for one beyond the int range; both end in
        // the same message below.
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The test for 0 is needed for an empty text, whose length would otherwise equal the count of
    // characters used.
    if (used == 0 || used != text.size())
        throw std::invalid_argument(option + " needs a whole number, not \"" + text + "\"");
    return value;
}

// Gives all 32 values or throws, so a partly filled setup never reaches the options. An empty item
// between two commas fails in ToInt.
std::array<int, 32> ParseSetup(const std::string& text)
{
    std::array<int, 32> setup{};
    std::stringstream list(text);
    std::string item;
    std::size_t count = 0;
    while (std::getline(list, item, ',')) {
        // Tested before the value is stored, so that a 33rd item cannot be written past the end of
        // the array.
        if (count == setup.size())
            throw std::invalid_argument("--setup takes 32 values");
        const int value = ToInt(item, "--setup");
        if (value < 0 || value > 255)
            throw std::invalid_argument("--setup values lie from 0 to 255");
        setup[count++] = value;
    }
    // Catches a list that is too short; one that is too long has already thrown in the loop.
    if (count != setup.size())
        throw std::invalid_argument("--setup takes 32 values");
    return setup;
}

hexorsim::Fault ParseFault(const std::string& text)
{
    // Equals the default, so a later "--fault none" cancels a fault given earlier on the same
    // command line.
    if (text == "none")
        return hexorsim::Fault::None;
    if (text == "silent")
        return hexorsim::Fault::Silent;
    if (text == "checksum")
        return hexorsim::Fault::BadChecksum;
    if (text == "split")
        return hexorsim::Fault::SplitAnswers;
    if (text == "noise")
        return hexorsim::Fault::Noise;
    if (text == "late")
        return hexorsim::Fault::Late;
    if (text == "hang-up")
        return hexorsim::Fault::HangUp;
    if (text == "vanish")
        return hexorsim::Fault::Vanish;
    throw std::invalid_argument("unknown fault \"" + text + "\"");
}

// The options of faults and of test hooks; false for any other option.
bool ParseFaultOption(Settings& settings, const std::string& arg, const std::function<std::string()>& value)
{
    // value() moves the caller on to the next argument, so it is called only once the option has
    // been recognised. An unknown option returns false with nothing consumed.
    if (arg == "--fault") {
        settings.fault = ParseFault(value());
    } else if (arg == "--bad-count") {
        settings.badCount = ToInt(value(), arg);
        if (settings.badCount < 0)
            throw std::invalid_argument("--bad-count cannot be negative");
    } else if (arg == "--fault-after") {
        settings.faultAfterMs = ToInt(value(), arg);
        if (settings.faultAfterMs < 0)
            throw std::invalid_argument("--fault-after cannot be negative");
    } else if (arg == "--hang-up-on") {
        settings.options.hangUpOn = value();
    } else if (arg == "--silent-from") {
        settings.options.silentFrom = value();
    } else if (arg == "--run-on") {
        // Two calls in two statements keep the order: the first argument is the text to match, the
        // second the shell command.
        settings.options.runOn = value();
        settings.options.runCommand = value();
    } else {
        return false;
    }
    return true;
}

// nullopt when --help was asked for.
std::optional<Settings> ParseArguments(int argc, char** argv)
{
    Settings settings;
    // A reference into settings, so that returning settings carries the options along.
    auto& options = settings.options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Fetches the argument after the current option and advances the loop's own index, which
        // is captured by reference. For "--type 7" at index 1 it returns argv[2] and leaves i at
        // 2, so the loop goes on at 3. Each call consumes one more argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Ends the parsing at once: later arguments are not looked at, but a mistake before
            // --help has already thrown.
            return std::nullopt;
        } else if (arg == "--type") {
            options.typeCode = ToInt(value(), arg);
            if (options.typeCode < 0 || options.typeCode > 255)
                throw std::invalid_argument("--type lies from 0 to 255");
        } else if (arg == "--version") {
            // Decides between the two meanings of --version. Only a "--" at the very start of the
            // next argument counts as another option, so "HX-3.0b" is taken as firmware text
            // despite its hyphen.
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                settings.printVersion = true;
                return settings;
            }
            options.version = value();
        } else if (arg == "--address") {
            const std::string address = value();
            // STX and LF are refused because they mark the start and end of a frame, so neither
            // can serve as the address within one.
            if (address.size() != 1 || address[0] == '\x02' || address[0] == '\n')
                throw std::invalid_argument("--address takes one character");
            options.address = address[0];
        } else if (arg == "--setup") {
            options.setup = ParseSetup(value());
        } else if (arg == "--read-only") {
            const int number = ToInt(value(), arg);
            if (number < 0 || number > 31)
                throw std::invalid_argument("--read-only lies from 0 to 31");
            // Repeated options add up here, whereas a repeated --type or --address replaces the
            // earlier value.
            options.readOnlySetup.push_back(number);
        } else if (arg == "--link") {
            options.linkPath = value();
        } else if (arg == "--pace") {
            options.pace = true;
        } else if (arg == "--echo") {
            options.echo = true;
        } else if (arg == "--unsolicited") {
            options.unsolicited = true;
        } else if (arg == "--log") {
            options.log = true;
        } else if (!ParseFaultOption(settings, arg, value)) {
            throw std::invalid_argument("unknown option " + arg);
        }
    }
    return settings;
}

// Signals are taken synchronously by this thread only; the serving thread,
// started after this, inherits the blocked mask.
sigset_t BlockSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    // SIGHUP is taken too and ends the program in the same orderly way as SIGINT and SIGTERM,
    // since Serve returns 0 for it.
    for (int s : {SIGINT, SIGTERM, SIGUSR1, SIGUSR2, SIGHUP})
        sigaddset(&signals, s);
    // A blocked signal stays pending until Serve waits for it. Unblocked, its default action would
    // end the process without removing the link.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

// One step of a fault that strikes later; `stepsLeft` counts this one. The
// device path is printed again whenever it changes or the device returns.
void StrikeLaterFault(hexorsim::Simulator& simulator, hexorsim::Fault fault, int stepsLeft)
{
    // Vanish is called with 2 and then 1: the first call takes the device away, the second clears
    // the fault to bring it back. Hang-up is called once with 1 and is not a return.
    const bool back = fault == hexorsim::Fault::Vanish && stepsLeft == 1;
    // Read before setFault, which may put the device on a new path.
    const std::string before = simulator.devicePath();
    simulator.setFault(back ? hexorsim::Fault::None : fault);
    if (back || simulator.devicePath() != before)
        std::cout << simulator.devicePath() << std::endl;
}

// Serves until a signal other than the two key signals arrives; the exit
// status.
int Serve(hexorsim::Simulator& simulator, const Settings& settings, const sigset_t& signals)
{
    // Steps of a fault that strikes later: the fault, then (vanish) the return.
    int laterSteps = IsEvent(settings.fault) ? (settings.fault == hexorsim::Fault::Vanish ? 2 : 1) : 0;
    for (;;) {
        int received = 0;
        if (laterSteps > 0) {
            // The nanoseconds must stay below one second, hence the split: 3500 ms becomes 3 s and
            // 500000000 ns.
            const timespec wait{settings.faultAfterMs / 1000, (settings.faultAfterMs % 1000) * 1000000L};
            received = sigtimedwait(&signals, nullptr, &wait);
            if (received < 0) {
                // EAGAIN means that the time ran out, which is the moment to strike. Any other
                // error, such as an interruption, starts the wait again with its full length.
                if (errno != EAGAIN)
                    continue;
                try {
                    StrikeLaterFault(simulator, settings.fault, laterSteps);
                } catch (const std::exception& e) {
                    std::cerr << "hexor-sim: " << e.what() << "\n";
                    return 1;
                }
                // Counted only after a step has succeeded. For vanish the second round waits the
                // same delay again, this time as the absence; at 0 the loop changes to the wait
                // without a time limit.
                --laterSteps;
                continue;
            }
        } else if (sigwait(&signals, &received) != 0) {
            continue;
        }
        if (received == SIGUSR1)
            simulator.sendLine("PD");
        else if (received == SIGUSR2)
            simulator.sendLine("PU");
        else
            return 0;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Declared outside the try block because the settings are used long after parsing; empty
    // stands for --help.
    std::optional<Settings> settings;
    try {
        settings = ParseArguments(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "hexor-sim: " << e.what() << "\n"
                  << kUsage;
        // Status 2 marks a wrong command line, status 1 a failure while starting or running.
        return 2;
    }
    if (!settings) {
        std::cout << kUsage;
        return 0;
    }
    if (settings->printVersion) {
        std::cout << "hexor-sim " << HEXOR_VERSION << std::endl;
        return 0;
    }

    // Comes before start(), which creates the serving thread. A signal that arrives during the
    // start is not lost but is handled as soon as Serve waits.
    const sigset_t signals = BlockSignals();
    hexorsim::Simulator simulator(settings->options);
    simulator.setBadChecksumCount(settings->badCount);
    // A lasting fault is set before the start so that it holds from the first request. Hang-up and
    // vanish are left to Serve, since they need a running device to strike.
    if (!IsEvent(settings->fault))
        simulator.setFault(settings->fault);
    try {
        // Throws when the terminal cannot be opened or the link cannot be published, for instance
        // when an ordinary file occupies the link path.
        simulator.start();
    } catch (const std::exception& e) {
        std::cerr << "hexor-sim: " << e.what() << "\n";
        return 1;
    }
    // Printed only once the device exists and its link is in place, and flushed at once, so a
    // program reading this line through a pipe can open the device straight away.
    std::cout << simulator.devicePath() << std::endl;
    const int status = Serve(simulator, *settings, signals);
    // Ends the serving thread, waits for it, then removes the link and closes the terminal.
    if (status == 0)
        simulator.stop();
    return status;
}
