/*
 * Serves files of made-up bytes over HTTP from a loopback port, so that downloads, resumes and
 * broken transfers can be tried without real packages. An acceptor thread hands each connection to
 * a detached thread, which reads one request, logs it, looks up the size and any fault registered
 * for the name, answers and closes. The sizes, faults and request log are shared under one mutex,
 * which is let go before anything is sent. Stopping joins the acceptor first and then waits until
 * the count of live connections falls to zero.
 */
#include "devserver/PackageHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <optional>

namespace devserver {

namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a client that hung up into
// a false return here; without it SIGPIPE could end the whole process.
bool sendAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        ssize_t w = ::send(fd, data, n, MSG_NOSIGNAL);
        if (w <= 0) return false;
        data += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

std::string lower(std::string s) {
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char above 127 can be.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "bytes=L-" or "bytes=L-M": the first byte asked for, nullopt when the header is absent or other.
std::optional<long long> rangeFrom(const std::string& range) {
    if (range.rfind("bytes=", 0) != 0) return std::nullopt;
    std::size_t i = 6;
    long long v = 0;
    bool any = false;
    while (i < range.size() && std::isdigit(static_cast<unsigned char>(range[i]))) {
        v = v * 10 + (range[i++] - '0');
        any = true;
        // Checked after each digit, so the next multiplication by ten stays far inside 64 bits. A
        // larger number counts as no range at all, and the whole file is sent.
        if (v > (1LL << 50)) return std::nullopt;
    }
    // "bytes=100-199" stops at the dash and gives 100; the end is not read. "bytes=-500" has no
    // digit before the dash and gives nullopt.
    if (!any || i >= range.size() || range[i] != '-') return std::nullopt;
    return v;
}

const char* reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 206: return "Partial Content";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 416: return "Range Not Satisfiable";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

PackageHost::PackageHost() = default;

PackageHost::~PackageHost() { stop(); }

bool PackageHost::start(int port) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listenFd_, 64) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    // With port 0 the kernel picks the port at bind, so the real number is read back for url().
    socklen_t len = sizeof a;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Cleared before the thread starts, or an acceptor started after an earlier stop() would leave
    // its loop at once.
    stopping_ = false;
    acceptor_ = std::thread([this] { acceptLoop(); });
    return true;
}

void PackageHost::stop() {
    if (listenFd_ < 0) return;
    stopping_ = true;
    // Wakes the acceptor's poll at once (it would otherwise see stopping_ only at its next time-out).
    ::shutdown(listenFd_, SHUT_RDWR);
    // Joined before the close, because the acceptor still polls this descriptor and its number
    // could be reused once closed.
    if (acceptor_.joinable()) acceptor_.join();
    ::close(listenFd_);
    listenFd_ = -1;
    // Connections see stopping_ between chunks and close.
    while (active_ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

void PackageHost::acceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Counted here and not in the new thread: once stop() has joined the acceptor, every
        // accepted connection is already in the count it waits on.
        ++active_;
        std::thread([this, fd] {
            serve(fd);
            ::close(fd);
            // Must stay the thread's last use of the host, since stop() may return and the host be
            // destroyed once this reaches zero.
            --active_;
        }).detach();
    }
}

void PackageHost::add(const std::string& name, long long size) {
    std::lock_guard lock(mutex_);
    sizes_[name] = size;
}

std::string PackageHost::url(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/pkg/" + name;
}

std::string PackageHost::manifestUrl(const std::string& name) const { return url(name) + ".plist"; }

// Content depends on the position alone, so any piece can be checked without a stored file. The i
// / 251 term keeps it from repeating every 256 bytes: position 0 gives 7, position 256 gives 8.
unsigned char PackageHost::byteAt(long long i) {
    return static_cast<unsigned char>((i * 131 + i / 251 + 7) & 0xff);
}

std::string PackageHost::bytes(long long from, long long count) {
    std::string s(static_cast<std::size_t>(std::max(0LL, count)), '\0');
    for (long long k = 0; k < count; ++k) s[static_cast<std::size_t>(k)] = static_cast<char>(byteAt(from + k));
    return s;
}

void PackageHost::setFault(const std::string& name, PackageFault fault) {
    std::lock_guard lock(mutex_);
    if (fault.kind == PackageFault::Kind::None) {
        faults_.erase(name);
    } else {
        faults_[name] = fault;
    }
}

void PackageHost::clearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Zero means unthrottled, and negative rates become zero.
void PackageHost::setThrottle(long long bytesPerSecond) { throttle_ = std::max(0LL, bytesPerSecond); }

std::vector<PackageRequest> PackageHost::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void PackageHost::clearRequests() {
    std::lock_guard lock(mutex_);
    requests_.clear();
}

