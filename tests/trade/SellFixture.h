#pragma once
// The sell form and its helpers in the launched app, driven as a seller does: the choose screens,
// the text editor, the picture grid with pictures from the photo library, the rules overlay and the
// confirmation sheet, against scripted replies.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TradeFixture.h"
#include "data/UserModel.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/PackageImages.h"
#include "platform/ui/Automation.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/TextField.h"
#include "support/DoneTyping.h"
#include "trade/TradeSellAccountVC.h"

namespace sell {
inline Json game(const std::string& id, const std::string& name) {
    return Json{{"gameid", id}, {"gamename", name}, {"game_type", 1}, {"gameicon", ""}};
}
inline Json sub(const std::string& user, const std::string& shown, Json total) {
    return Json{{"xh_username", user}, {"xh_showname", shown}, {"total", std::move(total)}};
}
// An own listing as trade_goods_info sends it, with `kept` stored pictures (pid 900 + n).
inline Json listing(int gid, int kept) {
    Json pics = Json::array();
    for (int i = 0; i < kept; ++i)
        pics.push_back(Json{{"pid", 900 + i}, {"pic_path", ""}, {"pic_width", 360}, {"pic_height", 640}});
    return trade::ok(Json{{"gid", gid},
                          {"gameid", "1002"},
                          {"gamename", "剑影江湖"},
                          {"xh_username", "xh1002a"},
                          {"xh_showname", "剑影一号"},
                          {"server_info", "双线1服"},
                          {"goods_price", 168},
                          {"goods_title", "月卡号每天领钻"},
                          {"goods_description", ""},
                          {"xh_passwd", "pw8866"},
                          {"is_seller", 1},
                          {"goods_status", 3},
                          {"pic_list", std::move(pics)}});
}
}  // namespace sell

class SellFixture : public TradeFixture {
protected:
    void SetUp() override {
        TradeFixture::SetUp();
        user = signIn();
        user->mob = "13800138000";
        render::PackageImages::install();
        const auto photos = h.home() / "Photos";
        std::filesystem::create_directories(photos);
        // Pictures told apart by their widths.
        for (int i = 0; i < 9; ++i)
            render::writePng(*ui::Image::make(20 + 10 * i, 20, 0xFF3366CCu),
                             photos / (std::string(1, char('a' + i)) + ".png"));
        ui::PhotoLibrary::setFolder(photos.string());
        h.reply("trade_user_game", trade::ok(Json::array({sell::game("1001", "星河战纪"), sell::game("1002", "剑影江湖")})));
        h.reply("trade_user_xhlist",
                trade::ok(Json::array({sell::sub("xa", "小号甲", 1288.5), sell::sub("xb", "小号乙", 66)})));
        h.reply("trade_get_code", trade::ok(""));
        h.reply("trade_goods_add", trade::ok(""));
        h.reply("trade_goods_edit", trade::ok(""));
    }
    void TearDown() override { ui::PhotoLibrary::setFolder({}); }

    // A new listing's form with the rules closed.
    std::shared_ptr<TradeSellAccountVC> openPublish(bool closeRules = true) {
        form = push(std::make_shared<TradeSellAccountVC>());
        if (closeRules) {
            tapId("TradeRuleView1.tick");
            tapId("TradeRuleView1.know");
        }
        return form;
    }
    std::shared_ptr<TradeSellAccountVC> openModify(int gid) {
        auto vc = std::make_shared<TradeSellAccountVC>();
        vc->setType("modify");
        vc->setGid(gid);
        form = push(vc);
        return form;
    }
    std::shared_ptr<ui::TextField> field(const std::string& name) {
        return std::dynamic_pointer_cast<ui::TextField>(byId("TradeSellAccountVC." + name));
    }
    std::string text(const std::string& name) {
        auto f = field(name);
        return f ? f->text() : "<none>";
    }
    // Taps a typed row and types into it (after emptying it).
    void typeInto(const std::string& name, const std::string& typed) {
        auto f = field(name);
        ASSERT_TRUE(f) << name;
        tapView(f, 0.3);
        ui::Automation::backspace(static_cast<int>(f->text().size()) + 1);
        ui::Automation::type(typed);
        settle(0.3);
    }
    // The game list's row, then the sub-account's row, then the confirmation.
    void chooseGame(int gameRow = 1, int subRow = 0) {
        throttle();
        tapView(field("gameText"), 1);
        tapView(cellOf("TradeChooseGameCell", gameRow), 1);
        tapView(cellOf("TradeChooseSubAccountCell", subRow));
        throttle();
        tapId("TradeChooseSubAccountVC.sure", 1);
    }
    ui::ViewPtr cellOf(const std::string& cls, int row) {
        auto all = ui::Automation::findByClass(cls);
        std::vector<ui::ViewPtr> shown;
        for (auto& v : all)
            if (ui::Automation::isVisible(*v)) shown.push_back(v);
        std::sort(shown.begin(), shown.end(), [](const ui::ViewPtr& a, const ui::ViewPtr& b) {
            return ui::Automation::visibleRect(*a).y() < ui::Automation::visibleRect(*b).y();
        });
        return row < static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(row)] : nullptr;
    }
    // Opens the editor of a row, types and saves.
    void edit(const std::string& name, const std::string& typed) {
        throttle();
        tapView(field(name), 1);
        ui::Automation::type(typed);
        settle(0.3);
        tapId("TradeSetGoodsTitleOrDesVC.save", 1);
    }
    // Picks up to n new pictures in all: the picker comes back with the earlier ones ticked.
    void pick(int n) {
        auto add = byId("LPDQuote.add");
        ASSERT_TRUE(add);
        const int already = form && form->pickerView ? static_cast<int>(form->pickerView->selectedPhotos.size()) : 0;
        tapView(add, 1);
        for (int i = already; i < n; ++i) {
            ui::Automation::tap(byId("photo_" + std::to_string(i)));
            h.advance(0.2);
        }
        ASSERT_TRUE(h.tap("完成(" + std::to_string(n) + ")"));
        settle(1);
    }
    void sell() {
        throttle();
        tapId("TradeSellAccountVC.sell", 1);
    }
    // The newest toast still on screen ("" when none).
    std::string lastToast() {
        auto boxes = ui::Automation::findByIdentifier("toast");
        if (boxes.empty()) return "";
        for (const auto& v : boxes.back()->subviews())
            if (auto l = std::dynamic_pointer_cast<ui::Label>(v)) return l->text();
        return "";
    }
    // Lets the toasts on screen fade away.
    void fadeToasts() {
        h.advance(3.5);
        h.idle();
    }
    void doneTyping() { test::doneTyping(); }
    bool sheetShown() { return byId("TradeContainSellView") != nullptr; }
    // Ticks the sheet's terms, types the code and confirms.
    void confirmSheet(const std::string& code) {
        throttle();
        tapId("TradeContainSellView.tick");
        tapView(byId("TradeContainSellView.code"), 0.3);
        ui::Automation::type(code);
        doneTyping();
        throttle();
        tapId("TradeContainSellView.contain", 1);
    }

    std::shared_ptr<UserModel> user;
    std::shared_ptr<TradeSellAccountVC> form;
};
