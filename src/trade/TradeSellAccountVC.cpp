/*
 * Runs the form that offers a game account for sale, either as a new listing or, when isModify()
 * holds, as a change to an existing one. A new listing starts empty under the rules card; a change
 * is filled by goodsInfoReply once the details arrive. Most rows open another screen that writes
 * its result back into the row, and the text fields themselves are what gets submitted.
 * containSellAccount checks the form, then leads to publish through a sheet or straight to modify,
 * and both end in sent. sending_ spans the request, and photoAry is shared with the picture grid.
 */
#include "trade/TradeSellAccountVC.h"

#include <algorithm>

#include "account/BindMobVC.h"
#include "data/GameModel.h"
#include "data/GoodsModel.h"
#include "data/ImageModel.h"
#include "data/TempData.h"
#include "data/UserModel.h"
#include "kit/Kit.h"
#include "kit/Money.h"
#include "kit/TextLimit.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "trade/AccountModel.h"
#include "trade/TradeChooseGameVC.h"
#include "trade/TradeChooseSubAccountVC.h"
#include "trade/TradeContainSellView.h"
#include "trade/TradeRuleView1.h"
#include "trade/TradeSetGoodsTitleOrDesVC.h"

namespace {
constexpr double kRowH = 40, kGapH = 5, kBarH = 80;
constexpr std::int32_t kClient = 2;

// Keeps the ASCII digits in order and drops everything else, so "1a2.5" becomes "125" and text
// without digits becomes empty. The point is dropped too, not treated as a decimal mark.
std::string digitsOf(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c >= '0' && c <= '9') out.push_back(c);
    return out;
}
}  // namespace

TradeSellAccountVC::TradeSellAccountVC() {
    setTitle("我要卖号");
    photoAry = std::make_shared<std::vector<std::shared_ptr<ImageModel>>>();
}

void TradeSellAccountVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    view()->setBackgroundColor(ui::Color::white());
    // The vector is emptied and not replaced, because the grid is handed this same shared object.
    photoAry->clear();
    delImgPid.clear();
    // Four cells share the width inside the side margins, each giving up 10 for spacing: at 375
    // wide, 345 / 4 - 10 = 76.25. buildGrid and sizeGrid need this value, so it is set before
    // either can run.
    pickerItemH = (ui::Screen::width() - 30) / 4 - 10;
    initSubview();
    if (isModify()) {
        // A change gets its grid only when the reply comes in. Until then pickerView is null,
        // which is why the methods below test it.
        getGoodsInfo();
    } else {
        buildGrid(false);
        TradeRuleView1::showOver(OverlayView::hostFor(*this));
    }
}

void TradeSellAccountVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

// ---- building

std::shared_ptr<ui::TextField> TradeSellAccountVC::createView(double y, const std::string& caption, bool arrow) {
    const double W = ui::Screen::width();
    const ui::Font font = ui::Font::system(14);
    // The caption takes its measured width and the field gets what is left. At 375 wide, a caption
    // measuring 56 gives capW 57 and left 82; with an arrow the field ends at 344 and is 262 wide,
    // without one it ends at 360.
    const double capW = ui::TextLayout::measure(caption, font, {W, kRowH}).width + 1;
    auto label = Kit::label({15, y, capW, kRowH}, font, 0x666666);
    label->setText(caption);
    mainScroll->addSubview(label);
    mainScroll->addSubview(Kit::line({15, y + kRowH - 0.5, W - 30, 0.5}));
    if (arrow) mainScroll->addSubview(Kit::imageView({W - 15 - 8, y + (kRowH - 14) / 2, 8, 14}, "bt_right"));
    const double left = 15 + capW + 10;
    const double right = arrow ? W - 15 - 8 - 8 : W - 15;
    auto field = ui::TextField::create({left, y, right - left, kRowH});
    field->setFont(ui::Font::system(12));
    field->setTextColor(ui::Color::fromHex(0x666666));
    field->setTextAlignment(ui::TextAlignment::Right);
    // Every row reports to this screen, so textFieldShouldBeginEditing decides which rows take the
    // keyboard and which act as buttons.
    field->setDelegate(self<TradeSellAccountVC>());
    mainScroll->addSubview(field);
    return field;
}

