#pragma once
// "更多设置": the device-trust guide, business cooperation, the server line, the image cache, the
// update check, the game install mode and, in mode 1, the download manager.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Json.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"
#include "shell/UpdateView.h"

class SettingVCDelegate {
public:
    virtual ~SettingVCDelegate() = default;
    virtual void settingVC_changeDownType() {}
};

class SettingVC : public BaseVC, public ui::TableViewDataSource, public ui::TableViewDelegate, public UpdateViewDelegate {
public:
    SettingVC() { setTitle("更多设置"); }
    std::weak_ptr<SettingVCDelegate> delegate;
    void setDelegate(std::weak_ptr<SettingVCDelegate> d) { delegate = std::move(d); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void changeLine();
    void clean();
    void checkUpdate();
    void switchIsChanged();
    void updateRightNow() override;

    // "%.2fM" from 1 MB, else "%.2fK".
    static std::string cacheText(std::uint64_t bytes);

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;

private:
    enum Row { Trust, Cooperate, Line, Cache, Update, Mode, Manager, RowCount };
    void showRows();
    void openCompanionInstall();

    Json rows_[RowCount];
    std::vector<Json> setAry;
    bool downloadType = false;
    Json versionDic;
    std::weak_ptr<UpdateView> updateView;
    std::shared_ptr<ui::TableView> table_;
};
