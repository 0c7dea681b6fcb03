#pragma once
// Serves the finished packages of one folder on a loopback port (cpp-httplib, its own threads):
// GET and HEAD only, Range answers, and only "/<digits>.ipa" names that the app has declared
// servable, so the archive, pictures and unfinished packages beside them never leave the device.
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace httplib { class Server; }

namespace http {

class LocalHttpServer {
public:
    LocalHttpServer(std::filesystem::path root, int port);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    // Binds 127.0.0.1:port; false when the port cannot be had.
    bool start();
    void stop();
    bool running() const { return running_; }
    int port() const { return port_; }
    const std::filesystem::path& root() const { return root_; }

    // The file names that may be served (any thread).
    void setServable(std::set<std::string> names);

    // The package name a request path names ("/123.ipa" -> "123.ipa"), or nullopt for anything else:
    // other names, dot segments, slashes or backslashes, encodings, empty or overlong ids.
    static std::optional<std::string> packageName(const std::string& path);

private:
    std::filesystem::path root_;
    int port_;
    bool running_ = false;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::mutex mutex_;
    std::set<std::string> servable_;
};

}  // namespace http
