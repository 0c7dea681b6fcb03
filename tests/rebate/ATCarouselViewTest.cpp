// The notice carousel on a live screen: the order it turns in and how it wraps, one and two notices,
// a held drag pausing it, a backward drag, both directions, taps, the HTML titles and the timer's life.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>

#include "RebateFixture.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextLayout.h"
#include "rebate/ATCarouselView.h"
#include "shell/StandIns.h"
#include "support/PlainScreen.h"

namespace {

// Runs the carousel on a pushed screen with simulated time and touches, and judges it by the title
// nearest the scroll offset. Three pages hold the previous, current and next notice; after a step
// or a drag the offset returns to the middle page and the titles move on instead. The timer steps
// every 5 seconds, so the times passed to advance are chosen to end before or after a step. Tests
// that show several carousels pop the screen between them, and the last one also drops the
// fixture's hold on the host screen to see the carousel released.
Json notices(std::initializer_list<const char*> titles) {
    Json a = Json::array();
    for (const char* t : titles) a.push_back(Json{{"title", t}, {"msg", ""}});
    return a;
}

// Keeps each reported index in order, so a test can see both which notice was tapped and how
// often.
struct Tapped : ATCarouselViewDelegate {
    std::vector<int> taps;
    void carouselView_indexOfClickedImageBtn(ATCarouselView&, int index) override { taps.push_back(index); }
};

class ATCarouselViewTest : public RebateFixture {
protected:
    // A carousel 300 x 30 on a pushed screen, as the prize list places it.
    std::shared_ptr<ATCarouselView> show(const Json& items, bool portrait = true, int type = 0) {
        // The fixture keeps the host screen, so a test about the carousel's release has to reset
        // this member as well.
        host = push(std::make_shared<test::PlainScreen>("公告"));
        auto c = ATCarouselView::create({40, 200, 300, 30}, type);
        // Notices and direction are set before the view joins the window, so it appears on screen
        // already configured.
        c->setHornAry(items);
        c->setScrollDorectionPortrait(portrait);
        host->view()->addSubview(c);
        h.advance(0.01);
        return c;
    }
    // The title the user sees: the page nearest to the offset.
    static std::string shown(const ATCarouselView& c) {
        const bool v = c.isScrollDorectionPortrait();
        const double off = v ? c.scrollView->contentOffset().y : c.scrollView->contentOffset().x;
        const double side = v ? c.bounds().height() : c.bounds().width();
        // With a height of 30, an offset of 30 is page 1, 44 still rounds to 1 and 46 rounds to 2.
        // The clamp keeps an overscrolled offset on a real page.
        const int i = int(std::lround(off / side));
        auto p = c.page(std::clamp(i, 0, 2));
        return p ? p->currentTitle() : "<none>";
    }
    // What was seen over `seconds`, each change once, sampled like frames.
    static std::vector<std::string> watch(test::AppHarness& h, const ATCarouselView& c, double seconds) {
        std::vector<std::string> seen{shown(c)};
        // Samples every 0.05 seconds, so a wrong title flashing up while the pages are refilled
        // would appear as an extra entry. Two neighbouring notices with equal titles would merge
        // into one.
        for (double t = 0; t < seconds; t += 0.05) {
            h.advance(0.05);
            if (shown(c) != seen.back()) seen.push_back(shown(c));
        }
        return seen;
    }
    // The middle page starts one page length in: 30 down when vertical, 300 across when
    // horizontal.
    static bool centred(const ATCarouselView& c) {
        return c.isScrollDorectionPortrait() ? c.scrollView->contentOffset() == ui::Point{0, 30}
                                             : c.scrollView->contentOffset() == ui::Point{300, 0};
    }
    void touch(ui::Touch::Phase phase, ui::Point p) {
        // Touches are stamped with the main loop's own time, not the wall clock.
        ui::Application::shared().sendTouch(phase, p, foundation::MainLoop::main().now());
    }
    std::shared_ptr<test::PlainScreen> host;
};

using Seq = std::vector<std::string>;

TEST_F(ATCarouselViewTest, TurnsInOrderAndWrapsWithoutAJumpInBothDirections) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "vertical" : "horizontal");
        auto c = show(notices({"A", "B", "C"}), portrait);
        EXPECT_TRUE(centred(*c));
        EXPECT_EQ(shown(*c), "A");
        // Steps fall at 5, 10, 15 and 20 seconds, so 21 seconds show four changes and leave the
        // last one time to settle.
        EXPECT_EQ(watch(h, *c, 21), (Seq{"A", "B", "C", "A", "B"}));
        EXPECT_TRUE(centred(*c));
        EXPECT_EQ(c->pageControl->currentPage(), 1);
        EXPECT_TRUE(c->pageControl->isHidden());
        // Three pages serve every notice.
        EXPECT_EQ(c->scrollView->subviews().size(), 3u);
        // Takes the first carousel off before the second direction is shown.
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ATCarouselViewTest, OneAndTwoNotices) {
    struct Case {
        Json items;
        Seq pages;  // previous, current, next at the start
        Seq seen;
    };
    const Case cases[] = {
        {notices({"唯一"}), {"唯一", "唯一", "唯一"}, {"唯一"}},
        {notices({"甲", "乙"}), {"乙", "甲", "乙"}, {"甲", "乙", "甲", "乙"}},
    };
    for (const auto& k : cases) {
        auto c = show(k.items);
        EXPECT_EQ((Seq{c->page(0)->currentTitle(), c->page(1)->currentTitle(), c->page(2)->currentTitle()}),
                  k.pages);
        // 15.5 seconds hold three steps, which gives four entries for two notices and a single
        // entry for one.
        EXPECT_EQ(watch(h, *c, 15.5), k.seen);
        // One notice still steps every 5 seconds, always to itself.
        bool moved = false;
        // 100 samples of 0.05 seconds span a whole interval, so a step must fall within them. The
        // title cannot reveal it when the notice follows itself, so the offset is watched.
        for (int i = 0; i < 100; ++i) {
            h.advance(0.05);
            moved = moved || !centred(*c);
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(c->isTimerRunning());
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ATCarouselViewTest, AHeldDragPausesItAndItResumesFiveSecondsAfter) {
    auto c = show(notices({"A", "B", "C"}));
    // Three of the five seconds pass first, which puts the next step two seconds into the hold.
    h.advance(3);
    const auto r = ui::Automation::visibleRect(*c);
    touch(ui::Touch::Phase::Began, {r.midX(), r.midY()});
    // The finger goes up to 16 points away, more than half a page, and comes back to 2, so the
    // release settles on A again.
    for (double dy : {4.0, 8.0, 12.0, 16.0, 10.0, 4.0, 2.0}) touch(ui::Touch::Phase::Moved, {r.midX(), r.midY() - dy});
    EXPECT_FALSE(c->isTimerRunning());
    // Held past the step that was due.
    h.advance(6);
    EXPECT_EQ(shown(*c), "A");
    touch(ui::Touch::Phase::Ended, {r.midX(), r.midY() - 2});
    EXPECT_TRUE(c->isTimerRunning());
    h.advance(1);
    EXPECT_TRUE(centred(*c));
    EXPECT_EQ(shown(*c), "A");
    // 4.8 seconds after the release: the interval starts afresh there and does not resume with the
    // two seconds that were left.
    h.advance(3.8);
    EXPECT_EQ(shown(*c), "A");
    // 6.3 seconds after the release the step at 5 seconds is over.
    h.advance(1.5);
    EXPECT_EQ(shown(*c), "B");
}

TEST_F(ATCarouselViewTest, ABackwardDragShowsThePreviousNotice) {
    for (bool portrait : {true, false}) {
        SCOPED_TRACE(portrait ? "vertical" : "horizontal");
        auto c = show(notices({"A", "B", "C"}), portrait);
        const auto r = ui::Automation::visibleRect(*c);
        const ui::Point from{r.midX() - (portrait ? 0 : 100), r.y() + 2};
        // Moving the finger down or to the right lowers the offset toward page 0. The drag covers
        // 28 of 30 points vertically or 200 of 300 horizontally, past the half that decides the
        // page.
        const ui::Point to = portrait ? ui::Point{from.x, from.y + 28} : ui::Point{from.x + 200, from.y};
        ui::Automation::drag(from, to, 0.2, 10);
        h.advance(1);
        EXPECT_EQ(shown(*c), "C");
        EXPECT_TRUE(centred(*c));
        EXPECT_EQ(c->pageControl->currentPage(), 2);
        // After the drag the pages are refilled around C: it moves to the middle and the next one
        // wraps to A, so the following step goes forward from C.
        EXPECT_EQ(c->page(1)->currentTitle(), "C");
        EXPECT_EQ(c->page(2)->currentTitle(), "A");
        h.advance(5);
        EXPECT_EQ(shown(*c), "A");
        nav()->popToRoot(false);
        h.advance(0.5);
    }
}

TEST_F(ATCarouselViewTest, TapsReachADelegateOnly) {
    auto c = show(notices({"A", "B", "C"}), true, 1);
    // Tapped with no delegate set, which has to pass without effect.
    ui::Automation::tap(c->page(1));
    h.idle();
    auto d = std::make_shared<Tapped>();
    c->setDelegate(d);
    h.advance(5.5);
    ui::Automation::tap(c->page(1));
    // One step in 5.5 seconds has brought B, index 1, to the middle. The single entry also shows
    // that the earlier tap was not delivered late.
    EXPECT_EQ(d->taps, (std::vector<int>{1}));
}

TEST_F(ATCarouselViewTest, TitlesByShowType) {
    const auto grey = ui::Color::fromHex(0x666666);
    const auto red = ui::Color::fromHex(0xFF0000);
    const auto blue = ui::Color::fromHex(0x0000FF);
    struct Case {
        const char* name;
        Json title;
        std::string text;
        std::vector<std::pair<std::string, ui::Color>> colours;  // a piece of the text and its colour
    };
    const Case cases[] = {
        {"coloured span", "充值<font color=\"#FF0000\">满100元</font>可申请",
         "充值满100元可申请", {{"充值", grey}, {"满100元", red}, {"可申请", grey}}},
        {"inline style, bold dropped", "<b>重要</b><span style=\"color:#0000FF\">通知</span>",
         "重要通知", {{"重要", grey}, {"通知", blue}}},
        {"entities", "A&amp;B &lt;活动&gt;&nbsp;&#27979;", "A&B <活动>\u00A0测", {}},
        {"line break", "第一行<br>第二行", "第一行\n第二行", {}},
        {"script and picture", "<script>document.write('x')</script><img src=\"a.png\">文字", "文字", {}},
        {"broken markup", "<p><b>未闭合<font color=\"#FF0000\">红", "未闭合红", {{"红", red}}},
        {"markup without text", "<img src=\"a.png\"><br>", "\n", {}},
        {"no title", nullptr, "", {}},
    };
    Json items = Json::array();
    // The null title becomes an item without a title key, not one with a null value.
    for (const auto& k : cases) items.push_back(k.title.is_null() ? Json{{"msg", ""}} : Json{{"title", k.title}});
    auto c = show(items, true, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& k = cases[i];
        SCOPED_TRACE(k.name);
        // setContent fills the pages from the page control's current page, so each notice can be
        // put in the middle without waiting for the timer.
        c->pageControl->setCurrentPage(int(i));
        c->setContent();
        const std::string text = c->page(1)->currentTitle();
        // How many breaks or spaces remain when there is no text is left open; the check is just
        // that nothing else does.
        if (k.name != std::string("markup without text")) EXPECT_EQ(text, k.text);
        else EXPECT_EQ(text.find_first_not_of(" \n"), std::string::npos);
        const auto s = ATCarouselView::htmlTitle(k.title.is_string() ? k.title.get<std::string>() : "");
        for (std::size_t u = 0; u < s.length(); ++u) {
            const auto a = s.attributesAt(u);
            ASSERT_TRUE(a.font);
            EXPECT_EQ(a.font->size(), 13);
            EXPECT_FALSE(a.font->isBold());
        }
        // What the drawing reads: no run brings a face of its own, so a bold span cannot win over
        // the one font however the runs overlap.
        for (const auto& run : s.runs()) {
            if (run.attributes.font) EXPECT_EQ(*run.attributes.font, ui::Font::system(13));
        }
        for (const auto& [piece, colour] : k.colours) {
            // find gives a byte offset into UTF-8, while attributes are indexed in UTF-16 units.
            // 可申请 starts at byte 15 of the first title but at unit 7, so the length of the text
            // before it is converted.
            const auto at = ui::utf16Length(s.text().substr(0, s.text().find(piece)));
            EXPECT_EQ(s.attributesAt(at).color, colour) << piece;
        }
    }
    // Measured as it is drawn: a bold span in the middle takes the width of plain text.
    const auto measured = [](const ui::AttributedString& t) {
        // A width of 1000 leaves room for the whole text, so the clip mode cuts nothing and the
        // widths can be compared.
        return ui::TextLayout::measure(t, ui::Font::system(13), {1000, 100}, ui::LineBreakMode::Clip).width;
    };
    EXPECT_DOUBLE_EQ(measured(ATCarouselView::htmlTitle("Wide <b>WWWW</b> text")),
                     measured(ui::AttributedString("Wide WWWW text")));
    // Plain titles are cut at the tail.
    auto plain = show(notices({"很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长的公告"}), true, 1);
    EXPECT_EQ(plain->page(1)->titleLabel()->lineBreakMode(), ui::LineBreakMode::TruncateTail);
}

TEST_F(ATCarouselViewTest, NothingTheMarkupNamesIsFetched) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    // The port stays 0, so the system picks a free one; getsockname reads it back for the URL.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // A listening socket completes connections into its queue without an accept, so a fetch at any
    // time during the test would still be found at the end.
    ASSERT_EQ(::listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    auto c = show(Json::array({Json{{"title", "<img src=\"" + url + "/a.png\"><script src=\"" + url +
                                                  "/s.js\"></script>公告"}}}));
    h.advance(6);
    EXPECT_EQ(shown(*c), "公告");
    ::fcntl(fd, F_SETFL, O_NONBLOCK);
    // The socket is made non-blocking first: with an empty queue accept then fails at once, where
    // a blocking call would hang the test.
    EXPECT_LT(::accept(fd, nullptr, nullptr), 0);
    ::close(fd);
}

TEST_F(ATCarouselViewTest, TheTimerLivesWithTheCarouselOnScreen) {
    auto c = show(notices({"A", "B"}));
    // A weak pointer observes the carousel without keeping it alive.
    std::weak_ptr<ATCarouselView> weak = c;
    ASSERT_TRUE(c->isTimerRunning());
    // Off the window it holds still; back on it turns again.
    push(std::make_shared<test::PlainScreen>("别处"));
    // The carousel still exists under the new screen, so it is leaving the window that stops the
    // timer, not being destroyed.
    EXPECT_FALSE(c->isTimerRunning());
    nav()->pop(false);
    h.advance(0.5);
    EXPECT_TRUE(c->isTimerRunning());
    // Removed and released: nothing keeps it.
    c->removeFromSuperview();
    c.reset();
    host.reset();
    nav()->popToRoot(false);
    // Longer than one interval, so a timer still holding the carousel would have fired by now and
    // kept it from expiring.
    h.advance(6);
    EXPECT_TRUE(weak.expired());
}

}  // namespace
