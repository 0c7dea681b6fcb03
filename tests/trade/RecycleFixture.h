#pragma once
// The recycling screens (and the gold withdrawal) in the launched app: pushed onto the selected
// tab's container against scripted replies on the dev server, driven through the automation
// interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "support/AppFixture.h"

namespace recycle {
using test::ok;
using test::refused;
inline Json sub(const std::string& user, const std::string& shown, Json paytotal) {
    return Json{{"username", user}, {"xh_showname", shown}, {"paytotal", std::move(paytotal)}};
}
inline const Json kCard = {{"bank_name", "招商银行"}, {"bank_num", "6225880012345678"}, {"real_name", "张三"}};
}  // namespace recycle

class RecycleFixture : public test::AppFixture {
protected:
    static std::string textOf(const std::string& id) {
        auto l = byIdAs<ui::Label>(id);
        return l ? l->text() : std::string("<none>");
    }
};
