/*
 * Puts one welfare view at a time under test and turns its delegate callbacks into plain strings a
 * test can compare. SetUp pushes an empty screen and creates one recorder; place() then attaches a
 * section to both. User actions reach the recorder through the delegate interfaces, which append
 * to its call list and in some cases keep the model passed along. The static helpers build the
 * JSON and game models that feed the views.
 */
#pragma once
// The welfare sections and tabs on a plain screen of the home tab's container (so pop-ups land on
// the screen on top), with a delegate that records what each section asks for.
#include <memory>
#include <string>
#include <vector>

#include "DetailFixture.h"
#include "game/BTWelfareScroll.h"
#include "game/ChargeActView.h"
#include "game/GameInfoView.h"
#include "game/GameServerView.h"
#include "game/GameWelfareScroll.h"
#include "game/GiftView.h"
#include "game/RebateView.h"
#include "game/RecoGameView.h"
#include "game/WelfareView.h"
#include "platform/ui/Screen.h"
#include "shell/BaseVC.h"

// Everything the sections and the tabs may ask of their delegate, as "name arg".
class WelfareRecorder : public ChargeActViewDelegate,
                        public WelfareViewDelegate,
                        public RebateViewDelegate,
                        public GameInfoViewDelegate,
                        public GiftViewDelegate,
                        public RecoGameViewDelegate,
                        public BTWelfareScrollDelegate,
                        public GameWelfareScrollDelegate {
public:
    // Entries stay in arrival order. The "bt " and "tab " prefixes tell a callback forwarded by a
    // whole tab from the same one sent by a single section, as in "login", "bt login" and "tab
    // login".
    std::vector<std::string> calls;
    // Grows only with "more" entries, so its indexes do not line up with calls: after "login" and
    // then "more x", the value for x is changes[0] while its text is calls[1].
    std::vector<double> changes;
    // Set only by giftView_toGiftDetail; the "bt detail" and "tab detail" callbacks record the
    // card id alone. Null until then, and a later call replaces it.
    std::shared_ptr<GiftModel> gift;
    // Shared by the "act" and "tab act" callbacks, so the last one wins; "bt act" leaves it as it
    // was.
    std::shared_ptr<ActModel> act;
    // Kept only by the "game" callback, not by "bt game" or "tab game".
    std::shared_ptr<GameModel> game;

    // The title is read straight from the pointer, so a section must pass a real model here; a
    // null one would crash the test instead of being recorded.
    void chargeActView_to_actDetail(std::shared_ptr<ActModel> a, ChargeActView&) override {
        act = a;
        calls.push_back("act " + a->title);
    }
    void chargeActView_showMore(double d, const std::string& name, ChargeActView&) override { change(d, name); }
    void showMoreWelfare(double d, const std::string& name) override { change(d, name); }
    void showMoreRebate(double d, const std::string& name) override { change(d, name); }
    void rebateView_toApply() override { calls.push_back("apply"); }
    void gameInfoView_showMore(double d, const std::string& name) override { change(d, name); }
    void giftView_toLogin() override { calls.push_back("login"); }
    void giftView_toBindMobile() override { calls.push_back("bind"); }
    void giftView_toMyGift() override { calls.push_back("mygift"); }
    void giftView_toGiftDetail(std::shared_ptr<GiftModel> g) override {
        gift = g;
        calls.push_back("detail " + g->cardid);
    }
    void giftView_showMore(double d, const std::string& name) override { change(d, name); }
    void recoGameView_to_gameDetial(std::shared_ptr<GameModel> g) override {
        game = g;
        calls.push_back("game " + g->gameid);
    }
    void btWelfareScroll_toApplyRebate() override { calls.push_back("bt apply"); }
    void btWelfareScroll_toActDetail(std::shared_ptr<ActModel> a) override { calls.push_back("bt act " + a->title); }
    void btWelfareScroll_toLogin() override { calls.push_back("bt login"); }
    void btWelfareScroll_toBindMobile() override { calls.push_back("bt bind"); }
    void btWelfareScroll_toMyGift() override { calls.push_back("bt mygift"); }
    void btWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> g) override { calls.push_back("bt detail " + g->cardid); }
    void btWelfareScroll_toGameDetail(std::shared_ptr<GameModel> g) override { calls.push_back("bt game " + g->gameid); }
    void gameWelfareScroll_toTask(std::shared_ptr<GameModel> g) override { calls.push_back("task " + g->gameid); }
    void gameWelfareScroll_toIntroduceDiscount() override { calls.push_back("discount"); }
    void gameWelfareScroll_toAccountRecovery(std::shared_ptr<GameModel> g) override { calls.push_back("recycle " + g->gameid); }
    void gameWelfareScroll_toApplyPrize(std::shared_ptr<GameModel> g) override { calls.push_back("prize " + g->gameid); }
    void gameWelfareScroll_toActDetail(std::shared_ptr<ActModel> a) override {
        act = a;
        calls.push_back("tab act " + a->title);
    }
    void gameWelfareScroll_toLogin() override { calls.push_back("tab login"); }
    void gameWelfareScroll_toBindMobile() override { calls.push_back("tab bind"); }
    // Unlike the other two "mygift" callbacks this one carries a game, so its entry ends with the
    // game id.
    void gameWelfareScroll_toMyGift(std::shared_ptr<GameModel> g) override { calls.push_back("tab mygift " + g->gameid); }
    void gameWelfareScroll_toGiftDetail(std::shared_ptr<GiftModel> g) override { calls.push_back("tab detail " + g->cardid); }
    void gameWelfareScroll_toGameDetail(std::shared_ptr<GameModel> g) override { calls.push_back("tab game " + g->gameid); }
    void gameWelfareScroll_toGameVochers(std::shared_ptr<GameModel> g) override { calls.push_back("vouchers " + g->gameid); }

