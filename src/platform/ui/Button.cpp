/*
 * Keeps a title, colour, attributed title and image for each control state and pushes the ones
 * that fit the current state into a label and an image view. The setters for these write to a map
 * and call refresh(), which resolves the state through lookup() and asks for layout;
 * layoutSubviews() then places image and title side by side. Backgrounds take another path: they
 * are just stored, and the getters resolve them when asked. Image setters also move a counter on,
 * so a slow URL load can tell that it was overtaken. sendAction() limits how often a plain button
 * fires.
 */
#include "platform/ui/Button.h"

#include <algorithm>
#include <typeinfo>

#include "platform/ui/ImageSource.h"

namespace ui {

Button::Button(Rect frame) : Control(frame) {}

// The timer callback holds the button weakly, so this cancel just drops a call that would find
// nothing to reset.
Button::~Button() { foundation::MainLoop::main().cancel(resetTimer_); }

// An entry counts as found even when it holds an empty title or a null image, so such a value
// hides the normal one instead of falling back to it. The result points into the map and is good
// until that entry is erased.
template <class T>
const T* Button::lookup(const std::map<unsigned, T>& m, unsigned state) {
    // The exact state, then selected (for selected + highlighted), then normal.
    for (unsigned s : {state, state & StateSelected, unsigned(StateNormal)}) {
        auto it = m.find(s);
        if (it != m.end()) return &it->second;
    }
    return nullptr;
}

void Button::setTitle(const std::string& title, unsigned state) {
    titles_[state] = title;
    refresh();
}
void Button::setTitleColor(const Color& color, unsigned state) {
    titleColors_[state] = color;
    refresh();
}
void Button::setAttributedTitle(const AttributedString& title, unsigned state) {
    attributedTitles_[state] = title;
    refresh();
}
void Button::setImage(ImagePtr image, unsigned state) {
    // Makes replies to earlier loads stale: a load that took ticket 1 finds 2 here after another
    // setImage() and is dropped.
    ++imageRequests_[state];
    images_[state] = std::move(image);
    refresh();
}
void Button::setImageNamed(const std::string& asset, unsigned state) { setImage(ImageSource::named(asset), state); }
void Button::setBackgroundImage(ImagePtr image, unsigned state) {
    // Images and backgrounds share one counter map; state 1 counts its backgrounds under 0x101.
    // State values must therefore stay below 0x100.
    ++imageRequests_[state | 0x100];
    // A name left here would replace the new image at the next makeNamedBackgrounds().
    backgroundNames_.erase(state);
    backgrounds_[state] = std::move(image);
}
void Button::setBackgroundImageNamed(const std::string& asset, unsigned state) {
    // Called for its counter step, which voids a pending URL load. The null entry it leaves is
    // erased next, so the state holds just the name.
    setBackgroundImage(nullptr, state);
    backgrounds_.erase(state);
    backgroundNames_[state] = asset;
}
// Const because the const getters call it before they read backgrounds_; both maps are mutable for
// this. Clearing the names means each is resolved once.
void Button::makeNamedBackgrounds() const {
    for (const auto& [state, name] : backgroundNames_) backgrounds_[state] = ImageSource::named(name);
    backgroundNames_.clear();
}

void Button::setImageURL(const std::string& url, unsigned state, const std::string& placeholder) {
    // Must come before the ticket is read, since setImage() moves the counter and the load would
    // otherwise outdate itself. With no placeholder the state holds a null image until the reply,
    // not the normal image.
    setImage(placeholder.empty() ? nullptr : ImageSource::named(placeholder), state);
    unsigned ticket = imageRequests_[state];
    // A button not yet owned by a shared_ptr, as in a constructor, gets an empty pointer here and
    // its reply is ignored.
    std::weak_ptr<View> weak = weak_from_this().expired() ? std::weak_ptr<View>() : sharedView();
    ImageSource::load(url, [weak, ticket, state, url](ImagePtr img) {
        auto self = std::static_pointer_cast<Button>(weak.lock());
        // A failed load (null) leaves the placeholder in place.
        if (!self || !img || self->imageRequests_[state] != ticket) return;
        if (img->name.empty()) img->name = url;
        // Written directly, as setImage() would count this reply as a new request.
        self->images_[state] = std::move(img);
        self->refresh();
    });
}

void Button::setBackgroundImageURL(const std::string& url, unsigned state, const std::string& placeholder) {
    setBackgroundImage(placeholder.empty() ? nullptr : ImageSource::named(placeholder), state);
    unsigned ticket = imageRequests_[state | 0x100];
    std::weak_ptr<View> weak = weak_from_this().expired() ? std::weak_ptr<View>() : sharedView();
    ImageSource::load(url, [weak, ticket, state, url](ImagePtr img) {
        auto self = std::static_pointer_cast<Button>(weak.lock());
        if (!self || !img || self->imageRequests_[state | 0x100] != ticket) return;
        if (img->name.empty()) img->name = url;
        // Same reason as in setBackgroundImage(): a waiting name would win over the loaded
        // picture.
        self->backgroundNames_.erase(state);
        self->backgrounds_[state] = std::move(img);
    });
}

// Looks at the exact state only; currentTitle() is the one that falls back.
std::optional<std::string> Button::titleFor(unsigned state) const {
    if (auto it = titles_.find(state); it != titles_.end()) return it->second;
    return std::nullopt;
}
std::optional<Color> Button::titleColorFor(unsigned state) const {
    if (auto it = titleColors_.find(state); it != titleColors_.end()) return it->second;
    return std::nullopt;
}
ImagePtr Button::imageFor(unsigned state) const {
    auto it = images_.find(state);
    return it == images_.end() ? nullptr : it->second;
}
ImagePtr Button::backgroundImageFor(unsigned state) const {
    makeNamedBackgrounds();
    auto it = backgrounds_.find(state);
    return it == backgrounds_.end() ? nullptr : it->second;
}

// Any attributed title found wins over a plain one, even across states: one set for normal beats a
// plain title set for highlighted.
std::string Button::currentTitle() const {
    if (auto a = lookup(attributedTitles_, state())) return a->text();
    auto t = lookup(titles_, state());
    return t ? *t : std::string();
}
Color Button::currentTitleColor() const {
    auto c = lookup(titleColors_, state());
    return c ? *c : Color::white();
}
ImagePtr Button::currentImage() const {
    auto i = lookup(images_, state());
    return i ? *i : nullptr;
}
ImagePtr Button::currentBackgroundImage() const {
    makeNamedBackgrounds();
    auto i = lookup(backgrounds_, state());
    return i ? *i : nullptr;
}

// Made on first use. A label created before the button is shared stays detached until a later
// call, such as the one in layoutSubviews(), attaches it.
std::shared_ptr<Label> Button::titleLabel() {
    if (!titleLabel_) {
        titleLabel_ = std::make_shared<Label>();
        titleLabel_->setFont(Font::system(15));
        titleLabel_->setTextAlignment(TextAlignment::Center);
        titleLabel_->setLineBreakMode(LineBreakMode::TruncateMiddle);
    }
    // Added once the button is shared (not from a constructor).
    if (!titleLabel_->superview() && !weak_from_this().expired()) addSubview(titleLabel_);
    return titleLabel_;
}

std::shared_ptr<ImageView> Button::imageView() {
    if (!imageView_) {
        imageView_ = std::make_shared<ImageView>();
        imageView_->setContentMode(ContentMode::Center);
    }
    // Index 0 puts the image view before the title label among the subviews.
    if (!imageView_->superview() && !weak_from_this().expired()) insertSubview(imageView_, 0);
    return imageView_;
}

// Resolves everything again from the maps, so it suits both a changed value and a changed state.
void Button::refresh() {
    auto label = titleLabel();
    if (auto a = lookup(attributedTitles_, state()))
        label->setAttributedText(*a);
    else
        label->setText(currentTitle());
    label->setTextColor(currentTitleColor());
    label->setHidden(currentTitle().empty());
    auto iv = imageView();
    iv->setImage(currentImage());
    iv->setHidden(!currentImage());
    setNeedsLayout();
}

void Button::setEnabled(bool e) {
    // The base class must store the flag first, because refresh() picks values by state(). The
    // next two setters follow the same order.
    Control::setEnabled(e);
    refresh();
}
void Button::setSelected(bool s) {
    Control::setSelected(s);
    refresh();
}
void Button::setHighlighted(bool h) {
    Control::setHighlighted(h);
    refresh();
}

Size Button::imageSize() const {
    auto img = currentImage();
    return img ? Size{img->pointWidth(), img->pointHeight()} : Size{0, 0};
}

Size Button::titleSize() const {
    if (!titleLabel_ || currentTitle().empty()) return {0, 0};
    return titleLabel_->sizeThatFits({0, 0});
}

void Button::layoutSubviews() {
    auto label = titleLabel();
    auto iv = imageView();
    Rect content = bounds().inset(contentEdgeInsets);
    Size is = imageSize();
    Size ts = titleSize();
    // The image keeps its width and the title gives way: with content 100 wide, an image of 30 and
    // a title of 90, the title gets 70. The outer max stops a negative width when the image alone
    // is too wide.
    ts.width = std::max(0.0, std::min(ts.width, content.width() - is.width));
    double total = is.width + ts.width;
    double x = content.x();
    switch (contentHorizontalAlignment) {
        case ContentHorizontalAlignment::Center:
        // With content 200 wide and a total of 100, both parts start 50 further right.
        case ContentHorizontalAlignment::Fill: x += (content.width() - total) / 2; break;
        case ContentHorizontalAlignment::Left: break;
        case ContentHorizontalAlignment::Right: x += content.width() - total; break;
    }
    auto yFor = [&](double h) {
        switch (contentVerticalAlignment) {
            case ContentVerticalAlignment::Top: return content.y();
            case ContentVerticalAlignment::Bottom: return content.maxY() - h;
            default: return content.y() + (content.height() - h) / 2;
        }
    };
    // Insets move a part without resizing it. An aligned edge takes its own inset in full; when
    // centred, left 10 and right 0 move the part by 5.
    auto shifted = [&](Rect r, const EdgeInsets& e) {
        if (contentHorizontalAlignment == ContentHorizontalAlignment::Left)
            r.origin.x += e.left;
        else if (contentHorizontalAlignment == ContentHorizontalAlignment::Right)
            r.origin.x -= e.right;
        else
            r.origin.x += (e.left - e.right) / 2;
        // Half the difference whatever the vertical alignment: top 4 and bottom 0 move the part
        // down by 2.
        r.origin.y += (e.top - e.bottom) / 2;
        return r;
    };
    Rect imageRect = shifted({x, yFor(is.height), is.width, is.height}, imageEdgeInsets);
    iv->setFrame(imageRect);
    label->setFrame(shifted({x + is.width, yFor(ts.height), ts.width, ts.height}, titleEdgeInsets));
}

// Ignores the offered size. Image 30, title 70 and content insets of 8 on each side give a width
// of 116; title and image insets add nothing, as they only shift.
Size Button::sizeThatFits(Size) const {
    Size is = imageSize(), ts = titleSize();
    return {is.width + ts.width + contentEdgeInsets.left + contentEdgeInsets.right,
            std::max(is.height, ts.height) + contentEdgeInsets.top + contentEdgeInsets.bottom};
}

std::vector<std::string> Button::displayedImageNames() const {
    std::vector<std::string> names;
    if (auto b = currentBackgroundImage(); b && !b->name.empty()) names.push_back(b->name);
    return names;  // the image itself is shown (and dumped) by imageView()
}

void Button::sendAction(const Action& action, ControlEvent event) {
    // The throttle: only this class exactly, never a subclass.
    if (typeid(*this) == typeid(Button)) {
        // Zero stands for unset, so setTimeInterval(0) also ends up as 2 seconds here.
        if (timeInterval_ == 0) timeInterval_ = 2;
        // A negative interval turns the throttle off: the flag is then never read, as nothing resets it.
        if (timeInterval_ > 0) {
            if (ignoreEvent_) return;
            std::weak_ptr<View> weak = sharedView();
            resetTimer_ = foundation::MainLoop::main().after(timeInterval_, [weak] {
                if (auto self = std::static_pointer_cast<Button>(weak.lock())) self->resetState();
            });
        }
    }
    // Set before the action runs, so an action sent from inside the handler of a throttled button
    // is dropped too.
    ignoreEvent_ = true;
    Control::sendAction(action, event);
}

}  // namespace ui
