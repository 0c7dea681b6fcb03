/*
 * Finds pictures by name, decodes or draws them at a pixel scale, and shares one that is still in
 * use. A lookup strips the extension, checks the name and consults the cache before it loads: a
 * drawing comes from the build's rasterised copy or else from librsvg, and bitmaps are tried only
 * where there is no SVG. rasterise() writes the index and PNGs that lookups read, so both sides
 * must keep the same hash, size rounding and file names. One non-recursive mutex guards the shared
 * state, so code that holds it must not call a method that takes it.
 */
#include "platform/render/Assets.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/foundation/DynamicLibrary.h"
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
// Keyed by base name and exact scale: "bt" and "bt.png" share an entry, scales 2 and 2.5 do not.
std::map<std::pair<std::string, double>, Cached> cache;
std::set<std::string> loggedMissing;
double scaleDefault = 2;

std::string baseName(const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".svg"}) {
        std::string e(ext);
        // The name must be longer than the extension, so ".png" stays whole and validName() then
        // refuses it for its leading dot.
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

// librsvg, opened at the first drawing that has no rasterised picture for its scale: a run at the
// scales the build rasterised never maps it.
struct Rsvg {
    decltype(&rsvg_handle_new_from_data) newFromData = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsicSize = nullptr;
    decltype(&rsvg_handle_get_geometry_for_element) geometry = nullptr;
    decltype(&rsvg_handle_render_document) renderDocument = nullptr;
};

const Rsvg* rsvg() {
    // A static's initialiser runs once even with several threads, so a failed opening is
    // remembered too and not tried again.
    static const Rsvg* opened = []() -> const Rsvg* {
        const foundation::DynamicLibrary lib("librsvg-2.so.2");
        if (!lib.opened()) {
            foundation::logf("librsvg could not be opened: drawings show placeholders");
            return nullptr;
        }
        static Rsvg r;
        // All four functions or none: callers test only the pointer, never a single member.
        if (!(lib.bind(r.newFromData, "rsvg_handle_new_from_data") &&
              lib.bind(r.intrinsicSize, "rsvg_handle_get_intrinsic_size_in_pixels") &&
              lib.bind(r.geometry, "rsvg_handle_get_geometry_for_element") &&
              lib.bind(r.renderDocument, "rsvg_handle_render_document")))
            return nullptr;
        return &r;
    }();
    return opened;
}

// A drawing rasterised at `scale`, and its size in points.
struct Drawing {
    ui::ImagePtr picture;
    double width = 0, height = 0;
};

Drawing renderSvg(std::string_view bytes, double scale) {
    const Rsvg* lib = rsvg();
    if (!lib) return {};
    GError* err = nullptr;
    RsvgHandle* h = lib->newFromData(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
    if (!h) {
        if (err) g_error_free(err);
        return {};
    }
    double w = 0, hh = 0;
    // An SVG sized in percentages has no pixel size of its own, so the extent of the whole
    // document (null id) is measured instead.
    if (!lib->intrinsicSize(h, &w, &hh) || w <= 0 || hh <= 0) {
        RsvgRectangle ink{}, logical{};
        lib->geometry(h, nullptr, &ink, &logical, nullptr);
        w = logical.width;
        hh = logical.height;
    }
    // Written as a negated test so that NaN fails too. A geometry call that failed leaves zeros,
    // which are refused here.
    if (!(w > 0 && hh > 0 && w <= 4096 && hh <= 4096)) {
        g_object_unref(h);
        return {};
    }
    int pw = std::max(1, int(std::lround(w * scale))), ph = std::max(1, int(std::lround(hh * scale)));
    auto img = ui::Image::make(pw, ph);
    // Rounding to whole pixels shifts the true scale: 22.5 points at 3 make 67.5, so 68 pixels,
    // and a scale of 68 / 22.5 = 3.022 gives back a width of exactly 22.5 points.
    img->scale = double(pw) / w;
    cairo_surface_t* s = surfaceFor(*img);
    cairo_t* cr = cairo_create(s);
    RsvgRectangle viewport{0, 0, double(pw), double(ph)};
    bool ok = lib->renderDocument(h, cr, &viewport, &err);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    g_object_unref(h);
    if (err) g_error_free(err);
    if (!ok) return {};
    return {img, w, hh};
}

// The drawings rasterised when the app was built (Paths::rasterised()): index.txt has a line
// "NAME HASH WIDTH HEIGHT" per drawing (the hash of its SVG's bytes, its size in points), and
// NAME@2x.png, NAME@3x.png lie beside it. A picture serves only a drawing with that very hash, so
// another resources folder, or a drawing changed since, is drawn from its SVG.
std::uint64_t drawingHash(std::string_view bytes) {
    // The result is stored in index.txt, so changing this function makes every index already
    // written stop matching, and its drawings go to librsvg.
    std::uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

struct RasterEntry {
    std::uint64_t hash = 0;
    double width = 0, height = 0;
};
struct RasterIndex {
    fs::path dir;
    // Tells an index that was read and found empty or absent from one never read, so a missing
    // index.txt is not looked for at each drawing.
    bool read = false;
    std::unordered_map<std::string, RasterEntry> entries;
};
RasterIndex rasterIndex;  // guarded by assetsMutex

// Call with assetsMutex held. The index is read once per folder: another path reads again, but a
// file rewritten in the same folder is noticed only after clearCache().
const RasterIndex& rasterised() {
    fs::path dir = foundation::Paths::rasterised();
    if (rasterIndex.read && rasterIndex.dir == dir) return rasterIndex;
    rasterIndex = RasterIndex{dir, true, {}};
    std::ifstream in(dir / "index.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string name, hash;
        RasterEntry e;
        if (!(fields >> name >> hash >> e.width >> e.height)) continue;
        char* end = nullptr;
        e.hash = std::strtoull(hash.c_str(), &end, 16);
        // `*end` is set when something other than hex digits follows the hash. The size limits are
        // those of renderSvg(), and a line that fails them is skipped without losing the others.
        if (!end || *end || !(e.width > 0 && e.height > 0 && e.width <= 4096 && e.height <= 4096)) continue;
        rasterIndex.entries[name] = e;
    }
    return rasterIndex;
}

int rasterScale(double scale) {
    // Only an exact match counts: 2.5 gives 0, and the drawing is then made by librsvg at that
    // scale.
    for (int s : {2, 3})
        if (scale == s) return s;
    return 0;
}

// nullptr means "draw it from the SVG" and is not an error: no copy at this scale, another hash,
// or a PNG that can't be used.
ui::ImagePtr rasterisedPicture(const std::string& base, std::string_view svg, double scale) {
    const int s = rasterScale(scale);
    if (!s) return nullptr;
    const RasterIndex& index = rasterised();
    auto it = index.entries.find(base);
    if (it == index.entries.end() || it->second.hash != drawingHash(svg)) return nullptr;
    auto bytes = foundation::readFile(index.dir / (base + "@" + std::to_string(s) + "x.png"));
    if (!bytes) return nullptr;
    auto img = decodeImage(*bytes, s);
    const RasterEntry& e = it->second;
    // The pixel size must come out of the same rounding as in renderSvg(), so a PNG that doesn't
    // belong to this index entry is refused.
    if (!img || img->width != std::max(1, int(std::lround(e.width * s))) ||
        img->height != std::max(1, int(std::lround(e.height * s))))
        return nullptr;
    img->scale = double(img->width) / e.width;  // as the drawing's own rasterisation sets it
    return img;
}

ui::ImagePtr load(const std::string& base, double scale) {
    fs::path dir = foundation::Paths::resources();
    std::error_code ec;
    // An SVG settles the matter: if it can't be read or drawn, the bitmaps of the same name are
    // not tried.
    if (fs::exists(dir / (base + ".svg"), ec)) {
        auto svg = foundation::readFile(dir / (base + ".svg"));
        if (!svg) return nullptr;
        if (auto img = rasterisedPicture(base, *svg, scale)) return img;
        return renderSvg(*svg, scale).picture;
    }
    // Bitmaps: the one made for this scale, then the nearest larger, then any.
    int want = std::clamp(int(std::ceil(scale)), 1, 3);
    // Scale 1.5 rounds up to 2 and tries @2x, @3x, .png, .jpg; scale 3 tries @3x, @2x, .png, .jpg.
    // A larger picture comes first because shrinking loses less than enlarging.
    std::vector<std::pair<fs::path, double>> tries;
    for (int s = want; s <= 3; ++s) tries.push_back({dir / (base + "@" + std::to_string(s) + "x.png"), s});
    for (int s = want - 1; s >= 2; --s) tries.push_back({dir / (base + "@" + std::to_string(s) + "x.png"), s});
    tries.push_back({dir / (base + ".png"), 1});
    tries.push_back({dir / (base + ".jpg"), 1});
    for (auto& [path, s] : tries) {
        if (!fs::exists(path, ec)) continue;
        auto bytes = foundation::readFile(path);
        if (!bytes) continue;
        // `s` is the scale the file was made for, not the one asked for. A file that doesn't
        // decode passes the turn to the next.
        if (auto img = decodeImage(*bytes, s)) return img;
    }
    return nullptr;
}

}  // namespace

ui::ImagePtr Assets::find(const std::string& name, double scale) {
    // Done before the lock is taken, because defaultScale() locks the same mutex.
    if (scale <= 0) scale = defaultScale();
    std::string base = baseName(name);
    if (!validName(base)) return nullptr;
    // Held through load(), so two threads asking for one picture don't both draw it; other lookups
    // wait meanwhile.
    std::lock_guard lock(assetsMutex);
    auto key = std::make_pair(base, scale);
    if (auto it = cache.find(key); it != cache.end()) {
        if (it->second.missing) return nullptr;
        if (auto img = it->second.picture.lock()) return img;
    }
    auto img = load(base, scale);
    if (img) img->name = base;
    // The cache holds no ownership: the returned pointer keeps the picture alive. A failure is
    // remembered until clearCache(), so a file added later is not seen before that.
    cache[key] = {img, img == nullptr};
    return img;
}

ui::ImagePtr Assets::named(const std::string& name, double scale) {
    if (auto img = find(name, scale)) return img;
    {
        std::lock_guard lock(assetsMutex);
        // insert() reports true only for a new name, which limits the log to one line. The name is
        // taken as given, so "a" and "a.png" are logged separately.
        if (loggedMissing.insert(name).second) foundation::logf("image asset missing: %s", name.c_str());
    }
    // Outside the block above, since placeholder() may call defaultScale(), which needs the mutex.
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
    // A fixed order that ignores scale, so with several bitmaps this may name another file than
    // the one load() picks.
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
        // "icon@2x" and "icon@3x" both become "icon", and the set keeps it once.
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
    // Inset by half the line width so the whole frame stays inside: 80 pixels with a line of 2
    // give a rectangle from 1 to 79, whose stroke covers 0 to 80.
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

// Takes neither the cache nor the mutex, so each call draws afresh.
ui::ImagePtr Assets::renderDrawing(const fs::path& svg, double scale) {
    auto bytes = foundation::readFile(svg);
    return bytes ? renderSvg(*bytes, scale).picture : nullptr;
}

bool Assets::rasterise(const fs::path& resources, const fs::path& out, const std::vector<int>& scales) {
    std::error_code ec;
    fs::create_directories(out, ec);
    // Without an index no picture is used: one left from an earlier run must not vouch for pictures
    // this run rewrites and may not finish.
    fs::remove(out / "index.txt", ec);
    // Removing an index that isn't there is no error, so a first run goes on.
    if (ec) return false;
    std::vector<fs::path> drawings;
    for (auto& entry : fs::directory_iterator(resources, ec))
        if (entry.path().extension() == ".svg") drawings.push_back(entry.path());
    if (ec) return false;
    // Directory order is unspecified; sorting makes equal inputs give an equal index.
    std::sort(drawings.begin(), drawings.end());
    std::string index;
    for (const auto& file : drawings) {
        auto bytes = foundation::readFile(file);
        if (!bytes) return false;
        const std::string base = file.stem().string();
        Drawing measured;
        bool made = true;
        for (int s : scales) {
            Drawing d = renderSvg(*bytes, s);
            if (!d.picture) {
                // PNGs already written for this drawing stay behind, but without an index line no
                // lookup uses them.
                made = false;
                break;
            }
            if (!writePng(*d.picture, out / (base + "@" + std::to_string(s) + "x.png"))) return false;
            // The size in points doesn't depend on the scale, so the last one drawn serves for the
            // index.
            measured = d;
        }
        // A drawing librsvg refuses, or a name the index can't hold, is left to the run.
        if (!made || !measured.picture || base.find_first_of(" \t\r\n") != std::string::npos) continue;
        char numbers[96];
        // Seventeen significant digits let a double be read back exactly, and the hash is in hex
        // as rasterised() parses it. The longest line takes 69 bytes with its terminator.
        std::snprintf(numbers, sizeof numbers, " %016llx %.17g %.17g\n",
                      static_cast<unsigned long long>(drawingHash(*bytes)), measured.width, measured.height);
        index += base + numbers;
    }
    // Written last, so an index exists only once the pictures it lists are complete.
    return foundation::writeFileAtomically(out / "index.txt", index);
}

void Assets::setDefaultScale(double scale) {
    std::lock_guard lock(assetsMutex);
    // Zero or less is ignored. Cached pictures need no clearing, as their keys carry the scale.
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
    // Makes the next lookup read index.txt again. Pictures still held elsewhere live on, and the
    // default scale is kept.
    rasterIndex = {};
}

}  // namespace render
