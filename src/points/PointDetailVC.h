#pragma once
// "收支明细": the user's points income and expenses, page by page, under the balance pill and the
// way to the task centre. Nothing in the app opens it yet.
#include <memory>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "points/PointModel.h"
#include "points/PointsPill.h"
#include "shell/BaseVC.h"

class PagedList;

class PointDetailVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // intergral_detail, the page the list asks for.
    void getDetail();
    // intergral_flush: the balance.
    void getMyPoint();
    void pointReply(const Json& reply);
    void refreshPoint() { getMyPoint(); }
    // "赚积分>": a new task centre.
    void earnPoint();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    std::vector<std::shared_ptr<PointModel>> pointAry;
    std::shared_ptr<ui::TableView> tableView;
    std::shared_ptr<PointsPill> pointPill;
    std::shared_ptr<ui::View> footView;
    std::shared_ptr<ui::Label> footLab;
    std::shared_ptr<ui::ImageView> noneImg;

    // An "ok" page's rows (page 1 replaces), and after every "ok" page the footer: its text, or on a
    // first page without a list the empty picture.
    void addRows(const Json& list, bool replace);
    void showFooter(int page, const Json& data);

private:
    void initSubview();

    std::shared_ptr<PagedList> paging_;
};
