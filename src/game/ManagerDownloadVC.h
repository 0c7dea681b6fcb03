#pragma once
// "下载管理": every item of the download engine, one row each, with a tip panel linking to the trust
// guide and an edit mode ("管理" / "取消") that offers deletion.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/DownloadTool/OneDownloadItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class ManagerDownloadVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static std::shared_ptr<ManagerDownloadVC> create() { return std::make_shared<ManagerDownloadVC>(); }
    ManagerDownloadVC();
    ~ManagerDownloadVC() override;

    std::vector<std::shared_ptr<OneDownloadItem>> allItemModelArr;
    std::shared_ptr<ui::TableView> allGameTableView;
    std::shared_ptr<ui::Button> managerBtn;
    std::optional<std::string> netChange;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    bool shouldHighlightRow(ui::TableView&, ui::IndexPath) override { return false; }

    void managerAction();
    void netChangeNotification(const std::string& gameid);

private:
    void addTipView(double top);
    void passNetState();
};
