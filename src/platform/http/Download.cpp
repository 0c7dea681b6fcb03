/*
 * Downloads run on one worker thread that drives a curl multi handle, while the app's events are
 * posted to the main loop. start() builds a Job and queues it; run() moves it from `waiting` to
 * `running`, the curl callbacks check the reply and append its bytes to the file, and finish()
 * closes the file and posts the end. Job belongs to one transfer, while the Delivery it shares
 * with posted tasks carries the events, the cancel flag and the byte counts. The mutex guards the
 * queues and settings; finish() takes it too, so it must be called without it.
 */
#include "platform/http/Download.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "platform/foundation/MainLoop.h"

namespace http {

namespace {

using foundation::MainLoop;

// The app's side of one transfer. Only the main loop calls the events and lets them go.
struct Delivery {
    Downloader::Events events;
    // Set by cancel() and read on the loop just before an event is called, so it also stops events
    // that were posted earlier.
    std::atomic<bool> cancelled{false};
    // True from the moment a progress event is posted until the loop starts to handle it; this
    // keeps a slow loop from piling up events.
    std::atomic<bool> progressWaiting{false};
    std::atomic<long long> written{0};  // the file's length as the worker last wrote it
    std::atomic<long long> total{-1};   // the whole package's length, when the reply gave it
};

struct Job {
    Downloader::Id id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::filesystem::path path;
    long long from = 0;
    int file = -1;
    bool checked = false;       // the reply's status was looked at
    std::string refusal;        // why the reply was not taken
    bool writeFailed = false;
    int status = 0;
    // Far below any real length, so the first written chunk passes the step test in onBody(). It
    // turns zero or more with the first posted event, which finish() relies on. The difference
    // `written - toldAt` still fits in a long long.
    long long toldAt = -(1LL << 62);  // the length the last progress event was posted at
    std::string contentRange;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    std::shared_ptr<Delivery> delivery;

