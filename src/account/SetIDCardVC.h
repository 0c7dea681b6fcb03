#pragma once
// "身份证": saves an ID number alone to the account's safety data. No screen opens it yet.
#include <memory>
#include <string>

#include "shell/BaseVC.h"

namespace ui {
class TextField;
class View;
}  // namespace ui

class SetIDCardVCDelegate {
public:
    virtual ~SetIDCardVCDelegate() = default;
    virtual void bindIDSuccess() = 0;
};

class SetIDCardVC : public BaseVC {
public:
    SetIDCardVC() { setTitle("身份证"); }
    std::weak_ptr<SetIDCardVCDelegate> delegete;
    void setDelegete(std::weak_ptr<SetIDCardVCDelegate> d) { delegete = std::move(d); }

    void viewDidLoad() override;
    void bindName();

private:
    std::shared_ptr<ui::View> createView(double y, const std::string& caption);
    std::shared_ptr<ui::TextField> idText_;
};
