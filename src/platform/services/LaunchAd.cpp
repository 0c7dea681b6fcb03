/*
 * Covers the app at launch with a window and turns it into a timed advert if a configuration
 * arrives before the wait ends. setWaitDataDuration must come first, since imageWithConfiguration
 * does nothing without its window. The wait timer, the countdown, the skip button and a tap on the
 * picture all end in finish, which takes the cover down and tells the delegate. They share one
 * State, whose generation rises with each reset so that callbacks left from an earlier cover can
 * tell they are stale.
 */
#include "platform/services/LaunchAd.h"

#include <cstdio>

#include "platform/render/Covers.h"
#include "platform/render/ImageLoader.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace services {

namespace {

struct State {
    std::shared_ptr<ui::Window> window;
    bool waitOver = false;       // the wait ended without data; later data shows nothing
    bool configured = false;
    bool showing = false;
    foundation::MainLoop::TimerId waitTimer = 0;
    foundation::MainLoop::TimerId tick = 0;
    long secondsLeft = 0;
    std::shared_ptr<ui::Button> skip;
    std::weak_ptr<ui::ImageView> image;
    std::string format;
    std::weak_ptr<LaunchAdDelegate> delegate;
    unsigned generation = 0;
};

State& state() {
    static State* s = new State();
    return *s;
}

// Replaces the first "%ld" only: "Skip %ld" with 3 gives "Skip 3". A format without it comes back
// unchanged, so the countdown then runs unseen.
std::string skipText(const std::string& format, long seconds) {
    std::string out;
    auto at = format.find("%ld");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + std::to_string(seconds) + format.substr(at + 3);
}

// Stops both timers, then removes the cover at once or after a fade; only a cover that was showing
// an advert fades. showing is cleared before the fade starts, so the tap, skip and tick handlers,
// which test it, cannot finish a second time.
void finish(bool fade, double fadeTime) {
    auto& s = state();
    auto& loop = foundation::MainLoop::main();
    if (s.tick) loop.cancel(s.tick);
    if (s.waitTimer) loop.cancel(s.waitTimer);
    s.tick = s.waitTimer = 0;
    if (!s.window) return;
    auto window = s.window;
    auto delegate = s.delegate;
    bool wasAd = s.showing;
    s.showing = false;
    unsigned gen = s.generation;
    // Holds the window itself, so it lives until the fade ends. If a reset came in between, the
    // generation differs and the shared state, perhaps a newer cover's, is left alone; this window
    // is still hidden and its delegate still told.
    auto remove = [window, delegate, gen] {
        window->setHidden(true);
        if (state().generation == gen) {
            state().window.reset();
            render::setStillWhileFading(nullptr);
            render::setTemporaryCover(nullptr);
        }
        if (auto d = delegate.lock()) d->launchAdShowFinish();
    };
    if (fade && wasAd && fadeTime > 0) {
        window->setUserInteractionEnabled(false);
        // Nothing on the cover changes from here on (its picture shown, the countdown stopped, touches
        // off): frames of the fade may lay one picture of it instead of drawing it again. Only marked:
        // the picture is made only where frames are drawn (a window), never in a headless run.
        if (auto image = s.image.lock(); image && image->currentImage()) render::setStillWhileFading(window);
        ui::Animation::animate(fadeTime, [window] { window->setAlpha(0); }, [remove](bool) { remove(); });
    } else {
        remove();
    }
}

}  // namespace

void LaunchAd::setWaitDataDuration(double seconds, std::weak_ptr<LaunchAdDelegate> delegate) {
    // Clears any earlier cover and its timers first, and raises the generation that the wait timer
    // below captures.
    reset();
    auto& s = state();
    s.delegate = std::move(delegate);
    s.window = ui::Window::create(ui::Screen::bounds());
    s.window->setWindowLevel(ui::Window::levelStatusBar);
    s.window->setBackgroundColor(ui::Color::white());
    s.window->setIdentifier("launch-cover");
    // The launch screen: the app's logo on white.
    auto logo = std::make_shared<ui::ImageView>(ui::Rect{0, 0, 100, 100});
    logo->setImageNamed("bt_mine_logo");
    logo->setCenter(s.window->bounds().center());
    s.window->addSubview(logo);
    unsigned gen = s.generation;
    s.waitTimer = foundation::MainLoop::main().after(seconds, [gen] {
        auto& st = state();
        if (st.generation != gen) return;
        st.waitTimer = 0;
        st.waitOver = true;
        if (!st.showing) finish(false, 0);
    });
}

