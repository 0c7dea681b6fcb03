// quenzo-devserver: the platform's server as a local stand-in on loopback.
//   quenzo-devserver --demo [--demo-dir DIR] [--ports p1,...,p6] [--record FILE] [--keep-requests N] [--quiet]
// Prints the six URLs (and, with the demo, where the demo games' packages are) and a settings line
// for the client, then serves until SIGINT or SIGTERM.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "devserver/DemoData.h"
#include "devserver/DevServer.h"
#include "platform/foundation/Settings.h"

namespace {

int usage(const char* why) {
    if (why) std::cerr << "quenzo-devserver: " << why << "\n";
    std::cerr << "usage: quenzo-devserver [--demo] [--demo-dir DIR] [--ports p1,p2,p3,p4,p5,p6] [--record FILE]"
                 " [--keep-requests N] [--quiet]\n";
    return 2;
}

bool parsePorts(const std::string& text, std::vector<int>& ports) {
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        char* end = nullptr;
        long p = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end || p < 1 || p > 65535) return false;
        // One port per line: two lines cannot listen on the same port.
        if (std::find(ports.begin(), ports.end(), p) != ports.end()) return false;
        ports.push_back(static_cast<int>(p));
    }
    return ports.size() == 6;
}

}  // namespace

int main(int argc, char** argv) {
    devserver::Options options;
    options.verbose = true;
    // Nothing reads requests back from the binary's memory unless asked; --record writes them out.
    options.keepRequests = 0;
    std::vector<int> ports;
    std::string recordFile;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--demo") {
            demo = true;
        } else if (a == "--demo-dir") {
            const char* v = next();
            if (!v) return usage("--demo-dir needs a folder");
            options.demoDir = v;
            demo = true;
        } else if (a == "--ports") {
            const char* v = next();
            if (!v || !parsePorts(v, ports)) return usage("--ports needs six different port numbers separated by commas");
        } else if (a == "--record") {
            const char* v = next();
            if (!v) return usage("--record needs a file");
            recordFile = v;
        } else if (a == "--keep-requests") {
            const char* v = next();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || *end || n < 0 || n > 1000000) return usage("--keep-requests needs a count from 0 to 1000000");
            options.keepRequests = static_cast<std::size_t>(n);
        } else if (a == "--quiet") {
            options.verbose = false;
        } else if (a == "--help" || a == "-h") {
            usage(nullptr);
            return 0;
        } else {
            return usage(("unknown argument " + a).c_str());
        }
    }
    if (demo && options.demoDir.empty()) options.demoDir = devserver::DemoData::bundledDir();
    options.demoPackages = demo;

    // Block the stop signals before any thread starts, so every thread inherits the mask and only
    // sigwait() below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    foundation::Settings::shared().load();
    devserver::DevServer server(options);
    if (!recordFile.empty()) server.recordTo(recordFile);
    if (!server.start(ports)) {
        std::cerr << "quenzo-devserver: cannot listen on the loopback ports\n";
        return 1;
    }
    auto lines = server.lineUrls();
    for (std::size_t i = 0; i < lines.size(); ++i) std::cout << "line " << i + 1 << " " << lines[i] << "\n";
    std::cout << "second " << server.secondUrl() << "\n";
    if (!server.packagesBase().empty()) std::cout << "packages " << server.packagesBase() << "\n";
    std::cout << "settings " << server.settingsOverrides().dump() << "\n";
    std::cout.flush();

    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.stop();
    std::cout << "quenzo-devserver: stopped\n";
    return 0;
}
