/*
 * Gives UI tests a known start on process-wide objects: the loop, notification centre, screen
 * profile and application are set up before a fresh key window is shown, and teardown drops that
 * window before it resets the application and the loop.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

// A key window of the default phone on the virtual clock.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        foundation::MainLoop::main().reset(true);
        foundation::NotificationCenter::defaultCenter().reset();
        // Chosen before the window is created, so the window never exists under a profile set
        // earlier.
        ui::Screen::setProfile(ui::DeviceProfile::notched());
        ui::Application::shared().reset();
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override {
        window.reset();
        ui::Application::shared().reset();
        foundation::MainLoop::main().reset(true);
    }
    ui::View& root() { return *window; }
    std::shared_ptr<ui::Window> window;
};
