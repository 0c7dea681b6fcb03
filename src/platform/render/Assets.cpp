#include "platform/render/Assets.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include "platform/foundation/Log.h"
#include "platform/foundation/Paths.h"
#include "platform/render/ImageCodec.h"

namespace render {

namespace fs = std::filesystem;

namespace {

std::mutex assetsMutex;
// Weak: a picture lives while a view shows it, so the pictures of screens that have gone are freed.
// A name with no file is remembered as missing (an expired entry is told apart by `missing`).
struct Cached {
    std::weak_ptr<ui::Image> picture;
    bool missing = false;
};
std::map<std::pair<std::string, double>, Cached> cache;
std::set<std::string> loggedMissing;
double scaleDefault = 2;

std::string baseName(const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".svg"}) {
        std::string e(ext);
        if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0)
            return name.substr(0, name.size() - e.size());
    }
    return name;
}

// A name is a plain file name inside resources/: nothing that climbs out of it.
bool validName(const std::string& base) {
    if (base.empty() || base.size() > 200) return false;
    return base.find('/') == std::string::npos && base.find('\\') == std::string::npos && base[0] != '.';
}

ui::ImagePtr renderSvg(const fs::path& file, double scale) {
    auto bytes = foundation::readFile(file);
    if (!bytes) return nullptr;
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes->data()), bytes->size(), &err);
    if (!h) {
        if (err) g_error_free(err);
        return nullptr;
    }
    double w = 0, hh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh) || w <= 0 || hh <= 0) {
        RsvgRectangle ink{}, logical{};
        rsvg_handle_get_geometry_for_element(h, nullptr, &ink, &logical, nullptr);
        w = logical.width;
        hh = logical.height;
    }
    if (w <= 0 || hh <= 0 || w > 4096 || hh > 4096) {
        g_object_unref(h);
        return nullptr;
    }
    int pw = std::max(1, int(std::lround(w * scale))), ph = std::max(1, int(std::lround(hh * scale)));
    auto img = ui::Image::make(pw, ph);
    img->scale = double(pw) / w;
    cairo_surface_t* s = surfaceFor(*img);
    cairo_t* cr = cairo_create(s);
    RsvgRectangle viewport{0, 0, double(pw), double(ph)};
    bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    g_object_unref(h);
    if (err) g_error_free(err);
    return ok ? img : nullptr;
}

ui::ImagePtr load(const std::string& base, double scale) {
    fs::path dir = foundation::Paths::resources();
    std::error_code ec;
    if (fs::exists(dir / (base + ".svg"), ec)) return renderSvg(dir / (base + ".svg"), scale);
    // Bitmaps: the one made for this scale, then the nearest larger, then any.
    int want = std::clamp(int(std::ceil(scale)), 1, 3);
    std::vector<std::pair<fs::path, double>> tries;
    for (int s = want; s <= 3; ++s) tries.push_back({dir / (base + "@" + std::to_string(s) + "x.png"), s});
    for (int s = want - 1; s >= 2; --s) tries.push_back({dir / (base + "@" + std::to_string(s) + "x.png"), s});
    tries.push_back({dir / (base + ".png"), 1});
    tries.push_back({dir / (base + ".jpg"), 1});
    for (auto& [path, s] : tries) {
        if (!fs::exists(path, ec)) continue;
        auto bytes = foundation::readFile(path);
        if (!bytes) continue;
        if (auto img = decodeImage(*bytes, s)) return img;
    }
    return nullptr;
}

}  // namespace

ui::ImagePtr Assets::find(const std::string& name, double scale) {
    if (scale <= 0) scale = defaultScale();
    std::string base = baseName(name);
    if (!validName(base)) return nullptr;
    std::lock_guard lock(assetsMutex);
    auto key = std::make_pair(base, scale);
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.missing) return nullptr;
        if (auto img = it->second.picture.lock()) return img;
    }
    auto img = load(base, scale);
    if (img) img->name = base;
    cache[key] = {img, img == nullptr};
    return img;
}

ui::ImagePtr Assets::named(const std::string& name, double scale) {
    if (auto img = find(name, scale)) return img;
    {
        std::lock_guard lock(assetsMutex);
        if (loggedMissing.insert(name).second) foundation::logf("image asset missing: %s", name.c_str());
    }
    auto img = placeholder(placeholderSize, placeholderSize, scale);
    img->name = name;
    return img;
}

bool Assets::exists(const std::string& name) { return !fileFor(name).empty(); }

fs::path Assets::fileFor(const std::string& name) {
    std::string base = baseName(name);
    if (!validName(base)) return {};
    fs::path dir = foundation::Paths::resources();
    std::error_code ec;
    for (const char* suffix : {".svg", ".png", "@2x.png", "@3x.png", ".jpg"})
        if (fs::is_regular_file(dir / (base + suffix), ec)) return dir / (base + suffix);
    return {};
}

std::vector<std::string> Assets::allNames() {
    std::set<std::string> names;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(foundation::Paths::resources(), ec)) {
        std::string f = entry.path().filename().string();
        auto ext = entry.path().extension().string();
        if (ext != ".svg" && ext != ".png" && ext != ".jpg") continue;
        std::string base = f.substr(0, f.size() - ext.size());
        if (auto at = base.rfind('@'); at != std::string::npos) base = base.substr(0, at);
        names.insert(base);
    }
    return {names.begin(), names.end()};
}

ui::ImagePtr Assets::placeholder(double pointWidth, double pointHeight, double scale) {
    if (scale <= 0) scale = defaultScale();
    int pw = std::clamp(int(std::lround(pointWidth * scale)), 1, 4096);
    int ph = std::clamp(int(std::lround(pointHeight * scale)), 1, 4096);
    auto img = ui::Image::make(pw, ph);
    img->scale = scale;
    img->name = "placeholder";
    cairo_surface_t* s = surfaceFor(*img);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.80, 0.80, 0.80);
    double lw = std::max(1.0, scale);
    cairo_set_line_width(cr, lw);
    cairo_rectangle(cr, lw / 2, lw / 2, pw - lw, ph - lw);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, pw, ph);
    cairo_move_to(cr, pw, 0);
    cairo_line_to(cr, 0, ph);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    return img;
}

void Assets::setDefaultScale(double scale) {
    std::lock_guard lock(assetsMutex);
    if (scale > 0) scaleDefault = scale;
}

double Assets::defaultScale() {
    std::lock_guard lock(assetsMutex);
    return scaleDefault;
}

void Assets::clearCache() {
    std::lock_guard lock(assetsMutex);
    cache.clear();
    loggedMissing.clear();
}

}  // namespace render
