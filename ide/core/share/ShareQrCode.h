// The QR code of a shared program's app link, written as SVG text for the IDE's result page.
#pragma once

#include <qrcodegen/qrcodegen.hpp>

#include <string>

namespace ide {

// The text's QR code at exactly the MEDIUM error-correction level (never raised), in the
// smallest version that holds it, with the mask chosen automatically.
qrcodegen::QrCode EncodeQrCode(const std::string& text);

// The code as four lines of SVG (no XML declaration, as it goes inside an HTML page): a white
// background and one path with a unit square per dark module, in a view box of the code's size.
std::string QrCodeToSvg(const qrcodegen::QrCode& qr);

}  // namespace ide
