/*
 * Drives one server list page by page. A pull or a call from code goes through refresh or loadMore
 * into ask, which sends the page through the host; the answer comes back to received or failed,
 * which update the page, anchor and end flag, then the pull controls and pictures. generation_
 * ties a reply to the refresh it belongs to, and inFlight_ keeps pulls from overlapping. The
 * callbacks made here hold the pager weakly, so its owner must keep the pointer that attach
 * returns.
 */
#include "kit/PagedList.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"

namespace {

// Lets the anchor arrive as a string or a number: 17 becomes "17", while null becomes an empty
// string.
std::string text(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return "";
    return v.dump();
}

}  // namespace

std::shared_ptr<PagedList> PagedList::attach(const std::shared_ptr<ui::ScrollView>& list, Host host, Options options) {
    auto paged = std::shared_ptr<PagedList>(new PagedList(list, std::move(host), std::move(options)));
    // Kept out of the constructor because weak_from_this() gives an empty pointer until a
    // shared_ptr owns the object.
    paged->install();
    return paged;
}

PagedList::PagedList(const std::shared_ptr<ui::ScrollView>& list, Host host, Options options)
    : list_(list), host_(std::move(host)), options_(std::move(options)) {}

PagedList::~PagedList() {
    // The pictures sit in views the pager doesn't own, which would go on showing them after it is
    // gone.
    if (picture_) picture_->removeFromSuperview();
    if (pageRetry_) pageRetry_->removeFromSuperview();
}

void PagedList::install() {
    auto list = list_.lock();
    if (!list) return;
    // The list keeps the header and footer with their callbacks; a strong pointer there would tie
    // the pager's life to the list's.
    std::weak_ptr<PagedList> weak = weak_from_this();
    if (options_.pullDown) {
        list->setRefreshHeader(ui::RefreshHeader::create([weak] {
            if (auto self = weak.lock()) self->refresh();
        }));
    }
    if (options_.pullUp) {
        auto footer = ui::LoadMoreFooter::create(
            [weak] {
                if (auto self = weak.lock()) self->loadMore();
            },
            options_.footerKind);
        // Saved because the MarkerKeepsLoading end overwrites the idle title; refresh and applyEnd
        // put this one back.
        defaultIdleTitle_ = footer->title(ui::RefreshState::Idle);
        if (!options_.endTitle.empty()) footer->setTitle(options_.endTitle, ui::RefreshState::NoMoreData);
        // Nothing to load more of before the first page.
        footer->setFooterHidden(true);
        list->setLoadMoreFooter(footer);
    }
}

void PagedList::refresh() {
    // Callbacks of earlier requests carry the old number and drop their replies, so the in-flight
    // flag can be cleared and page 1 asked at once.
    ++generation_;
    inFlight_ = false;
    ended_ = false;
    anchor_ = "0";
    if (auto list = list_.lock()) {
        if (const auto& footer = list->loadMoreFooter()) {
            footer->resetNoMoreData();
            if (footer->isRefreshing()) footer->endRefreshing();
            footer->setTitle(defaultIdleTitle_, ui::RefreshState::Idle);
        }
        if (const auto& header = list->refreshHeader();
            header && !header->isRefreshing() && options_.stop == Stop::OnReply) {
            // A refresh from code shows the header spinning until the reply, as a pull does.
            header->setRefreshingCallback({});
            // The callback is empty during this call, so starting the spinner can't lead back into
            // refresh() and ask page 1 twice.
            header->beginRefreshing();
            std::weak_ptr<PagedList> weak = weak_from_this();
            header->setRefreshingCallback([weak] {
                if (auto self = weak.lock()) self->refresh();
            });
        }
    }
    ask(1);
}

void PagedList::dropPending() {
    // Page, anchor and end flag stay as they are, so a later loadMore() carries on from the last
    // page shown.
    ++generation_;
    inFlight_ = false;
}

void PagedList::loadMore() {
    // A pull that may not ask still has to stop its own spinner. With MarkerKeepsLoading the end
    // doesn't block, only a page on its way does.
    if (inFlight_ || (ended_ && options_.atEnd != AtEnd::MarkerKeepsLoading)) {
        if (auto list = list_.lock(); list && list->loadMoreFooter() && list->loadMoreFooter()->isRefreshing()) {
            list->loadMoreFooter()->endRefreshing();
            // Only the end changes the footer here: showing it again while a page is on its way
            // would start it again at once (a footer still in view), and so on without end.
            if (ended_) applyEnd();
        }
        return;
    }
    ask(page_ + 1);
}

void PagedList::askAgain() {
    // Page 1, or nothing asked yet, needs the full reset of anchor and end. A later page that
    // failed goes out with the same anchor, which moves only on an accepted list.
    if (asked_ <= 1) {
        refresh();
        return;
    }
    if (!inFlight_) ask(asked_);
}

