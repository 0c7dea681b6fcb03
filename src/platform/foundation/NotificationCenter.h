#pragma once
// Named broadcasts with a small dictionary, delivered synchronously on the loop thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

namespace foundation {

struct Notification {
    std::string name;
    std::shared_ptr<void> object;  // the sender's object, when it passes one
    Json userInfo;                 // null when none
};

class NotificationCenter {
public:
    using ObserverId = std::uint64_t;
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // The handler runs for every post of `name` until removed. With an owner, it also stops (and is
    // dropped) once the owner has gone away.
    ObserverId addObserver(const std::string& name, Handler handler, std::weak_ptr<void> owner = {});
    void removeObserver(ObserverId id);
    // Removes every observer registered with this owner.
    void removeObserversOf(const void* owner);

    void post(const std::string& name, std::shared_ptr<void> object = nullptr, Json userInfo = nullptr);

    // Tests: forget every observer.
    void reset();
    std::size_t observerCount(const std::string& name) const;

private:
    struct Entry {
        ObserverId id;
        std::string name;
        Handler handler;
        std::weak_ptr<void> owner;
        const void* ownerKey;
        bool hasOwner;
    };
    std::vector<Entry> entries_;
    ObserverId nextId_ = 1;
};

}  // namespace foundation
