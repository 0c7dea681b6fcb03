#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"

using namespace ui;

class RefreshHeaderTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        sv = std::make_shared<ScrollView>(Rect(0, 0, 375, 600));
        sv->setContentSize({375, 2000});
        window->addSubview(sv);
        header = RefreshHeader::create([this] { ++refreshes; });
        sv->setRefreshHeader(header);
    }
    static void advance(double s) { foundation::MainLoop::main().advance(s); }
    std::shared_ptr<ScrollView> sv;
    std::shared_ptr<RefreshHeader> header;
    int refreshes = 0;
};

TEST_F(RefreshHeaderTest, PullPastTheLineAndReleaseRefreshes) {
    Automation::drag({187, 100}, {187, 400}, 1.0, 20);  // shows about 120 points of pull
    EXPECT_EQ(header->state(), RefreshState::Refreshing);
    EXPECT_EQ(refreshes, 1);
    advance(1);
    EXPECT_DOUBLE_EQ(sv->contentInset().top, RefreshControl::defaultHeight);
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, -RefreshControl::defaultHeight);  // the header stays in view
    EXPECT_TRUE(Automation::isTextShown("正在刷新..."));
    header->endRefreshing();
    advance(1);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    EXPECT_DOUBLE_EQ(sv->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, 0);
}

TEST_F(RefreshHeaderTest, PullingSaysReleaseAndAShortPullDoesNothing) {
    std::vector<RefreshState> seen;
    // Hold the finger: drive the drag by hand so the state can be read before the release.
    sv->dragBegan();
    sv->dragMoved({0, 200});
    EXPECT_EQ(header->state(), RefreshState::Pulling);
    EXPECT_EQ(header->stateLabel()->text(), "松开即可刷新");
    sv->dragMoved({0, 40});
    EXPECT_EQ(header->state(), RefreshState::Idle);
    sv->dragEnded({0, 0});
    advance(1);
    EXPECT_EQ(refreshes, 0);
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, 0);
}

