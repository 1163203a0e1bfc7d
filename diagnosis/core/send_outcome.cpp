/*
 * Merges the lists of registers a send left unwritten, and turns register lists and called-off
 * sends into text a user can read.
 */
#include "send_outcome.h"

#include "send_message.h"

#include <algorithm>

namespace diag {

std::vector<int> SendOutcome::NotWritten() const
{
    std::vector<int> out = failed;
    out.insert(out.end(), notAttempted.begin(), notAttempted.end());
    std::sort(out.begin(), out.end());
    // Only equal neighbours are dropped here, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::string RegisterListText(const std::vector<int>& registers)
{
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < registers.size();) {
        std::size_t j = i;
        while (j + 1 < registers.size() && registers[j + 1] == registers[j] + 1) ++j;
        // The difference is the run length less one: 0 to 6 gives 6 and is joined, 11 and 12 give
        // 1 and stay two parts.
        if (j - i >= 2) {
            parts.push_back(std::to_string(registers[i]) + " to " + std::to_string(registers[j]));
        } else {
            for (std::size_t k = i; k <= j; ++k) parts.push_back(std::to_string(registers[k]));
        }
        i = j + 1;
    }
    std::string text;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        if (p > 0) text += p + 1 == parts.size() ? " and " : ", ";
        text += parts[p];
    }
    return text;
}

std::string CalledOffText(const SendOutcome& outcome) { return MessageText(CalledOffLine(outcome)); }

}  // namespace diag
