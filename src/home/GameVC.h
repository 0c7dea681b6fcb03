#pragma once
// "游戏大厅", the game hall: the catalogue's games of one kind page by page, narrowed by one choice at a
// time (an order, a pseudo-genre or a server genre). Under the bar the kind tabs "BT版" "折扣" "精品" "H5"
// with "筛选", under them the classification bar; "筛选" slides in the genre panel, "搜游戏" opens the
// search overlay, a row opens its game. "精品" shows the boutique list, which takes no filter.
//
// The opener sets the kind, and may ask for the panel at once (`classifyShow` 1) or for a position of
// the genre list (`classifyIndex`), both applied when the genre list arrives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GameModel.h"
#include "home/ClassifyBar.h"
#include "home/GameClassifyView.h"
#include "home/GenreModel.h"
#include "kit/PagedList.h"
#include "kit/TabStrip.h"
#include "net/NetTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GameVC : public BaseVC,
               public GameClassifyViewDelegate,
               public ui::TableViewDataSource,
               public ui::TableViewDelegate {
public:
    GameVC();

    std::int32_t gameType = 0;
    std::int32_t classifyShow = 0;
    std::optional<std::string> classifyIndex;  // a position in the genre list, decimal text
    void setGameType(std::int32_t t) { gameType = t; }
    void setClassifyShow(std::int32_t s) { classifyShow = s; }
    void setClassifyIndex(const std::string& i) { classifyIndex = i; }

    // Request values of the normal list.
    std::string order = "hot";
    std::string genreid;
    std::string kw;
    std::string has_hd;
    std::int32_t selectedIndex = -5;  // the current choice's genre id, for the panel's mark
    std::vector<std::shared_ptr<GameModel>> gameAry;
    GenreList genreAry;
    GenreList jpGenreAry;
    std::int32_t is_boutique = 1;  // 1 the normal list, 2 the boutique list

    std::shared_ptr<GameClassifyView> classifyView;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<ClassifyBar> listBar;
    std::shared_ptr<ui::View> btnView;  // the tab strip
    std::shared_ptr<ui::Button> btBtn, zkBtn, jpBtn, h5Btn, classifyBtn;
    std::shared_ptr<ui::View> lineView;  // the underline
    std::shared_ptr<ui::View> topClassify;  // the second row holding the bar
    std::shared_ptr<ui::TableView> gameTable;
    std::shared_ptr<ui::Button> upBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void getGameList1();  // page 1 of the current list
    void getGenre();
    void addTopClassify();
    void addClassifyView();
    void maskClick();
    void setContion(const std::shared_ptr<GenreModel>& genre);
    void refreshTable(const GenreList& list, std::int32_t index);
    void to_bt();
    void to_zk();
    void to_jp();
    void to_h5();
    void to_search();
    void to_up();

    // GameClassifyViewDelegate
    void gameClassifyView_chooseType(const GenreList& list, std::int32_t kind, std::int32_t index) override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath indexPath) override;
    void scrollViewDidScroll(ui::ScrollView& sv) override;

protected:
    // The list's page of the mode (1 the normal list, 2 the boutique list) and the genres, asked of
    // the server (a benchmark answers by hand instead).
    virtual void requestList(int mode, int page, int count, Success ok, Failure fail);
    virtual void requestGenres(Success ok, Failure fail);

private:
    void buildNavigation();
    void buildTabs();
    void attachPaging();
    void toKind(std::int32_t kind);
    void closePanel();
    int tabIndexOf(std::int32_t kind) const;

    std::weak_ptr<ui::View> search_;  // the search overlay while it is shown
    std::shared_ptr<TabStrip> tabs_;
    std::shared_ptr<PagedList> paging_;
    int pagingMode_ = 0;     // the mode the paging was attached for
    double underlineY_ = 42;
    double underlineH_ = 3;
    bool choosing_ = false;  // the bar is choosing by name for refreshTable: it reloads once itself
};
