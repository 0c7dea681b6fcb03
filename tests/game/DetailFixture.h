#pragma once
// A detail screen opened on the home tab's container against scripted replies, with helpers to
// sign in, find views by identifier and read what is shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameDetailVC.h"
#include "game/H5GameDetailVC.h"
#include "game/MobGameDetailVC.h"
#include "platform/ui/Application.h"
#include "support/AppFixture.h"

// A game record as the server sends it; tests change what they look at.
inline Json gameRecord(const std::string& id = "1002", int type = 2) {
    return Json{{"gameid", id},
                {"gamename", "剑影江湖"},
                {"game_type", type},
                {"gameicon", ""},
                {"gamedes", "武侠动作手游"},
                {"game_intro", "独家折扣"},
                {"apksize", "213"},
                {"top_biaoqianarr", Json::array({Json{{"biaoqian", "动作"}, {"bgcolor", "#FF982C"}}})},
                {"biaoqianarr", Json::array()},
                {"comment_count", "36"},
                {"goods_count", 0},
                {"is_favorite", 0},
                {"discount", "5"},
                {"dis_discount", "0"},
                {"hide_discount_label", "0"},
                {"recycle_discount", 0},
                {"online_time", "0"},
                {"game_download", "https://h5.example/play"}};
}
using test::ok;
using test::refused;

class DetailFixture : public test::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TempData::setShowInvitationData(1);
    }

    std::shared_ptr<UserModel> signIn(const std::string& name = "alice", const std::string& token = "tk1", int uid = 7) {
        auto user = AppFixture::signIn();
        user->username = name;
        user->token = token;
        user->uid = uid;
        return user;
    }
    // What the screen presents (login, writer, player), as its root screen.
    template <class T>
    std::shared_ptr<T> presented() {
        auto n = nav();
        std::shared_ptr<ui::ViewController> p = n ? n->presentedViewController() : nullptr;
        if (!p) p = h.app()->kbVC->presentedViewController();
        if (auto pn = std::dynamic_pointer_cast<ui::NavigationController>(p)) p = pn->topViewController();
        return std::dynamic_pointer_cast<T>(p);
    }
    // Pushes a detail screen for the game and waits for its load.
    template <class T = MobGameDetailVC>
    std::shared_ptr<T> open(const std::string& gameid = "1002", bool wait = true) {
        auto vc = std::make_shared<T>();
        vc->setGameid(gameid);
        nav()->push(vc, false);
        if (wait) settle();
        return vc;
    }
    std::string labelText(const std::string& id) {
        auto l = std::dynamic_pointer_cast<ui::Label>(byId(id));
        if (!l) return "<none>";
        return l->attributedText() ? l->attributedText()->text() : l->text();
    }
    bool tapId(const std::string& id) {
        auto v = byId(id);
        if (!v) return false;
        ui::Automation::tap(v);
        settle();
        return true;
    }
};
