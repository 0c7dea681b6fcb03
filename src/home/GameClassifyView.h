#pragma once
// The game hall's filter panel, slid in from the right: the kind zones ("专区"), the orders and
// pseudo-genres ("排序"), the server's play-style genres ("游戏玩法") and the other genres ("类型&题材"),
// with the hall's current choice marked. A zone tap only converts the list handed back; a choice hands
// the hall (list for the chosen kind, kind, position of the choice in that list).
#include <cstdint>
#include <memory>
#include <vector>

#include "home/GenreModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

using GenreList = std::vector<std::shared_ptr<GenreModel>>;

class GameClassifyViewDelegate {
public:
    virtual ~GameClassifyViewDelegate() = default;
    virtual void gameClassifyView_chooseType(const GenreList& list, std::int32_t gameType, std::int32_t selectedIndex) = 0;
};

class GameClassifyView : public ui::View {
public:
    // -initWithFrame: nothing is built until the list arrives.
    static std::shared_ptr<GameClassifyView> create(ui::Rect frame);
    explicit GameClassifyView(ui::Rect frame);

    std::int32_t gameType = 0;
    std::int32_t type = 0;  // the kind chosen here, handed to the delegate
    std::int32_t selectedIndex = 0;
    GenreList genreAry;
    GenreList backAry;
    GenreList wayAry;
    GenreList typeAry;
    std::vector<std::shared_ptr<ui::Button>> wayBtnAry;
    std::vector<std::shared_ptr<ui::Button>> typeBtnAry;
    std::int32_t clickIndex = 0;
    double btnw = 0, btnh = 35, distance = 8;
    std::weak_ptr<GameClassifyViewDelegate> delegate;
    std::shared_ptr<ui::ScrollView> scrollView;

    // Set both before the list.
    void setSelectedIndex(std::int32_t index) { selectedIndex = index; }
    void setGameType(std::int32_t kind) { gameType = kind; type = kind; }
    void setGenreAry(GenreList list);
    void setDelegate(std::weak_ptr<GameClassifyViewDelegate> d) { delegate = std::move(d); }

    void zqBtnClick(ui::Button& button);
    void sortBtnClick(ui::Button& button);
    void wayBtnClick(ui::Button& button);
    void typeBtnClick(ui::Button& button);
    std::shared_ptr<ui::Button> createBtn(const std::string& title, int tag);
    std::shared_ptr<ui::Button> createBtn1(const std::string& title, int tag);

private:
    void build();
    void choose();
    void genreTap(ui::Button& button, const GenreList& group, int baseTag);
    std::shared_ptr<ui::Button> zone(int tag) const;
    std::shared_ptr<ui::Button> sortButton(int tag) const;
};