void LaunchAd::imageWithConfiguration(const LaunchImageAdConfiguration& config,
                                      std::weak_ptr<LaunchAdDelegate> delegate) {
    auto& s = state();
    // A cover takes one configuration, and only while the wait runs; later calls change nothing,
    // not even the delegate.
    if (s.waitOver || !s.window || s.configured) return;
    s.configured = true;
    s.delegate = delegate;
    // Without a picture the cover stays until the wait ends.
    if (config.imageNameOrURLString.empty()) return;
    auto& loop = foundation::MainLoop::main();
    // From here the countdown decides when the cover goes; the wait timer left running would mark
    // the wait as over in the middle of the advert.
    if (s.waitTimer) loop.cancel(s.waitTimer);
    s.waitTimer = 0;
    s.showing = true;

    auto window = s.window;
    auto image = std::make_shared<ui::ImageView>(config.frame);
    image->setContentMode(config.contentMode);
    image->setIdentifier("launch-ad");
    s.image = image;
    window->addSubview(image);
    std::string target = config.openModel;
    double fadeTime = config.showFinishAnimateTime;
    if (!target.empty()) {
        // Held weakly, so the view's tap handler does not keep the delegate alive.
        std::weak_ptr<LaunchAdDelegate> weakDelegate = delegate;
        image->onTap([weakDelegate, target, fadeTime] {
            if (!state().showing) return;
            if (auto d = weakDelegate.lock()) d->launchAdClicked(target);
            finish(true, fadeTime);
        });
    }
    for (const auto& v : config.subViews) window->addSubview(v);

    // Rounds to the nearest second, as the cast alone would cut 2.9 to 2: 2.5 becomes 3, 2.4
    // becomes 2.
    s.secondsLeft = static_cast<long>(config.duration + 0.5);
    s.format = config.skipButtonFormat;
    double w = ui::Screen::width();
    s.skip = std::make_shared<ui::Button>(ui::Rect{w - 70 - 15, ui::Screen::statusBarHeight() + 10, 70, 30});
    s.skip->setIdentifier("launch-skip");
    s.skip->setBackgroundColor(ui::Color::black(0.4));
    s.skip->setCornerRadius(15);
    s.skip->setTitleColor(ui::Color::white());
    s.skip->setFont(ui::Font::system(13));
    s.skip->setTitle(skipText(s.format, s.secondsLeft));
    s.skip->addAction(ui::TouchUpInside, [fadeTime](ui::Control&) {
        if (state().showing) finish(true, fadeTime);
    });
    window->addSubview(s.skip);

    unsigned gen = s.generation;
    s.tick = loop.every(1.0, [gen, fadeTime] {
        auto& st = state();
        if (st.generation != gen || !st.showing) return;
        // With 3 seconds the button shows 3, 2, 1 and the third tick closes the advert. A duration
        // of 0 still lasts until the first tick.
        if (--st.secondsLeft <= 0) {
            finish(true, fadeTime);
            return;
        }
        st.skip->setTitle(skipText(st.format, st.secondsLeft));
    });

    // The app under the advert shows when it goes: frames drawn meanwhile may make its pictures ahead.
    render::setTemporaryCover(window);
    // Asked last, when the picture view, countdown and cover are in place, so the delegate may set
    // the picture or end the advert at once. The countdown does not wait for the picture.
    if (auto d = delegate.lock()) d->launchAdImageWanted(image, config.imageNameOrURLString);
}

bool LaunchAd::checkImageInCache(const std::string& url) { return render::ImageLoader::shared().isCached(url); }

std::shared_ptr<ui::Window> LaunchAd::window() { return state().window; }
bool LaunchAd::isShowingAd() { return state().showing; }
std::string LaunchAd::skipTitle() { return state().skip ? state().skip->currentTitle() : std::string(); }

// Drops the cover without a fade and without telling the delegate, unlike finish.
void LaunchAd::reset() {
    auto& s = state();
    auto& loop = foundation::MainLoop::main();
    if (s.tick) loop.cancel(s.tick);
    if (s.waitTimer) loop.cancel(s.waitTimer);
    if (s.window) s.window->setHidden(true);
    render::setStillWhileFading(nullptr);
    render::setTemporaryCover(nullptr);
    // Carried over the fresh State, which would otherwise restart at 0 and let an old callback
    // match a new cover.
    unsigned gen = s.generation + 1;
    s = State{};
    s.generation = gen;
}

}  // namespace services
