#pragma once
// The community's ranking screen: four boards side by side (points, weekly and total spending,
// sign-in) under a row of tabs; each selection asks the server for its board again. A row opens
// that user's home page.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "community/UserRankView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "shell/BaseVC.h"

class NavView;
class TabStrip;

class UserRankVC : public BaseVC, public UserRankViewDelegate, public LoginVCDelegate {
public:
    // "intergral", "pay_week", "pay" or "sign"; anything else opens the sign-in board.
    std::string rankType;
    std::int32_t uid = 0;  // whose home page opened the screen; the boards do not depend on it
    void setRankType(const std::string& t) { rankType = t; }
    void setUid(std::int32_t u) { uid = u; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void rankTableClick(const std::shared_ptr<RankModel>& model) override;
    void rankTableRefresh() override;
    void rankTableContentOffset(UserRankView& view, ui::Point point) override;
    void loginSuccess() override;

    // The board of a page, 0 to 3.
    std::shared_ptr<UserRankView> board(int page) const;
    static int pageOf(const std::string& type);

    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<UserRankView> jfRankView, thRankView1, thRankView2, qdRankView;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<ui::View> btnView;
    std::shared_ptr<ui::Button> jfBtn, thBtn1, thBtn2, qdBtn;
    std::shared_ptr<ui::Label> freshLab;

private:
    void selected(int page);
    void getUserRank(const std::string& type);

    std::shared_ptr<TabStrip> strip_;
};
