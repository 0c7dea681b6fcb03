#pragma once
// "我玩过的游戏": every game a user can answer for, three tiles a row, page by page. A tile opens
// the game's question board.
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "community/QuestionModel.h"
#include "platform/ui/CollectionView.h"
#include "shell/BaseVC.h"

class PagedList;

class UserCanAnswerGameVC : public BaseVC,
                            public ui::CollectionViewDataSource,
                            public ui::CollectionViewDelegate,
                            public LoginVCDelegate {
public:
    UserCanAnswerGameVC() { setTitle("我玩过的游戏"); }
    std::int32_t uid = 0;
    void setUid(std::int32_t u) { uid = u; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // qas_can_answer_gamelist from page 1.
    void getGameList();
    void loginSuccess() override;

    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    void didSelectItem(ui::CollectionView& cv, ui::IndexPath p) override;

    std::vector<std::shared_ptr<QuestionModel>> gameAry;
    std::shared_ptr<ui::CollectionView> collectionView;

private:
    std::shared_ptr<PagedList> paging_;
};
