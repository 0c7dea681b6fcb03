#include <gtest/gtest.h>

#include <cstdlib>

#include "DemoRun.h"
#include "devserver/DemoData.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Paths.h"

// The headless pulls past the end of "活动&公告", "点评互动" and a game's "点评" tab run to their end
// against the demo data, served here by a server of the test's own so the pages asked can be
// counted: the first page, then at most one page a flick (five flicks on each list).
TEST(PullsScriptTest, EachFlickPastTheEndAsksOnePageAtMost) {
    devserver::Options so;
    so.demoDir = devserver::DemoData::bundledDir();
    so.keepRequests = 100000;
    devserver::DevServer server(so);
    ASSERT_TRUE(server.start());
    DemoRun demo;
    auto settings = demo.config.path() / "pulls.json";
    ASSERT_TRUE(foundation::writeFileAtomically(settings, server.settingsOverrides().dump()));
    ::setenv("QUENZO_SETTINGS", settings.c_str(), 1);
    const int code = demo.run("pulls.txt");
    ::unsetenv("QUENZO_SETTINGS");
    server.stop();

    EXPECT_EQ(code, 0);
    for (const char* api : {"huodong_piclist", "user_interaction", "game_comment_list"}) {
        SCOPED_TRACE(api);
        const auto asked = server.requestsFor(api);
        EXPECT_LE(asked.size(), 6u);
        EXPECT_GE(asked.size(), 1u);
        for (std::size_t i = 0; i < asked.size(); ++i) EXPECT_EQ(asked[i].value("page"), std::to_string(i + 1));
    }
    // The activities and the interactions are long enough that the flicks reach their ends.
    EXPECT_GE(server.requestsFor("huodong_piclist").size(), 3u);
    EXPECT_GE(server.requestsFor("user_interaction").size(), 3u);
    for (const char* shot : {"01-act-end.png", "02-interactions-end.png", "03-comments-end.png"})
        EXPECT_TRUE(std::filesystem::exists(demo.out.path() / shot)) << shot;
}
