/*
 * Builds the numbered list of serial devices anew at each lookup, so a number can mean another
 * device after one was plugged in or removed. A TRIP_PORTS text is used as given; otherwise the
 * names in the device directory are filtered by hardware, classified by family and number, sorted
 * and cut to kMaxPortNumber entries. A port's number is its position in the list, counted from 1.
 */
#include "port_table.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

namespace trip {

namespace {

constexpr std::string_view kFamilies[] = {"ttyUSB", "ttyACM", "ttyS"};

// Family rank and number of a device name, or rank -1 when it is none of ours.
std::pair<int, long> Classify(const std::string& name)
{
    for (int rank = 0; rank < 3; ++rank) {
        const std::string_view family = kFamilies[rank];
        if (name.size() <= family.size() || name.compare(0, family.size(), family) != 0)
            continue;
        const std::string digits = name.substr(family.size());
        // The limit of nine digits keeps std::stol from throwing, even where long has 32 bits.
        // Names such as "ttyS1a" drop out here too.
        if (digits.size() > 9 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        return {rank, std::stol(digits)};
    }
    return {-1, 0};
}

// Legacy UART nodes exist whether or not a port stands behind them; the
// kernel reports type 0 (unknown) for those without hardware.
bool HasHardwareBehind(const std::string& name, const std::string& ttyClassDir)
{
    if (name.rfind("ttyS", 0) != 0)
        return true;
    std::ifstream type(ttyClassDir + "/" + name + "/type");
    int code = -1;
    if (!(type >> code))
        return true;  // no such attribute: keep the node
    return code != 0;
}

}  // namespace

std::vector<std::string> PortTableFromList(const std::string& list)
{
    std::vector<std::string> table;
    std::size_t start = 0;
    for (;;) {
        const std::size_t colon = list.find(':', start);
        // Empty entries are kept so that later ports keep their numbers: "a::b" makes b port 3.
        table.push_back(list.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    return table;
}

std::vector<std::string> PortTableFromDeviceNames(const std::vector<std::string>& names)
{
    std::vector<std::pair<std::pair<int, long>, std::string>> found;
    for (const std::string& name : names) {
        const auto key = Classify(name);
        if (key.first >= 0)
            found.push_back({key, name});
    }
    // The key puts ttyUSB2 before ttyUSB10, which sorting by name would not. Sorting must come
    // before the cut below, so that the entries dropped are the last in rank and number.
    std::sort(found.begin(), found.end());
    std::vector<std::string> table;
    for (const auto& entry : found) {
        if (table.size() == kMaxPortNumber)
            break;
        table.push_back("/dev/" + entry.second);
    }
    return table;
}

std::vector<std::string> PortTableFromDirectories(const std::string& devDir, const std::string& ttyClassDir)
{
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a directory that cannot be opened gives no entries instead of
    // an exception, and the table stays empty.
    for (const auto& entry : std::filesystem::directory_iterator(devDir, error)) {
        std::string name = entry.path().filename().string();
        if (HasHardwareBehind(name, ttyClassDir))
            names.push_back(std::move(name));
    }
    std::vector<std::string> table = PortTableFromDeviceNames(names);
    // The paths come back under /dev; that prefix is exchanged for the directory searched, so
    // /tmp/dev gives /tmp/dev/ttyUSB0.
    for (std::string& path : table)
        path = devDir + path.substr(std::string_view("/dev").size());
    return table;
}

std::vector<std::string> CurrentPortTable()
{
    if (const char* list = std::getenv("TRIP_PORTS"))
        return PortTableFromList(list);
    return PortTableFromDirectories("/dev", "/sys/class/tty");
}

std::string DevicePathOfPort(int number)
{
    // Zero would pass the size check below and index before the first entry.
    if (number < 1)
        return {};
    const std::vector<std::string> table = CurrentPortTable();
    if (static_cast<std::size_t>(number) > table.size())
        return {};
    return table[static_cast<std::size_t>(number) - 1];
}

}  // namespace trip
