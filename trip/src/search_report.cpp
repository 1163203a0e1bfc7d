#include "search_report.h"

#include "serial_port.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trip {

namespace {

// Where serial lock files ("LCK.." and the device name with '/' as '_')
// are kept; the first that holds one for the device tells.
constexpr std::string_view kLockFolders[] = {"/var/lock", "/etc/locks", "/var/spool/locks", "/var/spool/uucp",
                                             "/tmp", "/var/tmp", "/var/lock/lockdev", "/run/lock"};

// Largest buffer tried for one group entry (groups with many members).
constexpr std::size_t kMaxGroupEntry = 1U << 20;

std::string LockFileName(const std::string& devicePath)
{
    std::string name = devicePath.rfind("/dev/", 0) == 0 ? devicePath.substr(5) : devicePath;
    for (char& c : name)
        if (c == '/')
            c = '_';
    return "LCK.." + name;
}

// The name of a running process, empty when it is not known.
std::string ProcessName(long pid)
{
    std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// The group that may use a device: the device's own group, as serial
// devices belong to one made for them ("dialout" on Debian).
std::string GroupOf(const std::string& devicePath)
{
    // Searches run on several threads at once: the reentrant lookup, with
    // a buffer grown until the group's entry fits.
    struct stat info {};
    if (::stat(devicePath.c_str(), &info) != 0 || info.st_gid == 0)
        return "dialout";
    const long suggested = ::sysconf(_SC_GETGR_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024U);
    for (;;) {
        group entry{};
        group* found = nullptr;
        const int error = ::getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found);
        if (error == ERANGE && buffer.size() < kMaxGroupEntry) {
            buffer.resize(buffer.size() * 2);
            continue;
        }
        return error == 0 && found ? found->gr_name : "dialout";
    }
}

bool IsCharacterDevice(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

// Whether a character device is a terminal; asked without waiting for a
// carrier and without becoming the caller's controlling terminal.
bool IsTerminal(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;  // cannot tell: taken for a port that is not there
    const bool terminal = ::isatty(fd) == 1;
    ::close(fd);
    return terminal;
}

}  // namespace

// "NAME, process PID" of the lock file's holder; empty without such a file.
std::string LockHolder(const std::string& fileName);

std::string BusyOutcome(const std::string& devicePath)
{
    // The lock may be named after the path as given or after the device it
    // leads to.
    std::vector<std::string> fileNames = {LockFileName(devicePath)};
    std::error_code error;
    const std::filesystem::path real = std::filesystem::canonical(devicePath, error);
    if (!error && real.string() != devicePath)
        fileNames.push_back(LockFileName(real.string()));
    for (const std::string& fileName : fileNames) {
        if (std::string holder = LockHolder(fileName); !holder.empty())
            return std::string(kOutcomeBusy) + " (held by " + holder + ")";
    }
    return kOutcomeBusy;
}

std::string LockHolder(const std::string& fileName)
{
    for (const std::string_view folder : kLockFolders) {
        std::ifstream lock(std::string(folder) + "/" + fileName);
        if (!lock)
            continue;
        // A process number on the first line (plain or padded), and in lock
        // files made by Qt programs the program's name on the second.
        std::string first;
        std::string second;
        std::getline(lock, first);
        std::getline(lock, second);
        long pid = 0;
        if (!(std::istringstream(first) >> pid) || pid <= 0)
            continue;
        std::string name = ProcessName(pid);
        if (name.empty())
            name = second;
        if (name.empty())
            return "process " + std::to_string(pid);
        return name + ", process " + std::to_string(pid);
    }
    return {};
}

std::string OutcomeOfOpenError(int error, const std::string& devicePath)
{
    switch (error) {
    case kErrNoSuchPort:
        return kOutcomeAbsent;
    case kErrPortInUse:
        return BusyOutcome(devicePath);
    default:
        // A path that exists but cannot be opened as a port: no serial device
        // at all, or one that this user may not use.
        if (devicePath.empty() || ::access(devicePath.c_str(), F_OK) != 0)
            return kOutcomeAbsent;
        if (!IsCharacterDevice(devicePath))
            return kOutcomeNotSerial;
        if (::access(devicePath.c_str(), R_OK | W_OK) != 0)
            return std::string(kOutcomeNoPermission) + " (join the group " + GroupOf(devicePath) + ")";
        if (!IsTerminal(devicePath))
            return kOutcomeNotSerial;
        return kOutcomeAbsent;  // a terminal without a port behind it
    }
}

std::string VersionOutcome(const std::string& versionText)
{
    if (versionText.empty())
        return kOutcomeVersion;
    return std::string(kOutcomeVersion) + " (" + versionText + ")";
}

std::string InstrumentText(std::string_view text, std::size_t limit)
{
    std::string printable;
    for (const char c : text)
        printable.push_back(c >= ' ' && c <= '~' ? c : '?');
    const std::size_t begin = printable.find_first_not_of(' ');
    if (begin == std::string::npos)
        return {};
    printable = printable.substr(begin, printable.find_last_not_of(' ') + 1 - begin);
    return printable.substr(0, limit);
}

std::string ReportLine(int port, const std::string& devicePath, const std::string& outcome)
{
    return "COM" + std::to_string(port) + "\t" + devicePath + "\t" + outcome;
}

}  // namespace trip
