#pragma once
// Pages for the real web view, served from a free loopback port; the server stops when this goes,
// also when a test ends early on a failed assertion.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class PageServer {
public:
    PageServer() = default;
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;
    ~PageServer() {
        if (!serving_.joinable()) return;
        // stop() before the loop has started would leave it running for ever.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        server_.stop();
        serving_.join();
    }

    // Serves `html` at the fixed `path`; call before start().
    void page(const std::string& path, std::string html) {
        server_.Get(path, [html = std::move(html)](const httplib::Request&, httplib::Response& res) {
            res.set_content(html, "text/html; charset=utf-8");
        });
    }
    bool start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return false;
        serving_ = std::thread([this] { server_.listen_after_bind(); });
        return true;
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    std::thread serving_;
    int port_ = 0;
};
