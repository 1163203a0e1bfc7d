#include "hexor_sim.h"

#include "instrument.h"
#include "sim_frame.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <iostream>
#include <mutex>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace hexorsim {

namespace {

using Clock = std::chrono::steady_clock;

// One character at 9600 baud with start and stop bit: 10 bits.
constexpr auto kCharTime = std::chrono::microseconds(1042);
// Gap between the pieces of a split answer: short enough that a reader
// still sees one answer, long enough to arrive in separate reads.
constexpr auto kSplitGap = std::chrono::milliseconds(15);
constexpr int kSplitPieces = 3;
// The second character of every line the instrument sends.
constexpr char kSecondChar = '0';

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() { reset(); }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.fd_;
            other.fd_ = -1;
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
};

[[noreturn]] void ThrowSystemError(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

double LocalSecondsOfDay()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const double fraction =
        std::chrono::duration<double>(now - std::chrono::system_clock::from_time_t(seconds)).count();
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

std::string Escaped(std::string_view bytes)
{
    std::string text;
    for (unsigned char c : bytes) {
        if (c == '\x02') {
            text += "<STX>";
        } else if (c == '\n') {
            text += "<LF>";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            text += hex;
        } else {
            text.push_back(static_cast<char>(c));
        }
    }
    return text;
}

}  // namespace

struct Simulator::Impl {
    explicit Impl(Options opts)
        : options(std::move(opts)), instrument(options, Clock::now(), LocalSecondsOfDay())
    {
    }

    // Serving thread.
    void serve();
    void onReceived(std::string_view bytes);
    void sendPayload(const std::string& payload);
    void writeLine(std::string line);
    void writeBytes(std::string_view bytes);
    void writeRaw(std::string_view bytes);
    bool sleepUntil(Clock::time_point when);
    void log(const char* direction, std::string_view bytes) const;
    void wake() const;

    void publishLink();
    void removeLink();
    bool hangUp();

    const Options options;

    mutable std::mutex mutex;  // guards everything below up to `running`
    Instrument instrument;
    Fault fault = Fault::None;
    int badCount = 0;
    int badRemaining = 0;
    std::vector<std::string> received;
    std::deque<std::string> outbox;
    std::string path;
    bool running = false;

    FileDescriptor master;
    FileDescriptor slave;
    FileDescriptor wakeFd;
    std::thread thread;
    std::atomic<bool> stopping{false};
    std::mutex sleepMutex;
    std::condition_variable sleepCv;
    bool linkPublished = false;

    // Serving thread only.
    FrameCollector collector;
    Clock::time_point rxWireFree{};
    Clock::time_point txWireFree{};
    std::mt19937 noise{12345};
};

void Simulator::Impl::wake() const
{
    const std::uint64_t one = 1;
    if (wakeFd)
        [[maybe_unused]]
        auto n = ::write(wakeFd.get(), &one, sizeof one);
}

bool Simulator::Impl::sleepUntil(Clock::time_point when)
{
    std::unique_lock lock(sleepMutex);
    return !sleepCv.wait_until(lock, when, [this] { return stopping.load(); });
}

void Simulator::Impl::log(const char* direction, std::string_view bytes) const
{
    if (options.log)
        std::cerr << "hexor-sim " << direction << ' ' << Escaped(bytes) << std::endl;
}

void Simulator::Impl::serve()
{
    std::array<char, 4096> buffer{};
    while (!stopping) {
        int timeoutMs = -1;
        {
            std::lock_guard lock(mutex);
            if (!outbox.empty()) {
                timeoutMs = 0;
            } else if (options.unsolicited && fault != Fault::Silent) {
                if (const auto next = instrument.nextUpdate()) {
                    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
                    timeoutMs = static_cast<int>(std::max<std::int64_t>(0, wait.count()));
                }
            }
        }
        std::array<pollfd, 2> fds{{{master.get(), POLLIN, 0}, {wakeFd.get(), POLLIN, 0}}};
        const int ready = ::poll(fds.data(), fds.size(), timeoutMs);
        if (ready < 0 && errno != EINTR)
            break;
        if (stopping)
            break;
        if (fds[1].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] auto n = ::read(wakeFd.get(), &count, sizeof count);
        }
        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master.get(), buffer.data(), buffer.size());
            if (n > 0)
                onReceived(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        } else if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
            // Cannot happen while the slave side is held open; serving on
            // would only spin.
            std::cerr << "hexor-sim: the pseudo-terminal failed, no longer serving" << std::endl;
            break;
        }

        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex);
            lines.assign(outbox.begin(), outbox.end());
            outbox.clear();
            if (options.unsolicited && fault != Fault::Silent) {
                for (auto& update : instrument.takeDueUpdates(Clock::now()))
                    lines.push_back(std::move(update));
            }
        }
        for (const auto& payload : lines)
            sendPayload(payload);
    }
}

