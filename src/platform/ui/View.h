#pragma once
// The retained view tree: a rectangle in its superview with subviews, drawn back to front.
// Create views with std::make_shared (or a class's create()); the superview holds its subviews
// strongly and each subview holds its superview weakly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Transform.h"
#include "platform/ui/ViewStyle.h"

namespace ui {

class GestureRecognizer;
class ViewController;
class Window;
struct ViewTransition;

class View : public Responder {
public:
    explicit View(Rect frame = {});
    ~View() override;

    // The class name for lookups and the tree dump ("Label", "GameCell"), without namespace.
    std::string className() const;
    std::shared_ptr<View> sharedView() { return std::static_pointer_cast<View>(shared_from_this()); }

    // Geometry. frame is in the superview's coordinates (before the transform); bounds has the
    // view's own origin (a scroll offset) and the frame's size.
    Rect frame() const { return frame_; }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return {boundsOrigin_, frame_.size}; }
    void setBounds(const Rect& bounds);          // keeps the centre
    void setBoundsOrigin(Point origin);
    Point center() const { return frame_.center(); }
    void setCenter(Point c);
    void setSize(Size s) { setFrame({frame_.origin, s}); }
    void setOrigin(Point o) { setFrame({o, frame_.size}); }

    // Transform about the anchor point (unit coordinates of the bounds; centre by default).
    const Transform& transform() const { return transform_; }
    void setTransform(const Transform& t);
    Point anchorPoint() const { return anchor_; }
    void setAnchorPoint(Point p) { anchor_ = p; }

    // Hierarchy.
    std::shared_ptr<View> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(const std::shared_ptr<View>& v);
    void insertSubview(const std::shared_ptr<View>& v, std::size_t index);
    void insertSubviewBelow(const std::shared_ptr<View>& v, const std::shared_ptr<View>& sibling);
    void insertSubviewAbove(const std::shared_ptr<View>& v, const std::shared_ptr<View>& sibling);
    void bringSubviewToFront(const std::shared_ptr<View>& v);
    void sendSubviewToBack(const std::shared_ptr<View>& v);
    void removeFromSuperview();
    void removeAllSubviews();
    bool isDescendantOf(const View* ancestor) const;  // true for the view itself
    Window* window() const;
    // This view or the first descendant (depth first, in subview order) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);

