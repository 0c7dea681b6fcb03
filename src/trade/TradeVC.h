#pragma once
// "账号交易", the trade tab: the newest listings on sale or the newest deals, ten a page from a time
// anchor, with a price order, a game filter and the entries to the deal feed, selling, the trade
// records and customer service. Past 70 points of scrolling the filter bar rides in a compact bar
// under the navigation bar; the drag's direction shows or hides the tab bar.
#include <memory>
#include <string>
#include <vector>

#include "data/GoodsModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class PagedList;

class TradeVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    TradeVC();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getGoodsList();       // page 1 of the list with the current kind, filter and order
    void tradeTabbarClick();   // the tab tapped again: page 1, everything else kept
    void priceClick();
    void newClick();           // opens the kind chooser
    void tradeTypeChose(int tag);  // 100 "最新出售", 101 "最新成交"
    void maskClick();
    void screenClick();        // the game filter: the trade search
    void chooseGame(const std::string& gamename, const std::string& gameid);
    void funcClick(int index);  // the four entries, 0 to 3

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;
    void scrollViewDidScrollToTop(ui::ScrollView& sv) override;

    std::vector<std::shared_ptr<GoodsModel>> goodsAry;
    std::string tradeType = "normal";
    std::string chosedGameid;
    std::string orderBy;
    std::string getTime() const;  // the time anchor sent as r_time

    std::shared_ptr<ui::View> upView;
    std::shared_ptr<ui::View> screenView;
    std::shared_ptr<ui::View> btnView;
    std::shared_ptr<ui::Button> newBtn;
    std::shared_ptr<ui::Label> screenLab;
    std::shared_ptr<ui::ImageView> screenImg;
    std::shared_ptr<ui::ImageView> priceImg;
    std::shared_ptr<ui::TableView> tradeTable;
    std::shared_ptr<ui::View> footView;
    std::shared_ptr<ui::ImageView> noneImg;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<ui::View> tradeTypeView;

private:
    void initSubview();
    void buildEntries();
    void buildScreenView();
    void received(int page, const Json& data);
    void toTop();
    void placeTabBar(bool shown);
    void clearFilter();
    void showFilter(const std::string& gamename);
    void checkSell();

    std::shared_ptr<PagedList> paging_;
};
