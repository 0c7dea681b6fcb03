#pragma once
// "代金券": the vouchers one game offers (coupon_list), each claimable from its row (get_coupon) by a
// signed-in user with a bound mobile; "我的礼券" opens the user's coupons.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class CardModel;

class MobVouchersVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    MobVouchersVC();

    std::string gameid;
    void setGameid(const std::string& id) { gameid = id; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getVouchers();
    void to_myVouchers();
    void getVoucher(std::shared_ptr<CardModel> model);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    void showBindGate();

    std::vector<std::shared_ptr<CardModel>> cardAry;
    std::shared_ptr<ui::TableView> cardTable;
    std::shared_ptr<ui::Button> mineBtn;
};
