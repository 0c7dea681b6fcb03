#pragma once
// The prize screens (form, result, detail and the verification pop-ups) in the launched app, on the
// home tab's container, against scripted replies; the app's clock stands at a fixed time so the
// application ages are exact.
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "BTFormFixture.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/TextView.h"
#include "rebate/ApplyDetailVC.h"
#include "rebate/H5ApplyDetailVC.h"
#include "support/DoneTyping.h"

namespace prize {
using btform::ok;
using btform::refused;

constexpr std::int64_t kNow = 1800000000;  // the app's clock in these tests

// A prize application as the server holds it, made `age` seconds ago.
inline Json record(std::int64_t age, const std::string& fankui = "0", const std::string& type = "1") {
    return Json{{"id", "5001"},          {"gamename", "仙境传说"},     {"username_appshow", "玩家甲"},
                {"chongzhijine", "328"}, {"chongzhiriqi", "2027-01-01"}, {"youxiqufu", "一区"},
                {"jueseming", "剑客"},   {"jueseid", "9527"},            {"addtime", std::to_string(kNow - age)},
                {"user_beizhu", "谢谢"}, {"type", type},                 {"fankui_type", fankui},
                {"fankui_shuoming", ""}, {"fankui_email", ""},           {"dahuishuoming", nullptr}};
}
constexpr std::int64_t kDay = 86400;
}  // namespace prize

class PrizeFixture : public BTFormFixture {
protected:
    void SetUp() override {
        BTFormFixture::SetUp();
        setNow(prize::kNow);
        signIn();
    }
    static void setNow(std::int64_t t) {
        auto& loop = foundation::MainLoop::main();
        loop.setVirtualWallStart(static_cast<double>(t) - loop.now());
    }
    // The detail of one application, opened as the records open it.
    template <class VC = H5ApplyDetailVC>
    std::shared_ptr<VC> openDetail(const Json& record, std::int32_t gameType = 3) {
        h.reply("jianglishenqing_list", prize::ok(record));
        // The ages count from the moment the card is built.
        setNow(prize::kNow);
        auto vc = std::make_shared<VC>();
        vc->setAid(foundation::member(record, "id").is_string() ? record["id"].template get<std::string>() : "");
        if constexpr (std::is_same_v<VC, H5ApplyDetailVC>) vc->setGame_type(gameType);
        return push(vc);
    }
    static std::shared_ptr<ui::Button> checkBtn() { return byIdAs<ui::Button>("H5ApplyDetailVC.check"); }
    static std::string checkTitle() {
        auto b = checkBtn();
        return b ? b->currentTitle() : "<none>";
    }
    // Which pop-up lies over the container: "tip", "form", "state" or "".
    std::string popup() {
        if (h.shows("温馨提示", true)) return "tip";
        if (byId("ApplyCheckView.question")) return "form";
        if (byId("ApplyCheckedView.description")) return "state";
        return "";
    }
    void closePopups() {
        for (const auto& v : allById("OverlayView.card")) {
            if (auto o = v->superview()) o->removeFromSuperview();
        }
        h.idle();
    }
    // Taps a field or text view and types.
    void typeInto(const std::string& id, const std::string& text) {
        test::doneTyping();
        tapId(id, 0.3);
        ui::Automation::type(text);
        h.idle();
    }
    static std::shared_ptr<ui::TextView> textView(const std::string& id) { return byIdAs<ui::TextView>(id); }
    // The parameter string as sent, without the device's random advertising id.
    static std::string params(const devserver::RecordedRequest& r) {
        std::string p = r.paramString;
        auto at = p.find("&idfa=");
        if (at != std::string::npos) p.erase(at, p.find('&', at + 1) - at);
        return p;
    }
};
