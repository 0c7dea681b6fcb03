#pragma once
// The shared network-reachability monitor: one status-change callback (a new one replaces the old),
// called once when monitoring starts and then on every change. On the real clock it looks at the
// machine's interfaces every few seconds; on the virtual clock the status changes only by setStatus().
#include <functional>

#include "platform/foundation/MainLoop.h"

namespace services {

class Reachability {
public:
    enum Status { Unknown = -1, NotReachable = 0, ViaWWAN = 1, ViaWiFi = 2 };

    static Reachability& shared();

    void setStatusChangeBlock(std::function<void(int)> block) { block_ = std::move(block); }
    void startMonitoring();
    void stopMonitoring();
    int status() const { return status_; }
    // A change of the network (the poll, or a test).
    void setStatus(int status);

    // The machine's status now: a desktop's network counts as Wi-Fi (not metered).
    static int probe();

    void reset();

private:
    Reachability() = default;
    std::function<void(int)> block_;
    int status_ = ViaWiFi;
    bool monitoring_ = false;
    foundation::MainLoop::TimerId poll_ = 0;
};

}  // namespace services
