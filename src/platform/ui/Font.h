#pragma once
// A font as the screens ask for it (system, bold system, or a named face at a size in points) and
// its mapping to the installed faces. Measuring and drawing both go through this mapping.
#include <string>

typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

class Font {
public:
    enum class Weight { Light, Regular, Medium, Bold };

    Font() = default;
    static Font system(double size);
    static Font boldSystem(double size);
    static Font systemWeight(double size, Weight weight);
    // A named face ("HelveticaNeue", "PingFangSC-Regular", "Helvetica-Bold"); unknown names give the
    // system font of that size, so a screen never ends up without a font.
    static Font named(const std::string& name, double size);

    const std::string& name() const { return name_; }  // "" for the system font
    double size() const { return size_; }
    Weight weight() const { return weight_; }
    bool isBold() const { return weight_ == Weight::Bold; }
    Font withSize(double size) const;

    // Installed families, best first (e.g. "Nimbus Sans,Noto Sans CJK SC").
    std::string families() const;
    // A new Pango description (absolute size in points); the caller frees it.
    PangoFontDescription* newPangoDescription() const;
    // Line height (ascent + descent) as the layout measures it.
    double lineHeight() const;
    // For the tree dump: "HelveticaNeue 17", "system-bold 15".
    std::string describe() const;

    bool operator==(const Font&) const = default;

private:
    std::string name_;
    double size_ = 17;
    Weight weight_ = Weight::Regular;
};

}  // namespace ui
