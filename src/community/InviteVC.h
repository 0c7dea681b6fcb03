#pragma once
// The invite-friends page: a poster explaining the reward, the user's invitation income and the
// number of invited friends, the share panel with the server's invitation texts, and the way to the
// gold ledger. Pushed with the tab bar hidden; a page opened for a game pops itself after a share.
#include <cstdint>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "shell/BaseVC.h"
#include "shell/YQView.h"

class InviteVC : public BaseVC, public ui::ScrollViewDelegate, public LoginVCDelegate {
public:
    InviteVC();
    ~InviteVC() override;

    // The game the invitation is about; 0 for a plain invitation.
    std::int32_t gameid = 0;
    void setGameid(std::int32_t id) { gameid = id; }

    // `invite_info` of the reply; null until it arrives.
    Json shareDic;
    std::shared_ptr<ui::Label> incomeLab;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<YQView> yqView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getShare();
    void invite();
    void maskClick();
    void to_detail();
    static std::shared_ptr<ui::Label> createLab(const std::string& text);
    void scrollViewDidScroll(ui::ScrollView& sv) override;
    void loginSuccess() override;
    void gameShareSuccess();

private:
    void buildPage();
    void buildBottomBar();
    std::uint64_t observer_ = 0;
};
