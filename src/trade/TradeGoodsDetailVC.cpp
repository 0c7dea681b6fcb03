/*
 * Loads one listing by gid and shows its details, its game, its screenshots, up to three related
 * listings and a bottom bar with the actions its state allows. The detail reply sets goodsModel,
 * and only then are the related listings requested, as that request needs the model's ids. Header
 * and bar are built after the second reply. A price change or take-off updates the model in place
 * and redraws only the part concerned. Purchases, edits and related listings open further screens.
 */
#include "trade/TradeGoodsDetailVC.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/TempData.h"
#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "kit/Kit.h"
#include "kit/Money.h"
#include "net/ReplyCheck.h"
#include "net/TradeApi.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "shell/StandIns.h"
#include "shell/ToolClass.h"
#include "shell/ZRVWebGameVC.h"
#include "trade/TradeCell.h"
#include "trade/TradeModifyPriceView.h"
#include "trade/TradeUseDescriptionVC.h"

namespace {
constexpr double kMaxPictureRatio = 3;  // a screenshot's box: height to width, and width to height
// These tags tie three places together: barFor picks them, buttonTitle names them and btnClick
// runs them. A new one needs an entry in each.
constexpr int kHowToUse = 102;
constexpr int kModify = 103;
constexpr int kPrice = 104;
constexpr int kOff = 105;
constexpr int kBuyNow = 106;
constexpr double kBand = 6;

const char* buttonTitle(int tag) {
    switch (tag) {
        case kHowToUse: return "如何使用";
        case kModify: return "修改";
        case kPrice: return "改价";
        case kOff: return "下架";
        case kBuyNow: return "立即购买";
        default: return "";
    }
}

// "成交：" and the like in regular grey, the value in bold.
ui::AttributedString captioned(const std::string& text) {
    ui::AttributedString s(text);
    s.setFont(ui::Font::boldSystem(15.2), 0, s.length());
    s.setColor(ui::Color::fromHex(0x333333), 0, s.length());
    // The grey part is exactly three characters, so a caption has to be two characters and the
    // full-width colon. It is set after the bold style, which covered the whole text.
    s.setFont(ui::Font::system(15.2), 0, 3);
    s.setColor(ui::Color::fromHex(0x999999), 0, 3);
    return s;
}

// A block of text sized and drawn with line spacing 2 at the full width less the margins.
std::shared_ptr<ui::Label> spaced(double y, const std::string& text, const ui::Font& font, std::uint32_t colour) {
    const double W = ui::Screen::width();
    // Measured with the same font, width and spacing as the text drawn below; if one of them
    // differed, the label would cut the text or leave a gap.
    const ui::Size size = ToolClass::getSpaceLabelHeight(text, font, W - 30, 0, 2);
    auto l = Kit::label({15, y, W - 30, size.height}, font, colour);
    l->setNumberOfLines(0);
    auto attr = ToolClass::getAttributedStringWithLineSpace(2, 0, font, text);
    attr.setColor(ui::Color::fromHex(colour), 0, attr.length());
    l->setAttributedText(attr);
    return l;
}

// "￥" and the amount at 20 pt, the sign smaller.
ui::AttributedString yuan(const std::string& amount, double signSize) {
    ui::AttributedString p("￥" + amount);
    p.setFont(ui::Font::system(20), 0, p.length());
    // Position 0 is the sign itself, restyled after the whole text was set to 20.
    p.setFont(ui::Font::system(signSize), 0, 1);
    return p;
}

std::string webHost() { return foundation::Settings::shared().text("maker_web_host"); }
}  // namespace

TradeGoodsDetailVC::TradeGoodsDetailVC() { setTitle("商品详情"); }