    // The easy handle goes before the header list, since curl does not copy the list and the
    // handle still points to it.
    ~Job() {
        if (file >= 0) ::close(file);
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

// If the text is all blanks, the first erase empties it and the second has nothing left to remove.
std::string trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

// Headers of every reply on the way (redirects too); a status line starts the next reply afresh.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* j = static_cast<Job*>(user);
    std::size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
        // A redirect may carry a Content-Range of its own; forgetting it here means checkReply()
        // judges the last reply by its own header.
        j->contentRange.clear();
        return n;
    }
    auto colon = line.find(':');
    if (colon == std::string::npos) return n;
    std::string name = line.substr(0, colon);
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "content-range") j->contentRange = trim(line.substr(colon + 1));
    return n;
}

// The start of each refusal text. isRefusedDownloadReply() tells refusals from other errors by
// this prefix, so both must keep using the one constant.
const std::string kRefusedReply = "unexpected reply ";

// Looks at the final reply once, before its first byte is written, and tells the loop about it.
bool checkReply(Job& j) {
    // Called for each body chunk and once more at the end of a good transfer; later calls repeat
    // the first verdict, so the response event is posted at most once.
    if (j.checked) return j.refusal.empty();
    j.checked = true;
    long status = 0;
    curl_easy_getinfo(j.easy, CURLINFO_RESPONSE_CODE, &status);
    j.status = static_cast<int>(status);
    if (!acceptableDownloadReply(j.status, j.contentRange, j.from)) {
        j.refusal = kRefusedReply + std::to_string(j.status) +
                    (j.contentRange.empty() ? "" : " (" + j.contentRange + ")");
        return false;
    }
    DownloadResponse r;
    r.status = j.status;
    curl_off_t length = -1;
    if (curl_easy_getinfo(j.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) r.contentLength = length;
    r.contentRange = j.contentRange;
    r.fileLength = j.from;
    // Counts start at the resumed offset. With `from` 1000 and a Content-Length of 500, `written`
    // begins at 1000 and `total` is 1500. Without a known length curl gives -1 and `total` stays
    // -1.
    j.delivery->written = j.from;
    if (length >= 0) j.delivery->total = j.from + length;
    MainLoop::main().post([d = j.delivery, r] {
        if (!d->cancelled && d->events.response) d->events.response(r);
    });
    return true;
}

constexpr long long kProgressStep = 256 * 1024;

void tellProgress(Job& j) {
    // When an event is still waiting, that one will show the newer bytes too. `toldAt` is left
    // alone then, so the next chunk tries again.
    if (j.delivery->progressWaiting.exchange(true)) return;
    j.toldAt = j.delivery->written;
    MainLoop::main().post([d = j.delivery] {
        // Cleared before the event is called, so bytes written while the app handles it can post
        // the next one.
        d->progressWaiting = false;
        if (!d->cancelled && d->events.progress) d->events.progress();
    });
}

// write() may take only part of the data, so the loop goes on from where it stopped. A signal is
// retried; a result of zero counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, data, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// Returning fewer bytes than given makes curl abort the transfer; errorOf() then finds the real
// reason in `refusal` or `writeFailed`.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* j = static_cast<Job*>(user);
    std::size_t n = size * count;
    if (!checkReply(*j)) return 0;
    if (j->file < 0) {
        // Opened only after the reply was accepted, so a refused one neither creates nor touches
        // the file. O_APPEND writes at the file's real end whatever `from` says, so the caller
        // must pass the true length.
        j->file = ::open(j->path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (j->file < 0) {
            j->writeFailed = true;
            return 0;
        }
    }
    // Straight to the file, one call a chunk: `written` is then the file's length on disk.
    if (!writeAll(j->file, data, n)) {
        j->writeFailed = true;
        return 0;
    }
    j->delivery->written += static_cast<long long>(n);
    // The first bytes, then one event a 200th of the package (a quarter MiB at most), and the last
    // bytes (finish): each post wakes the loop's thread, and on a busy core waking it for every
    // chunk of a large package cost a tenth of the transfer.
    const long long total = j->delivery->total;
    // For a total of 10,000,000 bytes the step is 50,000; for 100 MiB the 200th part is 524,288
    // and is cut to 262,144; for 150 bytes it would be 0 and is raised to 1. With no known total
    // it is 65,536.
    const long long step = total > 0 ? std::clamp(total / 200, 1LL, kProgressStep) : kProgressStep / 4;
    if (j->delivery->written - j->toldAt >= step) tellProgress(*j);
    return n;
}

// The order matters: a refusal or a failed write also makes curl report a write error, which would
// hide the cause. An empty text means success.
std::string errorOf(Job& j, CURLcode code) {
    if (!j.refusal.empty()) return j.refusal;
    if (j.writeFailed) return "cannot write " + j.path.string();
    if (code != CURLE_OK) return j.errorBuffer[0] ? j.errorBuffer : curl_easy_strerror(code);
    return "";
}

}  // namespace

bool isRefusedDownloadReply(const std::string& error) { return error.rfind(kRefusedReply, 0) == 0; }

bool acceptableDownloadReply(int status, const std::string& contentRange, long long from) {
    auto rangeStart = [&]() -> std::optional<long long> {
        // "bytes 123-456/789"
        if (contentRange.rfind("bytes ", 0) != 0) return std::nullopt;
        std::size_t i = 6;
        if (i >= contentRange.size() || !std::isdigit(static_cast<unsigned char>(contentRange[i]))) return std::nullopt;
        long long v = 0;
        while (i < contentRange.size() && std::isdigit(static_cast<unsigned char>(contentRange[i]))) {
            // Tested before multiplying, so the value stays near 2^50 * 10 at most and cannot
            // overflow.
            if (v > (1LL << 50)) return std::nullopt;
            v = v * 10 + (contentRange[i++] - '0');
        }
        if (i >= contentRange.size() || contentRange[i] != '-') return std::nullopt;
        return v;
    };
    if (from == 0 && status == 200) return true;
    if (status != 206) return false;
    auto start = rangeStart();
    return start && *start == from;
}

struct Downloader::Impl {
    // Driven by the worker alone; other threads only call curl_multi_wakeup() on it, and the
    // destructor uses it after the worker has ended.
    CURLM* multi = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::deque<std::unique_ptr<Job>> waiting;
    // A job leaves this map under the lock before finish() takes its delivery, so
    // furthestRunningFraction() can read the delivery of each entry while the worker runs.
    std::map<Id, std::unique_ptr<Job>> running;
    // Ids of running transfers to stop. They are queued because only the worker may take a handle
    // out of the multi handle while it runs.
    std::deque<Id> cancels;
    // Every transfer whose events have not been released, so cancel() reaches one whose end is
    // already on its way to the loop.
    std::map<Id, std::weak_ptr<Delivery>> live;
    std::atomic<Id> nextId{1};
    // Transfers counted as the loop's work in flight (each once, released once).
    bool holdLoop = true;
    std::set<Id> holding;
    int maxConcurrent = 4;
    long stallSeconds = 30;
    bool stopping = false;

