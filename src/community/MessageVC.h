#pragma once
// "我的消息": the signed-in user's stored notices (the pushes kept in the local table, the last 30
// days, newest first) and the interactions on the user's comments (likes and replies, from the
// server a page at a time), under two tabs. While it exists it hears of new pushes: it refreshes the
// user and the tab shown and marks the tab bar.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "data/MsgModel.h"
#include "net/NetTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class PagedList;
class TabStrip;

class MessageVC : public BaseVC, public LoginVCDelegate, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // -init: made and registered for `getMessage`.
    static std::shared_ptr<MessageVC> create();
    MessageVC();
    ~MessageVC() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void to_msg();
    void to_comment();
    void readAll();
    void getInteractionMsg();
    void getMessage(const Json& userInfo);
    void showBadgeOnItemIndex(int index);
    void removeBadgeOnItemIndex(int index);
    void loginSuccess() override;
    // Hands a reply to the newest interaction request, as if it had answered (the fuzz target's door).
    void interactionReply(const Json& reply);

    // The notices stored within this many seconds are listed.
    static constexpr std::int64_t kListedAge = 2591999;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

    int showType = 1;  // 1 the notices, 2 the interactions
    int page() const;
    std::vector<std::shared_ptr<MsgModel>> msgAry;
    std::vector<std::shared_ptr<MsgModel>> commentAry;

    std::shared_ptr<ui::TableView> msgTable;
    std::shared_ptr<ui::ImageView> noneImg;
    std::shared_ptr<ui::Button> msgBtn;
    std::shared_ptr<ui::Button> commentBtn;
    std::shared_ptr<ui::View> orangeLine;
    std::shared_ptr<ui::View> tipLab;

private:
    void initSubview();
    void loadNotices();
    void showList();
    void openNotice(const MsgModel& notice);
    std::shared_ptr<ui::View> tabBarView() const;
    void fitTable();

    std::shared_ptr<TabStrip> strip_;
    std::shared_ptr<PagedList> paging_;
    Success newest_;
};
