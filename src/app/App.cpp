/*
 * Turns the command line into options and runs the program once, either as a scripted headless run
 * or through the window runner it is given. The run checks its options and script first, then
 * prepares the main loop, environment and images, launches the application, and finally takes
 * everything down in a fixed order. Because most of the state lives in process-wide objects, the
 * run ends by resetting them, so that another can follow in the same process.
 */
#include "app/App.h"

#include <cstdio>
#include <cstdlib>

#include "app/AppEnvironment.h"
#include "app/AppStart.h"
#include "app/HeadlessRunner.h"
#include "data/TempData.h"
#include "game/DownloadTool/DownloadManager.h"
#include "home/HomeVC.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "platform/render/Assets.h"
#include "platform/render/ImageLoader.h"
#include "platform/render/PackageImages.h"
#include "platform/render/Renderer.h"
#include "platform/services/Alipay.h"
#include "platform/services/Analytics.h"
#include "platform/services/LaunchAd.h"
#include "platform/services/OutsideAppSheet.h"
#include "platform/services/OutsideApps.h"
#include "platform/services/PushClient.h"
#include "platform/services/QQ.h"
#include "platform/services/Reachability.h"
#include "platform/services/SecurePay.h"
#include "platform/services/WeChat.h"
#include "shell/LaunchAdManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageSource.h"
#include "platform/ui/Screen.h"
#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string usage() {
    return "usage: quenzo [--scale S] [--device WxH] [--settings FILE]\n"
           "       quenzo --headless --script FILE --out DIR [--scale S] [--device WxH] [--settings FILE]\n"
           "Settings come from --settings, else $QUENZO_SETTINGS, else ~/.config/quenzo/settings.json;\n"
           "unless they name a server (\"lines\"), a demo server with demo data starts on loopback.\n"
           "Files live under $QUENZO_HOME.\n";
}

// Stops at the first argument it cannot read and reports it in error. --help does not stop the
// loop, and runApp looks at help before error: "--help --foo" prints the usage and returns 0,
// while "--foo --help" is an error.
AppOptions AppOptions::parse(const std::vector<std::string>& args) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Advances the loop's own index, so the value is not read again as an option. a still
        // refers to the option's name, which the error text needs.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(o.script)) return o;
        } else if (a == "--out") {
            if (!value(o.out)) return o;
        } else if (a == "--settings") {
            if (!value(o.settings)) return o;
        } else if (a == "--device") {
            if (!value(o.device)) return o;
            if (!ui::DeviceProfile::find(o.device)) {
                o.error = "--device wants one of " + ui::DeviceProfile::sizesText() + " (width x height in points)";
                return o;
            }
        } else if (a == "--scale") {
            std::string s;
            if (!value(s)) return o;
            char* end = nullptr;
            o.scale = std::strtod(s.c_str(), &end);
            // *end is non-zero when text is left over, as the "x" of "2x". An empty string
            // converts to 0 and fails the range. The range is written as a negated test so that
            // NaN, for which both comparisons are false, is refused too.
            if (!end || *end || !(o.scale >= 0.5 && o.scale <= 4)) {
                o.error = "--scale wants a number from 0.5 to 4";
                return o;
            }
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "unknown argument " + a;
            return o;
        }
    }
    // Checked after the loop so that the options may come in any order. An empty value counts as
    // not given.
    if (o.headless && (o.script.empty() || o.out.empty())) o.error = "--headless needs --script FILE and --out DIR";
    if (!o.headless && (!o.script.empty() || !o.out.empty())) o.error = "--script and --out go with --headless";
    return o;
}

std::string windowProgramPath() {
    // On Linux this link names the running executable itself, so the result depends on neither the
    // working directory nor argv[0]: /usr/bin/quenzo leads to /usr/bin/quenzo-window.
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto window = self.parent_path() / "quenzo-window";
    return std::filesystem::exists(window, ec) ? window.string() : std::string();
}

int handOverToWindow(char** argv) {
    std::string program = windowProgramPath();
    if (program.empty()) {
        std::fprintf(stderr, "quenzo: built without the window; use --headless\n");
        return 1;
    }
    ::execv(program.c_str(), argv);
    // Reached only when execv fails, since on success it does not return.
    std::fprintf(stderr, "quenzo: cannot start %s\n", program.c_str());
    return 1;
}

