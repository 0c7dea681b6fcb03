#pragma once
// The task screens in the launched app against scripted replies: the "赚金" tab, screens pushed on
// its container, and what the server was asked.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/LoginVC.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "support/AppFixture.h"

namespace points {
using test::has;
using test::ok;
using test::refused;
using test::textsIn;
}  // namespace points

class PointsFixture : public test::AppFixture {
protected:
    // Opens the "赚金" tab as a person does.
    void openTab() {
        ASSERT_TRUE(h.tap("赚金"));
        settle();
    }
    void popTop() {
        nav()->pop(false);
        settle();
    }
    // The alert on show, if any.
    std::shared_ptr<ui::AlertController> alert() {
        return std::dynamic_pointer_cast<ui::AlertController>(h.currentVC());
    }
};
