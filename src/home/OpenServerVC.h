#pragma once
// The open-server calendar: the servers opening today, tomorrow and before, for one kind of game at
// a time. The zone switch "BT手游" "折扣手游" "H5游戏" is the title; the day tabs choose one of three
// lists side by side in a pager, each paged from the server without an end.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GameModel;
class PagedList;
class TabStrip;

class OpenServerVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // The screen's name; the bar shows the zone switch in its place.
    OpenServerVC() { setTitle("开服表"); }
    // The zone: 1 BT, 2 discount, 3 H5; none set (the hub) shows BT.
    std::int32_t gameType = 0;
    void setGameType(std::int32_t t) { gameType = t; }

    std::string dt = "today";  // the day selected: "today", "tomorrow" or "lishi"
    std::vector<std::shared_ptr<GameModel>> todayAry, torrAry, hisAry;
    std::shared_ptr<ui::TableView> todayTable, torrTable, hisTable;
    std::shared_ptr<ui::View> btnBg;
    std::shared_ptr<ui::Button> btBtn, mobBtn, h5Btn;
    std::shared_ptr<ui::Button> todayBtn, torrBtn, hisBtn;
    std::shared_ptr<ui::View> OrangeLine;
    std::shared_ptr<ui::ScrollView> mainScroll;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_bt();
    void to_mob();
    void to_h5();
    void btnClick(ui::Button& btn);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;

    // The paging of a day's list (0 today, 1 tomorrow, 2 history), for its counter.
    std::shared_ptr<PagedList> paging(int day) const { return paging_[static_cast<std::size_t>(day)]; }

private:
    void initSubview();
    void zoneSelected(int zone);
    void daySelected(int day);
    void attachPaging();
    int dayOf(const ui::TableView& tv) const;
    std::vector<std::shared_ptr<GameModel>>& rows(int day);
    std::shared_ptr<ui::TableView> table(int day) const;

    std::shared_ptr<TabStrip> zoneStrip_, dayStrip_;
    // Made anew for each zone, so that replies asked for the zone left behind change nothing.
    std::array<std::shared_ptr<PagedList>, 3> paging_;
};
