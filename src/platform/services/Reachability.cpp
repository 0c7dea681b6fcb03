/*
 * Watches the machine's network and reports its status to one callback. On the real clock
 * startMonitoring() probes at once and then every five seconds through setStatus(), which drops
 * repeated values.
 */
#include "platform/services/Reachability.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace services {

Reachability& Reachability::shared() {
    static Reachability* r = new Reachability();
    return *r;
}

void Reachability::startMonitoring() {
    auto& loop = foundation::MainLoop::main();
    monitoring_ = true;
    if (!loop.isVirtual()) {
        status_ = probe();
        if (!poll_) poll_ = loop.every(5.0, [this] { setStatus(probe()); });
    }
    // Posted so the block runs after the caller has returned; it gets the status of that moment,
    // or no call if monitoring stopped meanwhile.
    loop.post([this] {
        if (monitoring_ && block_) block_(status_);
    });
}

void Reachability::stopMonitoring() {
    monitoring_ = false;
    if (poll_) foundation::MainLoop::main().cancel(poll_);
    poll_ = 0;
}

void Reachability::setStatus(int status) {
    if (status == status_) return;
    status_ = status;
    if (monitoring_ && block_) block_(status);
}

int Reachability::probe() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/net", ec)) {
        if (entry.path().filename() == "lo") continue;
        std::ifstream in(entry.path() / "operstate");
        std::string state;
        in >> state;
        if (state == "up") return ViaWiFi;
    }
    // A directory that cannot be opened gives Unknown; one without an interface that is "up" gives
    // NotReachable.
    return ec ? Unknown : NotReachable;
}

void Reachability::reset() {
    stopMonitoring();
    block_ = nullptr;
    status_ = ViaWiFi;
}

}  // namespace services
