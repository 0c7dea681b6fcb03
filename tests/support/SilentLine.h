#pragma once
// A server on loopback that takes connections and never answers: a port that listens and never
// accepts, so the kernel completes each connection and keeps the request unread. The HTTP client
// knows it as silent: on the virtual clock the loop does not wait for requests to it, and their
// time-out passes with advance().
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/http/HttpClient.h"

namespace test {

class SilentLine {
public:
    SilentLine() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 && ::listen(fd_, 128) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            origin_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/";
            http::HttpClient::shared().setSilentServer(origin_);
        }
    }
    ~SilentLine() {
        if (!origin_.empty()) http::HttpClient::shared().setSilentServer(origin_, false);
        if (fd_ >= 0) ::close(fd_);
    }
    SilentLine(const SilentLine&) = delete;
    SilentLine& operator=(const SilentLine&) = delete;

    bool listening() const { return !origin_.empty(); }
    // A main endpoint line's URL on it.
    std::string url() const { return origin_ + "index.php/Zrvapp"; }

private:
    int fd_ = -1;
    std::string origin_;
};

}  // namespace test
