#pragma once
// Helpers of the download tests: a free loopback port, pumping the loop while real transfers run.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/foundation/MainLoop.h"

namespace test {

inline int freeLoopbackPort() {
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

// Runs the loop's posted work until `done` holds (real transfers in flight), at most `seconds`.
template <class F>
bool pumpUntil(F done, double seconds = 20) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        foundation::MainLoop::main().processDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    foundation::MainLoop::main().processDue();
    return true;
}

}  // namespace test
