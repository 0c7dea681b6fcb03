/*
 * Holds a label's text and style and turns them into a text layout when one is asked for. layout()
 * keeps the result in the label, and setters drop it once a value it depends on changes. Labels
 * with a kept layout also stand in one shared list, where keeping[i]->slot_ == i, so a label
 * leaves it without a search. beginLayoutFrame() advances the shared frame counter and uses that
 * list to drop layouts the previous frame left unused.
 */
#include "platform/ui/Label.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {
// The labels keeping a layout (each knows its place), and the frame being drawn.
std::vector<const Label*> keeping;
std::uint64_t layoutFrame = 1;

// Whether the label is at that place (a copy of a label has the original's place, not its own).
bool listed(const Label* label, std::size_t slot) { return slot < keeping.size() && keeping[slot] == label; }
}  // namespace

Label::Label(Rect frame) : View(frame) { setUserInteractionEnabled(false); }

// The list holds raw pointers, so a label must leave it before it dies, or the next frame would
// read a destroyed one.
Label::~Label() { dropLayout(); }

const std::string& Label::text() const { return attributed_ ? attributed_->text() : text_; }

void Label::setText(const std::string& text) {
    // Rows bound again to the same record set the same text: their layout still holds.
    if (attributed_ || text != text_) dropLayout();
    text_ = text;
    // Reset only after the copy above: `text` may refer to the string inside attributed_, as when
    // a caller passes back what text() returned.
    attributed_.reset();
    setNeedsLayout();
}

void Label::setAttributedText(const AttributedString& text) {
    dropLayout();
    attributed_ = text;
    text_ = text.text();
    setNeedsLayout();
}

void Label::setFont(const Font& f) {
    change(font_, f);
    setNeedsLayout();
}

void Label::setTextColor(const Color& c) {
    change(textColor_, c);
}

void Label::setTextAlignment(TextAlignment a) {
    change(alignment_, a);
}

void Label::setNumberOfLines(int n) {
    change(lines_, n);
}

void Label::setLineBreakMode(LineBreakMode m) {
    change(mode_, m);
}

void Label::setAdjustsFontSizeToFitWidth(bool s) {
    change(shrink_, s);
}

void Label::setMinimumScaleFactor(double f) {
    change(minScale_, f);
}

AttributedString Label::content() const { return attributed_ ? *attributed_ : AttributedString(text_); }

TextLayout::Options Label::options(double width) const {
    TextLayout::Options o;
    o.width = width;
    o.numberOfLines = lines_;
    o.lineBreakMode = mode_;
    o.alignment = alignment_;
    return o;
}

Font Label::effectiveFont() const {
    if (!shrink_ || lines_ != 1 || text().empty() || bounds().width() <= 0) return font_;
    // With no scale set the floor is half the font's size: 17 points goes 16.5, 16 and so on down
    // to 8.5. At the floor the font is returned even if the line is still too wide.
    double minSize = minScale_ > 0 ? font_.size() * minScale_ : font_.size() * 0.5;
    Font f = font_;
    // Half-point steps down until the line fits.
    while (f.size() > minSize) {
        TextLayout l(content(), f, textColor_, options(-1));
        if (l.size().width <= bounds().width()) break;
        f = f.withSize(std::max(minSize, f.size() - 0.5));
    }
    return f;
}

std::unique_ptr<TextLayout> Label::makeLayout() const {
    auto o = options(bounds().width());
    o.maxHeight = bounds().height();
    return std::make_unique<TextLayout>(content(), effectiveFont(), textColor_, o);
}

std::shared_ptr<const TextLayout> Label::layout() const {
    const Size size = bounds().size;
    // The size is compared here because a change of bounds passes through no setter of this class;
    // a move alone keeps the layout.
    if (!kept_ || !(keptSize_ == size)) {
        kept_ = makeLayout();
        keptSize_ = size;
    }
    keptFrame_ = layoutFrame;
    if (!listed(this, slot_)) {
        slot_ = keeping.size();
        keeping.push_back(this);
    }
    return kept_;
}

void Label::dropLayout() const {
    kept_.reset();
    if (!listed(this, slot_)) {
        slot_ = noSlot;
        return;
    }
    // The last label fills the gap. slot_ is cleared at the end, since `last` may be this label
    // itself.
    const Label* last = keeping.back();
    keeping[slot_] = last;
    last->slot_ = slot_;
    keeping.pop_back();
    slot_ = noSlot;
}

void Label::beginLayoutFrame() {
    ++layoutFrame;
    // Backwards, because a drop moves the last entry into place i, and that one has already been
    // checked. When the counter becomes 8, a label last used in frame 7 stays and one from frame 6
    // goes.
    for (std::size_t i = keeping.size(); i-- > 0;) {
        if (keeping[i]->keptFrame_ + 1 < layoutFrame) keeping[i]->dropLayout();
    }
}

void Label::dropKeptLayouts() {
    while (!keeping.empty()) keeping.back()->dropLayout();
}

std::size_t Label::keptLayouts() { return keeping.size(); }

Point Label::drawOrigin(const TextLayout& layout) const { return layout.drawOrigin(bounds(), true); }

Size Label::sizeThatFits(Size fits) const {
    // Measures with the full font_, not the shrunk one, and without a height limit; the kept
    // layout is left alone.
    if (text().empty()) return {0, 0};
    TextLayout l(content(), font_, textColor_, options(fits.width > 0 ? fits.width : -1));
    return l.size();
}

}  // namespace ui
