/*
 * Drives the shared HTTP client against a real server on a loopback port and checks what comes
 * back. A fixture test starts its own EchoServer, queues requests with callbacks that store the
 * reply in locals, then calls runUntilIdle; the callbacks run inside that call, so results are
 * read only after it. postSync is the exception and returns its reply directly. The client and the
 * main loop are shared by the whole process, so the fixture resets the loop before each test and
 * restores the concurrency limit afterwards. The last two tests use no fixture.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/http/HttpClient.h"

using foundation::MainLoop;
using http::HttpClient;
using http::Response;

namespace {

// `n` blanks, gzip-compressed: a few kilobytes per decoded megabyte.
std::string gzipOfBlanks(std::size_t n) {
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own, which is what Content-Encoding: gzip announces.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string chunk(1 << 20, ' ');
    std::string out;
    char buf[1 << 16];
    // The same chunk of blanks is fed again and again, so memory does not grow with n. The final
    // chunk is the one that brings left to 0 and carries Z_FINISH. With n = 0 a single empty chunk
    // does so, giving a valid empty gzip stream.
    for (std::size_t left = n;;) {
        std::size_t take = std::min(left, chunk.size());
        left -= take;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
        z.avail_in = static_cast<uInt>(take);
        int flush = left ? Z_NO_FLUSH : Z_FINISH;
        int rc;
        // A completely filled buffer may mean that more output is pending, so deflate is called
        // again until it leaves room. Moving on earlier would overwrite next_in while input is
        // still unread.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buf);
            z.avail_out = sizeof buf;
            rc = deflate(&z, flush);
            out.append(buf, sizeof buf - z.avail_out);
        } while (z.avail_out == 0);
        if (!left && rc == Z_STREAM_END) break;
    }
    deflateEnd(&z);
    return out;
}

// A plain local HTTP server for the client's own behaviour (the protocol is tested against the dev server).
class EchoServer {
public:
    EchoServer() {
        // /slow holds its thread while it waits, so the pool needs several threads. With only one,
        // maxConcurrent() would read 1 whatever the client did.
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        // One request per connection: an idle kept-alive connection would otherwise occupy a pool
        // thread.
        server_.set_keep_alive_max_count(1);
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            Json j{{"body", req.body}, {"type", req.get_header_value("Content-Type")}};
            // The odd capitals and the charset are there for the form test, which expects the
            // client to report plain "application/json".
            res.set_content(j.dump(), "Application/JSON; charset=UTF-8");
        });
        server_.Post("/multipart", [](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
            Json parts = Json::array();
            std::vector<httplib::MultipartFormData> got;
            // The first callback opens a part and the second may run several times for it, so
            // content is appended to the newest entry rather than assigned.
            reader(
                [&](const httplib::MultipartFormData& f) {
                    got.push_back(f);
                    return true;
                },
                [&](const char* data, size_t n) {
                    got.back().content.append(data, n);
                    return true;
                });
            for (auto& f : got) {
                // For parts with a filename only the size is reported, which keeps raw bytes such
                // as \xff\xd8 out of the JSON.
                parts.push_back({{"name", f.name}, {"filename", f.filename}, {"type", f.content_type},
                                 {"size", f.content.size()}, {"text", f.filename.empty() ? f.content : ""}});
            }
            (void)req;
            res.set_content(Json{{"parts", parts}}.dump(), "application/json");
        });
        // No status is set here: httplib itself answers 206 when the request has a Range header,
        // and 200 otherwise.
        server_.Get("/headers", [](const httplib::Request& req, httplib::Response& res) {
            Json j{{"x", req.get_header_value("X-Test")}, {"range", req.get_header_value("Range")}};
            res.set_content(j.dump(), "application/json");
        });
        server_.Get("/status500", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("oops", "text/plain");
        });
        // A body of ?bytes=N decoded bytes: plain with its length, plain in chunks, or gzip in chunks.
        server_.Post("/sized", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t n = std::stoull(req.get_param_value("bytes"));
            const std::string how = req.get_param_value("as");
            if (how == "length") {
                res.set_content(std::string(n, ' '), "application/json");
                return;
            }
            // The provider below runs after this handler has returned, so it shares ownership of
            // the body instead of referring to a local.
            auto body = std::make_shared<std::string>(how == "gzip" ? gzipOfBlanks(n) : std::string(n, ' '));
            if (how == "gzip") res.set_header("Content-Encoding", "gzip");
            res.set_chunked_content_provider("application/json", [body](size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes already written. 17 MiB goes out as 272 writes of 64
                // KiB, and the next call finds the offset at the end and calls done(), without
                // which the chunked reply would never finish.
                if (offset >= body->size()) {
                    sink.done();
                    return true;
                }
                return sink.write(body->data() + offset, std::min<std::size_t>(64 * 1024, body->size() - offset));
            });
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/headers");
        });
        server_.Get("/slow", [this](const httplib::Request& req, httplib::Response& res) {
            int ms = req.has_param("ms") ? std::stoi(req.get_param_value("ms")) : 1500;
            int now = ++concurrent_;
            int seen = maxConcurrent_.load();
            // Raises the maximum to now unless another handler has already stored as much. A
            // failed exchange reloads seen: with now = 3 and seen = 1, a rival storing 2 makes the
            // exchange fail, and the loop tries again from 2.
            while (now > seen && !maxConcurrent_.compare_exchange_weak(seen, now)) {
            }
            std::unique_lock lock(mutex_);
            // A wait instead of a sleep lets the destructor end it early. The mutex is released
            // while waiting, so slow handlers can overlap.
            cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
            // Counted down before the reply goes out. The client may start its next request as
            // soon as it has this reply, and a later decrement could make the two look concurrent.
            --concurrent_;
            res.set_content("{\"slow\":true}", "application/json");
        });
        // Binding comes before the thread starts, so port_ is set by the time a test calls url().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~EchoServer() {
        {
            // Set under the mutex, so a handler that has just tested stopping_ and is about to
            // sleep cannot miss the notification. The wake-up must come before the join, which
            // waits for running handlers.
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        cv_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int maxConcurrent() const { return maxConcurrent_; }

private:
    httplib::Server server_;
    // Joined in the destructor's body, so the mutex, condition variable and counters declared
    // after it still exist while handlers use them.
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::atomic<int> concurrent_{0};
    std::atomic<int> maxConcurrent_{0};
};

// A loopback port on which nothing listens.
int closedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // sin_port is still 0, so the kernel picks a free port, which getsockname reads back.
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// GoogleTest builds a new fixture object for each test, so the server's counters start at 0. As a
// member, the server is running before SetUp and stops after TearDown.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { MainLoop::main().reset(true); }
    // One test lowers the limit to 1. Left in place, that would queue requests which other tests
    // need to run side by side.
    void TearDown() override { HttpClient::shared().setMaxConcurrent(6); }
    EchoServer server;
};

}  // namespace

TEST_F(HttpClientTest, FormPostIsEscapedAndAnsweredOnTheLoop) {
    std::optional<Response> got;
    std::thread::id deliveredOn;
    HttpClient::shared().postForm(server.url("/form"), {{"data", "a+b/c=%2B d&e"}, {"x", "\xe4\xb8\xad"}}, 5,
                                  [&](const Response& r) {
                                      got = r;
                                      deliveredOn = std::this_thread::get_id();
                                  });
    EXPECT_FALSE(got);  // nothing before the loop runs
    // Waits for requests still in flight, not just for callbacks already queued, so the locals
    // captured by reference are filled when it returns.
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(got);
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok()) << got->error;
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->contentType, "application/json");
    auto j = foundation::parseJson(got->body);
    ASSERT_TRUE(j);
    // Input that looks escaped is escaped again: in "a+b/c=%2B d&e" the "%2B" becomes "%252B", the
    // literal plus becomes "%2B", and the blank becomes "+".
    EXPECT_EQ((*j)["body"], "data=a%2Bb%2Fc%3D%252B+d%26e&x=%E4%B8%AD");
    EXPECT_EQ((*j)["type"], "application/x-www-form-urlencoded");
}

// A request's Prepare step runs off the loop, before the reply is delivered, and what it makes goes
// with the reply to the callback on the loop; a failed transfer is delivered as it is.
TEST_F(HttpClientTest, PrepareRunsOffTheLoopBeforeDelivery) {
    std::optional<Response> got;
    std::thread::id preparedOn;
    std::size_t bodySeen = 0;
    // The step receives the reply by mutable reference, so clearing the body here is what the
    // callback later sees. bodySeen shows that there was a body to clear.
    auto prepare = [&](Response& r) {
        preparedOn = std::this_thread::get_id();
        bodySeen = r.body.size();
        r.prepared = std::make_shared<std::string>("made " + std::to_string(r.status));
        r.body.clear();
    };
    HttpClient::shared().postForm(server.url("/form"), {{"data", "x"}}, 5, [&](const Response& r) { got = r; }, prepare);
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(got);
    // A default id stands for no thread. Without this check the next one would also pass if
    // prepare had never run.
    EXPECT_NE(preparedOn, std::thread::id());
    EXPECT_NE(preparedOn, std::this_thread::get_id());
    EXPECT_GT(bodySeen, 0u);
    EXPECT_TRUE(got->body.empty());
    ASSERT_TRUE(got->prepared);
    // prepared does not carry its type, so the cast must name exactly what the Prepare step
    // created.
    EXPECT_EQ(*static_cast<std::string*>(got->prepared.get()), "made 200");

    // Emptied so that the first reply cannot satisfy the checks on the second.
    got.reset();
    bool preparedFailure = false;
    HttpClient::shared().postForm("http://127.0.0.1:" + std::to_string(closedPort()) + "/", {}, 5,
                                  [&](const Response& r) { got = r; }, [&](Response&) { preparedFailure = true; });
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
    EXPECT_TRUE(preparedFailure);  // every reply is prepared, failed ones included
}

TEST_F(HttpClientTest, MultipartSendsTextFieldsThenFilesInOrderWithProgress) {
    std::optional<Response> got;
    std::vector<double> progress;
    std::string big(300000, 'j');
    HttpClient::shared().postMultipart(
        server.url("/multipart"), {{"data", "abc%2B"}},
        {{"upload_pic1", "upload_pic1.jpg", "multipart/form-data", big},
         {"upload_pic2", "upload_pic2.jpg", "image/jpeg", "\xff\xd8small"}},
        5, [&](const Response& r) { got = r; }, [&](double f) { progress.push_back(f); });
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->ok()) << got->status << got->error << got->body;
    auto parts = (*foundation::parseJson(got->body))["parts"];
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[0]["name"], "data");
    // Multipart text travels as it is: "abc%2B" arrives unchanged, where a form post would have
    // sent "abc%252B".
    EXPECT_EQ(parts[0]["text"], "abc%2B");
    EXPECT_EQ(parts[0]["filename"], "");
    EXPECT_EQ(parts[1]["name"], "upload_pic1");
    EXPECT_EQ(parts[1]["filename"], "upload_pic1.jpg");
    EXPECT_EQ(parts[1]["type"], "multipart/form-data");
    EXPECT_EQ(parts[1]["size"], big.size());
    EXPECT_EQ(parts[2]["name"], "upload_pic2");
    EXPECT_EQ(parts[2]["type"], "image/jpeg");
    ASSERT_FALSE(progress.empty());
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    // Repeated values pass; only a step backwards fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(HttpClientTest, GetSendsHeadersAndFollowsRedirects) {
    std::optional<Response> got, redirected;
    auto& c = HttpClient::shared();
    // The third header name contains a line break, which would start a header line of its own if
    // written out as it stands. The request must still go through with its other headers intact.
    c.get(server.url("/headers"), {{"X-Test", "yes"}, {"Range", "bytes=0-"}, {"Bad\r\nX-Evil", "1"}}, 5,
          [&](const Response& r) { got = r; });
    c.get(server.url("/redirect"), {}, 5, [&](const Response& r) { redirected = r; });
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(got && redirected);
    EXPECT_EQ(got->status, 206);
    auto j = *foundation::parseJson(got->body);
    EXPECT_EQ(j["x"], "yes");
    EXPECT_EQ(j["range"], "bytes=0-");
    EXPECT_TRUE(redirected->ok());
    // Only /headers answers with an "x" member, so finding one, empty because no X-Test was sent,
    // shows that the redirect was followed.
    EXPECT_EQ((*foundation::parseJson(redirected->body))["x"], "");
}

TEST_F(HttpClientTest, FailuresAreReportedAsValues) {
    std::optional<Response> status500, refused, timedOut, badScheme;
    auto& c = HttpClient::shared();
    c.get(server.url("/status500"), {}, 5, [&](const Response& r) { status500 = r; });
    c.postForm("http://127.0.0.1:" + std::to_string(closedPort()) + "/index.php/Zrvapp", {{"data", "x"}}, 5,
               [&](const Response& r) { refused = r; });
    // The client gives up after 0.2 s, a tenth of the handler's 2000 ms. The handler's remaining
    // wait is cut short when the server is destroyed.
    c.get(server.url("/slow?ms=2000"), {}, 0.2, [&](const Response& r) { timedOut = r; });
    c.get("file:///etc/passwd", {}, 5, [&](const Response& r) { badScheme = r; });
    MainLoop::main().runUntilIdle();
    ASSERT_TRUE(status500 && refused && timedOut && badScheme);
    EXPECT_EQ(status500->status, 500);
    EXPECT_FALSE(status500->ok());
    // A 500 is still a complete reply: ok() is false, but error stays empty because the transfer
    // itself worked. A refused connection is the reverse, with status 0 and an error text.
    EXPECT_TRUE(status500->error.empty());
    EXPECT_EQ(status500->contentType, "text/plain");
    EXPECT_EQ(refused->status, 0);
    EXPECT_FALSE(refused->error.empty());
    EXPECT_FALSE(refused->timedOut);
    EXPECT_TRUE(timedOut->timedOut);
    EXPECT_FALSE(timedOut->ok());
    EXPECT_FALSE(badScheme->ok());
    EXPECT_TRUE(badScheme->body.empty());
}

TEST_F(HttpClientTest, CancelledRequestsNeverCallBack) {
    auto& c = HttpClient::shared();
    bool called = false;
    auto running = c.get(server.url("/slow?ms=1000"), {}, 5, [&](const Response&) { called = true; });
    // Finished but not yet delivered: the result is dropped on the loop.
    bool lateCalled = false;
    auto late = c.get(server.url("/headers"), {}, 5, [&](const Response&) { lateCalled = true; });
    auto start = std::chrono::steady_clock::now();
    // The count falls from 2 to 1 when the quick request finishes. The loop is not run here, so
    // its callback stays undelivered. The 5 s bound keeps a failure from hanging the test.
    while (MainLoop::main().workInFlight() > 1 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    c.cancel(late);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    c.cancel(running);
    c.cancel(987654321);  // unknown: harmless
    MainLoop::main().runUntilIdle();
    // Less than the slow handler's 1000 ms, so this holds only if cancelling ends the wait for a
    // running transfer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
    EXPECT_FALSE(called);
    EXPECT_FALSE(lateCalled);
    // Cancelled requests must be counted off as well, or runUntilIdle would go on waiting for
    // them.
    EXPECT_EQ(MainLoop::main().workInFlight(), 0);
}

TEST_F(HttpClientTest, ConcurrencyIsBoundedAndQueuedRequestsCanBeCancelled) {
    auto& c = HttpClient::shared();
    c.setMaxConcurrent(1);
    int done = 0;
    bool queuedCalled = false;
    // Takes the only slot for 60 ms, so the next request is still queued when it is cancelled. The
    // third shows that the queue moves on past the cancelled entry.
    c.get(server.url("/slow?ms=60"), {}, 5, [&](const Response& r) { done += r.ok(); });
    auto queued = c.get(server.url("/slow?ms=60"), {}, 5, [&](const Response&) { queuedCalled = true; });
    c.get(server.url("/slow?ms=60"), {}, 5, [&](const Response& r) { done += r.ok(); });
    c.cancel(queued);
    MainLoop::main().runUntilIdle();
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(queuedCalled);
    EXPECT_EQ(server.maxConcurrent(), 1);
}

TEST_F(HttpClientTest, PostSyncBlocksUntilTheReply) {
    // No loop is run here. The body is passed already encoded, with its content type given
    // separately.
    auto r = HttpClient::shared().postSync(server.url("/form"), "data=abc", "application/x-www-form-urlencoded", 5);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ((*foundation::parseJson(r.body))["body"], "data=abc");
    auto refused = HttpClient::shared().postSync("http://127.0.0.1:" + std::to_string(closedPort()) + "/", "x", "", 2);
    EXPECT_FALSE(refused.ok());
    EXPECT_FALSE(refused.error.empty());
}

// Posts are the server's JSON replies: kept up to 16 MiB after decoding, cut off past it however the
// body comes (declared length, chunks, or a small compressed body that inflates far past the limit).
TEST_F(HttpClientTest, PostRepliesPastTheLimitFailAsTransfers) {
    struct Case { std::size_t bytes; const char* as; bool kept; };
    const std::size_t MiB = 1u << 20;
    // Each form of body is tried on both sides of 16 MiB, and the last case sits exactly on the
    // limit, which is still allowed. The 256 MiB of blanks compress to well under 1 MiB, so
    // counting received bytes instead of decoded ones would let them through.
    const Case cases[] = {
        {15 * MiB, "length", true},  {17 * MiB, "length", false}, {15 * MiB, "chunks", true},
        {17 * MiB, "chunks", false}, {15 * MiB, "gzip", true},    {256 * MiB, "gzip", false},
        {http::MaxPostReplyBytes, "chunks", true},
    };
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) { lines.push_back(l); });
    for (const auto& c : cases) {
        std::optional<Response> got;
        auto url = server.url("/sized?as=" + std::string(c.as) + "&bytes=" + std::to_string(c.bytes));
        HttpClient::shared().postForm(url, {}, 60, [&](const Response& r) { got = r; });
        // Run inside the iteration because the callback refers to got, which lives only that long.
        MainLoop::main().runUntilIdle();
        ASSERT_TRUE(got) << c.bytes << c.as;
        EXPECT_EQ(got->ok(), c.kept) << c.bytes << c.as;
        EXPECT_EQ(got->tooLarge, !c.kept) << c.bytes << c.as;
        // A refused reply hands over no partial body, and tooLarge tells it apart from other
        // failures.
        EXPECT_EQ(got->body.size(), c.kept ? c.bytes : 0) << c.bytes << c.as;
        if (!c.kept) {
            EXPECT_FALSE(got->error.empty());
        }
    }
    auto sync = HttpClient::shared().postSync(server.url("/sized?as=chunks&bytes=" + std::to_string(17 * MiB)), "",
                                              "application/x-www-form-urlencoded", 60);
    EXPECT_TRUE(sync.tooLarge);
    foundation::setLogSink({});
    // 16777216 is 16 * 1024 * 1024. The line may stand anywhere among those collected.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "reply refused: more than 16777216 bytes decoded"), lines.end());
}

TEST(HttpFormEscapeTest, EscapesLikeAnHtmlForm) {
    EXPECT_EQ(http::formEscape("aZ09-._*"), "aZ09-._*");
    // The tilde is escaped although plain URL encoding leaves it alone, while the asterisk above
    // is kept.
    EXPECT_EQ(http::formEscape("a b+c&d=e%f~"), "a+b%2Bc%26d%3De%25f%7E");
    EXPECT_EQ(http::formEscape("\xe4\xb8\xad"), "%E4%B8%AD");
    EXPECT_EQ(http::formEscape(""), "");
}

// The shared client is never destroyed: a process may end with a request still in flight.
TEST(HttpClientExitTest, ExitWithARequestInFlightIsClean) {
    // Runs the child by starting the test program afresh instead of only forking, since a fork
    // would copy a process whose other threads are gone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child process. Both requests have 30 s timeouts and get no answer, so
    // they are still pending after 100 ms when std::exit runs the static destructors. A crash
    // there would change the exit code.
    EXPECT_EXIT(
        {
            int fd = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
            listen(fd, 4);  // accepts into the backlog, never answers
            socklen_t len = sizeof addr;
            getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
            std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
            HttpClient::shared().get(url, {}, 30, [](const Response&) {});
            HttpClient::shared().postForm(url, {{"data", "x"}}, 30, [](const Response&) {});
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
