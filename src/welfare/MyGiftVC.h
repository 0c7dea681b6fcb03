#pragma once
// "我的礼包": the gift codes the signed-in user has claimed (user_card_list, one piece, no paging),
// each with a copy button, and a note that the last 30 days are kept. A row opens its game only when
// the opener set a game kind (the claim pop-up of a gift's detail does; the user centre does not).
#include <cstdint>
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/BaseVC.h"

class GiftModel;

class MyGiftVC : public BaseVC,
                 public LoginVCDelegate,
                 public ui::TableViewDataSource,
                 public ui::TableViewDelegate {
public:
    MyGiftVC() { setTitle("我的礼包"); }

    // 1 BT, 2 discount, 3 H5; 0 when not set (rows open nothing).
    std::int32_t game_type = 0;
    void setGame_type(std::int32_t t) { game_type = t; }

    std::shared_ptr<ui::TableView> giftTable;
    std::vector<std::shared_ptr<GiftModel>> giftAry;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void getAllGift();
    void loginSuccess() override;

    int numberOfRows(ui::TableView& tv, int section) override;
    ui::TableViewCellPtr cellForRow(ui::TableView& tv, ui::IndexPath path) override;
    void didSelectRow(ui::TableView& tv, ui::IndexPath path) override;

private:
    void showFooter();
    std::int32_t page = 1;
    std::shared_ptr<ui::View> footView;
    std::shared_ptr<ui::Label> tipLab;
    std::shared_ptr<ui::ImageView> noneImg;
};
