/*
 * Serves the app's API over HTTP on six ports, one per line: five answer the main path, the sixth
 * the second one. A POST arrives through a DeadlineStream in handleApi, which takes the data field
 * from a form or multipart body and has decode decrypt it and check its signature. The reply comes
 * from a registered handler or else from the demo data; the request is recorded, and the line's
 * fault is applied last. Connection threads share the handlers, faults, recorded requests and
 * record path under Impl's mutex. The port list has no lock, so calls to start, stop and setFault
 * must not overlap.
 */
#include "devserver/DevServer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <thread>

#include "devserver/DemoData.h"
#include "devserver/DemoImages.h"
#include "devserver/PackageHost.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace devserver {

namespace {

constexpr const char* kJsonType = "application/json; charset=utf-8";
constexpr const char* kMainPath = "/index.php/Zrvapp";
constexpr const char* kSecondPath = "/index.php/App";
constexpr int kLines = 6;
constexpr int kListenBacklog = SOMAXCONN;  // the kernel caps it at net.core.somaxconn

// The reply shape for every refusal: state "error", a message, and data as an empty text rather
// than an absent key.
Json refusal(const std::string& msg) {
    Json j = Json::object();
    j["state"] = "error";
    j["msg"] = msg;
    j["data"] = "";
    return j;
}

// The value 0 to 15 of a hex digit of either case, or -1 for another character, which formDecode
// uses to tell a real escape from a stray "%".
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Form decoding of one name or value: "+" is a blank, "%XX" a byte; a lone "%" stays as it is.
std::string formDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 && hexValue(s[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are then skipped, so a
            // decoded "%" is never taken as the start of another escape.
            out.push_back(static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Splits a form body into decoded pairs, keeping order and duplicates. The split on "&" and the
// first "=" comes before the decoding, so an escaped "%26" or "%3D" stays inside its value. Empty
// pieces are dropped, and a name without "=" gets an empty value: "a=1&&b" gives (a, 1) and (b,
// "").
std::vector<std::pair<std::string, std::string>> parseForm(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t start = 0;
    // With "<=" an empty body still makes one pass, whose empty piece is dropped; start then moves
    // past the end and the loop stops.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string_view piece(body.data() + start, end - start);
        if (!piece.empty()) {
            auto eq = piece.find('=');
            if (eq == std::string_view::npos) {
                out.emplace_back(formDecode(piece), "");
            } else {
                out.emplace_back(formDecode(piece.substr(0, eq)), formDecode(piece.substr(eq + 1)));
            }
        }
        start = end + 1;
    }
    return out;
}

// Checks whole sequences: the lead byte gives the number n of bytes to follow, and each of those
// adds six bits. E2 82 AC has n = 2 and builds 0x2, 0x82, 0x20AC. An empty text is valid.
bool validUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        int n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            n = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            n = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + n >= s.size()) return false;  // cut short
        for (int k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs n further bytes. A smaller one is an overlong form
        // and is refused: C0 AF decodes to 0x2F, below 0x80. Surrogates and values above 0x10FFFF
        // are refused too.
        static const std::uint32_t minimum[] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += n + 1;
    }
    return true;
}

// Set on a connection's thread when its request ran past the size it may have; the error handler
// then answers 413 (httplib itself says 400 for a chunked body it could not read whole).
thread_local bool tRequestTooLarge = false;

// Room for a request's head beside its body's limit.
constexpr std::size_t kHeadAllowance = 64 * 1024;

// One connection's socket as httplib reads and writes it, with deadlines of its own: the request
// (head and body) must arrive within one from the connect, the answer must go within another from
// its first byte, however steadily a client trickles; each wait is also bounded by the per-wait
// time-out, and a stopped server reads nothing more. The request is also bounded in size as it
// arrives: httplib checks a declared Content-Length only, and reads a chunked body whole into
// memory, so past `maxRequestBytes` the stream reads nothing more.
class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;
    // The request's deadline is fixed here, so the stream must be made when the connection's turn
    // begins. `listening` is held by reference and must outlive the stream: its turning invalid is
    // how a stopped server is noticed.
    DeadlineStream(int fd, const std::atomic<socket_t>& listening, double waitSeconds,
                   double requestSeconds, double answerSeconds, std::size_t maxRequestBytes)
        : fd_(fd), listening_(listening), wait_(span(waitSeconds)), readBy_(Clock::now() + span(requestSeconds)),
          answer_(span(answerSeconds)), requestLeft_(maxRequestBytes) {}

    // The first byte of the request, within `seconds`.
    bool awaitRequest(double seconds) const { return wait(POLLIN, std::min(readBy_, Clock::now() + span(seconds))); }

    // Bytes still in the buffer count as readable without asking the socket, which may have
    // nothing more to give although the request is not used up.
    bool is_readable() const override { return at_ < size_ || wait(POLLIN, readBy_); }
    bool is_writable() const override { return wait(POLLOUT, writeBy()); }