void Simulator::Impl::onReceived(std::string_view bytes)
{
    const auto now = Clock::now();
    log("<-", bytes);
    if (options.echo)
        writeBytes(bytes);  // the cable returns what the PC writes
    if (options.pace) {
        // The request is complete only once its last character has crossed
        // the wire.
        rxWireFree = std::max(rxWireFree, now) + kCharTime * static_cast<int>(bytes.size());
        if (!sleepUntil(rxWireFree))
            return;
    }

    std::vector<std::string> frames;
    collector.feed(bytes, [&frames](std::string_view frame) { frames.emplace_back(frame); });
    for (const auto& frame : frames) {
        std::vector<std::string> answers;
        {
            std::lock_guard lock(mutex);
            received.push_back(frame);
            if (fault == Fault::Silent || !FrameIsSound(frame))
                continue;
            const auto request = ParseRequest(frame);
            if (!request || !instrument.isAddressed(*request))
                continue;
            answers = instrument.handle(*request, Clock::now());
            auto events = instrument.takeEvents();
            if (options.unsolicited)
                answers.insert(answers.end(), events.begin(), events.end());
        }
        for (const auto& answer : answers)
            sendPayload(answer);
    }
}

void Simulator::Impl::sendPayload(const std::string& payload)
{
    std::string body;
    Fault current;
    bool corrupt = false;
    {
        std::lock_guard lock(mutex);
        body = std::string{kSecondChar, instrument.address()} + payload;
        current = fault;
        if (current == Fault::Silent)
            return;
        if (current == Fault::BadChecksum) {
            if (badCount == 0) {
                corrupt = true;
            } else if (badRemaining > 0) {
                corrupt = true;
                --badRemaining;
            }
        }
    }
    std::string line = Frame(body);
    if (corrupt) {
        // Any other character of the checksum range, so the line still ends
        // in checksum and LF.
        char& check = line[line.size() - 2];
        check = static_cast<char>(check == '~' ? '?' : check + 1);
    }
    if (current == Fault::Noise) {
        std::uniform_int_distribution<int> length(1, 6);
        std::uniform_int_distribution<int> byte(0x20, 0xff);
        std::string junk;
        for (int i = length(noise); i > 0; --i) {
            int c = byte(noise);
            if (c == 0x7f)
                c = 0xff;
            junk.push_back(static_cast<char>(c));
        }
        writeBytes(junk);
    }
    if (current == Fault::SplitAnswers && line.size() >= kSplitPieces) {
        const std::size_t piece = line.size() / kSplitPieces;
        for (int i = 0; i < kSplitPieces; ++i) {
            const std::size_t from = piece * static_cast<std::size_t>(i);
            const std::size_t count = i == kSplitPieces - 1 ? line.size() - from : piece;
            writeBytes(std::string_view(line).substr(from, count));
            if (i != kSplitPieces - 1 && !sleepUntil(Clock::now() + kSplitGap))
                return;
        }
        return;
    }
    writeBytes(line);
}

void Simulator::Impl::writeBytes(std::string_view bytes)
{
    log("->", bytes);
    if (!options.pace) {
        writeRaw(bytes);
        return;
    }
    // Each character reaches the PC when its stop bit has been sent.
    txWireFree = std::max(txWireFree, Clock::now());
    for (char c : bytes) {
        txWireFree += kCharTime;
        if (!sleepUntil(txWireFree))
            return;
        writeRaw(std::string_view(&c, 1));
    }
}

