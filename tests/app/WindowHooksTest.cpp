/*
 * Builds a window with a long list and a text field, then drives both through the hooks from
 * makeWindowHooks, using the main loop's own clock. The steps share one window, so each sets the
 * scroll offset it starts from. Without QUENZO_GUI the file holds no test.
 */
#include <gtest/gtest.h>

#ifdef QUENZO_GUI
#include <cairo.h>

#include "app/WindowRunner.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

// What the window hands the app, without a display: clicks, the wheel and keys reach the screen.
TEST(WindowHooksTest, AClickOnTheStatusBarTheWheelAndKeysReachTheApp) {
    auto& loop = foundation::MainLoop::main();
    loop.reset(true);
    ui::Screen::setProfile(ui::DeviceProfile::notched());
    auto& app = ui::Application::shared();
    app.reset();
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto list = std::make_shared<ui::ScrollView>(ui::Rect{0, 0, 375, 812});
    list->setContentSize({375, 5000});
    window->addSubview(list);
    auto field = ui::TextField::create({20, 100, 300, 40});
    window->addSubview(field);
    auto h = makeWindowHooks();

    list->setContentOffset({0, 900});
    // A quick tap at y 20, in the status bar, has to bring the list back from 900 to its top.
    h.touchDown(187, 20, loop.now());
    h.touchUp(187, 20, loop.now() + 0.05);
    loop.advance(1);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, 0);

    h.scroll(187, 500, 0, 120);
    loop.advance(2);
    EXPECT_GT(list->contentOffset().y, 50);

    list->setContentOffset({0, 0});
    // The point lies inside the field, which spans x 20 to 320 and y 100 to 140 and was added
    // above the list.
    h.touchDown(100, 120, loop.now());
    h.touchUp(100, 120, loop.now() + 0.05);
    ASSERT_TRUE(field->isFirstResponder());
    h.typeText("ab");
    h.key("BackSpace");
    EXPECT_EQ(field->text(), "a");

    cairo_surface_t* s = h.render(2);
    // At scale 2 the 375 by 812 screen gives 750 by 1624 pixels.
    EXPECT_EQ(cairo_image_surface_get_width(s), 750);
    EXPECT_EQ(cairo_image_surface_get_height(s), 1624);
    cairo_surface_destroy(s);
    field->resignFirstResponder();
    window.reset();
    app.reset();
    loop.reset(true);
}
#endif
