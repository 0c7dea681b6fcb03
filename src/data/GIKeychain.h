#pragma once
// Keychain items under a text key, on the desktop's Secret Service (libsecret). The app writes one
// item, sdk_key, for the in-game SDK and never reads it back. Where no Secret Service runs, a write is
// skipped with a log line: the item holds a password, so it is never put in a plain file instead.
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/foundation/Json.h"

// What identifies an item: service and account both equal the key; the shared variant adds the
// access group of the build.
struct KeychainQuery {
    std::string service;
    std::string account;
    std::string accessGroup;
    bool operator<(const KeychainQuery& o) const {
        return std::tie(service, account, accessGroup) < std::tie(o.service, o.account, o.accessGroup);
    }
};

class KeychainBackend {
public:
    virtual ~KeychainBackend() = default;
    virtual bool available() = 0;
    virtual void remove(const KeychainQuery& query) = 0;
    virtual bool add(const KeychainQuery& query, const std::string& data) = 0;
    virtual std::optional<std::string> find(const KeychainQuery& query) = 0;
};

// In memory, for tests.
class MemoryKeychain : public KeychainBackend {
public:
    bool available() override { return up; }
    void remove(const KeychainQuery& query) override { items.erase(query); }
    bool add(const KeychainQuery& query, const std::string& data) override {
        items[query] = data;
        return true;
    }
    std::optional<std::string> find(const KeychainQuery& query) override {
        auto it = items.find(query);
        if (it == items.end()) return std::nullopt;
        return it->second;
    }
    std::map<KeychainQuery, std::string> items;
    bool up = true;
};

// The desktop's Secret Service through libsecret.
class SecretServiceKeychain : public KeychainBackend {
public:
    // A session bus on which org.freedesktop.secrets is running or can be started.
    bool available() override;
    void remove(const KeychainQuery& query) override;
    bool add(const KeychainQuery& query, const std::string& data) override;
    std::optional<std::string> find(const KeychainQuery& query) override;
};

class GIKeychain {
public:
    static KeychainQuery getKeychainQuery(const std::string& key);
    // Deletes any item of the key, then adds one holding the object (as JSON text).
    static void addKeychainData(const Json& data, const std::string& key);
    static std::optional<Json> getKeychainDataForKey(const std::string& key);
    // As addKeychainData, with the access group of the build (setting "keychain_access_group").
    static void addShareKeyChainData(const Json& data, const std::string& key);
    static void deleteKeychainDataForKey(const std::string& key);

    // sdk_key as the sign-in screens write it: {account: [{username, password}], phone: {mobile: "", auth: ""}}.
    static void addSdkAccount(const std::string& username, const std::string& password);

    // Tests put a MemoryKeychain here; empty goes back to the Secret Service.
    static void setBackend(std::shared_ptr<KeychainBackend> backend);
    static std::shared_ptr<KeychainBackend> backend();
};
