/*
 * Shows the games a user can answer for as a grid of three columns, loaded page by page. The pager
 * requests a page for uid and its rows callback turns the list into gameAry, from which the grid
 * draws its tiles. A tap opens that game's question board.
 */
#include "community/UserCanAnswerGameVC.h"

#include "community/AskQuestionVC.h"
#include "community/UserCanAnswerGameCell1.h"
#include "kit/PagedList.h"
#include "net/ServerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"

void UserCanAnswerGameVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    // The grid starts below the top bar, 88 high on an 812 point screen in either direction and 64
    // on others.
    const double T = (ui::Screen::height() == 812 || ui::Screen::width() == 812) ? 88 : 64;
    auto self = this->self<UserCanAnswerGameVC>();
    std::weak_ptr<UserCanAnswerGameVC> weak = self;

    collectionView = ui::CollectionView::create({0, T, W, H - T});
    auto& layout = collectionView->flowLayout();
    // The 40 is two side insets and two gaps of 10 each. A 375 wide screen leaves 335, about 111.7
    // per tile.
    layout.itemSize = {(W - 40) / 3, 180};
    layout.sectionInset = {10, 10, 10, 10};
    layout.minimumInteritemSpacing = 10;
    collectionView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    collectionView->setShowsHorizontalScrollIndicator(false);
    collectionView->setIdentifier("UserCanAnswerGameVC.grid");
    // Registered before the first load, since cellForItem dequeues by this identifier.
    collectionView->registerCell(UserCanAnswerGameCell1::kReuseIdentifier,
                                 [] { return std::make_shared<UserCanAnswerGameCell1>(); });
    collectionView->setDataSource(self);
    collectionView->setDelegate(self);
    view()->addSubview(collectionView);

    PagedList::Options o;
    o.end = PagedList::EndRule::NotAList;
    o.atEnd = PagedList::AtEnd::HideFooter;
    o.screen = self;
    paging_ = PagedList::attach(
        collectionView,
        {.request =
             [weak](int page, int count, const std::string&, Success ok, Failure fail) {
                 // The weak pointer keeps the pager, which the screen owns, from keeping the
                 // screen alive.
                 auto s = weak.lock();
                 ServerController::getUserCanAnswerGameList(s ? s->uid : 0, page, count, std::move(ok),
                                                            std::move(fail));
             },
         .rows =
             [weak](const Json& list, bool replace) {
                 auto s = weak.lock();
                 if (!s) return;
                 // replace starts the list afresh; otherwise the page is appended. Items that are
                 // not objects are skipped, so gameAry never holds a null entry.
                 if (replace) s->gameAry.clear();
                 for (const Json& item : list)
                     if (item.is_object()) s->gameAry.push_back(QuestionModel::modelWithDict(item));
             },
         .count = [weak]() -> std::size_t {
             auto s = weak.lock();
             return s ? s->gameAry.size() : 0;
         },
         .reply = {},
         .ended = {},
         .received = {}},
        o);
    // Loaded once here, not on each appearance, so coming back from a board keeps the pages
    // already fetched. It needs paging_, attached just above.
    getGameList();
}

void UserCanAnswerGameVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    // The Q&A centre that opens this grid hides the navigation bar, so it is brought back here.
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void UserCanAnswerGameVC::getGameList() { paging_->refresh(); }

// Starts again from the first page once the user has logged in.
void UserCanAnswerGameVC::loginSuccess() { getGameList(); }

int UserCanAnswerGameVC::numberOfItems(ui::CollectionView&, int) { return static_cast<int>(gameAry.size()); }

ui::CollectionViewCellPtr UserCanAnswerGameVC::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    auto cell = cv.dequeueReusableCell<UserCanAnswerGameCell1>(UserCanAnswerGameCell1::kReuseIdentifier, p);
    if (cell) cell->setQuestionModel(gameAry.at(static_cast<std::size_t>(p.item())));
    return cell;
}

void UserCanAnswerGameVC::didSelectItem(ui::CollectionView& cv, ui::IndexPath p) {
    cv.deselectItem(p, false);
    auto nav = navigationController();
    // The index is checked against the current array, so a tap on a tile whose entry is gone does
    // nothing.
    if (!nav || static_cast<std::size_t>(p.item()) >= gameAry.size()) return;
    auto board = std::make_shared<AskQuestionVC>();
    board->setGameid(gameAry[static_cast<std::size_t>(p.item())]->gameid);
    nav->push(board, true);
}
