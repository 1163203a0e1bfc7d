// The record server's URL as the user types it, on arbitrary bytes: what
// messages show of it is found without a crash in either form (URI or
// key/value text), and the password of a URI's user never shows, whatever
// follows it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "pg_db.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)diag::ServerUrlShown(text);
    (void)diag::ServerUrlHoldsPassword(text);
    (void)diag::ServerUrlProblem(text);

    constexpr const char* kSecret = "Zq9pW";
    if (text.find(kSecret) != std::string::npos || text.find('@') != std::string::npos) return 0;
    const std::string uri = "postgresql://fitter:" + std::string(kSecret) + "@" + text;
    if (diag::ServerUrlShown(uri).find(kSecret) != std::string::npos) std::abort();
    return 0;
}
