/*
 * Turns a reply's user data into a signed-in session, and ends one again. Sign-in checks the data,
 * builds the model, writes its database row, stores it as the session user and only then announces
 * it, so whoever hears the notification already finds the new user and a closed connection.
 * Sign-out likewise updates the row and clears the session before it posts.
 */
#include "account/SignInBookkeeping.h"

#include "data/DBHelper.h"
#include "data/GIKeychain.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "platform/foundation/NotificationCenter.h"

bool SignInBookkeeping::isUserDictionary(const Json& data) {
    if (!data.is_object()) return false;
    const Json& name = foundation::member(data, "username");
    if (name.is_string()) return !name.get_ref<const std::string&>().empty();
    return name.is_number();
}

std::shared_ptr<UserModel> SignInBookkeeping::run(const Json& data, const Path& path, std::shared_ptr<DBHelper> db) {
    if (!isUserDictionary(data)) {
        if (db) db->close();
        return nullptr;
    }
    auto model = UserModel::modelWithDict(data);
    model->autologin = 1;

    if (!db) db = std::make_shared<DBHelper>();
    // With rowName "a" and a reply naming "b", b's model is written to the row of "a".
    db->loginWithUsername(path.rowName.value_or(model->username), model);
    if (path.rememberModelName) db->insertAcc(model->username);
    for (const auto& name : path.accounts) {
        if (!name.empty()) db->insertAcc(name);
    }
    TempData::setuserdata(model);
    db->close();

    // The sdk_key item is written once, before or after `login` is posted, as afterLogin decides.
    if (path.keychain && !path.keychain->afterLogin) {
        GIKeychain::addSdkAccount(path.keychain->username, path.keychain->password);
    }
    if (path.beforeLogin) path.beforeLogin(model);
    foundation::NotificationCenter::defaultCenter().post("login");
    if (path.keychain && path.keychain->afterLogin) {
        GIKeychain::addSdkAccount(path.keychain->username, path.keychain->password);
    }
    if (path.then) path.then(model);
    return model;
}

void SignInBookkeeping::signOut() {
    auto user = TempData::getuserdata();
    if (user) {
        DBHelper db;
        db.logout(user->username);
        db.loginWithUsername(user->username, nullptr);
        db.close();
    }
    TempData::setuserdata(nullptr);
    foundation::NotificationCenter::defaultCenter().post("loginOut");
}
