#include "PeImage.h"

#include <cstdint>
#include <utility>

#include "PeHeaders.h"

namespace tavik::check {

PeImage readPeImage(const std::string &path) {
    using rr3036::vendor::PeHeaders;
    PeImage image;
    const auto bytes = rr3036::vendor::readFileBytes(path);
    if (!bytes) {
        image.problem = PeImage::Problem::Missing;
        return image;
    }
    PeHeaders headers = rr3036::vendor::readPeHeaders(*bytes);
    if (headers.fault == PeHeaders::Fault::NoMzHeader ||
        headers.fault == PeHeaders::Fault::NoPeHeader) {
        image.problem = PeImage::Problem::NotWindowsImage;
        return image;
    }
    image.bits = headers.machine == rr3036::vendor::MachineI386    ? 32
                 : headers.machine == rr3036::vendor::MachineAmd64 ? 64
                                                                   : 0;
    // A table that cannot be read whole gives the names read before the fault.
    image.exports = std::move(headers.exports);
    return image;
}

}  // namespace tavik::check