void TradeSellAccountVC::initSubview() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    // addDownView works out the same height for the bar. The two sums must change together, or the
    // scroll area and the bar would overlap or leave a gap.
    const double barH = kBarH + (H == 812 ? 34 : 0);
    mainScroll = std::make_shared<ui::ScrollView>(ui::Rect{0, navHeight, W, H - navHeight - barH});
    mainScroll->setIdentifier("TradeSellAccountVC.scroll");
    mainScroll->setBackgroundColor(ui::Color::white());
    view()->addSubview(mainScroll);
    addDownView();

    // Game and sub-account are fixed once listed, so their arrows appear only on a new listing.
    const bool pick = !isModify();
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    double y = 0;
    gameText = createView(y, "添加游戏", pick);
    gameText->setPlaceholder("请选择游戏");
    gameText->setIdentifier("TradeSellAccountVC.gameText");
    y += kRowH;
    subAccountText = createView(y, "选择小号", pick);
    subAccountText->setPlaceholder("请选择小号");
    subAccountText->setIdentifier("TradeSellAccountVC.subAccountText");
    y += kRowH;
    serverText = createView(y, "游戏区服", false);
    serverText->setPlaceholder("请填写区服信息");
    serverText->setIdentifier("TradeSellAccountVC.serverText");
    TextLimit::install(*serverText, kServerMax);
    y += kRowH;
    priceText = createView(y, "出售价", false);
    priceText->setPlaceholder("不低于6元");
    priceText->setKeyboardType(ui::KeyboardType::NumberPad);
    priceText->setIdentifier("TradeSellAccountVC.priceText");
    // The price is not given TextLimit::install like the server field: its handler has to strip
    // non-digits before cutting to length, and then update the net amount.
    priceText->addAction(ui::EditingChanged, [weak](ui::Control& c) {
        if (auto s = weak.lock()) s->textFieldDidChange(static_cast<ui::TextField&>(c));
    });
    y += kRowH;
    moneyText = createView(y, "出售可得（手续费5%，最低5元）", false);
    moneyText->setPlaceholder("0.00金币");
    moneyText->setIdentifier("TradeSellAccountVC.moneyText");
    y += kRowH;
    mainScroll->addSubview(Kit::line({0, y, W, kGapH}));
    y += kGapH;
    titleText = createView(y, "标题", true);
    titleText->setIdentifier("TradeSellAccountVC.titleText");
    y += kRowH;
    desText = createView(y, "商品描述：（选填）", true);
    desText->setIdentifier("TradeSellAccountVC.desText");
    y += kRowH;
    passwordText = createView(y, "二级密码：（有则必填）", true);
    passwordText->setIdentifier("TradeSellAccountVC.passwordText");
    y += kRowH;
    mainScroll->addSubview(Kit::line({0, y, W, kGapH}));
    y += kGapH;
    auto shots = Kit::label({15, y, 100, kRowH}, 14, 0x666666);
    shots->setText("游戏截图");
    mainScroll->addSubview(shots);
    auto hint = Kit::label({W - 15 - 150, y, 150, kRowH}, 12, 0x999999);
    hint->setTextAlignment(ui::TextAlignment::Right);
    hint->setText("3-9张游戏内截图");
    mainScroll->addSubview(hint);
    y += kRowH;
    // Comes to 380: eight 40 point rows, two 5 point gaps, the 40 point picture heading and 10 of
    // space. The fixed 390 and 430 in sizeGrid build on this sum, so adding a row means changing
    // them too.
    gridTop_ = y + 10;
}

void TradeSellAccountVC::addDownView() {
    const double W = ui::Screen::width(), H = ui::Screen::height();
    const double barH = kBarH + (H == 812 ? 34 : 0);
    auto bar = Kit::line({0, H - barH, W, barH}, 0xF2F2F2);
    // sellBtn sits inside this strip and would get no taps if the strip refused interaction.
    bar->setUserInteractionEnabled(true);
    sellBtn = Kit::button({20, 20, W - 40, 40}, "确认出售", 18, 0xFFFFFF, 0xFF982C, 20);
    sellBtn->setIdentifier("TradeSellAccountVC.sell");
    sellBtn->addTarget(self<TradeSellAccountVC>(), &TradeSellAccountVC::containSellAccount, ui::TouchUpInside);
    bar->addSubview(sellBtn);
    view()->addSubview(bar);
}

// Replaces any earlier grid with a new one over photoAry. Newly picked images are held by the grid
// in selectedPhotos, so the new grid starts without them. gridTop_ must already be set by
// initSubview.
void TradeSellAccountVC::buildGrid(bool loaded) {
    const double W = ui::Screen::width();
    if (pickerView) pickerView->removeFromSuperview();
    pickerView = LPDQuoteImagesView::create({15, gridTop_, W - 30, pickerItemH + 20}, 4, 10, photoAry);
    pickerView->maxSelectedCount = kMaxPictures;
    // The grid is always sized to show all its rows, so scrolling is left to mainScroll.
    pickerView->collectionView->setScrollEnabled(false);
    pickerView->setNavcDelegate(self<TradeSellAccountVC>());
    pickerView->setIdentifier("TradeSellAccountVC.grid");
    mainScroll->addSubview(pickerView);
    // Kept so that a later resize after picking images uses the same bottom space as this build.
    loadedGrid_ = loaded;
    sizeGrid(loaded);
}

