// Lists whose replies carry elements that are not dictionaries (numbers, texts, nulls, lists): every
// catalogue list and strip shows one row or card per dictionary and nothing for the rest, so no
// blank row opens a detail with an empty id.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "HomePagesFixture.h"
#include "account/UserManagerVC.h"
#include "data/GameModel.h"
#include "data/UserModel.h"
#include "home/BTHomeView.h"
#include "home/GameCollectVC.h"
#include "home/H5HomeView.h"
#include "home/MyGameVC.h"
#include "home/OpenServerVC.h"
#include "platform/ui/CollectionView.h"
#include "shell/ToolClass.h"

using pages::game;
using pages::games;
using pages::ok;

namespace {

// Two games among things that are no game.
Json mixed(int first) {
    // mixed(900) gives eight elements, of which just two are dictionaries at the top level: the
    // games 900 and 901. The inner list holds a game too, so a reader that flattened nested lists
    // would show a third record with id 7 and fail the id check.
    return Json::array({1, "游戏", game(first, 0, 1), nullptr, Json::array({game(7)}), true, game(first + 1, 0, 1), ""});
}

// Starts from a full home reply and lets each entry of `strips` replace the default under the same
// key or add a new one. Passing "jingpin" swaps out the six default games, while "game_history",
// which has no default here, is added.
Json homePage(Json strips) {
    Json data{{"lunbotu", Json::array()}, {"jingpin", games(500, 6, 3)}, {"remen_list", games(1, 3, 3)},
              {"zuixin_list", games(10, 2, 3)}, {"jingxuan_list", games(100, 10, 3)}, {"max_gameid", ""}};
    for (auto& [k, v] : strips.items()) data[k] = v;
    return ok(data);
}

// Reduces the records to their ids in a fixed order, so the result compares with a literal list.
// The sort is by text, which agrees with the number order here because the ids compared have equal
// length.
std::vector<std::string> ids(const std::vector<std::shared_ptr<GameModel>>& list) {
    std::vector<std::string> out;
    for (const auto& g : list) out.push_back(g->gameid);
    std::sort(out.begin(), out.end());  // the strips are shuffled
    return out;
}

class ListElementsTest : public HomePagesFixture {
protected:
    // Pushes the page and settles before returning, so that callers can read the lists straight
    // away. It hands back the same pointer, which lets a caller create the page within the call
    // and keep its type.
    template <class T>
    std::shared_ptr<T> pushed(std::shared_ptr<T> vc) {
        ToolClass::pushVC(vc);
        settle();
        return vc;
    }
};

// Each list is served its own id range (900, 910, 920 and so on up to 950). A page that read the
// wrong key or another page's reply would therefore show ids that don't match its case. The
// replies and the signed-in user are all set before launch().
TEST_F(ListElementsTest, OnlyDictionariesBecomeRowsOrCards) {
    script("bt_index_page_v3", [](int, const devserver::RecordedRequest&) { return homePage({{"jingpin", mixed(900)}}); });
    script("h5_index_page_v3", [](int, const devserver::RecordedRequest&) {
        return homePage({{"game_history", mixed(910)}, {"jingpin", mixed(920)}});
    });
    h.reply("serverlist", ok(mixed(930)));
    h.reply("game_container", ok({{"title", "合集"}, {"description", "说明"}, {"list", mixed(940)}}));
    h.reply("game_favorite_list", ok(mixed(950)));
    auto user = std::make_shared<UserModel>();
    user->username = "demo";
    user->token = "tok";
    TempData::setuserdata(user);
    launch();

    struct Shown {
        std::vector<std::string> ids;  // the records behind the rows or cards
        // The default of -1 marks a page that was not found: no list can have -1 rows, so an empty
        // Shown fails its case with a message instead of stopping the others with a null pointer.
        int rows = -1;                 // what the list or strip shows
    };
    struct Case {
        const char* where;
        std::function<Shown()> open;
        // Written in sorted order, since ids() sorts what the page holds.
        std::vector<std::string> want;
    };
    // The table's order matters: the lambdas run one after another on the same app, and the H5
    // boutique case reads the page that the H5 played case has opened. Moved to the front, it
    // would not have opened the tab it needs.
    const std::vector<Case> cases{
        {"BT featured strip",
         [&] {
             auto bt = home()->homeView;
             return bt ? Shown{ids(bt->willPlayGameAry), bt->willPlayCollectView->numberOfItems(0)} : Shown{};
         },
         {"900", "901"}},
        {"H5 played strip",
         [&] {
             open("H5");
             auto page = home()->h5View;
             return page ? Shown{ids(page->playedAry), page->playedCollectView->numberOfItems(0)} : Shown{};
         },
         {"910", "911"}},
        {"H5 boutique strip",
         [&] {
             auto page = home()->h5View;
             return page ? Shown{ids(page->recoAry), page->recoCollectView->numberOfItems(0)} : Shown{};
         },
         {"920", "921"}},
        {"open-server calendar",
         [&] {
             auto vc = pushed(std::make_shared<OpenServerVC>());
             return Shown{ids(vc->todayAry), vc->todayTable->numberOfRows(0)};
         },
         {"930", "931"}},
        {"game collection",
         [&] {
             auto vc = std::make_shared<GameCollectVC>();
             // The id is given before the push, because pushed() settles at once and the page has
             // to know its collection by then.
             vc->setAllId("5");
             pushed(vc);
             return Shown{ids(vc->gameAry), vc->gameTable->numberOfRows(0)};
         },
         {"940", "941"}},
        {"my games",
         [&] {
             auto centre = pushed(std::make_shared<UserManagerVC>());
             // The list of games sits in a child controller of the account page, so it is found by
             // type among the children. If there is none, the empty Shown below fails the case.
             for (const auto& c : centre->children()) {
                 if (auto vc = std::dynamic_pointer_cast<MyGameVC>(c)) return Shown{ids(vc->gameAry), vc->gameTable->numberOfRows(0)};
             }
             return Shown{};
         },
         {"950", "951"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const Shown shown = c.open();
        EXPECT_EQ(shown.ids, c.want);
        // The records and the rows are checked apart: a list could keep the right two records and
        // still report eight rows, which would bring the blank ones back.
        EXPECT_EQ(shown.rows, static_cast<int>(c.want.size()));
    }
}

// A played history of nothing but non-dictionaries has no game to show: the strip takes no room.
TEST_F(ListElementsTest, AHistoryOfNoGamesTakesNoRoom) {
    // The key is present and its list has three elements, but none is a dictionary. The room must
    // therefore follow the games kept, not the length of the list in the reply.
    script("h5_index_page_v3", [](int, const devserver::RecordedRequest&) {
        return homePage({{"game_history", Json::array({1, "x", nullptr})}});
    });
    launch();
    open("H5");
    auto page = home()->h5View;
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->playedAry.empty());
    // The height is checked as well as the records, since an empty strip could still leave a gap
    // in the page.
    EXPECT_EQ(page->playedView->frame().height(), 0);
}

}  // namespace
