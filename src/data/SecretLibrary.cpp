#include "data/SecretLibrary.h"

#include <dlfcn.h>

#include "platform/foundation/Log.h"

namespace {

template <typename F>
bool bind(void* lib, F& fn, const char* name) {
    fn = reinterpret_cast<F>(dlsym(lib, name));
    return fn != nullptr;
}

}  // namespace

const SecretLibrary* SecretLibrary::shared() {
    static const SecretLibrary* opened = []() -> const SecretLibrary* {
        void* lib = dlopen("libsecret-1.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            foundation::log("keychain: libsecret could not be opened");
            return nullptr;
        }
        static SecretLibrary s;
        // GIO's calls are found through libsecret, which brings it.
        bool ok = bind(lib, s.lookup, "secret_password_lookup_sync") && bind(lib, s.store, "secret_password_store_sync") &&
                  bind(lib, s.lookupv, "secret_password_lookupv_sync") &&
                  bind(lib, s.storev, "secret_password_storev_sync") &&
                  bind(lib, s.clearv, "secret_password_clearv_sync") && bind(lib, s.free, "secret_password_free") &&
                  bind(lib, s.busGet, "g_bus_get_sync") && bind(lib, s.busCall, "g_dbus_connection_call_sync");
        if (!ok) {
            foundation::log("keychain: libsecret lacks a function it should have");
            return nullptr;
        }
        return &s;
    }();
    return opened;
}
