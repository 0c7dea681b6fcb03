#pragma once
// What the local database holds after a sign-in, read the way the tests compare it.
#include <string>
#include <vector>

#include "data/DBHelper.h"
#include "platform/foundation/Json.h"

namespace stored {

// The user1 row of a name: {auth, token, autologin}; null when none.
inline Json userRow(const std::string& name) {
    DBHelper db;
    auto rows = db.getUser();
    Json out;
    while (rows.next()) {
        if (rows.stringForColumn("username") == name) {
            out = Json{{"auth", rows.stringForColumn("auth")},
                       {"token", rows.stringForColumn("token")},
                       {"autologin", rows.intForColumn("autologin")}};
        }
    }
    db.close();
    return out;
}

inline int userRows() {
    DBHelper db;
    int n = db.getUserCount();
    db.close();
    return n;
}

// The saved account names, newest first.
inline std::vector<std::string> accounts() {
    DBHelper db;
    auto rows = db.getAllAccount();
    std::vector<std::string> out;
    while (rows.next()) out.push_back(rows.stringForColumn("account"));
    db.close();
    return out;
}

}  // namespace stored
