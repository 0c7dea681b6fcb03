#pragma once
// The BT rebate form, its pickers and the status screen in the launched app: pushed onto the home
// tab's container against scripted replies on the dev server, driven through the automation
// interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "kit/OverlayView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "support/AppFixture.h"

namespace btform {
using test::ok;
using test::refused;
inline Json entry(const std::string& server, const std::string& role, const std::string& roleId) {
    return Json{{"youxiqufu", server}, {"jueseming", role}, {"jueseid", roleId}};
}
}  // namespace btform

class BTFormFixture : public test::AppFixture {
protected:
    // The view overlays of the home tab cover.
    std::shared_ptr<ui::View> host() { return nav()->view(); }
    static std::vector<ui::ViewPtr> allById(const std::string& id) { return ui::Automation::findByIdentifier(id); }
};
