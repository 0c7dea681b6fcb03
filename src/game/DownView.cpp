/*
 * Covers a host view with a dimmed layer and a tip card whose buttons load the game's link or open
 * the device-management page. show sets the model before it builds the subviews, then hands the
 * finished overlay to the host, whose view tree keeps it until close takes it out. The link's
 * scheme is checked at the tap, not when the card is built.
 */
#include "game/DownView.h"

#include "game/InstallTexts.h"
#include "game/TrustVC.h"
#include "kit/Kit.h"

std::shared_ptr<DownView> DownView::show(const std::shared_ptr<ui::View>& host, std::shared_ptr<GameModel> gameModel) {
    auto v = std::make_shared<DownView>(host->bounds());
    // A null game becomes an empty one, so downGame can read the link without a null check.
    v->gameModel = gameModel ? std::move(gameModel) : std::make_shared<GameModel>();
    v->setBackgroundColor(ui::Color::black(0.4));
    // A tap on the dimmed area gets a handler that does nothing, so it does not close the overlay.
    v->onTap([] {});
    v->initSubviews();
    host->addSubview(v);
    return v;
}

void DownView::initSubviews() {
    const double w = frame().width() - 40, panelH = 240;
    auto panel = std::make_shared<ui::View>(ui::Rect{20, (frame().height() - panelH) / 2, w, panelH});
    addSubview(panel);
    // Needs an object already owned by a shared_ptr, so this cannot run from the constructor.
    auto self = std::static_pointer_cast<DownView>(shared_from_this());
    auto closeBtn = Kit::button({w - 30, 0, 30, 30}, "", 12, 0xFFFFFF);
    closeBtn->setImageNamed("xm_close");
    closeBtn->setIdentifier("DownView.close");
    closeBtn->addTarget(self, &DownView::close, ui::TouchUpInside);
    panel->addSubview(closeBtn);
    panel->addSubview(Kit::line({w - 15.25, 30, 0.5, 10}, 0xEEEEEE));

    // The card starts 40 down, below the 30-high close button and its 10-high line. With a card
    // height of 200 the tips start at 55 and 103, and the second ends at 148, above the buttons at
    // 160.
    const double cardH = panelH - 40;
    auto card = std::make_shared<ui::View>(ui::Rect{0, 40, w, cardH});
    card->setBackgroundColor(ui::Color::white());
    card->setCornerRadius(10);
    card->setClipsToBounds(true);
    panel->addSubview(card);
    auto title = Kit::label({0, 12, w, 25}, 18, 0x666666);
    title->setTextAlignment(ui::TextAlignment::Center);
    title->setText("贴士");
    card->addSubview(title);
    card->addSubview(Kit::line({0, 45, w, 0.5}));
    double y = 55;
    for (const char* text : {InstallTexts::downViewProgress, InstallTexts::downViewTrust}) {
        auto l = Kit::label({15, y, w - 30, 45}, 13, 0x666666);
        l->setNumberOfLines(0);
        l->setText(text);
        card->addSubview(l);
        y += 48;
    }
    auto install = Kit::button({0, cardH - 40, w / 2, 40}, "安装", 15, 0xFFFFFF, 0xFFC445);
    install->addTarget(self, &DownView::downGame, ui::TouchUpInside);
    card->addSubview(install);
    auto trust = Kit::button({w / 2, cardH - 40, w / 2, 40}, "设备信任", 15, 0xFFFFFF, 0xFFB618);
    trust->addTarget(self, &DownView::trustApp, ui::TouchUpInside);
    card->addSubview(trust);
}

void DownView::close() { removeFromSuperview(); }

void DownView::downGame() {
    const std::string& link = gameModel->game_download;
    // Without a colon, find gives npos and substr returns the whole string, so a bare "http" would
    // match; the test below therefore asks for the colon too. An empty link also stops there.
    auto scheme = link.substr(0, link.find(':'));
    // The hidden page may only be the installer's or the web's own.
    if (link.find(':') == std::string::npos || (scheme != "http" && scheme != "https" && scheme != "itms-services")) return;
    web_ = web::WebView::create({0, 0, 0, 0});
    addSubview(web_);
    web_->loadURL(link);
}

void DownView::trustApp() { TrustVC::openDeviceManagement(); }
