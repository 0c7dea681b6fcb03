#pragma once
// A window: the root of a view tree on the screen, with a level (normal, status bar, alert) and a
// root controller. The application delivers touches to the top-most window that takes them; the
// window hit-tests, runs the gesture recognisers and then the touched view.
#include <memory>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class ViewController;
class GestureRecognizer;

class Window : public View {
public:
    static constexpr double levelNormal = 0;
    static constexpr double levelStatusBar = 1000;
    static constexpr double levelAlert = 2000;

    // A screen-sized window known to the application (it holds it weakly).
    static std::shared_ptr<Window> create(Rect frame);
    static std::shared_ptr<Window> create();
    explicit Window(Rect frame = {});
    ~Window() override;

    double windowLevel() const { return level_; }
    void setWindowLevel(double level) { level_ = level; }

    std::shared_ptr<ViewController> rootViewController() const { return root_; }
    void setRootViewController(const std::shared_ptr<ViewController>& vc);

    void makeKeyWindow();
    void makeKeyAndVisible();
    bool isKeyWindow() const;

    // One finger's touch in window coordinates; timestamp on the loop's clock.
    void sendTouch(Touch::Phase phase, Point location, double timestamp);
    bool isTracking() const { return session_.active; }

    void layoutSubviews() override;
    std::shared_ptr<Responder> nextResponder() const override;

private:
    struct Session {
        bool active = false;
        std::weak_ptr<View> view;
        std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
        bool viewCancelled = false;
        Point last;
    };
    void beginSession(Point p, double timestamp);
    bool arbitrate(GestureRecognizer& g);
    void endSession();
    Touch makeTouch(Touch::Phase phase, Point p, double timestamp) const;

    double level_ = levelNormal;
    std::shared_ptr<ViewController> root_;
    Session session_;
};

using WindowPtr = std::shared_ptr<Window>;

}  // namespace ui