    // The end (or, cancelled, only the release of the events) goes to the loop, then the work ends.
    void finish(std::unique_ptr<Job> j, std::optional<std::string> error) {
        // Announces bytes that came after the last progress event but did not fill a step. A
        // transfer that never posted one has a negative `toldAt` and is skipped.
        if (j->delivery && j->toldAt != j->delivery->written && j->toldAt >= 0) tellProgress(*j);
        auto delivery = std::move(j->delivery);
        Id id = j->id;
        j.reset();  // closes the file before the loop hears of the end
        auto& loop = MainLoop::main();
        loop.post([this, id, d = std::move(delivery), e = std::move(error)]() mutable {
            {
                std::lock_guard lock(mutex);
                live.erase(id);
            }
            // Moved into a local, so the app's callbacks and what they hold are destroyed on the
            // loop's thread, after the end event was called.
            auto events = std::move(d->events);
            d->events = {};
            if (e && !d->cancelled && events.end) events.end(*e);
        });
        bool held;
        {
            std::lock_guard lock(mutex);
            // setTransfersHoldTheLoop(false) may already have ended this transfer's work and
            // cleared the set; then nothing is erased and endWork() is not called a second time.
            held = holding.erase(id) > 0;
        }
        // Comes after the post, so the loop does not count as idle while the end event has yet to
        // be queued.
        if (held) loop.endWork();
    }

    void run() {
        for (;;) {
            std::vector<std::unique_ptr<Job>> dropped;
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
                for (Id id : cancels) {
                    // The transfer may have finished since cancel() queued its id; then there is
                    // nothing to remove.
                    if (auto it = running.find(id); it != running.end()) {
                        curl_multi_remove_handle(multi, it->second->easy);
                        dropped.push_back(std::move(it->second));
                        running.erase(it);
                    }
                }
                cancels.clear();
                while (!waiting.empty() && static_cast<int>(running.size()) < maxConcurrent) {
                    auto j = std::move(waiting.front());
                    waiting.pop_front();
                    if (j->delivery->cancelled) {
                        dropped.push_back(std::move(j));
                        continue;
                    }
                    // Set on the way into curl, so a transfer that waited takes the limit valid
                    // when it starts.
                    curl_easy_setopt(j->easy, CURLOPT_LOW_SPEED_TIME, stallSeconds);
                    curl_multi_add_handle(multi, j->easy);
                    Id id = j->id;
                    running[id] = std::move(j);
                }
            }
            // Done after the lock is released, because finish() locks the same mutex.
            for (auto& j : dropped) finish(std::move(j), std::nullopt);

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            bool finished = false;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                // Both values are read before the handle is removed, as curl's message is no
                // longer valid after that.
                CURL* easy = msg->easy_handle;
                CURLcode code = msg->data.result;
                curl_multi_remove_handle(multi, easy);
                Job* raw = nullptr;
                // The Job pointer stored by start(). It is still valid, since the job stays in
                // `running` until it is moved out below.
                curl_easy_getinfo(easy, CURLINFO_PRIVATE, &raw);
                std::unique_ptr<Job> j;
                {
                    std::lock_guard lock(mutex);
                    if (auto it = running.find(raw->id); it != running.end()) {
                        j = std::move(it->second);
                        running.erase(it);
                    }
                }
                if (!j) continue;
                finished = true;
                // A reply without a body still has its status looked at.
                if (code == CURLE_OK) checkReply(*j);
                // close() can report a write error that write() did not, so it is checked before
                // the error text is made. The descriptor is then set to -1 to keep ~Job from
                // closing it twice.
                if (j->file >= 0 && ::close(j->file) != 0) j->writeFailed = true;
                j->file = -1;
                std::string error = errorOf(*j, code);
                finish(std::move(j), std::move(error));
            }
            // Skipped after a finished transfer, so its free place is filled at once. Otherwise it
            // sleeps for up to a second, or until there is traffic or a curl_multi_wakeup().
            if (!finished) curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

Downloader::Downloader() : impl_(new Impl) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    // Must exist before the thread starts, since run() uses it right away.
    impl_->multi = curl_multi_init();
    impl_->worker = std::thread([this] { impl_->run(); });
}

Downloader::~Downloader() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Ends the worker's poll early; without it the join could wait out the rest of the second.
    curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable()) impl_->worker.join();
    // Handles leave the multi handle before their jobs are destroyed, and the multi handle is
    // cleaned up after both.
    for (auto& [id, j] : impl_->running) curl_multi_remove_handle(impl_->multi, j->easy);
    while (!impl_->waiting.empty()) {
        impl_->finish(std::move(impl_->waiting.front()), std::nullopt);
        impl_->waiting.pop_front();
    }
    for (auto& [id, j] : impl_->running) impl_->finish(std::move(j), std::nullopt);
    curl_multi_cleanup(impl_->multi);
    delete impl_;
}

