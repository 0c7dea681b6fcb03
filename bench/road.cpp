// The road's costs: parameter string + sign + wrap of a typical request, and normalising plus
// filling records from a 1 MB reply.
#include <benchmark/benchmark.h>

#include <string>

#include "data/GameModel.h"
#include "data/TempData.h"
#include "net/JsonFormat.h"
#include "net/RequestRoad.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"

namespace {

void setUp() {
    static bool done = [] {
        foundation::setLogSink([](const std::string&) {});
        auto home = std::filesystem::temp_directory_path() / "quenzo-bench-road";
        foundation::Paths::setHome(home);
        TempData::setuserdata(UserModel::modelWithDict(
            Json{{"username", "wanjia2026"}, {"token", "3f1c0b9a7d2e4c8b9a1f0e6d5c4b3a29"}, {"tgid", 0}}));
        return true;
    }();
    (void)done;
}

void BM_RoadTypicalRequest(benchmark::State& state) {
    setUp();
    for (auto _ : state) {
        std::string p = RequestRoad::dictionary({{"api", "gamelist"},
                                                 {"tgid", RequestRoad::gettgid()},
                                                 {"game_type", "1"},
                                                 {"genre_id", "12"},
                                                 {"page", "3"},
                                                 {"pagecount", "10"},
                                                 {"order", "hot"}});
        auto wrapped = RequestRoad::jiami(p);
        benchmark::DoNotOptimize(wrapped);
    }
}
BENCHMARK(BM_RoadTypicalRequest);

void BM_SignAndWrapOnly(benchmark::State& state) {
    setUp();
    std::string p = RequestRoad::dictionary({{"api", "gamelist"}, {"tgid", "999"}, {"page", "3"}, {"pagecount", "10"}});
    for (auto _ : state) benchmark::DoNotOptimize(RequestRoad::jiami(p));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.size()));
}
BENCHMARK(BM_SignAndWrapOnly);

// A game list reply of about 1 MB: dictionaries of game fields with nulls to normalise.
std::string megabyteReply() {
    Json games = Json::array();
    std::string body;
    for (int i = 0; body.size() < (1u << 20); ++i) {
        Json g = {{"id", i},
                  {"gameid", std::to_string(1000 + i)},
                  {"gamename", "游戏名称" + std::to_string(i)},
                  {"gameicon", "http://img.quenzo.test/icon/" + std::to_string(i) + ".png"},
                  {"game_type", i % 3 + 1},
                  {"description", "一段比较长的游戏介绍文字，用来让回复接近真实大小。" + std::to_string(i)},
                  {"discount", "9.5"},
                  {"payrate", nullptr},
                  {"genre_name", "<null>"},
                  {"biaoqianarr", Json::array({"热门", "新游", nullptr})},
                  {"cardlist", Json::array({Json{{"id", 1}, {"cardname", "新手礼包"}, {"card_type", nullptr}}})},
                  {"apksize", 512.5},
                  {"downloadnum", "12345"}};
        games.push_back(std::move(g));
        if (i % 64 == 0) body = foundation::dumpJson(games);
    }
    return foundation::dumpJson(Json{{"state", "ok"}, {"data", games}, {"msg", nullptr}});
}

void BM_NormaliseAndFill1MB(benchmark::State& state) {
    setUp();
    std::string body = megabyteReply();
    std::size_t count = 0;
    for (auto _ : state) {
        auto reply = JsonFormat::parseReply(body);
        Json normal = JsonFormat::changeType(*reply);
        auto games = GameModel::modelsWithArray(foundation::member(normal, "data"));
        count = games.size();
        benchmark::DoNotOptimize(games);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * body.size()));
    state.counters["records"] = static_cast<double>(count);
    state.counters["reply_bytes"] = static_cast<double>(body.size());
}
BENCHMARK(BM_NormaliseAndFill1MB)->Unit(benchmark::kMillisecond);

void BM_NormaliseOnly1MB(benchmark::State& state) {
    setUp();
    auto reply = *JsonFormat::parseReply(megabyteReply());
    for (auto _ : state) benchmark::DoNotOptimize(JsonFormat::changeType(reply));
}
BENCHMARK(BM_NormaliseOnly1MB)->Unit(benchmark::kMillisecond);

}  // namespace