void Simulator::Impl::writeRaw(std::string_view bytes)
{
    bool flushed = false;
    while (!bytes.empty() && !stopping) {
        const ssize_t n = ::write(master.get(), bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return;
        pollfd out{master.get(), POLLOUT, 0};
        if (::poll(&out, 1, 50) > 0)
            continue;
        if (flushed)
            return;
        // Nobody reads the line: what waits unread is lost, as on a real
        // port whose buffer overruns.
        ::tcflush(slave.get(), TCIFLUSH);
        flushed = true;
    }
}

void Simulator::Impl::publishLink()
{
    if (options.linkPath.empty())
        return;
    struct stat info {};
    if (::lstat(options.linkPath.c_str(), &info) == 0) {
        if (!S_ISLNK(info.st_mode))
            throw std::runtime_error("cannot publish the device as " + options.linkPath +
                                     ": a file that is not a link is in the way");
        ::unlink(options.linkPath.c_str());
    }
    if (::symlink(path.c_str(), options.linkPath.c_str()) != 0)
        ThrowSystemError("cannot create the link " + options.linkPath);
    linkPublished = true;
}

void Simulator::Impl::removeLink()
{
    if (!linkPublished)
        return;
    linkPublished = false;
    // Only our own link goes; another simulator may have taken the name over.
    std::array<char, 4096> target{};
    const ssize_t n = ::readlink(options.linkPath.c_str(), target.data(), target.size() - 1);
    if (n > 0 && std::string(target.data(), static_cast<std::size_t>(n)) == path)
        ::unlink(options.linkPath.c_str());
}

Simulator::Simulator(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Simulator::~Simulator()
{
    stop();
}

void Simulator::start()
{
    std::lock_guard lock(impl_->mutex);
    if (impl_->running)
        return;

    int masterFd = -1;
    int slaveFd = -1;
    std::array<char, 256> name{};
    if (::openpty(&masterFd, &slaveFd, name.data(), nullptr, nullptr) != 0)
        ThrowSystemError("openpty");
    FileDescriptor master(masterFd);
    FileDescriptor slave(slaveFd);
    termios raw{};
    if (::tcgetattr(slave.get(), &raw) != 0)
        ThrowSystemError("tcgetattr");
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B9600);
    if (::tcsetattr(slave.get(), TCSANOW, &raw) != 0)
        ThrowSystemError("tcsetattr");
    const int flags = ::fcntl(master.get(), F_GETFL);
    if (flags < 0 || ::fcntl(master.get(), F_SETFL, flags | O_NONBLOCK) != 0)
        ThrowSystemError("fcntl");
    ::fcntl(master.get(), F_SETFD, FD_CLOEXEC);
    ::fcntl(slave.get(), F_SETFD, FD_CLOEXEC);
    FileDescriptor wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    if (!wakeFd)
        ThrowSystemError("eventfd");

    impl_->path = name.data();
    impl_->publishLink();
    impl_->master = std::move(master);
    impl_->slave = std::move(slave);
    impl_->wakeFd = std::move(wakeFd);
    impl_->stopping = false;
    if (impl_->options.unsolicited) {
        impl_->instrument.scheduleUpdates(Clock::now());
        impl_->outbox.push_front("PU");  // the instrument has just powered up
    }
    impl_->thread = std::thread([impl = impl_.get()] { impl->serve(); });
    impl_->running = true;
}

void Simulator::stop()
{
    {
        std::lock_guard lock(impl_->mutex);
        if (!impl_->running)
            return;
        impl_->running = false;
    }
    {
        std::lock_guard lock(impl_->sleepMutex);
        impl_->stopping = true;
    }
    impl_->sleepCv.notify_all();
    impl_->wake();
    if (impl_->thread.joinable())
        impl_->thread.join();
    std::lock_guard lock(impl_->mutex);
    impl_->removeLink();
    impl_->master.reset();
    impl_->slave.reset();
    impl_->wakeFd.reset();
}

std::string Simulator::devicePath() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->path;
}

bool Simulator::Impl::hangUp()
{
    // Every open file of the terminal is hung up (end of file on reading,
    // errors on writing). The simulator's own slave side is replaced by a
    // fresh one so that the pair lives on for clients that open it anew.
    // Hanging up a terminal takes a privilege; without it, false.
    if (::ioctl(slave.get(), TIOCVHANGUP) != 0) {
        if (errno == EPERM)
            return false;
        ThrowSystemError("hang-up of " + path);
    }
    FileDescriptor fresh(::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!fresh)
        ThrowSystemError("reopening " + path);
    slave = std::move(fresh);
    return true;
}

void Simulator::setFault(Fault fault)
{
    bool vanished = false;
    {
        std::lock_guard lock(impl_->mutex);
        vanished = impl_->fault == Fault::Vanish;
    }
    if (fault == Fault::Vanish) {
        if (!vanished)
            stop();
        std::lock_guard lock(impl_->mutex);
        impl_->fault = Fault::Vanish;
        return;
    }
    if (vanished)
        start();  // re-plugged: a new device
    if (fault == Fault::HangUp) {
        bool hungUp = false;
        {
            std::lock_guard lock(impl_->mutex);
            hungUp = impl_->hangUp();
        }
        if (!hungUp) {
            // Without the privilege the device is pulled and plugged in
            // again at once: clients see the same hang-up, and the device
            // comes back under a new path (the link path follows it).
            stop();
            start();
        }
        fault = Fault::None;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->fault = fault;
        impl_->badRemaining = impl_->badCount;
    }
    impl_->wake();
}

void Simulator::setBadChecksumCount(int count)
{
    std::lock_guard lock(impl_->mutex);
    impl_->badCount = std::max(0, count);
    impl_->badRemaining = impl_->badCount;
}

std::vector<std::string> Simulator::receivedFrames() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->received;
}

void Simulator::clearReceived()
{
    std::lock_guard lock(impl_->mutex);
    impl_->received.clear();
}

int Simulator::parameter(int number) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.parameter('E', number);
}

void Simulator::setParameter(int number, int value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->instrument.setParameter('E', number, value);
}

std::string Simulator::registerValue(char code) const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.registerValue(code, Clock::now());
}

void Simulator::setRegisterValue(char code, const std::string& value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->instrument.setRegisterValue(code, value);
}

std::vector<std::string> Simulator::keyEvents() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.keyEvents();
}

void Simulator::sendLine(const std::string& payload)
{
    {
        std::lock_guard lock(impl_->mutex);
        impl_->outbox.push_back(payload);
    }
    impl_->wake();
}

char Simulator::displayMode() const
{
    std::lock_guard lock(impl_->mutex);
    return impl_->instrument.displayMode();
}

void Simulator::addRegister(char code, const std::string& name, char interval, const std::string& value)
{
    std::lock_guard lock(impl_->mutex);
    impl_->instrument.addRegister(code, name, interval, value);
}

}  // namespace hexorsim
