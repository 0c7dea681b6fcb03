/*
 * Keeps the screen stack and moves the container's view from one top screen to the next. Each
 * stack operation first adopts the pending root and completes a running slide, then edits stack_
 * and hands the old and new top to transition(). That refreshes the bar, pairs the appearance
 * calls and either finishes at once or animates. finishPending_ is set only while a slide runs,
 * and lets the next operation cut it short.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/ui/Animation.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"

namespace ui {

// The root is only stored here, since no shared_ptr to this object exists yet during construction;
// ensureRoot() adopts it on first use.
NavigationController::NavigationController(std::shared_ptr<ViewController> root) : pendingRoot_(std::move(root)) {}

// Does its work once, as pendingRoot_ is emptied before the root is added. With a loaded view it
// needs bar_, which is why loadView() creates the bar before calling it.
void NavigationController::ensureRoot() {
    if (!pendingRoot_) return;
    auto root = std::move(pendingRoot_);
    pendingRoot_.reset();
    addChild(root);
    stack_.push_back(root);
    if (isViewLoaded()) {
        view()->insertSubviewBelow(root->view(), bar_);
        layoutChildren();
        updateNavigationBar();
    }
}

void NavigationController::loadView() {
    ViewController::loadView();
    auto v = view();
    bar_ = std::make_shared<NavigationBar>(
        Rect{0, 0, v->bounds().width(), Screen::statusBarHeight() + Screen::navigationBarHeight()});
    v->addSubview(bar_);
    edgePan_ = std::make_shared<EdgePanGestureRecognizer>();
    std::weak_ptr<NavigationController> weak = self<NavigationController>();
    edgePan_->addAction([weak](GestureRecognizer& g) {
        auto nav = weak.lock();
        if (!nav || g.state() != GestureRecognizer::State::Ended) return;
        auto& pan = static_cast<PanGestureRecognizer&>(g);
        double w = nav->view()->bounds().width();
        // Only the release decides. With a 375 point wide view, a drag of more than 125 points or
        // a flick faster than 300 points per second pops.
        if (nav->stack_.size() > 1 && (pan.translationIn(nullptr).x > w / 3 || pan.velocityIn(nullptr).x > 300))
            nav->pop(true);
    });
    v->addGestureRecognizer(edgePan_);
    ensureRoot();
    if (!stack_.empty()) {
        v->insertSubviewBelow(stack_.back()->view(), bar_);
        layoutChildren();
        updateNavigationBar();
    }
}

// The tab shows the root screen's item, whatever is pushed on top of it.
TabBarItem& NavigationController::tabBarItem() {
    ensureRoot();
    return stack_.empty() ? ViewController::tabBarItem() : stack_.front()->tabBarItem();
}

// Calls view() first because bar_ is only created in loadView().
std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
    view();
    return bar_;
}

std::shared_ptr<EdgePanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
    view();
    return edgePan_;
}

const std::vector<std::shared_ptr<ViewController>>& NavigationController::viewControllers() {
    ensureRoot();
    return stack_;
}

std::shared_ptr<ViewController> NavigationController::topViewController() {
    ensureRoot();
    return stack_.empty() ? nullptr : stack_.back();
}

// Follows the chain of presented controllers to its last one; a navigation container found there
// is asked for its own visible screen. The q != p test ends the loop if a controller reports
// itself as presented.
std::shared_ptr<ViewController> NavigationController::visibleViewController() {
    if (auto p = presentedViewController()) {
        for (auto q = p->presentedViewController(); q && q != p; q = p->presentedViewController()) p = q;
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav->visibleViewController();
        return p;
    }
    return topViewController();
}

std::vector<std::shared_ptr<ViewController>> NavigationController::shownChildren() const {
    if (stack_.empty()) return {};
    return {stack_.back()};
}

void NavigationController::setNavigationBarHidden(bool hidden, bool) {
    barHidden_ = hidden;
    if (bar_) bar_->setHidden(hidden);
}

void NavigationController::layoutChildren() {
    if (!isViewLoaded()) return;
    Rect b = view()->bounds();
    // During a slide the top view's frame belongs to the animation, so it is left alone; the end
    // of the transition sets it to the bounds of that moment.
    if (!stack_.empty() && stack_.back()->isViewLoaded() && !finishPending_) stack_.back()->view()->setFrame(b);
    bar_->setFrame({0, 0, b.width(), Screen::statusBarHeight() + Screen::navigationBarHeight()});
    view()->bringSubviewToFront(bar_);
}

void NavigationController::updateNavigationBar() {
    if (!bar_ || stack_.empty()) return;
    // The bar's button keeps this callback and the controller owns the bar, so a strong pointer
    // would form a cycle.
    std::weak_ptr<NavigationController> weak = self<NavigationController>();
    std::function<void()> back;
    if (stack_.size() > 1) back = [weak] {
        if (auto n = weak.lock()) n->pop(true);
    };
    bar_->showItem(stack_.back()->navigationItem(), back);
    edgePan_->setEnabled(stack_.size() > 1);
}

void NavigationController::afterStackChange() {
    updateNavigationBar();
    if (auto tab = tabBarController()) tab->updateTabBarVisibility();
}

void NavigationController::finishTransition() {
    if (finishPending_) {
        // Moved out before the call, because the callback clears finishPending_ itself and must
        // not destroy the function being run.
        auto f = std::move(finishPending_);
        finishPending_ = nullptr;
        f();
    }
}

// Expects stack_ to be updated already. `removed` screens stay children until the slide is over,
// as the leaving one is still on display; without a loaded view they are detached straight away
// and no appearance calls are made.
void NavigationController::transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to,
                                      bool forward, bool animated, std::vector<std::shared_ptr<ViewController>> removed) {
    afterStackChange();
    if (!isViewLoaded()) {
        for (auto& r : removed) r->removeFromParent();
        return;
    }
    auto v = view();
    Rect b = v->bounds();
    bool shown = isVisible();
    if (to) {
        auto tv = to->view();
        // A new screen goes above the old one, just under the bar. A screen being returned to goes
        // beneath the leaving one, which uncovers it.
        if (forward || !from)
            v->insertSubviewBelow(tv, bar_);
        else
            v->insertSubviewBelow(tv, from->view());
    }
    if (shown) {
        if (from && from != to) from->beginAppearance(false, animated);
        if (to && from != to) to->beginAppearance(true, animated);
    }
    std::weak_ptr<NavigationController> weak = this->self<NavigationController>();
    // `shown` is captured so that the end calls match the begin calls even if the container's
    // visibility changes during the slide.
    auto done = [weak, from, to, animated, shown, removed] {
        auto self = weak.lock();
        if (!self) return;
        self->finishPending_ = nullptr;
        if (from && from != to && from->isViewLoaded()) from->view()->removeFromSuperview();
        if (to) to->view()->setFrame(self->view()->bounds());
        if (shown) {
            if (from && from != to) from->endAppearance(animated);
            if (to && from != to) to->endAppearance(animated);
        }
        for (auto& r : removed) r->removeFromParent();
    };
    if (!animated || !from || !to || from == to) {
        done();
        return;
    }
    auto tv = to->view();
    auto fv = from->view();
    // At a width of 375 a pushed screen starts at x = 375 and slides to 0 while the old one drifts
    // to -112.5. On a pop the lower screen stays at 0 and the leaving one moves out to 375.
    if (forward) {
        tv->setFrame(b.offsetBy(b.width(), 0));
        fv->setFrame(b);
    } else {
        tv->setFrame(b);
    }
    // Shared by the early finish and the animation's completion: whichever comes first sets it, so
    // done() runs once.
    auto ticket = std::make_shared<bool>(false);
    finishPending_ = [done, ticket, tv, fv] {
        if (*ticket) return;
        *ticket = true;
        tv->removeAllAnimations();
        fv->removeAllAnimations();
        done();
    };
    Animation::animate(transitionDuration, [&] {
        if (forward) {
            tv->setFrame(b);
            fv->setFrame(b.offsetBy(-b.width() * 0.3, 0));
        } else {
            fv->setFrame(b.offsetBy(b.width(), 0));
        }
    }, [done, ticket](bool) {
        if (*ticket) return;
        *ticket = true;
        done();
    });
}

void NavigationController::push(const std::shared_ptr<ViewController>& vc, bool animated) {
    ensureRoot();
    finishTransition();
    // A screen can be on the stack only once; pushing it again does nothing.
    if (!vc || std::find(stack_.begin(), stack_.end(), vc) != stack_.end()) return;
    auto from = stack_.empty() ? nullptr : stack_.back();
    addChild(vc);
    stack_.push_back(vc);
    transition(from, vc, true, animated, {});
}

std::shared_ptr<ViewController> NavigationController::pop(bool animated) {
    ensureRoot();
    finishTransition();
    // The root is never popped; the caller gets null instead.
    if (stack_.size() < 2) return nullptr;
    auto from = stack_.back();
    stack_.pop_back();
    transition(from, stack_.back(), false, animated, {from});
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popTo(const std::shared_ptr<ViewController>& vc,
                                                                         bool animated) {
    ensureRoot();
    finishTransition();
    // For a stack A, B, C, D, popTo(B) removes and returns C and D, with D sliding out. An unknown
    // screen or the current top gives an empty result.
    auto it = std::find(stack_.begin(), stack_.end(), vc);
    if (it == stack_.end() || it + 1 == stack_.end()) return {};
    std::vector<std::shared_ptr<ViewController>> removed(it + 1, stack_.end());
    auto from = stack_.back();
    stack_.erase(it + 1, stack_.end());
    transition(from, vc, false, animated, removed);
    return removed;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRoot(bool animated) {
    ensureRoot();
    if (stack_.empty()) return {};
    return popTo(stack_.front(), animated);
}

// Screens missing from the new list are removed after the transition. The change runs as a forward
// one even if the new top was lower in the old stack; if the top stays the same, nothing slides.
void NavigationController::setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated) {
    ensureRoot();
    finishTransition();
    auto from = stack_.empty() ? nullptr : stack_.back();
    std::vector<std::shared_ptr<ViewController>> removed;
    for (auto& old : stack_)
        if (std::find(vcs.begin(), vcs.end(), old) == vcs.end()) removed.push_back(old);
    for (auto& vc : vcs) addChild(vc);
    stack_ = std::move(vcs);
    auto to = stack_.empty() ? nullptr : stack_.back();
    transition(from, to, true, animated, removed);
}

}  // namespace ui
