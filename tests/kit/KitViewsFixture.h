/*
 * Builds a complete simulated phone for each test and takes it down again. The main loop, screen,
 * application, keyboard and avoider are shared by the whole process, so they are reset on both
 * sides of a test to keep state from leaking into the next. Tests act on the views and then call
 * advance(), since animations move only with the virtual clock.
 */
#pragma once
// A phone on the virtual clock with one screen inside a navigation container; the screen has a
// button that counts its taps, to see what an overlay lets through.
#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/KeyboardAvoider.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

class KitViewsFixture : public ::testing::Test {
protected:
    void SetUp() override { setUpPhone(ui::DeviceProfile::notched()); }
    // A fresh phone of this kind (tests over several phones call it again).
    void setUpPhone(const ui::DeviceProfile& profile) {
        window.reset();
        belowTaps = 0;
        foundation::MainLoop::main().reset(true);
        foundation::NotificationCenter::defaultCenter().reset();
        // Set before the window and the button are made, because their layout follows the screen
        // size of this profile.
        ui::Screen::setProfile(profile);
        ui::Application::shared().reset();
        ui::Keyboard::shared().reset();
        ui::KeyboardAvoider::shared().reset();
        window = ui::Window::create();
        screen = std::make_shared<ui::ViewController>();
        nav = std::make_shared<ui::NavigationController>(screen);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // Covers everything below the top 88 points, so a touch an overlay lets through there is
        // counted.
        below = std::make_shared<ui::Button>(
            ui::Rect{0, 88, ui::Screen::width(), ui::Screen::height() - 88});
        below->setTimeInterval(-1);
        below->addAction(ui::TouchUpInside, [this](ui::Control&) { ++belowTaps; });
        screen->view()->addSubview(below);
        // Lets the first appearance settle before the test body starts.
        advance(0.5);
    }
    void TearDown() override {
        window.reset();
        ui::Application::shared().reset();
        ui::Keyboard::shared().reset();
        ui::KeyboardAvoider::shared().reset();
        // A test may have switched phones, and the profile would otherwise outlast it.
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        foundation::MainLoop::main().reset(true);
    }
    void advance(double s) { foundation::MainLoop::main().advance(s); }
    // The container's view rather than the screen's, so an overlay placed here can cover the
    // navigation bar too.
    std::shared_ptr<ui::View> host() { return nav->view(); }
    static ui::Rect onScreen(const ui::View& v) {
        ui::Rect f = v.frame();
        // A frame is relative to the parent, so the origin is converted from there: y 10 inside a
        // parent at 88 becomes 98. A view without a parent keeps its frame, and the size is never
        // converted.
        ui::Point o = v.superview() ? v.superview()->convertPointTo(f.origin, nullptr) : f.origin;
        return {o.x, o.y, f.width(), f.height()};
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::ViewController> screen;
    std::shared_ptr<ui::NavigationController> nav;
    std::shared_ptr<ui::Button> below;
    int belowTaps = 0;
};
