/*
 * WriteSetupRegister builds its request once and resends it unchanged until the sender answers
 * true, stopping after the last attempt with false.
 */
#include "register_write.h"

#include "text_helpers.h"

namespace diag {

bool FitsARegister(std::int32_t value) { return value >= 0 && value <= 255; }

bool WriteSetupRegister(const CommandSender& send, int n, std::int32_t v)
{
    const std::string request = WriteRegisterRequest(n, v);
    for (int attempt = 0; attempt < kRegisterWriteAttempts; ++attempt) {
        if (send(request, "")) return true;
    }
    return false;
}

}  // namespace diag