    // Hands out buffered bytes and refills the buffer only when it is empty, so the caller may get
    // fewer bytes than it asked for. Returns 0 when the client has closed its side, and -1 on a
    // time-out, a stop, a socket error or an oversized request.
    ssize_t read(char* ptr, size_t size) override {
        if (at_ == size_) {
            for (;;) {
                if (!wait(POLLIN, readBy_)) return -1;
                ssize_t n = ::recv(fd_, buffer_, sizeof buffer_, MSG_DONTWAIT);
                // A poll can report data that recv then does not find. Because of MSG_DONTWAIT
                // that comes back as an error instead of blocking past the deadline, and the loop
                // waits again with the same deadline.
                if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
                if (n <= 0) return n;
                at_ = 0;
                size_ = static_cast<std::size_t>(n);
                break;
            }
        }
        std::size_t n = std::min(size, size_ - at_);
        // Counts the bytes handed out, not those received, so a request of exactly the limit still
        // passes. Nothing is consumed on refusal; the flag lets the error handler answer 413.
        if (n > requestLeft_) {
            tRequestTooLarge = true;
            return -1;
        }
        requestLeft_ -= n;
        std::memcpy(ptr, buffer_ + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }

    // May send only part of `size`; the count sent is returned. MSG_NOSIGNAL turns a client that
    // has gone away into an error return, where a SIGPIPE could end the whole process.
    ssize_t write(const char* ptr, size_t size) override {
        for (;;) {
            if (!wait(POLLOUT, writeBy())) return -1;
            ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            return n;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { address(::getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { address(::getsockname, ip, port); }
    socket_t socket() const override { return fd_; }

private:
    static Clock::duration span(double seconds) {
        // A negative setting becomes zero, which makes a deadline that has already passed.
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
    }
    // The answer's clock starts at the first call, from is_writable or write, and is not moved
    // afterwards. The time a handler takes before that, a Delay fault included, is not charged to
    // the answer. The field is mutable because is_writable is const.
    Clock::time_point writeBy() const {
        if (!writeBy_) writeBy_ = Clock::now() + answer_;
        return *writeBy_;
    }
    // Until `events` or the deadline, the per-wait time-out or the server's stop, whichever is first.
    bool wait(short events, Clock::time_point by) const {
        const auto until = std::min(by, Clock::now() + wait_);
        for (;;) {
            // Only reads end on a stop: an answer already being written may still finish within
            // its own deadline.
            if (events == POLLIN && listening_ == INVALID_SOCKET) return false;
            // Rounded down to whole milliseconds, so less than one left counts as expired; a poll
            // with time-out 0 would otherwise spin. With 250 ms left the slices are 100, 100 and
            // 50.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            pollfd p{fd_, events, 0};
            // In slices, so a stop is seen soon.
            int n = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, 100)));
            // Also true when poll reports an error or a hang-up; the recv or send that follows
            // then returns the outcome.
            if (n > 0) return true;
            if (n < 0 && errno != EINTR) return false;
        }
    }
    // `name` is getpeername or getsockname, which share a signature. When the call fails the
    // address stays empty and the port -1.
    template <class Name>
    void address(Name name, std::string& ip, int& port) const {
        sockaddr_storage a{};
        socklen_t length = sizeof a;
        ip.clear();
        port = -1;
        if (name(fd_, reinterpret_cast<sockaddr*>(&a), &length) != 0) return;
        char text[INET6_ADDRSTRLEN] = {0};
        if (a.ss_family == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&a);
            ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
            port = ntohs(v4->sin_port);
        } else if (a.ss_family == AF_INET6) {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&a);
            ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
            port = ntohs(v6->sin6_port);
        }
        ip = text;
    }

    const int fd_;
    const std::atomic<socket_t>& listening_;
    const Clock::duration wait_;
    const Clock::time_point readBy_;
    const Clock::duration answer_;
    mutable std::optional<Clock::time_point> writeBy_;
    // Only bytes from at_ to size_ are still unread; read refills the buffer when the two are
    // equal.
    char buffer_[16 * 1024];
    std::size_t at_ = 0, size_ = 0;
    std::size_t requestLeft_;
};

