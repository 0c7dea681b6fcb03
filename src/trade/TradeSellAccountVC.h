#pragma once
// "我要卖号": puts one sub-account up for sale (publish) or changes a listing already made (type
// "modify" with its gid). Game and sub-account come from the choose screens, the texts from the
// editor, 3 to 9 screenshots from the picture grid. A new listing passes the seller rules at once
// and the confirmation sheet with an SMS code before it is sent; a change is sent at once with only
// the new pictures and the ids of the stored ones removed. Success opens the trade records.
#include <cstdint>
#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "shell/BaseVC.h"
#include "shell/LPDQuoteImagesView.h"

class AccountModel;
class GameModel;
class GoodsModel;
class TradeContainSellView;

class TradeSellAccountVC : public BaseVC,
                           public ui::TextFieldDelegate,
                           public LPDQuoteImagesViewDelegate,
                           public LoginVCDelegate {
public:
    TradeSellAccountVC();

    std::string type;  // "modify" edits the listing gid
    std::int32_t gid = 0;
    void setType(const std::string& t) { type = t; }
    void setGid(std::int32_t g) { gid = g; }
    bool isModify() const { return type == "modify"; }

    static constexpr std::size_t kServerMax = 12;
    static constexpr std::size_t kPriceMax = 5;
    static constexpr std::uint32_t kMaxPictures = 9;
    static constexpr std::size_t kMinPictures = 3;

    std::shared_ptr<GoodsModel> goodsModel;
    std::shared_ptr<GameModel> chosedGameModel;
    std::shared_ptr<AccountModel> choseAccountModel;
    LPDQuoteImagesView::NetPhotos photoAry;
    std::string delImgPid;
    std::shared_ptr<LPDQuoteImagesView> pickerView;
    double pickerItemH = 0;

    std::shared_ptr<ui::TextField> gameText, subAccountText, serverText, priceText, moneyText, titleText, desText,
        passwordText;
    std::shared_ptr<ui::ScrollView> mainScroll;
    std::shared_ptr<ui::Button> sellBtn;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void caculateMoney(double price);
    void containSellAccount();
    void getGoodsInfo();
    void goodsInfoReply(const Json& reply);
    void loginSuccess() override;
    // The whole text the net amount is shown with ("%.2f金币").
    static std::string netText(const std::string& price);

    bool textFieldShouldBeginEditing(ui::TextField& tf) override;
    void textFieldDidChange(ui::TextField& tf);

    void LPDQuoteImagesViewClick() override;
    void LPDQuoteFinishChooseClick() override;
    void LPDQuoteDeleteImage(const std::shared_ptr<ImageModel>& model, int tag) override;

    bool isSending() const { return sending_; }

private:
    void initSubview();
    void addDownView();
    std::shared_ptr<ui::TextField> createView(double y, const std::string& caption, bool arrow);
    void buildGrid(bool loaded);
    void sizeGrid(bool loaded);
    void openGameList();
    void openSubAccountList();
    void openEditor(int kind, const std::shared_ptr<ui::TextField>& field);
    void publish(const std::string& code);
    void modify();
    void sent(const Json& reply);

    double gridTop_ = 0;
    bool loadedGrid_ = false;
    bool sending_ = false;
};
