#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <thread>

#include "RoadFixture.h"
#include "data/UserDefaultKey.h"
#include "devserver/DevServer.h"
#include "net/HTTP.h"
#include "net/JsonFormat.h"
#include "net/ReplyCheck.h"
#include "net/RequestRoad.h"
#include "platform/foundation/Log.h"
#include "platform/ui/ProgressHUD.h"
#include "support/SilentLine.h"

using devserver::Fault;

class TransportTest : public RoadFixture {
protected:
    void SetUp() override {
        // The order matters: the base set-up reloads the settings, so the server's addresses have
        // to be merged after it, and the server must have started before it is asked for them.
        RoadFixture::SetUp();
        ASSERT_TRUE(server.start());
        foundation::Settings::shared().merge(server.settingsOverrides());
        lines = foundation::Settings::shared().lines();
        // The tests index all five addresses, so a shorter list has to stop them here.
        ASSERT_EQ(lines.size(), 5u);
        TempData::setAppBaseURL(lines[0]);
        TempData::setAppBaseURL1(server.secondUrl());
        ReplyCheck::setToastPresenter([this](const std::string& t) { toasts.push_back(t); });
        server.on("ping", [](const devserver::RecordedRequest& r) {
            // The null data shows whether a reply was normalised; msg echoes the api name the
            // server decoded.
            return Json{{"state", "ok"}, {"data", nullptr}, {"msg", r.api()}};
        });
        // The indicator is shared by the process and may still be up from an earlier test.
        ui::ProgressHUD::dismiss();
    }
    void TearDown() override {
        // The presenter captures this fixture and must not outlive it.
        ReplyCheck::setToastPresenter({});
        server.stop();
        RoadFixture::TearDown();
    }

    // Sends one dictionary-road request and waits for its end.
    void send(const Call& call, const std::string& api = "ping") {
        built = RequestRoad::dictionary({{"api", api}, {"tgid", RequestRoad::gettgid()}, {"page", "1"}});
        RequestRoad::send(
            built, call, [this](const Json& r) { replies.push_back(r); },
            [this](const NetError& e) { errors.push_back(e); });
        // Taken before the loop runs, so it is true only if send itself put up the indicator with
        // its loading text.
        hudWhileInFlight = ui::ProgressHUD::isVisible() && ui::ProgressHUD::status() == "加载中...";
        foundation::MainLoop::main().runUntilIdle();
    }
    std::vector<int> linesHit() const {
        std::vector<int> out;
        for (const auto& r : server.requests()) out.push_back(r.line);
        return out;
    }
    // A fault stays on its line until it is replaced or cleared, so it also meets a second try of
    // that line.
    void failLines(std::initializer_list<int> which, Fault::Kind kind = Fault::Kind::Status500) {
        for (int l : which) server.setFault(l, Fault{kind});
    }
    // Reads the stored address, which has to follow the one in TempData; nothing stored gives an
    // empty text.
    std::string newBaseURL() const {
        return foundation::UserDefaults::standard().stringForKey(UserDefaultKey::NewBaseURL).value_or("");
    }

    devserver::DevServer server;
    std::vector<std::string> lines;
    // The parameter string of the last send, kept to compare with what the server decoded.
    std::string built;
    std::vector<Json> replies;
    std::vector<NetError> errors;
    std::vector<std::string> toasts;
    bool hudWhileInFlight = false;
};

TEST_F(TransportTest, ServerDecodesExactlyWhatTheClientBuilt) {
    send(Call{});
    ASSERT_EQ(server.requests().size(), 1u);
    auto req = server.requests()[0];
    // Covers the whole way: signed, encrypted, sent as a form and decoded again without a byte
    // changed.
    EXPECT_EQ(req.paramString, built);
    EXPECT_TRUE(req.signOk);
    EXPECT_EQ(req.transport, "form");
    EXPECT_EQ(req.line, 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0]["data"], "");  // normalised
    EXPECT_TRUE(hudWhileInFlight);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());

    Call raw;
    // With normalising off the caller gets the null as it was sent. Post1 also shows no indicator,
    // unlike the default transport.
    raw.normalise = false;
    raw.transport = Transport::Post1;
    send(raw);
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[1]["data"].is_null());
    EXPECT_FALSE(hudWhileInFlight);
}

