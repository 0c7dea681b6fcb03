#pragma once
// The callbacks every server operation ends with.
#include <functional>
#include <string>

#include "platform/foundation/Json.h"

struct NetError {
    int code = 0;          // HTTP status, or a negative local code below
    std::string message;   // for the console and for screens that show it

    static constexpr int Transfer = -1;        // no reply: refused, timed out, no route
    static constexpr int BadReply = -2;        // a reply of the wrong content type, or not JSON
    static constexpr int RequestTooLong = -3;  // the signed request is too long to wrap; nothing was sent
    static constexpr int ImageEncoding = -4;   // a picture of an upload could not be encoded; nothing was sent
    static constexpr int NoLines = -5;         // no endpoint line is configured
};

using Success = std::function<void(const Json& reply)>;
using Failure = std::function<void(const NetError& error)>;
