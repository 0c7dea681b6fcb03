#pragma once
// Reply parsing and the normaliser: nulls and the texts "(null)" / "<null>" become empty texts.
#include <optional>
#include <string_view>

#include "platform/foundation/Json.h"

class JsonFormat {
public:
    // The normalised copy of any parsed value: dictionaries and arrays element by element, null and
    // "(null)" / "<null>" as "", every other value as it is.
    static Json changeType(const Json& value);
    static Json nullDic(const Json& dictionary);
    static Json nullArr(const Json& array);
    static Json stringToString(const Json& text);
    static Json nullToString();

    // A reply body as JSON, parsed into one tree and, with `normalise`, normalised as it is read
    // (the same result as changeType of the plain parse, without a copy); nothing when it is not JSON
    // or nests deeper than MaxDepth (such a reply counts as not JSON, so no later recursive walk can
    // exhaust the stack).
    static std::optional<Json> parseReply(std::string_view body, bool normalise = false);
    // changeType in place.
    static void normalise(Json& value);
    static constexpr int MaxDepth = foundation::MaxJsonDepth;
};