void TradeGoodsDetailVC::viewDidLoad() {
    BaseVC::viewDidLoad();
    const double W = ui::Screen::width();
    auto self = this->self<TradeGoodsDetailVC>();
    // The refresh header is owned by the table and the table by this screen, so its closure holds
    // the screen weakly.
    std::weak_ptr<TradeGoodsDetailVC> weak = self;
    // First height: the whole view below navHeight. addDownView shortens it once the bar is known.
    tradeTable = ui::TableView::create({0, navHeight, W, view()->frame().height() - navHeight});
    tradeTable->setBackgroundColor(ui::Color::white());
    tradeTable->setSeparatorColor(ui::Color::fromHex(0xEEEEEE));
    tradeTable->setSeparatorInset({0, 15, 0, 0});
    tradeTable->setRowHeight(TradeCell::rowHeight);
    tradeTable->setIdentifier("TradeGoodsDetailVC.table");
    tradeTable->registerCell(TradeCell::reuseId, [] { return std::make_shared<TradeCell>(TradeCell::reuseId); });
    tradeTable->setDataSource(self);
    tradeTable->setDelegate(self);
    // The pull only starts the sequence; its spinner stops at once.
    tradeTable->setRefreshHeader(ui::RefreshHeader::create([weak] {
        auto s = weak.lock();
        if (!s) return;
        s->getGoodsDetail();
        if (const auto& h = s->tradeTable->refreshHeader()) h->endRefreshing();
    }));
    view()->addSubview(tradeTable);
    getGoodsDetail();
}

void TradeGoodsDetailVC::viewWillAppear(bool animated) {
    BaseVC::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->setNavigationBarHidden(false, animated);
    // Paired with release() in viewWillDisappear, so it is engaged only while the screen is
    // showing.
    avoidance_.engage();
}

void TradeGoodsDetailVC::viewWillDisappear(bool animated) {
    BaseVC::viewWillDisappear(animated);
    avoidance_.release();
}

// ---- loading

void TradeGoodsDetailVC::getGoodsDetail() {
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    TradeApi::getTradeGoodsDetail(
        gid, std::string(),
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            // A failed detail request only shows the message: model, header and bar stay as they
            // were, and the related listings are not requested.
            if (!ReplyCheck::isOk(reply)) {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
                return;
            }
            const Json& data = foundation::member(reply, "data");
            if (!data.is_object()) return;  // nothing to show: the screen stays as it was
            // The model is replaced as a whole on each load. Until the first successful one
            // goodsModel is null, which is why the other methods test it.
            s->goodsModel = GoodsModel::modelWithDict(data);
            s->getGoodsList();
        },
        {});
}

void TradeGoodsDetailVC::getGoodsList() {
    if (!goodsModel) return;
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    TradeApi::getTradeGoodsList(
        std::string("normal"), goodsModel->gameid, std::string(), goodsModel->gid, std::string("0"), 1, 3,
        [weak](const Json& reply) {
            auto s = weak.lock();
            if (!s) return;
            if (ReplyCheck::isOk(reply)) {
                // Cleared only on success, so a refresh does not pile up rows, and a failed one
                // keeps the earlier rows.
                s->goodsAry.clear();
                const Json& data = foundation::member(reply, "data");
                if (data.is_array())
                    for (const Json& row : data)
                        if (row.is_object() && s->goodsAry.size() < 3) s->goodsAry.push_back(row);
            } else {
                ReplyCheck::showToast(ReplyCheck::msg(reply));
            }
            // Built whether or not the related listings arrived, since the details are already in
            // goodsModel. The header has to come after goodsAry is filled, because its last
            // heading appears only when there are related rows.
            s->addHeadView();
            s->addDownView();
            s->tradeTable->reloadData();
        },
        {});
}

// The reply carries is_seller, which decides the bar and the password line, so the details are
// loaded afresh for the user who has just signed in.
void TradeGoodsDetailVC::loginSuccess() { getGoodsDetail(); }

// ---- header

std::string TradeGoodsDetailVC::timeLine(const GoodsModel& g) {
    // Sold states show trade_time and the two waiting states a plain sentence; the rest, negative
    // ones included, fall to verify_time.
    switch (g.goods_status) {
        case 5:
        case 10: return "成交：" + ToolClass::getDateFromTimestamp(g.trade_time, "MM-dd HH:mm");
        case 1:
        case 2: return "等待客服审核";
        default: return "上架：" + ToolClass::getDateFromTimestamp(g.verify_time, "MM-dd HH:mm");
    }
}

std::string TradeGoodsDetailVC::passwordLine(const GoodsModel& g) {
    // An empty result makes addHeadView leave the line out. Otherwise the password appears to the
    // seller or in state 5, and others read that it shows after buying.
    if (g.has_xh_passwd == 0) return {};
    if (g.is_seller == 1 || g.goods_status == 5) return "二级密码：" + g.xh_passwd;
    return "二级密码：购买后可查看";
}

