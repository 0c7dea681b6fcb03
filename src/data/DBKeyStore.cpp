/*
 * Hands out the 32-byte key of a database file and keeps it the same from run to run. keyFor()
 * tries the key remembered in memory, then the key file, then the Secret Service, and at last
 * makes a random key, which it returns only once one of the two stores has accepted it. Both
 * stores hold the key as base64 text, and decodeKey() checks it on the way back. One mutex guards
 * the remembered keys and the override.
 */
#include "data/DBKeyStore.h"

#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "data/SecretLibrary.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kKeyBytes = 32;

// Held for the whole of keyFor(), so two threads asking first for the same file cannot each make a
// key. It is not recursive: nothing that keyFor() calls may call forget() or
// setUseSecretService().
std::mutex storeMutex;
std::map<std::string, std::string> remembered;
// Empty until setUseSecretService() is called; from then on its value, true or false, decides
// before the environment is looked at.
std::optional<bool> useSecretOverride;

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema schema{};
        schema.name = "org.quenzo.LocalDatabaseKey";
        schema.flags = SECRET_SCHEMA_NONE;
        // The zeroed entries after this one end the attribute list for libsecret.
        schema.attributes[0] = {"file", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    return &s;
}

bool secretServiceWanted() {
    if (useSecretOverride) return *useSecretOverride;
    if (const char* env = std::getenv("QUENZO_SECRET_SERVICE"); env && std::string(env) == "0") return false;
    // Without a session bus the lookup would try to start one; a key file serves then.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run) {
        std::error_code ec;
        return fs::exists(fs::path(run) / "bus", ec);
    }
    return false;
}

std::optional<std::string> decodeKey(const std::string& text) {
    auto raw = crypto::base64Decode(text);
    // A text that decodes to another length counts as no key, so a damaged entry never reaches the
    // cipher.
    if (!raw || raw->size() != kKeyBytes) return std::nullopt;
    return raw;
}

// nullopt: the service did not answer; "" : it answered and holds no key.
std::optional<std::string> secretLookup(const std::string& file) {
    const SecretLibrary* lib = SecretLibrary::shared();
    if (!lib) return std::nullopt;
    GError* error = nullptr;
    gchar* found = lib->lookup(schema(), nullptr, &error, "file", file.c_str(), nullptr);
    if (error) {
        foundation::log(std::string("keychain unavailable for the database key: ") + error->message);
        g_error_free(error);
        return std::nullopt;
    }
    if (!found) return std::string();
    std::string text(found);
    lib->free(found);
    return text;
}

bool secretStore(const std::string& file, const std::string& text) {
    const SecretLibrary* lib = SecretLibrary::shared();
    if (!lib) return false;
    GError* error = nullptr;
    gboolean ok = lib->store(schema(), SECRET_COLLECTION_DEFAULT, "Quenzo local database key",
                                             text.c_str(), nullptr, &error, "file", file.c_str(), nullptr);
    if (error) {
        foundation::log(std::string("keychain refused the database key: ") + error->message);
        g_error_free(error);
        return false;
    }
    return ok;
}

std::optional<std::string> readKeyFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    auto text = foundation::readFile(path);
    if (!text) return std::nullopt;
    // writeKeyFile() ends the text with a newline, which is not part of the base64.
    std::string trimmed = *text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\r')) trimmed.pop_back();
    return decodeKey(trimmed);
}

bool writeKeyFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The text goes to a neighbouring file that is then renamed over the target, so a reader meets
    // either the old file or the complete new one.
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    std::string line = text + "\n";
    bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    // Flushed before the rename, so the new name does not point at unwritten data after a crash.
    // fsync stands first so that it runs even after a short write.
    ok = ::fsync(fd) == 0 && ok;
    ::close(fd);
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, path, ec);
    return !ec;
}

}  // namespace

fs::path DBKeyStore::keyFilePath(const fs::path& dbPath) {
    fs::path p = dbPath;
    p += ".key";
    return p;
}

void DBKeyStore::forget() {
    std::lock_guard lock(storeMutex);
    remembered.clear();
}

void DBKeyStore::setUseSecretService(bool use) {
    std::lock_guard lock(storeMutex);
    useSecretOverride = use;
    remembered.clear();
}

std::string DBKeyStore::keyFor(const fs::path& dbPath) {
    std::lock_guard lock(storeMutex);
    // One spelling per file: "/a/x/../q.db" and "/a/q.db" share an entry. The same text is the
    // item's "file" attribute in the keychain, so changing how it is built would lose keys already
    // stored there.
    const std::string file = fs::absolute(dbPath).lexically_normal().string();
    if (auto it = remembered.find(file); it != remembered.end()) return it->second;

    const fs::path keyFile = keyFilePath(dbPath);
    // A key file left by an earlier run without a keychain keeps serving, so its values stay readable.
    if (auto key = readKeyFile(keyFile)) return remembered[file] = *key;

    bool useSecret = secretServiceWanted();
    if (useSecret) {
        if (auto found = secretLookup(file)) {
            if (auto key = decodeKey(*found)) return remembered[file] = *key;
        } else {
            // The service gave no answer, so the new key goes straight to the key file. An answer
            // without a usable key leaves this true, and the new key is offered to the service
            // first.
            useSecret = false;
        }
    }

    std::string key = crypto::randomBytes(kKeyBytes);
    if (key.size() != kKeyBytes) return {};
    const std::string text = crypto::base64Encode(key);
    if (useSecret && secretStore(file, text)) return remembered[file] = key;
    if (writeKeyFile(keyFile, text)) return remembered[file] = key;
    foundation::log("no place to keep the database key; credentials are not stored");
    // Nothing is remembered here, so the next call tries all the stores again.
    return {};
}
