#pragma once
// "回收明细": the signed-in user's recycle applications, ten a page, in the server's order: when,
// how much, gold or withdrawal, which game. A row's tap shows the recycled sub-accounts' names in a
// bubble that the next tap closes.
#include <memory>
#include <string>
#include <vector>

#include "kit/PagedList.h"
#include "kit/RemarkBubble.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class OrderModel;

class AccountRecoveryRecordVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    AccountRecoveryRecordVC() { setTitle("回收明细"); }

    std::vector<std::shared_ptr<OrderModel>> orderAry;
    std::shared_ptr<ui::TableView> orderTable;
    std::shared_ptr<ui::View> czView;
    std::shared_ptr<RemarkBubble> tipView;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int page() const { return paging_ ? paging_->page() : 0; }
    const std::shared_ptr<PagedList>& paging() const { return paging_; }

    // The tip with the row's recycled names; rect is the row's frame in the screen's view.
    void addTipView(ui::IndexPath path, ui::Rect rect);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void initSubview();
    std::shared_ptr<ui::View> createView(const std::string& s1, const std::string& s2, const std::string& s3,
                                         const std::string& s4);

    std::shared_ptr<PagedList> paging_;
};
