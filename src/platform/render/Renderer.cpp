#include "platform/render/Renderer.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/render/BoxBlur.h"
#include "platform/render/Covers.h"
#include "platform/render/DrawCache.h"
#include "platform/render/ImageCodec.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BlurView.h"
#include "platform/ui/DashedLineView.h"
#include "platform/ui/FontFiles.h"
#include "platform/ui/GradientLabel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshControl.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Responder.h"
#include "platform/ui/RichLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace render {

using ui::Color;
using ui::Rect;

namespace {

struct Drawer {
    std::type_index type;
    std::function<bool(ui::View&)> matches;
    Renderer::DrawFn content;
    Renderer::DrawFn overlay;
};

struct Registry {
    std::vector<Drawer> drawers;  // in registration order
    std::unordered_map<std::type_index, int> byType;  // resolved per concrete class; -1: none
};

Registry& registry();
void drawPicture(cairo_t* cr, const ui::Image& image, const ui::ImagePtr& picture, const Rect& dest, double alpha);
bool moving = false;  // something drawn in the current screen is in motion
bool wholeContent = false;  // a scroll view's content is being drawn as a picture: no controls
// A view whose background hides all a window draws before it (see findCover), and the views from
// the window down to it. Until the walk reaches it, views off that chain are left out, and those on
// it draw only what comes after their subviews.
const ui::View* opaqueCover = nullptr;
std::vector<const ui::View*> opaqueChain;
bool blursBackdrop(ui::View& v);

// Whole frames of the screen (drawScreen, not a shot's bands): only they keep a still view's group
// or walk the windows under a temporary cover (Covers.h).
bool wholeScreen = false;
std::uint64_t screenFrames = 0;
// What the last whole frame drew: its windows, scale and pixel size.
struct LastFrame {
    std::vector<const ui::View*> windows;
    double scale = 0;
    int width = 0, height = 0;
};
LastFrame lastFrame;

// A picture to scale for a frame still to come: its cache key and how it is made.
struct ScaleJob {
    DrawCache::Key key;
    ui::ImagePtr picture;
    cairo_matrix_t at{};
    int w = 0, h = 0;
};
// While set, drawing only lists the pictures a frame would scale and has not kept: nothing is
// drawn or scaled (the walk under a temporary cover).
std::vector<ScaleJob>* listing = nullptr;
// While listing, the letters of each text are drawn here at the frame's scale, so the frame to come
// finds their shapes made (Cairo keeps them by font and scale, not by place).
cairo_t* letterScratch = nullptr;

// A still view's kept group (setStillWhileFading): the pattern its group became, with the matrix and
// clip it was made under; laid only under the same ones.
struct StillPicture {
    std::weak_ptr<ui::View> view;
    const ui::View* raw = nullptr;
    cairo_pattern_t* group = nullptr;
    cairo_matrix_t matrix{};
    double clip[4]{};
    std::uint64_t frame = 0;  // the last whole frame that made or laid it
};
StillPicture still;

void dropStillPicture() {
    if (still.group) cairo_pattern_destroy(still.group);
    still.group = nullptr;
}

bool stillMarked(const ui::View& v) { return still.raw == &v && !still.view.expired(); }

// The clip and matrix a kept group is laid under must be those it was made under.
bool sameSpace(cairo_t* cr, const cairo_matrix_t& m, const double (&clip)[4]) {
    cairo_matrix_t now;
    cairo_get_matrix(cr, &now);
    double c[4];
    cairo_clip_extents(cr, &c[0], &c[1], &c[2], &c[3]);
    return now.xx == m.xx && now.yx == m.yx && now.xy == m.xy && now.yy == m.yy && now.x0 == m.x0 && now.y0 == m.y0 &&
           c[0] == clip[0] && c[1] == clip[1] && c[2] == clip[2] && c[3] == clip[3];
}

// The still view's kept group at `alpha`, where cr is clipped as for the group it stands for.
bool layStillPicture(cairo_t* cr, double alpha) {
    if (!still.group) return false;
    if (!sameSpace(cr, still.matrix, still.clip)) {
        dropStillPicture();
        return false;
    }
    cairo_set_source(cr, still.group);
    cairo_paint_with_alpha(cr, alpha);
    still.frame = screenFrames;
    return true;
}

void keepStillPicture(cairo_t* cr, cairo_pattern_t* group) {
    dropStillPicture();
    still.group = cairo_pattern_reference(group);
    cairo_get_matrix(cr, &still.matrix);
    cairo_clip_extents(cr, &still.clip[0], &still.clip[1], &still.clip[2], &still.clip[3]);
    still.frame = screenFrames;
}

// The drawer for a view's class: one registered for exactly its class, else the latest registered
// for a base (register a subclass's drawer after its base's), resolved once per class.
const Drawer* drawerFor(ui::View& v) {
    Registry& r = registry();
    std::type_index t(typeid(v));
    auto it = r.byType.find(t);
    if (it == r.byType.end()) {
        int best = -1;
        for (int i = int(r.drawers.size()) - 1; i >= 0; --i) {
            if (r.drawers[i].type == t) {
                best = i;
                break;
            }
            if (best < 0 && r.drawers[i].matches(v)) best = i;
        }
        it = r.byType.emplace(t, best).first;
    }
    return it->second < 0 ? nullptr : &r.drawers[it->second];
}

// A blurred backdrop as the last frames made it: the pixels it was made from and the result. A
// backdrop whose pixels are the same again (a still screen redrawn) takes the result instead of
// being blurred anew: the same input, the same pixels. Kept only while frames draw it.
struct BlurredBackdrop {
    int w = 0, h = 0, radius = 0;
    // Not zeroed when made: every byte is written before it is read.
    std::unique_ptr<unsigned char[]> before, after;
    std::size_t bytes = 0;
    std::uint64_t frame = 0;
};
std::mutex backdropsMutex;
std::vector<BlurredBackdrop> backdrops;
std::uint64_t backdropFrame = 0;
constexpr std::size_t maxBackdrops = 2;

// Blurs the w x h ARGB pixels at data (rows `stride` apart) as boxBlur does.
void blurBackdropPixels(unsigned char* data, int w, int h, int stride, int radius) {
    std::lock_guard lock(backdropsMutex);
    const std::size_t rowBytes = std::size_t(w) * 4;
    auto rows = [&](unsigned char* v, bool toTarget) {
        for (int y = 0; y < h; ++y) {
            unsigned char* t = data + std::size_t(y) * stride;
            unsigned char* c = v + rowBytes * std::size_t(y);
            if (toTarget) std::memcpy(t, c, rowBytes);
            else std::memcpy(c, t, rowBytes);
        }
    };
    BlurredBackdrop* slot = nullptr;
    for (auto& b : backdrops) {
        if (b.w != w || b.h != h || b.radius != radius) continue;
        bool same = true;
        for (int y = 0; y < h && same; ++y)
            same = std::memcmp(data + std::size_t(y) * stride, b.before.get() + rowBytes * std::size_t(y), rowBytes) == 0;
        if (same) {
            rows(b.after.get(), true);
            b.frame = backdropFrame;
            return;
        }
        if (!slot || b.frame < slot->frame) slot = &b;
    }
    if (!slot && backdrops.size() < maxBackdrops) slot = &backdrops.emplace_back();
    if (!slot) {
        slot = &backdrops.front();
        for (auto& b : backdrops)
            if (b.frame < slot->frame) slot = &b;
    }
    slot->w = w;
    slot->h = h;
    slot->radius = radius;
    slot->frame = backdropFrame;
    if (slot->bytes != rowBytes * std::size_t(h)) {
        slot->bytes = rowBytes * std::size_t(h);
        slot->before.reset(new unsigned char[slot->bytes]);
        slot->after.reset(new unsigned char[slot->bytes]);
    }
    rows(slot->before.get(), false);
    boxBlur(data, w, h, stride, 4, radius);
    rows(slot->after.get(), false);
}

// The phases of the shadows drawn off the grid in this frame and the last: a mask is sampled at its
// phase once a shadow is drawn there again, so a screen's first frame does not pay for it.
std::mutex phasesMutex;
std::vector<DrawCache::Key> phasesNow, phasesBefore;

// The glyphs a frame drew are in cairo's cache once it is done, so the pages of the font files they
// were read from may go: after each shot, and in a window once they have grown by a few MiB. Not
// after every band or frame: each release makes the next glyphs map again the font tables they
// read, which cost the cold start about 7 % when done after each band of its one shot.
constexpr unsigned long kFontPagesGrowth = 2u << 20;

// Both caches sized by the screen about to be drawn: a scale-3 screen's pictures and shadows fit.
// A blurred backdrop the last frame did not draw goes.
void beginScreen(std::size_t pixels) {
    const double now = foundation::MainLoop::main().now();
    DrawCache::scaledPictures().beginScreen(pixels, now);
    DrawCache::shadows().beginScreen(pixels, now, 1);
    ui::Label::beginLayoutFrame();
    {
        std::lock_guard lock(phasesMutex);
        phasesBefore.swap(phasesNow);
        phasesNow.clear();
    }
    // A still view's kept group goes with the view.
    if (auto v = still.view.lock(); still.group && (!v || v->isHidden())) dropStillPicture();
    std::lock_guard lock(backdropsMutex);
    ++backdropFrame;
    std::erase_if(backdrops, [](const BlurredBackdrop& b) { return b.frame + 1 < backdropFrame; });
}

double deviceScale(cairo_t* cr) {
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    return std::max(0.01, std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx)));
}