private:
    // Common end of every show-more callback. Both lists are appended together, which keeps the
    // n-th change paired with the n-th "more" entry.
    void change(double d, const std::string& name) {
        changes.push_back(d);
        calls.push_back("more " + name);
    }
};

class WelfareFixture : public DetailFixture {
protected:
    // The base set-up has to come first, since the push relies on the navigation it prepares. The
    // push is not animated, and settle() runs before any test adds a view. A new recorder each
    // time means no calls carry over between tests.
    void SetUp() override {
        DetailFixture::SetUp();
        screen = std::make_shared<BaseVC>();
        nav()->push(screen, false);
        settle();
        recorder = std::make_shared<WelfareRecorder>();
    }
    // A section on the screen, filling its width from the top of the content (under the bar).
    template <class V>
    std::shared_ptr<V> place(std::shared_ptr<V> v) {
        // Only the size of the section's own frame survives: one created at {0, 0, W(), 125} ends
        // up at {0, 88, W(), 125}. The caller therefore has to create it with the full width.
        ui::Rect f = v->frame();
        v->setFrame({0, 88, f.width(), f.height()});
        screen->view()->addSubview(v);
        // The delegate is set last, so anything the section reports while being created or added
        // is not recorded.
        v->setDelegate(recorder);
        return v;
    }
    static std::shared_ptr<GameModel> game(const Json& fields) { return GameModel::modelWithDict(fields); }
    // Asked afresh on each call and not stored, so frames follow the screen width in force at that
    // moment.
    static double W() { return ui::Screen::width(); }
    // A gift pack as the server sends one.
    static Json pack(const std::string& id, int type, const std::string& all, const std::string& got) {
        // The counts are strings while the type is a number. The id is also part of the name, so
        // pack("7", ...) is shown as "礼包7" and several packs can be told apart by text.
        return Json{{"cardid", id},       {"cardname", "礼包" + id}, {"cardcountall", all},
                    {"cardcountget", got}, {"card_type", type},      {"cardcontent", "元宝x100"},
                    {"cardusage", "游戏内兑换"}, {"youxiaoqi", "2026-12-31"}, {"label", "充值送"}};
    }
    static Json entries(int n, const std::string& prefix = "活动") {
        Json list = Json::array();
        // Only entry 0 is flagged newest: entries(3) gives "活动0" with the flag and "活动1" and "活动2"
        // without it. A count of zero gives an empty array, not null.
        for (int i = 0; i < n; ++i)
            list.push_back({{"id", std::to_string(i)}, {"title", prefix + std::to_string(i)}, {"title2", "标"},
                            {"is_newest", i == 0 ? "1" : "0"}, {"url", "https://example.invalid/" + std::to_string(i)}});
        return list;
    }

    std::shared_ptr<BaseVC> screen;
    std::shared_ptr<WelfareRecorder> recorder;
};
