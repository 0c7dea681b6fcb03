#pragma once
// The top of a user home page: avatar, level badge, nickname, style labels and the four medals; on
// the "我的" tab also "分享主页", "商城" and "任务中心". It only shows a UserModel and reports taps and
// its height; the page decides what a tap opens. The shareable snapshot uses it in mode 2.
#include <cstdint>
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/View.h"

class LevelBadge;
class UserModel;

class UserHeaderViewDelegate {
public:
    virtual ~UserHeaderViewDelegate() = default;
    // The header's whole height after each layout.
    virtual void userHeaderView_bgHeight(double height) = 0;
    virtual void userHeaderView_toMine() {}
    virtual void userHeaderView_toShare() {}
    virtual void userHeaderView_toShop() {}
    virtual void userHeaderView_toTask() {}
    virtual void userHeaderView_addBq() {}
    // Medal 0 to 3 in display order.
    virtual void userHeaderView_btnClick(std::int32_t index) { (void)index; }
};

class UserHeaderView : public ui::View, public ui::PhotoBrowserDelegate {
public:
    // btnHidden: the page mode, 0 the tab root, 1 the own page pushed, 2 another user's page.
    static std::shared_ptr<UserHeaderView> create(ui::Rect frame, std::int32_t btnHidden);
    explicit UserHeaderView(ui::Rect frame) : ui::View(frame) {}

    std::int32_t btnState = 0;
    std::shared_ptr<UserModel> userModel;
    std::weak_ptr<UserHeaderViewDelegate> delegate;
    void setDelegate(std::weak_ptr<UserHeaderViewDelegate> d) { delegate = std::move(d); }
    // Shows the user and lays the labels and medals out again.
    void setUserModel(std::shared_ptr<UserModel> model);

    std::shared_ptr<ui::Button> mineBtn, shareBtn, shopBtn, taskBtn;
    std::shared_ptr<ui::ImageView> mineImg;
    std::shared_ptr<ui::ImageView> bgImg1, bgImg2;
    std::shared_ptr<ui::View> headBg;
    std::shared_ptr<ui::ImageView> headImg;
    std::shared_ptr<LevelBadge> levelImg;
    std::shared_ptr<ui::Label> levelLab;
    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::View> labView, btnView;
    double viewHeight = 0;

    ui::ImagePtr placeholderImageForIndex(ui::PhotoBrowser& b, int index) override;

private:
    void initSubview();
    void setLabView();
    void setBtnView();
    void headClick();
};
