#pragma once
// Game packages for the download engine: deterministic bytes by name and size on a loopback port,
// with Range answers, a throttle and the faults a real host shows (Range ignored, a wrong
// Content-Range, an error status, a connection cut after some bytes, no Content-Length). A small
// socket server of its own, so each fault goes on the wire exactly as written.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace devserver {

struct PackageFault {
    enum class Kind { None, IgnoreRange, WrongContentRange, Status, CutAfter, NoContentLength } kind = Kind::None;
    int status = 500;           // Status
    long long bytes = 0;        // CutAfter: body bytes sent before the connection is closed
    bool once = false;          // cleared after the first request it spoiled
};

struct PackageRequest {
    std::string method;
    std::string path;
    std::string range;          // the Range header's value, empty when absent
};

class PackageHost {
public:
    PackageHost();
    ~PackageHost();
    PackageHost(const PackageHost&) = delete;
    PackageHost& operator=(const PackageHost&) = delete;

    // Listens on 127.0.0.1 (a free port, or the given one); serves on its own threads.
    bool start(int port = 0);
    void stop();
    int port() const { return port_; }

    // A package of `size` bytes at "/pkg/<name>"; a manifest at "/pkg/<name>.plist" names it.
    void add(const std::string& name, long long size);
    std::string url(const std::string& name) const;
    std::string manifestUrl(const std::string& name) const;
    // Byte `i` of every package (the same for all names, so a file can be checked without the host).
    static unsigned char byteAt(long long i);
    static std::string bytes(long long from, long long count);

    void setFault(const std::string& name, PackageFault fault);
    void clearFaults();
    // Bytes per second for every body (0: as fast as the socket takes them).
    void setThrottle(long long bytesPerSecond);

    std::vector<PackageRequest> requests() const;
    void clearRequests();

private:
    void acceptLoop();
    void serve(int fd);

    mutable std::mutex mutex_;
    std::map<std::string, long long> sizes_;
    std::map<std::string, PackageFault> faults_;
    std::vector<PackageRequest> requests_;
    std::atomic<long long> throttle_{0};
    std::atomic<bool> stopping_{false};
    int listenFd_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> workers_;
    std::atomic<int> active_{0};
};

}  // namespace devserver
