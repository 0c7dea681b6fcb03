/*
 * Parses JSON text into values and reads them leniently. parseJson runs a JsonBuilder behind the
 * depth limit of parseJsonWith and moves the finished tree out. Reads by key go through member,
 * whose null for a missing key the converters turn into "", 0 or false, so callers can read a
 * reply without checking its shape first.
 */
#include "platform/foundation/Json.h"

#include "platform/foundation/JsonBuilder.h"
#include "platform/foundation/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace foundation {

void logTooDeep(std::size_t bytes) {
    logf("JSON refused: nested deeper than %d levels (%zu bytes)", MaxJsonDepth, bytes);
}

std::optional<Json> parseJson(std::string_view text, JsonRefusal& why, std::size_t* byte) {
    // Not nlohmann's own builder: it takes time quadratic in an object's keys (JsonBuilder.h).
    JsonBuilder builder;
    if (!parseJsonWith(text, builder, why, byte)) return std::nullopt;
    // root is a member, so without the move the whole tree would be copied.
    return std::move(builder.root);
}

std::optional<Json> parseJson(std::string_view text) {
    JsonRefusal why;
    return parseJson(text, why);
}

std::string dumpJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The result refers into obj or to a shared null, so it must not outlive obj; do not keep it when
// obj is a temporary.
const Json& member(const Json& obj, std::string_view key) {
    static const Json null;
    if (!obj.is_object()) return null;
    auto it = obj.find(key);
    return it == obj.end() ? null : *it;
}

namespace {
// Converting a double outside the integer range is undefined, so the limits sit just inside it:
// anything from 9.2e18 up becomes the maximum, and NaN becomes 0.
std::int64_t saturate(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

std::string doubleText(double d) {
    // 3.0 gives "3" and 2.5 gives "2.5"; from 1e15 on the shortest form is used, such as "1e+15".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
        return std::to_string(static_cast<std::int64_t>(d));
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}
}  // namespace

std::string toText(const Json& v) {
    switch (v.type()) {
        case Json::value_t::string: return v.get_ref<const std::string&>();
        case Json::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
        case Json::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
        case Json::value_t::number_float: return doubleText(v.get<double>());
        case Json::value_t::boolean: return v.get<bool>() ? "1" : "0";
        default: return "";
    }
}

double toDouble(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return v.get<double>();
        case Json::value_t::boolean: return v.get<bool>() ? 1 : 0;
        case Json::value_t::string: {
            const std::string& s = v.get_ref<const std::string&>();
            const char* begin = s.c_str();
            while (*begin == ' ') ++begin;
            char* end = nullptr;
            double d = std::strtod(begin, &end);
            // Only a leading number is needed: "12abc" gives 12, while "abc" gives 0.
            if (end == begin || std::isnan(d)) return 0;
            return d;
        }
        default: return 0;
    }
}

// Integers bypass double, which is exact only up to 2^53; numeric texts do go through it. Unsigned
// values above the signed maximum are clamped to it.
std::int64_t toInt(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer: return v.get<std::int64_t>();
        case Json::value_t::number_unsigned: {
            auto u = v.get<std::uint64_t>();
            return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                       ? std::numeric_limits<std::int64_t>::max()
                       : static_cast<std::int64_t>(u);
        }
        default: return saturate(toDouble(v));
    }
}

bool toBool(const Json& v) {
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        // The two words match in lower case only: "True" has no leading number and reads as false,
        // while "0.5" is true.
        return s == "true" || s == "yes" || toDouble(v) != 0;
    }
    return toDouble(v) != 0;
}

std::string str(const Json& obj, std::string_view key) { return toText(member(obj, key)); }
std::int64_t integer(const Json& obj, std::string_view key) { return toInt(member(obj, key)); }
double number(const Json& obj, std::string_view key) { return toDouble(member(obj, key)); }

// Returns a copy, so the result may outlive obj, and changes to it do not reach obj.
Json object(const Json& obj, std::string_view key) {
    const Json& m = member(obj, key);
    return m.is_object() ? m : Json::object();
}

Json array(const Json& obj, std::string_view key) {
    const Json& m = member(obj, key);
    return m.is_array() ? m : Json::array();
}

}  // namespace foundation
