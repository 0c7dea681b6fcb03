#pragma once
// The automatic re-login at launch, the refresh of the bound mobile and gold balance, and the VIP
// pop-up after a re-login. No state of its own: the signed-in user lives in the session store.
#include <string>

class UserHelper {
public:
    // Signs the restored user in again with the stored auth (login_by_auth). Success runs the
    // sign-in bookkeeping under the previous user name and then getAlert(); a refusal, a reply
    // without a user and a transport failure sign the user out without a notification. When another
    // account has been signed in by the time the reply comes, the reply changes nothing.
    static void reLogin1();
    // Copies mob and pingtaibi of get_user_info into the signed-in user; a refusal signs out.
    static void getUserInfo();
    // Asks for the VIP prize (kefu_vip_pop) and shows it over everything on "ok".
    static void getAlert();

    // The values the sign-in requests carry: the advertising identifier, and the push client id
    // ("0" when none is stored).
    static std::string deviceId();
    static std::string clientId();
};
