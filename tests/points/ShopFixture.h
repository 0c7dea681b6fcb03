#pragma once
// The points shop in the launched app: shop items as the server sends them, the shop opened on the
// current tab's container, its grid, and the exchange sheet laid over it.
#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "PointsFixture.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/CollectionView.h"
#include "points/PointExchangeView.h"
#include "points/PointShopCell.h"
#include "points/PointShopVC.h"

namespace shop {
using points::ok;
using points::refused;
using ui::Automation;

inline Json package(int gid, int price, const std::string& name = "100金币") {
    return Json{{"goods_type", 4}, {"gid", gid}, {"goods_name", name}, {"goods_intergral", price},
                {"goods_pic", "http://127.0.0.1:1/p" + std::to_string(gid) + ".png"}};
}
inline Json coupon(int id, int type, int gameType, Json price = 300) {
    return Json{{"goods_type", type}, {"game_type", gameType}, {"coupon_id", id}, {"coupon_name", "券" + std::to_string(id)},
                {"intergral", price}, {"goods_pic", "http://127.0.0.1:1/c" + std::to_string(id) + ".png"},
                {"use_cdt", "满100元可用"}, {"expiry", "30天"}, {"range", "仙剑奇缘、神域战纪"}};
}
// The shop's points are those of intergral_flush unless a case says otherwise: the two replies may
// come in either order.
inline Json mall(Json goods, Json ads = Json::array(), const std::string& points = "2400") {
    return ok({{"goods_list", std::move(goods)}, {"goods_ad_list", std::move(ads)}, {"intergral", points}});
}
inline Json ad(const std::string& pageType) {
    return Json{{"ad_pic", "http://127.0.0.1:1/b.png"}, {"page_type", pageType}, {"param", Json::object()}};
}

class ShopFixture : public PointsFixture {
protected:
    void SetUp() override {
        PointsFixture::SetUp();
        h.reply("intergral_task_center", ok({{"is_login", 1}, {"user_level", 1}}));
        h.reply("intergral_mall", mall({package(1, 1000), coupon(901, 1, 0)}));
        h.reply("intergral_flush", ok({{"intergral", "2400"}}));
    }
    std::shared_ptr<PointShopVC> openShop() {
        auto shop = push(std::make_shared<PointShopVC>());
        settle(1);
        return shop;
    }
    std::string pointsShown() {
        auto l = std::dynamic_pointer_cast<ui::Label>(byId("PointShopVC.points"));
        return l ? l->text() : "";
    }
    std::shared_ptr<ui::CollectionView> grid() {
        return std::dynamic_pointer_cast<ui::CollectionView>(byId("PointShopVC.grid"));
    }
    std::vector<std::shared_ptr<PointShopCell>> cells() {
        std::vector<std::shared_ptr<PointShopCell>> out;
        for (auto& v : Automation::findByClass("PointShopCell"))
            if (Automation::isVisible(*v)) out.push_back(std::static_pointer_cast<PointShopCell>(v));
        std::sort(out.begin(), out.end(), [](auto& a, auto& b) {
            return a->frame().y() != b->frame().y() ? a->frame().y() < b->frame().y() : a->frame().x() < b->frame().x();
        });
        return out;
    }
    std::shared_ptr<PointExchangeView> sheet() {
        return std::dynamic_pointer_cast<PointExchangeView>(Automation::first(Automation::findByClass("PointExchangeView")));
    }
    // Runs what the loop has until the condition holds, without waiting for requests still held.
    bool pumpUntil(const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < until) {
            foundation::MainLoop::main().processDue();
            std::this_thread::yield();
        }
        return done();
    }
};

}  // namespace shop
