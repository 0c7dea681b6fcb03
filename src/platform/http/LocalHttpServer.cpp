/*
 * Serves package files from one folder over HTTP on the loopback address, limited to names of
 * digits plus ".ipa" found in the servable set. start() binds the port and launches an accept
 * thread, which gives each admitted connection a thread that loops over reading a head, answering
 * it and sending the file. The connection list is shared under connectionsMutex_: admit() and
 * stop() end a connection by shutting its socket down, while its own thread closes it and marks it
 * done, and reap() joins that thread. stop() waits for the accept thread first, so no connection
 * is added while the others are ended.
 */
#include "platform/http/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <string_view>

namespace http {

namespace {

// Once more than this is buffered without a blank line, readHead answers 431 and the connection
// ends.
constexpr std::size_t kMaxHead = 16 * 1024;
constexpr int kMaxRequestsPerConnection = 1000;

// The cast to unsigned char matters: tolower is undefined for the negative values a plain char can
// hold for bytes above 127.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The result is a view into the argument's characters, so those must outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Digits alone are accepted, with no sign or spaces. Nineteen digits reach at most
// 9999999999999999999, which fits in 64 bits, so the sum below cannot overflow; longer input is
// turned down, leading zeros included.
std::optional<std::uint64_t> number(std::string_view s) {
    if (s.empty() || s.size() > 19) return std::nullopt;
    std::uint64_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return v;
}

// Negative spans become 0 because poll takes a negative time-out as "wait for ever". Fractions are
// cut off, so 0.0004 s gives 0.
int milliseconds(double seconds) { return static_cast<int>(std::max(0.0, seconds) * 1000); }

// False on a time-out, and also when poll reports an error or hang-up without the socket being
// writable.
bool waitWritable(int fd, double stalledSeconds) {
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        int n = ::poll(&p, 1, milliseconds(stalledSeconds));
        if (n < 0 && errno == EINTR) continue;
        return n > 0 && (p.revents & POLLOUT);
    }
}

// All of `data`, through short writes and a full socket buffer.
bool sendAll(int fd, std::string_view data, bool more, double stalledSeconds) {
    while (!data.empty()) {
        // MSG_MORE holds back a partly filled packet until more data follows, so pass `more` only
        // when a body comes right after. MSG_NOSIGNAL turns a vanished peer into an error return
        // instead of SIGPIPE.
        ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL | (more ? MSG_MORE : 0));
        if (n > 0) {
            data.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The limit applies to each wait for room, not to the whole send: a reader that keeps
            // taking bytes is not cut off here.
            if (!waitWritable(fd, stalledSeconds)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Answers without a body of a file; small enough for the socket's buffer, so it never waits long.
bool simpleAnswer(int fd, int status, const char* reason, bool keepAlive, const std::string& extra = {},
                  const std::string& body = {}) {
    // `extra` must consist of whole header lines, each ending in CRLF, since it is put in as it
    // stands.
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra;
    if (!body.empty()) head += "Content-Type: text/plain\r\n";
    head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    if (!keepAlive) head += "Connection: close\r\n";
    head += "\r\n";
    // The result tells serve() whether to read another request: true needs both a complete send
    // and keepAlive.
    return sendAll(fd, head + body, false, 5) && keepAlive;
}

}  // namespace

LocalHttpServer::LocalHttpServer(std::filesystem::path root, int port)
    : LocalHttpServer(std::move(root), port, Limits{}) {}

LocalHttpServer::LocalHttpServer(std::filesystem::path root, int port, Limits limits)
    : root_(std::move(root)), port_(port), limits_(limits) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

// Turns a request target into a file name, or nothing if it has another form. "/42.ipa" has 7
// characters, so substr(1, 2) gives "42" and the result is "42.ipa". As digits alone pass, no
// slash, dot pair, query or percent escape can reach the file system.
std::optional<std::string> LocalHttpServer::packageName(const std::string& path) {
    constexpr std::size_t kMaxDigits = 20;
    if (path.size() < 6 || path[0] != '/' || path.compare(path.size() - 4, 4, ".ipa") != 0) return std::nullopt;
    std::string id = path.substr(1, path.size() - 5);
    if (id.empty() || id.size() > kMaxDigits) return std::nullopt;
    for (char c : id) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return id + ".ipa";
}

// Three outcomes: no value means the header is ignored and the whole file is sent; an
// unsatisfiable range leads to 416; otherwise the offset and length to send. For a size of 1000,
// "bytes=100-199" gives first 100 and length 100, and "bytes=900-5000" is clipped to first 900 and
// length 100.
std::optional<LocalHttpServer::Range> LocalHttpServer::parseRange(const std::string& header, std::uint64_t size) {
    std::string_view h = trim(header);
    if (h.size() < 6 || lower(h.substr(0, 6)) != "bytes=") return std::nullopt;
    std::string_view range = trim(h.substr(6));
    // Several ranges would need a multipart reply, so such a header is ignored and the whole file
    // goes out.
    if (range.find(',') != std::string_view::npos) return std::nullopt;
    auto dash = range.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    std::string_view a = trim(range.substr(0, dash)), b = trim(range.substr(dash + 1));
    const Range none{0, 0, false};
    if (a.empty()) {  // the last n bytes
        auto n = number(b);
        if (!n) return std::nullopt;
        if (*n == 0 || size == 0) return none;
        // Asking for more than there is gives the whole file: "bytes=-500" on 200 bytes yields
        // first 0, length 200.
        std::uint64_t len = std::min(*n, size);
        return Range{size - len, len, true};
    }
    auto first = number(a);
    if (!first) return std::nullopt;
    // The test for 0 keeps the subtraction from wrapping round; an empty file is then turned down
    // below, as any first position is >= 0.
    std::uint64_t last = size == 0 ? 0 : size - 1;
    if (!b.empty()) {
        auto to = number(b);
        if (!to || *to < *first) return std::nullopt;
        last = std::min(last, *to);
    }
    if (*first >= size) return none;
    return Range{*first, last - *first + 1, true};
}

// Replaces the whole set. Entries must have the form packageName() returns, such as "42.ipa", to
// be found. An answer already past its lookup is not affected.
void LocalHttpServer::setServable(std::set<std::string> names) {
    std::lock_guard lock(mutex_);
    servable_ = std::move(names);
}

bool LocalHttpServer::start() {
    if (running_) return true;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // No SO_REUSEPORT: nobody else may listen on our port beside us.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port_));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // The port range is tested before bind because the cast above would turn 65536 into 0, which
    // asks the system for any free port.
    if (port_ < 0 || port_ > 65535 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(fd, 128) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
        ::close(fd);
        return false;
    }
    // With port 0 the system picks one, and this is where it becomes known. It stays in port_, so
    // a start() after stop() asks for the same port again.
    port_ = ntohs(a.sin_port);
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        ::close(fd);
        return false;
    }
    // Both descriptors must be in place before the thread starts, as acceptLoop() polls them at
    // once.
    listenFd_ = fd;
    acceptor_ = std::thread([this] { acceptLoop(); });
    running_ = true;
    return true;
}

// Can be called again or without a start: each step tests whether there is something to end. The
// descriptors are closed after the joins, so no thread still polls a number that the system may
// have given to something else.
void LocalHttpServer::stop() {
    if (acceptor_.joinable()) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
        acceptor_.join();
    }
    {
        // Wakes every connection out of its read or write; each closes its own socket.
        std::lock_guard lock(connectionsMutex_);
        for (auto& c : connections_) {
            if (c.fd >= 0) ::shutdown(c.fd, SHUT_RDWR);
        }
    }
    reap(true);
    if (listenFd_ >= 0) ::close(listenFd_);
    if (wakeFd_ >= 0) ::close(wakeFd_);
    listenFd_ = wakeFd_ = -1;
    running_ = false;
}

// Takes finished connections, or all of them, off the list and joins their threads. The joins
// happen outside the lock because serve() needs that same mutex for its last steps; holding it
// here would deadlock.
void LocalHttpServer::reap(bool all) {
    std::list<Connection> gone;
    {
        std::lock_guard lock(connectionsMutex_);
        for (auto it = connections_.begin(); it != connections_.end();) {
            auto next = std::next(it);
            // splice moves the list node itself, so the Connection keeps its address and the
            // reference its running thread holds stays valid.
            if (all || it->done) gone.splice(gone.end(), connections_, it);
            it = next;
        }
    }
    for (auto& c : gone) {
        if (c.thread.joinable()) c.thread.join();
    }
}

void LocalHttpServer::acceptLoop() {
    // A peer that goes away mid-body makes sendfile fail with EPIPE instead of killing the app;
    // the connection threads inherit this mask.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        pollfd p[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Tested before accepting, so a stop wins over connections that are still queued.
        if (p[1].revents) return;
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        // Non-blocking: every wait is a poll with a deadline of our own.
        int fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                // The connection that could not be accepted stays queued and poll reports it again
                // at once; the pause keeps the loop from spinning until descriptors or memory are
                // free.
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        reap(false);
        const std::uint32_t address = ntohl(peer.sin_addr.s_addr);
        // Held until the thread is stored in c: serve() first takes this mutex in setWaiting(), so
        // it cannot get ahead of the set-up, and reap() cannot see a half-made entry.
        std::lock_guard lock(connectionsMutex_);
        if (!admit(address)) {
            ::close(fd);
            continue;
        }
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto& c = connections_.emplace_back();
        c.fd = fd;
        c.address = address;
        // Capturing c by reference relies on the list never moving its elements; a vector would
        // break this.
        c.thread = std::thread([this, &c] { serve(c); });
    }
}