TEST_F(TransportTest, FallbackAlwaysStartsAtLineOne) {
    TempData::setAppBaseURL(lines[2]);
    failLines({1, 2, 3});
    send(Call{});
    EXPECT_EQ(linesHit(), (std::vector<int>{3, 1, 2, 3, 4}));
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_TRUE(errors.empty());
    // The line that answered becomes the current one, in memory and in the stored defaults.
    EXPECT_EQ(TempData::getAppBaseURl(), lines[3]);
    EXPECT_EQ(newBaseURL(), lines[3]);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    // Failed tries on the way to a reply are not shown to the user.
    EXPECT_TRUE(toasts.empty());
}

TEST_F(TransportTest, AllFiveFailingGiveOneFailureAndOneToast) {
    TempData::setAppBaseURL(lines[3]);
    failLines({1, 2, 3, 4, 5});
    send(Call{});
    EXPECT_EQ(linesHit(), (std::vector<int>{4, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(toasts, (std::vector<std::string>{"网络连接失败，请检查您的网络"}));
    // When no line answers, the current line goes back to the first, whichever it was before.
    EXPECT_EQ(TempData::getAppBaseURl(), lines[0]);
    EXPECT_EQ(newBaseURL(), lines[0]);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());

    server.clearFaults();
    server.clearRequests();
    send(Call{});
    EXPECT_EQ(linesHit(), (std::vector<int>{1}));

    // Lines that refuse the connection: the same single failure and toast.
    failLines({1, 2, 3, 4, 5}, Fault::Kind::Refuse);
    errors.clear();
    toasts.clear();
    replies.clear();
    send(Call{});
    EXPECT_TRUE(replies.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, NetError::Transfer);
    EXPECT_EQ(toasts.size(), 1u);
}

namespace {

// CPU seconds the calling thread spends in `work` (other threads' work is not counted).
double threadCpuSeconds(const std::function<void()>& work) {
    // The thread's own CPU clock leaves out both the time spent waiting for the server and the
    // work of other threads; wall time would count them.
    timespec a{}, b{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
    // The nanosecond difference may be negative, and the sum is still right: from 1.9 s to 2.1 s
    // gives 1 - 0.8 = 0.2.
    return double(b.tv_sec - a.tv_sec) + double(b.tv_nsec - a.tv_nsec) * 1e-9;
}

}  // namespace

// A reply of megabytes is read (and normalised) off the main loop: the loop's thread, which sends the
// request and runs the callbacks, spends a small part of what reading the same reply on it takes.
// The callbacks keep their order: the indicator goes, then success has the whole reply.
TEST_F(TransportTest, LargeRepliesAreReadOffTheMainLoop) {
    const int keys = 200000;
    Json wide = Json::object();
    // Appends straight to the underlying container. Adding by key could search the members already
    // there each time, which is slow for 200000 of them; the keys are distinct by construction, so
    // no search is needed.
    auto& members = wide.get_ref<Json::object_t&>();
    members.reserve(keys);
    // Each seventh value, starting with k0, is null, so normalising has real work to do.
    for (int i = 0; i < keys; ++i) members.emplace_back("k" + std::to_string(i), i % 7 ? Json(i) : Json(nullptr));
    const Json reply{{"state", "ok"}, {"data", wide}, {"msg", ""}};
    const std::string text = foundation::dumpJson(reply);
    server.on("wide", [&reply](const devserver::RecordedRequest&) { return reply; });

    // The yardstick: the same text read and normalised on this thread.
    const double onTheLoop = threadCpuSeconds([&] { ASSERT_TRUE(JsonFormat::parseReply(text, true)); });
    std::size_t got = 0;
    bool indicatorAtSuccess = true;
    std::thread::id successOn;
    // Counts building and sending the request as well as running the loop and its callbacks.
    const double mainThread = threadCpuSeconds([&] {
        RequestRoad::send(
            RequestRoad::dictionary({{"api", "wide"}}), Call{},
            [&](const Json& r) {
                successOn = std::this_thread::get_id();
                // Sampled inside the callback, because afterwards the indicator would be gone in
                // either order.
                indicatorAtSuccess = ui::ProgressHUD::isVisible();
                got = r["data"].size();
                EXPECT_EQ(r["data"]["k0"], "");  // normalised
            },
            [&](const NetError& e) { errors.push_back(e); });
        foundation::MainLoop::main().runUntilIdle();
    });
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(got, std::size_t(keys));
    // Although the reading happens elsewhere, the callback runs on the loop's thread, so callers
    // need no locking.
    EXPECT_EQ(successOn, std::this_thread::get_id());
    EXPECT_FALSE(indicatorAtSuccess);
    std::fprintf(stderr, "a reply of %d keys: %.3f s of the loop's thread, %.3f s read on it\n", keys, mainThread,
                 onTheLoop);
    // A quarter leaves room for noise and the loop's own work, yet reading the reply on this
    // thread would clearly exceed it.
    EXPECT_LT(mainThread, onTheLoop / 4);
}

// A reply past 16 MiB is no reply: the attempt fails as a transfer does, on every line; one just
// under it is read whole.
TEST_F(TransportTest, RepliesPastTheSizeLimitFailLikeATransfer) {
    const std::size_t MiB = 1u << 20;
    std::size_t filler = 15 * MiB;
    // The handler refers to filler, so changing the variable later changes the size of the next
    // reply.
    server.on("ping", [&filler](const devserver::RecordedRequest&) {
        return Json{{"state", "ok"}, {"data", std::string(filler, 'x')}, {"msg", ""}};
    });
    std::vector<std::string> logged;
    // The first 200 characters of a log line are enough to show whether a reply got into it,
    // without holding megabytes.
    foundation::setLogSink([&](const std::string& l) { logged.push_back(l.substr(0, 200)); });
    send(Call{});
    ASSERT_EQ(replies.size(), 1u);
    // Takes a reference so that 15 MiB of text are not copied just to be measured.
    EXPECT_EQ(replies[0]["data"].get_ref<const std::string&>().size(), filler);

    // The other lines refuse, so the last attempt, whose error is reported, is a big reply again.
    filler = 17 * MiB;
    replies.clear();
    toasts.clear();
    server.clearRequests();
    TempData::setAppBaseURL(lines[4]);
    failLines({1, 2, 3, 4}, Fault::Kind::Refuse);
    send(Call{});
    // The sink refers to the local list; it is removed before the assertions, which may leave the
    // test early.
    foundation::setLogSink({});
    EXPECT_TRUE(replies.empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, NetError::Transfer);
    EXPECT_EQ(linesHit(), (std::vector<int>{5, 5}));
    EXPECT_EQ(toasts, (std::vector<std::string>{"网络连接失败，请检查您的网络"}));
    // The size is logged, never the reply.
    EXPECT_NE(std::find(logged.begin(), logged.end(), "reply refused: more than 16777216 bytes decoded"), logged.end());
    for (const auto& l : logged) EXPECT_EQ(l.find("xxxx"), std::string::npos) << l;
}

TEST_F(TransportTest, BadRepliesFallBack) {
    for (auto kind : {Fault::Kind::Status500, Fault::Kind::NotJson, Fault::Kind::WrongContentType}) {
        server.clearRequests();
        server.clearFaults();
        server.setFault(1, Fault{kind});
        replies.clear();
        TempData::setAppBaseURL(lines[0]);
        send(Call{});
        EXPECT_EQ(linesHit(), (std::vector<int>{1, 1, 2})) << int(kind);
        EXPECT_EQ(replies.size(), 1u) << int(kind);
        EXPECT_EQ(TempData::getAppBaseURl(), lines[1]);
    }
}

TEST_F(TransportTest, SecondEndpointFallsBackOverTheMainLinesAndStaysItself) {
    server.setFault(6, Fault{Fault::Kind::Status500});
    server.setFault(1, Fault{Fault::Kind::NotJson});
    Call second;
    second.transport = Transport::NewPost;
    send(second);
    EXPECT_EQ(linesHit(), (std::vector<int>{6, 1, 2}));
    EXPECT_EQ(replies.size(), 1u);
    EXPECT_EQ(TempData::getAppBaseURl(), lines[1]);
    EXPECT_EQ(TempData::getAppBaseURl1(), server.secondUrl());

    server.clearFaults();
    server.clearRequests();
    send(second);
    EXPECT_EQ(linesHit(), (std::vector<int>{6}));
}

TEST_F(TransportTest, NewPostShowsTheIndicatorOnlyForShowOne) {
    // The value 2 is tried so that a test for "not zero" would not pass. The failing rounds check
    // that the indicator also goes away after a fallback.
    for (int show : {0, 1, 2}) {
        for (bool fail : {false, true}) {
            server.clearFaults();
            if (fail) server.setFault(6, Fault{Fault::Kind::Status500});
            Call c;
            c.transport = Transport::NewPost;
            c.show = show;
            send(c);
            EXPECT_EQ(hudWhileInFlight, show == 1) << show << fail;
            EXPECT_FALSE(ui::ProgressHUD::isVisible()) << show << fail;
        }
    }
    // Three values of show times two rounds: the failing rounds still get a reply, from a main
    // line.
    EXPECT_EQ(replies.size(), 6u);
}

TEST_F(TransportTest, UploadsNamePicturesFromOneAndDoNotFallBack) {
    Call none;
    // Without pictures the request is still multipart and carries its parameters, just no file
    // parts.
    none.transport = Transport::PostImage;
    send(none, "upload");
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].transport, "multipart");
    EXPECT_EQ(server.requests()[0].paramString, built);
    EXPECT_TRUE(server.requests()[0].parts.empty());

    server.clearRequests();
    Call three;
    three.transport = Transport::PostImage;
    for (std::uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) three.images.push_back(ui::Image::make(8, 4, colour));
    send(three, "upload");
    ASSERT_EQ(server.requests().size(), 1u);
    // Held in a local because parts below refers into it.
    const auto recorded = server.requests();
    const auto& parts = recorded[0].parts;
    ASSERT_EQ(parts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The names count from 1 while the vector counts from 0.
        EXPECT_EQ(parts[i].name, "upload_pic" + std::to_string(i + 1));
        EXPECT_EQ(parts[i].filename, "upload_pic" + std::to_string(i + 1) + ".jpg");
        EXPECT_EQ(parts[i].contentType, "multipart/form-data");
        ASSERT_GE(parts[i].data.size(), 2u);
        // FF D8 are the bytes every JPEG begins with, so the pictures were really encoded.
        EXPECT_EQ(parts[i].data.substr(0, 2), "\xFF\xD8");
    }

    server.clearRequests();
    Call icon;
    icon.transport = Transport::PostIcon;
    icon.images.push_back(ui::Image::make(4, 4, 0xFF336699u));
    send(icon, "upload");
    ASSERT_EQ(server.requests().size(), 1u);
    ASSERT_EQ(server.requests()[0].parts.size(), 1u);
    // An icon has a fixed name without a number.
    EXPECT_EQ(server.requests()[0].parts[0].name, "upload_user_icon");
    EXPECT_EQ(server.requests()[0].parts[0].filename, "upload_user_icon.jpg");

    server.clearRequests();
    server.setFault(1, Fault{Fault::Kind::Status500});
    errors.clear();
    send(three, "upload");
    EXPECT_EQ(linesHit(), (std::vector<int>{1}));
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(toasts.empty());

    // A picture that cannot be encoded sends nothing.
    server.clearRequests();
    Call broken;
    broken.transport = Transport::PostImage;
    // An image made without size or pixels cannot be encoded. The error is reported before any
    // request leaves.
    broken.images.push_back(std::make_shared<ui::Image>());
    errors.clear();
    send(broken, "upload");
    EXPECT_TRUE(server.requests().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, NetError::ImageEncoding);
}

// Lines that take requests and never answer keep no other line from its try: each try waits its
// full 15 s (on the loop's clock here), then the next line is asked, up to six tries for a form POST
// and five for the line switch; only then does the caller hear of a failure.
TEST_F(TransportTest, ASilentLineKeepsNoOtherLineFromItsTry) {
    test::SilentLine silent[5];
    for (const auto& line : silent) ASSERT_TRUE(line.listening());
    struct Case {
        const char* what;
        Transport transport;
        std::vector<int> silentLines;
        double endsAt;          // seconds on the loop's clock
        int answeringLine;      // 0: no line answers
        std::vector<int> linesHit;  // at the dev server
    };
    const Case cases[] = {
        {"post: line 1 silent, then its second try, then line 2", Transport::Post, {1}, 30, 2, {2}},
        {"post1: lines 1 and 2 silent", Transport::Post1, {1, 2}, 45, 3, {3}},
        {"line switch: line 1 silent", Transport::PostAction, {1}, 15, 2, {2}},
        {"post: every line silent", Transport::Post, {1, 2, 3, 4, 5}, 90, 0, {}},
        {"line switch: every line silent", Transport::PostAction, {1, 2, 3, 4, 5}, 75, 0, {}},
    };
    auto& loop = foundation::MainLoop::main();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> urls = server.lineUrls();
        // Puts the silent addresses in the places of the chosen lines, so the order of the list is
        // unchanged.
        for (int k : c.silentLines) urls[k - 1] = silent[k - 1].url();
        foundation::Settings::shared().merge(Json{{"lines", urls}});
        TempData::setAppBaseURL(urls[0]);
        server.clearRequests();
        replies.clear();
        errors.clear();
        toasts.clear();
        const double start = loop.now();
        Call call;
        call.transport = c.transport;
        // Returns with the first try still pending: running until idle does not move the clock on
        // to the timeout.
        send(call);
        // Half a second before the last silent try runs out, nothing may have been reported and no
        // answering line asked.
        loop.advance(c.endsAt - 0.5);
        EXPECT_TRUE(replies.empty());
        EXPECT_TRUE(errors.empty());
        EXPECT_TRUE(server.requests().empty());
        // The indicator stays up through all the waiting, but only the plain post shows one.
        EXPECT_EQ(ui::ProgressHUD::isVisible(), c.transport == Transport::Post);
        loop.advance(0.5);
        EXPECT_DOUBLE_EQ(loop.now() - start, c.endsAt);
        EXPECT_EQ(linesHit(), c.linesHit);
        EXPECT_EQ(replies.size(), c.answeringLine ? 1u : 0u);
        EXPECT_EQ(errors.size(), c.answeringLine ? 0u : 1u);
        if (!c.answeringLine && !errors.empty()) EXPECT_EQ(errors[0].code, NetError::Transfer);
        EXPECT_EQ(toasts.size(), c.answeringLine ? 0u : 1u);
        const std::string current = urls[c.answeringLine ? c.answeringLine - 1 : 0];
        EXPECT_EQ(TempData::getAppBaseURl(), current);
        EXPECT_EQ(newBaseURL(), current);
        EXPECT_FALSE(ui::ProgressHUD::isVisible());
        // Nothing more arrives later.
        loop.advance(100);
        // One outcome per request, reply or error, even long after it ended.
        EXPECT_EQ(replies.size() + errors.size(), 1u);
        if (c.answeringLine) {
            // The line that answered is asked first next time.
            server.clearRequests();
            send(Call{});
            EXPECT_EQ(linesHit(), std::vector<int>{c.answeringLine});
            EXPECT_EQ(replies.size(), 2u);
        }
    }
}

TEST_F(TransportTest, PostActionAndTheSynchronousPost) {
    Call action;
    action.transport = Transport::PostAction;
    TempData::setAppBaseURL(lines[4]);
    send(action);
    EXPECT_EQ(linesHit(), (std::vector<int>{1}));
    EXPECT_FALSE(hudWhileInFlight);
    EXPECT_EQ(TempData::getAppBaseURl(), lines[0]);

    server.clearRequests();
    Call sync;
    sync.transport = Transport::Sync;
    send(sync);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].paramString, built);
    // One reply from the line switch and one from the synchronous post, which reach the caller
    // through the same callback.
    EXPECT_EQ(replies.size(), 2u);

    server.setFault(1, Fault{Fault::Kind::Refuse});
    errors.clear();
    send(sync);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(toasts, (std::vector<std::string>{"获取网络数据失败"}));
}
