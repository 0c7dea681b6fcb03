#pragma once
// "交易记录": the signed-in user's own listings, purchases and sales in four tabs of record rows
// with what each state allows (delete, reprice, take off, pay, cancel...), and a fifth tab with the
// gold-withdrawal panel. Unpaid orders count down on the list's ticker; one running out reloads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/GoodsModel.h"
#include "kit/CountdownTicker.h"
#include "kit/KeyboardAvoidanceOff.h"
#include "kit/PagedList.h"
#include "kit/TabStrip.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class TradeRecordVC : public BaseVC,
                      public LoginVCDelegate,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate {
public:
    TradeRecordVC();
    ~TradeRecordVC() override;

    std::vector<std::shared_ptr<GoodsModel>> recordAry;
    std::string recordType = "user_all";
    double btnW = 0, btnH = 36;
    std::int32_t ticked = 1;  // 1 unchecked, 0 checked

    std::shared_ptr<ui::View> btnView;
    std::shared_ptr<ui::Button> allBtn, buyBtn, sellingBtn, selledBtn, withdrawBtn;
    std::shared_ptr<ui::View> lineView;
    std::shared_ptr<ui::TableView> recordTable;
    std::shared_ptr<ui::View> withdrawView;
    std::shared_ptr<ui::Label> numLab;
    std::shared_ptr<ui::Button> tickBtn, withdrawBtn1;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void back() override;  // to the root of the stack

    int page() const { return paging_ ? paging_->page() : 0; }
    const std::shared_ptr<PagedList>& paging() const { return paging_; }
    const std::shared_ptr<CountdownTicker>& ticker() const { return ticker_; }

    void getRecordList();  // page 1 of the current tab
    void getCanWithdrawGold();
    void btnClick(int tag);
    void showWithdrawView();
    void tick();
    void to_withdraw();
    void to_withdrawRecord();
    void loginSuccess() override;

    // Row actions, by the record's goods id: the rows may have been replaced meanwhile.
    void deleteGoods(std::int32_t gid);
    void to_description();
    void to_modifyGoodsInfo(std::int32_t gid);
    void modifyPrice(std::int32_t gid);
    void offShelfGoods(std::int32_t gid);
    void to_buy(std::int32_t gid);
    void cancelBuy(std::int32_t gid);
    void to_login();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;

private:
    void initSubview();
    void addWithdrawView(double top);
    void rowAction(std::int32_t gid, int tag);
    std::shared_ptr<GoodsModel> record(std::int32_t gid) const;
    void removeRecord(std::int32_t gid);
    // Delete and cancel share the alert and differ in the request.
    void confirmRemoval(std::int32_t gid, bool cancelOrder);
    // An action's reply: false (after the toast, and the login for an expired one) when refused.
    bool accepted(const Json& reply);

    std::shared_ptr<PagedList> paging_;
    std::shared_ptr<TabStrip> strip_;
    std::shared_ptr<CountdownTicker> ticker_;
    KeyboardAvoidanceOff avoidance_;
};
