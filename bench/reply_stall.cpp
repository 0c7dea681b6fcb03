// The main loop while a 16 MiB reply of a million keys arrives from a loopback server: its longest
// stall (the longest turn of the loop, from the request to the end of its success callback) when the
// transport reads the reply off the loop, beside the same reply read on the loop as it arrives (the
// HTTP client's plain reply, parsed and normalised in its callback). Rounds alternate which goes first.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

#include "Compare.h"
#include "data/TempData.h"
#include "net/HTTP.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/http/HttpClient.h"

namespace {

using foundation::MainLoop;

// An object of about a million keys with nulls to normalise, as close to the post limit as it goes.
std::string megaKeyReply() {
    std::string text = R"({"state":"ok","msg":"","data":{)";
    text.reserve(http::MaxPostReplyBytes);
    char member[40];
    for (int i = 0;; ++i) {
        int n = std::snprintf(member, sizeof member, "%s\"k%07d\":%s", i ? "," : "", i, i % 5 ? "1234" : "null");
        if (text.size() + std::size_t(n) + 2 > http::MaxPostReplyBytes) break;
        text.append(member, std::size_t(n));
    }
    return text + "}}";
}

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Starts a request (its callback calls `done`), then turns the loop until it is done: the longest turn.
double longestStall(const std::function<void(std::function<void()> done)>& start) {
    auto& loop = MainLoop::main();
    bool finished = false;
    double longest = 0;
    const double t0 = seconds();
    start([&] { finished = true; });
    longest = seconds() - t0;
    while (!finished) {
        const double a = seconds();
        loop.processDue();
        longest = std::max(longest, seconds() - a);
        if (!finished) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return longest;
}

void BM_MainLoopStallWhileALargeReplyArrives(benchmark::State& state) {
    foundation::setLogSink([](const std::string&) {});
    MainLoop::main().reset(false);
    const std::string body = megaKeyReply();
    httplib::Server server;
    server.Post("/index.php/Zrvapp", [&](const httplib::Request&, httplib::Response& res) {
        // With a parameter, so httplib sends it as it is (it would spend seconds compressing it for curl).
        res.set_content(body, "application/json; charset=utf-8");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/index.php/Zrvapp";
    TempData::setAppBaseURL(url);

    std::size_t keys = 0, keysOnLoop = 0;
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleaveMeasured(
            [&] {
                return longestStall([&](std::function<void()> done) {
                    HTTP::post1(
                        Json{{"data", "x"}},
                        [&, done](const Json& reply) {
                            keys = reply["data"].size();
                            done();
                        },
                        [done](const NetError&) { done(); }, true);
                });
            },
            [&] {
                return longestStall([&](std::function<void()> done) {
                    http::HttpClient::shared().postForm(url, {{"data", "x"}}, HTTP::FormTimeout,
                                                        [&, done](const http::Response& response) {
                                                            NetError error;
                                                            auto reply = HTTP::acceptReply(response, error, true);
                                                            keysOnLoop = reply ? (*reply)["data"].size() : 0;
                                                            done();
                                                        });
                });
            },
            7);
    }
    server.stop();
    serving.join();
    if (keys == 0 || keys != keysOnLoop) {
        state.SkipWithError("the reply was not read whole");
        return;
    }
    state.counters["reply_bytes"] = double(body.size());
    state.counters["keys"] = double(keys);
    state.counters["stall_ms"] = p.subject * 1e3;
    state.counters["read_on_loop_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    bench::row("16 MiB reply of " + std::to_string(keys / 1000) + "k keys: main loop's longest stall",
               bench::ms(p.subject), "read on the loop " + bench::ms(p.baseline), p.ratio, "< 50 ms",
               p.subject < 0.05);
}
BENCHMARK(BM_MainLoopStallWhileALargeReplyArrives)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