// cr's device space is its target's pixels: a whole-pixel device offset and no device scale.
bool onPixelGrid(cairo_t* cr) {
    cairo_surface_t* target = cairo_get_target(cr);
    double dox = 0, doy = 0, dsx = 1, dsy = 1;
    cairo_surface_get_device_offset(target, &dox, &doy);
    cairo_surface_get_device_scale(target, &dsx, &dsy);
    return dox == std::floor(dox) && doy == std::floor(doy) && dsx == 1 && dsy == 1;
}

// Where a shadow's mask drawn at (x, y) (points) lands, when that is at a fraction of a device
// pixel: its first whole pixel (`at`, in cr's device space) and the fraction. Such a mask is sampled
// between its pixels on every frame, eight times the work of laying it on whole pixels, so the mask
// is kept as sampled at that phase too (one pixel larger each way), made once by the same sampling
// and laid on whole pixels: the same pixels. False on whole pixels already, or when the matrix is
// not a plain scale by `scale` (a rotation, a device offset off the pixel grid).
bool shadowPhase(cairo_t* cr, double x, double y, double scale, ui::Point& at, ui::Point& phase) {
    if (!onPixelGrid(cr)) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx * (1 / scale) != 1 || m.yy * (1 / scale) != 1) return false;
    // As cairo_translate works it out.
    const double dx = x * m.xx + m.x0, dy = y * m.yy + m.y0;
    at = {std::floor(dx), std::floor(dy)};
    phase = {dx - at.x, dy - at.y};
    return phase.x != 0 || phase.y != 0;
}

bool drawnAgainAt(const DrawCache::Key& phasedKey) {
    std::lock_guard lock(phasesMutex);
    auto seen = [&](const std::vector<DrawCache::Key>& v) { return std::find(v.begin(), v.end(), phasedKey) != v.end(); };
    if (seen(phasesNow)) return true;
    if (phasesNow.size() >= 256) phasesNow.clear();  // pictures of views drawn with no screen between
    phasesNow.push_back(phasedKey);
    return seen(phasesBefore);
}

