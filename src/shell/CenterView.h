#pragma once
// The centre hub: the user card, gold and points, an optional festival banner, five shortcuts, six
// function tiles and a bottom bar (invitation, close, customer service). Built anew at every
// opening from what it reads once; nearly every control opens a screen elsewhere and closes the hub.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

class UserModel;
class YQView;
namespace ui {
class Label;
class ViewController;
}  // namespace ui

class CenterView : public ui::View {
public:
    // -initWithFrame: the bounds of the view the opener adds the hub to.
    static std::shared_ptr<CenterView> create(ui::Rect frame);
    explicit CenterView(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<UserModel> userModel;  // the session user when the hub was built; null: signed out
    double btnw = 0;
    double btnh = 73;
    double quickBtnh = 100;
    std::shared_ptr<ui::Label> pointTipLab;
    std::shared_ptr<ui::Label> msgNumLab;
    std::shared_ptr<ui::View> mask;
    std::shared_ptr<YQView> yqView;
    std::function<void()> switchblock;
    void setSwitchblock(std::function<void()> block) { switchblock = std::move(block); }

    void blackViewClick();
    void push(const std::shared_ptr<ui::ViewController>& vc);
    void to_login();

    // The controls.
    void to_person();
    void to_goldCharge();
    void to_signTask();
    void festivalClick();
    void to_btGuide();
    void to_msg();
    void to_detail();
    void installTool();
    void to_set();
    void to_managerDownload();
    void to_applyPrize();
    void to_turn();
    void to_kfb();
    void to_act();
    void to_webGame();
    void to_invite();
    void to_service();
    void share();
    void maskClick();

    // Kept on the class; no control reaches them.
    void to_gameHall(std::int32_t kind);
    void to_askAndQuestion();
    void to_gameDetail(std::int32_t kind, const Json& gameid);
    void to_webVC(const std::string& url);
    void to_gameCollect(const std::string& allId);
    void to_submitSuggest();
    std::shared_ptr<ui::View> createBtn1(const std::string& icon, const std::string& name, const std::string& type);

private:
    void initSubview();
    double buildHeader(ui::View& content);
    double buildBox(ui::View& content, double y);
    double buildBanner(ui::View& content, double y);
    double buildShortcuts(ui::View& content, double y);
    double buildTiles(ui::View& content, double y);
    void buildBottomBar();
    void countUnread();
    std::weak_ptr<CenterView> weakSelf();
    Json festival_;
    bool closing_ = false;
};
