#pragma once
// "点数明细": every change of the user's transfer points, ten a page: when, the points gained or
// spent, the balance after it and the game. A row tied to an application opens it; any other row
// with a remark shows it in a bubble.
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class OrderModel;
class PagedList;

class MovePointDetailVC : public BaseVC,
                          public ui::TableViewDataSource,
                          public ui::TableViewDelegate,
                          public LoginVCDelegate {
public:
    MovePointDetailVC() { setTitle("点数明细"); }

    std::vector<std::shared_ptr<OrderModel>> pointAry;
    std::shared_ptr<ui::TableView> pointTable;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getPointDetail1();  // the first page
    void getPointDetail();   // the next page
    void loginSuccess() override;
    void addTipView(const std::string& remark, double rowTop);
    std::shared_ptr<ui::View> createView(const std::string& s1, const std::string& s2, const std::string& s3,
                                         const std::string& s4);
    int page() const;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    std::shared_ptr<PagedList> paging_;
};
