#include "qr_code.h"

#include <qrencode.h>

#include <memory>

namespace diag {

namespace {

struct QrFree {
    void operator()(QRcode* code) const { QRcode_free(code); }
};

}  // namespace

std::optional<QrCode> EncodeQrCode(std::string_view text)
{
    // QRcode_encodeData takes the bytes as they are, a NUL among them too;
    // version 0 lets it choose the smallest symbol that holds them.
    const std::unique_ptr<QRcode, QrFree> code(
        QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0,
                          QR_ECLEVEL_M));
    if (!code || code->width <= 0) return std::nullopt;
    QrCode qr;
    qr.size = code->width;
    const auto count = static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width);
    qr.modules.reserve(count);
    // Bit 0 of each byte is the module's colour; the others say what it is.
    for (std::size_t k = 0; k < count; ++k) qr.modules.push_back((code->data[k] & 1U) != 0);
    return qr;
}

}  // namespace diag
