#pragma once
// One gift pack: its name and stock over the header picture, the claim requirements, contents, usage
// and validity in bands, and a fixed "领取礼包" that claims (getcard) for a signed-in user with a
// bound mobile. The claimed code shows in GetSuccessView, whose "我的礼包" opens the user's gifts.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"
#include "shell/NavView.h"
#include "welfare/GetSuccessView.h"

class GiftModel;

class GiftDetailVC : public BaseVC, public GetSuccessViewDelegate, public ui::ScrollViewDelegate {
public:
    GiftDetailVC() { setTitle("礼包详情"); }

    // Set by the opener before the push, never changed.
    std::shared_ptr<GiftModel> giftModel;
    void setGiftModel(std::shared_ptr<GiftModel> gift) { giftModel = std::move(gift); }

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<NavView> navView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getGift();
    void getSuccessView_to_mygift() override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    // The requirement lines as shown, in order.
    static std::vector<std::string> requirementLines(const GiftModel& gift);

private:
    void initSubview();
    // A white band with a marked title and its body labels stacked below it; returns its height.
    double addBand(double y, const std::string& title, const std::vector<std::string>& lines, double extra);
    void showBindGate();
    void presentLogin();
};
