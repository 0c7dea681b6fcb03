#pragma once
// The BT page of the home tab: one table built from `bt_index_page_v3`, asked page by page. Search bar,
// banner, the featured strip "精品BT游戏 · 火爆", the festival picture, the toggle "人气热门" /
// "最新上架" with its new-games dot, the toggled list, the shortcut footer and the selected games;
// the genre grid closes the list once it has ended. It opens nothing itself: every tap goes to the
// delegate, after checking there is one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeListPage.h"
#include "platform/ui/CollectionView.h"

class BTHomeViewDelegate {
public:
    virtual ~BTHomeViewDelegate() = default;
    virtual void to_hotGame(std::int32_t show) = 0;
    virtual void to_rank() = 0;
    virtual void to_gameDetail(std::shared_ptr<GameModel> model) = 0;
    virtual void to_festival() = 0;
    virtual void to_btKFB() = 0;
    virtual void to_btOther(const std::string& pageType, const Json& param) = 0;
    virtual void to_gameCenterClassify(std::shared_ptr<GenreModel> genre, std::int32_t index) = 0;
};

class BTHomeView : public HomeListPage {
public:
    // -initWithFrame:: builds the page and asks for page 1.
    static std::shared_ptr<BTHomeView> create(ui::Rect frame);
    explicit BTHomeView(ui::Rect frame);
    ~BTHomeView() override;

    std::vector<std::shared_ptr<GameModel>> willPlayGameAry;
    std::weak_ptr<BTHomeViewDelegate> delegate;
    void setDelegate(std::weak_ptr<BTHomeViewDelegate> d) { delegate = std::move(d); }

    std::shared_ptr<ui::View> willPlayView;
    std::shared_ptr<ui::CollectionView> willPlayCollectView;

    void to_game();
    void to_search();
    void to_gameRank();
    void to_gameKFB();
    void festivalClick();

protected:
    void requestPage(std::int32_t page, Success ok, Failure fail) override;
    double fullHeadHeight() const override;
    double buildStrips(double top) override;
    Strips readStrips(const Json& data) override;
    ui::TableViewCellPtr gameRow(ui::TableView& tv, const std::shared_ptr<GameModel>& game) override;
    void openHall(std::int32_t show) override;
    void openDetail(std::shared_ptr<GameModel> game) override;
    void openLink(const std::string& pageType, const Json& param) override;
    void openFestival() override { festivalClick(); }
    void openGenre(std::shared_ptr<GenreModel> genre, std::int32_t index) override;
    void openRank() override { to_gameRank(); }
    void openKFB() override { to_gameKFB(); }

private:
    class Strip;
    std::shared_ptr<BTHomeViewDelegate> target() const { return delegate.lock(); }
    std::shared_ptr<Strip> strip_;
};