TEST_F(RefreshHeaderTest, BeginFromCodeFiresTheCallbackAndMayEndAtOnce) {
    header->setRefreshingCallback([this] {
        ++refreshes;
        header->endRefreshing();  // the lists stop the control without waiting for the reply
    });
    header->beginRefreshing();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(header->state(), RefreshState::Idle);
    advance(1);
    EXPECT_DOUBLE_EQ(sv->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(sv->contentOffset().y, 0);
}

class LoadMoreFooterTest : public RefreshHeaderTest {
protected:
    std::shared_ptr<LoadMoreFooter> footer(LoadMoreFooter::Kind kind) {
        auto f = LoadMoreFooter::create([this] { ++loads; }, kind);
        sv->setLoadMoreFooter(f);
        return f;
    }
    void flingToEnd() {
        Automation::drag({187, 550}, {187, 100}, 0.05);
        advance(5);
    }
    int loads = 0;
};

TEST_F(LoadMoreFooterTest, AutoFooterFollowsTheContentAndLoadsAtTheEnd) {
    auto f = footer(LoadMoreFooter::Kind::Auto);
    EXPECT_DOUBLE_EQ(sv->contentInset().bottom, RefreshControl::defaultHeight);
    EXPECT_DOUBLE_EQ(f->frame().y(), 2000);
    flingToEnd();
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(f->state(), RefreshState::Refreshing);
    // More rows came: the footer follows and loads again at the new end.
    sv->setContentSize({375, 3000});
    f->endRefreshing();
    EXPECT_DOUBLE_EQ(f->frame().y(), 3000);
    flingToEnd();
    flingToEnd();
    EXPECT_EQ(loads, 2);
    // No more data: a title, and nothing loads until reset.
    f->endRefreshingWithNoMoreData();
    f->setTitle("已展示全部结果", RefreshState::NoMoreData);
    EXPECT_EQ(f->stateLabel()->text(), "已展示全部结果");
    sv->setContentOffset({0, 1000});
    flingToEnd();
    EXPECT_EQ(loads, 2);
    f->resetNoMoreData();
    sv->setContentOffset({0, 1000});
    flingToEnd();
    EXPECT_EQ(loads, 3);
    // Hidden: no inset and no loading.
    f->endRefreshing();
    f->setFooterHidden(true);
    EXPECT_DOUBLE_EQ(sv->contentInset().bottom, 0);
    sv->setContentOffset({0, 1000});
    flingToEnd();
    EXPECT_EQ(loads, 3);
}

TEST_F(LoadMoreFooterTest, BackFooterShowsOnlyWhenDraggedPastTheEnd) {
    auto f = footer(LoadMoreFooter::Kind::Back);
    EXPECT_DOUBLE_EQ(sv->contentInset().bottom, 0);
    sv->setContentOffset({0, 1400});  // at the end
    sv->dragBegan();
    sv->dragMoved({0, -200});
    EXPECT_EQ(f->state(), RefreshState::Pulling);
    EXPECT_EQ(f->stateLabel()->text(), "松开立即加载更多");
    sv->dragMoved({0, -30});
    EXPECT_EQ(f->state(), RefreshState::Idle);  // short of the footer's height
    sv->dragMoved({0, -200});
    sv->dragEnded({0, 0});
    advance(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(f->state(), RefreshState::Refreshing);
    f->endRefreshing();
    advance(1);
    // Put in its release state by the list: the next fling past the end loads.
    f->setState(RefreshState::Pulling);
    sv->setContentOffset({0, 900});
    Automation::drag({187, 400}, {187, 300}, 0.03);  // a short flick; the list runs on past its end
    EXPECT_EQ(loads, 1);
    advance(5);
    EXPECT_EQ(loads, 2);
}

// A list whose server answers every page past the first with an empty array: each "reply" comes a
// moment after the load and changes nothing but the footer, as the paged lists do.
class EmptyPagesTest : public LoadMoreFooterTest {
protected:
    enum class Stop { AtOnce, OnReply };
    std::shared_ptr<LoadMoreFooter> emptyPages(LoadMoreFooter::Kind kind, Stop stop) {
        auto f = LoadMoreFooter::create({}, kind);
        std::weak_ptr<LoadMoreFooter> weak = f;
        f->setRefreshingCallback([this, weak, stop] {
            ++loads;
            if (stop == Stop::AtOnce) weak.lock()->endRefreshing();
            foundation::MainLoop::main().after(0.05, [this, weak] {
                auto footer = weak.lock();
                if (!footer) return;
                if (footer->isRefreshing()) footer->endRefreshing();
                footer->setFooterHidden(false);
                sv->setContentSize({375, 2000});
                sv->setContentSize({375, 2000.5});  // the reload lays the rows out again
                sv->setContentSize({375, 2000});
            });
        });
        sv->setLoadMoreFooter(f);
        return f;
    }
    void flickPastTheEnd() {
        Automation::drag({187, 550}, {187, 100}, 0.05);
        advance(5);  // the glide runs out
    }
};

TEST_F(EmptyPagesTest, EachFlickPastTheEndAsksOnceAndNothingElseAsks) {
    for (auto kind : {LoadMoreFooter::Kind::Auto, LoadMoreFooter::Kind::Back}) {
        for (auto stop : {Stop::AtOnce, Stop::OnReply}) {
            SCOPED_TRACE(std::to_string(int(kind)) + " " + std::to_string(int(stop)));
            sv->setContentOffset({0, 0});
            loads = 0;
            auto f = emptyPages(kind, stop);
            for (int i = 0; i < 10; ++i) flickPastTheEnd();
            // Back: the first flick only glides to the end; the others start there and pull past it.
            EXPECT_EQ(loads, kind == LoadMoreFooter::Kind::Auto ? 10 : 9);
            EXPECT_FALSE(f->isRefreshing());

            // No finger: reloads, insets, offsets from code, the footer hidden and shown, a
            // release state set by the list. Nothing asks.
            loads = 0;
            const double end = sv->maxContentOffset().y;
            for (int i = 0; i < 10; ++i) {
                if (kind == LoadMoreFooter::Kind::Back) f->setState(RefreshState::Pulling);
                sv->setContentSize({375, 1990});
                sv->setContentSize({375, 2000});
                EdgeInsets in = sv->contentInset();
                in.bottom += 10;
                sv->setContentInset(in);
                in.bottom -= 10;
                sv->setContentInset(in);
                sv->setContentOffset({0, end + 80});
                sv->setContentOffset({0, end - 300});
                sv->setContentOffset({0, end + 80}, true);
                advance(1);
                sv->scrollRectToVisible({0, 1990, 10, 10}, true);
                f->setFooterHidden(true);
                f->setFooterHidden(false);
                sv->setFrame({0, 0, 375, 590});
                sv->setFrame({0, 0, 375, 600});
                advance(1);
            }
            EXPECT_EQ(loads, 0);
            f->setState(RefreshState::Idle);
            sv->setLoadMoreFooter(nullptr);
        }
    }
}

// The release state set by a list waits for the user: the glide after a drag carries the list past
// its end and loads once; one page on its way asks nothing more in the same movement.
TEST_F(EmptyPagesTest, BackFooterInItsReleaseStateLoadsOncePerFling) {
    auto f = emptyPages(LoadMoreFooter::Kind::Back, Stop::AtOnce);
    for (int i = 1; i <= 5; ++i) {
        f->setState(RefreshState::Pulling);
        sv->setContentOffset({0, 900});
        Automation::drag({187, 400}, {187, 300}, 0.03);
        advance(5);
        EXPECT_EQ(loads, i);
    }
    // Pulled past its height and let go: once as well.
    sv->setContentOffset({0, sv->maxContentOffset().y});
    Automation::drag({187, 500}, {187, 200}, 0.5, 20);
    advance(5);
    EXPECT_EQ(loads, 6);
}
