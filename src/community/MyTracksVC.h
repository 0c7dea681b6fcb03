#pragma once
// A user's game tracks: the games played, newest first, as a timeline under a header with the
// user's avatar, level and nickname, behind a top bar that fades in as the list scrolls. uid 0 lists
// the signed-in user's tracks, another uid that user's. A row opens the game's detail screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "data/GameModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class LevelBadge;
class NavView;
class PagedList;
class UserModel;

class MyTracksVC : public BaseVC,
                   public ui::TableViewDataSource,
                   public ui::TableViewDelegate,
                   public LoginVCDelegate {
public:
    std::int32_t user_level = 0;
    std::string usericon;
    std::string nickname;
    std::int32_t uid = 0;  // 0: the signed-in user's tracks
    void setUser_level(std::int32_t v) { user_level = v; }
    void setUsericon(const std::string& v) { usericon = v; }
    void setNickname(const std::string& v) { nickname = v; }
    void setUid(std::int32_t v) { uid = v; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

    std::shared_ptr<UserModel> userModel;
    std::vector<std::shared_ptr<GameModel>> tracksAry;
    bool lastItem = false;  // a page after the first came back without rows
    int page() const;       // the page last shown

    std::shared_ptr<ui::TableView> gameTable;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<NavView> navView;
    std::shared_ptr<LevelBadge> levelBadge;
    std::shared_ptr<ui::Label> levelLab;

    static constexpr double kLimit = 125;

private:
    void initSubview();
    void addHeadView();
    void initBarManager();
    void rows(const Json& list, bool replace);
    void received(int page, const Json& data);
    void openGame(const GameModel& game);

    std::shared_ptr<PagedList> paging_;
};
