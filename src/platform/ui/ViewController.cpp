/*
 * Runs a screen's life: its view is loaded on first use, it may sit in a parent controller, and it
 * may be presented over another screen and dismissed again. Each change of visibility is a pair,
 * beginAppearance() before the move and endAppearance() after it, passed down to the children on
 * show. Presentation is stored at the topmost ancestor as a link in both directions, and the
 * dismissing_ flag there holds back new presentations until a running dismissal is done.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"

namespace ui {

ViewController::ViewController() = default;

// Observers registered for this object must go before it does, or a later notification could reach
// a destroyed controller.
ViewController::~ViewController() { foundation::NotificationCenter::defaultCenter().removeObserversOf(this); }

std::string ViewController::className() const {
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : typeid(*this).name();
    std::free(d);
    if (name.rfind("ui::", 0) == 0) name = name.substr(4);
    return name;
}

std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        loadView();
        // Covers an override of loadView() that sets no view.
        if (!view_) view_ = std::make_shared<View>(Screen::bounds());
        // Linked before viewDidLoad(), so code there can already find the controller from the
        // view. As view_ is set by then, calling view() from that hook does not load again.
        view_->setViewController(self());
        viewDidLoad();
    }
    return view_;
}

void ViewController::loadView() { view_ = std::make_shared<View>(Screen::bounds()); }

void ViewController::setTitle(const std::string& t) {
    title_ = t;
    // Both bar items take the new title, replacing one they were given separately.
    navItem_.title = t;
    tabItem_.title = t;
    // A title that comes later (from a reply) shows at once on the bar of the screen on top.
    if (auto nav = navigationController(); nav && nav->topViewController().get() == this) nav->updateNavigationBar();
}

// ---- containment

void ViewController::addChild(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    if (child->parent().get() == this) return;
    // Leaving the old parent first keeps a child in one list only. Only the controllers are linked
    // here; placing the child's view is left to the caller.
    child->removeFromParent();
    children_.push_back(child);
    child->parent_ = self();
}

void ViewController::removeFromParent() {
    auto p = parent();
    if (!p) return;
    // The parent's list may hold the last strong reference, and parent_ is still touched after the
    // erase.
    auto keep = self();
    auto& c = p->children_;
    c.erase(std::remove(c.begin(), c.end(), keep), c.end());
    parent_.reset();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller does not find itself; the
    // nearest one outside it counts.
    for (auto p = parent(); p; p = p->parent())
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent(); p; p = p->parent())
        if (auto tab = std::dynamic_pointer_cast<TabBarController>(p)) return tab;
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::topAncestor() {
    auto top = self();
    while (auto p = top->parent()) top = p;
    return top;
}

std::shared_ptr<Responder> ViewController::nextResponder() const {
    // Reads view_ rather than view(), so asking for the next responder does not load a view.
    if (view_) {
        if (auto s = view_->superview()) return s;
    }
    if (auto p = parent()) return p;
    return presenting_.lock();
}

// ---- appearance

std::vector<std::shared_ptr<ViewController>> ViewController::shownChildren() const {
    std::vector<std::shared_ptr<ViewController>> out;
    // A child counts as shown only if its view hangs below this one; a loaded child that is not on
    // display gets no appearance calls.
    for (auto& c : children_)
        if (c->isViewLoaded() && view_ && c->view_->isDescendantOf(view_.get())) out.push_back(c);
    return out;
}

void ViewController::beginAppearance(bool appearing, bool animated) {
    Appearance want = appearing ? Appearance::Appearing : Appearance::Disappearing;
    // Repeated calls in the same direction are ignored, so the hooks run once per change. Turning
    // round halfway is allowed: from Appearing to Disappearing, after which endAppearance()
    // reports only the disappearance.
    if (appearing && (appearance_ == Appearance::Appeared || appearance_ == Appearance::Appearing)) return;
    if (!appearing && (appearance_ == Appearance::Disappeared || appearance_ == Appearance::Disappearing)) return;
    appearance_ = want;
    // Loads the view if needed, so viewDidLoad() comes before viewWillAppear().
    view();
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (auto& c : shownChildren()) c->beginAppearance(appearing, animated);
}

void ViewController::endAppearance(bool animated) {
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        viewDidAppear(animated);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animated);
    } else {
        // Without a matching beginAppearance() there is nothing to finish, and the children are
        // not told either.
        return;
    }
    for (auto& c : shownChildren()) c->endAppearance(animated);
}

void ViewController::appearAsRoot() {
    beginAppearance(true, false);
    endAppearance(false);
}

// ---- presentation

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    // A contained screen reports what its nearest ancestor presents, since the link is kept at the
    // top of the containment chain.
    for (auto c = const_cast<ViewController*>(this)->self(); c; c = c->parent())
        if (c->presented_) return c->presented_;
    return nullptr;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    for (auto c = const_cast<ViewController*>(this)->self(); c; c = c->parent())
        if (auto p = c->presenting_.lock()) return p;
    return nullptr;
}

void ViewController::present(const std::shared_ptr<ViewController>& vc, bool animated,
                             std::function<void()> completion) {
    if (!vc) return;
    auto host = topAncestor();
    // Present from the front-most presented screen, as the phone does.
    while (host->presented_ && !host->dismissing_) host = host->presented_;
    if (host->dismissing_) {
        auto weak = std::weak_ptr<ViewController>(self());
        // The whole request runs again later, because the front-most screen may be a different one
        // by then. The weak reference drops it if the asking controller is gone.
        host->waiting_.push_back([weak, vc, animated, completion] {
            if (auto s = weak.lock()) s->present(vc, animated, completion);
        });
        return;
    }
    // A controller has one view and one place in the tree, so it cannot be presented twice or
    // while it is a child.
    if (vc->presenting_.lock() || vc->parent()) {
        foundation::log("present: the screen is already shown");
        return;
    }
    Window* window = host->isViewLoaded() ? host->view_->window() : nullptr;
    if (!window) window = Application::shared().keyWindow().get();
    if (!window) {
        foundation::log("present: no window");
        return;
    }
    // Linked before the view loads and the hooks run, so a present() made from one of them goes on
    // top of `vc` and not beside it.
    host->presented_ = vc;
    vc->presenting_ = host;
    auto v = vc->view();
    Rect full = window->bounds();
    window->addSubview(v);
    const bool over = vc->modalStyle == ModalStyle::OverFullScreen;
    vc->beginAppearance(true, animated);
    // Under an over-full-screen presentation the host stays visible, so it gets no disappearance
    // calls.
    if (!over) host->beginAppearance(false, animated);
    auto done = [host, vc, animated, over, completion] {
        // The covered view leaves the window only now, as it is still visible during the slide. If
        // `vc` was dismissed meanwhile, the host is needed on screen and stays.
        if (!over && host->isViewLoaded() && host->presented_ == vc) host->view_->removeFromSuperview();
        vc->endAppearance(animated);
        if (!over) host->endAppearance(animated);
        if (completion) completion();
    };
    // Set each time, because a screen dismissed with a slide still has the frame it left by.
    v->setFrame(full);
    if (!animated) {
        done();
        return;
    }
    if (over) {
        v->setAlpha(0);
        Animation::animate(fadeDuration, [&] { v->setAlpha(1); }, [done](bool) { done(); });
        return;
    }
    // Starts one window height down: in a window 800 high the view slides from y = 800 to 0.
    v->setFrame(full.offsetBy(0, full.height()));
    Animation::animate(transitionDuration, [&] { v->setFrame(full); }, [done](bool) { done(); });
}

void ViewController::dismiss(bool animated, std::function<void()> completion) {
    auto top = topAncestor();
    // If A presents B and B presents C, dismiss() on B or C closes C, and on A closes both.
    std::shared_ptr<ViewController> host = top->presented_ ? top : top->presenting_.lock();
    if (!host || !host->presented_ || host->dismissing_) {
        // With nothing to dismiss, or a dismissal already running, the caller still gets its
        // completion at once.
        if (completion) completion();
        return;
    }
    host->finishDismiss(animated, std::move(completion));
}

void ViewController::finishDismiss(bool animated, std::function<void()> completion) {
    auto vc = presented_;
    auto host = self();
    // Whatever the presented screen presents goes with it.
    std::vector<std::shared_ptr<ViewController>> chain;
    // Ordered from the back to the front-most screen; the loops below run in reverse, so the front
    // one goes first.
    for (auto c = vc; c; c = c->presented_) chain.push_back(c);
    Window* window = vc->view_ ? vc->view_->window() : nullptr;
    // Set before any hook runs: from here present() queues its request and a second dismiss() does
    // nothing.
    dismissing_ = true;
    const bool over = vc->modalStyle == ModalStyle::OverFullScreen;
    // A full-screen presentation took this view out of the window. It goes back right below the
    // leaving one, so the animation uncovers it.
    if (window && !view_->superview()) window->insertSubviewBelow(view_, vc->view_);
    if (window && view_->superview().get() == window) view_->setFrame(window->bounds());
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->beginAppearance(false, animated);
    // After an over-full-screen presentation the host never disappeared, so this call and its
    // endAppearance() have no effect.
    beginAppearance(true, animated);
    auto done = [host, chain, animated, completion] {
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto c = *it;
            if (c->view_) c->view_->removeFromSuperview();
            if (auto p = c->presenting_.lock()) p->presented_.reset();
            c->presenting_.reset();
            c->endAppearance(animated);
        }
        // Cleared before the hooks and the completion, so a present() made there starts at once
        // instead of being queued.
        host->dismissing_ = false;
        host->endAppearance(animated);
        if (completion) completion();
        // Taken out of the list first, since a waiting request may start something that queues new
        // ones.
        auto waiting = std::move(host->waiting_);
        host->waiting_.clear();
        for (auto& w : waiting) w();
    };
    if (!animated || !vc->view_) {
        done();
        return;
    }
    auto v = vc->view_;
    if (over) {
        Animation::animate(fadeDuration, [&] { v->setAlpha(0); }, [done](bool) { done(); });
        return;
    }
    Rect to = v->frame().offsetBy(0, v->frame().height());
    Animation::animate(transitionDuration, [&] { v->setFrame(to); }, [done](bool) { done(); });
}

}  // namespace ui
