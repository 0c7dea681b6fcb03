/*
 * Converts single reply values into the integer, float or text a model field holds. The field
 * tables call toInt32, toFloat or toText according to the member's type, and the two numeric ones
 * send texts through parseNumber. An empty result tells the caller to leave the member at its
 * default, so bad input never throws.
 */
#include "data/ModelRule.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// NaN is caught first because it fails both range checks, and casting it or an out-of-range double
// to an integer is undefined. Truncation goes toward zero: -4.7 gives -4.
std::int32_t clampInt32(double d) {
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    if (d >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (d <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(d);
}

// Infinities end at the float limits too, so the result is always finite.
float clampFloat(double d) {
    if (std::isnan(d)) return 0;
    if (d >= FLT_MAX) return FLT_MAX;
    if (d <= -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(d);
}

}  // namespace

std::optional<double> ModelRule::parseNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    // from_chars does not accept a leading plus, so it is skipped here.
    if (b < e && text[b] == '+') ++b;
    // Empty text, blanks alone and a lone "+" stop here, before text[b] is read.
    if (b >= e) return std::nullopt;
    // Only digits, a sign, a point and an exponent: from_chars alone would also take "inf", "nan"
    // and hexadecimal forms.
    char first = text[b];
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
    double value = 0;
    auto res = std::from_chars(text.data() + b, text.data() + e, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Beyond double: saturate by sign, the integer fields clamp it anyway.
        bool negative = first == '-';
        return negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    }
    // The parse must reach the end of the trimmed text: "12abc" stops after 12 and gives nullopt,
    // while " 4.5 " gives 4.5.
    if (res.ec != std::errc() || res.ptr != text.data() + e || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Whole numbers are clamped as 64-bit integers before narrowing, so 3000000000 becomes 2147483647
// instead of wrapping.
std::optional<std::int32_t> ModelRule::toInt32(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer: {
            auto i = v.get<std::int64_t>();
            if (i > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
            if (i < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
            return static_cast<std::int32_t>(i);
        }
        // Kept apart from the signed case: a value above the int64 range would turn negative if
        // read as signed, and clamp to the wrong end.
        case Json::value_t::number_unsigned: {
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                return std::numeric_limits<std::int32_t>::max();
            }
            return static_cast<std::int32_t>(u);
        }
        case Json::value_t::number_float: return clampInt32(v.get<double>());
        case Json::value_t::boolean: return v.get<bool>() ? 1 : 0;
        case Json::value_t::string: {
            auto d = parseNumber(v.get_ref<const std::string&>());
            if (!d) return std::nullopt;
            return clampInt32(*d);
        }
        default: return std::nullopt;
    }
}

std::optional<float> ModelRule::toFloat(const Json& v) {
    switch (v.type()) {
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return clampFloat(v.get<double>());
        case Json::value_t::boolean: return v.get<bool>() ? 1.0f : 0.0f;
        case Json::value_t::string: {
            auto d = parseNumber(v.get_ref<const std::string&>());
            if (!d) return std::nullopt;
            return clampFloat(*d);
        }
        default: return std::nullopt;
    }
}

// Null, arrays and dictionaries give nullopt, so a text field never receives serialized JSON.
std::optional<std::string> ModelRule::toText(const Json& v) {
    switch (v.type()) {
        case Json::value_t::string:
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
        case Json::value_t::boolean: return foundation::toText(v);
        default: return std::nullopt;
    }
}
