// The road's costs, each beside its baseline in the same run:
// - a typical request (the longest common one, about 250 bytes: the game list by genre with the
//   nine common parameters) built, signed and wrapped, against raw nettle MD5 + DES-CBC + Base64 of
//   the same bytes;
// - reading a 1 MB game list reply: parsing (included), normalising and filling the records,
//   against a plain nlohmann::json::parse of the same bytes.
#include <benchmark/benchmark.h>

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "Compare.h"
#include "data/GameModel.h"
#include "data/TempData.h"
#include "net/JsonFormat.h"
#include "net/RequestRoad.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"

namespace {

// Times two paths of the road against minimal equivalents and reports each ratio with its limit.
// For a request, the parameter string is signed and wrapped by the road and again by direct nettle
// calls, and both outputs must be equal before anything is timed. For a reply, both sides parse
// one generated body, and the measured side goes on to fill game records. Each benchmark runs the
// setup first, since user data and settings are shared state.
void setUp() {
    // The initialiser of a function-local static runs once, so a second benchmark in the same
    // process finds the settings and the user already in place.
    static bool done = [] {
        foundation::setLogSink([](const std::string&) {});
        auto home = std::filesystem::temp_directory_path() / "quenzo-bench-road";
        foundation::Paths::setHome(home);
        foundation::Settings::shared().merge(Json{{"network_interface", "lo"}});
        TempData::setuserdata(UserModel::modelWithDict(
            Json{{"username", "wanjia2026"}, {"token", "3f1c0b9a7d2e4c8b9a1f0e6d5c4b3a29"}, {"tgid", 0}}));
        return true;
    }();
    (void)done;
}

// The string before signing. The request benchmark uses it as the baseline's fixed input and also
// rebuilds it inside the measured work.
std::string typicalParams() {
    return RequestRoad::dictionary({{"api", "gamelist"},
                                    {"tgid", RequestRoad::gettgid()},
                                    {"game_type", "1"},
                                    {"genre_id", "12"},
                                    {"page", "3"},
                                    {"pagecount", "10"},
                                    {"order", "hot"}});
}

// What the road does, by hand with nettle: MD5 of the string and the salt, the signed string
// DES-CBC'd (PKCS#7, the key as IV), Base64 with "+" as "%2B".
std::string rawCrypto(const std::string& params, const std::string& salt, const std::string& key) {
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_ctx m;
    md5_init(&m);
    // Two updates with no separator give the same digest as hashing the parameters and salt joined
    // together.
    md5_update(&m, params.size(), reinterpret_cast<const std::uint8_t*>(params.data()));
    md5_update(&m, salt.size(), reinterpret_cast<const std::uint8_t*>(salt.data()));
    md5_digest(&m, sizeof digest, digest);
    static const char hex[] = "0123456789ABCDEF";
    std::uint8_t plain[4096 + 8];
    std::size_t n = params.size();
    std::memcpy(plain, params.data(), n);
    std::memcpy(plain + n, "&sign=", 6);
    n += 6;
    // Each byte becomes two digits, high half first: 0x3F gives "3" then "F", so the signature
    // takes 32 bytes. The digits are encrypted too, so their upper case affects the output.
    for (std::uint8_t b : digest) {
        plain[n++] = hex[b >> 4];
        plain[n++] = hex[b & 15];
    }
    // Padding is never empty. 250 bytes of parameters plus 38 of signature make 288, a multiple of
    // 8, so a full block of 8 is added; 251 bytes make 289 and get 7. Both end at 296.
    std::size_t pad = DES_BLOCK_SIZE - n % DES_BLOCK_SIZE;
    std::memset(plain + n, int(pad), pad);
    n += pad;
    des_ctx d;
    // The key schedule and the IV below each read the first eight bytes of the key, so it must be
    // at least that long.
    des_set_key(&d, reinterpret_cast<const std::uint8_t*>(key.data()));
    std::uint8_t iv[DES_BLOCK_SIZE], cipher[4096 + 8];
    // cbc_encrypt leaves the last cipher block in the IV, so it gets a copy and the key stays
    // unchanged.
    std::memcpy(iv, key.data(), DES_BLOCK_SIZE);
    cbc_encrypt(&d, reinterpret_cast<nettle_cipher_func*>(des_encrypt), DES_BLOCK_SIZE, iv, n, cipher, plain);
    // The length includes the "=" padding: 296 bytes give 99 groups of 4, or 396 characters. The
    // raw encoder writes no terminating zero.
    std::string b64(BASE64_ENCODE_RAW_LENGTH(n), '\0');
    base64_encode_raw(b64.data(), n, cipher);
    std::string out;
    // About one character in 64 is a plus and each adds two more, so a sixteenth extra usually
    // avoids regrowth.
    out.reserve(b64.size() + b64.size() / 16 + 8);
    std::size_t from = 0;
    // Copies the text before each plus, then the escape, and goes on after it: "ab+c" gives
    // "ab%2Bc". The tail after the last plus is appended below.
    for (std::size_t plus; (plus = b64.find('+', from)) != std::string::npos; from = plus + 1)
        out.append(b64, from, plus - from).append("%2B");
    out.append(b64, from, std::string::npos);
    return out;
}

void BM_TypicalRequestAgainstRawCrypto(benchmark::State& state) {
    setUp();
    const std::string params = typicalParams();
    const std::string salt = foundation::Settings::shared().signSalt(), key = foundation::Settings::shared().wrapKey();
    // A difference in padding, digit case, key use or escaping shows up here, before a ratio of
    // unequal work could be reported.
    if (rawCrypto(params, salt, key) != RequestRoad::jiami(params)) {
        state.SkipWithError("the baseline does not produce what the road sends");
        return;
    }
    bench::Pair p;
    // Each iteration overwrites the result, so the benchmark is registered with one and the
    // repeats happen inside interleave.
    for (auto _ : state) {
        p = bench::interleave(
            [] {
                // The parameter string is built anew here but not in the baseline, so the ratio
                // includes the cost of building it.
                auto wrapped = RequestRoad::jiami(typicalParams());
                benchmark::DoNotOptimize(wrapped);
            },
            [&] { benchmark::DoNotOptimize(rawCrypto(params, salt, key)); }, 301, 200);
    }
    state.counters["request_bytes"] = double(params.size());
    state.counters["road_us"] = p.subject * 1e6;
    state.counters["raw_crypto_us"] = p.baseline * 1e6;
    state.counters["ratio"] = p.ratio;
    bench::row("typical request (" + std::to_string(params.size()) + " B): build, sign, wrap", bench::us(p.subject),
               "raw nettle MD5+DES+Base64 " + bench::us(p.baseline), p.ratio, "<= 1.3x", p.ratio <= 1.3);
}
BENCHMARK(BM_TypicalRequestAgainstRawCrypto)->Iterations(1)->Unit(benchmark::kMillisecond);

// A game list reply of about 1 MB: dictionaries of game fields with nulls to normalise.
std::string megabyteReply() {
    Json games = Json::array();
    std::string body;
    // Dumping after every record would take quadratic time, so the size is refreshed only at every
    // 64th index. The loop ends right after a dump that reaches 1 MiB, so the array overshoots by
    // less than 64 records.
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

void BM_ReadReplyIncludingParseAgainstParseAlone(benchmark::State& state) {
    setUp();
    const std::string body = megabyteReply();
    std::size_t records = 0;
    bench::Pair p;
    for (auto _ : state) {
        p = bench::interleave(
            [&] {
                // Starts from the text, as the baseline does. Each side also destroys its results
                // before its lambda returns, so freeing them is part of both calls.
                auto reply = JsonFormat::parseReply(body, true);
                auto games = GameModel::modelsWithArray(foundation::member(*reply, "data"));
                records = games.size();
                benchmark::DoNotOptimize(games);
            },
            [&] {
                auto plain = nlohmann::json::parse(body);
                benchmark::DoNotOptimize(plain);
            },
            41);
    }
    state.counters["records"] = double(records);
    state.counters["reply_bytes"] = double(body.size());
    state.counters["read_ms"] = p.subject * 1e3;
    state.counters["parse_alone_ms"] = p.baseline * 1e3;
    state.counters["ratio"] = p.ratio;
    bench::row("1 MB reply: parse + normalise + fill " + std::to_string(records) + " games", bench::ms(p.subject),
               "nlohmann::json::parse " + bench::ms(p.baseline), p.ratio, "<= 1.5x", p.ratio <= 1.5);
}
BENCHMARK(BM_ReadReplyIncludingParseAgainstParseAlone)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
