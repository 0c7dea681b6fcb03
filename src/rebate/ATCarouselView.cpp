/*
 * Keeps an endless strip of notices turning on three buttons in a paging scroll view. A timer step
 * or a drag moves the view; meanwhile the scroll callback writes the nearest button's tag into the
 * hidden page control, which holds the current notice's index. When the movement ends, the buttons
 * are refilled around that index and the view jumps back to the middle one. With five notices at
 * index 0 the tags are 4, 0, 1; a step makes 1 current and the refill gives 0, 1, 2.
 */
#include "rebate/ATCarouselView.h"

#include <cmath>
#include <limits>

#include "platform/ui/HtmlText.h"

namespace {
constexpr std::uint32_t kTitleColour = 0x666666;
}

// The tree is attached after construction because ensureTree needs a shared owner, which does not
// exist while the constructor runs.
std::shared_ptr<ATCarouselView> ATCarouselView::create(ui::Rect frame, std::int32_t type) {
    auto c = std::make_shared<ATCarouselView>(frame, type);
    c->ensureTree();
    return c;
}

ATCarouselView::ATCarouselView(ui::Rect frame, std::int32_t type) : ui::View(frame), showType(type) {
    setClipsToBounds(true);
    scrollView = std::make_shared<ui::ScrollView>(bounds());
    scrollView->setPagingEnabled(true);
    scrollView->setShowsHorizontalScrollIndicator(false);
    scrollView->setShowsVerticalScrollIndicator(false);
    scrollView->setBounces(false);
    scrollView->setScrollsToTop(false);
    scrollView->setIdentifier("ATCarouselView.scroll");
    for (int i = 0; i < 3; ++i) {
        auto b = std::make_shared<ui::Button>(ui::Rect{});
        b->setTitleColor(ui::Color::fromHex(kTitleColour));
        b->setFont(ui::Font::system(13));
        b->titleLabel()->setLineBreakMode(ui::LineBreakMode::TruncateTail);
        // The buttons are reused, so the handler reads the tag at the moment of the tap instead of
        // binding a notice here.
        b->addAction(ui::TouchUpInside, [this](ui::Control& c) { imageBtnClick(c.tag()); });
        scrollView->addSubview(b);
    }
    pageControl = std::make_shared<ui::PageControl>();
    pageControl->setHidden(true);
    pageControl->setUserInteractionEnabled(false);
    layoutPages();
}

// Cancels the timer so the main loop keeps no callback for a destroyed carousel.
ATCarouselView::~ATCarouselView() { stopTimer(); }

void ATCarouselView::ensureTree() {
    // Does its work once: a scroll view that has a parent is already attached, and an expired weak
    // pointer means there is no shared owner yet to serve as delegate. Later layout or parent
    // changes call this again.
    if (scrollView->superview() || weak_from_this().expired()) return;
    addSubview(scrollView);
    addSubview(pageControl);
    scrollView->setDelegate(std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<ATCarouselView>(sharedView())));
}

void ATCarouselView::didMoveToSuperview() {
    View::didMoveToSuperview();
    ensureTree();
}

// Off screen the carousel holds still; back on screen it turns again.
void ATCarouselView::didMoveToWindow() {
    View::didMoveToWindow();
    if (!window()) {
        stopTimer();
    } else if (!timer && count() > 0) {
        startTimer();
    }
}

// Relies on the buttons being the scroll view's first subviews in the order they were added; gives
// null for an index out of range or a subview of another type.
std::shared_ptr<ui::Button> ATCarouselView::page(int i) const {
    const auto& pages = scrollView->subviews();
    if (i < 0 || std::size_t(i) >= pages.size()) return nullptr;
    return std::dynamic_pointer_cast<ui::Button>(pages[std::size_t(i)]);
}

void ATCarouselView::setHornAry(const Json& notices) {
    hornAry = notices.is_array() ? notices : Json::array();
    pageControl->setNumberOfPages(int(count()));
    // Reset before setContent, which takes the current page as the centre of its refill.
    pageControl->setCurrentPage(0);
    setContent();
    startTimer();
}

void ATCarouselView::setScrollDorectionPortrait(bool portrait) {
    scrollDorectionPortrait = portrait;
    layoutPages();
}

void ATCarouselView::setCurrentPageColor(const ui::Color& c) {
    currentPageColor = c;
    pageControl->setCurrentPageIndicatorTintColor(c);
}

void ATCarouselView::setPageColor(const ui::Color& c) {
    pageColor = c;
    pageControl->setPageIndicatorTintColor(c);
}

void ATCarouselView::setFrame(const ui::Rect& frame) {
    View::setFrame(frame);
    if (scrollView) layoutPages();
}

void ATCarouselView::layoutSubviews() {
    View::layoutSubviews();
    ensureTree();
    layoutPages();
}

