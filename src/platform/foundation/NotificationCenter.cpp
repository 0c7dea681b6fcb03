/*
 * Calls the handlers of a name right inside post(), in the order they were added. entries_ has no
 * lock, so calls from several threads must not overlap. An observer whose owner has gone stays
 * listed until a post() of its name reaches it or it is removed.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace foundation {

NotificationCenter& NotificationCenter::defaultCenter() {
    static NotificationCenter* c = new NotificationCenter();
    return *c;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const std::string& name, Handler handler,
                                                               std::weak_ptr<void> owner) {
    bool hasOwner = !owner.expired();
    const void* key = hasOwner ? owner.lock().get() : nullptr;
    ObserverId id = nextId_++;
    entries_.push_back({id, name, std::move(handler), std::move(owner), key, hasOwner});
    return id;
}

void NotificationCenter::removeObserver(ObserverId id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void NotificationCenter::removeObserversOf(const void* owner) {
    if (!owner) return;
    std::erase_if(entries_, [owner](const Entry& e) { return e.hasOwner && e.ownerKey == owner; });
}

void NotificationCenter::post(const std::string& name, std::shared_ptr<void> object, Json userInfo) {
    Notification n{name, std::move(object), std::move(userInfo)};
    // Handlers may add or remove observers: walk a snapshot of the ids, and look each up again.
    std::vector<ObserverId> ids;
    // An observer added by a handler during this post waits for the next one; one removed before
    // its turn isn't called.
    for (const auto& e : entries_) {
        if (e.name == name) ids.push_back(e.id);
    }
    for (ObserverId id : ids) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) continue;
        if (it->hasOwner) {
            // Held until the handler returns, so the owner can't be destroyed while its handler
            // runs.
            auto alive = it->owner.lock();
            if (!alive) {
                entries_.erase(it);
                continue;
            }
            // A copy, since the handler may change entries_, which can destroy the stored function
            // while it runs.
            Handler h = it->handler;
            h(n);
        } else {
            Handler h = it->handler;
            h(n);
        }
    }
}

void NotificationCenter::reset() { entries_.clear(); }

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        // Leaves out observers whose owner is gone but which no post() has dropped yet.
        return e.name == name && (!e.hasOwner || !e.owner.expired());
    });
}

}  // namespace foundation
