// Arbitrary bytes as a notice title read as HTML, the way the prize list's carousel imports it: the
// import must end, never fetch, and give text whose runs all lie inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "rebate/ATCarouselView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html(reinterpret_cast<const char*>(data), size);
    const ui::AttributedString s = ATCarouselView::htmlTitle(html);
    const std::size_t n = s.length();
    for (const auto& run : s.runs()) {
        if (run.location > n || run.length > n - run.location) std::abort();
    }
    if (n > 0 && !s.attributesAt(n - 1).font) std::abort();
    return 0;
}
