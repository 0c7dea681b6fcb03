#pragma once
// The bottom of a user home page, "我的游戏人生": four counters (tracks, comments, answers, likes)
// that report their index to the page.
#include <cstdint>
#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class UserModel;

class UserFooterViewDelegate {
public:
    virtual ~UserFooterViewDelegate() = default;
    // Counter 0 to 3 in display order.
    virtual void userFooterView_btnClick(std::int32_t index) = 0;
};

class UserFooterView : public ui::View {
public:
    static std::shared_ptr<UserFooterView> create(ui::Rect frame);
    explicit UserFooterView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<UserModel> userModel;
    std::weak_ptr<UserFooterViewDelegate> delegate;
    std::shared_ptr<ui::View> btnView;
    void setDelegate(std::weak_ptr<UserFooterViewDelegate> d) { delegate = std::move(d); }
    // Lays the counters out again with the model's numbers.
    void setUserModel(std::shared_ptr<UserModel> model);

private:
    void initSubview();
    void setBtnView();
};
