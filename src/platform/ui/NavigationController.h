#pragma once
// A stack of screens with a bar on top. push() is virtual so a container subclass can dress the
// pushed screen (a back button) first. The top screen's view fills the container (the bar lies over
// it); a pushed screen slides in from the right, a popped one out to the right. A push or pop
// during a running transition first completes that transition.
#include <memory>
#include <vector>

#include "platform/ui/EdgePanGestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ViewController.h"

namespace ui {

class NavigationController : public ViewController {
public:
    explicit NavigationController(std::shared_ptr<ViewController> root = nullptr);

    virtual void push(const std::shared_ptr<ViewController>& vc, bool animated);
    std::shared_ptr<ViewController> pop(bool animated);
    std::vector<std::shared_ptr<ViewController>> popToRoot(bool animated);
    std::vector<std::shared_ptr<ViewController>> popTo(const std::shared_ptr<ViewController>& vc, bool animated);
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> vcs, bool animated);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers();
    std::shared_ptr<ViewController> topViewController();
    // The top screen, or what is presented over the container.
    std::shared_ptr<ViewController> visibleViewController();

    std::shared_ptr<NavigationBar> navigationBar();
    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated = false);
    std::shared_ptr<EdgePanGestureRecognizer> interactivePopGestureRecognizer();

    void loadView() override;
    TabBarItem& tabBarItem() override;
    // Screens' titles and items changed: show the top one's again.
    void updateNavigationBar();

protected:
    std::vector<std::shared_ptr<ViewController>> shownChildren() const override;

private:
    void ensureRoot();
    void transition(std::shared_ptr<ViewController> from, std::shared_ptr<ViewController> to, bool forward,
                    bool animated, std::vector<std::shared_ptr<ViewController>> removed);
    void finishTransition();
    void layoutChildren();
    void afterStackChange();

    std::shared_ptr<ViewController> pendingRoot_;
    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<NavigationBar> bar_;
    std::shared_ptr<EdgePanGestureRecognizer> edgePan_;
    bool barHidden_ = false;
    std::function<void()> finishPending_;  // completes the running transition at once
};

}  // namespace ui
