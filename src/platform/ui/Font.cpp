/*
 * Turns a requested font, system or named, into a Pango description built from a fixed set of
 * family lists. The factory functions only record name, size and weight; the families and the
 * Pango weight are worked out again for each description. An empty name stands for the system
 * font. The weight of a named face is read from its name once, in named(), and withSize() carries
 * it along.
 */
#include "platform/ui/Font.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <pango/pango.h>

#include "platform/ui/TextLayout.h"

namespace ui {

namespace {

constexpr const char* kCjk = "Noto Sans CJK SC";
// Pango takes a comma-separated list in order of preference, so characters the first face lacks
// come from the second.
constexpr const char* kSans = "Nimbus Sans,Noto Sans CJK SC";
constexpr const char* kSerif = "Nimbus Roman,Noto Serif CJK SC";
constexpr const char* kMono = "Nimbus Mono PS,Noto Sans Mono CJK SC";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Weight from the style suffix of a face name ("-Bold", "-Medium", "-Light", "-Semibold").
Font::Weight weightOf(const std::string& n) {
    // Expects a name already in lower case. Bold is tested first, so "semibold" counts as Bold.
    if (has(n, "bold") || has(n, "heavy") || has(n, "black")) return Font::Weight::Bold;
    if (has(n, "medium")) return Font::Weight::Medium;
    if (has(n, "light") || has(n, "thin") || has(n, "ultralight")) return Font::Weight::Light;
    return Font::Weight::Regular;
}

}  // namespace

Font Font::system(double size) { return systemWeight(size, Weight::Regular); }
Font Font::boldSystem(double size) { return systemWeight(size, Weight::Bold); }
Font Font::systemWeight(double size, Weight weight) {
    Font f;
    f.size_ = size;
    f.weight_ = weight;
    return f;
}

Font Font::named(const std::string& name, double size) {
    Font f;
    f.name_ = name;
    f.size_ = size;
    f.weight_ = weightOf(lower(name));
    return f;
}

Font Font::withSize(double size) const {
    Font f = *this;
    f.size_ = size;
    return f;
}

std::string Font::families() const {
    std::string n = lower(name_);
    // The first match wins and the weight plays no part: "Helvetica-Bold" passes this test and
    // gives kSans below.
    if (n.empty() || has(n, "pingfang") || has(n, "heiti") || has(n, "stheiti") || has(n, "sfui") ||
        has(n, "system"))
        return kCjk;
    if (has(n, "helvetica") || has(n, "arial") || has(n, "avenir") || has(n, "verdana")) return kSans;
    if (has(n, "times") || has(n, "georgia") || has(n, "songti")) return kSerif;
    if (has(n, "courier") || has(n, "menlo") || has(n, "mono")) return kMono;
    return kCjk;
}

PangoFontDescription* Font::newPangoDescription() const {
    PangoFontDescription* d = pango_font_description_new();
    // Pango copies the string, so the temporary may die with this statement.
    pango_font_description_set_family(d, families().c_str());
    PangoWeight w = PANGO_WEIGHT_NORMAL;
    switch (weight_) {
        case Weight::Light: w = PANGO_WEIGHT_LIGHT; break;
        case Weight::Regular: w = PANGO_WEIGHT_NORMAL; break;
        case Weight::Medium: w = PANGO_WEIGHT_MEDIUM; break;
        case Weight::Bold: w = PANGO_WEIGHT_BOLD; break;
    }
    pango_font_description_set_weight(d, w);
    // Pango counts in units of 1/PANGO_SCALE: size 17 becomes 17 * 1024 = 17408. A negative size
    // is raised to 0.
    pango_font_description_set_absolute_size(d, std::max(size_, 0.0) * PANGO_SCALE);
    return d;
}

double Font::lineHeight() const { return TextLayout::lineHeight(*this); }

std::string Font::describe() const {
    char buf[32];
    // %g drops trailing zeros: 17.0 prints as " 17", 12.5 as " 12.5".
    std::snprintf(buf, sizeof buf, " %g", size_);
    if (!name_.empty()) return name_ + buf;
    const char* w = weight_ == Weight::Bold ? "system-bold" : weight_ == Weight::Medium ? "system-medium"
                  : weight_ == Weight::Light ? "system-light" : "system";
    return w + std::string(buf);
}

}  // namespace ui
