#pragma once
// Draws a view tree with Cairo and Pango: backgrounds, per-corner radii, per-side and dashed
// borders, shadows, clipping, gradient layers and gradient masks, transforms and alpha, then each
// class's own content (labels, images, buttons, ...) through a registry of drawers, so toolkit
// classes added later bring their drawing without touching the walk.
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>

#include "platform/ui/EditableText.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewStyle.h"

namespace ui {
class ScrollView;
class View;
}

namespace render {

struct DrawContext {
    double scale = 1;  // device pixels per point of the target
};

class Renderer {
public:
    // Content drawn in the view's own coordinates after its background and gradients, before its
    // subviews (clipped when the view clips); overlay after the subviews, before the border.
    using DrawFn = std::function<void(cairo_t*, ui::View&, const DrawContext&)>;

    struct Options {
        double scale = 2;
        bool statusBar = true;         // the phone's status bar over the top of the window
        bool lightStatusBar = false;   // white status bar text (over dark or coloured bars)
        bool opaqueBackground = true;  // white behind the tree (a window); off for a single view
    };

    // Draws `view` (in its superview's coordinates) and its subtree into cr, whose user space is points.
    static void drawView(cairo_t* cr, ui::View& view, const DrawContext& context);
    // The whole tree of a root view (a window) as it would be on the screen, size of its frame.
    static cairo_surface_t* renderSurface(ui::View& root, const Options& options);
    // The same into an image surface of that size that the caller keeps (frame after frame).
    static void drawSurface(ui::View& root, const Options& options, cairo_surface_t* target);
    static ui::ImagePtr renderImage(ui::View& root, const Options& options);
    static bool writePng(ui::View& root, const std::filesystem::path& path, const Options& options);
    // The whole content of a scroll view as one picture (a shared snapshot of a list): drawn from
    // offset 0 with the frame grown to the content size, so a table lays out every row; not opaque,
    // at the screen's scale, or lower when a side would pass Cairo's limit. Offset, frame and rows
    // are put back; refresh controls and scroll indicators are left out. Null for empty content.
    static ui::ImagePtr renderContent(ui::ScrollView& scrollView);
    // Cairo's largest image side, in pixels.
    static constexpr int maxImageSide = 32767;
    // Every visible window of the application, back to front, with the status bar as the app set
    // it: what the phone's screen shows. Screen-sized, at `scale`.
    static cairo_surface_t* renderScreen(double scale);
    // The same into a screen-sized image surface the caller keeps.
    static void drawScreen(cairo_surface_t* target, double scale);
    static bool writeScreenPng(const std::filesystem::path& path, double scale);
    // Whether the last screen drawn had something in motion (an animation, a spinner), so a window
    // should draw again at the next frame; drawers of moving things call requestNextFrame().
    static bool lastScreenWasMoving();
    static void requestNextFrame();
    // Drops what frames keep for the next (scaled pictures, shadows' masks, blurred backdrops,
    // labels' layouts): the next frame makes everything anew.
    static void dropKeptFrames();

    // Registers drawing for T and its subclasses: a drawer for a view's exact class wins, else the
    // latest one registered for a base (so register a subclass's after its base's). Either may be empty.
    template <class T>
    static void addDrawer(DrawFn content, DrawFn overlay = {}) {
        addDrawer(std::type_index(typeid(T)), [](ui::View& v) { return dynamic_cast<T*>(&v) != nullptr; },
                  std::move(content), std::move(overlay));
    }
    static void addDrawer(std::type_index type, std::function<bool(ui::View&)> matches, DrawFn content, DrawFn overlay);

    // Helpers for drawers.
    static void roundedRectPath(cairo_t* cr, const ui::Rect& r, double radius, unsigned corners = ui::AllCorners);
    static void setColor(cairo_t* cr, const ui::Color& c);
    // Draws the picture filling `dest` (points).
    static void drawImage(cairo_t* cr, const ui::Image& image, const ui::Rect& dest, double alpha = 1);
    static void drawLinearGradient(cairo_t* cr, const ui::Gradient& g);
    // Blurs what is already drawn under `r` (the light blur of a frosted bar), then tints it.
    static void blurBackdrop(cairo_t* cr, const ui::Rect& r, double radius, const ui::Color& tint);
    // The status bar (time and battery) across the top of a window `width` points wide.
    static void drawStatusBar(cairo_t* cr, double width, double height, bool lightContent);
    // The on-screen keyboard in `frame` (screen points): letter keys, or a digit pad for the number
    // keyboards, with the return key named after its type.
    static void drawKeyboard(cairo_t* cr, const ui::Rect& frame, ui::KeyboardType type, ui::ReturnKeyType returnKey);
};

}  // namespace render