void PackageHost::serve(int fd) {
    timeval tv{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string head;
    char buf[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (head.size() > 64 * 1024 || stopping_) return;
        ssize_t r = ::recv(fd, buf, sizeof buf, 0);
        if (r <= 0) return;
        head.append(buf, static_cast<std::size_t>(r));
    }
    PackageRequest req;
    std::size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    auto sp1 = first.find(' ');
    auto sp2 = first.find(' ', sp1 == std::string::npos ? 0 : sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    req.method = first.substr(0, sp1);
    req.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    for (std::size_t pos = lineEnd + 2; pos < head.size();) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string::npos || end == pos) break;
        std::string line = head.substr(pos, end - pos);
        // Advanced before the colon test, so that skipping a malformed line can't loop on it
        // forever.
        pos = end + 2;
        auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        if (lower(line.substr(0, colon)) == "range") {
            std::string v = line.substr(colon + 1);
            v.erase(0, v.find_first_not_of(' '));
            req.range = v;
        }
    }

    std::optional<long long> size;
    PackageFault fault;
    bool manifest = false;
    std::string name;
    {
        // Lookup and removal of a "once" fault share one lock, so just one connection gets it. The
        // request is logged before its method or path is judged, so refused ones are remembered
        // too.
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
        if (req.path.rfind("/pkg/", 0) == 0) {
            name = req.path.substr(5);
            // "game.plist" is a manifest only if "game" is registered; otherwise the full name is
            // looked up as a package.
            if (name.size() > 6 && name.compare(name.size() - 6, 6, ".plist") == 0 &&
                sizes_.count(name.substr(0, name.size() - 6))) {
                manifest = true;
            } else if (auto it = sizes_.find(name); it != sizes_.end()) {
                size = it->second;
                if (auto f = faults_.find(name); f != faults_.end()) {
                    fault = f->second;
                    if (fault.once) faults_.erase(f);
                }
            }
        }
    }
    // HEAD gets the Content-Length of the body it is not sent.
    auto answer = [&](int status, const std::string& headers, const std::string& body) {
        std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n" + headers +
                        "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        sendAll(fd, h.data(), h.size());
        if (req.method != "HEAD") sendAll(fd, body.data(), body.size());
    };
    if (req.method != "GET" && req.method != "HEAD") return answer(405, "Allow: GET, HEAD\r\n", "");
    if (manifest) {
        std::string pkg = url(name.substr(0, name.size() - 6));
        std::string plist =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>items</key><array><dict>"
            "<key>assets</key><array><dict><key>kind</key><string>software-package</string><key>url</key><string>" +
            pkg + "</string></dict></array></dict></array></dict></plist>\n";
        return answer(200, "Content-Type: application/xml\r\n", plist);
    }
    if (!size) return answer(404, "Content-Type: text/plain\r\n", "not found\n");
    using K = PackageFault::Kind;
    if (fault.kind == K::Status) return answer(fault.status, "Content-Type: text/plain\r\n", "fault\n");

    long long total = *size;
    long long from = 0;
    int status = 200;
    std::string headers = "Content-Type: application/octet-stream\r\nAccept-Ranges: bytes\r\n";
    auto asked = rangeFrom(req.range);
    if (asked && fault.kind != K::IgnoreRange) {
        if (*asked >= total && !(total == 0 && *asked == 0)) {
            return answer(416, "Content-Range: bytes */" + std::to_string(total) + "\r\n", "");
        }
        from = *asked;
        status = 206;
        long long shown = from;
        // Always differs from the true start: 1 when the range begins at 0, else 0. The bytes sent
        // still begin at the true start.
        if (fault.kind == K::WrongContentRange) shown = from == 0 ? 1 : 0;
        headers += "Content-Range: bytes " + std::to_string(shown) + "-" + std::to_string(total - 1) + "/" +
                   std::to_string(total) + "\r\n";
    }
    // For 1000 bytes asked from 400, this is 600 and the header above reads "bytes 400-999/1000".
    long long length = total - from;
    std::string h = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n" + headers;
    if (fault.kind != K::NoContentLength) h += "Content-Length: " + std::to_string(length) + "\r\n";
    h += "Connection: close\r\n\r\n";
    if (!sendAll(fd, h.data(), h.size()) || req.method == "HEAD") return;

    // Content-Length already promised the full length, so a cut shows up at the client as a body
    // that ends early.
    long long limit = fault.kind == K::CutAfter ? std::min(length, fault.bytes) : length;
    auto started = std::chrono::steady_clock::now();
    long long sent = 0;
    std::string chunk;
    while (sent < limit && !stopping_) {
        long long rate = throttle_;
        // About a twentieth of a second's worth per chunk, between 1 byte and 64 KiB: 1,000,000
        // bytes a second gives 50,000. The rate is read anew each pass, so a change takes effect
        // mid-transfer.
        long long step = std::min<long long>(limit - sent, rate > 0 ? std::max(1LL, std::min(64LL * 1024, rate / 20))
                                                                     : 256LL * 1024);
        if (rate > 0) {
            // Measured from the start of the transfer, not from the last chunk, so late wake-ups
            // don't add up.
            auto due = started + std::chrono::duration<double>(static_cast<double>(sent) / static_cast<double>(rate));
            std::this_thread::sleep_until(due);
        }
        chunk.resize(static_cast<std::size_t>(step));
        // Uses the position in the whole file, so a resumed part joins the earlier one exactly.
        for (long long k = 0; k < step; ++k) chunk[static_cast<std::size_t>(k)] = static_cast<char>(byteAt(from + sent + k));
        if (!sendAll(fd, chunk.data(), chunk.size())) return;
        sent += step;
    }
    ::shutdown(fd, SHUT_WR);
}

}  // namespace devserver
