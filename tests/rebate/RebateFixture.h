#pragma once
// The rebate screens in the launched app: pushed onto the home tab's container against scripted
// replies on the dev server, driven through the automation interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "account/LoginVC.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "support/AppFixture.h"

namespace rebate {
using test::ok;
using test::refused;
}  // namespace rebate

class RebateFixture : public test::AppFixture {
protected:
    // Pulls a list down past its header and lets go.
    void pullDown(const std::shared_ptr<ui::TableView>& t) {
        t->setContentOffset({0, t->minContentOffset().y}, false);
        auto r = ui::Automation::visibleRect(*t);
        const double x = r.midX(), y = r.y() + 20;
        ui::Automation::drag({x, y}, {x, y + 250}, 0.6, 20);
        h.idle();
        h.advance(0.5);
    }
    // The shown label whose text starts with `prefix`.
    static std::shared_ptr<ui::Label> labelStarting(const std::string& prefix) {
        for (const auto& v : ui::Automation::findByClass("Label")) {
            auto l = std::dynamic_pointer_cast<ui::Label>(v);
            if (l && l->text().rfind(prefix, 0) == 0) return l;
        }
        return nullptr;
    }
};
