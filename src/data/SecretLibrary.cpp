/*
 * Opens libsecret once per process and fills a table of function pointers from it, which shared()
 * hands out. The first call does the work and its result is kept, a failure included, so later
 * calls neither retry nor log again.
 */
#include "data/SecretLibrary.h"

#include "platform/foundation/DynamicLibrary.h"
#include "platform/foundation/Log.h"

const SecretLibrary* SecretLibrary::shared() {
    static const SecretLibrary* opened = []() -> const SecretLibrary* {
        const foundation::DynamicLibrary lib("libsecret-1.so.0");
        if (!lib.opened()) {
            foundation::log("keychain: libsecret could not be opened");
            return nullptr;
        }
        // Static, so the pointer returned stays valid after the lambda ends; when a bind fails,
        // the partly filled table is never handed out.
        static SecretLibrary s;
        // GIO's calls are found through libsecret, which brings it.
        bool ok = lib.bind(s.lookup, "secret_password_lookup_sync") && lib.bind(s.store, "secret_password_store_sync") &&
                  lib.bind(s.lookupv, "secret_password_lookupv_sync") &&
                  lib.bind(s.storev, "secret_password_storev_sync") &&
                  lib.bind(s.clearv, "secret_password_clearv_sync") && lib.bind(s.free, "secret_password_free") &&
                  lib.bind(s.busGet, "g_bus_get_sync") && lib.bind(s.busCall, "g_dbus_connection_call_sync");
        if (!ok) {
            foundation::log("keychain: libsecret lacks a function it should have");
            return nullptr;
        }
        return &s;
    }();
    return opened;
}