void PagedList::ask(int page) {
    // Set before the request goes out: if the host answers within the call, received() or failed()
    // clears the flag, and setting it afterwards would block further loading.
    inFlight_ = true;
    asked_ = page;
    int generation = generation_;
    std::weak_ptr<PagedList> weak = weak_from_this();
    auto ok = [weak, generation, page](const Json& reply) {
        auto self = weak.lock();
        if (!self || generation != self->generation_) return;
        self->received(page, reply);
    };
    auto fail = [weak, generation, page](const NetError&) {
        auto self = weak.lock();
        if (!self || generation != self->generation_) return;
        self->failed(page, true);
    };
    if (host_.request) host_.request(page, options_.pagecount, anchor_, ok, fail);
    // Only the spinner stops here; inFlight_ stays set until the reply and keeps a second pull
    // from asking.
    if (options_.stop == Stop::AtOnce) stopControl(page);
}

void PagedList::stopControl(int page) {
    auto list = list_.lock();
    if (!list) return;
    if (page == 1) {
        if (const auto& header = list->refreshHeader(); header && header->isRefreshing()) header->endRefreshing();
    } else if (const auto& footer = list->loadMoreFooter(); footer && footer->isRefreshing()) {
        footer->endRefreshing();
    }
}

void PagedList::received(int page, const Json& reply) {
    inFlight_ = false;
    if (host_.reply) host_.reply(reply, page);
    // A refusal counts as a failed page but not as a transport failure, so it brings up neither
    // retry picture.
    if (!options_.ignoreState && !ReplyCheck::isOk(reply)) {
        if (!options_.quietRefusals) ReplyCheck::check(reply, options_.screen, options_.reply);
        failed(page, false);
        return;
    }
    Json data = reply.is_object() && reply.contains("data") ? reply["data"] : Json();
    if (!options_.listKey.empty()) data = Json(foundation::member(data, options_.listKey));
    const bool isList = data.is_array();
    // A first page without a list hands over an empty array, which clears the host's rows unless
    // nonListKeepsRows is set; a later page without one leaves them alone.
    if (isList || (page == 1 && !options_.nonListKeepsRows)) {
        if (host_.rows) host_.rows(isList ? data : Json::array(), page == 1);
    }
    if (isList) anchor_ = text(reply.contains("msg") ? reply["msg"] : Json());
    // Moves on even when the reply held no list, so the next pull asks the page after this one.
    page_ = page;
    switch (options_.end) {
        case EndRule::NotAList:
            ended_ = !isList;
            break;
        case EndRule::OnlyNull:
            ended_ = data.is_null();
            break;
        case EndRule::ShortPage:
            // With pagecount 10, a page of 7 rows ends the list; a full page of 10 leaves it open,
            // and an empty page after it ends it.
            ended_ = !isList || static_cast<int>(data.size()) < options_.pagecount;
            break;
        case EndRule::Never:
            ended_ = false;
            break;
    }
    // Overrides whichever rule ran above, so it has to come after the switch.
    if (page == 1 && !isList && !options_.firstPageEnds) ended_ = false;
    // Counts what the host holds now, so its rows callback must have stored the new rows before
    // returning.
    const bool noRows = options_.noRowsShowsPicture && host_.count && host_.count() == 0;
    if (((page == 1 && !isList) || noRows) && !options_.emptyPicture.empty()) {
        showPicture(options_.emptyPicture, options_.emptyPlace, false);
    } else if (isList) {
        hidePicture();
    }
    stopControl(page);
    applyEnd();
    // Under MarkerKeepsLoading another pull can end the list again, so the host may hear this more
    // than once.
    if (ended_ && host_.ended) host_.ended();
    if (host_.received) host_.received(page, data);
    // Comes last, so the list reads its rows after the host's callbacks have finished changing
    // them.
    reload();
}

void PagedList::failed(int page, bool transport) {
    inFlight_ = false;
    // If page 3 fails after page 2, page_ becomes 3 and the next pull asks 4. The comparison with
    // page_ keeps it from moving backwards.
    if (options_.failedPage == FailedPage::Skipped && page > 1 && page > page_) page_ = page;
    stopControl(page);
    applyEnd();
    if (transport && !options_.retryPicture.empty() && host_.count && host_.count() == 0) {
        showPicture(options_.retryPicture, Place::OverList, true);
    }
    if (transport && page > 1 && !options_.pageRetryPicture.empty()) showPageRetry();
}

