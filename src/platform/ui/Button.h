#pragma once
// A control with a title and an image per state (normal, highlighted, selected, disabled; a state
// without its own value shows the normal one), a background image per state, and insets.
// Plain buttons (this class exactly, not subclasses) ignore repeated taps: after an action runs,
// further actions are dropped for timeInterval seconds (2 s unless set), on the loop's clock; so
// of two actions of one tap only the first runs.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/MainLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace ui {

enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Button : public Control {
public:
    explicit Button(Rect frame = {});
    ~Button() override;

    void setTitle(const std::string& title, unsigned state = StateNormal);
    void setTitleColor(const Color& color, unsigned state = StateNormal);
    void setAttributedTitle(const AttributedString& title, unsigned state = StateNormal);
    void setImage(ImagePtr image, unsigned state = StateNormal);
    void setImageNamed(const std::string& asset, unsigned state = StateNormal);
    void setBackgroundImage(ImagePtr image, unsigned state = StateNormal);
    void setBackgroundImageNamed(const std::string& asset, unsigned state = StateNormal);
    // Through the image loader, with a placeholder until it arrives.
    void setImageURL(const std::string& url, unsigned state = StateNormal, const std::string& placeholder = {});
    void setBackgroundImageURL(const std::string& url, unsigned state = StateNormal,
                               const std::string& placeholder = {});

    std::optional<std::string> titleFor(unsigned state) const;
    std::optional<Color> titleColorFor(unsigned state) const;
    ImagePtr imageFor(unsigned state) const;
    ImagePtr backgroundImageFor(unsigned state) const;
    // What the current state shows (falling back to normal).
    std::string currentTitle() const;
    Color currentTitleColor() const;
    ImagePtr currentImage() const;
    ImagePtr currentBackgroundImage() const;

    // The parts, laid out by layoutSubviews(); set their font and alignment directly.
    std::shared_ptr<Label> titleLabel();
    std::shared_ptr<ImageView> imageView();
    // The title label when one was made (automation tells it from labels a screen added).
    const Label* existingTitleLabel() const { return titleLabel_.get(); }
    void setFont(const Font& f) { titleLabel()->setFont(f); setNeedsLayout(); }

    EdgeInsets contentEdgeInsets;
    EdgeInsets titleEdgeInsets;
    EdgeInsets imageEdgeInsets;
    ContentHorizontalAlignment contentHorizontalAlignment = ContentHorizontalAlignment::Center;
    ContentVerticalAlignment contentVerticalAlignment = ContentVerticalAlignment::Center;
    bool adjustsImageWhenHighlighted = true;

    // The tap throttle (plain buttons only).
    double timeInterval() const { return timeInterval_; }
    void setTimeInterval(double seconds) { timeInterval_ = seconds; }
    bool isIgnoreEvent() const { return ignoreEvent_; }
    void setIsIgnoreEvent(bool ignore) { ignoreEvent_ = ignore; }
    void resetState() { ignoreEvent_ = false; }

    void setEnabled(bool e) override;
    void setSelected(bool s) override;
    void setHighlighted(bool h) override;
    void layoutSubviews() override;
    Size sizeThatFits(Size fits) const override;
    std::string displayedText() const override { return currentTitle(); }
    std::vector<std::string> displayedImageNames() const override;

protected:
    void sendAction(const Action& action, ControlEvent event) override;

private:
    template <class T>
    static const T* lookup(const std::map<unsigned, T>& m, unsigned state);
    void refresh();
    Size imageSize() const;
    Size titleSize() const;

    std::map<unsigned, std::string> titles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, ImagePtr> images_;
    mutable std::map<unsigned, ImagePtr> backgrounds_;
    // Background pictures by name, made when first drawn or asked for: a button never shown (a list's
    // footer below the screen) never decodes its picture.
    mutable std::map<unsigned, std::string> backgroundNames_;
    void makeNamedBackgrounds() const;
    std::map<unsigned, unsigned> imageRequests_;  // newest URL request per state (key | 0x100 for backgrounds)
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    double timeInterval_ = 0;
    bool ignoreEvent_ = false;
    foundation::MainLoop::TimerId resetTimer_ = 0;
};

}  // namespace ui
