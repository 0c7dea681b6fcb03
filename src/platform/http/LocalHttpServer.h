#pragma once
// Serves the finished packages of one folder on a loopback port: GET and HEAD only, Range answers,
// and only "/<digits>.ipa" names that the app has declared servable, so the archive, pictures and
// unfinished packages beside them never leave the device. A thread per connection (keep-alive);
// bodies go from the file to the socket with sendfile, never through user space.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace http {

class LocalHttpServer {
public:
    LocalHttpServer(std::filesystem::path root, int port);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds 127.0.0.1:port; false when the port cannot be had.
    bool start();
    // Closes the port and every connection, and waits for their threads.
    void stop();
    bool running() const { return running_; }
    int port() const { return port_; }
    const std::filesystem::path& root() const { return root_; }

    // The file names that may be served (any thread).
    void setServable(std::set<std::string> names);

    // The package name a request path names ("/123.ipa" -> "123.ipa"), or nullopt for anything else:
    // other names, dot segments, slashes or backslashes, encodings, empty or overlong ids.
    static std::optional<std::string> packageName(const std::string& path);

    // The byte range a Range header asks of a file of `size` bytes: nullopt to send it whole (no
    // header, or one not understood: several ranges, another unit); {0, 0, false} when it cannot be
    // satisfied (416).
    struct Range {
        std::uint64_t first = 0;
        std::uint64_t length = 0;
        bool satisfiable = true;
    };
    static std::optional<Range> parseRange(const std::string& header, std::uint64_t size);

private:
    struct Connection {
        int fd = -1;
        std::thread thread;
        std::atomic<bool> done{false};
    };
    void acceptLoop();
    void serve(Connection& c);
    // Answers one request from the head; false when the connection must close.
    bool answer(int fd, const std::string& head);
    bool sendFile(int fd, int file, std::uint64_t offset, std::uint64_t length);
    void reap(bool all);

    std::filesystem::path root_;
    int port_;
    bool running_ = false;
    int listenFd_ = -1;
    int wakeFd_ = -1;  // an eventfd that ends the accept loop
    std::thread acceptor_;
    std::mutex connectionsMutex_;
    std::list<Connection> connections_;
    std::mutex mutex_;
    std::set<std::string> servable_;
};

}  // namespace http
