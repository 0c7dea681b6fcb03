#pragma once
// The catalogue screens in the launched app against the dev server: a screen pushed onto the home
// tab, games made up per test, and what the server was asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "shell/ToolClass.h"
#include "support/AppFixture.h"

namespace catalog {

using test::ok;
using test::refused;
// n games named "<prefix>0", "<prefix>1", ... with ids from `firstId`.
inline Json games(int n, const std::string& prefix, int kind = 1, int firstId = 100) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i) {
        list.push_back(Json{{"gameid", std::to_string(firstId + i)},
                            {"gamename", prefix + std::to_string(i)},
                            {"game_type", kind},
                            {"genre_name", "角色"},
                            {"comment_count", "0"},
                            {"game_intro", "简介"}});
    }
    return list;
}

}  // namespace catalog

class CatalogFixture : public test::AppFixture {
protected:
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> vc) {
        ToolClass::pushVC(vc);
        h.advance(1);
        h.idle();
        h.advance(0.5);
        return vc;
    }
    void settle(double seconds = 1) { AppFixture::settle(seconds); }
    void back() {
        if (auto nav = h.currentVC()->navigationController()) nav->pop(false);
        h.advance(0.5);
    }
    // The values of one key over the requests of an operation, in order.
    std::vector<std::string> sent(const std::string& api, const std::string& key) const {
        std::vector<std::string> out;
        for (const auto& r : h.requests(api)) out.push_back(r.value(key).value_or("(none)"));
        return out;
    }
    void clearRequests() { h.server().clearRequests(); }
};
