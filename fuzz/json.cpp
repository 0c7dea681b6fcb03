// Any bytes through foundation::parseJson, the one entry for JSON from outside, beside nlohmann's own
// ordered parse as the reference for what a text means (repeated keys: first place, last value): the
// same verdict and the same value, members in the same order. The reference reads objects in time
// quadratic in their keys, so it only checks texts up to 64 KiB; larger ones (wide objects of the
// corpus) still go through parseJson, which must read them at once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (foundation::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    foundation::JsonRefusal why;
    auto ours = foundation::parseJson(text, why);
    if (why == foundation::JsonRefusal::TooDeep || size > 64 * 1024) return 0;
    Json reference = Json::parse(text, nullptr, false);
    if (reference.is_discarded() != !ours.has_value()) std::abort();
    if (ours && *ours != reference) std::abort();
    return 0;
}
