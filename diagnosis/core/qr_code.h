#pragma once
// A QR code of a text (the address that checks a certificate), as the dark
// and light modules a painter draws. Encoded with libqrencode, 8-bit mode,
// error correction level M (15 % of the symbol may be soiled or torn).
//
//   if (const std::optional<diag::QrCode> qr = diag::EncodeQrCode(url)) ... qr->Dark(x, y) ...

#include <optional>
#include <string_view>
#include <vector>

namespace diag {

struct QrCode {
    int size = 0;               // modules per side, without the quiet zone
    std::vector<bool> modules;  // size * size, row by row; true: dark
    bool Dark(int x, int y) const { return modules.at(static_cast<std::size_t>(y * size + x)); }
};

// Modules of light border a reader needs around the symbol.
inline constexpr int kQrQuietZone = 4;

// nullopt when the text cannot be encoded (longer than a QR code holds).
std::optional<QrCode> EncodeQrCode(std::string_view text);

}  // namespace diag
