// Reading JSON from outside (foundation::parseJson), each shape a megabyte, beside nlohmann::json::parse
// of the same bytes (a std::map per object) in the same run:
// - one object of 60,000 keys (objects read in time quadratic in their keys took seconds);
// - 250 levels of objects of 64 keys around a long text (each regrowth of an ordered object copied
//   everything under it);
// - a typical reply: an array of small objects.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "Compare.h"
#include "platform/foundation/Json.h"

namespace {

std::string wideObject() {
    std::string text = "{";
    char member[32];
    for (int i = 0; i < 60000; ++i) {
        std::snprintf(member, sizeof member, "%s\"k%05d\":%d", i ? "," : "", i, 10000000 + i);
        text += member;
    }
    return text + "}";
}

std::string deepAndWide() {
    std::string text = "\"" + std::string(768 * 1024, 'x') + "\"";
    for (int level = 0; level < 250; ++level) {
        std::string around = "{\"a\":" + text;
        for (int k = 0; k < 64; ++k) around += ",\"k" + std::to_string(k) + "\":0";
        text = around + "}";
    }
    return text;
}

std::string smallObjects() {
    std::string text = "[";
    for (int i = 0; text.size() < (1u << 20); ++i) {
        text += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"gameid":")" + std::to_string(1000 + i) +
                R"(","gamename":"游戏名称)" + std::to_string(i) + R"(","gameicon":"http://img.quenzo.test/icon/)" +
                std::to_string(i) + R"(.png","game_type":2,"discount":"9.5","payrate":null,"apksize":512.5,)" +
                R"("biaoqianarr":["热门","新游"],"downloadnum":"12345"})";
    }
    return text + "]";
}

void compare(benchmark::State& state, const std::string& what, const std::string& text) {
    if (!foundation::parseJson(text)) {
        state.SkipWithError("the text does not parse");
        return;
    }
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleave([&] { benchmark::DoNotOptimize(foundation::parseJson(text)); },
                              [&] { benchmark::DoNotOptimize(nlohmann::json::parse(text)); }, 21);
    }
    state.counters["bytes"] = double(text.size());
    state.counters["parse_ms"] = p.subject * 1e3;
    state.counters["nlohmann_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    bench::row(what + " (" + std::to_string(text.size() / 1024) + " KiB): parseJson", bench::ms(p.subject),
               "nlohmann::json::parse " + bench::ms(p.baseline), p.ratio, "< 100 ms", p.subject < 0.1);
}

void BM_WideObject(benchmark::State& state) { compare(state, "an object of 60,000 keys", wideObject()); }
BENCHMARK(BM_WideObject)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DeepAndWide(benchmark::State& state) {
    compare(state, "250 levels of 64 keys around a text", deepAndWide());
}
BENCHMARK(BM_DeepAndWide)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SmallObjects(benchmark::State& state) { compare(state, "an array of small objects", smallObjects()); }
BENCHMARK(BM_SmallObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