void drawShadow(cairo_t* cr, const ui::Shadow& s, const Rect& shape, double radius, unsigned corners) {
    if (listing) return;
    double scale = deviceScale(cr);
    double pad = std::max(0.0, s.radius) * 2 + 1;
    int pw = int(std::ceil((shape.width() + 2 * pad) * scale)), ph = int(std::ceil((shape.height() + 2 * pad) * scale));
    if (pw <= 0 || ph <= 0 || pw > 8192 || ph > 8192) return;
    // Nothing of it inside the clip (another band of the screen): no mask to make.
    double cx1, cy1, cx2, cy2;
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    const double x = shape.x() + s.offset.width - pad, y = shape.y() + s.offset.height - pad;
    Rect spread{x, y, shape.width() + 2 * pad, shape.height() + 2 * pad};
    if (spread.maxX() < cx1 || spread.minX() > cx2 || spread.maxY() < cy1 || spread.minY() > cy2) return;
    // The mask depends on the shape's size, corners, blur and scale, not on where it is or its colour;
    // a phased one on the phase too.
    DrawCache::Key key{0, {scale, shape.width(), shape.height(), s.radius, radius, double(corners)}};
    ui::Point at, phase;
    bool phased = shadowPhase(cr, x, y, scale, at, phase);
    DrawCache::Key phasedKey = key;
    phasedKey.shape.insert(phasedKey.shape.end(), {phase.x, phase.y});
    cairo_surface_t* mask = phased ? DrawCache::shadows().find(phasedKey) : nullptr;
    if (phased && !mask) phased = drawnAgainAt(phasedKey);
    if (!mask) {
        mask = DrawCache::shadows().find(key);
        if (!mask) {
            mask = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
            cairo_t* m = cairo_create(mask);
            cairo_scale(m, scale, scale);
            Renderer::roundedRectPath(m, {pad, pad, shape.width(), shape.height()}, radius, corners);
            cairo_set_source_rgba(m, 0, 0, 0, 1);
            cairo_fill(m);
            cairo_destroy(m);
            cairo_surface_flush(mask);
            boxBlur(cairo_image_surface_get_data(mask), pw, ph, cairo_image_surface_get_stride(mask), 1,
                    int(std::lround(s.radius * scale / 2)));
            cairo_surface_mark_dirty(mask);
            DrawCache::shadows().put(key, mask);
        }
        if (phased) {
            cairo_surface_t* p = cairo_image_surface_create(CAIRO_FORMAT_A8, pw + 1, ph + 1);
            cairo_t* c = cairo_create(p);
            cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_surface(c, mask, phase.x, phase.y);
            cairo_paint(c);
            cairo_destroy(c);
            cairo_surface_flush(p);
            DrawCache::shadows().put(phasedKey, p);
            cairo_surface_destroy(mask);
            mask = p;
        }
    }
    cairo_save(cr);
    if (phased) {
        cairo_identity_matrix(cr);
        cairo_translate(cr, at.x, at.y);
    } else {
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1 / scale, 1 / scale);
    }
    cairo_set_source_rgba(cr, s.color.r, s.color.g, s.color.b, std::clamp(s.color.a * s.opacity, 0.0, 1.0));
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void drawBorder(cairo_t* cr, const ui::Border& b, const Rect& box, const ui::CornerStyle& corner) {
    if (b.width <= 0 || b.color.isClear() || (b.sides & ui::AllSides) == 0) return;
    cairo_save(cr);
    Renderer::setColor(cr, b.color);
    cairo_set_line_width(cr, b.width);
    if (!b.dash.empty()) cairo_set_dash(cr, b.dash.data(), int(b.dash.size()), 0);
    double h = b.width / 2;
    if ((b.sides & ui::AllSides) == ui::AllSides) {
        Renderer::roundedRectPath(cr, box.insetBy(h, h), std::max(0.0, corner.radius - h), corner.corners);
    } else {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        if (b.sides & ui::SideTop) cairo_move_to(cr, box.minX(), box.minY() + h), cairo_line_to(cr, box.maxX(), box.minY() + h);
        if (b.sides & ui::SideBottom) cairo_move_to(cr, box.minX(), box.maxY() - h), cairo_line_to(cr, box.maxX(), box.maxY() - h);
        if (b.sides & ui::SideLeft) cairo_move_to(cr, box.minX() + h, box.minY()), cairo_line_to(cr, box.minX() + h, box.maxY());
        if (b.sides & ui::SideRight) cairo_move_to(cr, box.maxX() - h, box.minY()), cairo_line_to(cr, box.maxX() - h, box.maxY());
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

cairo_pattern_t* gradientPattern(const ui::Gradient& g, double alphaFactor) {
    const Rect& f = g.frame;
    cairo_pattern_t* p = cairo_pattern_create_linear(f.x() + g.start.x * f.width(), f.y() + g.start.y * f.height(),
                                                     f.x() + g.end.x * f.width(), f.y() + g.end.y * f.height());
    std::size_t n = g.colors.size();
    for (std::size_t i = 0; i < n; ++i) {
        double at = i < g.locations.size() ? g.locations[i] : (n > 1 ? double(i) / double(n - 1) : 0);
        const Color& c = g.colors[i];
        cairo_pattern_add_color_stop_rgba(p, std::clamp(at, 0.0, 1.0), c.r, c.g, c.b, std::clamp(c.a * alphaFactor, 0.0, 1.0));
    }
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    return p;
}

bool leafOutsideClip(cairo_t* cr, ui::View& v, const Rect& frame, const ui::Transform& t) {
    if (!v.subviews().empty() || v.shadow().opacity > 0) return false;
    Rect box = frame;
    if (!t.isIdentity()) {
        ui::Point a = v.anchorPoint();
        double ax = frame.x() + frame.width() * a.x, ay = frame.y() + frame.height() * a.y;
        box = ui::Transform::translation(-ax, -ay).concat(t).concat(ui::Transform::translation(ax, ay)).apply(frame);
    }
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return box.maxX() < x1 || box.minX() > x2 || box.maxY() < y1 || box.minY() > y2;
}

Rect unite(const Rect& a, const Rect& b) {
    double x1 = std::min(a.minX(), b.minX()), y1 = std::min(a.minY(), b.minY());
    return {x1, y1, std::max(a.maxX(), b.maxX()) - x1, std::max(a.maxY(), b.maxY()) - y1};
}

// Where a view and what it holds may draw, in its own coordinates (its box at 0,0): shadows, gradient
// layers, a picture or text running past the edges, and subviews unless it clips them. A faded view
// is drawn into a group of this size instead of one as large as the screen.
Rect drawnExtent(ui::View& v, const Rect& box) {
    Rect e = box;
    const ui::Shadow& shadow = v.shadow();
    if (shadow.opacity > 0) {
        double pad = std::max(0.0, shadow.radius) * 2 + 1;
        e = unite(e, box.offsetBy(shadow.offset.width, shadow.offset.height).insetBy(-pad, -pad));
    }
    for (const auto& g : v.gradients()) e = unite(e, g.frame);
    if (auto* iv = dynamic_cast<ui::ImageView*>(&v)) {
        if (auto img = iv->currentImage(); img && !img->empty())
            e = unite(e, ui::ImageView::contentRect(iv->contentMode(), {img->pointWidth(), img->pointHeight()}, box));
    } else if (auto* label = dynamic_cast<ui::Label*>(&v); label && !label->text().empty()) {
        auto layout = label->layout();
        e = unite(e, Rect(label->drawOrigin(*layout), layout->size()));
    }
    if (v.clipsToBounds()) return e;
    ui::Point origin = v.bounds().origin;
    for (const auto& s : v.subviews()) {
        if (s->isHidden() || s->presentationAlpha() < 0.01) continue;
        Rect f = s->presentationFrame();
        Rect sub = drawnExtent(*s, {0, 0, f.width(), f.height()});
        ui::Point a = s->anchorPoint();
        double ax = f.width() * a.x, ay = f.height() * a.y;
        ui::Transform t = ui::Transform::translation(-ax, -ay)
                              .concat(s->presentationTransform())
                              .concat(ui::Transform::translation(f.x() + ax - origin.x, f.y() + ay - origin.y));
        e = unite(e, t.apply(sub));
    }
    return e;
}

// Whether a subview paints every pixel of the view's box opaque (a screen's root view filling its
// window, a list filling its page), so the view's own background would not be seen: only where the
// box lies on whole device pixels, so that no pixel at its edge is part the view's colour.
bool backgroundUnseen(cairo_t* cr, ui::View& v, const Rect& box) {
    if (v.subviews().empty() || v.corner().radius > 0) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0) return false;
    double x0 = box.minX(), y0 = box.minY(), x1 = box.maxX(), y1 = box.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    if (x0 != std::floor(x0) || y0 != std::floor(y0) || x1 != std::floor(x1) || y1 != std::floor(y1)) return false;
    const ui::Point origin = v.bounds().origin;
    for (const auto& s : v.subviews()) {
        if (s->isHidden() || s->presentationAlpha() < 0.999 || s->maskGradient() || s->corner().radius > 0 ||
            s->presentationBackgroundColor().a < 1 || !s->presentationTransform().isIdentity() ||
            (wholeContent && dynamic_cast<ui::RefreshControl*>(s.get())))
            continue;
        Rect f = s->presentationFrame().offsetBy(-origin.x, -origin.y);
        if (f.minX() <= box.minX() && f.minY() <= box.minY() && f.maxX() >= box.maxX() && f.maxY() >= box.maxY())
            return true;
    }
    return false;
}

void drawTree(cairo_t* cr, ui::View& v, const DrawContext& ctx);

// What a view draws in its own space (its box at 0,0): shadow, background, gradient layers, its
// class's content, subviews, border. `underCover`: only what comes after its subviews (findCover).
void drawBody(cairo_t* cr, ui::View& v, const Rect& box, const DrawContext& ctx, bool underCover = false) {
    const ui::CornerStyle& corner = v.corner();
    Color bg = underCover ? Color::clear() : v.presentationBackgroundColor();
    const ui::Shadow& shadow = v.shadow();
    if (!underCover && shadow.opacity > 0 && !shadow.color.isClear() && (!bg.isClear() || !v.gradients().empty()))
        drawShadow(cr, shadow, box, corner.radius, corner.corners);
    if (!bg.isClear() && !backgroundUnseen(cr, v, box)) {
        Renderer::setColor(cr, bg);
        if (corner.radius > 0) {
            Renderer::roundedRectPath(cr, box, corner.radius, corner.corners);
            cairo_fill(cr);
        } else {
            cairo_rectangle(cr, box.x(), box.y(), box.width(), box.height());
            cairo_fill(cr);
        }
    }
    // Gradient layers are sublayers: a clipping view cuts them to its rounded bounds too.
    bool clip = v.clipsToBounds();
    if (clip) {
        cairo_save(cr);
        Renderer::roundedRectPath(cr, box, corner.radius, corner.corners);
        cairo_clip(cr);
    }
    if (!underCover) {
        for (const auto& g : v.gradients()) Renderer::drawLinearGradient(cr, g);
    }
    const Drawer* drawer = drawerFor(v);
    if (drawer && drawer->content && !underCover) drawer->content(cr, v, ctx);
    if (!v.subviews().empty()) {
        ui::Point origin = v.bounds().origin;
        cairo_save(cr);
        cairo_translate(cr, -origin.x, -origin.y);
        // A copy: a drawer or a layout may change the list while we walk it.
        auto subs = v.subviews();
        for (auto& s : subs) drawTree(cr, *s, ctx);
        cairo_restore(cr);
    }
    if (clip) cairo_restore(cr);
    if (drawer && drawer->overlay) drawer->overlay(cr, v, ctx);
    drawBorder(cr, v.border(), box, corner);
}

// Whether `outer` holds all of `inner` (rounding of the points a millionth of one aside, far below
// what Cairo's fixed point tells apart).
bool holds(const Rect& outer, const Rect& inner) {
    constexpr double e = 1e-6;
    return outer.minX() <= inner.minX() + e && outer.minY() <= inner.minY() + e && outer.maxX() >= inner.maxX() - e &&
           outer.maxY() >= inner.maxY() - e;
}

// The last view of v's tree, in drawing order, whose background fills all of `area` (screen points)
// with an opaque colour: square corners, and neither it nor any view above it faded, masked,
// transformed, or clipping to less than the area or to rounded corners. Such a fill leaves every
// pixel of the area exactly its colour whatever was drawn before, so that drawing can be left out.
// `origin` is where v's superview puts its subviews' (0, 0) on the screen; `chain` is left holding
// the views from v down to the cover.
const ui::View* findCover(ui::View& v, ui::Point origin, const Rect& area, std::vector<const ui::View*>& chain) {
    if (v.isHidden() || v.presentationAlpha() < 0.999 || v.maskGradient() || !v.presentationTransform().isIdentity())
        return nullptr;
    const Rect f = v.presentationFrame();
    const Rect box{origin.x + f.x(), origin.y + f.y(), f.width(), f.height()};
    const bool square = v.corner().radius <= 0 || (v.corner().corners & ui::AllCorners) == 0;
    if (v.clipsToBounds() && (!square || !holds(box, area))) return nullptr;
    chain.push_back(&v);
    const ui::Point inner{box.x() - v.bounds().origin.x, box.y() - v.bounds().origin.y};
    const auto& subs = v.subviews();
    for (std::size_t i = subs.size(); i-- > 0;) {
        if (const ui::View* c = findCover(*subs[i], inner, area, chain)) return c;
    }
    if (square && v.presentationBackgroundColor().a >= 1 && holds(box, area)) return &v;
    chain.pop_back();
    return nullptr;
}

void drawTree(cairo_t* cr, ui::View& v, const DrawContext& ctx) {
    // Under the cover: nothing of this view shows, or (on the way down to the cover) nothing it
    // draws before its subviews.
    bool underCover = false;
    if (opaqueCover) {
        if (&v == opaqueCover) {
            opaqueCover = nullptr;
        } else if (std::find(opaqueChain.begin(), opaqueChain.end(), &v) == opaqueChain.end()) {
            return;
        } else {
            underCover = true;
        }
    }
    if (v.isHidden()) return;
    double alpha = std::clamp(v.presentationAlpha(), 0.0, 1.0);
    if (alpha < 0.01) return;
    // Pull-to-refresh and load-more belong to the list on screen, not to a picture of its content.
    if (wholeContent && dynamic_cast<ui::RefreshControl*>(&v)) return;
    Rect f = v.presentationFrame();
    ui::Transform t = v.presentationTransform();
    if (v.isAnimating()) moving = true;
    if (leafOutsideClip(cr, v, f, t)) return;

    cairo_save(cr);
    ui::Point anchor = v.anchorPoint();
    double ax = f.width() * anchor.x, ay = f.height() * anchor.y;
    cairo_translate(cr, f.x() + ax, f.y() + ay);
    if (!t.isIdentity()) {
        cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
        cairo_transform(cr, &m);
    }
    cairo_translate(cr, -ax, -ay);
    Rect box{0, 0, f.width(), f.height()};
    const auto& mask = v.maskGradient();
    bool group = alpha < 0.999 || mask.has_value();
    // A still view fading in a whole frame: its group is kept for the next frames, or laid as kept.
    const bool keep = group && !mask && wholeScreen && !listing && stillMarked(v);
    if (group) {
        // Antialiased edges and strokes reach a little past the shapes.
        Rect e = drawnExtent(v, box).insetBy(-2, -2);
        cairo_rectangle(cr, e.x(), e.y(), e.width(), e.height());
        cairo_clip(cr);
        if (keep && layStillPicture(cr, alpha)) {
            cairo_restore(cr);
            return;
        }
        cairo_push_group(cr);
    }

    drawBody(cr, v, box, ctx, underCover);

    if (group) {
        cairo_pattern_t* held = cairo_pop_group(cr);
        cairo_set_source(cr, held);
        if (mask) {
            cairo_pattern_t* p = gradientPattern(*mask, alpha);
            cairo_save(cr);
            Renderer::roundedRectPath(cr, mask->frame, mask->cornerRadius);
            cairo_clip(cr);
            cairo_mask(cr, p);
            cairo_restore(cr);
            cairo_pattern_destroy(p);
        } else {
            cairo_paint_with_alpha(cr, alpha);
            if (keep && !blursBackdrop(v)) keepStillPicture(cr, held);
        }
        cairo_pattern_destroy(held);
    }
    cairo_restore(cr);
}

void drawLabel(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& label = static_cast<ui::Label&>(v);
    if (label.text().empty() || label.bounds().isEmpty()) return;
    auto layout = label.layout();
    if (listing && letterScratch) {
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        m.x0 = m.y0 = 0;
        cairo_set_matrix(letterScratch, &m);
        cairo_move_to(letterScratch, 0, 0);
        pango_cairo_show_layout(letterScratch, layout->pangoLayout());
    }
    ui::Point o = label.drawOrigin(*layout);
    cairo_pattern_t* gradient = nullptr;
    if (auto* g = dynamic_cast<ui::GradientLabel*>(&v); g && g->textGradient()) {
        gradient = gradientPattern(*g->textGradient(), 1);
    } else {
        Renderer::setColor(cr, label.textColor());
    }
    // A wrapping text taller than the label shows only the lines that fit, as on the phone.
    const bool cut = layout->isTruncated() && !pango_layout_is_ellipsized(layout->pangoLayout());
    if (cut) {
        cairo_save(cr);
        cairo_rectangle(cr, o.x - 1e4, o.y, 2e4, layout->size().height);
        cairo_clip(cr);
    }
    if (gradient) {
        // The letters are the gradient's mask: the layout's own colour attributes would win over a
        // source pattern, so draw them into an alpha group first.
        cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
        cairo_move_to(cr, o.x, o.y);
        pango_cairo_show_layout(cr, layout->pangoLayout());
        cairo_pattern_t* letters = cairo_pop_group(cr);
        cairo_set_source(cr, gradient);
        cairo_mask(cr, letters);
        cairo_pattern_destroy(letters);
    } else {
        cairo_move_to(cr, o.x, o.y);
        pango_cairo_show_layout(cr, layout->pangoLayout());
    }
    // A rich label's pictures, in the blank boxes its layout kept for them.
    if (auto* rich = dynamic_cast<ui::RichLabel*>(&v)) {
        auto frames = rich->pictureFrames();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const auto& img = rich->pictures()[i];
            if (img && !frames[i].isEmpty()) drawPicture(cr, *img, img, frames[i], 1);
        }
    }
    if (cut) cairo_restore(cr);
    if (gradient) cairo_pattern_destroy(gradient);
}

