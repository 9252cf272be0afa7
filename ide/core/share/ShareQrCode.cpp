// Building the app link's QR code and drawing it as SVG text.
#include "ide/core/share/ShareQrCode.h"

namespace ide {

namespace {

// The range 1 to 40 takes in every version, so the library picks the smallest one that holds the
// text.
constexpr int kMinVersion = 1;
constexpr int kMaxVersion = 40;
// A mask of -1 leaves the choice of mask to the library.
constexpr int kAutomaticMask = -1;

}  // namespace

qrcodegen::QrCode EncodeQrCode(const std::string& text) {
    using qrcodegen::QrCode;
    // The final false keeps the library from raising the error correction above MEDIUM when the
    // chosen version has room to spare.
    return QrCode::encodeSegments(qrcodegen::QrSegment::makeSegments(text.c_str()), QrCode::Ecc::MEDIUM, kMinVersion,
                                  kMaxVersion, kAutomaticMask, false);
}

std::string QrCodeToSvg(const qrcodegen::QrCode& qr) {
    const int size = qr.getSize();
    const std::string side = std::to_string(size);
    std::string path;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!qr.getModule(x, y)) continue;
            // Module (0,0) is a corner of a finder pattern and so always dark. The path therefore
            // starts without a space, and each later square is set off by one.
            if (x != 0 || y != 0) path += ' ';
            // Each dark module is drawn as a unit square. The module at x 3, y 5 gives
            // "M3,5h1v1h-1z".
            path += 'M' + std::to_string(x) + ',' + std::to_string(y) + "h1v1h-1z";
        }
    }
    // The view box is exactly the module count with no quiet zone around it. A version 1 code, 21
    // modules wide, gives "0 0 21 21".
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 " + side + ' ' + side +
           "\" stroke=\"none\">\n"
           "\t<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n"
           "\t<path d=\"" +
           path +
           "\" fill=\"#000000\"/>\n"
           "</svg>\n";
}

}  // namespace ide
