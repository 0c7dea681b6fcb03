#pragma once
// The boutique page of the home tab: a plain list of `BoutiqueGameCell` cards from `boutique_gamelist`,
// pages of 10. A reply that is not a list ends the list with "已显示完毕"; on page 1 the list gives
// way to the empty picture, whose tap asks page 1 again. A refusal toasts and changes nothing; a
// transport failure is silent. A card tap goes to the delegate.
#include <cstdint>
#include <memory>
#include <vector>

#include "net/NetTypes.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"

class GameModel;
class PagedList;

class BoutiqueGameViewDelegate {
public:
    virtual ~BoutiqueGameViewDelegate() = default;
    virtual void boutiqueGameView_toGamedetail(std::shared_ptr<GameModel> model) = 0;
};

class BoutiqueGameView : public ui::View, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // -initWithFrame:: builds the page and asks for page 1.
    static std::shared_ptr<BoutiqueGameView> create(ui::Rect frame);
    explicit BoutiqueGameView(ui::Rect frame);
    ~BoutiqueGameView() override;

    std::vector<std::shared_ptr<GameModel>> gameAry;
    std::shared_ptr<ui::TableView> gameTable;
    std::shared_ptr<ui::ImageView> noneImg;
    std::shared_ptr<ui::View> footView;
    std::weak_ptr<BoutiqueGameViewDelegate> delegate;
    void setDelegate(std::weak_ptr<BoutiqueGameViewDelegate> d) { delegate = std::move(d); }

    // The page of the list last shown (0 before the first).
    std::int32_t page() const;
    // Page 1 (at creation, on a pull-down and on a tap on the empty picture).
    void getBoutiqueGame();
    void upToTop();

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath p) override;
    double heightForRow(ui::TableView& tv, ui::IndexPath p) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath p) override;

protected:
    void initSubview();
    // Asks the server for a page (a benchmark answers by hand instead).
    virtual void requestPage(int page, int count, Success ok, Failure fail);

private:
    void received(int page, const Json& data);
    void showEmpty(bool empty);

    std::shared_ptr<PagedList> paging_;
};