void TradeGoodsDetailVC::addHeadView() {
    if (!goodsModel) return;
    const GoodsModel& g = *goodsModel;
    const double W = ui::Screen::width();
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    // Built new on each load and starting with height 0; the real height is set at the end, when y
    // has passed the last block.
    headView = std::make_shared<ui::View>(ui::Rect{0, 0, W, 0});
    headView->setBackgroundColor(ui::Color::white());
    headView->setIdentifier("TradeGoodsDetailVC.head");

    // 1-3: the game.
    auto icon = Kit::imageView({15, 15, 55, 55}, "", 10);
    icon->setImageURL(g.gameicon, "bt_place_head");
    headView->addSubview(icon);
    auto name = Kit::label({80, 18, W - 165, 22}, ui::Font::boldSystem(17.2), 0x333333);
    name->setText(g.gamename);
    headView->addSubview(name);
    // Type 3 gets a badge in place of the package size; the same value opens H5GameDetailVC in
    // to_gameDetail.
    if (g.game_type == 3) {
        auto badge = Kit::label({80, 48, 60, 16}, 11, 0x999999);
        badge->setText("H5游戏");
        badge->setTextAlignment(ui::TextAlignment::Center);
        badge->setCornerRadius(8);
        badge->setBorder(1, ui::Color::fromHex(0xEEEEEE));
        headView->addSubview(badge);
        auto genres = Kit::label({145, 46, W - 230, 20}, 13, 0x999999);
        genres->setText(g.genre_list);
        headView->addSubview(genres);
    } else {
        auto line = Kit::label({80, 46, W - 165, 20}, 13, 0x999999);
        line->setText(g.package_size + "M | " + g.genre_list);
        headView->addSubview(line);
    }
    if (g.game_is_close != 1) {
        auto down = Kit::button({W - 70, 15, 55, 55}, "下载", 15, 0xFF982C, std::nullopt, 27.5);
        down->setBorder(1, ui::Color::fromHex(0xEEEEEE));
        down->setIdentifier("TradeGoodsDetailVC.download");
        down->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->to_gameDetail();
        });
        headView->addSubview(down);
    }
    // The icon's 55 with 15 above and 15 below.
    double y = 85;
    headView->addSubview(Kit::line({0, y, W, kBand}));
    y += kBand;

    // 5-9: the state's time, the sub-account, the server and the price.
    const double lineW = W - 135;
    auto time = Kit::label({15, y + 15, lineW, 20}, ui::Font::boldSystem(15.2), 0x333333);
    const std::string timeText = timeLine(g);
    // The waiting sentence has no caption, and captioned() would grey its first three characters.
    if (g.goods_status == 1 || g.goods_status == 2) {
        time->setText(timeText);
    } else {
        time->setAttributedText(captioned(timeText));
    }
    time->setIdentifier("TradeGoodsDetailVC.time");
    headView->addSubview(time);
    auto account = Kit::label({15, y + 45, lineW, 20}, ui::Font::boldSystem(15.2), 0x333333);
    account->setAttributedText(captioned("小号：" + g.xh_showname));
    headView->addSubview(account);
    auto server = Kit::label({15, y + 75, lineW, 20}, ui::Font::boldSystem(15.2), 0x333333);
    server->setAttributedText(captioned("区服：" + g.server_info));
    headView->addSubview(server);
    auto caption = Kit::label({W - 105, y + 25, 90, 20}, 15.2, 0x666666);
    caption->setText("售价");
    caption->setTextAlignment(ui::TextAlignment::Center);
    headView->addSubview(caption);
    priceLab = Kit::label({W - 105, y + 50, 90, 30}, 20, 0xFF0000);
    priceLab->setTextAlignment(ui::TextAlignment::Center);
    priceLab->setAdjustsFontSizeToFitWidth(true);
    priceLab->setIdentifier("TradeGoodsDetailVC.price");
    headView->addSubview(priceLab);
    {
        // The price is whole yuan here; showPrice later rewrites this same label without
        // rebuilding the header.
        priceLab->setAttributedText(yuan(std::to_string(g.goods_price), 12));
    }
    // The third line ends 95 below y; 15 more are the margin.
    y += 95 + 15;
    headView->addSubview(Kit::line({15, y, W - 30, 0.5}));
    y += 0.5;

    // 10-11: the sub-account's age and charges, the review pill.
    char totals[160];
    // For 30 days and a total of 128.5 this gives "此小号已创建30天，累充128.50元".
    std::snprintf(totals, sizeof totals, "此小号已创建%d天，累充%.2f元", g.cdays, static_cast<double>(g.xh_pay_total));
    auto ageLab = Kit::label({15, y + 12, W - 120, 25}, ui::Font::boldSystem(12), 0x009BF8);
    ageLab->setAdjustsFontSizeToFitWidth(true);
    ageLab->setText(totals);
    headView->addSubview(ageLab);
    if (g.goods_status == 3 || g.goods_status == 4 || g.goods_status == 10) {
        const bool sold = g.goods_status == 10;
        // The pill is placed from the right edge: at width 375 the wider one starts at 285, clear
        // of the age label, which ends at 270.
        const double pillW = sold ? 60 : 75;
        auto pill = Kit::label({W - 15 - pillW, y + 12, pillW, 25}, 12, 0x009BF8);
        pill->setText(sold ? "已出售" : "信息已审核");
        pill->setTextAlignment(ui::TextAlignment::Center);
        pill->setCornerRadius(12.5);
        pill->setBorder(1, ui::Color::fromHex(0x009BF8));
        headView->addSubview(pill);
    }
    // The row is 25 high with 12 above and below.
    y += 49;
    headView->addSubview(Kit::line({0, y, W, kBand}));
    y += kBand;

    // 13-15: title, description, second password.
    auto title = spaced(y + 20, g.goods_title, ui::Font::boldSystem(17), 0x333333);
    title->setIdentifier("TradeGoodsDetailVC.title");
    headView->addSubview(title);
    // Text blocks vary in height, so from here on y is read from the last block's bottom edge and
    // not from fixed steps. That also lets the optional blocks drop out without a gap.
    y = title->frame().maxY();
    if (!g.goods_description.empty()) {
        auto desc = spaced(y + 20, g.goods_description, ui::Font::system(13), 0x333333);
        desc->setIdentifier("TradeGoodsDetailVC.description");
        headView->addSubview(desc);
        y = desc->frame().maxY();
    }
    const std::string password = passwordLine(g);
    if (!password.empty()) {
        auto pass = spaced(y + 20, password, ui::Font::system(13), 0xFF0000);
        pass->setIdentifier("TradeGoodsDetailVC.password");
        headView->addSubview(pass);
        y = pass->frame().maxY();
    }

    // 16: the screenshots.
    buildPictures(y + 10);
    y = imgView->frame().maxY() + 20;

    // 17: the related listings' heading.
    if (!goodsAry.empty()) {
        headView->addSubview(Kit::line({0, y, W, 5}));
        auto heading = Kit::label({15, y + 5, W - 100, 45}, 15, 0x999999);
        ui::AttributedString text(g.gamename + "的相关商品");
        text.setFont(ui::Font::system(15), 0, text.length());
        // The name's length is taken from an AttributedString so that it counts in the units the
        // ranges use; the std::string's own length counts bytes, three for a common Chinese
        // character.
        text.setColor(ui::Color::fromHex(0x666666), 0, ui::AttributedString(g.gamename).length());
        heading->setAttributedText(text);
        headView->addSubview(heading);
        if (moreFlag == 1) {
            auto more = Kit::button({W - 70, y + 5, 40, 45}, "更多", 13, 0x999999);
            more->setIdentifier("TradeGoodsDetailVC.more");
            more->addAction(ui::TouchUpInside, [weak](ui::Control&) {
                if (auto s = weak.lock()) s->moreGameGoods();
            });
            headView->addSubview(more);
            headView->addSubview(Kit::imageView({W - 30, y + 5 + 15, 15, 15}, "bt_right"));
        }
        // The strip of 5 and the heading of 45.
        y += 50;
    }
    headView->addSubview(Kit::line({0, y - 0.5, W, 0.5}));
    // The frame has to be final before the table takes the view as its header, as the rows begin
    // below it.
    headView->setFrame({0, 0, W, y});
    tradeTable->setTableHeaderView(headView);
}