void drawImageView(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& iv = static_cast<ui::ImageView&>(v);
    auto img = iv.currentImage();
    if (!img || img->empty() || iv.bounds().isEmpty()) return;
    Rect dest = ui::ImageView::contentRect(iv.contentMode(), {img->pointWidth(), img->pointHeight()}, iv.bounds());
    drawPicture(cr, *img, img, dest, 1);
    if (listing) return;
    // A highlighted button darkens its picture, as the phone does.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(iv.superview());
        button && button->isHighlighted() && button->adjustsImageWhenHighlighted) {
        cairo_save(cr);
        cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
        cairo_clip(cr);
        cairo_surface_t* s = surfaceFor(*img);
        cairo_translate(cr, dest.x(), dest.y());
        cairo_scale(cr, dest.width() / img->width, dest.height() / img->height);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
        cairo_mask_surface(cr, s, 0, 0);
        cairo_surface_destroy(s);
        cairo_restore(cr);
    }
}

void drawButton(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& b = static_cast<ui::Button&>(v);
    if (auto bg = b.currentBackgroundImage(); bg && !bg->empty()) drawPicture(cr, *bg, bg, b.bounds(), 1);
}

void drawButtonOverlay(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& b = static_cast<ui::Button&>(v);
    // A disabled button without pictures of its own is drawn faded, within its rounded corners.
    if (!b.isEnabled() && !b.imageFor(ui::StateDisabled) && !b.titleColorFor(ui::StateDisabled)) {
        cairo_save(cr);
        const ui::CornerStyle& corner = b.corner();
        Renderer::roundedRectPath(cr, {0, 0, b.bounds().width(), b.bounds().height()}, corner.radius, corner.corners);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void drawBlur(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& b = static_cast<ui::BlurView&>(v);
    Color tint = b.style == ui::BlurView::Style::Dark ? Color::black(0.45)
                 : b.style == ui::BlurView::Style::ExtraLight ? Color::white(0.75) : Color::white(0.55);
    Renderer::blurBackdrop(cr, b.bounds(), b.radius, tint);
}

void drawDashedLine(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& d = static_cast<ui::DashedLineView&>(v);
    Rect r = d.bounds();
    if (r.isEmpty() || d.lineWidth <= 0) return;
    cairo_save(cr);
    Renderer::setColor(cr, d.lineColor);
    cairo_set_line_width(cr, d.lineWidth);
    if (!d.dash.empty()) cairo_set_dash(cr, d.dash.data(), int(d.dash.size()), 0);
    if (d.isVertical()) cairo_move_to(cr, r.midX(), r.minY()), cairo_line_to(cr, r.midX(), r.maxY());
    else cairo_move_to(cr, r.minX(), r.midY()), cairo_line_to(cr, r.maxX(), r.midY());
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The bars' hairlines, one device pixel thick, drawn before the bars' subviews: a tab bar's along
// its top (a raised centre button covers it), a navigation bar's along its bottom.
void drawHairline(cairo_t* cr, double y, double width, const Color& color, const DrawContext& ctx) {
    double thickness = 1 / std::max(1.0, ctx.scale);
    Renderer::setColor(cr, color);
    cairo_rectangle(cr, 0, y, width, thickness);
    cairo_fill(cr);
}

void drawTabBar(cairo_t* cr, ui::View& v, const DrawContext& ctx) {
    auto& bar = static_cast<ui::TabBar&>(v);
    if (!bar.shadowHidden) drawHairline(cr, 0, bar.bounds().width(), bar.shadowColor, ctx);
}

void drawNavigationBar(cairo_t* cr, ui::View& v, const DrawContext& ctx) {
    auto& bar = static_cast<ui::NavigationBar&>(v);
    double thickness = 1 / std::max(1.0, ctx.scale);
    if (!bar.shadowHidden)
        drawHairline(cr, bar.bounds().height() - thickness, bar.bounds().width(), bar.shadowColor, ctx);
}

// Twelve spokes, the brightest one stepping round twelve times a second on the loop's clock.
void drawActivity(cairo_t* cr, ui::View& v, const DrawContext&) {
    auto& a = static_cast<ui::ActivityIndicatorView&>(v);
    Rect r = a.bounds();
    double size = std::min(r.width(), r.height());
    if (size <= 0) return;
    int lead = a.isAnimating() ? int(std::floor(foundation::MainLoop::main().now() * 12)) % 12 : 0;
    if (a.isAnimating()) moving = true;
    cairo_save(cr);
    cairo_translate(cr, r.midX(), r.midY());
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, size * 0.08);
    for (int i = 0; i < 12; ++i) {
        int age = (lead - i + 12) % 12;
        double alpha = a.isAnimating() ? 1.0 - age / 13.0 : 0.5;
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 6);
        Renderer::setColor(cr, a.color.withAlpha(a.color.a * alpha));
        cairo_move_to(cr, 0, -size * 0.25);
        cairo_line_to(cr, 0, -size * 0.45);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

// The thin dark bars of a scroll view while it moves (and for a moment after); the window keeps
// drawing until they have gone.
void drawScrollIndicators(cairo_t* cr, ui::View& v, const DrawContext&) {
    if (wholeContent) return;
    auto& sv = static_cast<ui::ScrollView&>(v);
    ui::Point o = sv.contentOffset();
    for (const Rect& r : {sv.verticalIndicatorFrame(), sv.horizontalIndicatorFrame()}) {
        if (r.isEmpty()) continue;
        moving = true;
        Renderer::roundedRectPath(cr, r.offsetBy(-o.x, -o.y), std::min(r.width(), r.height()) / 2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
    }
}

// The caret of a focused text view: a steady bar after the selection's start in its text.
void drawTextViewOverlay(cairo_t* cr, ui::View& v, const DrawContext& ctx) {
    auto& tv = static_cast<ui::TextView&>(v);
    drawScrollIndicators(cr, v, ctx);
    if (!tv.isEditable() || !tv.isFirstResponder()) return;
    const auto& label = *tv.textLabel();
    Rect lf = label.frame();
    double lineH = ui::TextLayout::lineHeight(tv.font());
    Rect caret{lf.x(), lf.y(), 2, lineH};
    if (!tv.text().empty() && !lf.isEmpty()) {
        auto layout = label.layout();
        ui::Point origin = label.drawOrigin(*layout);
        const char* shown = pango_layout_get_text(layout->pangoLayout());
        std::size_t index = std::min(ui::Utf16::byteOffset(tv.text(), tv.selectedRange().location), std::strlen(shown));
        PangoRectangle pos;
        pango_layout_index_to_pos(layout->pangoLayout(), int(index), &pos);
        caret = {lf.x() + origin.x + pango_units_to_double(pos.x), lf.y() + origin.y + pango_units_to_double(pos.y), 2,
                 pango_units_to_double(pos.height)};
    }
    ui::Point o = tv.contentOffset();
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, tv.bounds().width(), tv.bounds().height());
    cairo_clip(cr);
    Renderer::setColor(cr, Color::fromHex(0x007AFF));
    cairo_rectangle(cr, caret.x() - o.x, caret.y() - o.y, caret.width(), caret.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

Registry& registry() {
    static Registry r = [] {
        Registry reg;
        auto add = [&](std::type_index t, std::function<bool(ui::View&)> m, Renderer::DrawFn c, Renderer::DrawFn o = {}) {
            reg.drawers.push_back({t, std::move(m), std::move(c), std::move(o)});
        };
        add(typeid(ui::Label), [](ui::View& v) { return dynamic_cast<ui::Label*>(&v) != nullptr; }, drawLabel);
        add(typeid(ui::ImageView), [](ui::View& v) { return dynamic_cast<ui::ImageView*>(&v) != nullptr; }, drawImageView);
        add(typeid(ui::Button), [](ui::View& v) { return dynamic_cast<ui::Button*>(&v) != nullptr; }, drawButton,
            drawButtonOverlay);
        add(typeid(ui::BlurView), [](ui::View& v) { return dynamic_cast<ui::BlurView*>(&v) != nullptr; }, drawBlur);
        add(typeid(ui::DashedLineView), [](ui::View& v) { return dynamic_cast<ui::DashedLineView*>(&v) != nullptr; },
            drawDashedLine);
        add(typeid(ui::ActivityIndicatorView),
            [](ui::View& v) { return dynamic_cast<ui::ActivityIndicatorView*>(&v) != nullptr; }, drawActivity);
        add(typeid(ui::TabBar), [](ui::View& v) { return dynamic_cast<ui::TabBar*>(&v) != nullptr; }, drawTabBar);
        add(typeid(ui::NavigationBar), [](ui::View& v) { return dynamic_cast<ui::NavigationBar*>(&v) != nullptr; },
            drawNavigationBar);
        // Tables and collections are scroll views; text views add their caret.
        add(typeid(ui::ScrollView), [](ui::View& v) { return dynamic_cast<ui::ScrollView*>(&v) != nullptr; }, {},
            drawScrollIndicators);
        add(typeid(ui::TextView), [](ui::View& v) { return dynamic_cast<ui::TextView*>(&v) != nullptr; }, {},
            drawTextViewOverlay);
        return reg;
    }();
    return r;
}

}  // namespace

void Renderer::addDrawer(std::type_index type, std::function<bool(ui::View&)> matches, DrawFn content, DrawFn overlay) {
    Registry& r = registry();
    r.drawers.push_back({type, std::move(matches), std::move(content), std::move(overlay)});
    r.byType.clear();
}

void Renderer::roundedRectPath(cairo_t* cr, const Rect& r, double radius, unsigned corners) {
    double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    double rad = std::clamp(radius, 0.0, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    if (rad <= 0 || (corners & ui::AllCorners) == 0) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    auto rr = [&](unsigned c) { return (corners & c) ? rad : 0.0; };
    double tl = rr(ui::CornerTopLeft), tr = rr(ui::CornerTopRight), br = rr(ui::CornerBottomRight),
           bl = rr(ui::CornerBottomLeft);
    cairo_move_to(cr, x + tl, y);
    cairo_line_to(cr, x + w - tr, y);
    if (tr > 0) cairo_arc(cr, x + w - tr, y + tr, tr, -M_PI / 2, 0);
    cairo_line_to(cr, x + w, y + h - br);
    if (br > 0) cairo_arc(cr, x + w - br, y + h - br, br, 0, M_PI / 2);
    cairo_line_to(cr, x + bl, y + h);
    if (bl > 0) cairo_arc(cr, x + bl, y + h - bl, bl, M_PI / 2, M_PI);
    cairo_line_to(cr, x, y + tl);
    if (tl > 0) cairo_arc(cr, x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Renderer::setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0), std::clamp(c.b, 0.0, 1.0),
                          std::clamp(c.a, 0.0, 1.0));
}

namespace {

// The picture scaled as drawImage scales it, over the device pixels its clip touches: the key holds
// the picture and the exact pixel-space matrix relative to the first pixel (ox, oy), so a kept one
// is the same resampling, only not done again. False where it can't be kept (a rotation, a
// fractional device offset, a picture drawn at its own size).
bool scaleJob(cairo_t* cr, const ui::ImagePtr& picture, const Rect& dest, ScaleJob& job, int& ox, int& oy) {
    if (!picture) return false;
    const ui::Image& image = *picture;
    if (!onPixelGrid(cr)) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
    double x0 = m.x0 + m.xx * dest.x(), y0 = m.y0 + m.yy * dest.y();
    double x1 = x0 + m.xx * dest.width(), y1 = y0 + m.yy * dest.height();
    double fx = std::floor(x0), fy = std::floor(y0);
    int w = int(std::ceil(x1) - fx), h = int(std::ceil(y1) - fy);
    if (w <= 0 || h <= 0 || std::size_t(w) * h > (1u << 22)) return false;
    if (w == image.width && h == image.height && x0 == fx && y0 == fy && x1 == fx + w && y1 == fy + h) return false;
    // The matrix as drawImage builds it, moved by whole pixels to the cached surface's origin.
    cairo_matrix_t at = m;
    at.x0 -= fx;
    at.y0 -= fy;
    cairo_matrix_translate(&at, dest.x(), dest.y());
    cairo_matrix_scale(&at, dest.width() / image.width, dest.height() / image.height);
    job.key = {&image, {at.xx, at.yy, at.x0, at.y0, double(w), double(h), double(image.width), double(image.height)}};
    job.picture = picture;
    job.at = at;
    job.w = w;
    job.h = h;
    ox = int(fx);
    oy = int(fy);
    return true;
}

// The scaled picture, into `into` when given (of the job's size: every pixel is written).
cairo_surface_t* makeScaled(const ScaleJob& job, cairo_surface_t* into = nullptr) {
    cairo_surface_t* out = into ? cairo_surface_reference(into) : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h);
    cairo_t* c = cairo_create(out);
    cairo_set_matrix(c, &job.at);
    cairo_surface_t* s = surfaceFor(*job.picture);
    cairo_set_source_surface(c, s, 0, 0);
    cairo_pattern_t* p = cairo_get_source(c);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_paint(c);
    cairo_destroy(c);
    cairo_surface_destroy(s);
    cairo_surface_flush(out);
    return out;
}

// Where whole frames drew each picture, to tell a moving one (a banner sliding: another pixel phase
// each frame) from one that stands still. A moving picture is scaled into a surface kept while it
// moves rather than into new memory each frame, and not put in the cache, which would not find it
// again and would push out the pictures that stand still.
struct DrawnPicture {
    std::uint64_t frame = 0;                  // the last whole frame that drew it
    std::vector<std::vector<double>> shapes;  // its keys in that frame
    std::vector<std::vector<double>> before;  // and in the one before
    // While it moves, by size (a picture sliding by fractions of a pixel spans one more or less).
    std::vector<cairo_surface_t*> moving;
};
std::unordered_map<const void*, DrawnPicture> drawnPictures;

void forgetDrawnPictures(bool all) {
    std::erase_if(drawnPictures, [all](auto& d) {
        if (!all && d.second.frame + 1 >= screenFrames) return false;
        for (auto* m : d.second.moving) cairo_surface_destroy(m);
        return true;
    });
}

// Notes where a whole frame draws the picture; true when the last frame drew it, but not there.
bool movedSinceLastFrame(const ScaleJob& job) {
    DrawnPicture& d = drawnPictures[job.picture.get()];
    if (d.frame != screenFrames) {
        if (d.frame + 1 == screenFrames) d.before = std::move(d.shapes);
        else d.before.clear();
        d.shapes.clear();
        d.frame = screenFrames;
    }
    d.shapes.push_back(job.key.shape);
    return !d.before.empty() && std::find(d.before.begin(), d.before.end(), job.key.shape) == d.before.end();
}

// The scaled picture kept for the next frame, made now when not kept; null where it can't be kept.
cairo_surface_t* scaledPicture(cairo_t* cr, const ui::ImagePtr& picture, const Rect& dest, int& ox, int& oy) {
    ScaleJob job;
    if (!scaleJob(cr, picture, dest, job, ox, oy)) return nullptr;
    const bool moved = wholeScreen && movedSinceLastFrame(job);
    if (cairo_surface_t* hit = DrawCache::scaledPictures().find(job.key, picture)) return hit;
    if (moved) {
        DrawnPicture& d = drawnPictures[picture.get()];
        auto fits = [&](cairo_surface_t* m) {
            return cairo_image_surface_get_width(m) == job.w && cairo_image_surface_get_height(m) == job.h;
        };
        auto it = std::find_if(d.moving.begin(), d.moving.end(), fits);
        if (it == d.moving.end()) {
            if (d.moving.size() >= 2) {
                cairo_surface_destroy(d.moving.front());
                d.moving.erase(d.moving.begin());
            }
            // Where the last frame drew it, if of this size, is not wanted again: its surface is taken.
            cairo_surface_t* taken = nullptr;
            for (const auto& shape : d.before)
                if (!taken && shape[4] == job.w && shape[5] == job.h)
                    taken = DrawCache::scaledPictures().take({picture.get(), shape}, picture);
            d.moving.push_back(taken ? taken : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, job.w, job.h));
            it = std::prev(d.moving.end());
        }
        return makeScaled(job, *it);
    }
    cairo_surface_t* out = makeScaled(job);
    DrawCache::scaledPictures().put(job.key, out, picture);
    return out;
}

// drawImage, through the scaled-picture cache when the caller holds the picture.
void drawPicture(cairo_t* cr, const ui::Image& image, const ui::ImagePtr& picture, const Rect& dest, double alpha) {
    if (image.empty() || dest.isEmpty()) return;
    // A picture scrolled or paged out of its clipping parent: nothing to scale or draw.
    double cx1, cy1, cx2, cy2;
    cairo_clip_extents(cr, &cx1, &cy1, &cx2, &cy2);
    if (dest.maxX() <= cx1 || dest.minX() >= cx2 || dest.maxY() <= cy1 || dest.minY() >= cy2) return;
    int ox = 0, oy = 0;
    if (listing) {
        ScaleJob job;
        if (!scaleJob(cr, picture, dest, job, ox, oy) || DrawCache::scaledPictures().contains(job.key, picture)) return;
        for (const auto& j : *listing)
            if (j.key == job.key) return;
        listing->push_back(std::move(job));
        return;
    }
    if (cairo_surface_t* scaled = scaledPicture(cr, picture, dest, ox, oy)) {
        cairo_save(cr);
        cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
        cairo_clip(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, scaled, ox, oy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        if (alpha < 1) cairo_paint_with_alpha(cr, alpha);
        else cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(scaled);
        return;
    }
    cairo_surface_t* s = surfaceFor(image);
    cairo_save(cr);
    cairo_rectangle(cr, dest.x(), dest.y(), dest.width(), dest.height());
    cairo_clip(cr);
    cairo_translate(cr, dest.x(), dest.y());
    cairo_scale(cr, dest.width() / image.width, dest.height() / image.height);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_t* p = cairo_get_source(cr);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(p, CAIRO_FILTER_GOOD);
    if (alpha < 1) cairo_paint_with_alpha(cr, alpha);
    else cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

}  // namespace

void Renderer::drawImage(cairo_t* cr, const ui::Image& image, const Rect& dest, double alpha) {
    drawPicture(cr, image, {}, dest, alpha);
}

void Renderer::drawLinearGradient(cairo_t* cr, const ui::Gradient& g) {
    if (g.colors.empty() || g.frame.isEmpty()) return;
    cairo_pattern_t* p = gradientPattern(g, 1);
    cairo_save(cr);
    roundedRectPath(cr, g.frame, g.cornerRadius);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(p);
}

void Renderer::blurBackdrop(cairo_t* cr, const Rect& r, double radius, const Color& tint) {
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    cairo_user_to_device(cr, &x0, &y0);
    cairo_user_to_device(cr, &x1, &y1);
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    int sw = cairo_image_surface_get_width(target), sh = cairo_image_surface_get_height(target);
    int ix0 = std::clamp(int(std::floor(std::min(x0, x1) + ox)), 0, sw), iy0 = std::clamp(int(std::floor(std::min(y0, y1) + oy)), 0, sh);
    int ix1 = std::clamp(int(std::ceil(std::max(x0, x1) + ox)), 0, sw), iy1 = std::clamp(int(std::ceil(std::max(y0, y1) + oy)), 0, sh);
    if (ix1 > ix0 && iy1 > iy0 && cairo_image_surface_get_format(target) == CAIRO_FORMAT_ARGB32) {
        cairo_surface_flush(target);
        unsigned char* data = cairo_image_surface_get_data(target);
        int stride = cairo_image_surface_get_stride(target);
        blurBackdropPixels(data + std::size_t(iy0) * stride + std::size_t(ix0) * 4, ix1 - ix0, iy1 - iy0, stride,
                           int(std::lround(radius * deviceScale(cr) / 2)));
        cairo_surface_mark_dirty(target);
    }
    cairo_save(cr);
    setColor(cr, tint);
    cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
    cairo_fill(cr);
    cairo_restore(cr);
}

void Renderer::drawStatusBar(cairo_t* cr, double width, double height, bool lightContent) {
    if (height <= 0) return;
    cairo_save(cr);
    if (lightContent) cairo_set_source_rgb(cr, 1, 1, 1);
    else cairo_set_source_rgb(cr, 0, 0, 0);
    double mid = height > 30 ? height - 17 : height / 2;
    // The time, measured and drawn like every other text.
    ui::TextLayout time(ui::AttributedString("9:41"), ui::Font::boldSystem(15),
                        lightContent ? Color::white() : Color::black(), ui::TextLayout::Options{});
    ui::Size ts = time.size();
    double timeCentre = height > 30 ? 54 : width / 2;
    cairo_move_to(cr, timeCentre - ts.width / 2, mid - ts.height / 2);
    pango_cairo_show_layout(cr, time.pangoLayout());
    // Signal bars and battery at the right.
    double right = width - (height > 30 ? 20 : 6);
    Renderer::roundedRectPath(cr, {right - 25, mid - 6, 22, 12}, 3);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Renderer::roundedRectPath(cr, {right - 23, mid - 4, 16, 8}, 1.5);
    cairo_fill(cr);
    cairo_rectangle(cr, right - 2.5, mid - 2, 1.5, 4);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        double bh = 3 + i * 2.2;
        Renderer::roundedRectPath(cr, {right - 56 + i * 5, mid + 5 - bh, 3, bh}, 0.8);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

namespace {

const char* returnKeyTitle(ui::ReturnKeyType type) {
    switch (type) {
        case ui::ReturnKeyType::Go: return "前往";
        case ui::ReturnKeyType::Google:
        case ui::ReturnKeyType::Search: return "搜索";
        case ui::ReturnKeyType::Join: return "加入";
        case ui::ReturnKeyType::Next: return "下一项";
        case ui::ReturnKeyType::Route: return "路线";
        case ui::ReturnKeyType::Send: return "发送";
        case ui::ReturnKeyType::Done: return "完成";
        case ui::ReturnKeyType::Default: break;
    }
    return "换行";
}

void drawKey(cairo_t* cr, const Rect& r, const std::string& title, bool dark, double fontSize) {
    cairo_save(cr);
    Renderer::roundedRectPath(cr, r.offsetBy(0, 1), 5);
    cairo_set_source_rgb(cr, 0.53, 0.54, 0.56);  // the key's shadow edge
    cairo_fill(cr);
    Renderer::roundedRectPath(cr, r, 5);
    Renderer::setColor(cr, dark ? Color::fromHex(0xABB0BA) : Color::white());
    cairo_fill(cr);
    if (!title.empty()) {
        ui::TextLayout text(ui::AttributedString(title), ui::Font::system(fontSize), Color::black(), ui::TextLayout::Options{});
        ui::Size ts = text.size();
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, r.midX() - ts.width / 2, r.midY() - ts.height / 2);
        pango_cairo_show_layout(cr, text.pangoLayout());
    }
    cairo_restore(cr);
}

}  // namespace

void Renderer::drawKeyboard(cairo_t* cr, const Rect& frame, ui::KeyboardType type, ui::ReturnKeyType returnKey) {
    if (frame.isEmpty()) return;
    cairo_save(cr);
    setColor(cr, Color::fromHex(0xD1D4DA));
    cairo_rectangle(cr, frame.x(), frame.y(), frame.width(), frame.height());
    cairo_fill(cr);
    // Keys fill the keyboard's height less the bottom inset of a notched phone.
    double keysHeight = std::min(frame.height(), ui::Screen::profile().keyboardHeight);
    double gap = 11, top = frame.y() + 6;
    double rowH = (keysHeight - 10 - 3 * gap) / 4;
    double w = frame.width();
    auto rowY = [&](int row) { return top + row * (rowH + gap); };
    bool digits = type == ui::KeyboardType::NumberPad || type == ui::KeyboardType::PhonePad ||
                  type == ui::KeyboardType::DecimalPad;
    if (digits) {
        static const char* const pad[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"", "0", "⌫"}};
        double keyW = (w - 4 * 6) / 3;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 3; ++col) {
                bool point = row == 3 && col == 0 && type == ui::KeyboardType::DecimalPad;
                std::string title = point ? "." : pad[row][col];
                bool dark = row == 3 && col != 1;
                if (row == 3 && col == 0 && title.empty()) continue;
                drawKey(cr, {frame.x() + 6 + col * (keyW + 6), rowY(row), keyW, rowH}, title, dark, 24);
            }
    } else {
        static const char* const rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
        double pitch = w / 10, keyW = pitch - 6;
        for (int row = 0; row < 3; ++row) {
            std::string letters = rows[row];
            double x = (w - letters.size() * pitch) / 2 + 3;
            for (char c : letters) {
                drawKey(cr, {frame.x() + x, rowY(row), keyW, rowH}, std::string(1, c), false, 20);
                x += pitch;
            }
        }
        double side = pitch * 1.3;
        drawKey(cr, {frame.x() + 3, rowY(2), side - 6, rowH}, "⇧", true, 18);
        drawKey(cr, {frame.x() + w - side + 3, rowY(2), side - 6, rowH}, "⌫", true, 18);
        double modeW = pitch * 1.25, returnW = pitch * 2.4;
        drawKey(cr, {frame.x() + 3, rowY(3), modeW - 6, rowH}, "123", true, 15);
        drawKey(cr, {frame.x() + modeW + 3, rowY(3), w - modeW - returnW - 6, rowH}, "空格", false, 15);
        drawKey(cr, {frame.x() + w - returnW + 3, rowY(3), returnW - 6, rowH}, returnKeyTitle(returnKey), true, 15);
    }
    cairo_restore(cr);
}

void Renderer::drawView(cairo_t* cr, ui::View& view, const DrawContext& context) { drawTree(cr, view, context); }

cairo_surface_t* Renderer::renderSurface(ui::View& root, const Options& options) {
    root.layoutIfNeeded();
    Rect f = root.frame();
    double scale = options.scale > 0 ? options.scale : 1;
    int w = std::max(1, int(std::ceil(f.width() * scale))), h = std::max(1, int(std::ceil(f.height() * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    drawSurface(root, options, s);
    return s;
}

void Renderer::drawSurface(ui::View& root, const Options& options, cairo_surface_t* target) {
    root.layoutIfNeeded();
    if (dynamic_cast<ui::Window*>(&root)) {  // a phone's screen
        beginScreen(std::size_t(cairo_image_surface_get_width(target)) *
                    std::size_t(cairo_image_surface_get_height(target)));
    }
    Rect f = root.frame();
    double scale = options.scale > 0 ? options.scale : 1;
    cairo_t* cr = cairo_create(target);
    if (!options.opaqueBackground) {
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_scale(cr, scale, scale);
    if (options.opaqueBackground) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
    }
    cairo_translate(cr, -f.x(), -f.y());
    DrawContext ctx{scale};
    drawTree(cr, root, ctx);
    if (options.statusBar) drawStatusBar(cr, f.width(), ui::Screen::statusBarHeight(), options.lightStatusBar);
    cairo_destroy(cr);
    cairo_surface_flush(target);
}

ui::ImagePtr Renderer::renderImage(ui::View& root, const Options& options) {
    cairo_surface_t* s = renderSurface(root, options);
    auto img = imageFromSurface(s, options.scale);
    cairo_surface_destroy(s);
    return img;
}

ui::ImagePtr Renderer::renderContent(ui::ScrollView& scrollView) {
    const ui::Point offset = scrollView.contentOffset();
    const Rect frame = scrollView.frame();
    scrollView.setContentOffset({0, 0});
    // Rows of estimated height get their real one as they come into view, which may change the
    // content again: grow until it holds still.
    ui::Size content = scrollView.contentSize();
    for (int pass = 0; pass < 4 && content.width > 0 && content.height > 0; ++pass) {
        scrollView.setFrame({0, 0, content.width, content.height});
        scrollView.layoutIfNeeded();
        if (scrollView.contentSize() == content) break;
        content = scrollView.contentSize();
    }

    ui::ImagePtr image;
    if (content.width > 0 && content.height > 0) {
        double scale = ui::Screen::scale() > 0 ? ui::Screen::scale() : 1;
        scale = std::min({scale, maxImageSide / content.width, maxImageSide / content.height});
        const int w = std::clamp(int(std::ceil(content.width * scale - 1e-6)), 1, maxImageSide);
        const int h = std::clamp(int(std::ceil(content.height * scale - 1e-6)), 1, maxImageSide);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
            cairo_t* cr = cairo_create(s);
            cairo_scale(cr, scale, scale);
            const bool wasMoving = moving;
            wholeContent = true;
            drawTree(cr, scrollView, DrawContext{scale});
            wholeContent = false;
            moving = wasMoving;
            cairo_destroy(cr);
            cairo_surface_flush(s);
            image = imageFromSurface(s, scale);
        }
        cairo_surface_destroy(s);
    }

    scrollView.setFrame(frame);
    scrollView.setContentOffset(offset);
    scrollView.layoutIfNeeded();
    return image;
}

bool Renderer::writePng(ui::View& root, const std::filesystem::path& path, const Options& options) {
    cairo_surface_t* s = renderSurface(root, options);
    bool ok = render::writePng(s, path);
    cairo_surface_destroy(s);
    return ok;
}

cairo_surface_t* Renderer::renderScreen(double scale) {
    if (scale <= 0) scale = 1;
    Rect screen = ui::Screen::bounds();
    int w = std::max(1, int(std::ceil(screen.width() * scale))), h = std::max(1, int(std::ceil(screen.height() * scale)));
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    drawScreen(s, scale);
    return s;
}

namespace {

// Whether the window paints every pixel of the screen opaque: what lies under it is not seen.
bool coversScreen(const ui::Window& w) {
    Rect screen = ui::Screen::bounds();
    return !w.isHidden() && w.presentationAlpha() >= 1 && w.backgroundColor().a >= 1 &&
           w.presentationBackgroundColor().a >= 1 && w.transform().isIdentity() && w.cornerRadius() <= 0 &&
           w.frame().minX() <= screen.minX() && w.frame().minY() <= screen.minY() && w.frame().maxX() >= screen.maxX() &&
           w.frame().maxY() >= screen.maxY();
}

// The first window seen: windows wholly under an opaque one that fills the screen at full alpha
// (the launch cover over the home tab) are not.
std::size_t firstSeenWindow() {
    const auto& windows = ui::Application::shared().windows();
    std::size_t first = 0;
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (coversScreen(*windows[i])) first = i;
    return first;
}

// The screen into `target` (whose device offset may place it anywhere on the screen), leaving
// `moving` set when something drawn is in motion. Windows wholly under an opaque one that fills the
// screen are not seen: not drawing them keeps their pictures from crowding the cover's out of the
// cache. Returns the first window drawn.
std::size_t paintScreen(cairo_surface_t* target, double scale) {
    Rect screen = ui::Screen::bounds();
    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, scale, scale);
    DrawContext ctx{scale};
    auto& app = ui::Application::shared();
    const auto& windows = app.windows();
    const std::size_t first = firstSeenWindow();
    // What this target holds of the screen (a band of it, for a shot).
    double ax1, ay1, ax2, ay2;
    cairo_clip_extents(cr, &ax1, &ay1, &ax2, &ay2);
    const Rect area{ax1, ay1, ax2 - ax1, ay2 - ay1};
    if (wholeScreen) {
        lastFrame = {{}, scale, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
        for (std::size_t i = first; i < windows.size(); ++i) lastFrame.windows.push_back(windows[i].get());
    }
    for (std::size_t i = first; i < windows.size(); ++i) {
        windows[i]->layoutIfNeeded();
        // A screen is mostly views filling it, each over the last: only the last opaque one is
        // filled (at scale 3 a fill is 11 MB of writes).
        opaqueChain.clear();
        opaqueCover = findCover(*windows[i], {0, 0}, area, opaqueChain);
        // Nothing on screen is black, as on the phone; unless the first window paints every pixel.
        if (i == first && !opaqueCover && !coversScreen(*windows[first])) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
        }
        drawTree(cr, *windows[i], ctx);
        opaqueCover = nullptr;
    }
    if (first >= windows.size()) {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
    }
    // The keyboard lies over every window, under the status bar.
    if (auto& keyboard = ui::Keyboard::shared(); keyboard.isVisible()) {
        auto* field = dynamic_cast<ui::EditableText*>(ui::Responder::firstResponder().get());
        Renderer::drawKeyboard(cr, keyboard.frame(), field ? field->keyboardType() : ui::KeyboardType::Default,
                     field ? field->returnKeyType() : ui::ReturnKeyType::Default);
    }
    if (!app.isStatusBarHidden())
        Renderer::drawStatusBar(cr, screen.width(), ui::Screen::statusBarHeight(),
                      app.statusBarStyle() == ui::StatusBarStyle::LightContent);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    return first;
}

bool blursBackdrop(ui::View& v) {
    if (v.isHidden() || v.presentationAlpha() < 0.01) return false;
    if (dynamic_cast<ui::BlurView*>(&v)) return true;
    for (const auto& s : v.subviews())
        if (blursBackdrop(*s)) return true;
    return false;
}

// The still window's group made between frames, as the first whole frame drawing it faded would
// make it: the same space (the last frame's scale, the window's place, the clip to what it draws
// within the screen) and the same drawing, into a surface placed as the group's would be.
void makeStillAhead() {
    auto v = still.view.lock();
    if (!v || still.group || v->superview() || v->isHidden() || v->maskGradient() || blursBackdrop(*v) ||
        lastFrame.scale <= 0)
        return;
    v->layoutIfNeeded();
    const Rect f = v->presentationFrame();
    const ui::Transform t = v->presentationTransform();
    const ui::Point anchor = v->anchorPoint();
    const double ax = f.width() * anchor.x, ay = f.height() * anchor.y;
    const Rect box{0, 0, f.width(), f.height()};
    // The matrix by the calls a frame makes (paintScreen, then drawTree).
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* probe = cairo_create(scratch);
    cairo_scale(probe, lastFrame.scale, lastFrame.scale);
    cairo_translate(probe, f.x() + ax, f.y() + ay);
    if (!t.isIdentity()) {
        cairo_matrix_t m{t.a, t.b, t.c, t.d, t.tx, t.ty};
        cairo_transform(probe, &m);
    }
    cairo_translate(probe, -ax, -ay);
    cairo_matrix_t ctm;
    cairo_get_matrix(probe, &ctm);
    cairo_destroy(probe);
    cairo_surface_destroy(scratch);
    const Rect e = drawnExtent(*v, box).insetBy(-2, -2);
    double xs[4] = {e.minX(), e.maxX(), e.minX(), e.maxX()}, ys[4] = {e.minY(), e.minY(), e.maxY(), e.maxY()};
    double x0 = lastFrame.width, y0 = lastFrame.height, x1 = 0, y1 = 0;
    for (int i = 0; i < 4; ++i) {
        cairo_matrix_transform_point(&ctm, &xs[i], &ys[i]);
        x0 = std::min(x0, xs[i]), y0 = std::min(y0, ys[i]), x1 = std::max(x1, xs[i]), y1 = std::max(y1, ys[i]);
    }
    const int ix0 = std::max(0, int(std::floor(x0))), iy0 = std::max(0, int(std::floor(y0)));
    const int ix1 = std::min(lastFrame.width, int(std::ceil(x1))), iy1 = std::min(lastFrame.height, int(std::ceil(y1)));
    if (ix1 <= ix0 || iy1 <= iy0) return;
    cairo_surface_t* group = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ix1 - ix0, iy1 - iy0);
    cairo_surface_set_device_offset(group, -ix0, -iy0);
    cairo_t* cr = cairo_create(group);
    cairo_set_matrix(cr, &ctm);
    cairo_rectangle(cr, e.x(), e.y(), e.width(), e.height());
    cairo_clip(cr);
    const bool wasMoving = moving;
    drawBody(cr, *v, box, DrawContext{lastFrame.scale});
    moving = wasMoving;
    cairo_surface_flush(group);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(group);
    cairo_pattern_set_matrix(pattern, &ctm);
    keepStillPicture(cr, pattern);
    still.frame = screenFrames + 1;  // for the frame to come
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(group);
}

// The temporary cover (setTemporaryCover) and whether the windows under it have been walked.
std::weak_ptr<ui::Window> cover;
bool coverWalked = false;

// Scales the pictures listed, one task each (a task that posts the next, so frames come between
// them), for the frames still to come; one the cache has no room for is not made.
void scaleAhead(std::shared_ptr<std::vector<ScaleJob>> jobs, std::size_t i) {
    if (i >= jobs->size()) return;
    foundation::MainLoop::main().post([jobs = std::move(jobs), i]() mutable {
        ScaleJob& job = (*jobs)[i];
        auto& cache = DrawCache::scaledPictures();
        if (!cache.contains(job.key, job.picture) && cache.roomAhead(std::size_t(job.w) * std::size_t(job.h) * 4)) {
            cairo_surface_t* out = makeScaled(job);
            cache.put(job.key, out, job.picture, true);
            cairo_surface_destroy(out);
        }
        job.picture.reset();
        scaleAhead(std::move(jobs), i + 1);
    });
}

// Walks the windows under the temporary cover as a whole frame at `scale` would draw them, into a
// recording surface the size of the screen, listing the pictures that frame would scale and has not
// kept; nothing is drawn or scaled.
void walkUnderCover(double scale) {
    auto c = cover.lock();
    const auto& windows = ui::Application::shared().windows();
    const std::size_t first = firstSeenWindow();
    if (!c || first == 0 || first >= windows.size() || windows[first] != c) return;
    // A copy: layout may change the list.
    std::vector<std::shared_ptr<ui::Window>> covered(windows.begin(), windows.begin() + std::ptrdiff_t(first));
    Rect screen = ui::Screen::bounds();
    cairo_rectangle_t extents{0, 0, std::ceil(screen.width() * scale), std::ceil(screen.height() * scale)};
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(recording);
    cairo_scale(cr, scale, scale);
    auto jobs = std::make_shared<std::vector<ScaleJob>>();
    const bool wasMoving = moving;
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, int(extents.width), int(extents.height));
    letterScratch = cairo_create(scratch);
    listing = jobs.get();
    for (const auto& w : covered) {
        w->layoutIfNeeded();
        drawTree(cr, *w, DrawContext{scale});
    }
    listing = nullptr;
    cairo_destroy(letterScratch);
    letterScratch = nullptr;
    cairo_surface_destroy(scratch);
    moving = wasMoving;
    cairo_destroy(cr);
    cairo_surface_destroy(recording);
    scaleAhead(std::move(jobs), 0);
}

}  // namespace

void setStillWhileFading(const std::shared_ptr<ui::View>& view) {
    if (view.get() != still.raw || !view) dropStillPicture();
    still.view = view;
    still.raw = view.get();
    // A window the last whole frame drew: its picture is made between frames, before its first faded
    // frame, rather than by that frame. Without frames (a headless run) nothing is made.
    const auto& drawn = lastFrame.windows;
    if (view && std::find(drawn.begin(), drawn.end(), view.get()) != drawn.end())
        foundation::MainLoop::main().post([] { makeStillAhead(); });
}

void setTemporaryCover(const std::shared_ptr<ui::Window>& window) {
    cover = window;
    coverWalked = false;
}

bool hasStillPicture() { return still.group != nullptr; }

void Renderer::drawScreen(cairo_surface_t* target, double scale) {
    if (scale <= 0) scale = 1;
    beginScreen(std::size_t(cairo_image_surface_get_width(target)) * std::size_t(cairo_image_surface_get_height(target)));
    moving = false;
    ++screenFrames;
    forgetDrawnPictures(false);
    wholeScreen = true;
    const std::size_t first = paintScreen(target, scale);
    wholeScreen = false;
    // A still view's group that this frame neither made nor laid is not needed again.
    if (still.group && still.frame != screenFrames) dropStillPicture();
    // Large scaled pictures this frame did not draw go between frames rather than as the next begins.
    foundation::MainLoop::main().post([frame = screenFrames] {
        if (frame == screenFrames) DrawCache::scaledPictures().dropUndrawnLarge();
    });
    // Drawn with the temporary cover over other windows: their pictures are made ahead, once.
    const auto& windows = ui::Application::shared().windows();
    if (auto c = cover.lock(); c && !coverWalked && first > 0 && first < windows.size() && windows[first] == c) {
        coverWalked = true;
        foundation::MainLoop::main().post([scale] { walkUnderCover(scale); });
    }
    ui::releaseFontPages(kFontPagesGrowth);
}

bool Renderer::lastScreenWasMoving() { return moving; }
void Renderer::requestNextFrame() { moving = true; }

void Renderer::dropKeptFrames() {
    dropStillPicture();
    forgetDrawnPictures(true);
    DrawCache::scaledPictures().clear();
    DrawCache::shadows().clear();
    ui::Label::dropKeptLayouts();
    {
        std::lock_guard lock(phasesMutex);
        phasesNow.clear();
        phasesBefore.clear();
    }
    std::lock_guard lock(backdropsMutex);
    backdrops.clear();
}

// A screen at scale 3 is 11 MB of pixels; drawn a band of rows at a time and each band handed to
// the PNG writer, a shot holds one band. Views wholly outside a band are skipped in it, so the bands
// together cost about one frame. A blurred backdrop reads the pixels around it: such a screen is
// drawn whole.
bool Renderer::writeScreenPng(const std::filesystem::path& path, double scale) {
    if (scale <= 0) scale = 1;
    Rect screen = ui::Screen::bounds();
    const int w = std::max(1, int(std::ceil(screen.width() * scale)));
    const int h = std::max(1, int(std::ceil(screen.height() * scale)));
    bool whole = false;
    for (auto& window : ui::Application::shared().windows()) whole = whole || blursBackdrop(*window);
    constexpr int bandRows = 256;
    const int rows = whole ? h : std::min(h, bandRows);
    cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, rows);
    if (cairo_surface_status(band) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(band);
        return false;
    }
    bool anyMoving = false;
    beginScreen(std::size_t(w) * std::size_t(h));
    DrawCache::Hold pictures(DrawCache::scaledPictures()), shadows(DrawCache::shadows());
    std::string bytes = encodePng(w, h, [&](int y) {
        pictures.nextBand();
        shadows.nextBand();
        cairo_surface_set_device_offset(band, 0, -y);
        moving = false;
        paintScreen(band, scale);
        anyMoving = anyMoving || moving;
        return PngRows{cairo_image_surface_get_data(band), cairo_image_surface_get_stride(band), rows, true};
    });
    moving = anyMoving;
    cairo_surface_destroy(band);
    ui::releaseFontPages();
    return !bytes.empty() && foundation::writeFileAtomically(path, bytes);
}

}  // namespace render
