#pragma once
// "活动&公告": activities (huodong_piclist) and shut-down notices (gonggao_list) side by side in a
// horizontal pager under two tabs; each list pulls down and up on its own, and a row opens its page
// in the in-app web page. The notices are asked for the first time their tab is chosen.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class ActModel;
class PagedList;
class TabStrip;

class ActVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    ActVC() { setTitle("活动&公告"); }

    // 2 opens on the notices; nothing sets it, so the screen opens on the activities.
    std::int32_t actShowType = 0;

    std::vector<std::shared_ptr<ActModel>> actAry;
    std::vector<std::shared_ptr<ActModel>> announceAry;
    std::int32_t showType = 1;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAct1();       // activities from page 1
    void getAct();        // the next page of activities
    void getAnnounce1();  // notices from page 1
    void getAnnounce();   // the next page of notices
    void to_reco();
    void to_notice();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    std::shared_ptr<ui::TableView> actTable;
    std::shared_ptr<ui::TableView> announceTable;

private:
    void initSubview();
    void selected(int index);
    std::shared_ptr<PagedList> pagingFor(const std::shared_ptr<ui::TableView>& table, bool announcements);

    std::shared_ptr<ui::Button> recoBtn;
    std::shared_ptr<ui::Button> noticeBtn;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<TabStrip> strip_;
    std::shared_ptr<PagedList> actPaging_;
    std::shared_ptr<PagedList> announcePaging_;
};