// Decides whether a new connection gets a place, ending another one if needed. The caller must
// hold connectionsMutex_. With a per-address cap of 2 and two live connections from the address,
// one of those two gives way, even if there are free places overall.
bool LocalHttpServer::admit(std::uint32_t address) {
    std::size_t total = 0, fromAddress = 0;
    for (const auto& c : connections_) {
        // An evicted connection no longer counts, although its thread may still be winding down,
        // so its place is free at once.
        if (c.done || c.evicted) continue;
        ++total;
        if (c.address == address) ++fromAddress;
    }
    const bool addressFull = fromAddress >= limits_.maxPerAddress;
    if (!addressFull && total < limits_.maxConnections) return true;
    // From the same address when that address is at its cap, from any otherwise: the connection
    // that has waited longest for a head gives way; when none waits, the answer whose reader has
    // gone longest without taking a byte. Readers as slow as the minimum pace allows could otherwise
    // hold every place for as long as they read, and keep the installer out.
    Connection* waiting = nullptr;
    Connection* sending = nullptr;
    for (auto& c : connections_) {
        if (c.done || c.evicted || (addressFull && c.address != address)) continue;
        if (c.waiting) {
            if (!waiting || c.since < waiting->since) waiting = &c;
        } else if (!sending || c.progress.load() < sending->progress.load()) {
            // progress is read with load() because sendFile() updates it without taking the mutex.
            sending = &c;
        }
    }
    Connection* gives = waiting ? waiting : sending;
    if (!gives) return false;
    gives->evicted = true;
    ::shutdown(gives->fd, SHUT_RDWR);
    return true;
}

