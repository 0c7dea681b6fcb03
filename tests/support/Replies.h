#pragma once
// Replies as the server words them, for scripting the dev server.
#include <string>
#include <utility>

#include "platform/foundation/Json.h"

namespace test {

inline Json ok(Json data = "", const std::string& msg = "") {
    return Json{{"state", "ok"}, {"msg", msg}, {"data", std::move(data)}};
}
inline Json refused(const std::string& msg, Json data = "") {
    return Json{{"state", "error"}, {"msg", msg}, {"data", std::move(data)}};
}

}  // namespace test
