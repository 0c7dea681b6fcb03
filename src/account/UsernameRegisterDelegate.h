#pragma once
// What the user-name registration tells the mobile registration that pushed it: the user registered
// and is signed in (the sign-in bookkeeping has run).
class UsernameRegisterDelegate {
public:
    virtual ~UsernameRegisterDelegate() = default;
    virtual void usernameRegisterSuccess() = 0;
};