// httplib's server, each connection read and written through a DeadlineStream: one request per
// connection (the ports answer "Connection: close").
class DeadlineServer : public httplib::Server {
public:
    // The body limit works twice: httplib refuses a declared length above it, and the stream stops
    // a chunked body that declares none.
    DeadlineServer(double requestSeconds, double answerSeconds, std::size_t maxBodyBytes)
        : requestSeconds_(requestSeconds), answerSeconds_(answerSeconds), maxBodyBytes_(maxBodyBytes) {
        set_payload_max_length(maxBodyBytes);
    }

private:
    // Runs on the connection's own thread and owns the socket, which it closes on every normal
    // path. The per-wait time comes from httplib's read time-out and serves for writes as well.
    bool process_and_close_socket(socket_t sock) override {
        const double waitSeconds = static_cast<double>(read_timeout_sec_) + static_cast<double>(read_timeout_usec_) / 1e6;
        bool ok = false;
        // The flag stays set once raised, so it is cleared before the first byte of a request is
        // read.
        tRequestTooLarge = false;
        {
            // With a body limit of 1,000,000 bytes the stream allows 1,065,536 for head and body
            // together.
            DeadlineStream stream(sock, svr_sock_, waitSeconds, requestSeconds_, answerSeconds_,
                                  maxBodyBytes_ + kHeadAllowance);
            if (stream.awaitRequest(static_cast<double>(keep_alive_timeout_sec_))) {
                bool closed = false;
                ok = process_request(stream, true, closed, nullptr);
            }
        }
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        return ok;
    }
    const double requestSeconds_;
    const double answerSeconds_;
    const std::size_t maxBodyBytes_;
};

// A thread per connection, made when it arrives (up to `max` at once; further connections wait
// in the listen queue): a few clients sending a byte at a time hold only their own threads, never
// the workers every other client needs.
class ConnectionThreads : public httplib::TaskQueue {
public:
    // At least one thread: with a limit of 0 enqueue would wait for ever.
    explicit ConnectionThreads(int max) : max_(std::max(1, max)) {}
    ~ConnectionThreads() override { shutdown(); }

    // Runs on the port's listen loop, so waiting here for a free place also holds back the next
    // accept; that is what leaves further connections in the kernel's queue.
    void enqueue(std::function<void()> fn) override {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return running_ < max_; });
        reap();
        ++running_;
        auto id = ++next_;
        // The new thread cannot report its end before this assignment is done, because it needs
        // the mutex held here. So an id in finished_ has its thread in the map by the time reap
        // looks for it.
        threads_[id] = std::thread([this, id, fn = std::move(fn)] {
            fn();
            std::lock_guard done(mutex_);
            --running_;
            finished_.push_back(id);
            cv_.notify_all();
        });
    }
    // Waits until every connection is done, then joins their threads. A second call, such as the
    // destructor's, finds nothing left and returns at once.
    void shutdown() override {
        std::unique_lock lock(mutex_);
        cv_.wait(lock, [this] { return running_ == 0; });
        reap();
    }

private:
    // Joins the threads that have ended (their last step is under the lock, so the join is short).
    void reap() {
        for (auto id : finished_) {
            auto it = threads_.find(id);
            if (it == threads_.end()) continue;
            it->second.join();
            threads_.erase(it);
        }
        finished_.clear();
    }
    const int max_;
    std::mutex mutex_;
    std::condition_variable cv_;
    int running_ = 0;
    std::uint64_t next_ = 0;
    std::map<std::uint64_t, std::thread> threads_;
    std::vector<std::uint64_t> finished_;
};

// What a remembered request keeps of its picture parts: sizes and first bytes.
RecordedRequest remembered(const RecordedRequest& rec) {
    RecordedRequest out;
    out.line = rec.line;
    out.port = rec.port;
    out.path = rec.path;
    out.transport = rec.transport;
    out.paramString = rec.paramString;
    out.params = rec.params;
    out.sign = rec.sign;
    out.signOk = rec.signOk;
    out.error = rec.error;
    for (const auto& p : rec.parts) out.parts.push_back({p.name, p.filename, p.contentType, p.data.substr(0, kPartHead), p.size});
    return out;
}

// Appends one line to the record file, which only its owner may read.
void appendLine(const std::string& path, const std::string& line) {
    // The mode applies only when open creates the file. The caller holds Impl's mutex, which keeps
    // the lines of different connections from mixing.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        foundation::logf("devserver: cannot write the record file (errno %d)", errno);
        return;
    }
    ::fchmod(fd, 0600);  // a file left by an older run may be readable by others
    std::string text = line + '\n';
    // A write may take only part of the text, so the rest is sent again from where it stopped. On
    // an error the remainder of the line is given up.
    for (std::size_t done = 0; done < text.size();) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

// An array of [name, value] pairs rather than an object, since an object would lose repeated
// names: a=1&a=2 becomes [["a","1"],["a","2"]].
Json pairsJson(const std::vector<std::pair<std::string, std::string>>& pairs) {
    Json a = Json::array();
    for (const auto& [k, v] : pairs) a.push_back(Json::array({k, v}));
    return a;
}

}  // namespace

// The first match wins when a name is repeated. An absent name gives nullopt, a name sent without
// a value an empty text.
std::optional<std::string> RecordedRequest::value(const std::string& key) const {
    for (const auto& [k, v] : params) {
        if (k == key) return v;
    }
    return std::nullopt;
}

