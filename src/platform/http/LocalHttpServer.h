#pragma once
// Serves the finished packages of one folder on a loopback port: GET and HEAD only, Range answers,
// and only "/<digits>.ipa" names that the app has declared servable, so the archive, pictures and
// unfinished packages beside them never leave the device. A thread per connection (keep-alive);
// bodies go from the file to the socket with sendfile, never through user space.
//
// Clients that send or read slowly hold nothing for long: a request head must arrive whole within
// its deadline, a kept-alive connection waits a short while for its next request, an answer's
// reader must keep a minimum pace, and when the connections are at their cap (in total or from one
// address) a newcomer takes the place of the one that has waited longest for a head, or else of the
// answer whose reader has gone longest without taking a byte: the installer is always let in.
#include <atomic>
#include <chrono>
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
    struct Limits {
        double headSeconds = 10;  // a request head arrives whole within this, from when it is awaited
        double idleSeconds = 5;   // ... and starts within this (after the connect or the last answer)
        double stalledSeconds = 30;  // a reader that takes nothing of an answer for this long is dropped
        // ... and one that takes less than minBytesPerSecond over any rateSeconds of a body (or less
        // than what was left of it) is dropped at the end of that time.
        double rateSeconds = 10;
        std::uint64_t minBytesPerSecond = 16 * 1024;
        std::size_t maxConnections = 64;
        std::size_t maxPerAddress = 32;  // every local client comes from 127.0.0.1: this is below the total
    };

    // Port 0: any free loopback port (port() tells which once started).
    LocalHttpServer(std::filesystem::path root, int port);
    LocalHttpServer(std::filesystem::path root, int port, Limits limits);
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
    using Clock = std::chrono::steady_clock;
    struct Connection {
        int fd = -1;
        std::uint32_t address = 0;  // the peer's IPv4 address
        std::thread thread;
        std::atomic<bool> done{false};
        // Under connectionsMutex_: waiting for a request head since `since`, and made to give way.
        bool waiting = true;
        bool evicted = false;
        Clock::time_point since = Clock::now();
        // While answering: when its reader last took bytes (or the answer began), in Clock ticks.
        std::atomic<Clock::rep> progress{0};
        bool cut = false;  // its thread's own: an answer's body was cut off
    };
    void acceptLoop();
    // Takes a new connection from `address` within the caps, making room when they are reached;
    // false only when no connection can give way.
    bool admit(std::uint32_t address);
    void serve(Connection& c);
    // Reads until `buffer` holds a whole head or the deadlines pass; the head's length with its
    // blank line, or 0 to close.
    std::size_t readHead(Connection& c, std::string& buffer);
    // Marks the connection as waiting for a head (true) or busy with one; false when it was made to
    // give way meanwhile.
    bool setWaiting(Connection& c, bool waiting);
    // Answers one request from the head; false when the connection must close.
    bool answer(Connection& c, const std::string& head);
    // The body, at the reader's pace while it keeps the minimum; false when it falls behind it.
    bool sendFile(Connection& c, int file, std::uint64_t offset, std::uint64_t length);
    void reap(bool all);

    std::filesystem::path root_;
    int port_;
    Limits limits_;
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
