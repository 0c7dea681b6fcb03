#pragma once
// libsecret and the GIO under it, opened at the first keychain call that has a session bus to ask:
// a run without one (headless runs, the tests) never maps them, a dozen libraries at every start.
#include <libsecret/secret.h>

struct SecretLibrary {
    decltype(&secret_password_lookup_sync) lookup = nullptr;
    decltype(&secret_password_store_sync) store = nullptr;
    decltype(&secret_password_lookupv_sync) lookupv = nullptr;
    decltype(&secret_password_storev_sync) storev = nullptr;
    decltype(&secret_password_clearv_sync) clearv = nullptr;
    decltype(&secret_password_free) free = nullptr;
    decltype(&g_bus_get_sync) busGet = nullptr;
    decltype(&g_dbus_connection_call_sync) busCall = nullptr;

    // Null when it can't be opened (logged once): the keychain is then as absent as without a bus.
    static const SecretLibrary* shared();
};