std::vector<std::string> RecordedRequest::keys() const {
    std::vector<std::string> out;
    for (const auto& p : params) out.push_back(p.first);
    return out;
}

// Undoes the client's wrapping: "%2B", Base64, DES-CBC, then the split into parameters and
// signature. It does not throw for a bad request but sets `error`, and handleApi passes on only
// records whose error is empty. Failures up to the UTF-8 check leave no parameters, while a bad
// sign or a missing api keeps them, so the record shows what was sent.
RecordedRequest DevServer::decode(const std::string& dataField, const std::string& wrapKey, const std::string& salt) {
    RecordedRequest r;
    if (dataField.empty()) {
        r.error = "missing field data";
        return r;
    }
    std::string b64;
    b64.reserve(dataField.size());
    for (std::size_t i = 0; i < dataField.size(); ++i) {
        // Only this one escape is undone, and only in upper case. A multipart field still carries
        // it, whereas formDecode has already turned a singly escaped one into "+"; both forms end
        // up the same here.
        if (dataField.compare(i, 3, "%2B") == 0) {
            b64.push_back('+');
            i += 2;
        } else {
            b64.push_back(dataField[i]);
        }
    }
    auto cipher = crypto::base64Decode(b64);
    if (!cipher) {
        r.error = "data is not Base64";
        return r;
    }
    // DES works on blocks of 8 bytes, so a ciphertext of another length cannot be whole.
    if (cipher->empty() || cipher->size() % 8 != 0) {
        r.error = "data has a ciphertext of the wrong length";
        return r;
    }
    auto plain = crypto::desCbcDecrypt(wrapKey, *cipher);
    if (!plain) {
        r.error = "data cannot be decrypted with the wrapping key";
        return r;
    }
    if (!validUtf8(*plain)) {
        r.error = "parameters are not UTF-8";
        return r;
    }
    // The last "&sign=" counts, so a value that holds the same text earlier stays part of what is
    // signed. For "api=x&v=1&sign=ab" it is found at 9: the first 9 characters are the parameters,
    // and the sign starts at 9 + 6 = 15.
    auto at = plain->rfind("&sign=");
    if (at == std::string::npos) {
        r.paramString = *plain;
    } else {
        r.paramString = plain->substr(0, at);
        r.sign = plain->substr(at + 6);
    }
    // Values are not escaped by the client; free texts are encoded by it, so "&" only separates pairs.
    std::size_t start = 0;
    while (!r.paramString.empty() && start <= r.paramString.size()) {
        std::size_t end = r.paramString.find('&', start);
        if (end == std::string::npos) end = r.paramString.size();
        std::string piece = r.paramString.substr(start, end - start);
        // The first "=" separates, so "a=b=c" is a with the value "b=c". Unlike parseForm, an
        // empty piece is kept as a pair of empty texts.
        auto eq = piece.find('=');
        if (eq == std::string::npos) {
            r.params.emplace_back(piece, "");
        } else {
            r.params.emplace_back(piece.substr(0, eq), piece.substr(eq + 1));
        }
        start = end + 1;
    }
    // The digest covers the parameter text exactly as received, followed by the salt; rebuilding
    // it from the split pairs could change it.
    r.signOk = at != std::string::npos && r.sign == crypto::md5Hex(r.paramString + salt);
    if (at == std::string::npos) {
        r.error = "missing sign";
    } else if (!r.signOk) {
        r.error = "bad sign";
    } else if (!r.value("api") || r.api().empty()) {
        r.error = "missing api";
    }
    return r;
}

// What the connection threads work on. `mutex` guards stopping, handlers, faults, requests and
// recordPath; options is filled in by the constructor and read without the lock. No thread may be
// joined while the mutex is held, since the connections being waited for need it to finish.
struct DevServer::Impl {
    Options options;
    DemoData demo{""};
    std::unique_ptr<PackageHost> packages;
    std::string packagesBase;  // set before the ports serve, read by their threads

    // Seconds since the epoch, from the caller's clock where one is set, so that replies depending
    // on the time can be repeated.
    double demoNow() const {
        if (options.clock) return options.clock();
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }

    // `server` is null while the port is closed; `port` keeps its number, so a refusing line comes
    // back under the same URL.
    struct Port {
        int line = 0;
        int port = 0;
        std::unique_ptr<httplib::Server> server;
        std::thread thread;
        int holdFd = -1;  // keeps a refusing port ours while nothing listens on it
    };
    std::vector<Port> ports;  // index line - 1
    bool started = false;

    mutable std::mutex mutex;
    std::condition_variable stopCv;
    bool stopping = false;
    std::map<std::string, Handler> handlers;
    std::map<int, Fault> faults;
    std::deque<RecordedRequest> requests;  // the latest options.keepRequests
    std::string recordPath;

