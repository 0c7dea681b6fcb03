/*
 * Keeps JSON values in the desktop keychain, one item per key, through a backend that can be
 * swapped. GIKeychain turns a key into a query and asks the backend whether it is available before
 * touching an item; without a keychain, writes are logged and dropped and reads give nullopt. The
 * default backend talks to the Secret Service through SecretLibrary, with the query's three fields
 * as the attributes that identify an item.
 */
#include "data/GIKeychain.h"

#include <cstdlib>
#include <filesystem>

#include "data/SecretLibrary.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"

namespace {

// The one backend shared by all GIKeychain calls, null until backend() or setBackend() fills it.
std::shared_ptr<KeychainBackend>& current() {
    static std::shared_ptr<KeychainBackend> b;
    return b;
}

// The attribute names must match those that attributes() fills in; the entry with a null name ends
// the list.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.quenzo.GIKeychain",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"access_group", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &s;
}

// Attribute table for libsecret; the strings live in the query.
GHashTable* attributes(const KeychainQuery& q) {
    // The table has no destroy functions, so it borrows its strings: the query must outlive it,
    // and releasing the table leaves them alone.
    GHashTable* t = g_hash_table_new(g_str_hash, g_str_equal);
    g_hash_table_insert(t, const_cast<char*>("service"), const_cast<char*>(q.service.c_str()));
    g_hash_table_insert(t, const_cast<char*>("account"), const_cast<char*>(q.account.c_str()));
    g_hash_table_insert(t, const_cast<char*>("access_group"), const_cast<char*>(q.accessGroup.c_str()));
    return t;
}

// Takes over the error and frees it, so callers must not use it afterwards. A null error is
// allowed, for a call that failed without giving one.
void logError(const char* step, const KeychainQuery& q, GError* error) {
    // The key names the item; the error's domain and code are enough, nothing of the data is logged.
    foundation::logf("keychain: %s %s failed (%s %d)", step, q.service.c_str(),
                     error ? g_quark_to_string(error->domain) : "", error ? error->code : 0);
    if (error) g_error_free(error);
}

void write(const Json& data, const KeychainQuery& query) {
    auto b = GIKeychain::backend();
    if (!b->available()) {
        foundation::log("keychain: no Secret Service running; item " + query.service + " not stored");
        return;
    }
    // The old item goes first, so that one value answers the query after the add. Removing an item
    // that does not exist is harmless.
    b->remove(query);
    if (!b->add(query, foundation::dumpJson(data))) {
        foundation::log("keychain: item " + query.service + " not stored");
    }
}

}  // namespace

