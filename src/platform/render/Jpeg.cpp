/*
 * Compresses a picture's 32-bit pixels to JPEG bytes through TurboJPEG, giving nullopt when any
 * step fails.
 */
#include "platform/render/Jpeg.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>

namespace render {

std::optional<std::string> Jpeg::encode(const ui::Image& image, double quality) {
    if (image.empty()) return std::nullopt;
    tjhandle handle = tjInitCompress();
    if (!handle) return std::nullopt;
    // Maps 0..1 to 1..100, with NaN taken as best: 0.9 becomes 90 and keeps full colour
    // resolution, 0.5 becomes 50 with halved chroma, 0 becomes 1.
    int q = static_cast<int>(std::lround(std::clamp(std::isnan(quality) ? 1.0 : quality, 0.0, 1.0) * 100));
    q = std::max(q, 1);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // ARGB32 words in native (little-endian) order are B, G, R, A in memory.
    int rc = tjCompress2(handle, reinterpret_cast<const unsigned char*>(image.pixels.data()), image.width,
                         image.width * 4, image.height, TJPF_BGRX, &out, &size, q >= 90 ? TJSAMP_444 : TJSAMP_420, q,
                         TJFLAG_ACCURATEDCT);
    std::optional<std::string> result;
    // Copied out first, since tjFree releases the buffer.
    if (rc == 0 && out) result.emplace(reinterpret_cast<const char*>(out), size);
    if (out) tjFree(out);
    tjDestroy(handle);
    return result;
}

}  // namespace render
