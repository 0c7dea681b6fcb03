#pragma once
// The H5 page of the home tab, built from `h5_index_page_v3` on the plan of the BT page: search bar,
// banner, the signed-in user's played strip "近期玩过" (no room without history), the boutique strip
// "精品H5游戏 · 火爆" (always 202 high, a new order on every page 1), the festival picture, the toggle
// with its new-games dot, the toggled list, the shortcut footer and the selected games closed by the
// genre grid of H5 games. Refusals are toasted. The request carries the signed-in user, so the home
// tab reloads the page after a sign-in or sign-out. Every delegate method is optional.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeListPage.h"
#include "platform/ui/CollectionView.h"

class H5HomeViewDelegate {
public:
    virtual ~H5HomeViewDelegate() = default;
    virtual void to_h5Classify(std::int32_t show) { (void)show; }
    virtual void to_h5GameDetail(std::shared_ptr<GameModel> model) { (void)model; }
    virtual void to_h5Festival() {}
    virtual void to_h5Other(const std::string& pageType, const Json& param) { (void)pageType; (void)param; }
    virtual void to_h5GameCenterClassify(std::shared_ptr<GenreModel> genre, std::int32_t index) {
        (void)genre;
        (void)index;
    }
    virtual void to_h5Rank() {}
    virtual void to_h5KFB() {}
};

class H5HomeView : public HomeListPage {
public:
    // -initWithFrame:: builds the page and asks for page 1.
    static std::shared_ptr<H5HomeView> create(ui::Rect frame);
    explicit H5HomeView(ui::Rect frame);
    ~H5HomeView() override;

    std::vector<std::shared_ptr<GameModel>> playedAry;
    std::vector<std::shared_ptr<GameModel>> recoAry;
    std::weak_ptr<H5HomeViewDelegate> delegate;
    void setDelegate(std::weak_ptr<H5HomeViewDelegate> d) { delegate = std::move(d); }

    std::shared_ptr<ui::View> playedView;
    std::shared_ptr<ui::CollectionView> playedCollectView;
    std::shared_ptr<ui::View> recoView;
    std::shared_ptr<ui::CollectionView> recoCollectView;

    // Page 1 again (the host's reload after a sign-in or sign-out).
    void getH5AllData() { getAllData(); }

protected:
    void requestPage(std::int32_t page, Success ok, Failure fail) override;
    double fullHeadHeight() const override;
    double buildStrips(double top) override;
    Strips readStrips(const Json& data) override;
    ui::TableViewCellPtr gameRow(ui::TableView& tv, const std::shared_ptr<GameModel>& game) override;
    void openHall(std::int32_t show) override;
    void openDetail(std::shared_ptr<GameModel> game) override;
    void openLink(const std::string& pageType, const Json& param) override;
    void openFestival() override;
    void openGenre(std::shared_ptr<GenreModel> genre, std::int32_t index) override;
    void openRank() override;
    void openKFB() override;

private:
    class Strip;
    std::shared_ptr<H5HomeViewDelegate> target() const { return delegate.lock(); }
    std::shared_ptr<Strip> played_;
    std::shared_ptr<Strip> reco_;
};
