#pragma once
// "购买成功": the purchase is done; how to find the bought sub-account in the game, "下载游戏" (the
// game's detail screen by its kind) and "返回" to the root screen.
#include <memory>

#include "data/GoodsModel.h"
#include "kit/ResultCard.h"
#include "shell/BaseVC.h"

class TradeBuyGoodsSuccessVC : public BaseVC {
public:
    TradeBuyGoodsSuccessVC() { setTitle("购买成功"); }

    std::shared_ptr<GoodsModel> goodsModel;
    void setGoodsModel(std::shared_ptr<GoodsModel> g) { goodsModel = std::move(g); }

    std::shared_ptr<ResultCard> card;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void to_gameDetail();
};