void PagedList::showPageRetry() {
    auto host = options_.pageRetryHost.lock();
    if (!host) return;
    // A repeated failure replaces the picture instead of stacking a second one.
    if (pageRetry_) pageRetry_->removeFromSuperview();
    pageRetry_ = std::make_shared<ui::ImageView>(options_.pageRetryFrame);
    pageRetry_->setImageNamed(options_.pageRetryPicture);
    pageRetry_->setTag(1001);
    pageRetry_->setIdentifier("PagedList.pageRetry");
    std::weak_ptr<PagedList> weak = weak_from_this();
    pageRetry_->onTap([weak] {
        auto self = weak.lock();
        if (!self) return;
        if (self->pageRetry_) self->pageRetry_->removeFromSuperview();
        // Cleared before asking again, so another failure can put up a new picture.
        self->pageRetry_.reset();
        self->askAgain();
    });
    host->addSubview(pageRetry_);
}

void PagedList::applyEnd() {
    auto list = list_.lock();
    if (!list || !list->loadMoreFooter()) return;
    const auto& footer = list->loadMoreFooter();
    if (page_ == 0) return;  // nothing shown yet: the footer stays as it was
    if (!ended_) {
        footer->resetNoMoreData();
        // Undoes the end title that MarkerKeepsLoading may have left on the idle state.
        footer->setTitle(defaultIdleTitle_, ui::RefreshState::Idle);
        footer->setFooterHidden(false);
        return;
    }
    switch (options_.atEnd) {
        case AtEnd::HideFooter:
            footer->setFooterHidden(true);
            break;
        case AtEnd::NoMoreData:
            // The end mark first: a footer shown again while idle under a drag would load.
            footer->endRefreshingWithNoMoreData();
            footer->setFooterHidden(false);
            break;
        case AtEnd::MarkerKeepsLoading:
            footer->setFooterHidden(false);
            // Shows the end title while the footer stays idle, so a pull still reaches loadMore().
            footer->setTitle(footer->title(ui::RefreshState::NoMoreData), ui::RefreshState::Idle);
            break;
    }
}

void PagedList::showPicture(const std::string& name, Place place, bool retry) {
    // Removes the previous picture first, which also shows a list hidden behind it; picture_
    // tracks one picture at a time.
    hidePicture();
    auto list = list_.lock();
    if (!list) return;
    auto table = std::dynamic_pointer_cast<ui::TableView>(list);
    if (place == Place::FooterView && !table) place = Place::OverList;
    const double w = list->frame().size.width;
    // The default height keeps a 750 x 271 shape: a 375-wide list gets 135.5.
    const double h = options_.pictureHeight > 0 ? options_.pictureHeight : w * 271 / 750;
    picture_ = std::make_shared<ui::ImageView>();
    picture_->setImageNamed(name);
    picture_->setIdentifier(retry ? "PagedList.retry" : "PagedList.empty");
    if (place == Place::FooterView) {
        auto footerView = std::make_shared<ui::View>();
        footerView->setFrame({0, 0, w, options_.footerHeight > 0 ? options_.footerHeight : h + options_.pictureTop});
        picture_->setFrame({0, options_.pictureTop, w, h});
        footerView->addSubview(picture_);
        table->setTableFooterView(footerView);
        return;
    }
    auto host = list->superview();
    if (!host) return;
    picture_->setFrame({list->frame().origin.x, list->frame().origin.y + options_.pictureTop, w, h});
    // The picture goes into the list's parent, because a child of the hidden list would be hidden
    // too.
    list->setHidden(true);
    host->addSubview(picture_);
    if (retry) {
        std::weak_ptr<PagedList> weak = weak_from_this();
        picture_->onTap([weak] {
            if (auto self = weak.lock()) {
                // Brings the list back before refreshing, so its header is visible while page 1
                // loads.
                self->hidePicture();
                self->refresh();
            }
        });
    }
}

void PagedList::hidePicture() {
    if (!picture_) return;
    auto list = list_.lock();
    // The picture's parent tells how it was placed: the table's current footer view is taken off
    // whole, otherwise the picture is removed and the list shown. A footer view the host has set
    // since then stays.
    if (auto footerView = picture_->superview(); footerView && list) {
        auto table = std::dynamic_pointer_cast<ui::TableView>(list);
        if (table && table->tableFooterView() == footerView) {
            table->setTableFooterView(nullptr);
        } else {
            picture_->removeFromSuperview();
            list->setHidden(false);
        }
    } else if (picture_) {
        picture_->removeFromSuperview();
    }
    picture_.reset();
}

void PagedList::reload() {
    auto list = list_.lock();
    // A list that is gone casts to null, and a plain scroll view matches neither type; in both
    // cases nothing happens.
    if (auto table = std::dynamic_pointer_cast<ui::TableView>(list)) {
        table->reloadData();
    } else if (auto grid = std::dynamic_pointer_cast<ui::CollectionView>(list)) {
        grid->reloadData();
    }
}
