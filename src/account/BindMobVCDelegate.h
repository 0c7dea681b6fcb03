#pragma once
// The opener of the mobile binding screen: told after a successful bind or unbind.
class BindMobVCDelegate {
public:
    virtual ~BindMobVCDelegate() = default;
    virtual void bindSuccess() = 0;
};