// A process-wide object that keeps state between runs needs its reset here, or a later run in the
// same process starts with what the earlier one left.
void resetAppState() {
    foundation::MainLoop::main().reset(true);
    foundation::NotificationCenter::defaultCenter().reset();
    ui::Application::shared().reset();
    TempData::reset();
    services::OutsideApps::reset();
    services::OutsideAppSheet::reset();
    services::WeChat::shared().reset();
    services::QQ::shared().reset();
    services::Alipay::shared().reset();
    services::SecurePay::shared()->reset();
    services::PushClient::shared().reset();
    services::Analytics::shared().reset();
    services::Reachability::shared().reset();
    services::LaunchAd::reset();
    LaunchAdManager::resetShared();
    DownloadManager::resetShared();
    render::ImageLoader::shared().reset();
    render::Renderer::dropKeptFrames();
    HomeVC::setBuildNumber(0);
    foundation::Settings::shared().merge(foundation::Settings::defaults());
}

int runApp(const AppOptions& options, WindowRunnerFn window) {
    if (options.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "quenzo: %s\n%s", options.error.c_str(), usage().c_str());
        return 2;
    }
    Script script;
    if (options.headless) {
        auto text = foundation::readFile(options.script);
        if (!text) {
            std::fprintf(stderr, "quenzo: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        // Parsed before the environment starts, so a script with an error ends the run without a
        // demo server having been started.
        script = Script::parse(*text);
        if (!script.ok()) {
            std::fprintf(stderr, "quenzo: %s: %s\n", options.script.c_str(), script.error.c_str());
            return 1;
        }
    }

    if (!options.device.empty()) {
        // parse has already checked the size, but a caller may fill in AppOptions by hand, so the
        // lookup is made and tested again.
        auto phone = ui::DeviceProfile::find(options.device);
        if (!phone) {
            std::fprintf(stderr, "quenzo: --device wants one of %s\n", ui::DeviceProfile::sizesText().c_str());
            return 2;
        }
        ui::Screen::setProfile(*phone);
    }
    auto& loop = foundation::MainLoop::main();
    // Must precede env.start, which reads this loop's wall time to set the demo server's clock;
    // resetting later would leave the two apart.
    loop.reset(options.headless);
    loop.adoptCurrentThread();

    AppEnvironment env;
    std::string error;
    AppEnvironment::Options envOptions;
    envOptions.settingsPath = options.settings;
    if (!env.start(envOptions, error)) {
        std::fprintf(stderr, "quenzo: %s\n", error.c_str());
        return 1;
    }
    double shotScale = options.scale > 0 ? options.scale : ui::Screen::scale();
    // Pictures use the scale they are written at. For a window the value is at least 2: a scale of
    // 0 or 1 gives 2, and 3 stays 3.
    render::Assets::setDefaultScale(options.headless ? shotScale : std::max(2.0, options.scale));
    render::PackageImages::install();

    auto& app = ui::Application::shared();
    // The window asks the person what an outside app answered; headless runs leave questions pending.
    if (!options.headless) installOutsideAppSheet();
    // The delegate has to be in place before launch, which is when it is called to build the first
    // screen.
    app.setDelegate(makeAppDelegate());
    app.launch();
    app.becomeActive();

    int code = 0;
    if (options.headless) {
        HeadlessRunner runner(options.out, shotScale);
        // Null when the settings name a server, so the runner has to cope without one.
        runner.setDemoServer(env.demoServer());
        if (runner.run(script)) {
            std::printf("quenzo: %zu steps passed; pictures and dumps in %s\n", script.steps.size(), options.out.c_str());
        } else {
            std::fprintf(stderr, "quenzo: %s: %s\n", options.script.c_str(), runner.error().c_str());
            code = 1;
        }
    } else {
        // A missing runner sets the code instead of returning, so the launched application still
        // goes through the shutdown below.
        if (window) {
            code = window(options.scale);
        } else {
            std::fprintf(stderr, "quenzo: built without the window; use --headless\n");
            code = 1;
        }
    }
    app.terminate();
    app.reset();
    // Work that the closing application left queued runs here, while the environment and its demo
    // server still exist; stopping them first would leave that work without its server.
    loop.runUntilIdle();
    ui::ImageSource::setLoader(nullptr);
    render::ImageLoader::shared().reset();
    env.stop();
    // Comes after env.stop and puts the default settings back over the demo server's addresses,
    // which are of no use once it has stopped.
    resetAppState();
    return code;
}
