#pragma once
// "货币明细": the signed-in user's gold or points ledger, income or expenses, ten records a page in
// the server's order. The bar's currency button switches gold and points, the tabs income and
// expenses; a row with a remark opens a bubble with it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/OrderModel.h"
#include "net/NetTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class PagedList;
class RemarkBubble;
class TabStrip;

class OrderVC : public BaseVC, public LoginVCDelegate, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    OrderVC();

    // 1: points, 0: gold; set before the screen loads.
    std::int32_t goldOrPoint = 0;
    void setGoldOrPoint(std::int32_t v) { goldOrPoint = v; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getOrder();  // page 1 of the list shown
    // Hands a reply to the newest request, as if it had answered (the fuzz target's door).
    void orderReply(const Json& reply);
    void typeClick();
    void to_in();
    void to_out();
    void addTipView(const std::string& remark, ui::Rect rect);
    void maskClick();
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    std::string dataType;  // "intergral" or "gold"
    std::string inOrOut;   // "income" or the empty text
    std::vector<std::shared_ptr<OrderModel>> orderAry;

    std::shared_ptr<ui::Button> typeBtn;
    std::shared_ptr<ui::Button> inBtn;
    std::shared_ptr<ui::Button> outBtn;
    std::shared_ptr<ui::View> lineView;
    std::shared_ptr<ui::Label> middleLab;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<ui::ImageView> noneImg;

private:
    void initSubview();
    void showCurrency();
    void showHeading();
    void received(int page, const Json& data);

    std::shared_ptr<TabStrip> strip_;
    std::shared_ptr<PagedList> paging_;
    std::weak_ptr<RemarkBubble> bubble_;
    Success newest_;
};
