/*
 * Requests are sent by one worker thread through a curl multi handle, and their results come back
 * as callbacks on the main loop. get(), postForm() and postMultipart() build a Transfer with
 * make() and queue it with submit(); run() drives it and turns its end into a Response. A reply
 * with a Prepare step passes through a second thread, read(), before deliver() posts it to the
 * loop. The Delivery outlives the Transfer and carries the callbacks and the cancel flag. Silent
 * servers, used under a virtual clock, get their time-out from the loop; postSync() bypasses all
 * this and blocks its caller.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"

namespace http {

namespace {

using foundation::MainLoop;

// What the app handed in. Only the main loop calls into it and only the main loop lets it go, since
// the callbacks may hold the app's objects.
struct Delivery {
    HttpClient::RequestId id = 0;
    HttpClient::Callback done;
    HttpClient::Progress progress;
    std::atomic<bool> cancelled{false};
    MainLoop::TimerId timer = 0;  // a silent server's time-out on the loop's clock
};

struct Transfer {
    HttpClient::RequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::string requestBody;
    std::string body;
    std::size_t maxBody = MaxGetBytes;  // replies are kept in memory: anything larger is a fault of the peer
    bool tooLarge = false;
    // Starts below zero so that a first report of 0 percent passes the one-percent test.
    double lastProgress = -1;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    std::shared_ptr<Delivery> delivery;
    HttpClient::Prepare prepare;
    // The reply's `seconds` are measured from here, so they include the time spent waiting for a
    // free place.
    std::chrono::steady_clock::time_point made = std::chrono::steady_clock::now();
    std::string url;
    double timeout = 0;
    bool silent = false;  // to a server that never answers: not waited for, no place taken

    // The easy handle refers to the mime parts and the header list, so it is cleaned up first.
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (mime) curl_mime_free(mime);
        if (headers) curl_slist_free_all(headers);
    }
};

// A body of exactly `maxBody` bytes is still taken: with a limit of 100 and 90 bytes held, 10 more
// fit and 11 are refused. `tooLarge` lets responseOf() tell this stop from other write errors.
std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t n = size * count;
    // Called with decoded bytes: returning short stops curl, inflation included, at the limit.
    if (t->body.size() + n > t->maxBody) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return n;
}

// Returns 0 on each path, since any other value would make curl abort the upload. A total of zero
// means the size is not known yet.
int uploadProgress(void* user, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow) {
    auto* t = static_cast<Transfer*>(user);
    if (!t->delivery->progress || ultotal <= 0) return 0;
    double fraction = std::clamp(static_cast<double>(ulnow) / static_cast<double>(ultotal), 0.0, 1.0);
    // Only whole percents reach the loop, so a big upload does not flood it.
    if (fraction < 1.0 && fraction - t->lastProgress < 0.01) return 0;
    // Curl also calls when nothing has moved. The final 1.0 skips the one-percent test above, so
    // this keeps it from being posted again and again.
    if (fraction == t->lastProgress) return 0;
    t->lastProgress = fraction;
    MainLoop::main().post([d = t->delivery, fraction] {
        if (!d->cancelled && d->progress) d->progress(fraction);
    });
    return 0;
}

// Every request whose callbacks have not been released yet, so cancel() reaches one whose result
// is already on its way to the loop.
struct Registry {
    std::mutex mutex;
    // Weak pointers, so an entry does not keep the app's callbacks alive; the Transfer, the
    // reader's queue or a posted task does that.
    std::map<HttpClient::RequestId, std::weak_ptr<Delivery>> live;

    void add(const std::shared_ptr<Delivery>& d) {
        std::lock_guard lock(mutex);
        live[d->id] = d;
    }
    void remove(HttpClient::RequestId id) {
        std::lock_guard lock(mutex);
        live.erase(id);
    }
    void cancel(HttpClient::RequestId id) {
        std::lock_guard lock(mutex);
        if (auto it = live.find(id); it != live.end()) {
            if (auto d = it->second.lock()) d->cancelled = true;
        }
    }
};

// Reduces the header to a comparable type: " Text/HTML; charset=utf-8" becomes "text/html". A
// missing header gives an empty text.
std::string mediaType(const char* contentType) {
    if (!contentType) return "";
    std::string s(contentType);
    if (auto semi = s.find(';'); semi != std::string::npos) s.resize(semi);
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Options every transfer shares: only http(s), no signals (threads), the time-out.
void commonOptions(CURL* easy, double timeoutSeconds) {
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // Curl takes 0 as no time-out, so a tiny positive value is raised to 1 ms: 0.0004 s would
    // otherwise be cut to 0. Zero or negative seconds mean no limit.
    long ms = timeoutSeconds > 0 ? std::max(1L, static_cast<long>(timeoutSeconds * 1000)) : 0L;
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quenzo/1.0");
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // The dev server and the local package server are on loopback: never through a proxy.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
}

// `error` is set only when the transfer itself failed. A reply such as 404 is a success for curl
// and comes back with its status and body. The body of a failed transfer is left out, though the
// status is still filled in.
Response responseOf(Transfer& t, CURLcode code) {
    Response r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t.made).count();
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    char* ct = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &ct);
    // The text belongs to the easy handle, so mediaType() makes its own copy before the handle is
    // cleaned up.
    r.contentType = mediaType(ct);
    if (code != CURLE_OK) {
        r.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // Two ways lead here: writeBody() stopped at the limit, or curl refused a declared length
        // above it.
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = "reply too large";
            r.tooLarge = true;
            // The size only: the body is neither kept nor shown.
            foundation::logf("reply refused: more than %zu bytes decoded", t.maxBody);
        } else {
            // The buffer holds the more exact text; curl leaves it empty for some errors, and then
            // the general one is used.
            r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        }
    } else {
        r.body = std::move(t.body);
    }
    return r;
}

void curlGlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::thread worker;

    // Finished replies waiting for their Prepare step, in the order they finished.
    struct Finished {
        std::shared_ptr<Delivery> delivery;
        Response response;
        Prepare prepare;
        bool awaited = true;
    };
    std::thread reader;
    // Separate from `mutex`, so queueing a reply for the reader does not block callers that submit
    // or cancel.
    std::mutex readMutex;
    std::condition_variable readWake;
    std::deque<Finished> toRead;
    bool readerStopping = false;

    std::mutex mutex;
    std::deque<std::unique_ptr<Transfer>> waiting;  // not yet handed to curl
    std::map<RequestId, std::unique_ptr<Transfer>> running;
    // Running requests to stop; the worker takes them out of the multi handle, which other threads
    // must not do while it runs.
    std::deque<RequestId> cancels;
    std::atomic<RequestId> nextId{1};
    // Shared, so that a task still waiting on the loop can take its entry out without needing this
    // object.
    std::shared_ptr<Registry> registry = std::make_shared<Registry>();
    int maxConcurrent = 6;
    bool stopping = false;
    std::vector<std::string> silentServers;  // URL prefixes

    // Takes the mutex itself, so callers must not hold it. On a loop with a real clock the answer
    // is no, whatever the list says.
    bool isSilent(const std::string& url) {
        if (!MainLoop::main().isVirtual()) return false;
        std::lock_guard lock(mutex);
        for (const auto& prefix : silentServers)
            if (url.rfind(prefix, 0) == 0) return true;
        return false;
    }

    std::unique_ptr<Transfer> make(const std::string& url, double timeoutSeconds, std::size_t maxBody, Callback done,
                                   Progress progress, Prepare prepare = {}) {
        auto t = std::make_unique<Transfer>();
        t->id = nextId++;
        t->maxBody = maxBody;
        t->url = url;
        t->timeout = timeoutSeconds;
        // Decided once, when the request is made. Later changes to the list do not alter this
        // flag, so the work count and the time-out stay consistent for the whole request.
        t->silent = isSilent(url);
        t->delivery = std::make_shared<Delivery>();
        t->delivery->id = t->id;
        registry->add(t->delivery);
        t->delivery->done = std::move(done);
        t->delivery->progress = std::move(progress);
        t->prepare = std::move(prepare);
        t->easy = curl_easy_init();
        // A silent server's time-out is the loop's (submit), on the virtual clock.
        commonOptions(t->easy, t->silent ? 0 : timeoutSeconds);
        // A declared length past the limit ends the transfer before any of it is read.
        curl_easy_setopt(t->easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
        curl_easy_setopt(t->easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(t->easy, CURLOPT_WRITEFUNCTION, writeBody);
        // Curl keeps the raw address. The Transfer stays in place on the heap while its unique_ptr
        // moves from queue to queue.
        curl_easy_setopt(t->easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(t->easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(t->easy, CURLOPT_PRIVATE, t.get());
        return t;
    }

    RequestId submit(HttpClient& client, std::unique_ptr<Transfer> t) {
        // Read first because `t` is given away below.
        RequestId id = t->id;
        // Counted from the call, so runUntilIdle() waits for a request that is still queued.
        if (t->silent) {
            // Done before the push: once the transfer is in `waiting`, the worker may take it and
            // finish it. For the same reason beginWork() comes first, so that its endWork() cannot
            // overtake it.
            armSilentTimeout(client, *t);
        } else {
            MainLoop::main().beginWork();
        }
        {
            std::lock_guard lock(mutex);
            waiting.push_back(std::move(t));
        }
        curl_multi_wakeup(multi);
        return id;
    }

    // The time-out of a request to a silent server, as curl would report it.
    static void armSilentTimeout(HttpClient& client, Transfer& t) {
        // Without a time-out no timer is set, and such a request stays open until it is cancelled.
        if (t.timeout <= 0) return;
        auto arm = [&client, d = t.delivery, seconds = t.timeout] {
            d->timer = MainLoop::main().after(seconds, [&client, d, seconds] {
                d->timer = 0;
                // The request may have been cancelled or delivered in the meantime; then there is
                // nobody left to tell.
                if (d->cancelled || !d->done) return;
                auto done = std::move(d->done);
                d->done = nullptr;
                d->progress = nullptr;
                // Marks the delivery as cancelled, so when the worker drops the transfer only its
                // remains are released. The callback was moved out before and is called below with
                // the made-up time-out.
                client.cancel(d->id);
                Response r;
                r.timedOut = true;
                r.seconds = seconds;
                r.error = "Operation timed out after " + std::to_string(static_cast<long>(seconds * 1000)) +
                          " milliseconds with 0 bytes received";
                done(r);
            });
        };
        if (MainLoop::main().isLoopThread()) {
            // The timer field belongs to the loop's thread; from another thread the arming is
            // posted there.
            arm();
        } else {
            MainLoop::main().post(std::move(arm));
        }
    }

    // Hands the result, or only the release of the callbacks, to the main loop, then ends the work;
    // a reply to prepare goes to the reader thread first.
    void finish(std::unique_ptr<Transfer> t, std::optional<Response> response) {
        auto delivery = std::move(t->delivery);
        auto prepare = std::move(t->prepare);
        // Read before the transfer is destroyed in the next lines.
        const bool awaited = !t->silent;
        t.reset();
        // The work is not ended on this path; deliver() does so once the reader is done, so
        // runUntilIdle() also waits for the Prepare step.
        if (response && prepare && !delivery->cancelled) {
            {
                std::lock_guard lock(readMutex);
                toRead.push_back(Finished{std::move(delivery), std::move(*response), std::move(prepare), awaited});
            }
            readWake.notify_one();
            return;
        }
        deliver(std::move(delivery), std::move(response), awaited);
    }

    // `awaited`: the loop counts the transfer as work in flight (not so for a silent server's).
    void deliver(std::shared_ptr<Delivery> delivery, std::optional<Response> response, bool awaited) {
        auto& loop = MainLoop::main();
        loop.post([d = std::move(delivery), r = std::move(response), reg = registry]() mutable {
            reg->remove(d->id);
            // A transfer that ended before its time-out must not leave the timer behind, where it
            // could still fire.
            if (d->timer) MainLoop::main().cancel(d->timer);
            d->timer = 0;
            // Taken out of the delivery first, so the callback and what it holds are destroyed
            // here on the loop, also when it is not called.
            auto done = std::move(d->done);
            d->done = nullptr;
            d->progress = nullptr;
            if (r && !d->cancelled && done) done(*r);
        });
        // After the post, so there is no moment in which the loop looks idle with the result not
        // yet queued.
        if (awaited) loop.endWork();
    }

    // The reader thread: prepares finished replies one after another (a cancelled one is not read),
    // and hands each with what it made to the main loop.
    void read() {
        for (;;) {
            Finished item;
            bool stop = false;
            {
                std::unique_lock lock(readMutex);
                readWake.wait(lock, [this] { return readerStopping || !toRead.empty(); });
                // The wait ends with an empty queue only when stopping, so the thread leaves after
                // the last item was delivered and its work ended.
                if (toRead.empty()) return;
                item = std::move(toRead.front());
                toRead.pop_front();
                stop = readerStopping;
            }
            // Runs without the lock, so the worker can queue further replies during a long Prepare
            // step. A cancel that comes during it is caught by the loop's own check.
            if (!stop && !item.delivery->cancelled) item.prepare(item.response);
            // Lets go of the step and what it captured on this thread, before the result is handed
            // over.
            item.prepare = nullptr;
            deliver(std::move(item.delivery), std::move(item.response), item.awaited);
        }
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Transfer>> cancelled;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                for (RequestId id : cancels) {
                    if (auto it = running.find(id); it != running.end()) {
                        curl_multi_remove_handle(multi, it->second->easy);
                        cancelled.push_back(std::move(it->second));
                        running.erase(it);
                    }
                }
                cancels.clear();
                // Requests to a silent server take no place: they would hold it for good.
                int busy = static_cast<int>(
                    std::count_if(running.begin(), running.end(), [](const auto& r) { return !r.second->silent; }));
                // Walks the whole queue and not just its front: with all places taken and a
                // normal, a silent and a normal request waiting, the silent one starts and the
                // other two keep their order.
                for (auto it = waiting.begin(); it != waiting.end();) {
                    // cancel() sets the flag before it takes the lock, so a marked request can
                    // still be found in the queue here.
                    if ((*it)->delivery->cancelled) {
                        cancelled.push_back(std::move(*it));
                        it = waiting.erase(it);
                        continue;
                    }
                    if (!(*it)->silent && busy >= std::max(1, maxConcurrent)) {
                        ++it;
                        continue;
                    }
                    auto t = std::move(*it);
                    it = waiting.erase(it);
                    if (!t->silent) ++busy;
                    curl_multi_add_handle(multi, t->easy);
                    RequestId id = t->id;
                    running[id] = std::move(t);
                }
            }
            for (auto& t : cancelled) finish(std::move(t), std::nullopt);

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            bool finished = false;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* easy = msg->easy_handle;
                // Copied before the handle is removed, which makes curl's message invalid.
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, easy);
                Transfer* raw = nullptr;
                // Gives back the Transfer that make() stored; `running` still owns it at this
                // point.
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
                std::unique_ptr<Transfer> t;
                {
                    std::lock_guard lock(mutex);
                    if (auto it = running.find(raw->id); it != running.end()) {
                        t = std::move(it->second);
                        running.erase(it);
                    }
                }
                if (!t) continue;
                finished = true;
                // Cancelled after this round began: no Response is built, only the callbacks are
                // released.
                if (t->delivery->cancelled) {
                    finish(std::move(t), std::nullopt);
                } else {
                    Response r = responseOf(*t, code);
                    finish(std::move(t), std::move(r));
                }
            }
            // A finished transfer may free a place for a waiting one: look again before sleeping.
            if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

HttpClient::HttpClient() : impl_(new Impl) {
    curlGlobalInit();
    // Made before the threads start, as run() uses it at once.
    impl_->multi = curl_multi_init();
    impl_->worker = std::thread([this] { impl_->run(); });
    impl_->reader = std::thread([this] { impl_->read(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    // With the worker joined, this thread may touch the multi handle. Each easy handle leaves it
    // before finish() destroys the transfer.
    for (auto& [id, t] : impl_->running) curl_multi_remove_handle(impl_->multi, t->easy);
    while (!impl_->waiting.empty()) {
        impl_->finish(std::move(impl_->waiting.front()), std::nullopt);
        impl_->waiting.pop_front();
    }
    for (auto& [id, t] : impl_->running) impl_->finish(std::move(t), std::nullopt);
    {
        std::lock_guard lock(impl_->readMutex);
        // The reader is stopped after the worker, which could otherwise still queue replies that
        // no thread would take.
        impl_->readerStopping = true;
    }
    impl_->readWake.notify_one();
    if (impl_->reader.joinable()) impl_->reader.join();
    curl_multi_cleanup(impl_->multi);
    delete impl_;
}

HttpClient& HttpClient::shared() {
    // Lives as long as the process: requests may still be in flight when the app ends.
    static HttpClient* client = new HttpClient();
    return *client;
}

// Builds a body such as "q=a+b&n=1%262" from the pairs q = "a b" and n = "1&2". Redirects are not
// followed, so a 3xx status comes back to the caller as it is.
HttpClient::RequestId HttpClient::postForm(const std::string& url, const Fields& fields, double timeoutSeconds,
                                           Callback done, Prepare prepare) {
    auto t = impl_->make(url, timeoutSeconds, MaxPostReplyBytes, std::move(done), {}, std::move(prepare));
    for (const auto& [name, value] : fields) {
        // Works even when the first name and value are both empty, since that pair still adds a
        // "=".
        if (!t->requestBody.empty()) t->requestBody += '&';
        t->requestBody += formEscape(name) + '=' + formEscape(value);
    }
    t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
    // An empty value removes the Expect header curl may add to larger posts, which would make it
    // wait for the server's go-ahead before sending the body.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(t->easy, CURLOPT_POST, 1L);
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    // Curl does not copy this data, so it points into the Transfer's own `requestBody`, which must
    // not change from here on.
    curl_easy_setopt(t->easy, CURLOPT_POSTFIELDS, t->requestBody.c_str());
    return impl_->submit(*this, std::move(t));
}

HttpClient::RequestId HttpClient::postMultipart(const std::string& url, const Fields& fields,
                                                const std::vector<FilePart>& files, double timeoutSeconds,
                                                Callback done, Progress uploadProgressCallback, Prepare prepare) {
    auto t = impl_->make(url, timeoutSeconds, MaxPostReplyBytes, std::move(done), std::move(uploadProgressCallback),
                         std::move(prepare));
    t->mime = curl_mime_init(t->easy);
    for (const auto& [name, value] : fields) {
        curl_mimepart* part = curl_mime_addpart(t->mime);
        curl_mime_name(part, name.c_str());
        // Curl copies the bytes, so the caller's fields and files may go once this method returns.
        // The size is passed, so zero bytes inside a value are kept.
        curl_mime_data(part, value.data(), value.size());
    }
    for (const auto& f : files) {
        curl_mimepart* part = curl_mime_addpart(t->mime);
        curl_mime_name(part, f.name.c_str());
        curl_mime_data(part, f.data.data(), f.data.size());
        curl_mime_filename(part, f.filename.c_str());
        if (!f.contentType.empty()) curl_mime_type(part, f.contentType.c_str());
    }
    curl_easy_setopt(t->easy, CURLOPT_MIMEPOST, t->mime);
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    // Curl's progress calls are off unless asked for, so a request without a progress callback
    // does not pay for them.
    if (t->delivery->progress) {
        curl_easy_setopt(t->easy, CURLOPT_XFERINFOFUNCTION, uploadProgress);
        curl_easy_setopt(t->easy, CURLOPT_XFERINFODATA, t.get());
        curl_easy_setopt(t->easy, CURLOPT_NOPROGRESS, 0L);
    }
    return impl_->submit(*this, std::move(t));
}

HttpClient::RequestId HttpClient::get(const std::string& url, const Headers& headers, double timeoutSeconds,
                                      Callback done, std::size_t maxBytes) {
    // The caller can lower the limit but not raise it above MaxGetBytes.
    auto t = impl_->make(url, timeoutSeconds, std::min(maxBytes, MaxGetBytes), std::move(done), {});
    for (const auto& [name, value] : headers) {
        // A header name or value carrying a line break would smuggle another header in.
        if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
            // Only the offending header is left out; the request itself is still sent.
            continue;
        }
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    }
    if (t->headers) curl_easy_setopt(t->easy, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(t->easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(t->easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(t->easy, CURLOPT_MAXREDIRS, 5L);
    return impl_->submit(*this, std::move(t));
}

// Runs on the calling thread until the reply or the time-out, outside the queue and its limit, and
// cannot be cancelled. This Transfer has no delivery, so uploadProgress(), which reads it, must
// not be attached here.
Response HttpClient::postSync(const std::string& url, const std::string& body, const std::string& contentType,
                              double timeoutSeconds) {
    Transfer t;
    t.maxBody = MaxPostReplyBytes;
    t.easy = curl_easy_init();
    curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBody));
    commonOptions(t.easy, timeoutSeconds);
    curl_easy_setopt(t.easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    // A type with a line break is dropped, and curl then sends its default type for posts.
    if (!contentType.empty() && contentType.find_first_of("\r\n") == std::string::npos) {
        t.headers = curl_slist_append(t.headers, ("Content-Type: " + contentType).c_str());
    }
    t.headers = curl_slist_append(t.headers, "Expect:");
    curl_easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headers);
    curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    // Points into the caller's string, which lives through the blocking call below.
    curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, body.c_str());
    CURLcode code = curl_easy_perform(t.easy);
    return responseOf(t, code);
}

void HttpClient::cancel(RequestId id) {
    // Marks it first: a result already on its way to the loop is then dropped there.
    impl_->registry->cancel(id);
    std::unique_ptr<Transfer> queued;
    {
        std::lock_guard lock(impl_->mutex);
        auto it = std::find_if(impl_->waiting.begin(), impl_->waiting.end(), [id](auto& t) { return t->id == id; });
        if (it != impl_->waiting.end()) {
            queued = std::move(*it);
            impl_->waiting.erase(it);
        } else if (impl_->running.count(id)) {
            // The flag already silences the callbacks; this makes the worker drop the connection
            // and free its place.
            impl_->cancels.push_back(id);
        }
    }
    if (queued) {
        impl_->finish(std::move(queued), std::nullopt);
    } else {
        curl_multi_wakeup(impl_->multi);
    }
}

void HttpClient::setSilentServer(const std::string& urlPrefix, bool silent) {
    std::vector<RequestId> dropped;
    {
        std::lock_guard lock(impl_->mutex);
        auto& list = impl_->silentServers;
        // Removes the prefix first in both cases, so switching it on twice does not list it twice.
        list.erase(std::remove(list.begin(), list.end(), urlPrefix), list.end());
        if (silent) list.push_back(urlPrefix);
        auto there = [&](const Transfer& t) { return t.silent && t.url.rfind(urlPrefix, 0) == 0; };
        // Requests made while the server was silent have no curl time-out and are not counted by
        // the loop, so they are cancelled when it is switched back and not left to run as normal
        // ones.
        if (!silent) {
            for (const auto& t : impl_->waiting)
                if (there(*t)) dropped.push_back(t->id);
            for (const auto& [id, t] : impl_->running)
                if (there(*t)) dropped.push_back(id);
        }
    }
    // After the lock is released, because cancel() takes the same mutex.
    for (RequestId id : dropped) cancel(id);
}

// At least 1. Running requests are not stopped by a lower limit, and the wake-up lets waiting ones
// use a higher one without delay.
void HttpClient::setMaxConcurrent(int n) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->maxConcurrent = std::max(1, n);
    }
    curl_multi_wakeup(impl_->multi);
}

// Works byte by byte: a space becomes "+", "&" (0x26) becomes "%26", and a two-byte UTF-8 letter
// such as C3 A9 becomes "%C3%A9".
std::string formEscape(const std::string& value) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // The worst case is three characters per byte, so the text does not have to grow on the way.
    out.reserve(value.size() * 3);
    for (unsigned char c : value) {
        // Spelled-out ASCII ranges, because isalnum() depends on the locale and could let other
        // bytes through unescaped.
        bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (alnum || c == '-' || c == '.' || c == '_' || c == '*') {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace http
