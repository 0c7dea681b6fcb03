/*
 * Turns the game's server entries into models and stacks one row for each, or shows a picture when
 * there are none. Everything is built once in create, so the mark for today is decided then and
 * does not change at midnight. The fixed row height and offsets have to match the height
 * GameWelfareScroll computes for this block.
 */
#include "game/GameServerView.h"

#include <cmath>

#include "data/ModelRule.h"
#include "game/WelfareHeader.h"
#include "kit/Kit.h"
#include "platform/foundation/MainLoop.h"
#include "shell/ToolClass.h"

namespace {

// Text that is no number counts as 0, and a fraction is floored, so "1700000000.9" gives
// 1700000000. Infinity and NaN are sorted out first and the rest clamped, because converting a
// double outside the range of int32 is undefined.
std::int32_t seconds(const std::string& text) {
    double t = ModelRule::parseNumber(text).value_or(0);
    if (!std::isfinite(t)) return 0;
    return static_cast<std::int32_t>(std::clamp(std::floor(t), -2147483648.0, 2147483647.0));
}

}  // namespace

std::shared_ptr<GameServerView> GameServerView::create(ui::Rect frame, std::shared_ptr<GameModel> game) {
    auto v = std::make_shared<GameServerView>(frame);
    v->gameModel = game ? std::move(game) : std::make_shared<GameModel>();
    v->setBackgroundColor(ui::Color::white());
    v->initSubview();
    return v;
}

// Compares calendar dates as text, not elapsed time: 23:59 yesterday and 00:01 today are two
// minutes apart and still different days.
bool GameServerView::isToday(const std::string& begintime) {
    const double now = foundation::MainLoop::main().wallTime();
    const std::int32_t today = static_cast<std::int32_t>(std::floor(now));
    return ToolClass::getDateFromTimestamp(seconds(begintime), "yyyy-MM-dd") ==
           ToolClass::getDateFromTimestamp(today, "yyyy-MM-dd");
}

void GameServerView::initSubview() {
    const double W = frame().width();
    WelfareHeader::addTopLine(*this);
    auto title = WelfareHeader::add(*this, "zrv_home_server", "游戏开服", 65, false);
    auto note = Kit::label({title->frame().maxX(), 15, 230, 25}, 12, 0x999999);
    note->setAdjustsFontSizeToFitWidth(true);
    note->setMinimumScaleFactor(0.5);
    note->setText("（仅供参考，以游戏内实际开服为准）");
    addSubview(note);

    for (const auto& entry : gameModel->serverlist) serverAry.push_back(GameModel::modelWithDict(entry));
    if (serverAry.empty()) {
        // Ends at 40 + W * 271 / 750, the height the owner reserves for an empty list: 175.5 at W
        // = 375. serverView stays null in this case.
        auto none = Kit::imageView({0, 40, W, W * 271 / 750}, "zrv_h5_none1");
        none->setIdentifier("GameServerView.none");
        addSubview(none);
        return;
    }
    // Three servers give 120 points below a heading of 50, 170 in all.
    serverView = std::make_shared<ui::View>(ui::Rect{0, 50, W, 40.0 * static_cast<double>(serverAry.size())});
    for (std::size_t i = 0; i < serverAry.size(); ++i) serverView->addSubview(row(*serverAry[i], 40.0 * static_cast<double>(i)));
    addSubview(serverView);
}

std::shared_ptr<ui::View> GameServerView::row(const GameModel& server, double y) {
    const double W = frame().width();
    // Decided once per row, so that dot, text colour, suffix and border agree.
    const bool today = isToday(server.begintime);
    const std::uint32_t colour = today ? 0xFF982C : 0x666666;
    auto r = std::make_shared<ui::View>(ui::Rect{0, y, W, 40});
    r->addSubview(Kit::imageView({20, 13, 13, 13}, today ? "zrv_home_pointColor" : "zrv_home_point"));
    auto time = Kit::label({43, 10, W - 170, 20}, 13, colour);
    std::string when = ToolClass::getDateFromTimestamp(seconds(server.begintime), "MM-dd HH:mm");
    if (today) when += "    今日";
    time->setText(when);
    time->setIdentifier("GameServerView.time");
    r->addSubview(time);
    // The pill, and the name inside its straight part: a long name is cut with "…" there.
    auto pill = std::make_shared<ui::View>(ui::Rect{W - 130, 7, 110, 26});
    pill->setCornerRadius(13);
    pill->setBorder(1, ui::Color::fromHex(today ? 0xFF982C : 0xEEEEEE));
    pill->setUserInteractionEnabled(false);
    pill->setIdentifier("GameServerView.pill");
    r->addSubview(pill);
    auto name = Kit::label({10, 0, 90, 26}, 13, colour);
    name->setTextAlignment(ui::TextAlignment::Center);
    name->setText(server.servername);
    name->setIdentifier("GameServerView.name");
    pill->addSubview(name);
    return r;
}