Downloader& Downloader::shared() {
    // Lives as long as the process, like the request client.
    static Downloader* downloader = new Downloader();
    return *downloader;
}

Downloader::Id Downloader::start(const std::string& url, const std::filesystem::path& file, long long from,
                                 Events events) {
    auto j = std::make_unique<Job>();
    j->id = impl_->nextId++;
    j->path = file;
    j->from = std::max(0LL, from);
    j->delivery = std::make_shared<Delivery>();
    j->delivery->events = std::move(events);
    j->easy = curl_easy_init();
    CURL* e = j->easy;
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "quenzo/1.0");
    curl_easy_setopt(e, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    // The bytes are the package as it is: no content encoding is asked for.
    j->headers = curl_slist_append(j->headers, ("Range: bytes=" + std::to_string(j->from) + "-").c_str());
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, j->headers);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, onHeader);
    // Curl keeps this raw pointer. Moving the unique_ptr between queues does not move the Job, so
    // the address stays good until ~Job.
    curl_easy_setopt(e, CURLOPT_HEADERDATA, j.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, j.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, j->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, j.get());
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
    // Kept aside because `j` is moved into the queue, where the worker may take and finish it
    // before this method returns.
    Id id = j->id;
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->holdLoop) {
            // Counted while still queued and noted in `holding` under the same lock, so each
            // beginWork() gets one endWork(), from finish() or from setTransfersHoldTheLoop().
            MainLoop::main().beginWork();
            impl_->holding.insert(id);
        }
        impl_->live[id] = j->delivery;
        impl_->waiting.push_back(std::move(j));
    }
    curl_multi_wakeup(impl_->multi);
    return id;
}

void Downloader::setTransfersHoldTheLoop(bool hold) {
    std::lock_guard lock(impl_->mutex);
    if (impl_->holdLoop == hold) return;
    impl_->holdLoop = hold;
    auto& loop = MainLoop::main();
    if (!hold) {
        for (std::size_t i = 0; i < impl_->holding.size(); ++i) loop.endWork();
        impl_->holding.clear();
        return;
    }
    auto take = [&](Id id) {
        // The insert tells whether the id is new, so a transfer that is already held is not
        // counted twice.
        if (impl_->holding.insert(id).second) loop.beginWork();
    };
    for (auto& j : impl_->waiting) take(j->id);
    for (auto& [id, j] : impl_->running) take(id);
}

// Counts bytes that were on disk before a resume: from 1000, with 250 of 500 new bytes, gives 1250
// / 1500, about 0.83. Transfers whose reply has not come yet have no total and are passed over.
double Downloader::furthestRunningFraction() const {
    std::lock_guard lock(impl_->mutex);
    double best = -1;
    for (auto& [id, j] : impl_->running) {
        const long long total = j->delivery->total;
        if (total > 0) best = std::max(best, static_cast<double>(j->delivery->written) / static_cast<double>(total));
    }
    return best;
}

void Downloader::cancel(Id id) {
    std::unique_ptr<Job> queued;
    {
        std::lock_guard lock(impl_->mutex);
        // Marked under the lock, so nothing the worker posts from now on reaches the app.
        if (auto l = impl_->live.find(id); l != impl_->live.end()) {
            if (auto d = l->second.lock()) d->cancelled = true;
        }
        auto it = std::find_if(impl_->waiting.begin(), impl_->waiting.end(), [id](auto& j) { return j->id == id; });
        if (it != impl_->waiting.end()) {
            queued = std::move(*it);
            impl_->waiting.erase(it);
        } else if (impl_->running.count(id)) {
            impl_->cancels.push_back(id);
        }
    }
    if (queued) {
        // Called outside the lock, which finish() takes itself. A queued job was never given to
        // curl, so it can be ended from this thread.
        impl_->finish(std::move(queued), std::nullopt);
    } else {
        curl_multi_wakeup(impl_->multi);
    }
}

// Values below 1 become 1. A lower limit stops nothing that runs; it only holds back new starts.
// The wake-up lets a higher limit take effect at once.
void Downloader::setMaxConcurrent(int n) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->maxConcurrent = std::max(1, n);
    }
    curl_multi_wakeup(impl_->multi);
}

// Applies to transfers that start afterwards; running ones keep the limit they were given.
void Downloader::setStallSeconds(long seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->stallSeconds = std::max(1L, seconds);
}

}  // namespace http
