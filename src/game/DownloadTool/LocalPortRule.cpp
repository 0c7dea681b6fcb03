/*
 * Picks the local server's port, lists the fallbacks to try and writes the outcome to both the
 * user defaults and the session store, so that this run and the next agree.
 */
#include "game/DownloadTool/LocalPortRule.h"

#include <random>

#include "data/TempData.h"
#include "data/UserDefaultKey.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"

int LocalPortRule::pick() {
    static std::random_device device;
    return kPorts[device() % kPorts.size()];
}

// A chosen 10003 gives 10003, 10001, 10002, 10004 and so on, without a repeat. A chosen 0 adds
// nothing in front.
std::vector<int> LocalPortRule::candidates(int chosen) {
    std::vector<int> out;
    if (chosen > 0) out.push_back(chosen);
    for (int p : kPorts) {
        if (p != chosen) out.push_back(p);
    }
    out.push_back(0);
    return out;
}

void LocalPortRule::keep(int port) {
    foundation::UserDefaults::standard().setObject(std::to_string(port), UserDefaultKey::localPort);
    TempData::setLocalPortNum(port);
}

int LocalPortRule::choose() {
    auto& defaults = foundation::UserDefaults::standard();
    long long stored = 0;
    if (auto text = defaults.stringForKey(UserDefaultKey::localPort)) {
        try {
            stored = std::stoll(*text);
        } catch (...) {
            // Text that is not a number or overflows counts as no port, so a new one is picked
            // below.
            stored = 0;
        }
    }
    if (stored != 0) {
        TempData::setLocalPortNum(stored);
        return static_cast<int>(TempData::getLocalPortNum());
    }
    int port = pick();
    defaults.setObject(std::to_string(port), UserDefaultKey::localPort);
    foundation::logf("localport1 %d", port);
    TempData::setLocalPortNum(port);
    return port;
}
