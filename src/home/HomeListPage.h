#pragma once
// What the BT, discount and H5 pages of the home tab share: one grouped table paged under
// `jingxuan_list`, whose header holds the search bar (docking into a round button while the list is
// scrolled), the banner, the page's own strips, the festival picture and the toggle "人气热门" /
// "最新上架" with its new-games dot; section 0 the toggled list with the shortcut footer, section 1
// the selected games, closed by the genre grid once the list has ended. A page-1 reply reopens the
// list. Replies of requests older than the latest page 1 change nothing. The page opens nothing
// itself: each page hands its taps to its own delegate through the hooks below.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/NetTypes.h"
#include "platform/foundation/Json.h"
#include "platform/ui/BannerCarousel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class GameModel;
class GenreModel;
class GenreView;
class PagedList;

class HomeListPage : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // When a reply's `max_gameid` counts for the new-games dot.
    enum class DotRule {
        UnlessEmpty,   // any value but the empty text; a reply without it forgets the stored id
        OnlyText,      // only a text
        TextOrAbsent,  // a non-empty text; a reply without it forgets the stored id
    };
    struct Traits {
        std::int32_t gameKind = 1;  // of the genre grid
        std::string maxGameidKey;   // user default of the newest game id seen
        DotRule dot = DotRule::UnlessEmpty;
        bool toastRefusals = false;
        // Identifiers of the search bar, the dot and the festival picture (the pages sit side by side).
        std::string searchId, dotId, festivalId;
    };

    ~HomeListPage() override;

    std::int32_t showType = 1;  // section 0: 1 popular, 2 newest
    Json bannerAry = Json::array();
    std::vector<std::shared_ptr<GameModel>> hotAry;
    std::vector<std::shared_ptr<GameModel>> newAry;
    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<GenreView> genreView;

    std::shared_ptr<ui::TableView> gameTable;
    std::shared_ptr<ui::View> headView;
    std::shared_ptr<ui::View> searchView;
    std::shared_ptr<ui::ImageView> searchImg;
    std::shared_ptr<ui::Label> searchLab;
    std::shared_ptr<ui::BannerCarousel> banner;
    std::shared_ptr<ui::ImageView> festivalView;
    std::shared_ptr<ui::View> newView;
    std::shared_ptr<ui::Button> hotBtn;
    std::shared_ptr<ui::Button> newBtn;
    std::shared_ptr<ui::View> tipLab;

    // Page 1 again (the pull-down does the same); later pages come from the pull-up.
    void getAllData();
    // The host sets 1 before reloading; the reload always asks page 1.
    void setPage(std::int32_t) {}
    // The page of the selected list last shown.
    std::int32_t page() const;
    bool listHasEnded() const { return ended_; }
    void getGenre();
    void upToTop();
    void to_hot();
    void to_new();

    // What one reply changes besides the selected list, for the page it asked for.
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

protected:
    HomeListPage(ui::Rect frame, Traits traits);

    // Builds the views and attaches the paging; the page's create() calls it, then getAllData().
    void initSubview();

    // ---- What each page brings
    virtual void requestPage(std::int32_t page, Success ok, Failure fail) = 0;
    // The header at creation, strips and festival included.
    virtual double fullHeadHeight() const = 0;
    // Adds the page's strips to `headView` from `top` (the banner's bottom); gives their bottom.
    virtual double buildStrips(double top) = 0;
    // Page 1: refills the strips from `data` and lays them out from the banner's bottom. Gives the
    // strips' bottom and the header's height without the festival picture.
    struct Strips {
        double bottom = 0;
        double headHeight = 0;
    };
    virtual Strips readStrips(const Json& data) = 0;
    virtual ui::TableViewCellPtr gameRow(ui::TableView& tv, const std::shared_ptr<GameModel>& game) = 0;
    // The taps, as the page's delegate names them.
    virtual void openHall(std::int32_t show) = 0;  // 0 search bar and footer 1, 1 the grid's hall link
    virtual void openDetail(std::shared_ptr<GameModel> game) = 0;
    virtual void openLink(const std::string& pageType, const Json& param) = 0;
    virtual void openFestival() = 0;
    virtual void openGenre(std::shared_ptr<GenreModel> genre, std::int32_t index) = 0;
    virtual void openRank() = 0;
    virtual void openKFB() = 0;

    // The strips show their games in a new order on every page 1.
    static void shuffle(std::vector<std::shared_ptr<GameModel>>& games);

    template <class T>
    std::weak_ptr<T> weakSelf() {
        return std::static_pointer_cast<T>(sharedView());
    }

private:
    void buildHeader();
    const std::vector<std::shared_ptr<GameModel>>& rows(int section) const;
    void styleToggle();
    void setFloatingSearch(bool floating);
    void listEnded();
    void markNewGames(const Json& data);

    Traits traits_;
    std::shared_ptr<ui::View> footer_;
    std::shared_ptr<PagedList> paging_;
    bool genreLoading_ = false;
    bool ended_ = false;  // the selected list has ended (until the next page 1)
    bool floating_ = false;
};
