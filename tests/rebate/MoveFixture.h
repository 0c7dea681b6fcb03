#pragma once
// The transfer screens in the launched app: the home, a game's tiers, the form, an application and
// the points record, against scripted replies of the dev server.
#include <string>

#include "BTFormFixture.h"

namespace move {
using btform::ok;
using btform::refused;

inline Json game(const std::string& id, int kind, const std::string& name, const std::string& discount = "") {
    return Json{{"id", "9" + id},         {"gameid", id}, {"gamename", name}, {"game_type", kind},
                {"genre_name", "角色扮演"}, {"discount", discount}, {"gameicon", ""}};
}
inline Json application(const std::string& indexId, const std::string& name, const std::string& endtime) {
    return Json{{"index_id", indexId}, {"gamename", name}, {"endtime", endtime}, {"gameicon", ""}};
}
// A home reply: three games of the three kinds and one application unless the log is given.
inline Json home(Json log = Json::array({application("501", "星河战纪", "1765000000")}), Json points = "1200") {
    Json games = Json::array({game("11", 1, "剑影江湖"), game("12", 2, "星河战纪", "3.8"), game("13", 3, "萌宠消消乐")});
    Json data{{"transfer_reward_list", games}, {"user_points", std::move(points)}};
    data["apply_log"] = std::move(log);
    return data;
}
}  // namespace move

class MoveFixture : public BTFormFixture {
protected:
    static ui::Rect rectOf(const ui::ViewPtr& v) { return v ? ui::Automation::visibleRect(*v) : ui::Rect{}; }
    static std::string textOf(const std::string& id) {
        auto l = byIdAs<ui::Label>(id);
        return l ? l->text() : std::string("<none>");
    }
};
