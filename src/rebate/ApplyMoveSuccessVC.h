#pragma once
// One of the user's transfer applications as the server keeps it: the reward (a code to copy, or the
// notice that it will be delivered), the account and role it goes to, the amount charged, the period
// of a delivered reward, the reward's texts and fixed notes. Its own top bar leads back and to
// customer service; the system bar is hidden while it shows.
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class ApplyMoveSuccessVC : public BaseVC, public LoginVCDelegate {
public:
    std::string index_id;  // the application, sent as id
    void setIndex_id(const std::string& id) { index_id = id; }

    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::string code;  // the reward code kept for copying

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void getApplyDetail();
    void loginSuccess() override;
    void copyPrizeCode();
    void to_service();
    void detailReply(const Json& reply);  // apply_transfer_info

    // A tag label (60 x 20, grey pill) and a value label ((width - 160) / 2 x 20).
    std::shared_ptr<ui::Label> createLab(const std::string& text);
    std::shared_ptr<ui::Label> createLab1(const std::string& text);

private:
    void buildPage(const Json& data);
};
