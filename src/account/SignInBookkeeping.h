#pragma once
// The steps every successful sign-in ends in (login, both registrations, the account switch, the
// automatic re-login, the in-game SDK jump), written once. Each path says only how it differs.
// Also the sign-out rule.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"

class DBHelper;
class UserModel;

class SignInBookkeeping {
public:
    struct Path {
        // The user row is written under this name; none: the new model's username.
        std::optional<std::string> rowName;
        // Account names remembered, in order: the model's username first when asked, then `accounts`.
        bool rememberModelName = true;
        std::vector<std::string> accounts;
        // The sdk_key item for the in-game SDK: the account and password as typed.
        struct Keychain {
            std::string username;
            std::string password;
            bool afterLogin = false;  // the user-name registration writes it after `login`
        };
        std::optional<Keychain> keychain;
        // Runs just before `login` is posted (the account switch answers its delegate there).
        std::function<void(const std::shared_ptr<UserModel>&)> beforeLogin;
        // The caller's own continuation, after `login` is posted.
        std::function<void(const std::shared_ptr<UserModel>&)> then;
    };

    // A user dictionary: an object carrying a non-empty username.
    static bool isUserDictionary(const Json& data);

    // Runs the steps with the reply's `data`. `db` is an open connection the caller already holds
    // (the re-login), else one is opened here; either way it is closed before `login` is posted.
    // Without a user dictionary nothing is written, nobody is signed in and nullptr comes back.
    static std::shared_ptr<UserModel> run(const Json& data, const Path& path, std::shared_ptr<DBHelper> db = nullptr);

    // The sign-out rule (signing out, and after a login-password change): the signed-in user's row
    // gets autologin 0 and empty credentials, the session user is cleared and `loginOut` posted.
    static void signOut();
};