void TradeGoodsDetailVC::buildPictures(double top) {
    const double W = ui::Screen::width();
    const double w = W - 30;
    // tapHandle takes its count from picAry, so the list and the image views are renewed together.
    picAry = goodsModel->pic_list;
    imgView = std::make_shared<ui::View>(ui::Rect{0, top, W, 0});
    imgView->setIdentifier("TradeGoodsDetailVC.pictures");
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    double y = 0;
    for (std::size_t i = 0; i < picAry.size(); ++i) {
        const ImageModel& pic = *picAry[i];
        // A picture without its size keeps a 16 : 9 box. The box keeps the picture's proportions
        // between 1 : 3 and 3 : 1 (a tall phone screenshot is about 1 : 2.2): a size out of all reason
        // would make the page taller than anyone can scroll, or a picture too thin to tap.
        const bool sized = pic.pic_width > 0 && pic.pic_height > 0;
        // At w 345 a 1080 x 2340 picture has ratio 2.17 and becomes 747.5 high; a 1000 x 100
        // banner is lifted from 0.1 to 1/3 and becomes 115 high. The cast to double avoids an
        // integer division.
        const double ratio = sized ? std::clamp(double(pic.pic_height) / pic.pic_width, 1 / kMaxPictureRatio, kMaxPictureRatio)
                                   : 9.0 / 16;
        const double h = w * ratio;
        if (i > 0) y += 20;
        auto iv = std::make_shared<ui::ImageView>(ui::Rect{15, y, w, h});
        iv->setImageURL(pic.pic_path, pic.pic_width > pic.pic_height ? "bt_place_horizon" : "bt_place_vertical");
        iv->setTag(static_cast<int>(i));
        iv->setUserInteractionEnabled(true);
        const int index = static_cast<int>(i);
        iv->onTap([weak, index] {
            if (auto s = weak.lock()) s->tapHandle(index);
        });
        // One subview per picture, in the order of picAry: placeholderImageForIndex finds the view
        // by that position, so nothing else may be added to imgView.
        imgView->addSubview(iv);
        y += h;
    }
    imgView->setFrame({0, top, W, y});
    headView->addSubview(imgView);
}

