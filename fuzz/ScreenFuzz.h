#pragma once
// What the screen-handler fuzz targets share: an offline app (temporary home, silent log, server
// lines nobody answers, no sign-in prompt), a signed-in user, live windows around the screens, and
// the reply the transport would hand a handler for the input's bytes after the first.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "data/TempData.h"
#include "data/UserModel.h"
#include "net/HTTP.h"
#include "net/JsonFormat.h"
#include "net/ReplyCheck.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/http/HttpClient.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace screenfuzz {

inline void signIn() {
    auto user = std::make_shared<UserModel>();
    user->username = "alice";
    user->token = "tok-1";
    TempData::setuserdata(user);
}

// Once per process, before the screens are made.
inline void goOffline(const std::string& name) {
    std::string tmpl = "/tmp/quenzo-fuzz-" + name + "-XXXXXX";
    if (char* dir = mkdtemp(tmpl.data())) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: the screens' own first reads fail at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
    signIn();
}

template <class VC>
std::shared_ptr<ui::Window> windowFor(const std::shared_ptr<VC>& vc) {
    auto w = ui::Window::create();
    w->setRootViewController(std::make_shared<ui::NavigationController>(vc));
    w->makeKeyAndVisible();
    return w;
}

// Lets the screens' first reads fail and settle.
inline void settleOpening() {
    foundation::MainLoop::main().advance(1);
    foundation::MainLoop::main().runUntilIdle();
}

// The bytes after the first as a reply body, as the transport hands it over (nulls as they came);
// none when the transport would refuse it.
inline std::optional<Json> acceptedReply(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return std::nullopt;
    http::Response response;
    response.status = 200;
    response.contentType = "text/html";
    response.body = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    NetError error;
    return HTTP::acceptReply(response, error);
}

// The same, normalised as most operations' replies are.
inline std::optional<Json> normalisedReply(const std::uint8_t* data, std::size_t size) {
    auto reply = acceptedReply(data, size);
    if (!reply) return std::nullopt;
    return JsonFormat::changeType(*reply);
}

// Lays out and reads the screens as they now are, then lets toasts and transitions go.
inline void readAndSettle(std::initializer_list<std::shared_ptr<ui::Window>> windows) {
    for (const auto& w : windows) w->layoutIfNeeded();
    ui::Automation::dump();
    foundation::MainLoop::main().advance(4);
}

}  // namespace screenfuzz
