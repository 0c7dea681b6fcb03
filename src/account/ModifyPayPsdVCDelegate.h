#pragma once
// The opener of the pay-password screen: told after a successful save.
class ModifyPayPsdVCDelegate {
public:
    virtual ~ModifyPayPsdVCDelegate() = default;
    virtual void bindPayPsdSuccess() = 0;
};
