/*
 * Sends synthetic touches, typing and image answers through the UI classes and checks what comes
 * out. The tests that need views hang them under the fixture's window, drive them through
 * Automation or Application, and read back counters and lists that the callbacks fill. Time moves
 * only when a test moves the main loop on, so anything with a delay stays pending until then.
 * Application, Keyboard, the notification centre and the image loader are reached through static
 * accessors, so what a test sets there is not tied to its own views.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace ui;

namespace {
// The least a text input needs: first responder and typed text.
class Field : public View {
public:
    using View::View;
    std::string text;
    int returns = 0;
    bool canBecomeFirstResponder() const override { return true; }
    bool takesTextInput() const override { return true; }
    void insertText(const std::string& t) override { text += t; }
    void deleteBackward() override {
        // pop_back on an empty string is undefined, so a backspace in an empty field does nothing.
        // It removes one byte, which is one character for the digits typed here.
        if (!text.empty()) text.pop_back();
    }
    void returnKeyPressed() override { ++returns; }
    // This is how a tap gives the field its focus: the raw end of the touch is enough, with no
    // recogniser attached.
    void touchesEnded(const Touch&) override { becomeFirstResponder(); }
    // Nothing else exposes the typed string, so isTextShown depends on this override to find it.
    std::string displayedText() const override { return text; }
};
}  // namespace

class InputTest : public UiFixture {
protected:
    // Lets timers fall due, such as the long press delay and the end of the keyboard animation.
    void advance(double s) { foundation::MainLoop::main().advance(s); }
};

TEST_F(InputTest, TapLongPressAndPanRecognisers) {
    auto v = std::make_shared<View>(Rect{0, 100, 375, 300});
    window->addSubview(v);
    int taps = 0;
    // Keeps every state the long press reports, in order, so that an early or repeated report
    // shows up as an extra entry.
    std::vector<GestureRecognizer::State> presses;
    v->onTap([&] { ++taps; });
    auto lp = std::make_shared<LongPressGestureRecognizer>();
    lp->addAction([&](GestureRecognizer& g) { presses.push_back(g.state()); });
    v->addGestureRecognizer(lp);
    // A quick tap must count for the tap recogniser and leave the long press silent, although both
    // sit on the same view.
    Automation::tap(v);
    EXPECT_EQ(taps, 1);
    EXPECT_TRUE(presses.empty());
    // The long press fires when it begins, after 1 s with the finger down.
    auto& app = Application::shared();
    // The touch is sent by hand because it has to stay down while the loop advances: 0.9 s is
    // still too short, and the next 0.1 s reaches the full second.
    app.sendTouch(Touch::Phase::Began, {100, 200}, 0);
    advance(0.9);
    EXPECT_TRUE(presses.empty());
    advance(0.1);
    EXPECT_EQ(presses, std::vector<GestureRecognizer::State>{GestureRecognizer::State::Began});
    app.sendTouch(Touch::Phase::Ended, {100, 200}, 1.2);
    EXPECT_EQ(presses.back(), GestureRecognizer::State::Ended);
    EXPECT_EQ(taps, 1);  // the long press made the tap fail

    auto pan = std::make_shared<PanGestureRecognizer>();
    // Each callback overwrites both values, so the checks after the drag see those of the last
    // one.
    Point translation, velocity;
    int changes = 0;
    pan->addAction([&](GestureRecognizer& g) {
        auto& p = static_cast<PanGestureRecognizer&>(g);
        translation = p.translationIn(v.get());
        velocity = p.velocityIn(v.get());
        if (g.state() == GestureRecognizer::State::Changed) ++changes;
    });
    v->addGestureRecognizer(pan);
    // The finger goes from y 350 to y 150, both inside the view, which spans 100 to 400. That is
    // -200 points in 0.5 s, hence -400 points a second. The translation is compared exactly, so it
    // counts from where the finger went down.
    Automation::drag({100, 350}, {100, 150}, 0.5);
    EXPECT_EQ(translation, (Point{0, -200}));
    EXPECT_NEAR(velocity.y, -400, 1);
    // More than three changes means that the drag arrives as a series of moves, not as one jump.
    EXPECT_GT(changes, 3);
    EXPECT_EQ(taps, 1);
}

TEST_F(InputTest, PanCancelsTheTouchInAButtonAndSimultaneousFlag) {
    auto scroller = std::make_shared<View>(Rect{0, 0, 375, 600});
    auto button = std::make_shared<Button>(Rect{0, 100, 375, 100});
    int pressed = 0, outer = 0, inner = 0;
    button->addAction(TouchUpInside, [&](Control&) { ++pressed; });
    scroller->addSubview(button);
    window->addSubview(scroller);
    auto pan = std::make_shared<PanGestureRecognizer>();
    pan->addAction([&](GestureRecognizer&) { ++outer; });
    scroller->addGestureRecognizer(pan);
    Automation::drag({100, 150}, {100, 155}, 0.1);  // too short for a pan: the button still taps
    EXPECT_EQ(pressed, 1);
    advance(2);
    // Starts on the button and runs 250 points down the scroller, far enough for the pan to begin
    // and take the touch.
    Automation::drag({100, 150}, {100, 400}, 0.3);
    EXPECT_EQ(pressed, 1);
    EXPECT_GT(outer, 0);
    // A button that loses its touch to a pan must not stay drawn as pressed.
    EXPECT_FALSE(button->isHighlighted());
    // Nested pans: only the inner one moves unless one recognises together with others.
    auto innerPan = std::make_shared<PanGestureRecognizer>();
    innerPan->addAction([&](GestureRecognizer&) { ++inner; });
    button->addGestureRecognizer(innerPan);
    // The earlier drag left outer above zero. The inner pan is new, so its counter needs no reset.
    outer = 0;
    Automation::drag({100, 150}, {100, 400}, 0.3);
    EXPECT_GT(inner, 0);
    EXPECT_EQ(outer, 0);
    // Setting the flag on the inner pan alone is enough to let the outer one run beside it.
    innerPan->setRecognizesSimultaneously(true);
    Automation::drag({100, 150}, {100, 400}, 0.3);
    EXPECT_GT(outer, 0);
}

TEST_F(InputTest, ControlTapWinsOverAncestorTap) {
    auto card = std::make_shared<View>(Rect{0, 0, 375, 300});
    int cardTaps = 0, buttonTaps = 0;
    card->onTap([&] { ++cardTaps; });
    auto b = std::make_shared<Button>(Rect{10, 10, 100, 40});
    b->addAction(TouchUpInside, [&](Control&) { ++buttonTaps; });
    card->addSubview(b);
    window->addSubview(card);
    // The button covers x 10 to 110 and y 10 to 50, so this point hits it. The next tap, at 200,
    // 200, lands on bare card. One count each shows that the button's tap does not also reach the
    // card.
    Automation::tapAt({50, 30});
    Automation::tapAt({200, 200});
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(cardTaps, 1);
}

TEST_F(InputTest, KeyboardFollowsTheFirstResponderAndTypingReachesIt) {
    auto field = std::make_shared<Field>(Rect{20, 100, 300, 40});
    window->addSubview(field);
    // Collects the names of all four notifications in the order they are posted, while endFrame
    // keeps only the latest frame.
    std::vector<std::string> seen;
    Json endFrame;
    auto& nc = foundation::NotificationCenter::defaultCenter();
    for (auto name : {Keyboard::willShowNotification, Keyboard::willHideNotification,
                      Keyboard::willChangeFrameNotification, Keyboard::didShowNotification})
        nc.addObserver(name, [&](const foundation::Notification& n) {
            seen.push_back(n.name);
            endFrame = n.userInfo["frameEnd"];
        });
    // Nothing has the focus yet, so typing is refused and reported as false.
    EXPECT_FALSE(Automation::type("x"));
    Automation::tap(field);
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    // The frame change is announced before the showing. KeyboardDidShow is absent because the
    // animation has not run yet.
    EXPECT_EQ(seen, (std::vector<std::string>{"KeyboardWillChangeFrame", "KeyboardWillShow"}));
    // The keyboard is 325 points high and rests on the bottom of an 812-point screen, so its top
    // is at 487.
    EXPECT_EQ(endFrame, Json::array({0, 812 - 325, 375, 325}));
    EXPECT_TRUE(Automation::type("13800138000"));
    // Eleven digits less two leave nine, which is the text expected below.
    Automation::backspace(2);
    Automation::pressReturn();
    EXPECT_EQ(field->text, "138001380");
    EXPECT_EQ(field->returns, 1);
    EXPECT_TRUE(Automation::isTextShown("138001380"));
    advance(Keyboard::animationDuration);
    EXPECT_EQ(seen.back(), "KeyboardDidShow");
    // Cleared so that the next comparison holds only what the hiding posts.
    seen.clear();
    window->endEditing();
    EXPECT_FALSE(Keyboard::shared().isVisible());
    EXPECT_EQ(seen, (std::vector<std::string>{"KeyboardWillChangeFrame", "KeyboardWillHide"}));
    // When hidden, the frame keeps its size and starts at 812, just below the screen.
    EXPECT_EQ(endFrame, Json::array({0, 812, 375, 325}));
}

TEST_F(InputTest, DumpAndFindInWindowCoordinates) {
    auto card = std::make_shared<View>(Rect{10, 20, 200, 100});
    card->setBackgroundColor(Color::fromHex(0xF2F2F2));
    auto label = std::make_shared<Label>(Rect{5, 5, 100, 20});
    label->setText("首页");
    label->setTextColor(Color::fromHex(0x666666));
    label->setTag(3);
    label->setIdentifier("homeTitle");
    auto img = std::make_shared<ImageView>(Rect{120, 5, 20, 20});
    img->setImageNamed("bt_back");
    card->addSubview(label);
    card->addSubview(img);
    window->addSubview(card);
    EXPECT_EQ(Automation::first(Automation::findByTag(3)), label);
    EXPECT_EQ(Automation::first(Automation::findByIdentifier("homeTitle")), label);
    EXPECT_EQ(Automation::findByClass("ImageView").size(), 1u);
    // The label reads "首页", so finding it by its first character needs the partial match that true
    // asks for.
    EXPECT_EQ(Automation::findByText("首", true).size(), 1u);
    Json tree = Automation::dump();
    ASSERT_EQ(tree.size(), 1u);
    // A reference into tree, which must therefore outlive it. The card's children are dumped in
    // the order they were added: label first, then picture.
    const Json& c = tree[0]["subviews"][0];
    EXPECT_EQ(c["class"], "View");
    EXPECT_EQ(c["backgroundColor"], "#F2F2F2");
    // Frames are dumped in window coordinates: the card's 10, 20 plus the label's 5, 5 gives 15,
    // 25.
    EXPECT_EQ(c["subviews"][0]["frame"], Json::array({15, 25, 100, 20}));
    EXPECT_EQ(c["subviews"][0]["text"], "首页");
    EXPECT_EQ(c["subviews"][0]["textColor"], "#666666");
    EXPECT_EQ(c["subviews"][1]["images"], Json::array({"bt_back"}));
    // Off-screen and clipped-away views are not found.
    card->setClipsToBounds(true);
    // In the window the label now spans x 310 to 410, still partly on a 375-point screen. It is
    // the clipping card, ending at x 210, that hides it.
    label->setFrame({300, 5, 100, 20});
    EXPECT_TRUE(Automation::findByText("首页").empty());
}

TEST_F(InputTest, ImageViewKeepsPlaceholderUntilTheNewestUrlArrives) {
    // Holds each request with its callback, so the test decides when and in what order the answers
    // come.
    struct Loader : ImageLoader {
        std::vector<std::pair<std::string, std::function<void(ImagePtr)>>> pending;
        ImagePtr held = Image::make(6, 6);  // a picture in memory: answered at once
        int placeholders = 0;
        ImagePtr named(const std::string& n) override {
            ++placeholders;
            auto i = Image::make(2, 2);
            i->name = n;
            return i;
        }
        ImagePtr file(const std::string&) override { return nullptr; }
        void load(const std::string& url, std::function<void(ImagePtr)> done) override {
            // Calls back before load returns, so the view has its picture while setImageURL is
            // still running.
            if (url == "http://a/held.png") return done(held);
            pending.push_back({url, std::move(done)});
        }
    };
    auto loader = std::make_shared<Loader>();
    ImageSource::setLoader(loader);
    auto iv = std::make_shared<ImageView>(Rect{0, 0, 50, 50});
    iv->setImageURL("http://a/1.png", "bt_place_horizon");
    EXPECT_EQ(iv->image()->name, "bt_place_horizon");
    iv->setImageURL("http://a/2.png", "bt_place_horizon");
    // The second request is answered first. The 8-point answer to the first must then be dropped,
    // which the width of 4 proves.
    loader->pending[1].second(Image::make(4, 4));
    loader->pending[0].second(Image::make(8, 8));  // late answer to the old request
    EXPECT_EQ(iv->image()->width, 4);
    // The loader's answer was not given this name, so the URL is put on the picture after it
    // arrives.
    EXPECT_EQ(iv->image()->name, "http://a/2.png");
    // A picture already in memory shows at once, and no placeholder is made for it.
    const int before = loader->placeholders;
    iv->setImageURL("http://a/held.png", "bt_place_horizon");
    EXPECT_EQ(iv->image(), loader->held);
    EXPECT_EQ(loader->placeholders, before);
    // A new request that is not answered at once goes back to the placeholder instead of keeping
    // the previous picture.
    iv->setImageURL("http://a/3.png", "bt_place_horizon");
    EXPECT_EQ(iv->image()->name, "bt_place_horizon");
    // The loader is set statically, so it is taken out again before it can serve other tests.
    ImageSource::setLoader(nullptr);
    // Fit takes the smaller scale, 50/100 = 0.5, giving 50 by 25 with 12.5 left above and below.
    // Fill takes the larger, 50/50 = 1, giving 100 by 50 that overhangs by 25 on each side.
    EXPECT_EQ(ImageView::contentRect(ContentMode::AspectFit, {100, 50}, {0, 0, 50, 50}), (Rect{0, 12.5, 50, 25}));
    EXPECT_EQ(ImageView::contentRect(ContentMode::AspectFill, {100, 50}, {0, 0, 50, 50}), (Rect{-25, 0, 100, 50}));
}

TEST_F(InputTest, OutwardLinksAreRecordedHeadless) {
    auto& app = Application::shared();
    EXPECT_TRUE(app.canOpenURL("https://example.com/a"));
    EXPECT_FALSE(app.canOpenURL("weixin://"));
    // A custom scheme counts as openable once it is listed here, while https needs no entry.
    app.setInstalledSchemes({"weixin"});
    EXPECT_TRUE(app.canOpenURL("weixin://"));
    bool result = false;
    app.openURL("https://example.com/a", [&](bool ok) { result = ok; });
    // Gives the completion its turn on the main loop before result is read.
    foundation::MainLoop::main().runUntilIdle();
    EXPECT_TRUE(result);
    EXPECT_EQ(app.openedURLs(), std::vector<std::string>{"https://example.com/a"});
    // This scheme was not listed, so the call must report failure. As result still holds true from
    // the first link, reading false proves that the callback ran.
    app.openURL("alipay://pay", [&](bool ok) { result = ok; });
    foundation::MainLoop::main().runUntilIdle();
    EXPECT_FALSE(result);
    // Recorded all the same: scripts check what the app tried to open.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"https://example.com/a", "alipay://pay"}));
}