void TradeGoodsDetailVC::tapHandle(int index) {
    auto browser = ui::PhotoBrowser::create();
    browser->imageCount = static_cast<int>(picAry.size());
    browser->currentImageIndex = index;
    // The browser is given the container as well as the index, so the index has to mean the same
    // picture in both.
    browser->sourceImagesContainerView = imgView;
    browser->setDelegate(self<TradeGoodsDetailVC>());
    browser->show();
}

ui::ImagePtr TradeGoodsDetailVC::placeholderImageForIndex(ui::PhotoBrowser&, int index) {
    // Returns null for an index outside the container or before it exists; the signed index is
    // tested for below zero before the cast, which would turn it into a huge number.
    if (!imgView || index < 0 || static_cast<std::size_t>(index) >= imgView->subviews().size()) return nullptr;
    auto iv = std::dynamic_pointer_cast<ui::ImageView>(imgView->subviews()[static_cast<std::size_t>(index)]);
    return iv ? iv->image() : nullptr;
}

void TradeGoodsDetailVC::to_gameDetail() {
    if (!goodsModel) return;
    // Listings of client type 1 stop here with a hint to use an Android device; no game page is
    // opened.
    if (goodsModel->client_type == 1) {
        ToolClass::showMessage("请使用安卓设备下载");
        return;
    }
    std::shared_ptr<MobGameDetailVC> vc;
    switch (goodsModel->game_type) {
        case 1: vc = std::make_shared<GameDetailVC>(); break;
        case 2: vc = std::make_shared<MobGameDetailVC>(); break;
        case 3: vc = std::make_shared<H5GameDetailVC>(); break;
        // An unknown type opens nothing; going on would use a null vc below.
        default: return;
    }
    vc->setGameid(goodsModel->gameid);
    if (auto nav = navigationController()) nav->push(vc, true);
}

void TradeGoodsDetailVC::moreGameGoods() {
    if (!goodsModel) return;
    // The callback may rearrange the screens and release this one, and navigationController() is
    // still needed after it.
    auto keep = self<TradeGoodsDetailVC>();
    if (moreGameGoodsClick) moreGameGoodsClick(goodsModel->gamename, goodsModel->gameid);
    if (auto nav = navigationController()) nav->pop(true);
}

// ---- related rows

int TradeGoodsDetailVC::numberOfRows(ui::TableView&, int) { return static_cast<int>(goodsAry.size()); }