void ATCarouselView::layoutPages() {
    const double w = bounds().width(), h = bounds().height();
    scrollView->setFrame(bounds());
    // Three pages along the scroll axis: a 300 by 30 carousel gets 900 by 30 of content, with
    // buttons at x 0, 300 and 600, or 300 by 90 when portrait.
    scrollView->setContentSize(scrollDorectionPortrait ? ui::Size{w, 3 * h} : ui::Size{3 * w, h});
    for (int i = 0; i < 3; ++i) {
        if (auto b = page(i)) b->setFrame(scrollDorectionPortrait ? ui::Rect{0, i * h, w, h} : ui::Rect{i * w, 0, w, h});
    }
    // A step under way keeps its offset; it re-centres when it ends.
    if (!scrollView->isDragging() && !scrollView->isDecelerating() && !scrollView->isScrollAnimating()) centre();
    pageControl->setFrame({w - 100, h - 20, 100, 20});
}

void ATCarouselView::centre() {
    const double w = bounds().width(), h = bounds().height();
    scrollView->setContentOffset(scrollDorectionPortrait ? ui::Point{0, h} : ui::Point{w, 0}, false);
}

ui::AttributedString ATCarouselView::htmlTitle(const std::string& html) {
    const ui::Font font = ui::Font::system(13);
    const ui::AttributedString styled = ui::HtmlText::attributedString(html, font, ui::Color::fromHex(kTitleColour));
    // One font over everything: bold and italic runs lose their style, colours stay. The markup's
    // runs are copied without their fonts, so no face of theirs can win over this one.
    ui::TextAttributes whole;
    whole.font = font;
    ui::AttributedString s(styled.text(), whole);
    s.paragraph() = styled.paragraph();
    // Each run is taken by value, so dropping its font leaves the parsed string untouched.
    for (auto run : styled.runs()) {
        run.attributes.font.reset();
        s.addAttributes(run.location, run.length, run.attributes);
    }
    return s;
}

void ATCarouselView::setContent() {
    const auto n = static_cast<int>(count());
    const int c = pageControl->currentPage();
    for (int i = 0; i < 3; ++i) {
        auto b = page(i);
        if (!b) continue;
        // The buttons take the notices before, at and after the current one, wrapping at both
        // ends. With four notices at index 3 they hold 2, 3, 0; a single notice fills all three.
        int index = c - 1 + i;
        if (index < 0) index = n - 1;
        if (index >= n) index = 0;
        b->setTag(index);
        std::string title;
        // Guarded because an empty list still yields indexes, and those must not reach hornAry.
        if (n > 0) title = foundation::str(hornAry[std::size_t(index)], "title");
        if (showType == 0) {
            b->setAttributedTitle(htmlTitle(title));
        } else {
            b->setTitle(title);
        }
        b->setTitleColor(ui::Color::fromHex(kTitleColour));
        b->setFont(ui::Font::system(13));
    }
}

void ATCarouselView::updateContent() {
    // Refill first: the middle button must already carry the current index when the jump back
    // makes it the nearest page, or a scroll callback would restore the old one.
    setContent();
    centre();
}

void ATCarouselView::startTimer() {
    // Cancelling first keeps at most one timer per carousel and makes every start count a full
    // interval.
    stopTimer();
    std::weak_ptr<ui::Responder> weak = weak_from_this();
    timer = foundation::MainLoop::main().every(kInterval, [this, weak] {
        if (weak.lock()) nextImage();
    });
}

void ATCarouselView::stopTimer() {
    if (timer) foundation::MainLoop::main().cancel(timer);
    timer = 0;
}

void ATCarouselView::nextImage() {
    // Scrolls to the third button only; the index changes in scrollViewDidScroll and the refill
    // waits for the end of the animation.
    const double w = bounds().width(), h = bounds().height();
    scrollView->setContentOffset(scrollDorectionPortrait ? ui::Point{0, 2 * h} : ui::Point{2 * w, 0}, true);
}

void ATCarouselView::scrollViewDidScroll(ui::ScrollView& sv) {
    const double offset = scrollDorectionPortrait ? sv.contentOffset().y : sv.contentOffset().x;
    int nearest = -1;
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i) {
        auto b = page(i);
        if (!b) continue;
        const double origin = scrollDorectionPortrait ? b->frame().y() : b->frame().x();
        // The closest button wins, so the index turns over halfway: at width 300, offset 440 is
        // nearest the button at 300, offset 460 the one at 600.
        const double d = std::fabs(origin - offset);
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    if (nearest >= 0 && count() > 0) pageControl->setCurrentPage(page(nearest)->tag());
}

void ATCarouselView::scrollViewWillBeginDragging(ui::ScrollView&) { stopTimer(); }
void ATCarouselView::scrollViewDidEndDragging(ui::ScrollView&, bool) { startTimer(); }
void ATCarouselView::scrollViewDidEndDecelerating(ui::ScrollView&) { updateContent(); }
void ATCarouselView::scrollViewDidEndScrollingAnimation(ui::ScrollView&) { updateContent(); }

void ATCarouselView::imageBtnClick(int tag) {
    if (auto d = delegate.lock()) d->carouselView_indexOfClickedImageBtn(*this, tag);
}