void TradeSellAccountVC::sizeGrid(bool loaded) {
    if (!pickerView) return;
    const std::size_t shown = photoAry->size() + pickerView->selectedPhotos.size();
    // The division is in whole numbers, so a full row opens another: 3 pictures give 1 row, 4 give
    // 2. With 76.25 point cells the heights are 96.25 and 76.25 * 2 + 10 + 20 = 182.5.
    const double rows = static_cast<double>(shown / 4 + 1);
    const double h = pickerItemH * rows + 10 * (rows - 1) + 20;
    const double w = pickerView->frame().width();
    pickerView->setFrame({15, gridTop_, w, h});
    pickerView->collectionView->setFrame({0, 0, w, h});
    // With the grid starting at 380, this leaves 10 points below it on a new listing and 50 on a
    // loaded one.
    mainScroll->setContentSize({ui::Screen::width(), h + (loaded ? 430 : 390)});
}

// ---- the net amount

std::string TradeSellAccountVC::netText(const std::string& price) {
    // The fee is worked out in Money::listingNet, while the caption of the moneyText row spells
    // the rate out for the user, so a change to one needs the other.
    return Money::listingNet(Money::fromText(price)).text() + "金币";
}

void TradeSellAccountVC::caculateMoney(double price) {
    // Whole yuan: the price field takes digits only.
    moneyText->setText(netText(std::to_string(static_cast<long long>(std::max(0.0, price)))));
}

// ---- the rows

bool TradeSellAccountVC::textFieldShouldBeginEditing(ui::TextField& tf) {
    // Only these two rows are typed into directly. The others return false, so no keyboard opens
    // and the tap starts a chooser or an editor instead; moneyText matches no branch and is simply
    // read-only.
    if (&tf == serverText.get() || &tf == priceText.get()) return true;
    if (&tf == gameText.get()) {
        openGameList();
    } else if (&tf == subAccountText.get()) {
        openSubAccountList();
    } else if (&tf == titleText.get()) {
        openEditor(1, titleText);
    } else if (&tf == desText.get()) {
        openEditor(2, desText);
    } else if (&tf == passwordText.get()) {
        openEditor(3, passwordText);
    }
    return false;
}

void TradeSellAccountVC::textFieldDidChange(ui::TextField& tf) {
    if (&tf != priceText.get()) return;
    // Digits only, typed or pasted, then the cut.
    const std::string digits = digitsOf(tf.text());
    // Written back only if something was stripped, so plain digit typing does not have its text
    // reset on each key.
    if (digits != tf.text()) tf.setText(digits);
    TextLimit::cut(tf, kPriceMax);
    // Read again from the field, because the cut may have shortened the text; the amount then
    // matches what will be submitted. Dividing the micros by 1e6 gives yuan.
    caculateMoney(static_cast<double>(Money::fromText(tf.text()).micros()) / 1e6);
}

void TradeSellAccountVC::openGameList() {
    if (isModify()) {
        ToolClass::showMessage("游戏名无法修改");
        return;
    }
    auto vc = std::make_shared<TradeChooseGameVC>();
    vc->setChosedGame(chosedGameModel);
    if (auto nav = navigationController()) nav->push(vc, true);
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    vc->setGameClick([weak](std::shared_ptr<GameModel> game, std::shared_ptr<AccountModel> account) {
        auto s = weak.lock();
        if (!s || !game) return;
        s->gameText->setText(game->gamename);
        // A new game without an account clears both the row and choseAccountModel, so a
        // sub-account of the previous game cannot stay attached. The texts are read before the
        // models are moved away.
        s->subAccountText->setText(account ? account->xh_showname : "");
        s->chosedGameModel = std::move(game);
        s->choseAccountModel = std::move(account);
    });
}