    // Appearance.
    bool isHidden() const { return hidden_; }
    void setHidden(bool h) { hidden_ = h; }
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    const Color& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c);
    bool clipsToBounds() const { return clips_; }
    void setClipsToBounds(bool c) { clips_ = c; }
    const CornerStyle& corner() const { return corner_; }
    double cornerRadius() const { return corner_.radius; }
    void setCornerRadius(double r, unsigned corners = AllCorners) { corner_ = {r, corners}; }
    const Border& border() const { return border_; }
    void setBorder(const Border& b) { border_ = b; }
    void setBorder(double width, const Color& color, unsigned sides = AllSides) { border_ = {width, color, sides, {}}; }
    const Shadow& shadow() const { return shadow_; }
    void setShadow(const Shadow& s) { shadow_ = s; }
    // Gradient layers drawn over the background, below the subviews, in order.
    const std::vector<Gradient>& gradients() const { return gradients_; }
    void addGradient(const Gradient& g) { gradients_.push_back(g); }
    void removeGradients() { gradients_.clear(); }
    // A gradient whose alpha masks the whole view (its colours' alpha is what counts).
    const std::optional<Gradient>& maskGradient() const { return mask_; }
    void setMaskGradient(std::optional<Gradient> g) { mask_ = std::move(g); }
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode m) { contentMode_ = m; }
    const Color& tintColor() const { return tint_; }
    void setTintColor(const Color& c) { tint_ = c; }

    // Identity for lookups.
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string id) { identifier_ = std::move(id); }

    // Touches. Views take touches unless switched off; labels and image views start switched off.
    bool isUserInteractionEnabled() const { return interaction_; }
    void setUserInteractionEnabled(bool e) { interaction_ = e; }
    // The deepest visible, touchable view under p (in this view's coordinates), or null.
    // Override to let a child claim points outside this view.
    virtual std::shared_ptr<View> hitTest(Point p);
    virtual bool pointInside(Point p) const;
    // Whether a gesture recogniser of an ancestor may see touches that begin in this view
    // (controls keep single taps to themselves).
    virtual bool allowsAncestorGesture(const GestureRecognizer& g) const;

    void addGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g);
    void removeGestureRecognizer(const std::shared_ptr<GestureRecognizer>& g);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestures_; }

    // Convenience: a single tap on the view calls `action` (switches touches on).
    std::shared_ptr<GestureRecognizer> onTap(std::function<void()> action);

    // Point conversion between views of one window (null means the window).
    Point convertPointTo(Point p, const View* to) const;
    Point convertPointFrom(Point p, const View* from) const;
    Rect convertRectTo(const Rect& r, const View* to) const;
    // This view's coordinates to its superview's, and to its window's.
    Transform transformToSuperview() const;
    Transform transformToWindow() const;

    // Layout: layoutSubviews() runs at the next layoutIfNeeded() after setNeedsLayout() or a size change.
    void setNeedsLayout();
    void layoutIfNeeded();
    virtual void layoutSubviews() {}
    // The size the view would like within `fits` (labels: their text); default: the current size.
    virtual Size sizeThatFits(Size fits) const;
    void sizeToFit();

    // Presentation values: what is on screen now, animations included (the drawing reads these).
    Rect presentationFrame() const;
    double presentationAlpha() const;
    Transform presentationTransform() const;
    Color presentationBackgroundColor() const;
    bool isAnimating() const;
    // Stops this view's animations at their end values; their completions run with false.
    void removeAllAnimations();
    // Whether hit testing may pick the view while it is animating.
    bool allowsInteractionWhileAnimating() const;

    // The controller whose root view this is, if any.
    std::shared_ptr<ViewController> viewController() const { return controller_.lock(); }

    std::shared_ptr<Responder> nextResponder() const override;
    // Ends text input in this view or below it (the keyboard goes away); false when refused.
    bool endEditing();

    // Hooks when the hierarchy changes.
    virtual void didMoveToSuperview() {}
    virtual void didMoveToWindow() {}
    virtual void willRemoveSubview(View& v) { (void)v; }

    // Texts this view shows itself (labels, buttons, fields), for automation.
    virtual std::string displayedText() const { return {}; }
    // Image names it shows (image views, buttons), for the tree dump.
    virtual std::vector<std::string> displayedImageNames() const { return {}; }

protected:
    friend class ViewController;
    friend class Animation;
    void setViewController(const std::shared_ptr<ViewController>& vc) { controller_ = vc; }
    void addTransition(std::shared_ptr<ViewTransition> t);

private:
    void attach(const std::shared_ptr<View>& v, std::size_t index);
    void detachFromParent();
    void notifyWindowChange();
    void pruneTransitions() const;

    Rect frame_;
    Point boundsOrigin_;
    Transform transform_;
    Point anchor_{0.5, 0.5};
    std::weak_ptr<View> superview_;
    std::vector<std::shared_ptr<View>> subviews_;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clear();
    bool clips_ = false;
    CornerStyle corner_;
    Border border_;
    Shadow shadow_;
    std::vector<Gradient> gradients_;
    std::optional<Gradient> mask_;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    Color tint_ = Color::fromHex(0x007AFF);
    int tag_ = 0;
    std::string identifier_;
    bool interaction_ = true;
    bool needsLayout_ = true;
    std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
    std::weak_ptr<ViewController> controller_;
    mutable std::vector<std::shared_ptr<ViewTransition>> transitions_;
};

using ViewPtr = std::shared_ptr<View>;

}  // namespace ui
