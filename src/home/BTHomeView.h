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

#include "platform/foundation/Json.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class GameModel;
class GenreModel;
class GenreView;
class PagedList;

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

class BTHomeView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // -initWithFrame:: builds the page and asks for page 1.
    static std::shared_ptr<BTHomeView> create(ui::Rect frame);
    explicit BTHomeView(ui::Rect frame) : ui::View(frame) {}
    ~BTHomeView() override;

    std::int32_t showType = 1;  // section 0: 1 popular, 2 newest
    Json bannerAry = Json::array();
    std::vector<std::shared_ptr<GameModel>> willPlayGameAry;
    std::vector<std::shared_ptr<GameModel>> hotAry;
    std::vector<std::shared_ptr<GameModel>> newAry;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<GenreView> genreView;
    std::weak_ptr<BTHomeViewDelegate> delegate;
    void setDelegate(std::weak_ptr<BTHomeViewDelegate> d) { delegate = std::move(d); }

    std::shared_ptr<ui::TableView> gameTable;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::View> searchView;
    std::shared_ptr<ui::ImageView> searchImg;
    std::shared_ptr<ui::Label> searchLab;
    std::shared_ptr<ui::BannerCarousel> banner;
    std::shared_ptr<ui::View> willPlayView;
    std::shared_ptr<ui::CollectionView> willPlayCollectView;
    std::shared_ptr<ui::ImageView> festivalView;
    std::shared_ptr<ui::View> newView;
    std::shared_ptr<ui::Button> hotBtn;
    std::shared_ptr<ui::Button> newBtn;
    std::shared_ptr<ui::View> tipLab;

    // Page 1 again (the pull-down does the same); later pages come from the pull-up.
    void getAllData();
    // The page of the selected list last shown.
    std::int32_t page() const;
    void getGenre();
    void upToTop();
    void to_hot();
    void to_new();
    void to_game();
    void to_search();
    void to_gameRank();
    void to_gameKFB();
    void festivalClick();

    // What one `bt_index_page_v3` reply changes besides the selected list, for the page it asked for.
    void applyReply(const Json& reply, std::int32_t askedPage);

    // Table
    int numberOfSections(ui::TableView& tv) override;
    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForHeader(ui::TableView& tv, int section) override;
    double heightForFooter(ui::TableView& tv, int section) override;
    std::shared_ptr<ui::View> viewForFooter(ui::TableView& tv, int section) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

private:
    class Strip;
    void initSubview();
    void buildHeader();
    const std::vector<std::shared_ptr<GameModel>>& rows(int section) const;
    void styleToggle();
    void setFloatingSearch(bool floating);
    void listEnded();
    void markNewGames(const Json& data);
    std::shared_ptr<BTHomeViewDelegate> target() const { return delegate.lock(); }

    std::shared_ptr<Strip> strip_;
    std::shared_ptr<ui::View> footer_;
    std::shared_ptr<PagedList> paging_;
    bool genreLoading_ = false;
    bool ended_ = false;  // the selected list has ended (until the next page 1)
    bool floating_ = false;
};
