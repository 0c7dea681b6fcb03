#pragma once
// The callbacks every server operation ends with.
#include <functional>
#include <string>

#include "platform/foundation/Json.h"

struct NetError {
    int code = 0;          // HTTP status, or a negative local code
    std::string message;   // for the console and for screens that show it
};

using Success = std::function<void(const Json& reply)>;
using Failure = std::function<void(const NetError& error)>;
