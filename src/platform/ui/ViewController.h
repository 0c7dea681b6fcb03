#pragma once
// A screen: owns a root view, loaded on first use (loadView, then viewDidLoad, where screens build
// their views), and is told when it will and did appear and disappear. Controllers nest (navigation
// and tab containers, child controllers) and present other controllers full screen.
// Create with std::make_shared. Observers registered with the controller as owner are removed when
// it goes away.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/NavigationItem.h"
#include "platform/ui/Responder.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

class NavigationController;
class TabBarController;

class ViewController : public Responder {
public:
    static constexpr double transitionDuration = 0.3;
    static constexpr double fadeDuration = 0.2;
    // Full screen slides up and hides the presenter (which disappears); over full screen fades in
    // over it (alerts, panels), and the presenter stays on screen without disappearing.
    enum class ModalStyle { FullScreen, OverFullScreen };
    ModalStyle modalStyle = ModalStyle::FullScreen;

    ViewController();
    ~ViewController() override;

    std::string className() const;
    template <class T = ViewController>
    std::shared_ptr<T> self() { return std::dynamic_pointer_cast<T>(shared_from_this()); }

    // The root view, loaded on first access.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { (void)animated; }
    virtual void viewDidAppear(bool animated) { (void)animated; }
    virtual void viewWillDisappear(bool animated) { (void)animated; }
    virtual void viewDidDisappear(bool animated) { (void)animated; }
    bool isVisible() const { return appearance_ == Appearance::Appeared; }

    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& t);
    NavigationItem& navigationItem() { return navItem_; }
    // A navigation container shows its root screen's item.
    virtual TabBarItem& tabBarItem() { return tabItem_; }
    bool hidesBottomBarWhenPushed = false;

    // Containment.
    std::shared_ptr<ViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<ViewController>>& children() const { return children_; }
    void addChild(const std::shared_ptr<ViewController>& child);
    void removeFromParent();
    std::shared_ptr<NavigationController> navigationController() const;
    std::shared_ptr<TabBarController> tabBarController() const;

    // Presentation: full screen over the window's content, sliding up when animated. A present
    // asked for while a dismissal runs waits for it.
    void present(const std::shared_ptr<ViewController>& vc, bool animated, std::function<void()> completion = {});
    void dismiss(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const;
    std::shared_ptr<ViewController> presentingViewController() const;
    bool isBeingDismissed() const { return dismissing_; }

    std::shared_ptr<Responder> nextResponder() const override;

    // Appearance events, driven by containers and presentation (each pair runs once per change).
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool animated);
    // The window shows this controller as its root.
    void appearAsRoot();

protected:
    // For loadView() overrides: the view this controller owns.
    void setView(std::shared_ptr<View> v) { view_ = std::move(v); }
    // Children whose views are showing and who get appearance events with their parent.
    virtual std::vector<std::shared_ptr<ViewController>> shownChildren() const;
    void setParent(const std::shared_ptr<ViewController>& p) { parent_ = p; }
    // The controller at the top of this one's chain of parents.
    std::shared_ptr<ViewController> topAncestor();

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    void finishDismiss(bool animated, std::function<void()> completion);

    std::shared_ptr<View> view_;
    std::string title_;
    NavigationItem navItem_;
    TabBarItem tabItem_;
    std::weak_ptr<ViewController> parent_;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    std::weak_ptr<ViewController> presenting_;
    bool dismissing_ = false;
    std::deque<std::function<void()>> waiting_;  // presents asked for during a dismissal
    Appearance appearance_ = Appearance::Disappeared;
};

using ViewControllerPtr = std::shared_ptr<ViewController>;

}  // namespace ui
