#pragma once
// nginx as a baseline for the programs that load a loopback server: started unprivileged from a
// generated config (one process, nothing outside its folder), and the few socket helpers around it.
#include <arpa/inet.h>
#include <signal.h>
#include <sys/wait.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devserver/Loopback.h"

namespace bench {

using devserver::freeLoopbackPort;

inline bool accepts(int port) {
    int fd = devserver::connectLoopback(port);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

inline pid_t spawn(const std::vector<std::string>& args, const std::filesystem::path& out) {
    pid_t pid = ::fork();
    if (pid == 0) {
        if (FILE* f = std::fopen(out.c_str(), "w")) {
            ::dup2(::fileno(f), 1);
            ::dup2(::fileno(f), 2);
        }
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// nginx with everything under `dir`: no system paths, no daemon, one process.
inline pid_t startNginx(const std::filesystem::path& dir, const std::filesystem::path& root, int port) {
    std::filesystem::create_directories(dir / "tmp");
    std::ofstream conf(dir / "nginx.conf");
    conf << "daemon off;\nmaster_process off;\nworker_processes 1;\n"
         << "pid " << (dir / "nginx.pid").string() << ";\n"
         << "error_log " << (dir / "error.log").string() << " crit;\n"
         << "events { worker_connections 1024; }\n"
         << "http {\n  access_log off;\n  sendfile on;\n  tcp_nopush on;\n  keepalive_requests 1000000;\n"
         << "  default_type application/octet-stream;\n";
    for (const char* t : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"}) {
        conf << "  " << t << "_temp_path " << (dir / "tmp" / t).string() << ";\n";
    }
    conf << "  server { listen 127.0.0.1:" << port << "; root " << root.string() << "; }\n}\n";
    conf.close();
    return spawn({"nginx", "-p", dir.string(), "-e", (dir / "error.log").string(), "-c", (dir / "nginx.conf").string()},
                 dir / "nginx.out");
}

// Ends the nginx `startNginx` started (nothing when it did not start).
inline void stopNginx(pid_t nginx) {
    if (nginx <= 0) return;
    ::kill(nginx, SIGTERM);
    ::waitpid(nginx, nullptr, 0);
}

}  // namespace bench
