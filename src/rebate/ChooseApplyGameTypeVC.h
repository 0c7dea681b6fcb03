#pragma once
// "自助申请": the one place to choose which reward to apply for: a BT game's rebate, a discount
// game's prize or an H5 game's prize. A signed-out user gets the login screen (and taps again after
// signing in). Opened modally (backFlag "1") its own back button dismisses the whole container.
#include <memory>

#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class ChooseApplyGameTypeVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    ChooseApplyGameTypeVC() { setTitle("自助申请"); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_service();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    std::shared_ptr<ui::TableView> chooseTable;

private:
    void initSubview();
};
