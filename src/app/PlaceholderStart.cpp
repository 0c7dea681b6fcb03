// A placeholder first screen: a few views, labels, pictures and a button, so the window and the
// headless tour have something to show before the app's real start-up replaces makeAppDelegate().
#include <string>

#include "app/AppStart.h"
#include "platform/foundation/Settings.h"
#include "platform/render/QRCode.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Toast.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using ui::Color;
using ui::Rect;

// The accent colour as 0xRRGGBB, shared by the bar's gradient, the tag and the button.
constexpr std::uint32_t orange = 0xFF982C;

// "http://127.0.0.1:port" of endpoint line 1, where the demo server also serves its pictures.
std::string serverBase() {
    // Cuts the line at "/index.php", so BASE/index.php/x gives BASE. A line without that part is
    // used whole, and having no lines gives an empty string, which the caller must test before
    // appending a path.
    auto lines = foundation::Settings::shared().lines();
    if (lines.empty()) return {};
    auto at = lines[0].find("/index.php");
    return at == std::string::npos ? lines[0] : lines[0].substr(0, at);
}

std::shared_ptr<ui::Label> label(const Rect& r, const std::string& text, double size, std::uint32_t color,
                                 bool bold = false) {
    auto l = std::make_shared<ui::Label>(r);
    l->setText(text);
    l->setFont(bold ? ui::Font::boldSystem(size) : ui::Font::system(size));
    l->setTextColor(Color::fromHex(color));
    return l;
}