    // Builds the server with its routes, binds it and starts its loop. `wanted` 0 takes any free
    // port. On failure it returns false before touching p, so p keeps its number and stays without
    // a server.
    bool startPort(Port& p, int wanted) {
        auto server = std::make_unique<DeadlineServer>(options.requestSeconds, options.answerSeconds, options.maxBodyBytes);
        // One request per connection: a stopped port then refuses at once, with no kept-alive
        // connection still answering, and stop() never waits for an idle client.
        server->set_keep_alive_max_count(1);
        // The limit for one wait, in seconds, not for the whole request; process_and_close_socket
        // hands it to the stream.
        server->set_read_timeout(5);
        // httplib listens with a backlog of 5, which drops connections under a burst: the socket it
        // makes is kept here and listens again with a real one once bound.
        auto listening = std::make_shared<socket_t>(INVALID_SOCKET);
        // Called for each address httplib tries; the last socket stored is the one that got bound,
        // as the search ends there.
        server->set_socket_options([listening](socket_t sock) {
            // Reuse a port whose old connections wait out TIME_WAIT (a port free to listen on), but
            // never share one that listens: the library's own default shares (SO_REUSEPORT), which
            // fails on the former and allows the latter.
            int yes = 1;
            ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            *listening = sock;
        });
        // httplib takes ownership of the queue and deletes it when the listen loop ends.
        server->new_task_queue = [n = options.maxConnectionsPerPort] { return new ConnectionThreads(n); };
        int line = p.line;
        std::string path = line == kLines ? "/index\\.php/App" : "/index\\.php/Zrvapp";
        // With a ContentReader httplib leaves the body unread, so handleApi chooses how to read it
        // by its kind.
        server->Post(path, [this, line](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) { handleApi(line, req, res, reader); });
        server->Get("/demo-img/([A-Za-z]+)-([0-9]{1,6})\\.png", [](const httplib::Request& req, httplib::Response& res) {
            // Six digits at most, so stoi cannot overflow.
            auto png = DemoImages::png(req.matches[1].str(), std::stoi(req.matches[2].str()));
            if (png.empty()) {
                res.status = 404;
                res.set_content(refusal("no such picture").dump(), kJsonType);
                return;
            }
            res.set_content(png, "image/png");
        });
        // The demo H5 games' pages: <demo>/h5/<game id>.html, as a game's own server would serve them.
        server->Get("/h5/([0-9]{1,6})/index\\.html", [this](const httplib::Request& req, httplib::Response& res) {
            // The route admits only digits as the id, so the name cannot lead out of the h5
            // folder. Without a demo folder the path is empty, the open fails and the answer is
            // 404.
            std::ifstream in(options.demoDir.empty() ? std::string() : options.demoDir + "/h5/" + req.matches[1].str() + ".html",
                             std::ios::binary);
            if (!in) {
                res.status = 404;
                return;
            }
            res.set_content(std::string(std::istreambuf_iterator<char>(in), {}), "text/html; charset=utf-8");
        });
        server->set_error_handler([](const httplib::Request& req, httplib::Response& res) {
            if (tRequestTooLarge || res.status == 413) {
                res.status = 413;
                res.set_content(dumpJsonLine(refusal("request body too large")), kJsonType);
            } else if (res.status == 404) {
                res.set_content(dumpJsonLine(refusal("no such path: " + req.method + " " + req.path)), kJsonType);
            }
        });
        server->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content(dumpJsonLine(refusal("the dev server failed on this request")), kJsonType);
        });
        int port = wanted;
        if (wanted > 0) {
            if (!server->bind_to_port(options.host, wanted)) return false;
        } else {
            port = server->bind_to_any_port(options.host);
            if (port <= 0) return false;
        }
        // A second listen on a listening socket only changes its queue length. If it fails the
        // port still works with the short queue, so this is logged and not treated as an error.
        if (::listen(*listening, kListenBacklog) != 0) {
            foundation::logf("devserver: cannot widen the listen queue (errno %d)", errno);
        }
        p.port = port;
        p.server = std::move(server);
        // The socket already listens: connections wait in its queue until the loop runs, so
        // nothing waits for the loop here (stopPort does, before it stops it).
        p.thread = std::thread([s = p.server.get()] { s->listen_after_bind(); });
        return true;
    }

    // stop() of a server whose loop has not started yet does nothing, and the loop would then run
    // for ever; so a port counts as started only once its loop runs.
    static void waitRunning(const httplib::Server& s) {
        // Gives up after 5000 waits of a millisecond, about five seconds, so a loop that never
        // runs does not block here for ever.
        for (int i = 0; i < 5000 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // A refusing port stays bound without listening: connections are refused, and no other
    // process (a test running beside us) can take the port and answer in our place.
    void holdPort(Port& p) {
        // Already held. On any failure below holdFd stays -1: the port is then closed but not
        // reserved.
        if (p.holdFd >= 0) return;
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (getaddrinfo(options.host.c_str(), std::to_string(p.port).c_str(), &hints, &found) != 0) return;
        for (addrinfo* a = found; a; a = a->ai_next) {
            int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
            if (fd < 0) continue;
            if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0) {
                p.holdFd = fd;
                break;
            }
            ::close(fd);
        }
        freeaddrinfo(found);
    }

    // Has to come before startPort binds the same number again, or that bind would meet our own
    // socket.
    static void releasePort(Port& p) {
        if (p.holdFd < 0) return;
        ::close(p.holdFd);
        p.holdFd = -1;
    }

    // The loop must have started before stop(), and the thread must be joined before the server it
    // uses is destroyed. The join also waits for the port's open connections, so this must not be
    // called with the mutex held or from a handler running on that port.
    static void stopPort(Port& p) {
        if (!p.server) return;
        waitRunning(*p.server);
        p.server->stop();
        if (p.thread.joinable()) p.thread.join();
        p.server.reset();
    }

    static std::string dumpJsonLine(const Json& j) { return foundation::dumpJson(j); }

    std::string serverBase(int port) const { return "http://" + options.host + ":" + std::to_string(port); }

    // Reads one API request, works out its reply, records it and answers, with the line's fault
    // applied at the end. It runs on many connection threads at once and takes the mutex only for
    // short lookups.
    void handleApi(int line, const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        RecordedRequest rec;
        std::string dataField;
        bool haveData = false;
        std::vector<UploadPart> parts;
        if (req.is_multipart_form_data()) {
            std::vector<httplib::MultipartFormData> got;
            // A body not read whole (too large, cut off) is answered by httplib's status alone.
            if (!reader(
                    [&](const httplib::MultipartFormData& f) {
                        got.push_back(f);
                        return true;
                    },
                    [&](const char* data, std::size_t n) {
                        // Content arrives in pieces after its part's header, so each piece belongs
                        // to the part added last.
                        if (!got.empty()) got.back().content.append(data, n);
                        return true;
                    })) {
                return;
            }
            for (auto& f : got) {
                // The first text part named "data" is the request; a second one, or one with a
                // filename, is kept as an upload. In a plain form other fields and repeats are
                // dropped.
                if (f.name == "data" && f.filename.empty() && !haveData) {
                    // A text part is not form-escaped; it carries the "%2B" of the wrapping as it is.
                    dataField = f.content;
                    haveData = true;
                } else {
                    // Taken before the content is moved into the part.
                    std::size_t size = f.content.size();
                    parts.push_back({f.name, f.filename, f.content_type, std::move(f.content), size});
                }
            }
            rec.transport = "multipart";
        } else {
            std::string body;
            if (!reader([&](const char* data, std::size_t n) {
                    body.append(data, n);
                    return true;
                })) {
                return;
            }
            for (auto& [k, v] : parseForm(body)) {
                if (k == "data" && !haveData) {
                    dataField = v;
                    haveData = true;
                }
            }
            rec.transport = "form";
        }
        if (haveData) {
            std::string key = options.wrapKey.empty() ? foundation::Settings::shared().wrapKey() : options.wrapKey;
            std::string salt = options.signSalt.empty() ? foundation::Settings::shared().signSalt() : options.signSalt;
            rec = decode(dataField, key, salt);
            // decode returned a new record, so the transport is set again, and line, port, path
            // and parts are filled in only after it.
            rec.transport = req.is_multipart_form_data() ? "multipart" : "form";
        } else {
            rec.error = "missing field data";
        }
        rec.line = line;
        rec.port = req.local_port;
        rec.path = req.path;
        rec.parts = std::move(parts);

        Json reply;
        if (!rec.error.empty()) {
            reply = refusal(rec.error);
        } else {
            // The handler is copied under the lock and called without it, so it can itself use
            // on() or requests(), and replacing it meanwhile does not disturb this call.
            Handler handler;
            {
                std::lock_guard lock(mutex);
                if (auto it = handlers.find(rec.api()); it != handlers.end()) handler = it->second;
            }
            if (handler) {
                try {
                    reply = handler(rec);
                } catch (const std::exception& e) {
                    reply = refusal(std::string("handler failed: ") + e.what());
                }
            } else if (auto d = demo.reply(rec.api(), rec.params, serverBase(req.local_port), packagesBase,
                                           demoNow())) {
                reply = std::move(*d);
            } else {
                reply = refusal("unknown operation: " + rec.api());
            }
        }
        // Before the fault: a request answered with a 500 or a delay is still recorded, and its
        // handler has already run.
        record(rec);

        Fault fault;
        {
            std::lock_guard lock(mutex);
            if (auto it = faults.find(line); it != faults.end()) fault = it->second;
        }
        switch (fault.kind) {
            case Fault::Kind::Status500:
                res.status = 500;
                res.set_content("<html><body>Internal Server Error</body></html>", "text/html");
                return;
            case Fault::Kind::NotJson:
                // Keeps the JSON content type on purpose of the case: only parsing the body
                // reveals that it is not JSON.
                res.set_content("<html><body>this is not JSON</body></html>", kJsonType);
                return;
            case Fault::Kind::WrongContentType:
                res.set_content(foundation::dumpJson(reply), "text/plain; charset=utf-8");
                return;
            case Fault::Kind::Delay: {
                std::unique_lock lock(mutex);
                // The wait releases the mutex, so other requests go on. stop() ends it early
                // through `stopping`; otherwise the normal reply follows after the delay.
                stopCv.wait_for(lock, std::chrono::duration<double>(fault.delaySeconds), [this] { return stopping; });
                break;
            }
            // Refuse also lands here: a request that was already in when its port was being closed
            // gets its normal reply.
            default:
                break;
        }
        res.set_content(foundation::dumpJson(reply), kJsonType);
    }

    // Receives the full record. Memory keeps the shortened copy, whereas the file's size and MD5
    // of each part are taken from the whole data.
    void record(const RecordedRequest& rec) {
        std::string path;
        {
            std::lock_guard lock(mutex);
            // With 0 nothing is kept in memory; the record file, if set, is still written.
            if (options.keepRequests > 0) {
                requests.push_back(remembered(rec));
                while (requests.size() > options.keepRequests) requests.pop_front();
            }
            path = recordPath;
        }
        if (options.verbose) {
            // Never the values: they carry tokens and passwords.
            foundation::logf("devserver: line %d %s %s %s", rec.line, rec.transport.c_str(),
                             rec.api().empty() ? "-" : rec.api().c_str(),
                             rec.error.empty() ? "ok" : ("refused: " + rec.error).c_str());
        }
        if (path.empty()) return;
        Json j = Json::object();
        j["time"] = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        j["line"] = rec.line;
        j["port"] = rec.port;
        j["path"] = rec.path;
        j["transport"] = rec.transport;
        j["api"] = rec.api();
        j["keys"] = rec.keys();
        j["params"] = pairsJson(rec.params);
        j["sign_ok"] = rec.signOk;
        j["error"] = rec.error;
        Json parts = Json::array();
        for (const auto& p : rec.parts) {
            parts.push_back({{"name", p.name}, {"filename", p.filename}, {"content_type", p.contentType},
                             {"size", p.data.size()}, {"md5", crypto::md5Hex(p.data)}});
        }
        j["parts"] = parts;
        // The JSON is built without the lock, which is then taken for the file write alone.
        std::lock_guard lock(mutex);
        appendLine(path, foundation::dumpJson(j));
    }
};