void TradeSellAccountVC::openSubAccountList() {
    if (isModify()) {
        ToolClass::showMessage("小号无法修改");
        return;
    }
    // The sub-account screen is set up from the game's id, name and icon, so a game has to be
    // chosen first.
    if (!chosedGameModel) {
        ToolClass::showMessage("请先选择游戏");
        return;
    }
    auto vc = std::make_shared<TradeChooseSubAccountVC>();
    vc->setGameid(chosedGameModel->gameid);
    vc->setGamename(chosedGameModel->gamename);
    vc->setGameicon(chosedGameModel->gameicon);
    vc->setChosedAccount(choseAccountModel);
    if (auto nav = navigationController()) nav->push(vc, true);
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    vc->setChooseSubAccountClikc([weak](std::shared_ptr<AccountModel> account) {
        auto s = weak.lock();
        // A null account leaves the earlier choice in place, unlike the game callback, where it
        // clears the row.
        if (!s || !account) return;
        s->subAccountText->setText(account->xh_showname);
        s->choseAccountModel = std::move(account);
    });
}

// Kind 1 edits the title, 2 the description and 3 the secondary password. The saved text goes
// straight into the row's field, which is the only place this screen keeps it; the weak pointer
// lets the field go with the screen.
void TradeSellAccountVC::openEditor(int kind, const std::shared_ptr<ui::TextField>& field) {
    auto vc = std::make_shared<TradeSetGoodsTitleOrDesVC>();
    vc->setType(kind);
    vc->setContent(field->text());
    if (auto nav = navigationController()) nav->push(vc, true);
    std::weak_ptr<ui::TextField> weakField = field;
    vc->setSaveClick([weakField](const std::string& text) {
        if (auto f = weakField.lock()) f->setText(text);
    });
}

// ---- the pictures

void TradeSellAccountVC::LPDQuoteImagesViewClick() {
    // These are the two rows that can hold the keyboard, so releasing them is enough to hide it.
    serverText->resignFirstResponder();
    priceText->resignFirstResponder();
}

void TradeSellAccountVC::LPDQuoteFinishChooseClick() { sizeGrid(loadedGrid_); }

void TradeSellAccountVC::LPDQuoteDeleteImage(const std::shared_ptr<ImageModel>& model, int tag) {
    if (!pickerView || !model) return;
    // The id is copied before removal, so the note below does not depend on the model afterwards.
    // Removing pictures 12 and 15 builds "_12_15", with a leading underscore; modify sends this
    // string, and a removal the grid refuses is not added.
    const std::int32_t pid = model->pid;
    if (pickerView->removeNetPhoto(model, tag)) delImgPid += "_" + std::to_string(pid);
}

// ---- submission

void TradeSellAccountVC::containSellAccount() {
    // One listing request at a time: the progress indicator lets taps through.
    if (sending_) return;
    view()->endEditing();
    auto user = TempData::getuserdata();
    // Selling needs a bound mobile number. The form stays as it is under the binding screen, and
    // the user has to press the button again afterwards.
    if (!user || user->mob.empty()) {
        auto bind = std::make_shared<BindMobVC>();
        bind->setFlag("1");
        if (auto nav = navigationController()) nav->push(bind, true);
        return;
    }
    const std::string server = serverText->text();
    // The checks run in order and the first failure is the only one shown. Passing them also
    // guarantees that chosedGameModel is set, which the sheet and publish rely on.
    const char* refusal = nullptr;
    if (!chosedGameModel) {
        refusal = "请先选择游戏";
    } else if (server.empty()) {
        refusal = "请输入区服信息";
    } else if (server == "0") {
        refusal = "请输入正确的区服信息";
    } else if (Money::fromText(priceText->text()) < Money::fromYuan(6)) {
        refusal = "出售价不低于6元";
    } else if (titleText->text().empty()) {
        refusal = "请输入标题";
    } else if (photoAry->size() + (pickerView ? pickerView->selectedPhotos.size() : 0) < kMinPictures) {
        refusal = "游戏截图不少于3张";
    }
    if (refusal) {
        ToolClass::showMessage(refusal);
        return;
    }
    // A change is sent at once; only a new listing goes through the sheet, whose callback supplies
    // the code that publish needs.
    if (isModify()) {
        modify();
        return;
    }
    auto sheet = TradeContainSellView::showOver(OverlayView::hostFor(*this), moneyText->text());
    sheet->setGameid(chosedGameModel->gameid);
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    sheet->setContainSellClick([weak](const std::string& code) {
        if (auto s = weak.lock()) s->publish(code);
    });
}

void TradeSellAccountVC::publish(const std::string& code) {
    // Checked again because the test in containSellAccount ran before the sheet opened, and the
    // sheet may call back more than once.
    if (sending_) return;
    sending_ = true;
    ui::ProgressHUD::show("发布中...");
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    TradeApi::userPublishSellAccountInfo(
        chosedGameModel->gameid, choseAccountModel ? choseAccountModel->xh_username : "", serverText->text(), kClient,
        priceText->text(), titleText->text(), desText->text(), code, passwordText->text(),
        pickerView ? pickerView->selectedPhotos : std::vector<ui::ImagePtr>{},
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->sent(reply);
        },
        [weak](const NetError&) {
            // The indicator does not belong to this screen, so it is removed even if the screen is
            // gone by now. Clearing sending_ then allows another try.
            ui::ProgressHUD::dismiss();
            if (auto s = weak.lock()) s->sending_ = false;
        });
}

