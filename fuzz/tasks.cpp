// Arbitrary replies to the task screens' handlers on live screens (virtual clock, no server
// reachable): the task centre's, the daily, achievement and new-user lists', their claims' and their
// points refreshes', the sign-in page's, its sign's, and the time-limited list's and its take's. The
// first byte picks the handler (mod 13); the rest is the reply body as the transport would take it.
#include "ScreenFuzz.h"
#include "points/AchieveTaskVC.h"
#include "points/DayTaskVC.h"
#include "points/NoviceTaskVC.h"
#include "points/SignTaskVC.h"
#include "points/TimeLimitTaskVC.h"
#include "points/UserTaskCenterVC.h"

namespace {

using namespace screenfuzz;

std::shared_ptr<ui::Window> centreWindow, dayWindow, achieveWindow, noviceWindow, signWindow, limitWindow;
std::shared_ptr<UserTaskCenterVC> centre;
std::shared_ptr<DayTaskVC> day;
std::shared_ptr<AchieveTaskVC> achieve;
std::shared_ptr<NoviceTaskVC> novice;
std::shared_ptr<SignTaskVC> sign;
std::shared_ptr<TimeLimitTaskVC> limit;

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    goOffline("tasks");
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
    settleOpening();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    auto reply = normalisedReply(data, size);
    if (!reply) return 0;
    const Json& normal = *reply;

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
    readAndSettle({centreWindow, dayWindow, achieveWindow, noviceWindow, signWindow, limitWindow});
    return 0;
}
