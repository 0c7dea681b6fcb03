#pragma once
// The discount page of the home tab, built from `zk_index_page_v3` on the plan of the BT page: search
// bar, banner, the welfare strip "玩游戏，免费领首充" (the reply's cards and the client's closing
// points-shop card), the festival picture, the toggle with its new-games dot, the toggled list, the
// shortcut footer and the selected games closed by the genre grid of discount games. Refusals are
// toasted. Every tap goes to the delegate, when one is set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeListPage.h"
#include "platform/ui/CollectionView.h"

class CardModel;

class MobHomeViewDelegate {
public:
    virtual ~MobHomeViewDelegate() = default;
    virtual void to_mobGame(std::int32_t show) = 0;
    virtual void to_mobGameDetail(std::shared_ptr<GameModel> model) = 0;
    virtual void to_mobFestival() = 0;
    virtual void to_mobGameCenterClassify(std::shared_ptr<GenreModel> genre, std::int32_t index) = 0;
    virtual void to_mobOther(const std::string& pageType, const Json& param) = 0;
    virtual void to_mobRank() = 0;
    virtual void to_mobKFB() = 0;
    virtual void to_pointShop() = 0;
};

class MobHomeView : public HomeListPage {
public:
    // -initWithFrame:: builds the page and asks for page 1.
    static std::shared_ptr<MobHomeView> create(ui::Rect frame);
    explicit MobHomeView(ui::Rect frame);
    ~MobHomeView() override;

    std::vector<std::shared_ptr<CardModel>> welfareAry;
    std::weak_ptr<MobHomeViewDelegate> delegate;
    void setDelegate(std::weak_ptr<MobHomeViewDelegate> d) { delegate = std::move(d); }

    std::shared_ptr<ui::View> welfareView;
    std::shared_ptr<ui::CollectionView> welfareCollect;

    void to_search();
    void to_game();
    void festivalClick();
    void to_kfb();
    void to_rank();
    void to_shop();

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
    void openRank() override { to_rank(); }
    void openKFB() override { to_kfb(); }

private:
    class Strip;
    std::shared_ptr<MobHomeViewDelegate> target() const { return delegate.lock(); }
    void openCard(const std::shared_ptr<CardModel>& card);
    std::shared_ptr<Strip> strip_;
};