class PlaceholderHomeVC : public ui::ViewController {
public:
    // Builds the screen from fixed frames, with y as a cursor moving down. With a status bar of 20
    // the blocks start at 76, 146, 252, 388 and 464. Screen width and status bar height are read
    // once here, so a later change of either does not move anything.
    void viewDidLoad() override {
        auto v = view();
        double w = ui::Screen::width(), top = ui::Screen::statusBarHeight();
        v->setBackgroundColor(Color::fromHex(0xF5F5F5));

        // The bar starts at the very top and is 44 taller than the status bar, so its colour runs
        // beneath it; the title starts at top to stay clear of it.
        auto bar = std::make_shared<ui::View>(Rect{0, 0, w, top + 44});
        bar->addGradient(ui::Gradient{Rect{0, 0, w, top + 44}, {Color::fromHex(0xFFB44C), Color::fromHex(orange)}, {},
                                      {0, 0.5}, {1, 0.5}});
        auto title = label({0, top, w, 44}, "quenzo 游戏中心", 18, 0xFFFFFF, true);
        title->setTextAlignment(ui::TextAlignment::Center);
        bar->addSubview(title);
        v->addSubview(bar);

        // Shortcut row: package pictures with captions.
        const char* icons[] = {"zrv_home_server", "zrv_home_phb", "zrv_home_service", "zrv_home_gl"};
        const char* names[] = {"开服表", "排行榜", "客服", "攻略"};
        double y = top + 56, cell = w / 4;
        for (int i = 0; i < 4; ++i) {
            // Centres a 32 wide icon in its quarter of the width. At a width of 360 a cell is 90,
            // so the second icon starts at 90 + 45 - 16 = 119 and its middle is at 135.
            auto icon = std::make_shared<ui::ImageView>(Rect{cell * i + cell / 2 - 16, y, 32, 32});
            icon->setImageNamed(icons[i]);
            icon->setContentMode(ui::ContentMode::AspectFit);
            v->addSubview(icon);
            auto caption = label({cell * i, y + 36, cell, 18}, names[i], 13, 0x333333);
            caption->setTextAlignment(ui::TextAlignment::Center);
            v->addSubview(caption);
        }

        // A game card: rounded, with a shadow, a picture from the server and two lines of text.
        y += 70;
        // The captions end 54 below the row's start, so the step of 70 leaves a gap of 16 above
        // the card.
        auto card = std::make_shared<ui::View>(Rect{15, y, w - 30, 90});
        card->setBackgroundColor(Color::white());
        card->setCornerRadius(10);
        card->setShadow(ui::Shadow{Color::black(), {0, 2}, 0.12, 6});
        auto gameIcon = std::make_shared<ui::ImageView>(Rect{12, 12, 66, 66});
        std::string base = serverBase();
        // Without a server the URL stays empty, rather than becoming a bare path with no host.
        gameIcon->setImageURL(base.empty() ? std::string() : base + "/demo-img/icon-1.png", "bt_place_head");
        gameIcon->setCornerRadius(14);
        // The radius alone only describes the corners; clipping is what cuts the picture to them.
        gameIcon->setClipsToBounds(true);
        card->addSubview(gameIcon);
        // Text starts at 90, past the icon, which ends at 78. The width of w - 130 ends it 10
        // short of the card's right edge.
        card->addSubview(label({90, 16, w - 130, 22}, "示例游戏：星海传说", 16, 0x333333, true));
        card->addSubview(label({90, 42, w - 130, 18}, "BT · 角色扮演 · 1.2万人在玩", 13, 0x999999));
        auto tag = label({90, 64, 64, 16}, "首充 0.1折", 11, orange);
        tag->setBorder(1, Color::fromHex(orange));
        tag->setCornerRadius(3);
        tag->setTextAlignment(ui::TextAlignment::Center);
        card->addSubview(tag);
        v->addSubview(card);

        // A banner with a gradient and a counter button.
        y += 106;
        auto banner = std::make_shared<ui::View>(Rect{15, y, w - 30, 120});
        banner->setCornerRadius(10);
        banner->setClipsToBounds(true);
        banner->addGradient(ui::Gradient{Rect{0, 0, w - 30, 120},
                                         {Color::fromHex(0x6A5CFF), Color::fromHex(0x35C3FF)}, {}, {0, 0}, {1, 1}});
        // The inset of 16 on the left and the width of w - 62 leave 16 on the right as well, since
        // the banner is w - 30 wide.
        banner->addSubview(label({16, 16, w - 62, 26}, "新人福利 登录即送648元", 20, 0xFFFFFF, true));
        auto sub = label({16, 46, w - 62, 40}, "每日签到领积分，积分可在商城兑换礼包、代金券和平台币。", 13, 0xFFFFFF);
        sub->setNumberOfLines(2);
        banner->addSubview(sub);
        v->addSubview(banner);

        y += 136;
        // The label is created before the button's action is registered, because the action writes
        // to it. It sits 4 below the button, which is 40 high.
        count_ = label({15, y + 44, w - 30, 20}, "还没有点击", 14, 0x666666);
        count_->setTextAlignment(ui::TextAlignment::Center);
        auto button = std::make_shared<ui::Button>(Rect{w / 2 - 90, y, 180, 40});
        button->setTitle("点我试试");
        button->setTitleColor(Color::white());
        button->setBackgroundColor(Color::fromHex(orange));
        button->setCornerRadius(20);
        button->setIdentifier("tryButton");
        // The controller owns the view tree that holds this button. A strong pointer in the action
        // would close that circle and keep the controller alive for good.
        std::weak_ptr<PlaceholderHomeVC> weak = self<PlaceholderHomeVC>();
        button->addAction(ui::TouchUpInside, [weak](ui::Control&) {
            // Counting up before the text is built makes the first tap read 1. Once the controller
            // is gone the tap does nothing.
            if (auto me = weak.lock()) me->count_->setText("已点击 " + std::to_string(++me->taps_) + " 次");
        });
        v->addSubview(button);
        v->addSubview(count_);

        // An invitation QR code.
        y += 76;
        // If no image comes back, the picture is left out while the hint below keeps its place.
        if (auto qr = render::makeQRImage("https://example.com/invite?code=QZ2026", 100, 2)) {
            auto code = std::make_shared<ui::ImageView>(Rect{w / 2 - 50, y, 100, 100});
            code->setImage(qr);
            v->addSubview(code);
        }
        auto hint = label({15, y + 106, w - 30, 18}, "扫码邀请好友", 12, 0x999999);
        hint->setTextAlignment(ui::TextAlignment::Center);
        v->addSubview(hint);
    }

private:
    std::shared_ptr<ui::Label> count_;
    int taps_ = 0;
};

class PlaceholderDelegate : public ui::AppDelegate {
public:
    bool didFinishLaunching(const Json&) override {
        // The window is kept in a member so that it lives as long as the delegate, and it gets its
        // root controller before it is shown.
        window_ = ui::Window::create();
        window_->setRootViewController(std::make_shared<PlaceholderHomeVC>());
        window_->makeKeyAndVisible();
        return true;
    }
    bool openURL(const std::string& url, const Json&) override {
        ui::Toast::show("打开链接 " + url);
        return true;
    }
    void didReceiveRemoteNotification(const Json& payload) override {
        // The checks run in this order because contains() must confirm the key before the const
        // lookup, which may not be used on a missing one. A payload that is no object, or whose
        // msg is not a string, gets the fixed text.
        ui::Toast::show(payload.is_object() && payload.contains("msg") && payload["msg"].is_string()
                            ? payload["msg"].get<std::string>()
                            : std::string("收到一条推送"));
    }

private:
    ui::WindowPtr window_;
};

}  // namespace

std::shared_ptr<ui::AppDelegate> makeAppDelegate() { return std::make_shared<PlaceholderDelegate>(); }
