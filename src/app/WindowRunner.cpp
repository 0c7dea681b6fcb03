/*
 * Connects the desktop window to the app: the hooks draw the screen for the window and turn its
 * mouse, wheel and key events into touches, drags and typing. runWindow() sizes the window from
 * the app's screen and hands both to the window's own loop. It is compiled only when QUENZO_GUI is
 * defined.
 */
#include "app/WindowRunner.h"

#ifdef QUENZO_GUI
#include <algorithm>

#include "platform/foundation/MainLoop.h"
#include "platform/gtk/PhoneWindow.h"
#include "platform/render/Assets.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Automation.h"
#include "platform/ui/Screen.h"

gtk::PhoneWindowHooks makeWindowHooks() {
    gtk::PhoneWindowHooks h;
    auto& app = ui::Application::shared();
    h.render = [](double scale) {
        // Pictures decoded from now on match the monitor the window is on.
        render::Assets::setDefaultScale(std::max(2.0, scale));
        return render::Renderer::renderScreen(scale);
    };
    h.moving = [] { return render::Renderer::lastScreenWasMoving(); };
    h.touchDown = [&app](double x, double y, double t) { app.sendTouch(ui::Touch::Phase::Began, {x, y}, t); };
    h.touchMove = [&app](double x, double y, double t) { app.sendTouch(ui::Touch::Phase::Moved, {x, y}, t); };
    h.touchUp = [&app](double x, double y, double t) { app.sendTouch(ui::Touch::Phase::Ended, {x, y}, t); };
    // A wheel notch is a short, slow drag, so scroll views move without much coasting.
    h.scroll = [](double x, double y, double dx, double dy) {
        // The finger moves against the scroll: at y 200 a dy of 30 drags up to 170, which brings
        // lower content into view.
        ui::Automation::drag({x, y}, {x - dx, y - dy}, 0.25, 4);
    };
    h.typeText = [](const std::string& text) { ui::Automation::type(text); };
    h.key = [](const std::string& key) {
        if (key == "BackSpace") ui::Automation::backspace();
        else if (key == "Return") ui::Automation::pressReturn();
    };
    return h;
}

int runWindow(double scale) {
    gtk::PhoneWindowOptions o;
    o.width = ui::Screen::width();
    o.height = ui::Screen::height();
    o.scale = scale;
    return gtk::runPhoneWindow(o, makeWindowHooks());
}
#endif
