#pragma once
// Paging of a server list: `page` from 1 and `pagecount` (10 unless set); the pull-down asks page 1,
// the pull-up the page after the last one shown. An "ok" page 1 replaces the rows, later pages append.
// The end of the list follows the screen's rule; an empty list never ends it (except by the
// short-page rule). `anchor()` is the time anchor `r_time`: "0" on a fresh list, then the `msg` of the
// last reply whose `data` was a list.
//
// A failed page (refusal or transport failure) ends the running control; by the list's `failedPage`
// the next pull asks that page again (`page()` stays) or the page after it. A reply to a request
// older than the latest refresh is dropped.
// The host keeps its rows; the kit reloads the list after each change.
//
//     PagedList::Options o;
//     o.end = PagedList::EndRule::ShortPage;
//     o.atEnd = PagedList::AtEnd::NoMoreData;
//     o.endTitle = "我是有底线的";
//     paging_ = PagedList::attach(table, {
//         .request = [](int page, int count, const std::string& rTime, Success ok, Failure fail) {
//             TradeApi::getTradeGoodsList("trends", "", "", 0, rTime, page, count, ok, fail); },
//         .rows = [weak](const Json& list, bool replace) { /* clear on replace, append */ },
//         .count = [weak] { /* rows held */ }}, o);
//     paging_->refresh();   // the first page, and again after a filter or tab change
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "net/NetTypes.h"
#include "net/ReplyCheck.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LoadMoreFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"

class PagedList : public std::enable_shared_from_this<PagedList> {
public:
    enum class EndRule {
        NotAList,   // a `data` that is not a list ends the list
        OnlyNull,   // only a null `data`
        ShortPage,  // a page of fewer than `pagecount` rows (or no list)
        Never,
    };
    enum class Stop { AtOnce, OnReply };  // when the pull's control stops spinning
    enum class AtEnd {
        HideFooter,          // the load-more footer goes away
        NoMoreData,          // it shows its end title and loads no more
        MarkerKeepsLoading,  // it shows its end title and still loads on a pull
    };
    enum class Place { FooterView, OverList };  // where a picture goes (a footer view needs a table)
    // What the pull after a failed later page asks (a failed page 1 is asked again by the pull-down).
    enum class FailedPage {
        AskedAgain,  // that page again: `page()` stays as it was
        Skipped,     // the page after it: `page()` becomes the failed page
    };

    struct Host {
        // Sends one page; the kit's callbacks read the reply.
        std::function<void(int page, int pagecount, const std::string& anchor, Success, Failure)> request{};
        // The rows of an "ok" page (always a list, maybe empty): page 1 replaces, others append.
        std::function<void(const Json& rows, bool replace)> rows{};
        std::function<std::size_t()> count{};
        // Optional: every reply of the current list, "ok" or not, before its rows are handed on (for
        // pages whose `data` carries more than the list).
        std::function<void(const Json& reply, int page)> reply{};
        // Optional: a reply has just ended the list.
        std::function<void()> ended{};
        // Optional: after every "ok" reply (its page and `data`, list or not), before the reload;
        // for what the list shows around its rows (its end-of-list footer view).
        std::function<void(int page, const Json& data)> received{};
    };

    struct Options {
        int pagecount = 10;
        EndRule end = EndRule::NotAList;
        Stop stop = Stop::AtOnce;
        AtEnd atEnd = AtEnd::HideFooter;
        std::string endTitle;  // the footer's title at the end ("我是有底线的"); empty: the toolkit's
        bool pullDown = true;
        bool pullUp = true;
        ui::LoadMoreFooter::Kind footerKind = ui::LoadMoreFooter::Kind::Auto;
        // A first page without a list shows this picture, list-wide, `pictureHeight` high (0: width x
        // 271 / 750).
        std::string emptyPicture;
        // The picture also shows after any "ok" reply that leaves the list without rows (an empty
        // first page); the list stays open unless the end rule ends it.
        bool noRowsShowsPicture = false;
        Place emptyPlace = Place::FooterView;
        double pictureTop = 0;  // space above the picture (in the footer view, or below the list's top)
        double pictureHeight = 0;
        // The footer view holding the picture is this high (0: `pictureTop` + the picture).
        double footerHeight = 0;
        // A page that failed in transport while there are no rows hides the list behind this
        // picture; a tap on it shows the list again and refreshes.
        std::string retryPicture;
        // A later page that failed in transport shows this picture in `pageRetryHost` at
        // `pageRetryFrame` (tag 1001), the rows staying as they are; a tap removes it and asks that
        // page again.
        std::string pageRetryPicture;
        std::weak_ptr<ui::View> pageRetryHost;
        ui::Rect pageRetryFrame;
        FailedPage failedPage = FailedPage::AskedAgain;
        // A first page whose `data` is not a list leaves the rows as they were (else it empties them).
        bool nonListKeepsRows = false;
        // The list is `data.<listKey>` instead of `data` itself.
        std::string listKey;
        // false: a first page without a list leaves the list open (later pages still end it).
        bool firstPageEnds = true;
        // Refusals show nothing (no toast, no login prompt); they still count as failed pages.
        bool quietRefusals = false;
        // The list is read from `data` whatever `state` says (lists whose replies carry no usable
        // state): nothing is refused, a `data` that is not a list is the end.
        bool ignoreState = false;
        // Refusals go through the reply convention for this screen.
        std::weak_ptr<ui::ViewController> screen;
        ReplyOptions reply;
    };

    static std::shared_ptr<PagedList> attach(const std::shared_ptr<ui::ScrollView>& list, Host host, Options options);
    ~PagedList();

    void refresh();   // page 1 from anchor "0"; clears the end; older replies are dropped from now on
    void loadMore();  // the next page (nothing while a page is on its way or at the end)
    // The page asked last, once more (after the sign-in a refusal asked for); page 1 by refresh().
    void askAgain();
    // Replies to the requests sent so far are dropped (a list that stopped being shown); its rows stay.
    void dropPending();

    int page() const { return page_; }  // the last page shown or skipped (0 before the first)
    bool isAtEnd() const { return ended_; }
    bool isLoading() const { return inFlight_; }
    const std::string& anchor() const { return anchor_; }
    std::shared_ptr<ui::ImageView> picture() const { return picture_; }  // the empty or retry picture shown
    std::shared_ptr<ui::ImageView> pageRetryPicture() const { return pageRetry_; }

private:
    PagedList(const std::shared_ptr<ui::ScrollView>& list, Host host, Options options);
    void install();
    void ask(int page);
    void received(int page, const Json& reply);
    void failed(int page, bool transport);
    void stopControl(int page);
    void applyEnd();
    void showPicture(const std::string& name, Place place, bool retry);
    void hidePicture();
    void showPageRetry();
    void reload();

    std::weak_ptr<ui::ScrollView> list_;
    Host host_;
    Options options_;
    int page_ = 0;
    int asked_ = 0;  // the page asked last
    int generation_ = 0;
    bool inFlight_ = false;
    bool ended_ = false;
    std::string anchor_ = "0";
    std::shared_ptr<ui::ImageView> picture_;
    std::shared_ptr<ui::ImageView> pageRetry_;
    std::string defaultIdleTitle_;
};
