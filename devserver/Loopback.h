#pragma once
// Loopback sockets for the programs that test or load a local server: a port nobody listens on,
// and one request on a connection of its own, as the app's client makes them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace devserver {

// A loopback port nobody listens on now (0 when none could be had).
inline int freeLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(fd);
    return port;
}

// A connected socket to the loopback port, or -1; its reads give up after ten seconds.
// `receiveBuffer` > 0: a reader whose window stays that small, so the server's socket fills.
inline int connectLoopback(int port, int receiveBuffer = 0) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (receiveBuffer > 0) ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    timeval limit{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends `request` on a fresh connection and reads until the server closes it: the whole answer, or
// nothing when the connect fails (or, with `connectLimit`, takes that long: a full listen queue
// drops the SYN and the retry comes a second later), the send is short or the read fails.
inline std::optional<std::string> exchange(int port, const std::string& request,
                                           std::chrono::milliseconds connectLimit = {}) {
    const auto start = std::chrono::steady_clock::now();
    int fd = connectLoopback(port);
    if (fd < 0) return std::nullopt;
    bool ok = (connectLimit.count() <= 0 || std::chrono::steady_clock::now() - start < connectLimit) &&
              ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
    std::string answer;
    char buf[4096];
    ssize_t n = 0;
    while (ok && (n = ::recv(fd, buf, sizeof buf, 0)) > 0) answer.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    if (!ok || n < 0) return std::nullopt;
    return answer;
}

}  // namespace devserver
