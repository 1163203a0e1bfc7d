// The simulator's pseudo-terminal endpoint: opens the pty pair, serves its
// master side on a thread (requests in, answers out, at wire speed when
// paced), publishes the device under a link path and hangs the line up.
#include "simulator_impl.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

namespace hexorsim {

namespace {

// One character at 9600 baud with start and stop bit: 10 bits.
constexpr auto kCharTime = std::chrono::microseconds(1042);

[[noreturn]] void ThrowSystemError(const std::string& what)
{
    throw std::runtime_error(what + ": " + std::strerror(errno));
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
    lateAnswers.clear();  // answers to a device that has gone stay unsent
    while (!stopping) {
        // The next moment something is due without a request: a line of
        // the outbox, a register update, a late answer.
        std::optional<Clock::time_point> due = sendDueLateAnswers();
        {
            std::lock_guard lock(mutex);
            if (!outbox.empty()) {
                due = Clock::now();
            } else if (options.unsolicited && fault != Fault::Silent) {
                if (const auto next = instrument.nextUpdate())
                    due = due ? std::min(*due, *next) : *next;
            }
        }
        int timeoutMs = -1;
        if (due) {
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now());
            timeoutMs = static_cast<int>(std::max<std::int64_t>(0, wait.count()));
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
            const auto request = FrameIsSound(frame) ? ParseRequest(frame) : std::nullopt;
            if (request)
                runOn(*request);  // also when silent: the request came
            if (fault == Fault::Silent || !request || silentFrom(*request) || !instrument.isAddressed(*request) ||
                hangUpOn(*request))
                continue;
            answers = instrument.handle(*request, Clock::now());
            auto events = instrument.takeEvents();
            if (options.unsolicited)
                answers.insert(answers.end(), events.begin(), events.end());
        }
        const auto requestTime = Clock::now();
        for (const auto& payload : answers)
            answer(payload, requestTime);
    }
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

bool Simulator::Impl::hangUpOn(const Request& request)
{
    if (hungUpOnRequest || options.hangUpOn.empty() ||
        (request.command + request.operands).rfind(options.hangUpOn, 0) != 0)
        return false;
    hungUpOnRequest = true;
    // Without the privilege to hang up the terminal, the master side is
    // closed: the client sees the same hang-up, and the device stays dead
    // until the simulator is started again.
    if (!hangUp())
        master.reset();
    return true;
}

bool Simulator::Impl::silentFrom(const Request& request)
{
    if (!fallenSilent && !options.silentFrom.empty() &&
        (request.command + request.operands).rfind(options.silentFrom, 0) == 0) {
        fallenSilent = true;
    }
    return fallenSilent;
}

void Simulator::Impl::runOn(const Request& request)
{
    if (ranOnRequest || options.runOn.empty() || (request.command + request.operands).rfind(options.runOn, 0) != 0)
        return;
    ranOnRequest = true;
    const int status = std::system(options.runCommand.c_str());
    if (status != 0)
        std::cerr << "hexor-sim: \"" << options.runCommand << "\" ended with status " << status << "\n";
}

}  // namespace hexorsim
