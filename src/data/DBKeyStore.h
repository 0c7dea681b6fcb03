#pragma once
// The key that protects the credentials of the local database: 32 random bytes kept in the desktop
// keychain (Secret Service), or, where none runs, in a key file readable only by the user beside
// the database. Made once per database file and remembered for the life of the process.
#include <filesystem>
#include <string>

class DBKeyStore {
public:
    // The key for the database at `dbPath`, created on first use. Empty only when no key could be
    // kept anywhere (then nothing is sealed).
    static std::string keyFor(const std::filesystem::path& dbPath);
    // The key file used when no Secret Service answers: "<db>.key".
    static std::filesystem::path keyFilePath(const std::filesystem::path& dbPath);
    // Forgets the remembered keys (tests; a database set aside starts over with the same key).
    static void forget();
    // Off: never ask the Secret Service (tests and headless runs set this, as does
    // QUENZO_SECRET_SERVICE=0).
    static void setUseSecretService(bool use);
};