ui::TableViewCellPtr TradeGoodsDetailVC::cellForRow(ui::TableView& tv, ui::IndexPath p) {
    // The cell class was registered in viewDidLoad, so the result is used without building a cell
    // by hand.
    auto cell = tv.dequeueReusableCell<TradeCell>(TradeCell::reuseId);
    if (p.row < static_cast<int>(goodsAry.size())) cell->setGoodsModel(GoodsModel::listingWithDict(goodsAry[p.row]));
    return cell;
}

void TradeGoodsDetailVC::didSelectRow(ui::TableView& tv, ui::IndexPath p) {
    tv.deselectRow(p, true);
    if (p.row >= static_cast<int>(goodsAry.size())) return;
    auto row = GoodsModel::listingWithDict(goodsAry[p.row]);
    // Opens a second instance of this same class with its own gid, so going back returns to this
    // listing unchanged.
    auto vc = std::make_shared<TradeGoodsDetailVC>();
    vc->setGid(row->gid);
    // The row's cover goes along, so a purchase from there shows it too.
    vc->setGoods_pic(row->goods_pic);
    if (auto nav = navigationController()) nav->push(vc, true);
}

// ---- the bar

TradeGoodsDetailVC::Bar TradeGoodsDetailVC::barFor(const GoodsModel& g) {
    Bar bar;
    const int s = g.goods_status;
    if (g.is_seller != 0) {
        // For the seller a closed game overrides the usual choices in states 1 to 4: state 3 would
        // offer "改价" and "下架", but here only "下架" is left. Outside that range the normal table
        // below applies.
        if (g.game_is_close == 1 && s >= 1 && s <= 4) {
            bar.closedText = true;
            bar.state = "该游戏暂不支持账号交易";
            bar.buttons = {kOff};
            return bar;
        }
        bar.state = GoodsModel::stateName(s);
        switch (s) {
            case 1: bar.buttons = {kModify, kOff}; break;
            case 3: bar.buttons = {kPrice, kOff}; break;
            case 5: bar.buttons = {kHowToUse}; break;
            case -1:
                // Underlined because this state can be tapped: stateClick opens a page for -1 and
                // ignores the rest.
                bar.underlined = true;
                bar.buttons = {kModify};
                break;
            case -2: bar.buttons = {kModify}; break;
            default: break;
        }
        return bar;
    }
    // For a buyer, either state with buttons or wide is filled, never both; addDownView takes the
    // bar's height from that. States not listed, such as 3, get the wide buy button.
    switch (s) {
        case 5:
            bar.state = "已购买";
            bar.buttons = {kHowToUse};
            break;
        case 4:
            bar.state = "交易中";
            bar.buttons = {kBuyNow};
            break;
        case 10: bar.wide = "角色已出售"; break;
        default: bar.wide = "确认购买"; break;
    }
    return bar;
}

