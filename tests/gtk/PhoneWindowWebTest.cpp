/*
 * Opens a phone window, adds a web view from inside its running loop, and copies the GTK widget's
 * visibility, margins and size request into locals before closing the window. Control goes from
 * the first render callback to a posted task, then to a 1.5 s timer that takes the readings and
 * ends runPhoneWindow. The expectations run after that call returns, so they look at the copied
 * values and not at a live widget.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OwnXServer.h"
#include "platform/foundation/MainLoop.h"
#include "platform/gtk/PhoneWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#ifdef QUENZO_GUI
#include <gtk/gtk.h>

#include "platform/gtk/WebViewGtk.h"
#endif

using foundation::MainLoop;

// While the window is open, web views are real WebKitGTK views laid over the drawing at their frame
// in the window's pixels; once it closes they are the headless stand-in again.
TEST(PhoneWindowWebTest, WebViewsAreRealPagesAtTheirFrameWhileTheWindowIsOpen) {
#ifndef QUENZO_GUI
    GTEST_SKIP() << "built without the window";
#else
    switch (runOnOwnXServer("PhoneWindowWebTest.*")) {
        case XServerRun::Skipped: GTEST_SKIP() << "no xvfb-run";
        case XServerRun::Done: return;
        case XServerRun::Here: break;
    }
    auto& loop = MainLoop::main();
    loop.reset(false);
    loop.adoptCurrentThread();
    ui::Application::shared().reset();
    auto window = ui::Window::create(ui::Rect(0, 0, 375, 812));
    window->makeKeyAndVisible();

    std::shared_ptr<web::WebView> page;
    GtkWidget* widget = nullptr;
    bool visible = false;
    int marginStart = -1, marginTop = -1, width = -1, height = -1;
    gtk::PhoneWindowOptions o;
    o.title = "quenzo-web-window-test";
    o.zoom = 2;
    gtk::PhoneWindowHooks h;
    int frames = 0;
    h.render = [&](double scale) {
        // Render can run many times, so the counter lets only the first frame start the scenario.
        // Posting it lets render return its surface before the view tree changes.
        if (frames++ == 0)
            loop.post([&] {
                page = web::WebView::create(ui::Rect(10, 100, 200, 300));
                widget = web::gtkWidgetOf(page);
                window->addSubview(page);
                page->loadHTML("<html><body>page</body></html>", "");
                loop.after(1.5, [&] {
                    // Without a real widget the readings keep their starting values, and the null
                    // check after the run reports the cause.
                    if (widget) {
                        visible = gtk_widget_get_visible(widget);
                        marginStart = gtk_widget_get_margin_start(widget);
                        marginTop = gtk_widget_get_margin_top(widget);
                        gtk_widget_get_size_request(widget, &width, &height);
                    }
                    gtk::closePhoneWindow();
                });
            });
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(375 * scale), int(812 * scale));
    };
    loop.after(90, [] { gtk::closePhoneWindow(); });  // a safety net
    EXPECT_EQ(gtk::runPhoneWindow(o, h), 0);
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(visible);
    // The zoom of 2 doubles the frame (10, 100, 200, 300): margins 20 and 200, size 400 by 600.
    EXPECT_EQ(marginStart, 20);
    EXPECT_EQ(marginTop, 200);
    EXPECT_EQ(width, 400);
    EXPECT_EQ(height, 600);
    // The window is gone: new pages are the stand-in.
    EXPECT_EQ(web::gtkWidgetOf(web::WebView::create(ui::Rect(0, 0, 10, 10))), nullptr);
    page.reset();
    window.reset();
    ui::Application::shared().reset();
    loop.reset(true);
#endif
}
