/*
 * Builds the page that follows a purchase: a result card holding the how-to text, with two buttons
 * under it. viewDidLoad reserves the buttons' room at the bottom first, so the card takes whatever
 * height they leave. goodsModel plays no part in the layout; it is read when the download button
 * is tapped, to open the game's detail screen.
 */
#include "trade/TradeBuyGoodsSuccessVC.h"

#include "home/DetailScreen.h"
#include "kit/Kit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "shell/ToolClass.h"

namespace {
const char* const kHowTo =
    "        在游戏中登录购买时所用的账号，“小号管理”点击购买的小号，进入所在区服，即可获得角色。";
}

void TradeBuyGoodsSuccessVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    setTitle("购买成功");
    const double W = ui::Screen::width(), H = ui::Screen::height();
    view()->setBackgroundColor(ui::Color::fromHex(ResultCard::pageGround));
    // The 140 is made of a gap of 20, two buttons of 40, the 5 between them and 35 left under
    // them. On a screen 667 high without an inset the card ends at 527 and the buttons take 547 to
    // 587 and 592 to 632.
    const double below = 140 + ui::Screen::bottomInset();
    const double top = navHeight + 15;
    card = ResultCard::create({15, top, W - 30, H - below - top}, "交易成功");
    card->setIdentifier("TradeBuyGoodsSuccessVC.card");
    const double textW = W - 30 - 60;
    const ui::Font font = ui::Font::system(14);
    // Measured with the same font, width and spacing the text is drawn with below; if one of them
    // changes alone, the last line may be cut off.
    const double textH = ToolClass::getSpaceLabelHeight(kHowTo, font, textW, 0, 3).height;
    auto how = Kit::label({30, card->hairlineY() + 20, textW, textH}, font, 0x666666);
    how->setNumberOfLines(0);
    auto text = ToolClass::getAttributedStringWithLineSpace(3, 0, font, kHowTo);
    text.setColor(ui::Color::fromHex(0x666666), 0, text.length());
    how->setAttributedText(text);
    card->addSubview(how);
    view()->addSubview(card);

    const double y = card->frame().maxY() + 20;
    auto download = Kit::button({38, y, W - 76, 40}, "下载游戏", 18, 0xFF982C, 0xFFF5EB, 20);
    download->setBorder(1, ui::Color::fromHex(0xFF982C));
    download->setIdentifier("TradeBuyGoodsSuccessVC.download");
    download->addTarget(self<TradeBuyGoodsSuccessVC>(), &TradeBuyGoodsSuccessVC::to_gameDetail, ui::TouchUpInside);
    view()->addSubview(download);
    auto back = std::make_shared<ui::Button>(ui::Rect{38, y + 45, W - 76, 40});
    back->setTitle("返回");
    back->setTitleColor(ui::Color::fromHex(0x009BF8));
    back->setFont(ui::Font::system(14));
    back->setIdentifier("TradeBuyGoodsSuccessVC.back");
    ResultCard::returnsToRoot(*back, self<TradeBuyGoodsSuccessVC>());
    view()->addSubview(back);
}

void TradeBuyGoodsSuccessVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
}

void TradeBuyGoodsSuccessVC::to_gameDetail() {
    // Without a model the tap does nothing.
    if (goodsModel) DetailScreen::push(*this, goodsModel->game_type, goodsModel->gameid);
}