// Switches between waiting for a head and answering, the two states admit() chooses between. False
// means the place has been given up, and the caller must stop using the connection.
bool LocalHttpServer::setWaiting(Connection& c, bool waiting) {
    std::lock_guard lock(connectionsMutex_);
    if (c.evicted) return false;
    c.waiting = waiting;
    if (waiting) {
        c.since = Clock::now();
    } else {
        // Starts the progress clock with the new answer; otherwise admit() would judge it by the
        // time of an earlier one.
        c.progress = Clock::now().time_since_epoch().count();
    }
    return true;
}

// Returns the length of the head with its blank line, or 0 when the connection should end. The
// buffer may already hold bytes of a following request, so it is searched before any read; waiting
// first could stall on a request that has already arrived.
std::size_t LocalHttpServer::readHead(Connection& c, std::string& buffer) {
    if (!setWaiting(c, true)) return 0;
    const auto start = Clock::now();
    auto seconds = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    // Fixed once at the start, so a peer sending one byte at a time cannot push the deadline back.
    const auto headDeadline = start + seconds(limits_.headSeconds);
    const auto idleDeadline = start + seconds(std::min(limits_.idleSeconds, limits_.headSeconds));
    char chunk[16 * 1024];
    for (;;) {
        if (auto end = buffer.find("\r\n\r\n"); end != std::string::npos) {
            return setWaiting(c, false) ? end + 4 : 0;
        }
        if (buffer.size() > kMaxHead) {
            if (setWaiting(c, false)) simpleAnswer(c.fd, 431, "Request Header Fields Too Large", false);
            return 0;
        }
        // Nothing yet: the idle deadline; part of a head: the head's own.
        const auto deadline = buffer.empty() ? idleDeadline : headDeadline;
        const auto left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0) return 0;
        pollfd p{c.fd, POLLIN, 0};
        // At least 1 ms, as a remainder below that would round to 0 and make the loop spin until
        // the deadline.
        int ready = ::poll(&p, 1, std::max(1, milliseconds(left)));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return 0;
        ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
        if (n <= 0) return 0;  // closed, shut down, or made to give way
        buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

void LocalHttpServer::serve(Connection& c) {
    std::string buffer;
    char chunk[16 * 1024];
    for (int served = 0; served < kMaxRequestsPerConnection; ++served) {
        const std::size_t end = readHead(c, buffer);
        if (end == 0) break;
        // The blank line is dropped, so the last header has no CRLF after it; answer() allows for
        // that. What follows the head stays in the buffer for the next round.
        std::string head = buffer.substr(0, end - 4);
        buffer.erase(0, end);
        if (!answer(c, head)) break;
    }
    // Closing happens under the lock because stop() and admit() shut c.fd down under it; otherwise
    // they could hit a number already reused for another socket.
    std::lock_guard lock(connectionsMutex_);
    if (c.cut || c.evicted) {
        // An answer cut off, or a place given up: reset, so what the socket still holds for a slow
        // reader is freed now rather than sent at its pace.
        linger reset{1, 0};
        ::setsockopt(c.fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    } else {
        // What the peer sent beyond the last answer is taken, so closing sends it no reset that
        // could overtake that answer.
        ::shutdown(c.fd, SHUT_WR);
        while (::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT) > 0) {
        }
    }
    ::close(c.fd);
    c.fd = -1;
    c.done = true;
}

// Answers one request and returns whether the connection can take another. A malformed head always
// ends it, since the start of the next request would then be uncertain.
bool LocalHttpServer::answer(Connection& c, const std::string& head) {
    const int fd = c.fd;
    std::string_view rest(head);
    auto lineEnd = rest.find("\r\n");
    std::string_view line = rest.substr(0, lineEnd);
    rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 2);
    auto s1 = line.find(' ');
    // The request line must have exactly two spaces. In "GET /42.ipa HTTP/1.1" they are at 3 and
    // 11, so the target is the 7 characters from 4.
    auto s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
    if (s2 == std::string_view::npos || line.find(' ', s2 + 1) != std::string_view::npos) {
        return simpleAnswer(fd, 400, "Bad Request", false);
    }
    const std::string method(line.substr(0, s1));
    const std::string target(line.substr(s1 + 1, s2 - s1 - 1));
    const std::string_view version = line.substr(s2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return simpleAnswer(fd, 400, "Bad Request", false);

    // HTTP/1.0 closes by default and 1.1 stays open; a Connection header can change either.
    bool close = version == "HTTP/1.0";
    bool hasBody = false;
    std::optional<std::string> range;
    while (!rest.empty()) {
        auto e = rest.find("\r\n");
        std::string_view h = rest.substr(0, e);
        rest = e == std::string_view::npos ? std::string_view{} : rest.substr(e + 2);
        auto colon = h.find(':');
        if (colon == std::string_view::npos || colon == 0) return simpleAnswer(fd, 400, "Bad Request", false);
        const std::string name = lower(trim(h.substr(0, colon)));
        const std::string_view value = trim(h.substr(colon + 1));
        if (name == "connection") {
            const std::string v = lower(value);
            if (v.find("close") != std::string::npos) close = true;
            if (v.find("keep-alive") != std::string::npos) close = false;
        } else if (name == "range") {
            if (range) return simpleAnswer(fd, 400, "Bad Request", false);
            range = std::string(value);
        } else if (name == "transfer-encoding" || (name == "content-length" && value != "0")) {
            hasBody = true;
        }
    }
    if (method != "GET" && method != "HEAD") {
        // The body, if any, is never read: the connection ends with the answer.
        return simpleAnswer(fd, 405, "Method Not Allowed", false, "Allow: GET, HEAD\r\n");
    }
    // A body left unread would be taken for the next request's head, so the connection ends here
    // too.
    if (hasBody) return simpleAnswer(fd, 400, "Bad Request", false);

    auto name = packageName(target);
    bool allowed = false;
    if (name) {
        // Held for the lookup alone, so a long transfer does not block setServable().
        std::lock_guard lock(mutex_);
        allowed = servable_.count(*name) > 0;
    }
    // The name is digits and ".ipa" under our own folder; a link put in its place is not followed.
    int file = allowed ? ::open((root_ / *name).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW) : -1;
    struct stat st {};
    // Checked on the open descriptor rather than the path, so the type and size belong to the very
    // file that is sent.
    if (file >= 0 && (::fstat(file, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(file);
        file = -1;
    }
    if (file < 0) return simpleAnswer(fd, 404, "Not Found", !close, {}, "not found\n");

    const auto size = static_cast<std::uint64_t>(st.st_size);
    std::optional<Range> r = range ? parseRange(*range, size) : std::nullopt;
    if (r && !r->satisfiable) {
        ::close(file);
        return simpleAnswer(fd, 416, "Range Not Satisfiable", !close,
                            "Content-Range: bytes */" + std::to_string(size) + "\r\n");
    }
    const std::uint64_t first = r ? r->first : 0, length = r ? r->length : size;
    std::string out = r ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    out += "Content-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\n";
    out += "Content-Length: " + std::to_string(length) + "\r\n";
    if (r) {
        // The end position is inclusive: first 100 and length 100 of 1000 give "bytes
        // 100-199/1000". A satisfiable range has at least one byte, so the subtraction cannot
        // wrap.
        out += "Content-Range: bytes " + std::to_string(first) + "-" + std::to_string(first + length - 1) + "/" +
               std::to_string(size) + "\r\n";
    }
    if (close) out += "Connection: close\r\n";
    out += "\r\n";
    // HEAD gets the same headers as GET, Content-Length included, but no body. The flag also tells
    // sendAll() whether data follows the head.
    const bool body = method == "GET" && length > 0;
    bool ok = sendAll(fd, out, body, limits_.stalledSeconds);
    if (ok && body && !sendFile(c, file, first, length)) {
        ok = false;
        // The length has already been promised, so no error answer can follow; the mark makes
        // serve() reset the connection.
        c.cut = true;
    }
    ::close(file);
    return ok && !close;
}

// Sends `length` bytes from `offset`, giving up on a reader that takes nothing for stalledSeconds
// or falls below the minimum pace over a window. Both are judged only when the socket is full, so
// time spent reading from disk alone does not fail a transfer.
bool LocalHttpServer::sendFile(Connection& c, int file, std::uint64_t offset, std::uint64_t length) {
    auto span = [](double s) { return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s)); };
    // The lower bound keeps the window from being empty, which would end one at each full socket.
    const auto window = span(std::max(limits_.rateSeconds, 0.001));
    const auto stalled = span(limits_.stalledSeconds);
    const auto perWindow = static_cast<std::uint64_t>(static_cast<double>(limits_.minBytesPerSecond) *
                                                      std::max(limits_.rateSeconds, 0.001));
    auto at = static_cast<off_t>(offset);
    auto windowStart = Clock::now(), lastTaken = windowStart;
    // The need is capped by what is left: at 1000 bytes per second over 10 s a window needs 10000
    // bytes, but with 4000 left it needs 4000. Without the cap the tail of a file could never meet
    // it.
    std::uint64_t windowNeeds = std::min(perWindow, length), windowTaken = 0;
    while (length > 0) {
        const std::size_t step = static_cast<std::size_t>(std::min<std::uint64_t>(length, 1u << 30));
        // sendfile moves `at` forward itself, so after a short write the next call goes on from
        // the right place.
        ssize_t n = ::sendfile(c.fd, file, &at, step);
        if (n > 0) {
            length -= static_cast<std::uint64_t>(n);
            windowTaken += static_cast<std::uint64_t>(n);
            lastTaken = Clock::now();
            c.progress = lastTaken.time_since_epoch().count();
            continue;
        }
        if (n == 0) return false;  // the file is shorter than its answer said: the connection must end
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        // The socket is full: wait for the reader, and judge its pace at the end of each window.
        auto now = Clock::now();
        if (now >= windowStart + window) {
            if (windowTaken < windowNeeds) return false;
            windowStart = now;
            windowNeeds = std::min(perWindow, length);
            windowTaken = 0;
        }
        if (now >= lastTaken + stalled) return false;
        const auto until = std::min(windowStart + window, lastTaken + stalled);
        // The cast cuts off fractions of a millisecond; the added 1 makes poll sleep past the
        // limit instead of returning just before it again and again.
        const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        pollfd p{c.fd, POLLOUT, 0};
        int ready = ::poll(&p, 1, static_cast<int>(wait));
        if (ready < 0 && errno != EINTR) return false;
        // After an eviction or stop() the shut-down socket shows up here or as a failed sendfile,
        // and the thread gets free.
        if (ready > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL))) return false;
    }
    return true;
}

}  // namespace http
