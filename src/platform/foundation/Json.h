#pragma once
// JSON values of the app (replies, parameters, defaults) and tolerant reads of them: a reply of any
// shape is read through these, so a wrong kind gives an empty value instead of an exception.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace foundation {

// Parses text; anything that is not JSON gives nullopt (never throws).
std::optional<Json> parseJson(std::string_view text);
// Compact JSON text; invalid UTF-8 is replaced rather than thrown on.
std::string dumpJson(const Json& value);

// The member `key` of an object, or a null value when `obj` is not an object or lacks it.
const Json& member(const Json& obj, std::string_view key);

// A value as text: texts as they are, integers in decimal, whole doubles without ".0", other
// doubles in shortest form, true/false as "1"/"0", null/objects/arrays as "".
std::string toText(const Json& v);
// A value as an integer: numbers truncated toward zero, numeric texts parsed ("4.5" -> 4),
// true -> 1, anything else 0. Out-of-range values saturate instead of overflowing.
std::int64_t toInt(const Json& v);
double toDouble(const Json& v);
bool toBool(const Json& v);

// Shortcuts over member(): text, integer, double of obj[key].
std::string str(const Json& obj, std::string_view key);
std::int64_t integer(const Json& obj, std::string_view key);
double number(const Json& obj, std::string_view key);
// obj[key] when it is an object/array, else an empty one of that kind.
Json object(const Json& obj, std::string_view key);
Json array(const Json& obj, std::string_view key);

}  // namespace foundation