void TradeGoodsDetailVC::addDownView() {
    if (!goodsModel) return;
    // A reload or a take-off calls this again, and without the removal the bars would lie on top
    // of each other.
    if (downView) downView->removeFromSuperview();
    const double W = ui::Screen::width();
    const double H = view()->frame().height();
    const Bar bar = barFor(*goodsModel);
    // 50 for a row of small buttons, 80 for the wide one, plus the screen's bottom inset.
    const double height = (bar.wide.empty() ? 50 : 80) + ui::Screen::bottomInset();
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    downView = std::make_shared<ui::View>(ui::Rect{0, H - height, W, height});
    downView->setBackgroundColor(ui::Color::fromHex(0xF2F2F2));
    downView->setIdentifier("TradeGoodsDetailVC.bar");

    if (!bar.state.empty()) {
        // Rounded up and widened by 10 so that the title is not cut by a fraction of a point.
        const double w = std::ceil(ui::TextLayout::measure(bar.state, ui::Font::system(15), {0, 30}).width) + 10;
        auto state = std::make_shared<ui::Button>(ui::Rect{15, 10, w, 30});
        state->setTitle(bar.state);
        state->setFont(ui::Font::system(15));
        state->setTitleColor(ui::Color::fromHex(bar.closedText ? 0xFF0000 : 0x999999));
        if (bar.underlined) {
            ui::AttributedString text(bar.state);
            text.setFont(ui::Font::system(15), 0, text.length());
            text.setColor(ui::Color::fromHex(0x999999), 0, text.length());
            text.setUnderline(0, text.length());
            state->setAttributedTitle(text);
        }
        state->setIdentifier("TradeGoodsDetailVC.state");
        // Attached in every state; stateClick itself decides whether the tap means anything.
        state->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            if (auto s = weak.lock()) s->stateClick();
        });
        downView->addSubview(state);
    }
    double right = W - 15;
    // Runs backwards because the buttons are placed from the right edge, which keeps the list's
    // order on screen. At width 375, "修改" and "下架" give "下架" at 300 and then "修改" at 230, each 60
    // wide.
    for (auto it = bar.buttons.rbegin(); it != bar.buttons.rend(); ++it) {
        const int tag = *it;
        const bool accent = tag == kHowToUse || tag == kBuyNow;
        const double w = accent ? 80 : 60;
        auto b = Kit::button({right - w, 10, w, 30}, buttonTitle(tag), 13, accent ? 0xFF982C : 0x666666, 0xFFFFFF, 15);
        b->setBorder(1, ui::Color::fromHex(accent ? 0xFF982C : 0xEEEEEE));
        b->setTag(tag);
        b->addAction(ui::TouchUpInside, [weak, tag](ui::Control&) {
            if (auto s = weak.lock()) s->btnClick(tag);
        });
        downView->addSubview(b);
        right -= w + 10;
    }
    if (!bar.wide.empty()) {
        // Compares with the literal set in barFor, so the two texts have to change together.
        const bool sold = bar.wide == "角色已出售";
        auto b = Kit::button({38, 20, W - 76, 40}, bar.wide, 18, 0xFFFFFF, sold ? 0xCCCCCC : 0xFF982C, 20);
        b->setIdentifier("TradeGoodsDetailVC.buy");
        if (sold) {
            b->setEnabled(false);
        } else {
            b->addAction(ui::TouchUpInside, [weak](ui::Control&) {
                if (auto s = weak.lock()) s->buyAccountRightNow();
            });
        }
        downView->addSubview(b);
    }
    view()->addSubview(downView);
    ui::Rect f = tradeTable->frame();
    // Ends the table where the bar begins. It is computed from the bar's top each time, so it also
    // fits when the bar changes between its two heights.
    f.size.height = downView->frame().minY() - f.minY();
    tradeTable->setFrame(f);
}

void TradeGoodsDetailVC::btnClick(int tag) {
    switch (tag) {
        case kHowToUse: to_description(); break;
        case kModify: to_modifyGoodsInfo(); break;
        case kPrice: modifyPrice(); break;
        case kOff: offShelfGoods(); break;
        case kBuyNow: to_buy(); break;
        default: break;
    }
}

void TradeGoodsDetailVC::stateClick() {
    if (!goodsModel || goodsModel->goods_status != -1) return;
    auto web = std::make_shared<ZRVWebGameVC>();
    web->setWebURL("http://" + webHost() + "/index.php/gf/trade");
    if (auto nav = navigationController()) nav->push(web, true);
}

void TradeGoodsDetailVC::to_description() {
    if (auto nav = navigationController()) nav->push(std::make_shared<TradeUseDescriptionVC>(), true);
}

void TradeGoodsDetailVC::to_modifyGoodsInfo() {
    // Reached only from a bar button, and the bar is not built without a goodsModel, so the model
    // is read here untested.
    auto vc = std::make_shared<TradeSellAccountVC>();
    vc->setType("modify");
    vc->setGid(goodsModel->gid);
    if (auto nav = navigationController()) nav->push(vc, true);
}

// A refused price change or take-off: the toast, and for an expired login the sign-out and the
// login screen without a delegate.
void TradeGoodsDetailVC::refused(const Json& reply) {
    ReplyCheck::showToast(ReplyCheck::msg(reply));
    if (ReplyCheck::isNoLogin(reply)) {
        // Clearing the user data comes before the login screen, so the expired sign-in no longer
        // counts; buyAccountRightNow tests the same data.
        TempData::setuserdata(nullptr);
        to_login();
    }
}

void TradeGoodsDetailVC::showPrice(const std::string& price) {
    // Changes the label only; the caller updates the model.
    priceLab->setAttributedText(yuan(price, 11));
}

