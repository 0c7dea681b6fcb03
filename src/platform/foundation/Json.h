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

// The deepest nesting taken from any JSON text (server replies, pushes, links, web pages, files):
// everything that walks a value recursively (copies, dumps, the normaliser) stays far from the stack's end.
inline constexpr int MaxJsonDepth = 256;

// Why a text gave no value.
enum class JsonRefusal { None, Syntax, TooDeep };

// Any handler of nlohmann's SAX interface, stopped at the first array or object that would nest
// deeper than MaxJsonDepth: nothing deeper is ever built.
template <class Inner>
class DepthLimited {
public:
    using number_integer_t = typename Json::number_integer_t;
    using number_unsigned_t = typename Json::number_unsigned_t;
    using number_float_t = typename Json::number_float_t;
    using string_t = typename Json::string_t;
    using binary_t = typename Json::binary_t;

    explicit DepthLimited(Inner& inner) : inner_(inner) {}

    bool null() { return inner_.null(); }
    bool boolean(bool v) { return inner_.boolean(v); }
    bool number_integer(number_integer_t v) { return inner_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return inner_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return inner_.number_float(v, s); }
    bool string(string_t& v) { return inner_.string(v); }
    bool binary(binary_t& v) { return inner_.binary(v); }
    bool key(string_t& v) { return inner_.key(v); }
    bool start_object(std::size_t n) { return deeper() && inner_.start_object(n); }
    bool end_object() { return --depth_, inner_.end_object(); }
    bool start_array(std::size_t n) { return deeper() && inner_.start_array(n); }
    bool end_array() { return --depth_, inner_.end_array(); }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception&) {
        refusal_ = JsonRefusal::Syntax;
        byte_ = at;
        return false;
    }

    JsonRefusal refusal() const { return refusal_; }
    // Where a syntax error was found (a byte offset, never the text itself).
    std::size_t byte() const { return byte_; }

private:
    bool deeper() {
        if (++depth_ <= MaxJsonDepth) return true;
        refusal_ = JsonRefusal::TooDeep;
        return false;
    }
    Inner& inner_;
    int depth_ = 0;
    JsonRefusal refusal_ = JsonRefusal::None;
    std::size_t byte_ = 0;
};

void logTooDeep(std::size_t bytes);

// Runs nlohmann's parser over `text` with `inner` as its SAX handler behind the depth limit: false
// (and why) when the text is not JSON or nests too deep; a refusal for depth is logged by size.
template <class Inner>
bool parseJsonWith(std::string_view text, Inner& inner, JsonRefusal& why, std::size_t* byte = nullptr) {
    DepthLimited<Inner> sax(inner);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &sax);
    } catch (const Json::exception&) {
        ok = false;
    }
    why = ok ? JsonRefusal::None : sax.refusal() == JsonRefusal::None ? JsonRefusal::Syntax : sax.refusal();
    if (byte) *byte = sax.byte();
    if (why == JsonRefusal::TooDeep) logTooDeep(text.size());
    return ok;
}

// The one entry for JSON text: anything that is not JSON, or nests deeper than MaxJsonDepth, gives
// nullopt (never throws). A refusal for depth is logged with the text's size only.
std::optional<Json> parseJson(std::string_view text);
// The same, telling why nothing came back (and for a syntax error, at which byte).
std::optional<Json> parseJson(std::string_view text, JsonRefusal& why, std::size_t* byte = nullptr);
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
