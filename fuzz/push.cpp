// Arbitrary push payloads through the push client to the app delegate, on the app as it runs
// headless (virtual clock, no server reachable): stored, announced or ignored, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "shell/AppDelegate.h"

namespace {

std::shared_ptr<AppDelegate> app;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-push-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: every request fails at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    app = std::make_shared<AppDelegate>();
    ui::Application::shared().setDelegate(app);
    ui::Application::shared().launch(nullptr);
    foundation::MainLoop::main().advance(4);
    // The push service hands the client its id: from here on payloads reach the delegate.
    foundation::MainLoop::main().runUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    auto& push = services::PushClient::shared();
    std::string payload(reinterpret_cast<const char*>(data), size);
    if (!push.deliverPayload(payload, "task-f", "msg-f")) std::abort();  // nobody listening: the target is broken
    auto& loop = foundation::MainLoop::main();
    loop.runUntilIdle();
    loop.advance(1);
    loop.runUntilIdle();
    return 0;
}
