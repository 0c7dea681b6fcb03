// Arbitrary replies to the task screens' handlers on live screens (virtual clock, no server
// reachable): the task centre's, the daily, achievement and new-user lists', their claims' and their
// points refreshes', the sign-in page's, its sign's, and the time-limited list's and its take's. The
// first byte picks the handler (mod 13); the rest is the reply body as the transport would take it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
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
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "points/AchieveTaskVC.h"
#include "points/DayTaskVC.h"
#include "points/NoviceTaskVC.h"
#include "points/SignTaskVC.h"
#include "points/TimeLimitTaskVC.h"
#include "points/UserTaskCenterVC.h"

namespace {

std::shared_ptr<ui::Window> centreWindow, dayWindow, achieveWindow, noviceWindow, signWindow, limitWindow;
std::shared_ptr<UserTaskCenterVC> centre;
std::shared_ptr<DayTaskVC> day;
std::shared_ptr<AchieveTaskVC> achieve;
std::shared_ptr<NoviceTaskVC> novice;
std::shared_ptr<SignTaskVC> sign;
std::shared_ptr<TimeLimitTaskVC> limit;

void signIn() {
    auto user = std::make_shared<UserModel>();
    user->username = "alice";
    user->token = "tok-1";
    TempData::setuserdata(user);
}

template <class VC>
std::shared_ptr<ui::Window> windowFor(const std::shared_ptr<VC>& vc) {
    auto w = ui::Window::create();
    w->setRootViewController(std::make_shared<ui::NavigationController>(vc));
    w->makeKeyAndVisible();
    return w;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    char tmpl[] = "/tmp/quenzo-fuzz-tasks-XXXXXX";
    if (char* dir = mkdtemp(tmpl)) foundation::Paths::setHome(dir);
    foundation::setLogSink([](const std::string&) {});
    // Nothing answers here: the screens' own first reads fail at once.
    foundation::Settings::shared().merge(Json::parse(R"({"lines":["http://127.0.0.1:9/a","http://127.0.0.1:9/b",
        "http://127.0.0.1:9/c","http://127.0.0.1:9/d","http://127.0.0.1:9/e"],"second_endpoint":"http://127.0.0.1:9/f"})"));
    foundation::MainLoop::main().reset(true);
    ReplyCheck::setExpiredLoginPrompt([](const std::weak_ptr<ui::ViewController>&, const ReplyOptions&) {});
    signIn();
    centre = std::make_shared<UserTaskCenterVC>();
    day = std::make_shared<DayTaskVC>();
    achieve = std::make_shared<AchieveTaskVC>();
    novice = std::make_shared<NoviceTaskVC>();
    sign = std::make_shared<SignTaskVC>();
    limit = std::make_shared<TimeLimitTaskVC>();
    limitWindow = windowFor(limit);
    signWindow = windowFor(sign);
    noviceWindow = windowFor(novice);
    achieveWindow = windowFor(achieve);
    dayWindow = windowFor(day);
    centreWindow = windowFor(centre);
    foundation::MainLoop::main().advance(1);
    foundation::MainLoop::main().runUntilIdle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    if (size < 1) return 0;
    http::Response response;
    response.status = 200;
    response.contentType = "text/html";
    response.body = std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    NetError error;
    auto reply = HTTP::acceptReply(response, error);
    if (!reply) return 0;
    // Every one of these operations has its reply normalised.
    const Json normal = JsonFormat::changeType(*reply);

    signIn();
    switch (data[0] % 13) {
        case 0: centre->taskDataReply(normal); break;
        case 1: day->listReply(normal); break;
        case 2: achieve->listReply(normal); break;
        case 3: day->refreshReply(normal); break;
        case 4: achieve->refreshReply(normal); break;
        case 5: day->prizeReply(normal); break;
        case 6: achieve->prizeReply(normal); break;
        case 7: novice->listReply(normal); break;
        case 8: sign->signReply(normal); break;
        case 9: sign->signTodayReply(normal); break;
        case 10: sign->refreshReply(normal); break;
        case 11: limit->listReply(normal); break;
        case 12: limit->takeReply(normal); break;
    }
    // Lay out and read the screens as they now are, then let toasts and transitions go.
    for (const auto& w : {centreWindow, dayWindow, achieveWindow, noviceWindow, signWindow, limitWindow})
        w->layoutIfNeeded();
    ui::Automation::dump();
    foundation::MainLoop::main().advance(4);
    return 0;
}
