#pragma once
// "个人资料": the signed-in user's name, nickname and avatar, the safety items (mobile, real name,
// login password, bank card) with their state, and the sign-out button. Every screen a row opens
// reports success back here, and the state is read again.
#include <memory>
#include <string>
#include <vector>

#include "account/BindMobVCDelegate.h"
#include "account/LoginVC.h"
#include "account/ModifyPayPsdVCDelegate.h"
#include "account/SetIDCardVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"
#include "shell/StandIns.h"

namespace ui {
class Button;
class ImageView;
class Label;
}  // namespace ui

class AccountSafeVC : public BaseVC,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public BindMobVCDelegate,
                      public SetIDCardVCDelegate,
                      public ModifyPayPsdVCDelegate,
                      public BindBankCardVCDelegate,
                      public LoginVCDelegate,
                      public ui::PhotoPickerDelegate {
public:
    AccountSafeVC() { setTitle("个人资料"); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getSafeInfo();
    void getBankCardInfo();
    void getUserInfo();
    void modifyName();
    void chooseImage();
    void exit();
    // What each read's reply changes; the safety read's is true when the bank read and the user
    // refresh are due. Any reply, well-formed or not, is taken (the fuzz target feeds them).
    bool safeInfoReply(const Json& reply);
    void bankCardReply(const Json& reply);
    static void userInfoReply(const Json& reply, const std::weak_ptr<AccountSafeVC>& screen);

    // The screens this one opens report here; each reads the state again.
    void bindSuccess() override { getSafeInfo(); }
    void bindIDSuccess() override { getSafeInfo(); }
    void bindPayPsdSuccess() override { getSafeInfo(); }
    void bindBandCardSuccess() override { getSafeInfo(); }
    void loginSuccess() override { getSafeInfo(); }

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;

    void didFinishPicking(ui::PhotoPickerController& picker, const std::vector<ui::ImagePtr>& photos,
                          const std::vector<ui::PhotoAsset>& assets) override;

private:
    enum Row { Mobile, RealName, LoginPassword, BankCard };
    void initSubview();
    std::shared_ptr<ui::View> createBtn(double y, const std::string& caption, bool noArrow);
    // safeAry from the stored rows: the first three, or all four once the bank read answered.
    void showRows(bool withBank);
    void uploadIcon(const ui::ImagePtr& image);
    void restoreIcon();

    Json rows_[4];
    std::vector<Json> safeAry;
    Json infoDic = Json::object();
    bool is_bindBank = false;

    std::shared_ptr<ui::TableView> table_;
    std::shared_ptr<ui::Label> nickLabel_;
    std::shared_ptr<ui::ImageView> iconView_;
    std::shared_ptr<ui::Button> exitBtn_;
};
