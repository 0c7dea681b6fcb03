#pragma once
// A one-line carousel of text notices: every 5 seconds the next notice slides in (from below or from
// the right) and the loop never ends. Three page buttons are reused for any number of notices: after
// each step the pages are filled again around the new current notice and the middle one is shown
// without animation, so the user only ever sees the next notice arrive.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

class ATCarouselView;

class ATCarouselViewDelegate {
public:
    virtual ~ATCarouselViewDelegate() = default;
    virtual void carouselView_indexOfClickedImageBtn(ATCarouselView& carousel, int index) {
        (void)carousel;
        (void)index;
    }
};

class ATCarouselView : public ui::View, public ui::ScrollViewDelegate {
public:
    static constexpr double kInterval = 5;

    // showType 0: every title is HTML; any other value: plain text.
    static std::shared_ptr<ATCarouselView> create(ui::Rect frame, std::int32_t type);
    ATCarouselView(ui::Rect frame, std::int32_t type);
    ~ATCarouselView() override;

    Json hornAry = Json::array();  // the notices, each with "title"
    std::int32_t showType = 0;
    bool scrollDorectionPortrait = false;
    std::weak_ptr<ATCarouselViewDelegate> delegate;
    ui::Color currentPageColor = ui::Color::white();
    ui::Color pageColor = ui::Color::fromHex(0xCCCCCC);
    std::shared_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<ui::PageControl> pageControl;  // hidden: the count of notices and the current one
    foundation::MainLoop::TimerId timer = 0;

    // Once per carousel: fills the pages and starts the timer.
    void setHornAry(const Json& notices);
    void setScrollDorectionPortrait(bool portrait);
    bool isScrollDorectionPortrait() const { return scrollDorectionPortrait; }
    void setShowType(std::int32_t type) { showType = type; }
    void setDelegate(std::weak_ptr<ATCarouselViewDelegate> d) { delegate = std::move(d); }
    void setCurrentPageColor(const ui::Color& c);
    void setPageColor(const ui::Color& c);

    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return timer != 0; }
    void nextImage();
    void updateContent();
    void setContent();
    void imageBtnClick(int tag);
    // The page buttons, previous, current, next.
    std::shared_ptr<ui::Button> page(int i) const;

    // A notice title read as HTML: its text, line breaks and colours, all in the system font of
    // size 13, 0x666666 where the markup gives no colour. Data only: nothing it names is fetched.
    static ui::AttributedString htmlTitle(const std::string& html);

    void setFrame(const ui::Rect& frame) override;
    void layoutSubviews() override;
    void didMoveToWindow() override;
    void didMoveToSuperview() override;

    void scrollViewDidScroll(ui::ScrollView& sv) override;
    void scrollViewWillBeginDragging(ui::ScrollView& sv) override;
    void scrollViewDidEndDragging(ui::ScrollView& sv, bool willDecelerate) override;
    void scrollViewDidEndDecelerating(ui::ScrollView& sv) override;
    void scrollViewDidEndScrollingAnimation(ui::ScrollView& sv) override;

private:
    void ensureTree();
    void centre();
    void layoutPages();
    std::size_t count() const { return hornAry.is_array() ? hornAry.size() : 0; }
};
