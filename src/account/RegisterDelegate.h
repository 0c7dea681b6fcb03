#pragma once
// What the mobile registration tells the login screen that pushed it: the user registered and is
// signed in (the registration has already run the sign-in bookkeeping).
class RegisterDelegate {
public:
    virtual ~RegisterDelegate() = default;
    virtual void registerSuccess() {}
};
