#pragma once
// "申请详情" of one prize application: the platform's notes on how prizes are paid, the application as
// the server holds it and, in a bar along the bottom, the way to ask for a verification. What the
// verification button offers follows the application's state and age: the waiting tip within 48
// hours, the verification form up to 15 days, the state of a request once one exists.
// ApplyDetailVC is the same screen for a BT rebate.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "rebate/ApplyCheckViewDelegate.h"
#include "shell/BaseVC.h"

class ApplyModel;

class H5ApplyDetailVC : public BaseVC, public ApplyCheckViewDelegate {
public:
    H5ApplyDetailVC() { setTitle("申请详情"); }

    std::string aid;
    std::int32_t game_type = 0;  // 2 discount, 3 H5; sent with every request
    void setAid(const std::string& a) { aid = a; }
    void setGame_type(std::int32_t t) { game_type = t; }

    std::shared_ptr<ApplyModel> applyModel;  // as last received
    double h = 30;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> tipBackView;
    std::shared_ptr<ui::View> backView;
    std::shared_ptr<ui::View> downView;
    std::shared_ptr<ui::Button> checkBtn;
    std::shared_ptr<ui::ImageView> checkImg;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getDetail();
    void to_check();
    void applyCheckSuccess() override;
    // The app clock's time as decimal whole seconds.
    static std::string getNowTimeTimestamp();

protected:
    // What the BT screen says and shows differently.
    struct Look {
        bool ownBack;
        const char* tipImage;
        std::uint32_t dotColour;
        const char* note1;
        const char* note2;
        const char* question;
    };
    virtual const Look& look() const;
    // The bar of a returned application.
    virtual void returnedBar();

    void initSubview();
    void initSubview1();

private:
    void detailReply(const Json& reply, bool first);
    void styleCheck(const std::string& title, std::uint32_t ground, const std::string& icon, bool taps);
};