DevServer::DevServer(Options options) : impl_(std::make_unique<Impl>()) {
    // demoDir is read from impl_->options on the next line because `options` has been moved from
    // here.
    impl_->options = std::move(options);
    impl_->demo = DemoData(impl_->options.demoDir);
}

// The port threads use Impl, so they must be joined before it is destroyed.
DevServer::~DevServer() { stop(); }

// Takes either no ports, for six free ones, or exactly six. A running server is stopped first,
// even when the list is then refused. Either all lines come up or the call returns false with
// everything stopped again.
bool DevServer::start(const std::vector<int>& ports) {
    stop();
    if (!ports.empty() && static_cast<int>(ports.size()) != kLines) return false;
    if (impl_->options.demoPackages && !impl_->options.demoDir.empty()) {
        auto host = std::make_unique<PackageHost>();
        if (host->start()) {
            constexpr long long kSize = 3 * 1000 * 1000;
            host->add("1001.ipa", kSize);
            host->add("1002.ipa", kSize);
            // The byte count is 3,000,000 * 2 / 5 = 1,200,000, so the cut lies within the package.
            host->setFault("1002.ipa", PackageFault{.kind = PackageFault::Kind::CutAfter, .bytes = kSize * 2 / 5, .once = true});
            host->setThrottle(2 * 1000 * 1000);
            impl_->packagesBase = "http://127.0.0.1:" + std::to_string(host->port()) + "/pkg";
            impl_->packages = std::move(host);
        } else {
            // The ports still start without the packages; packagesBase is then empty.
            foundation::log("devserver: cannot serve the demo packages");
        }
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->ports.clear();
    impl_->ports.resize(kLines);
    for (int i = 0; i < kLines; ++i) {
        impl_->ports[i].line = i + 1;
        if (!impl_->startPort(impl_->ports[i], ports.empty() ? 0 : ports[i])) {
            foundation::logf("devserver: cannot listen on %s:%d", impl_->options.host.c_str(),
                             ports.empty() ? 0 : ports[i]);
            // stop() returns at once unless this is set, and the lines that did come up would be
            // left running.
            impl_->started = true;
            stop();
            return false;
        }
    }
    impl_->started = true;
    // A port that was set to refuse before start() stays closed.
    std::map<int, Fault> faults;
    {
        std::lock_guard lock(impl_->mutex);
        // Copied so that the mutex is free while stopPort waits for connections that may need it.
        faults = impl_->faults;
    }
    for (auto& [line, f] : faults) {
        if (f.kind == Fault::Kind::Refuse) {
            // The line was opened first so that it has a port number, which may have been chosen
            // by the system; only then can that number be held while it refuses.
            Impl::stopPort(impl_->ports[line - 1]);
            impl_->holdPort(impl_->ports[line - 1]);
        }
    }
    return true;
}

// Does nothing when not started, so it can be called repeatedly. Handlers, faults and recorded
// requests survive for the next start, and the port numbers stay readable until then.
void DevServer::stop() {
    if (!impl_->started) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Set under the mutex, so a delayed answer cannot check the flag and then miss the
        // notification.
        impl_->stopping = true;
    }
    impl_->stopCv.notify_all();
    for (auto& p : impl_->ports) {
        Impl::stopPort(p);
        Impl::releasePort(p);
    }
    // After the ports: their threads read packagesBase without a lock and must be gone before it
    // is cleared.
    if (impl_->packages) impl_->packages->stop();
    impl_->packages.reset();
    impl_->packagesBase.clear();
    impl_->started = false;
}

