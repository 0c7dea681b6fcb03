#include "platform/http/LocalHttpServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <fstream>

namespace http {

LocalHttpServer::LocalHttpServer(std::filesystem::path root, int port) : root_(std::move(root)), port_(port) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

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

void LocalHttpServer::setServable(std::set<std::string> names) {
    std::lock_guard lock(mutex_);
    servable_ = std::move(names);
}

bool LocalHttpServer::start() {
    if (running_) return true;
    server_ = std::make_unique<httplib::Server>();
    server_->new_task_queue = [] { return new httplib::ThreadPool(8); };
    // No SO_REUSEPORT (the library's default): nobody else may listen on our port beside us.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
        auto name = packageName(req.path);
        bool allowed = false;
        if (name) {
            std::lock_guard lock(mutex_);
            allowed = servable_.count(*name) > 0;
        }
        std::error_code ec;
        auto path = root_ / (name ? *name : std::string("-"));
        auto size = allowed ? std::filesystem::file_size(path, ec) : 0;
        if (!allowed || ec || !std::filesystem::is_regular_file(path, ec)) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
        if (!*file) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        if (size == 0) {
            res.set_content("", "application/octet-stream");
            return;
        }
        res.set_header("Accept-Ranges", "bytes");
        res.set_content_provider(static_cast<std::size_t>(size), "application/octet-stream",
                                 [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     char buf[64 * 1024];
                                     file->seekg(static_cast<std::streamoff>(offset));
                                     auto n = std::min(length, sizeof buf);
                                     file->read(buf, static_cast<std::streamsize>(n));
                                     auto got = file->gcount();
                                     if (got <= 0) return false;
                                     sink.write(buf, static_cast<std::size_t>(got));
                                     return true;
                                 });
    });
    auto refuse = [](const httplib::Request&, httplib::Response& res) {
        res.status = 405;
        res.set_header("Allow", "GET, HEAD");
    };
    server_->Post(".*", refuse);
    server_->Put(".*", refuse);
    server_->Delete(".*", refuse);
    server_->Patch(".*", refuse);
    server_->Options(".*", refuse);
    if (!server_->bind_to_port("127.0.0.1", port_)) {
        server_.reset();
        return false;
    }
    thread_ = std::thread([s = server_.get()] { s->listen_after_bind(); });
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    running_ = true;
    return true;
}

void LocalHttpServer::stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    running_ = false;
}

}  // namespace http