bool SecretServiceKeychain::available() {
    // Without a session bus GLib would try to launch one; ask only when there is one to ask.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // A session bus may be reachable through its socket in the runtime directory even when the
    // address variable is unset.
    bool busSocket = runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
    if (!(address && *address) && !busSocket) return false;
    const SecretLibrary* lib = SecretLibrary::shared();
    if (!lib) return false;

    GError* error = nullptr;
    GDBusConnection* bus = lib->busGet(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error) g_error_free(error);
        return false;
    }
    bool found = false;
    // Asks whether the service is running now. The call waits at most two seconds, and a failed
    // call counts as not running.
    GVariant* owner = lib->busCall(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner",
                                                  g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
                                                  G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    if (owner) {
        // GVariant writes a gboolean, which is wider than a bool, so the answer cannot be read
        // straight into found.
        gboolean has = FALSE;
        g_variant_get(owner, "(b)", &has);
        found = has;
        g_variant_unref(owner);
    }
    if (!found) {
        // A service that is not running still counts when the bus can start it on demand, as the
        // first real request then will.
        GVariant* names = lib->busCall(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "ListActivatableNames", nullptr,
                                                      G_VARIANT_TYPE("(as)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                                                      nullptr);
        if (names) {
            GVariantIter* iter = nullptr;
            const gchar* name = nullptr;
            g_variant_get(names, "(as)", &iter);
            // "&s" lends each name out of the reply, so the names are not freed here and the reply
            // must live until the loop is done.
            while (g_variant_iter_loop(iter, "&s", &name)) {
                if (g_strcmp0(name, "org.freedesktop.secrets") == 0) found = true;
            }
            g_variant_iter_free(iter);
            g_variant_unref(names);
        }
    }
    g_object_unref(bus);
    return found;
}

void SecretServiceKeychain::remove(const KeychainQuery& query) {
    const SecretLibrary* lib = SecretLibrary::shared();
    if (!lib) return;
    GHashTable* attrs = attributes(query);
    GError* error = nullptr;
    lib->clearv(schema(), attrs, nullptr, &error);
    g_hash_table_unref(attrs);
    // Finding nothing to delete sets no error and so stays quiet.
    if (error) logError("deleting", query, error);
}

bool SecretServiceKeychain::add(const KeychainQuery& query, const std::string& data) {
    const SecretLibrary* lib = SecretLibrary::shared();
    if (!lib) return false;
    GHashTable* attrs = attributes(query);
    GError* error = nullptr;
    // The service name doubles as the label a keychain viewer shows.
    gboolean ok = lib->storev(schema(), attrs, SECRET_COLLECTION_DEFAULT, query.service.c_str(),
                                              data.c_str(), nullptr, &error);
    g_hash_table_unref(attrs);
    if (!ok) {
        logError("adding", query, error);
        return false;
    }
    return true;
}

std::optional<std::string> SecretServiceKeychain::find(const KeychainQuery& query) {
    const SecretLibrary* lib = SecretLibrary::shared();
    if (!lib) return std::nullopt;
    GHashTable* attrs = attributes(query);
    GError* error = nullptr;
    gchar* secret = lib->lookupv(schema(), attrs, nullptr, &error);
    g_hash_table_unref(attrs);
    // A failed read is logged but then looks to the caller like a missing item: both give nullopt.
    if (error) logError("reading", query, error);
    if (!secret) return std::nullopt;
    // Copied before the library's own buffer is released with its matching free function.
    std::string out = secret;
    lib->free(secret);
    return out;
}

// Service and account are both the key. The empty access group is still stored and matched as an
// attribute, so changing any of the three would hide items already saved.
KeychainQuery GIKeychain::getKeychainQuery(const std::string& key) { return KeychainQuery{key, key, ""}; }

void GIKeychain::addKeychainData(const Json& data, const std::string& key) { write(data, getKeychainQuery(key)); }

void GIKeychain::addShareKeyChainData(const Json& data, const std::string& key) {
    KeychainQuery q = getKeychainQuery(key);
    // With a group set, this is a separate item from the one addKeychainData() writes under the
    // same key; with an empty setting both write the same item.
    q.accessGroup = foundation::Settings::shared().text("keychain_access_group");
    write(data, q);
}

std::optional<Json> GIKeychain::getKeychainDataForKey(const std::string& key) {
    // The local pointer keeps this backend alive until the call ends, even if setBackend()
    // replaces it meanwhile.
    auto b = backend();
    if (!b->available()) return std::nullopt;
    auto text = b->find(getKeychainQuery(key));
    if (!text) return std::nullopt;
    return foundation::parseJson(*text);
}

void GIKeychain::deleteKeychainDataForKey(const std::string& key) {
    auto b = backend();
    if (b->available()) b->remove(getKeychainQuery(key));
}

void GIKeychain::addSdkAccount(const std::string& username, const std::string& password) {
    // The account entry is a list, here with a single login. The write replaces the whole item, so
    // accounts and phone data stored under this key before are gone afterwards.
    Json item = {
        {"account", Json::array({Json{{"username", username}, {"password", password}}})},
        {"phone", Json{{"mobile", ""}, {"auth", ""}}},
    };
    addKeychainData(item, "sdk_key");
}

// Passing null brings the default back: the next backend() call then creates a
// SecretServiceKeychain.
void GIKeychain::setBackend(std::shared_ptr<KeychainBackend> b) { current() = std::move(b); }

std::shared_ptr<KeychainBackend> GIKeychain::backend() {
    if (!current()) current() = std::make_shared<SecretServiceKeychain>();
    return current();
}