void TradeGoodsDetailVC::modifyPrice() {
    auto nav = navigationController();
    if (!nav || !goodsModel) return;
    // Placed over the navigation controller's view, so the popup can cover the navigation bar as
    // well.
    auto popup = TradeModifyPriceView::create(nav->view());
    popup->setGoodsPrice(goodsModel->goods_price);
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    // Copied now, because a reload may replace goodsModel while the popup is open and the request
    // has to name the listing it was opened for.
    const std::int32_t goodsId = goodsModel->gid;
    popup->setContainModifyPriceClick([weak, goodsId](const std::string& price) {
        TradeApi::modifyGoodsPrice(
            goodsId, price,
            [weak, price](const Json& reply) {
                auto s = weak.lock();
                if (!s) return;
                if (!ReplyCheck::isOk(reply)) {
                    s->refused(reply);
                    return;
                }
                s->showPrice(price);
                // Keeps the model in step, so the next popup starts from the new price. The model
                // holds whole yuan: 128500000 micros divided by 1000000 and cut to an integer
                // gives 128.
                s->goodsModel->goods_price = static_cast<std::int32_t>(Money::fromText(price).micros() / 1000000);
            },
            {});
    });
}

void TradeGoodsDetailVC::offShelfGoods() {
    if (!goodsModel) return;
    std::weak_ptr<TradeGoodsDetailVC> weak = self<TradeGoodsDetailVC>();
    const std::int32_t goodsId = goodsModel->gid;
    present(offShelfAlert(goodsModel->goods_status, [weak, goodsId] {
        TradeApi::offShelfGoods(
            goodsId,
            [weak](const Json& reply) {
                auto s = weak.lock();
                if (!s) return;
                if (!ReplyCheck::isOk(reply)) {
                    s->refused(reply);
                    return;
                }
                // Set locally without a reload; the rebuilt bar then offers the seller only "修改".
                // A refused request changes neither the model nor the bar.
                s->goodsModel->goods_status = -2;
                s->addDownView();
            },
            {});
    }), true);
}

std::shared_ptr<ui::AlertController> TradeGoodsDetailVC::offShelfAlert(std::int32_t status, std::function<void()> off) {
    // State 1 gets a short question as the title; the others get the message with the 24 hour wait
    // and the hint to change the price instead.
    const bool pending = status == 1;
    auto alert = ui::AlertController::create(
        pending ? "确定下架商品吗？" : "",
        pending ? "" : "确定要下架商品吗？\n①下架商品后，再次提交出售需等待24小时，请慎重操作；\n②若只需修改出售价格，可点击“改价”操作。");
    alert->messageAlignment = ui::TextAlignment::Left;
    alert->addAction("下架", ui::AlertAction::Style::Default, [off = std::move(off)](const ui::AlertAction&) { off(); });
    // Has no handler, so nothing is sent when the user backs out.
    alert->addAction("暂不下架", ui::AlertAction::Style::Cancel);
    return alert;
}

void TradeGoodsDetailVC::to_buy() {
    auto vc = std::make_shared<TradeBuyGoodsVC>();
    // goods_pic was handed over by the screen before, not taken from the detail reply, so it is
    // passed on separately from the model.
    vc->setPic(goods_pic);
    vc->setGoodsModel(goodsModel);
    if (auto nav = navigationController()) nav->push(vc, true);
    vc->setBuySuccess([] {});
}

void TradeGoodsDetailVC::buyAccountRightNow() {
    if (!TempData::getuserdata()) {
        // With the delegate set, a successful login calls loginSuccess and reloads the details.
        // The purchase does not go on by itself: the user taps again, on a bar that fits the
        // account.
        LoginVC::presentFrom(self<TradeGoodsDetailVC>(), true);
        return;
    }
    auto vc = std::make_shared<TradeBuyGoodsVC>();
    // 1 when a model is loaded and its state is not 4: state 3 gives 1, state 4 gives 0.
    vc->setIs_showAlert(goodsModel && goodsModel->goods_status != 4 ? 1 : 0);
    vc->setGoodsModel(goodsModel);
    vc->setPic(goods_pic);
    if (auto nav = navigationController()) nav->push(vc, true);
    vc->setBuySuccess([] {});
}

// Without a delegate loginSuccess is not called, so the details are not reloaded after this login.
void TradeGoodsDetailVC::to_login() { LoginVC::presentFrom(self<TradeGoodsDetailVC>(), false); }
