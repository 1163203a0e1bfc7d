// The program's readers of the instrument's replies on arbitrary text (the
// first byte picks the block's first register, -4..35): no crash, no
// undefined behaviour, and the promises the reading code relies on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "setup_record.h"
#include "text_helpers.h"

namespace {

void Require(bool promise)
{
    if (!promise) std::abort();
}

// Only the four registers of the block change, each to its field's value.
void CheckRegisterBlock(int first, std::string_view reply)
{
    diag::SetupRecord before{};
    for (std::size_t r = 0; r < before.size(); ++r) before[r] = -1 - static_cast<int>(r);
    diag::SetupRecord after = before;
    diag::ApplyRegisterBlock(after, first, reply);
    for (int r = 0; r < diag::kRegisterCount; ++r) {
        const auto index = static_cast<std::size_t>(r);
        const int j = r - first;
        if (j < 0 || j > 3) {
            Require(after[index] == before[index]);
            continue;
        }
        const auto offset = static_cast<std::size_t>(j) * 3;
        const std::string_view field = offset < reply.size() ? reply.substr(offset, 3) : "";
        Require(after[index] == diag::ReadRegisterField(field));
        Require(after[index] >= 0 && after[index] <= 999);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int first = static_cast<int>(data[0] % 40) - 4;
    const std::string_view reply(reinterpret_cast<const char*>(data + 1), size - 1);

    CheckRegisterBlock(first, reply);

    const std::string fuel = diag::CleanFuelText(std::string(reply));
    Require(fuel.empty() || (fuel.front() >= '0' && fuel.front() <= '9'));

    const std::string clock = diag::RemoveDots(std::string(reply));
    Require(clock.find('.') == std::string::npos);
    (void)diag::ClockIsOut(reply, "120000");
    return 0;
}