// Relies on containSellAccount having checked sending_ just before. Game and account come from the
// loaded listing and not from the form, and only new images are uploaded; removed ones are named
// through delImgPid.
void TradeSellAccountVC::modify() {
    sending_ = true;
    ui::ProgressHUD::show("发布中...");
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    TradeApi::userModifySellAccountInfo(
        goodsModel ? goodsModel->gameid : "", goodsModel ? goodsModel->xh_username : "", serverText->text(), kClient,
        priceText->text(), titleText->text(), desText->text(),
        pickerView ? pickerView->selectedPhotos : std::vector<ui::ImagePtr>{}, gid, delImgPid, passwordText->text(),
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->sent(reply);
        },
        [weak](const NetError&) {
            ui::ProgressHUD::dismiss();
            if (auto s = weak.lock()) s->sending_ = false;
        });
}

void TradeSellAccountVC::sent(const Json& reply) {
    // Cleared before the reply is judged, so a refused listing leaves the form filled in and ready
    // to send again.
    sending_ = false;
    ui::ProgressHUD::dismiss();
    ReplyOptions o;
    o.toastNoLogin = true;
    o.asDelegate = false;
    o.clearUser = false;
    if (ReplyCheck::check(reply, self<TradeSellAccountVC>(), o) != ReplyCheck::Outcome::Ok) return;
    ToolClass::showMessage("提交成功，将于1~2个工作日内完成审核");
    if (auto nav = navigationController()) nav->push(std::make_shared<TradeRecordVC>(), true);
}

// ---- a listing to change

void TradeSellAccountVC::getGoodsInfo() {
    // Until a good reply has been taken in, chosedGameModel stays null, so pressing the sell
    // button on an unloaded listing stops at the first check.
    std::weak_ptr<TradeSellAccountVC> weak = self<TradeSellAccountVC>();
    TradeApi::getTradeGoodsDetail(
        gid, "",
        [weak](const Json& reply) {
            if (auto s = weak.lock()) s->goodsInfoReply(reply);
        },
        {});
}

void TradeSellAccountVC::goodsInfoReply(const Json& reply) {
    ReplyOptions o;
    o.toastNoLogin = true;
    if (ReplyCheck::check(reply, self<TradeSellAccountVC>(), o) != ReplyCheck::Outcome::Ok) return;
    const Json& data = foundation::member(reply, "data");
    // Without an object there is nothing to fill from, and the form keeps its present state.
    if (!data.is_object()) return;
    goodsModel = GoodsModel::modelWithDict(data);
    gameText->setText(goodsModel->gamename);
    subAccountText->setText(goodsModel->xh_showname);
    serverText->setText(goodsModel->server_info);
    priceText->setText(std::to_string(goodsModel->goods_price));
    // Called directly so that the net amount does not depend on an editing event from the price
    // field.
    caculateMoney(goodsModel->goods_price);
    titleText->setText(goodsModel->goods_title);
    desText->setText(goodsModel->goods_description);
    passwordText->setText(goodsModel->xh_passwd);

    // The choosers are closed for a change, so these models are built from the listing; without
    // the game model, containSellAccount would refuse every change.
    chosedGameModel = std::make_shared<GameModel>();
    chosedGameModel->gameid = goodsModel->gameid;
    chosedGameModel->gamename = goodsModel->gamename;
    choseAccountModel = std::make_shared<AccountModel>();
    choseAccountModel->xh_username = goodsModel->xh_username;
    choseAccountModel->xh_showname = goodsModel->xh_showname;

    photoAry->assign(goodsModel->pic_list.begin(), goodsModel->pic_list.end());
    // Null entries are dropped because sizeGrid and the minimum picture check both go by the
    // vector's size.
    photoAry->erase(std::remove(photoAry->begin(), photoAry->end(), nullptr), photoAry->end());
    // photoAry holds the server's full list again, so removals noted against the earlier list no
    // longer apply.
    delImgPid.clear();
    buildGrid(true);
}

void TradeSellAccountVC::loginSuccess() {
    // A change is loaded afresh, which overwrites the rows with the server's values. A new listing
    // has nothing to fetch and keeps what was typed.
    if (isModify()) getGoodsInfo();
}
