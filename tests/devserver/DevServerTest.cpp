/*
 * Drives a loopback development server end to end, and its parts one by one. A request is signed,
 * encrypted and posted to one of five line URLs or a second URL, and a handler, the demo data or a
 * refusal answers it. Replies reach a test through the main loop, so it resets the loop, starts
 * the server, posts, runs the loop until idle and only then reads the result. Other tests ask
 * DemoData without a network, open raw sockets to send at their own pace, or start the built
 * binary as a child process.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "devserver/DemoData.h"
#include "devserver/DevServer.h"
#include "devserver/Loopback.h"
#include "devserver/PackageHost.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/http/HttpClient.h"
#include "support/TempDir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child
// inherits this process's environment.
extern char** environ;

using devserver::DevServer;
using devserver::Fault;
using devserver::RecordedRequest;
using foundation::MainLoop;
using http::HttpClient;
using http::Response;

namespace {

// Both ends use this key and the salt below: options gives them to the server and wrap takes them
// by default. A test that wants a refusal passes another one to wrap. DES needs a key of exactly
// eight bytes.
const std::string kKey = "Tb7$kW2z";
const std::string kSalt = "q7Zr2mVx9LkP4sTd8NwB3hJc6YfG1uEa";

// The client's road, done by hand: sign, DES, Base64, "+" as "%2B".
std::string wrap(const std::string& params, const std::string& key = kKey, const std::string& salt = kSalt) {
    // The digest covers the parameters followed by the salt, but only the parameters and the
    // digest are sent. The receiver has to know the salt to compute the same value.
    std::string signedText = params + "&sign=" + crypto::md5Hex(params + salt);
    std::string b64 = crypto::base64Encode(*crypto::desCbcEncrypt(key, signedText));
    std::string out;
    for (char c : b64) {
        // A form decoder reads a bare "+" as a blank, which is not a Base64 character, so the sign
        // has to be escaped before the text goes into the field.
        if (c == '+') {
            out += "%2B";
        } else {
            out += c;
        }
    }
    return out;
}

// Encrypts the text as it stands, with no sign added and no "+" escaped, so a test can choose a
// missing sign, a wrong sign or bytes that are not UTF-8.
std::string wrapRaw(const std::string& plain, const std::string& key = kKey) {
    return crypto::base64Encode(*crypto::desCbcEncrypt(key, plain));
}

devserver::Options options(bool demo = false) {
    devserver::Options o;
    o.wrapKey = kKey;
    o.signSalt = kSalt;
    if (demo) o.demoDir = devserver::DemoData::bundledDir();
    return o;
}

// Makes the asynchronous call look synchronous. The callback writes to the local by reference, so
// the loop has to run until the request is done before this function returns; otherwise the caller
// would get a blank Response and the callback would write to a dead variable.
Response post(const std::string& url, const std::string& data, double timeout = 5) {
    Response out;
    HttpClient::shared().postForm(url, {{"data", data}}, timeout, [&](const Response& r) { out = r; });
    MainLoop::main().runUntilIdle();
    return out;
}

Json replyOf(const Response& r) {
    auto j = foundation::parseJson(r.body);
    // A body that is not JSON gives a null Json, so the caller's comparison fails with a message
    // instead of dereferencing an empty result.
    return j ? *j : Json();
}

class DevServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The main loop belongs to the whole process, so it is reset for each test before the
        // server starts.
        MainLoop::main().reset(true);
        ASSERT_TRUE(server.start());
    }
    // The fixture is constructed anew for each test, so handlers, faults and recorded requests
    // don't carry over from one to the next.
    DevServer server{options(true)};
};

}  // namespace

TEST(DevServerDecodeTest, UndoesTheRoadAndSplitsKeysInOrder) {
    // The text holds a value with a second "=" and two keys without a value, the cases in which a
    // careless split would lose something.
    std::string params = "api=game_favorite_list&appid=12&kw=a=b&page=1&token=&username=";
    // Find a parameter string whose Base64 carries a "+", so the "%2B" step is exercised.
    std::string data;
    // Another suffix gives another ciphertext, so a few tries are enough to meet a "+". The suffix
    // that worked is added to params too, because the decoded text is compared with params below.
    for (int i = 0; i < 200; ++i) {
        data = wrap(params + "&x=" + std::to_string(i));
        if (data.find("%2B") != std::string::npos) {
            params += "&x=" + std::to_string(i);
            break;
        }
    }
    ASSERT_NE(data.find("%2B"), std::string::npos);
    auto r = DevServer::decode(data, kKey, kSalt);
    EXPECT_EQ(r.error, "");
    EXPECT_TRUE(r.signOk);
    EXPECT_EQ(r.paramString, params);
    EXPECT_EQ(r.api(), "game_favorite_list");
    EXPECT_EQ(r.value("kw"), "a=b");  // split at the first "="
    // An empty value and an absent key are told apart: token gives the empty text, a key that was
    // not sent gives nullopt.
    EXPECT_EQ(r.value("token"), "");
    EXPECT_EQ(r.value("missing"), std::nullopt);
    auto keys = r.keys();
    // The sign is not in the list: it is taken off once it has been checked.
    std::vector<std::string> want = {"api", "appid", "kw", "page", "token", "username", "x"};
    EXPECT_EQ(keys, want);
}

TEST(DevServerDecodeTest, RefusesEveryKindOfBadInput) {
    // The rows follow the steps of decoding: field present, Base64, ciphertext length, decryption,
    // UTF-8, sign, api. A row passes the steps before the one it names, so its error text tells
    // which step refused it. "1234567" is good Base64 of seven bytes, which is no multiple of the
    // eight-byte DES block. The row with bytes that are not UTF-8 also has a wrong sign, and the
    // error shows that UTF-8 is looked at first.
    struct Case {
        const char* what;
        std::string data;
        std::string error;
    } cases[] = {
        {"missing", "", "missing field data"},
        {"bad base64", "not base64!", "data is not Base64"},
        {"blank in base64", wrap("api=x").insert(4, " "), "data is not Base64"},
        {"wrong length", crypto::base64Encode("1234567"), "data has a ciphertext of the wrong length"},
        {"empty ciphertext", "", "missing field data"},
        {"wrong key", wrap("api=app_init&tgid=999", "Xx7$kW2z"), "data cannot be decrypted with the wrapping key"},
        {"not utf-8", wrapRaw("api=x\xff\xfe&sign=00"), "parameters are not UTF-8"},
        {"missing sign", wrapRaw("api=app_init&tgid=999"), "missing sign"},
        {"bad sign", wrapRaw("api=app_init&tgid=999&sign=" + std::string(32, 'A')), "bad sign"},
        {"lower-case sign", wrapRaw("api=x&sign=" + crypto::md5Hex(std::string("api=x") + kSalt).replace(0, 1, "a")),
         "bad sign"},
        {"other salt", wrap("api=app_init", kKey, std::string(32, 's')), "bad sign"},
        {"no api", wrap("tgid=999&page=1"), "missing api"},
        {"empty api", wrap("api=&tgid=999"), "missing api"},
        {"empty parameters", wrap(""), "missing api"},
    };
    for (const auto& c : cases) {
        RecordedRequest r;
        ASSERT_NO_THROW(r = DevServer::decode(c.data, kKey, kSalt)) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
    }
    // A wrong key that happens to leave valid padding still fails on the sign or UTF-8.
    for (int i = 0; i < 64; ++i) {
        auto r = DevServer::decode(wrap("api=app_init&n=" + std::to_string(i), "Ab7$kW2z"), kKey, kSalt);
        // Which step refuses depends on the bytes the wrong key happens to produce, so only the
        // presence of an error is checked and not its wording.
        EXPECT_FALSE(r.error.empty());
    }
}

TEST(DevServerDecodeTest, ArbitraryInputIsRefusedNotCrashedOn) {
    // A fixed seed gives the same inputs on each run, so a failure can be repeated.
    std::mt19937 rng(20261216);
    auto bytes = [&](std::size_t n) {
        std::string s(n, '\0');
        for (auto& c : s) c = static_cast<char>(rng() & 0xFF);
        return s;
    };
    int refused = 0;
    for (int i = 0; i < 3000; ++i) {
        // Lengths run from 0 to 63, so empty input and lengths that don't fill a cipher block both
        // occur.
        std::size_t n = rng() % 64;
        std::string data;
        // The three kinds get further into the decoder in turn: raw bytes, valid Base64 of random
        // bytes, and a well-formed ciphertext whose content is random and whose sign is made up.
        switch (i % 3) {
            case 0: data = bytes(n); break;                                              // anything
            case 1: data = crypto::base64Encode(bytes(n)); break;                        // Base64 of junk
            case 2: data = wrapRaw(bytes(n) + "&sign=" + std::string(32, 'F')); break;  // decrypts to junk
        }
        auto r = DevServer::decode(data, kKey, kSalt);
        refused += !r.error.empty();
    }
    EXPECT_EQ(refused, 3000);
}

TEST_F(DevServerTest, AnswersFromHandlersThenDemoDataThenRefuses) {
    server.on("get_user_info", [](const RecordedRequest& r) {
        return Json{{"state", "ok"}, {"msg", ""}, {"data", {{"username", r.value("username").value_or("?")}}}};
    });
    auto lines = server.lineUrls();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find("127.0.0.1:"), std::string::npos);
    EXPECT_NE(lines[0].find("/index.php/Zrvapp"), std::string::npos);
    EXPECT_NE(server.secondUrl().find("/index.php/App"), std::string::npos);

    auto handled = post(lines[2], wrap("api=get_user_info&appid=12&tgid=999&token=t0k&username=zhang"));
    EXPECT_TRUE(handled.ok()) << handled.error;
    EXPECT_EQ(handled.contentType, "application/json");
    EXPECT_EQ(replyOf(handled)["data"]["username"], "zhang");

    auto demo = post(lines[0], wrap("api=app_init&tgid=999"));
    EXPECT_EQ(replyOf(demo)["state"], "ok");
    EXPECT_EQ(replyOf(demo)["data"]["menu_data"]["index_page"], "bt");

    auto unknown = post(server.secondUrl(), wrap("api=no_such_operation&tgid=999"));
    // An operation nobody answers is still a successful HTTP request. The refusal stands in the
    // envelope's state and msg, so ok() alone does not tell whether the operation worked.
    EXPECT_TRUE(unknown.ok());
    EXPECT_EQ(replyOf(unknown)["state"], "error");
    EXPECT_EQ(replyOf(unknown)["msg"], "unknown operation: no_such_operation");
    EXPECT_EQ(replyOf(unknown)["data"], "");

    auto badSign = post(lines[0], wrap("api=app_init&tgid=999", kKey, std::string(32, 'x')));
    EXPECT_EQ(replyOf(badSign)["state"], "error");
    EXPECT_EQ(replyOf(badSign)["msg"], "bad sign");

    auto reqs = server.requests();
    // Refused requests are recorded like the others, so four posts give four records, in the order
    // sent.
    ASSERT_EQ(reqs.size(), 4u);
    EXPECT_EQ(reqs[0].line, 3);
    EXPECT_EQ(reqs[0].port, server.ports()[2]);
    EXPECT_EQ(reqs[0].transport, "form");
    EXPECT_EQ(reqs[0].keys(), (std::vector<std::string>{"api", "appid", "tgid", "token", "username"}));
    EXPECT_TRUE(reqs[0].signOk);
    EXPECT_EQ(reqs[2].line, 6);
    EXPECT_EQ(reqs[2].path, "/index.php/App");
    EXPECT_FALSE(reqs[3].signOk);
    EXPECT_EQ(server.requestsFor("app_init").size(), 2u);  // the refused one still names its api
    server.clearRequests();
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DevServerTest, PlusSignsSurviveTheFormEncoding) {
    // Whether a ciphertext holds a "+" is chance, so forty different ones are sent, and the count
    // at the end proves that some of them did put the escape to work.
    int withPlus = 0;
    for (int i = 0; i < 40; ++i) {
        std::string data = wrap("api=app_init&tgid=" + std::to_string(i));
        withPlus += data.find("%2B") != std::string::npos;
        EXPECT_EQ(replyOf(post(server.lineUrls()[0], data))["state"], "ok") << data;
    }
    EXPECT_GT(withPlus, 0);
    for (const auto& r : server.requests()) EXPECT_TRUE(r.signOk);
}

TEST_F(DevServerTest, AcceptsPostsOnlyAtTheProtocolPaths) {
    // Cutting the URL before its path leaves scheme, host and port, so each kind of port can be
    // tried with the path of the other.
    auto base = server.lineUrls()[0].substr(0, server.lineUrls()[0].find("/index.php"));
    auto secondBase = server.secondUrl().substr(0, server.secondUrl().find("/index.php"));
    auto wrongPath = post(base + "/index.php/App", wrap("api=app_init"));
    EXPECT_EQ(wrongPath.status, 404);
    EXPECT_EQ(replyOf(wrongPath)["state"], "error");
    EXPECT_EQ(post(secondBase + "/index.php/Zrvapp", wrap("api=app_init")).status, 404);
    EXPECT_EQ(post(base + "/index.php/Zrvapp/x", wrap("api=app_init")).status, 404);
    Response get;
    HttpClient::shared().get(server.lineUrls()[0], {}, 5, [&](const Response& r) { get = r; });
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(get.status, 404);
    // What is turned away with 404 leaves no record, neither the posts to wrong paths nor the GET
    // to the right one.
    EXPECT_TRUE(server.requests().empty());

    // No field `data` at all, or a garbled one: a refusal envelope, never a crash.
    Response noData;
    HttpClient::shared().postForm(server.lineUrls()[0], {{"other", "1"}}, 5, [&](const Response& r) { noData = r; });
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(replyOf(noData)["msg"], "missing field data");
    EXPECT_EQ(replyOf(post(server.lineUrls()[0], "%%%"))["msg"], "data is not Base64");
    // The body goes out as written, under a type that is not a form. "%zz" is no valid escape and
    // the field comes twice, so only a refusal is asked for and not a certain message.
    auto raw = HttpClient::shared().postSync(server.lineUrls()[0], "data=%zz&data=x", "text/plain", 5);
    EXPECT_EQ(replyOf(raw)["state"], "error");
}

TEST_F(DevServerTest, FaultsPerLine) {
    auto lines = server.lineUrls();
    std::string data = wrap("api=app_init&tgid=999");
    server.setFault(1, {Fault::Kind::Status500});
    server.setFault(2, {Fault::Kind::NotJson});
    server.setFault(3, {Fault::Kind::WrongContentType});
    server.setFault(4, {Fault::Kind::Delay, 2.0});
    server.setFault(5, {Fault::Kind::Refuse});

    auto s500 = post(lines[0], data);
    EXPECT_EQ(s500.status, 500);
    EXPECT_FALSE(s500.ok());
    auto notJson = post(lines[1], data);
    EXPECT_TRUE(notJson.ok());
    EXPECT_EQ(notJson.contentType, "application/json");
    EXPECT_FALSE(foundation::parseJson(notJson.body));
    auto wrongType = post(lines[2], data);
    EXPECT_EQ(wrongType.contentType, "text/plain");
    EXPECT_EQ(replyOf(wrongType)["state"], "ok");
    auto start = std::chrono::steady_clock::now();
    // The client gives up after 0.2 s while the server holds the answer for 2 s. The bound of 1.5
    // s lies below that delay, so the call must have ended by the time-out and not by the answer.
    auto slow = post(lines[3], data, 0.2);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    auto refused = post(lines[4], data);
    // A refused connection shows as status 0 with an error text. The timedOut flag is what
    // separates it from the slow line above.
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_FALSE(refused.timedOut);
    EXPECT_EQ(post(server.secondUrl(), data).status, 200);  // other lines unaffected
    {
        // A refusing port stays ours: another server cannot take it and answer in its place.
        httplib::Server other;
        EXPECT_FALSE(other.bind_to_port("127.0.0.1", server.ports()[4]));
    }

    // A delay shorter than the client's time-out only makes the answer late, and setting a fault
    // again replaces the one the line had.
    server.setFault(4, {Fault::Kind::Delay, 0.05});
    EXPECT_TRUE(post(lines[3], data).ok());
    server.clearFaults();
    for (const auto& url : lines) EXPECT_EQ(replyOf(post(url, data))["state"], "ok") << url;
    server.stop();  // must not wait for the request still sleeping on line 4
}

TEST_F(DevServerTest, RecordsMultipartPartsInOrder) {
    std::string data = wrap("api=add_comment&content=5aW9&tgid=999");
    Response r;
    HttpClient::shared().postMultipart(server.lineUrls()[0], {{"data", data}},
                                       {{"upload_pic1", "upload_pic1.jpg", "multipart/form-data", "\xff\xd8one"},
                                        {"upload_pic2", "upload_pic2.jpg", "multipart/form-data", "two!"}},
                                       5, [&](const Response& x) { r = x; });
    MainLoop::main().runUntilIdle();
    EXPECT_TRUE(r.ok()) << r.error;
    auto reqs = server.requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].transport, "multipart");
    EXPECT_EQ(reqs[0].error, "");
    EXPECT_EQ(reqs[0].api(), "add_comment");
    // The field data is not counted as a part: only the two files are, in the order they were
    // sent.
    ASSERT_EQ(reqs[0].parts.size(), 2u);
    EXPECT_EQ(reqs[0].parts[0].name, "upload_pic1");
    EXPECT_EQ(reqs[0].parts[0].filename, "upload_pic1.jpg");
    EXPECT_EQ(reqs[0].parts[0].contentType, "multipart/form-data");
    // The first two bytes are not valid UTF-8, so this shows that a part's content is kept as raw
    // bytes.
    EXPECT_EQ(reqs[0].parts[0].data, "\xff\xd8one");
    EXPECT_EQ(reqs[0].parts[1].name, "upload_pic2");
}

TEST_F(DevServerTest, WritesJsonLinesWithoutTheSalt) {
    test::TempDir dir;
    auto file = dir.path() / "requests.jsonl";
    server.recordTo(file.string());
    post(server.lineUrls()[0], wrap("api=app_init&tgid=999"));
    post(server.lineUrls()[1], "garbage");
    // The file is read while the server still records to it, so a line has to be written out by
    // the time its request has been answered.
    std::ifstream in(file);
    std::string line;
    std::vector<Json> rows;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.find(kSalt), std::string::npos);
        auto j = foundation::parseJson(line);
        ASSERT_TRUE(j) << line;
        rows.push_back(*j);
    }
    // The lines hold tokens and passwords: only the owner may read them, even in a file left before.
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    auto older = dir.path() / "older.jsonl";
    // The temporary stream creates the empty file and closes it at the end of the statement, so
    // that its permissions can be widened next.
    std::ofstream(older) << "";
    std::filesystem::permissions(older, std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                                 std::filesystem::perm_options::add);
    server.recordTo(older.string());
    post(server.lineUrls()[0], "garbage");
    EXPECT_EQ(std::filesystem::status(older).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["api"], "app_init");
    EXPECT_EQ(rows[0]["line"], 1);
    EXPECT_EQ(rows[0]["sign_ok"], true);
    // Parameters are logged as a list of [key, value] pairs, which keeps the order they were sent
    // in: api is pair 0 and tgid pair 1.
    EXPECT_EQ(rows[0]["params"][1][0], "tgid");
    EXPECT_EQ(rows[1]["error"], "data is not Base64");
}

// Reads the row "VmRSS:" of the process status, which Linux gives in kB. The result is 0 when no
// such row is found, as on a system without /proc.
std::size_t residentBytes() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        if (key == "VmRSS:") {
            std::size_t kb = 0;
            in >> kb;
            return kb * 1024;
        }
        // Skips the rest of the row, so that the next word read is again the name of a row.
        in.ignore(4096, '\n');
    }
    return 0;
}

// Uploads of 1 MB each, from a few clients at once: what the server remembers stays a short ring of
// sizes, so its memory does not grow with the number of requests.
TEST_F(DevServerTest, MemoryStaysBoundedUnderManyUploads) {
    const std::string picture(1u << 20, '\x5a');
    // 2,000 uploads of 1 MiB: kept whole they would add 2 GB, far past the bound below, and the
    // round stays inside the test's time-out under the sanitizers on a loaded machine.
    const int total = 2000, clients = 8;
    // Eight threads count here. They only count failures, and the main thread makes the assertions
    // after joining them.
    std::atomic<int> sent{0}, failed{0};
    auto port = server.ports()[0];
    auto upload = [&](int count) {
        // Each thread has a client of its own, so no connection is shared between threads.
        httplib::Client c("127.0.0.1", port);
        httplib::MultipartFormDataItems items = {{"data", wrap("api=add_comment&tgid=999"), "", ""},
                                                 {"upload_pic1", picture, "upload_pic1.jpg", "multipart/form-data"}};
        for (int i = 0; i < count; ++i) {
            auto r = c.Post("/index.php/Zrvapp", items);
            if (!r || r->status != 200) ++failed;
            ++sent;
        }
    };
    auto burst = [&](int perClient) {
        std::vector<std::thread> threads;
        for (int k = 0; k < clients; ++k) threads.emplace_back(upload, perClient);
        for (auto& t : threads) t.join();
    };
    // 50 uploads from each of 8 clients are 400, and the remaining 1600 come as 200 each. Memory
    // is first measured after the warm-up, so caches that fill once don't count as growth.
    burst(50);  // the allocator's and the sanitizer's own caches fill first
    const std::size_t before = residentBytes();
    burst((total - 400) / clients);
    const std::size_t after = residentBytes();
    EXPECT_EQ(sent.load(), total);
    EXPECT_EQ(failed.load(), 0);
    // Those 1600 uploads carry 1600 MiB of pictures, and the resident size may rise by less than
    // 96 MiB.
    EXPECT_LT(after, before + (96u << 20)) << "before " << before << " after " << after;
    auto reqs = server.requests();
    // Of the 2000 requests the latest 64 remain, which is the number kept when the options don't
    // say otherwise.
    ASSERT_EQ(reqs.size(), 64u);
    ASSERT_EQ(reqs.back().parts.size(), 1u);
    // size tells the full length of the part, while data holds only its first kPartHead bytes.
    // That cut is what keeps a remembered upload small.
    EXPECT_EQ(reqs.back().parts[0].size, picture.size());
    EXPECT_EQ(reqs.back().parts[0].data, picture.substr(0, devserver::kPartHead));
    EXPECT_EQ(reqs.back().api(), "add_comment");
}

TEST(DevServerMemoryTest, RemembersOnlyWhenAsked) {
    auto o = options();
    // With 0 nothing is remembered, but the handler still receives the request, as the count of
    // its calls shows.
    o.keepRequests = 0;
    DevServer server(o);
    MainLoop::main().reset(true);
    ASSERT_TRUE(server.start());
    int answered = 0;
    server.on("app_init", [&](const RecordedRequest&) { return Json{{"state", "ok"}, {"n", ++answered}}; });
    EXPECT_EQ(replyOf(post(server.lineUrls()[0], wrap("api=app_init&tgid=999")))["state"], "ok");
    EXPECT_EQ(answered, 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(server.requestsFor("app_init").empty());
}

// A client that sends its request a byte at a time, as slowly as it likes.
class Drip {
public:
    // Connects, then starts a thread that sends one byte each 100 ms: first the header, then the
    // letter d as body. The header promises 100,000 bytes, which at ten bytes a second takes more
    // than two and a half hours, so within a test the request never becomes complete.
    explicit Drip(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<std::uint16_t>(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A failed connect is kept for the test to ask about and not reported here.
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        thread_ = std::thread([this] {
            const std::string request = "POST /index.php/Zrvapp HTTP/1.1\r\nHost: x\r\nContent-Length: 100000\r\n\r\n";
            for (std::size_t i = 0; !stop_; ++i) {
                char c = i < request.size() ? request[i] : 'd';
                // With MSG_NOSIGNAL a send on a closed connection returns an error. Without it the
                // process would get SIGPIPE, which ends it by default.
                if (::send(fd_, &c, 1, MSG_NOSIGNAL) != 1) {
                    cut_ = true;
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
    }
    ~Drip() {
        // The order matters: the flag ends the loop, the join waits for the last send, and only
        // then is the descriptor closed. Closed earlier, its number could go to another socket
        // while the thread still sends on it.
        stop_ = true;
        thread_.join();
        ::close(fd_);
    }
    bool connected() const { return connected_; }
    // The server closed the connection (a send failed).
    bool cut() const { return cut_; }

private:
    int fd_ = -1;
    bool connected_ = false;
    // The owner sets stop_ and the sending thread reads it, and for cut_ it is the other way
    // round, hence the atomics.
    std::atomic<bool> stop_{false}, cut_{false};
    std::thread thread_;
};

TEST_F(DevServerTest, SlowClientsDoNotHoldThePort) {
    std::vector<std::unique_ptr<Drip>> drips;
    for (int i = 0; i < 24; ++i) {
        drips.push_back(std::make_unique<Drip>(server.ports()[0]));
        ASSERT_TRUE(drips.back()->connected());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // every drip holds its worker by now
    auto start = std::chrono::steady_clock::now();
    auto r = post(server.lineUrls()[0], wrap("api=app_init&tgid=999"));
    EXPECT_EQ(replyOf(r)["state"], "ok") << r.error;
    // None of the 24 requests completes in this time, so an answer within a second shows that the
    // new request did not have to wait for one of them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    drips.clear();  // before the server stops: it waits for the connections it serves
}

// One request on a connection of its own, as the app's client makes them. False when the connect
// fails or takes a SYN retry (a full listen queue drops the SYN: a second or more), or when no
// whole 200 answer comes.
bool roundTrip(int port, const std::string& request) {
    auto answer = devserver::exchange(port, request, std::chrono::milliseconds(900));
    // rfind with position 0 matches at the very start only, so this tests a prefix. The body is
    // searched as raw text, which works as long as the server writes its JSON without blanks.
    return answer && answer->rfind("HTTP/1.1 200", 0) == 0 && answer->find("\"state\":\"ok\"") != std::string::npos;
}

// A burst of requests over 50 connections at a time, each request on a connection of its own: none
// is refused or dropped by the listen queue (with httplib's backlog of 5, one in five was). 2,000
// here to stay short under the sanitizers; bench/devserver_burst.cpp sends 20,000 in release.
TEST_F(DevServerTest, AnswersEveryRequestOfABurst) {
    server.on("ping", [](const RecordedRequest&) { return Json{{"state", "ok"}, {"msg", ""}, {"data", ""}}; });
    const std::string body = "data=" + wrap("api=ping&tgid=999");
    // The request is put together by hand, so Content-Length has to be the exact size of the body.
    // "Connection: close" asks for the connection to end with the answer. All threads send this
    // one text, which they only read.
    const std::string request = "POST /index.php/Zrvapp HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    const int clients = 50, each = 40;
    const int port = server.ports()[0];
    std::atomic<int> answered{0}, failed{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int k = 0; k < clients; ++k) {
        threads.emplace_back([&] {
            // The condition chooses one of the two counters and the increment then applies to that
            // one, so each request is counted exactly once: 50 times 40 makes 2000.
            for (int i = 0; i < each; ++i) ++(roundTrip(port, request) ? answered : failed);
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(answered.load(), clients * each);
    std::printf("%d requests in %.1f s\n", clients * each,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// Each connection's deadlines: a request that trickles in is cut when its time is up and holds
// nothing after; a stopped server does not wait for the trickling; a body over the limit is refused.
TEST(DevServerLimitsTest, TricklingRequestsAreCutAndLargeBodiesRefused) {
    MainLoop::main().reset(true);
    auto o = options();
    // A request gets half a second to arrive whole and a body may have up to 1 MiB. Both are
    // small, so that the test reaches them quickly.
    o.requestSeconds = 0.5;
    o.maxBodyBytes = 1u << 20;
    DevServer server(o);
    ASSERT_TRUE(server.start());
    server.on("ping", [](const RecordedRequest&) { return Json{{"state", "ok"}, {"msg", ""}, {"data", ""}}; });
    {
        const auto start = std::chrono::steady_clock::now();
        Drip drip(server.ports()[0]);
        ASSERT_TRUE(drip.connected());
        // Looks each 20 ms and gives up after five seconds, so a server that never cuts the
        // connection fails the check below instead of hanging the test.
        while (!drip.cut() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_TRUE(drip.cut());
        const double at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A cut before 0.4 s would mean that the connection was closed at once and not at its
        // deadline. The upper bound is wide because the drip learns of the close only from a later
        // send, and it sends just ten times a second.
        EXPECT_GE(at, 0.4);
        EXPECT_LT(at, 3.0);
    }
    EXPECT_EQ(replyOf(post(server.lineUrls()[0], wrap("api=ping&tgid=999")))["state"], "ok");

    httplib::Client c("127.0.0.1", server.ports()[0]);
    httplib::MultipartFormDataItems items = {{"data", wrap("api=add_comment&tgid=999"), "", ""},
                                             {"upload_pic1", std::string(1100u << 10, 'x'), "upload_pic1.jpg", "image/jpeg"}};
    auto big = c.Post("/index.php/Zrvapp", items);
    // 1100 KiB is over the limit of 1024 KiB. The server may answer 413 or close while the client
    // is still sending, in which case the client has no response at all; both count as a refusal.
    EXPECT_TRUE(!big || big->status == 413);
    // 900 KiB leaves room for the other field and the multipart headers, so the whole body stays
    // within the limit.
    items[1].content.resize(900u << 10);
    auto fits = c.Post("/index.php/Zrvapp", items);
    ASSERT_TRUE(fits);
    EXPECT_EQ(fits->status, 200);

    std::vector<std::unique_ptr<Drip>> drips;
    // Four unfinished requests are open when the server is told to stop, and stop has to return
    // within a second all the same.
    for (int i = 0; i < 4; ++i) drips.push_back(std::make_unique<Drip>(server.ports()[0]));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto stopping = std::chrono::steady_clock::now();
    server.stop();
    EXPECT_LT(std::chrono::steady_clock::now() - stopping, std::chrono::seconds(1));
}

// The process's peak resident size since the last reset (VmHWM), and the reset itself.
std::size_t peakBytes() {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        // VmHWM only rises between resets, so it also catches a buffer that was freed before the
        // reading, which the current resident size would miss.
        if (key == "VmHWM:") {
            std::size_t kb = 0;
            in >> kb;
            return kb * 1024;
        }
        in.ignore(4096, '\n');
    }
    return 0;
}
// On Linux, writing 5 to this file resets the peak. The result is false when the file can't be
// opened, and the caller then leaves out its memory check.
bool resetPeak() { return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5"); }

// Posts a chunked body of `total` bytes (in 64 KiB chunks), as fast as the server takes them, and
// reads whatever comes back meanwhile: the answer's status (0 when none came).
int postChunked(int port, const std::string& path, std::size_t total) {
    int fd = devserver::connectLoopback(port);
    if (fd < 0) return 0;
    // A chunk starts with its size in hexadecimal: 10000 stands for 65536 bytes, the same number
    // as 0x10000. The line end after the data is not counted in it.
    const std::string chunk = "10000\r\n" + std::string(0x10000, 'd') + "\r\n";
    std::string pending = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n"
                          "Content-Type: application/x-www-form-urlencoded\r\n\r\n";
    std::string answer;
    std::size_t left = total;
    bool finished = false;
    // One loop sends and reads by turns, because the answer may come long before the body is
    // through. pending holds the bytes still to go: first the header, then chunk after chunk, at
    // last the empty chunk that ends the body.
    for (;;) {
        if (pending.empty() && !finished) {
            pending = left > 0 ? chunk : "0\r\n\r\n";
            // When left has reached 0 the closing chunk was just queued, and finished keeps the
            // loop from queueing anything more. A body of 100 MiB takes 1600 chunks before that.
            finished = left == 0;
            left -= std::min<std::size_t>(left, 0x10000);
        }
        // Writability is asked for only while there is something to send. An idle socket is nearly
        // always writable, so asking without need would make poll return at once, again and again.
        pollfd p{fd, static_cast<short>(POLLIN | (pending.empty() ? 0 : POLLOUT)), 0};
        // Ten seconds in which nothing happens, or an error of poll itself, end the exchange with
        // whatever has been read so far.
        if (::poll(&p, 1, 10000) <= 0) break;
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char buf[4096];
            ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                answer.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            // A result of 0 is the server's orderly close. For a negative one errno decides:
            // nothing to read yet or an interrupted call goes on, a real error ends the loop.
            if (n == 0 || (errno != EAGAIN && errno != EINTR)) break;
        }
        if (p.revents & POLLOUT) {
            ssize_t n = ::send(fd, pending.data(), pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            // The socket may take only a part of the bytes, so just that part is removed and the
            // rest goes out in the next round.
            if (n > 0) pending.erase(0, static_cast<std::size_t>(n));
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                pending.clear();  // refused mid-body: only read from now on
                finished = true;
            }
        }
    }
    ::close(fd);
    // "HTTP/1.1 " has nine characters, so the number starts at offset 9: "HTTP/1.1 413 ..." gives
    // 413. An answer too short to hold a status gives 0.
    return answer.rfind("HTTP/1.1 ", 0) == 0 && answer.size() > 12 ? std::atoi(answer.c_str() + 9) : 0;
}

// A chunked body declares no length: it is counted as it arrives and refused (413) once past the
// limit, so it never lies in memory whole, at the protocol path or any other.
TEST(DevServerLimitsTest, ChunkedBodiesOverTheLimitAreRefusedAsTheyArrive) {
    MainLoop::main().reset(true);
    auto o = options();
    o.maxBodyBytes = 1u << 20;
    DevServer server(o);
    ASSERT_TRUE(server.start());
    server.on("ping", [](const RecordedRequest&) { return Json{{"state", "ok"}, {"msg", ""}, {"data", ""}}; });
    const int port = server.ports()[0];
    // Within the limit a chunked form is read and answered as any other.
    {
        httplib::Client c("127.0.0.1", port);
        const std::string form = "data=" + wrap("api=ping&tgid=999");
        // The content provider is given no length, so httplib sends the form chunked. It writes
        // everything in one call, and done() ends the body.
        auto r = c.Post("/index.php/Zrvapp",
                        [&](std::size_t, httplib::DataSink& sink) {
                            sink.write(form.data(), form.size());
                            sink.done();
                            return true;
                        },
                        "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        EXPECT_NE(r->body.find("\"state\":\"ok\""), std::string::npos) << r->body;
    }
    // The second path has no handler, yet the answer expected there is also 413 and not 404: the
    // size is judged whatever the path is.
    for (const char* path : {"/index.php/Zrvapp", "/elsewhere"}) {
        const bool measured = resetPeak();
        // Measured before the upload, as the base for the peak.
        const std::size_t before = residentBytes();
        EXPECT_EQ(postChunked(port, path, 100u << 20), 413) << path;
        if (measured) {
            // Held whole, the body would raise the peak by about 100 MiB, three times the 32 MiB
            // allowed here.
            EXPECT_LT(peakBytes(), before + (32u << 20)) << path << ": peak " << peakBytes() << " from " << before;
        }
    }
    EXPECT_EQ(replyOf(post(server.lineUrls()[0], wrap("api=ping&tgid=999")))["state"], "ok");
}

TEST_F(DevServerTest, DemoListsArePagedAndCarryTheServerAddress) {
    // A format text for snprintf: %d takes the page and %s the token. Filled in, it stays well
    // below the 256 bytes of the buffer.
    std::string base = "api=game_favorite_list&appid=12&client_type=ios&page=%d&pagecount=10&tgid=999&token=%s";
    auto ask = [&](int page, const char* token) {
        char buf[256];
        std::snprintf(buf, sizeof buf, base.c_str(), page, token);
        return replyOf(post(server.lineUrls()[0], wrap(buf)));
    };
    auto first = ask(1, "t0k");
    ASSERT_EQ(first["state"], "ok");
    ASSERT_EQ(first["data"].size(), 10u);
    std::string icon = first["data"][0]["gameicon"];
    // The data names its pictures by a mark for the server. The reply carries the address of the
    // port that was asked, so the client can load the picture as it stands.
    EXPECT_EQ(icon, "http://127.0.0.1:" + std::to_string(server.ports()[0]) + "/demo-img/icon-1.png");
    // The list has twelve entries: ten on the first page, two on the second, none on the third.
    EXPECT_EQ(ask(2, "t0k")["data"].size(), 2u);
    EXPECT_TRUE(ask(3, "t0k")["data"].empty());
    // An empty token is answered with the text "no_login" where the list would be, so a reader has
    // to check the type of data first.
    EXPECT_EQ(ask(1, "")["data"], "no_login");

    // The picture the demo points at is served.
    Response png;
    HttpClient::shared().get(icon, {}, 5, [&](const Response& r) { png = r; });
    Response missing;
    // Keeps the address up to the picture's name and asks for a kind that is not drawn. Both
    // requests are under way before the loop runs once for the two of them.
    HttpClient::shared().get(icon.substr(0, icon.find("icon-")) + "nothing-1.png", {}, 5,
                             [&](const Response& r) { missing = r; });
    MainLoop::main().runUntilIdle();
    EXPECT_TRUE(png.ok());
    EXPECT_EQ(png.contentType, "image/png");
    EXPECT_EQ(png.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(missing.status, 404);
}

TEST(DemoDataTest, FileShapes) {
    using P = devserver::DemoData::Params;
    // One file with all the shapes: a case that answers first when its condition holds, else a
    // list cut into pages and put under list_key beside the members of data.
    auto file = *foundation::parseJson(R"({
        "cases": [ {"when": {"type": "2"}, "reply": {"state": "ok", "data": "two"}} ],
        "list": [1, 2, 3, 4, 5], "pagecount": 2, "list_key": "rows", "data": {"total": 5}, "msg": "m"
    })");
    auto page2 = devserver::DemoData::answer(file, P{{"page", "2"}}, "http://s");
    EXPECT_EQ(page2["state"], "ok");
    EXPECT_EQ(page2["msg"], "m");
    EXPECT_EQ(page2["data"]["total"], 5);
    // With two entries a page, page 2 starts after the first two and holds 3 and 4. Page 3 holds
    // the 5 alone.
    EXPECT_EQ(page2["data"]["rows"], Json::parse("[3,4]"));
    EXPECT_EQ(devserver::DemoData::answer(file, P{{"page", "3"}}, "")["data"]["rows"], Json::parse("[5]"));
    // A page number too large for 32 bits gives an empty list, like any page past the end.
    EXPECT_EQ(devserver::DemoData::answer(file, P{{"page", "999999999999"}}, "")["data"]["rows"], Json::array());
    // A negative page counts as the first one, and the pagecount of the request goes before the
    // file's, so all five entries come.
    EXPECT_EQ(devserver::DemoData::answer(file, P{{"page", "-4"}, {"pagecount", "5"}}, "")["data"]["rows"].size(), 5u);
    EXPECT_EQ(devserver::DemoData::answer(file, P{{"type", "2"}}, "")["data"], "two");
    auto fixed = *foundation::parseJson(R"({"reply": {"state": "ok", "data": {"pic": "{{server}}/a.png"}}})");
    EXPECT_EQ(devserver::DemoData::answer(fixed, {}, "http://h:1")["data"]["pic"], "http://h:1/a.png");
    EXPECT_EQ(devserver::DemoData::answer(Json::object(), {}, "")["state"], "error");
    // Operation names become file names in the demo folder, so a name with path steps is refused.
    // The same holds in reply below, where the path would otherwise lead back into a folder of
    // demo files.
    EXPECT_FALSE(devserver::DemoData::validName("../etc/passwd"));
    EXPECT_FALSE(devserver::DemoData::validName(""));
    EXPECT_TRUE(devserver::DemoData::validName("getAppVersion"));
    devserver::DemoData demo(devserver::DemoData::bundledDir());
    EXPECT_FALSE(demo.reply("../demo/app_init", {}, ""));
    EXPECT_TRUE(demo.reply("app_init", {}, ""));
}

TEST(DemoDataTest, TimePlaceholdersFollowTheGivenClock) {
    auto file = *foundation::parseJson(
        R"({"reply": {"data": {"a": "{{now}}", "b": "{{now+86400}}", "c": "x{{now-60}}y{{now}}", "d": "{{now+x}}",
                                "e": "{{now", "f": ["{{now+1}}"]}}})");
    // The clock 1000.9 is cut to 1000 whole seconds, so now+86400 gives 87400 and now-60 gives
    // 940. A mark that can't be read, with letters for the offset or without its end, stays in the
    // text as written.
    auto data = devserver::DemoData::answer(file, {}, "", "", 1000.9)["data"];
    EXPECT_EQ(data["a"], "1000");
    EXPECT_EQ(data["b"], "87400");
    EXPECT_EQ(data["c"], "x940y1000");
    EXPECT_EQ(data["d"], "{{now+x}}");
    EXPECT_EQ(data["e"], "{{now");
    EXPECT_EQ(data["f"][0], "1001");
}

TEST(DemoDataTest, CaseFilesInAFolderComeFirstInNameOrder) {
    // The process id in the name keeps runs at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("demo-cases-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "op");
    std::filesystem::create_directories(dir / "lone");
    auto write = [](const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(dir / "op.json", R"({"cases": [{"when": {"k": "1"}, "reply": {"data": "main-case"}}], "reply": {"data": "main"}})");
    write(dir / "op" / "b.json", R"({"when": {"k": "1"}, "reply": {"data": "b"}})");
    write(dir / "op" / "a.json", R"({"when": {"k": "1", "j": "2"}, "list": [1, 2, 3], "pagecount": 2})");
    write(dir / "lone" / "x.json", R"({"when": {"k": "9"}, "reply": {"data": "x"}})");
    devserver::DemoData demo(dir.string());
    using P = devserver::DemoData::Params;
    // a.json comes first by name but also asks for j, so it is passed over and b.json answers. The
    // case inside op.json would match as well, but the folder goes before it.
    EXPECT_EQ((*demo.reply("op", P{{"k", "1"}}, ""))["data"], "b");
    // Now a.json matches. Its three entries at two a page leave one for page 2.
    EXPECT_EQ((*demo.reply("op", P{{"k", "1"}, {"j", "2"}, {"page", "2"}}, ""))["data"], Json::parse("[3]"));
    EXPECT_EQ((*demo.reply("op", P{{"k", "2"}}, ""))["data"], "main");
    EXPECT_EQ((*demo.reply("lone", P{{"k", "9"}}, ""))["data"], "x");
    EXPECT_FALSE(demo.reply("lone", P{{"k", "8"}}, ""));  // no main file: unknown operation
    write(dir / "op" / "c.json", "[not an object");
    // A file that can't be parsed makes the operation answer with an error, even for parameters
    // that op.json answered before. As it was written after demo was created, this also shows that
    // the folder is read again for later requests.
    EXPECT_EQ((*demo.reply("op", P{{"k", "2"}}, ""))["state"], "error");
    std::filesystem::remove_all(dir);
}

TEST(DemoDataTest, MatchNarrowsTheListBeforePaging) {
    using P = devserver::DemoData::Params;
    auto file = *foundation::parseJson(R"({
        "list": [
            {"id": 1, "gamename": "星河战纪", "tags": [{"t": "满V"}], "genre_ids": ["10", "15"], "hd": "1"},
            {"id": 2, "gamename": "剑影传说", "tags": [{"t": "BT"}], "genre_ids": ["1"], "hd": "0"},
            {"id": 3, "gamename": "星河物语 & 100%", "tags": [], "genre_ids": ["15"], "hd": 1}
        ],
        "pagecount": 2, "end": null,
        "match": {"kw": ["gamename", "tags.t"], "genre_id": "genre_ids", "has_hd": "hd"}
    })");
    // Collects the ids in reply order. When data is not a list, as with the null past the end, the
    // result is empty.
    auto ids = [&](P p) {
        std::vector<int> out;
        const Json data = devserver::DemoData::answer(file, p, "")["data"];
        if (data.is_array()) for (const auto& g : data) out.push_back(g["id"].get<int>());
        return out;
    };
    using V = std::vector<int>;
    // All the filters given have to hold. kw looks for its text inside the name or a tag, while
    // genre_id compares whole elements, so "1" finds game 2 and not the ones with "10" or "15".
    // The last row shows the order of the steps: kw leaves games 1 and 3, which fill page 1, so
    // page 2 is past the end, while without the filter it would hold game 3.
    struct Case { P params; V expected; } cases[] = {
        {{}, V{1, 2}},                                            // nothing asked: all, paged
        {{{"kw", ""}, {"genre_id", ""}}, V{1, 2}},                  // empty values keep all
        {{{"kw", "%E6%98%9F%E6%B2%B3"}}, V{1, 3}},                 // "星河", percent-encoded
        {{{"kw", "%E6%BB%A1V"}}, V{1}},                            // "满V" in a tag
        {{{"kw", "%26%20100%25"}}, V{3}},                          // "& 100%"
        {{{"kw", "%zz"}}, V{}},                                    // a broken escape is taken as typed
        {{{"genre_id", "1"}}, V{2}},                               // list elements equal, not contain
        {{{"genre_id", "15"}}, V{1, 3}},
        {{{"genre_id", "15"}, {"has_hd", "1"}}, V{1, 3}},          // a number holds its text
        {{{"genre_id", "15"}, {"has_hd", "0"}}, V{}},
        {{{"kw", "%E6%98%9F%E6%B2%B3"}, {"page", "2"}}, V{}},      // past the filtered end: null
    };
    for (const auto& c : cases) EXPECT_EQ(ids(c.params), c.expected);
    // ids gives an empty vector for null and for an empty list alike, so the null is checked
    // directly here.
    EXPECT_TRUE(devserver::DemoData::answer(file, P{{"kw", "x"}, {"page", "1"}}, "")["data"].is_null());
}

TEST(DemoDataTest, GameListsByKindAndSearchPages) {
    devserver::DemoData demo(devserver::DemoData::bundledDir());
    using P = devserver::DemoData::Params;
    for (const char* kind : {"1", "2", "3"}) {
        int total = 0;
        // Goes through the pages until data is null, which marks the end of the list. The bound on
        // page below stops a list that never ends.
        for (int page = 1;; ++page) {
            auto r = *demo.reply("gamelist_v3", P{{"game_type", kind}, {"page", std::to_string(page)}, {"pagecount", "10"}}, "");
            if (r["data"].is_null()) break;
            ASSERT_TRUE(r["data"].is_array());
            for (const auto& g : r["data"]) EXPECT_EQ(foundation::toText(g["game_type"]), kind);
            total += static_cast<int>(r["data"].size());
            ASSERT_LT(page, 10);
        }
        EXPECT_GE(total, 25) << kind;
    }
    // "满V" (percent-encoded) finds only games tagged with it.
    auto full = *demo.reply("gamelist_v3", P{{"game_type", "1"}, {"kw", "%E6%BB%A1V"}, {"page", "1"}}, "");
    ASSERT_FALSE(full["data"].empty());
    for (const auto& g : full["data"]) {
        bool tagged = false;
        // A game may have several tags, and one that equals the text is enough.
        for (const auto& t : g["biaoqianarr"]) tagged = tagged || t["biaoqian"] == "满V";
        EXPECT_TRUE(tagged) << g["gamename"];
    }
    // The search sends no kind: pages of 15 over every kind.
    auto search = *demo.reply("gamelist_v3", P{{"kw", ""}, {"page", "1"}, {"pagecount", "15"}}, "");
    ASSERT_EQ(search["data"].size(), 15u);
    std::set<std::string> kinds;
    for (const auto& g : search["data"]) kinds.insert(foundation::toText(g["game_type"]));
    EXPECT_GE(kinds.size(), 3u);
}

TEST(DemoDataTest, EveryDemoFileIsWellFormed) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(devserver::DemoData::bundledDir())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::string text((std::istreambuf_iterator<char>(in)), {});
        auto j = foundation::parseJson(text);
        ASSERT_TRUE(j && j->is_object()) << entry.path();
        // The walk goes into subfolders too, so a case file also has to bring a reply or a list of
        // its own.
        EXPECT_TRUE(j->contains("reply") || j->contains("list")) << entry.path();
        auto reply = devserver::DemoData::answer(*j, {{"token", "t"}}, "http://s");
        EXPECT_TRUE(reply.contains("state")) << entry.path();
    }
}

// The binary itself: started without a shell, it prints its URLs and answers a wrapped request.
TEST(DevServerBinaryTest, DemoServesAndStopsOnSigterm) {
    // The binary is found relative to this test's own executable: two folders up, then into
    // devserver. Where it was not built, the test is skipped.
    auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "devserver" /
               "quenzo-devserver";
    if (!std::filesystem::exists(exe)) GTEST_SKIP() << "no binary at " << exe;
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the writing end of the pipe, and the reading end,
    // which only the parent uses, is closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exePath = exe.string();
    // posix_spawn takes pointers to non-const characters, hence the casts for the literals. The
    // list has to end with a null pointer.
    char* argv[] = {exePath.data(), const_cast<char*>("--demo"), const_cast<char*>("--quiet"), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exePath.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to give up its copy of the writing end. While it is open, the pipe never
    // reports its end, and fgets would block for good if the child exited early.
    close(out[1]);
    FILE* f = fdopen(out[0], "r");
    std::string settingsLine;
    char buf[4096];
    while (fgets(buf, sizeof buf, f)) {
        std::string l = buf;
        if (l.rfind("settings ", 0) == 0) {
            // "settings " has nine characters, and the rest of the line is JSON with the URLs. It
            // is what tells the test which ports the child listens on.
            settingsLine = l.substr(9);
            break;
        }
    }
    auto settings = foundation::parseJson(settingsLine);
    ASSERT_TRUE(settings) << settingsLine;
    std::string line1 = (*settings)["lines"][0];
    MainLoop::main().reset(true);
    // The binary uses the build's settings: the default key and salt.
    auto& s = foundation::Settings::shared();
    auto reply = replyOf(post(line1, wrap("api=getAppVersion&appid=12&ct=ios&tgid=999", s.wrapKey(), s.signSalt())));
    EXPECT_EQ(reply["state"], "ok");
    EXPECT_TRUE(reply["data"].contains("vercode"));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // The reading end stays open until the child is gone, so output it writes while stopping still
    // finds a reader.
    fclose(f);
    // True only for a process that ended by itself. Had SIGTERM killed it, this would be false, so
    // the signal must lead to an orderly exit with status 0.
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// With the demo packages the demo games name a package host of their own: the package URL of the
// discount game serves its bytes there; without them the mark stays and no host runs.
TEST(DevServerDemoPackagesTest, GameinfoNamesPackagesOnTheirHost) {
    MainLoop::main().reset(true);
    auto o = options(true);
    o.demoPackages = true;
    DevServer server(o);
    ASSERT_TRUE(server.start());
    ASSERT_EQ(server.packagesBase().rfind("http://127.0.0.1:", 0), 0u);
    // The demo data names packages with a mark. With a package host running, the reply carries
    // that host's address in its place.
    Json game = replyOf(post(server.lineUrls()[0], wrap("api=gameinfo&gameid=1002&tgid=999")))["data"];
    EXPECT_EQ(game["game_download_ipa"], server.packagesBase() + "/1002.ipa");
    EXPECT_EQ(game["game_download_plist"], server.packagesBase() + "/1002.ipa.plist");
    Response head;
    HttpClient::shared().get(server.packagesBase() + "/1001.ipa", {{"Range", "bytes=2999990-"}}, 5,
                             [&](const Response& r) { head = r; });
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(head.status, 206);
    // The range has no end, so it runs to the end of the package: ten bytes from offset 2,999,990,
    // which makes the package 3,000,000 bytes long.
    EXPECT_EQ(head.body, devserver::PackageHost::bytes(2999990, 10));
    server.stop();
    EXPECT_TRUE(server.packagesBase().empty());

    DevServer plain(options(true));
    ASSERT_TRUE(plain.start());
    EXPECT_TRUE(plain.packagesBase().empty());
    Json bare = replyOf(post(plain.lineUrls()[0], wrap("api=gameinfo&gameid=1002&tgid=999")))["data"];
    EXPECT_EQ(bare["game_download_ipa"], "{{packages}}/1002.ipa");
}

// Run flags: a reply sets them for the rest of the run; a case that names flags answers only once
// they are all set. Copies of the demo share the run; a new demo starts without flags.
TEST(DemoDataTest, RunFlags) {
    test::TempDir dir;
    // The cases are tried in their order, so a request without a token is refused before the flag
    // is looked at. The names in "sets" take effect when the main reply is given, and from then on
    // the second case answers.
    std::ofstream(dir.path() / "sign.json") << R"({
        "cases": [ {"when": {"token": ""}, "reply": {"state": "error", "data": "no_login"}},
                   {"when": {}, "flags": ["signed"], "reply": {"state": "error", "msg": "again"}} ],
        "sets": ["signed"], "reply": {"state": "ok", "data": "first"}
    })";
    std::filesystem::create_directory(dir.path() / "page");
    // By name this file comes before zz.json, but it also asks for the flag "other", which nothing
    // here sets. It has to be passed over without ending the search.
    std::ofstream(dir.path() / "page" / "signed.json")
        << R"({"when": {}, "flags": ["signed", "other"], "reply": {"state": "ok", "data": "both"}})";
    std::ofstream(dir.path() / "page" / "zz.json") << R"({"when": {}, "flags": ["signed"], "reply": {"state": "ok", "data": "signed"}})";
    std::ofstream(dir.path() / "page.json") << R"({"reply": {"state": "ok", "data": "plain"}})";
    devserver::DemoData demo(dir.path().string());
    const devserver::DemoData::Params user{{"token", "t"}};
    EXPECT_EQ((*demo.reply("page", user, ""))["data"], "plain");
    EXPECT_EQ((*demo.reply("sign", {{"token", ""}}, ""))["data"], "no_login");  // a refusal sets nothing
    EXPECT_TRUE(demo.flags().empty());
    EXPECT_EQ((*demo.reply("sign", user, ""))["data"], "first");
    EXPECT_EQ(demo.flags(), devserver::DemoData::Flags{"signed"});
    EXPECT_EQ((*demo.reply("sign", user, ""))["msg"], "again");
    // The copy never answered "sign" itself. It sees the flag because copies share the set.
    devserver::DemoData copy = demo;
    EXPECT_EQ((*copy.reply("page", user, ""))["data"], "signed");  // "both" also needs "other"
    EXPECT_EQ((*devserver::DemoData(dir.path().string()).reply("page", user, ""))["data"], "plain");
}

TEST(DemoDataTest, HomePagesOfTheDemoUserAndOfEveryRankedUser) {
    devserver::DemoData demo(devserver::DemoData::bundledDir());
    using P = devserver::DemoData::Params;
    // The signed-in demo user whole; any other token has an expired login.
    auto own = *demo.reply("community_center", P{{"username", "demo"}, {"token", "demo-token-0001"}}, "");
    ASSERT_EQ(own["state"], "ok");
    EXPECT_EQ(own["data"]["uid"], 10001);
    EXPECT_EQ(own["data"]["intergral_ranking"], 12);
    EXPECT_EQ(own["data"]["pay_week_ranking"], 0);
    EXPECT_EQ(own["data"]["sign_rangking"], 31);
    EXPECT_FALSE(own["data"]["labels"].empty());
    // Each count has to be above zero, so the page of the demo user shows something behind each of
    // them.
    for (const char* k : {"history_count", "comment_verify_count", "answer_verify_count", "like_total_count"})
        EXPECT_GT(own["data"][k], 0) << k;
    auto stale = *demo.reply("community_center", P{{"username", "demo"}, {"token", "old"}}, "");
    EXPECT_EQ(stale["data"], "no_login");
    // Every user a board lists has a page, with that board's place.
    for (const char* type : {"intergral", "pay_week", "pay", "sign"}) {
        auto board = *demo.reply("community_ranking_list", P{{"type", type}}, "");
        // Counts the rows from 1, which makes it the user's place on the board. It is compared
        // with the user's page for the first board.
        int place = 0;
        for (const auto& row : board["data"]["list"]) {
            ++place;
            const std::string uid = foundation::toText(row["uid"]);
            auto page = *demo.reply("community_other_center", P{{"uid", uid}}, "");
            ASSERT_EQ(page["state"], "ok") << type << " " << uid;
            EXPECT_EQ(page["data"]["user_nickname"], row["user_nickname"]) << uid;
            if (std::string(type) == "intergral") {
                EXPECT_EQ(page["data"]["intergral_ranking"], place) << uid;
            }
        }
    }
}

// `from_lists`: a detail no case answers is built from the first entry of the named lists (a list's
// folder before the list itself) that shows the id: the template, the cases on the entry, the marks
// filled, the copied members over them. An id no list shows gets the refusal; an edit counts at once.
TEST(DemoDataTest, DetailsFromListEntries) {
    test::TempDir dir;
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; };
    std::filesystem::create_directory(dir.path() / "hall");
    // Entry 7 stands here as kind 3 and in hall.json as kind 1, and the folder wins. The search
    // for a detail does not look at this file's "when": the detail requests below never send k,
    // and the entry is found all the same.
    write("hall/a.json", R"({"when": {"k": "1"}, "list": [{"gameid": "7", "gamename": "甲", "game_type": 3}]})");
    write("hall.json", R"({"list": [{"gameid": 7, "gamename": "乙", "game_type": 1},
                                    {"gameid": "8", "gamename": "丙", "game_type": 1, "intro": "好玩"},
                                    {"gameid": "9", "title": "no name"}]})");
    // "../x" is no valid operation name, and the details are built from "hall" regardless. "copy"
    // may also name a member the entry lacks, which is then left out of the result.
    write("info.json", R"({
        "cases": [{"when": {"gameid": "1"}, "reply": {"state": "ok", "data": {"gamename": "手写"}}}],
        "from_lists": {"key": "gameid", "has": "gamename", "files": ["hall", "../x"],
                       "copy": ["gameid", "gamename", "game_type", "missing"],
                       "cases": [{"when": {"game_type": "3"}, "data": {"url": "{{server}}/h5/{{item.gameid}}"}}],
                       "reply": {"state": "ok", "msg": "", "data": {"gamename": "x", "url": "pkg",
                                 "des": "{{item.gamename}}：{{item.intro|开服福利}}", "icon": "{{server}}/{{item.gameid}}.png"}}},
        "reply": {"state": "error", "msg": "游戏不存在", "data": ""}
    })");
    devserver::DemoData demo(dir.path().string());
    auto detail = [&](const std::string& id) { return *demo.reply("info", {{"gameid", id}}, "http://s"); };
    EXPECT_EQ(detail("1")["data"]["gamename"], "手写");
    // Traced for id 7: the template gives gamename "x" and url "pkg", the case for kind 3 puts its
    // own url in place, the marks are filled from the entry, and the text after the bar is used
    // because the entry has no intro. Last, the copied members go over the template, so "x"
    // becomes the entry's name and game_type stays a number.
    const Json seven = detail("7")["data"];
    EXPECT_EQ(seven, Json::parse(R"({"gamename": "甲", "url": "http://s/h5/7", "des": "甲：开服福利",
                                     "icon": "http://s/7.png", "gameid": "7", "game_type": 3})"));
    const Json eight = detail("8")["data"];
    EXPECT_EQ(eight["des"], "丙：好玩");
    // Kind 1 matches none of the cases, so the template's url stays.
    EXPECT_EQ(eight["url"], "pkg");
    EXPECT_FALSE(eight.contains("missing"));
    EXPECT_EQ(detail("9")["msg"], "游戏不存在");  // no name: not a game's entry
    EXPECT_EQ(detail("10")["msg"], "游戏不存在");
    EXPECT_EQ(detail("")["msg"], "游戏不存在");
    write("hall.json", R"({"list": [{"gameid": "10", "gamename": "丁", "game_type": 2}]})");
    // The file was rewritten while demo was in use: the new entry 10 is found at once and entry 8
    // is gone.
    EXPECT_EQ(detail("10")["data"]["gamename"], "丁");
    EXPECT_EQ(detail("8")["msg"], "游戏不存在");
}

namespace {

// Every game and every listing the demo's screens list, as the screens ask for them, page by page.
struct DemoEntries {
    std::map<std::string, Json> games;   // gameid -> the first entry that shows it
    std::map<std::string, Json> goods;   // gid -> the first listing or record that shows it
    std::vector<std::string> clashes;    // an id shown under two names or two kinds

    // Walks a JSON value of any layout, depth first. An object with gameid and gamename is a game,
    // one with gid and goods_title is goods, and one object can be both. Its members are visited
    // as well, so entries nested inside others are found without knowing how a screen arranges
    // them. where only serves the messages about clashes.
    void collect(const Json& v, const std::string& where) {
        if (v.is_object()) {
            if (v.contains("gameid") && v.contains("gamename")) add(games, foundation::toText(v["gameid"]), v, "gamename", where);
            if (v.contains("gid") && v.contains("goods_title")) add(goods, foundation::toText(v["gid"]), v, "goods_title", where);
            for (const auto& e : v) collect(e, where);
        } else if (v.is_array()) {
            for (const auto& e : v) collect(e, where);
        }
    }
    void add(std::map<std::string, Json>& into, const std::string& id, const Json& entry, const char* name,
             const std::string& where) {
        // emplace leaves an entry that is already there alone, so the first one seen stays the
        // reference for those that follow.
        auto [it, added] = into.emplace(id, entry);
        if (added) return;
        const Json& first = it->second;
        // The kind is a number in some replies and a text in others, so it is compared as text. An
        // entry that states no kind can't clash over it.
        auto kind = [](const Json& e) { return e.contains("game_type") ? foundation::toText(e["game_type"]) : ""; };
        if (first[name] != entry[name] || first["gamename"] != entry["gamename"] ||
            (!kind(first).empty() && !kind(entry).empty() && kind(first) != kind(entry)))
            clashes.push_back(id + " in " + where + ": " + foundation::toText(entry[name]) + " / " +
                              foundation::toText(first[name]));
    }
};

std::string percentEncoded(const std::string& s) {
    std::string out;
    // The bytes are taken as unsigned: a negative char would print as more than two digits and is
    // not a valid argument for isalnum. A blank becomes "%20", and letters and digits stay as they
    // are. The buffer holds the three characters and the end mark.
    for (unsigned char c : s) {
        char buf[4];
        std::snprintf(buf, sizeof buf, "%%%02X", c);
        out += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : std::string(buf);
    }
    return out;
}

}  // namespace

// Every game the home pages, the hall, the boards, the calendar, the collections, the search, the
// transfer list and the trade screens list opens its own detail (its name, its kind), every listing and record its own
// goods, and the trade search finds each listed game by name with its listings.
TEST(DemoDataTest, EveryListedGameAndListingOpensItsOwnDetail) {
    devserver::DemoData demo(devserver::DemoData::bundledDir());
    using P = devserver::DemoData::Params;
    const P signedIn{{"token", "demo-token-0001"}, {"username", "demo"}};
    DemoEntries seen;
    // A list's pages until a page adds nothing new (a page past the end repeats nothing).
    auto walk = [&](const std::string& api, P params) {
        // The login is added after the caller's parameters, so a token given by the caller, such
        // as the empty one used below, stands before it.
        params.insert(params.end(), signedIn.begin(), signedIn.end());
        std::string last;
        // A ceiling for lists that would go on. Normally one of two checks ends the walk sooner:
        // the same text as the page before, which is how a reply without pages looks, or a later
        // page that adds no id.
        for (int page = 1; page <= 20; ++page) {
            P asked = params;
            asked.emplace_back("page", std::to_string(page));
            if (std::none_of(params.begin(), params.end(), [](const auto& p) { return p.first == "pagecount"; }))
                asked.emplace_back("pagecount", "50");
            auto r = demo.reply(api, asked, "");
            // This returns from the lambda only, so a list without an answer is reported and the
            // test goes on with the next one.
            ASSERT_TRUE(r) << api;
            const std::string text = (*r)["data"].dump();
            if (text == last) break;
            last = text;
            const auto before = seen.games.size() + seen.goods.size();
            seen.collect((*r)["data"], api + " page " + std::to_string(page));
            if (seen.games.size() + seen.goods.size() == before && page > 1) break;
        }
    };
    for (const char* home : {"bt_index_page_v3", "zk_index_page_v3", "h5_index_page_v3", "boutique_gamelist"}) walk(home, {});
    // The same page once more for a visitor who is not signed in, as its content may depend on the
    // login.
    walk("h5_index_page_v3", {{"token", ""}});
    for (const char* kind : {"1", "2", "3"}) {
        walk("gamelist_v3", {{"game_type", kind}});                        // the hall
        walk("gamelist_v3", {{"game_type", kind}, {"order", "ranking"}});  // the boards
        for (const char* day : {"today", "tomorrow", "lishi"}) walk("serverlist", {{"dt", day}, {"game_type", kind}});
    }
    walk("gamelist_v3", {{"is_notquenzo", "1"}});
    walk("gamelist_v3", {{"kw", ""}, {"pagecount", "15"}});  // the search
    walk("game_container", {{"id", "1"}});
    walk("game_favorite_list", {});
    walk("trade_user_game", {});
    walk("transfer_gamelist", {});
    for (const char* game : {"", "1001", "1002", "1003"}) walk("trade_goods_list", {{"scene", "normal"}, {"gameid", game}, {"orderby", ""}});
    walk("trade_goods_list", {{"scene", "trends"}});
    for (const char* scene : {"user_all", "user_buy", "user_selling", "user_sold"}) walk("trade_goods_list", {{"scene", scene}});
    EXPECT_TRUE(seen.clashes.empty()) << ::testing::PrintToString(seen.clashes);
    // Lower bounds only, so the demo data can grow. They make sure that the checks below don't
    // pass over an almost empty collection.
    EXPECT_GE(seen.games.size(), 300u);
    EXPECT_GE(seen.goods.size(), 40u);

    // Each game's detail, and the games its detail recommends in turn.
    std::vector<std::string> queue;
    for (const auto& [id, entry] : seen.games) queue.push_back(id);
    std::set<std::string> checked;
    // A work list: a detail can recommend games that no screen listed, and those are collected and
    // queued in turn. checked lets each id through once, so games that recommend each other don't
    // keep the loop going.
    while (!queue.empty()) {
        const std::string id = queue.back();
        queue.pop_back();
        if (!checked.insert(id).second) continue;
        // The lookup relies on collect having stored an id before it is queued. The reference
        // stays valid while collect adds more games below, because a std::map does not move its
        // elements.
        const Json& entry = seen.games.at(id);
        auto r = *demo.reply("gameinfo", P{{"gameid", id}, {"tgid", "999"}}, "http://s", "http://p");
        ASSERT_EQ(r["state"], "ok") << id << " " << entry["gamename"];
        const Json& d = r["data"];
        auto member = [&](const char* key) { return foundation::member(d, key); };
        EXPECT_EQ(foundation::toText(member("gameid")), id);
        EXPECT_EQ(member("gamename"), entry["gamename"]) << id;
        if (entry.contains("game_type")) {
            EXPECT_EQ(foundation::toText(member("game_type")), foundation::toText(entry["game_type"])) << id;
        }
        EXPECT_FALSE(foundation::str(d, "gameicon").empty()) << id;
        EXPECT_FALSE(foundation::str(d, "gamedes").empty()) << id;
        EXPECT_TRUE(member("game_shoot_list").is_array() && !member("game_shoot_list").empty()) << id;
        // Searches the whole reply as text, so a mark left anywhere in it is found, however deep.
        EXPECT_EQ(d.dump().find("{{"), std::string::npos) << id;  // every mark filled
        for (const auto& like : member("like_game_list")) {
            seen.collect(like, "gameinfo " + id);
            queue.push_back(foundation::toText(like["gameid"]));
        }
    }
    EXPECT_TRUE(seen.clashes.empty()) << ::testing::PrintToString(seen.clashes);
    EXPECT_EQ((*demo.reply("gameinfo", P{{"gameid", "424242"}}, ""))["msg"], "游戏不存在");

    for (const auto& [gid, entry] : seen.goods) {
        auto r = *demo.reply("trade_goods_info", P{{"gid", gid}, {"token", "demo-token-0001"}}, "http://s");
        ASSERT_EQ(r["state"], "ok") << gid << " " << entry["goods_title"];
        EXPECT_EQ(foundation::toText(r["data"]["gid"]), gid);
        // The detail may show a longer title than the row, but it has to contain the row's title.
        EXPECT_NE(foundation::str(r["data"], "goods_title").find(foundation::str(entry, "goods_title")), std::string::npos) << gid;
        EXPECT_EQ(r["data"]["gamename"], entry["gamename"]) << gid;
        EXPECT_EQ(foundation::toText(r["data"]["game_type"]), foundation::toText(entry["game_type"])) << gid;
        EXPECT_FALSE(r["data"]["pic_list"].empty()) << gid;
    }

    // The trade search finds every game with listings by its name, and that game's filter lists them.
    std::set<std::string> listed;
    for (int page = 1; page <= 4; ++page) {
        auto r = *demo.reply("trade_goods_list", P{{"scene", "normal"}, {"gameid", ""}, {"orderby", ""}, {"page", std::to_string(page)}}, "");
        if (!r["data"].is_array()) break;
        for (const auto& g : r["data"]) listed.insert(foundation::toText(g["gameid"]));
    }
    ASSERT_FALSE(listed.empty());
    for (const auto& id : listed) {
        // Games on sale have to be among those collected above; at throws for an id that is not.
        const std::string name = foundation::str(seen.games.at(id), "gamename");
        auto found = *demo.reply("gamelist_v3", P{{"kw", percentEncoded(name)}, {"page", "1"}, {"pagecount", "15"}}, "");
        bool hit = false;
        // The name may fit other games as well, so the wanted one has to be somewhere among the
        // first 15 hits and not at the top.
        for (const auto& g : found["data"]) hit = hit || foundation::toText(g["gameid"]) == id;
        EXPECT_TRUE(hit) << name;
        auto goods = *demo.reply("trade_goods_list", P{{"scene", "normal"}, {"gameid", id}, {"orderby", ""}, {"page", "1"}}, "");
        ASSERT_TRUE(goods["data"].is_array()) << name;
        EXPECT_FALSE(goods["data"].empty()) << name;
        for (const auto& g : goods["data"]) EXPECT_EQ(foundation::member(g, "gamename"), name);
    }
}
namespace {

// A loopback port nobody listens on: bound to 0 and let go.
int freePort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A port nobody listens on whose last server (one that reuses addresses, as most do) closed its
// connection first, which waits out TIME_WAIT there: free to listen on, as `ss -ltn` shows, for a
// socket that reuses addresses, not for one that only shares ports.
int portInTimeWait() {
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Set before bind, as the option has no effect on a bind already made. It makes this listener
    // one of those that reuse addresses.
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listener, 1);
    socklen_t len = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    // The kernel completes the connection from the listen queue, before accept is called, so a
    // single thread can play both sides.
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ::connect(client, reinterpret_cast<sockaddr*>(&a), sizeof a);
    int accepted = ::accept(listener, nullptr, nullptr);
    ::close(accepted);  // the server's side closes first and keeps the TIME_WAIT
    // The pause lets the first close reach the client, so that the client's own close is the
    // answer to it. Closed at the same moment, both sides would count as having closed first.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ::close(client);
    ::close(listener);
    return ntohs(a.sin_port);
}

// The binary with its arguments: its exit status when it stops by itself within a few seconds, else
// the lines it printed up to its settings line (then stopped with SIGTERM), and -1.
std::pair<int, std::vector<std::string>> runBinary(const std::vector<std::string>& args) {
    auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "devserver" /
               "quenzo-devserver";
    std::vector<std::string> lines;
    // -2 stands for a binary that could not be run at all, which the caller turns into a skipped
    // test.
    if (!std::filesystem::exists(exe)) return {-2, lines};
    int out[2];
    if (pipe(out) != 0) return {-2, lines};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // Error output goes into the same pipe, so the message of a refused start is among the
    // returned lines too.
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string exePath = exe.string();
    std::vector<std::string> all{exePath};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers refer to the strings in all, so that vector must not grow or change between
    // here and the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, exePath.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Without this the loop below would never see the end of the output of a child that stops by
    // itself.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {-2, lines};
    }
    FILE* f = fdopen(out[0], "r");
    char buf[4096];
    bool serving = false;
    // Ends in one of two ways: the settings line means that the server is up, the end of the
    // output means that the process has given up.
    while (fgets(buf, sizeof buf, f)) {
        lines.emplace_back(buf);
        if (lines.back().rfind("settings ", 0) == 0) {
            serving = true;
            break;
        }
    }
    // Only a serving child needs the signal. One that has ended by itself just has to be collected
    // by waitpid, which also keeps it from staying behind as a zombie.
    if (serving) kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    fclose(f);
    // A run that served gives -1 whatever its exit status was. -3 marks a process that was ended
    // by a signal before it served.
    return {serving ? -1 : (WIFEXITED(status) ? WEXITSTATUS(status) : -3), lines};
}

// "--ports": six free ports are served in their order, also a port whose last connection waits out
// TIME_WAIT; the same port twice is refused before anything listens.
TEST(DevServerBinaryTest, ListensOnTheGivenPorts) {
    struct Case {
        const char* what;
        bool timeWaitSecond;
        bool repeatFirst;
        int status;  // -1: serving
    };
    const Case cases[] = {
        {"six free ports", false, false, -1},
        {"the second in TIME_WAIT", true, false, -1},
        {"a port twice", false, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> ports;
        std::set<int> taken;
        // Draws ports until there are six different ones; a number drawn twice is dropped and
        // drawn again. The second place is the special one: it takes the port in TIME_WAIT or, for
        // the repeated case, the first port again.
        while (ports.size() < 6) {
            int p = ports.size() == 1 && c.timeWaitSecond ? portInTimeWait() : freePort();
            // The repeated port has to go round the check for repeats, or the loop would throw it
            // away and the case would never arise.
            if (ports.size() == 1 && c.repeatFirst) p = ports[0];
            else if (!taken.insert(p).second) continue;
            ports.push_back(p);
        }
        std::string list;
        for (int p : ports) list += (list.empty() ? "" : ",") + std::to_string(p);
        auto [status, lines] = runBinary({"--ports", list, "--quiet"});
        if (status == -2) GTEST_SKIP() << "no binary";
        ASSERT_EQ(status, c.status);
        // A refused start printed no URLs, so there is nothing more to compare for that case.
        if (status != -1) continue;
        ASSERT_GE(lines.size(), 6u);
        // fgets keeps the line end, which is why the expected texts have one. The order of the
        // lines shows that the ports were given out in the order of the argument.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(lines[static_cast<std::size_t>(i)], "line " + std::to_string(i + 1) + " http://127.0.0.1:" +
                                                             std::to_string(ports[static_cast<std::size_t>(i)]) +
                                                             "/index.php/Zrvapp\n");
        EXPECT_EQ(lines[5], "second http://127.0.0.1:" + std::to_string(ports[5]) + "/index.php/App\n");
    }
}

}  // namespace

// Every row of the demo user's interactions ("查看") opens the comment it is about: one of the demo
// user's own approved comments, answered by its own detail.
TEST(DemoDataTest, EveryInteractionOpensTheCommentItIsAbout) {
    devserver::DemoData demo(devserver::DemoData::bundledDir());
    using P = devserver::DemoData::Params;
    const P signedIn{{"token", "demo-token-0001"}, {"username", "demo"}};
    std::map<std::string, Json> own;  // the demo user's comments as its list shows them
    auto mine = *demo.reply("user_comment_list", P{{"uid", "10001"}, {"page", "1"}, {"pagecount", "50"}}, "http://s");
    // Keyed by cid as text, since an id may come as a number or as a text.
    for (const auto& c : mine["data"]["list"]) own[foundation::toText(c["cid"])] = c;
    ASSERT_GE(own.size(), 10u);
    int rows = 0;
    for (int page = 1; page <= 5; ++page) {
        P asked = signedIn;
        asked.emplace_back("page", std::to_string(page));
        auto r = *demo.reply("user_interaction", asked, "http://s");
        // A page without rows ends the walk, whether it comes as an empty list or as something
        // that is not a list.
        if (!r["data"].is_array() || r["data"].empty()) break;
        for (const auto& row : r["data"]) {
            ++rows;
            const std::string cid = foundation::toText(row["cid"]);
            // Has to stop here for an unknown cid, because own[cid] below would quietly add an
            // empty entry for it.
            ASSERT_TRUE(own.count(cid)) << cid << " is not a comment of the demo user";
            EXPECT_EQ(foundation::toText(own[cid]["verify_status"]), "1") << cid << " is not approved";
            auto detail = *demo.reply("comment_info", P{{"cid", cid}, {"page", "1"}}, "http://s");
            ASSERT_EQ(detail["state"], "ok") << cid << " " << detail["msg"];
            EXPECT_EQ(foundation::toText(detail["data"]["cid"]), cid);
            EXPECT_EQ(detail["data"]["gamename"], own[cid]["gamename"]) << cid;
        }
    }
    // The exact count shows that the checks in the loop did run, and on all the rows. It has to
    // follow the demo data when rows are added there.
    EXPECT_EQ(rows, 12);
}