std::string DevServer::packagesBase() const { return impl_->packagesBase; }

// The five main lines in order, without the second endpoint. Empty before the first start; a
// refusing line is still listed, as its URL does not change.
std::vector<std::string> DevServer::lineUrls() const {
    std::vector<std::string> out;
    for (int i = 0; i < kLines - 1 && i < static_cast<int>(impl_->ports.size()); ++i) {
        out.push_back(impl_->serverBase(impl_->ports[i].port) + kMainPath);
    }
    return out;
}

std::string DevServer::secondUrl() const {
    if (impl_->ports.size() < kLines) return "";
    return impl_->serverBase(impl_->ports[kLines - 1].port) + kSecondPath;
}

// Call it after start(): before the first one the list of lines is empty and the second endpoint
// an empty text.
Json DevServer::settingsOverrides() const {
    Json j = Json::object();
    j["lines"] = lineUrls();
    j["second_endpoint"] = secondUrl();
    return j;
}

std::vector<int> DevServer::ports() const {
    std::vector<int> out;
    for (const auto& p : impl_->ports) out.push_back(p.port);
    return out;
}

// Replaces an earlier handler of the same api, from the next request on. An empty handler counts
// as none, and the demo data answers.
void DevServer::on(const std::string& api, Handler handler) {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers[api] = std::move(handler);
}

void DevServer::clearHandlers() {
    std::lock_guard lock(impl_->mutex);
    impl_->handlers.clear();
}

// Before start() the fault is only remembered, and start() closes a refusing line. On a running
// server a change to or from Refuse closes or reopens the port within this call; other faults take
// effect when a request looks them up. A line outside 1 to 6 is ignored.
void DevServer::setFault(int line, Fault fault) {
    if (line < 1 || line > kLines) return;
    {
        std::lock_guard lock(impl_->mutex);
        if (fault.kind == Fault::Kind::None) {
            impl_->faults.erase(line);
        } else {
            impl_->faults[line] = fault;
        }
    }
    if (!impl_->started) return;
    auto& port = impl_->ports[line - 1];
    // Outside the lock above, since closing the port waits for its connections. The check for a
    // server makes a repeated Refuse harmless.
    if (fault.kind == Fault::Kind::Refuse && port.server) {
        Impl::stopPort(port);
        impl_->holdPort(port);
    } else if (fault.kind != Fault::Kind::Refuse && !port.server) {
        Impl::releasePort(port);
        // If this fails the line stays closed with its number kept, and the next call with a fault
        // other than Refuse tries again.
        if (!impl_->startPort(port, port.port)) {
            foundation::logf("devserver: cannot listen again on port %d", port.port);
        }
    }
}

// Goes through setFault for each line rather than emptying the map, so that refusing ports are
// opened again.
void DevServer::clearFaults() {
    for (int line = 1; line <= kLines; ++line) setFault(line, {});
}

// Copies, oldest first, so the caller can go through them while new requests arrive.
std::vector<RecordedRequest> DevServer::requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->requests.begin(), impl_->requests.end()};
}

std::vector<RecordedRequest> DevServer::requestsFor(const std::string& api) const {
    std::lock_guard lock(impl_->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& r : impl_->requests) {
        if (r.api() == api) out.push_back(r);
    }
    return out;
}

void DevServer::clearRequests() {
    std::lock_guard lock(impl_->mutex);
    impl_->requests.clear();
}

// The file is opened anew for each line, so a new path applies from the next request on; an empty
// one ends the recording.
void DevServer::recordTo(const std::string& path) {
    std::lock_guard lock(impl_->mutex);
    impl_->recordPath = path;
}

}  // namespace devserver
