// Start of the app to its first drawn frame, headless: settings, the in-process demo server,
// launching the delegate, the loop settling, then one screen drawn at scale 2.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <filesystem>

#include "app/AppEnvironment.h"
#include "app/AppStart.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/render/PackageImages.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"

namespace {

void BM_StartToFirstFrame(benchmark::State& state) {
    auto home = std::filesystem::temp_directory_path() / "quenzo-bench-startup";
    foundation::Paths::setHome(home);
    for (auto _ : state) {
        auto& loop = foundation::MainLoop::main();
        loop.reset(true);
        loop.adoptCurrentThread();
        AppEnvironment env;
        std::string error;
        if (!env.start({}, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        render::PackageImages::install();
        auto& app = ui::Application::shared();
        app.setDelegate(makeAppDelegate());
        app.launch();
        app.becomeActive();
        loop.runUntilIdle();
        cairo_surface_t* s = render::Renderer::renderScreen(2);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(s));
        cairo_surface_destroy(s);

        state.PauseTiming();
        app.reset();
        loop.runUntilIdle();
        env.stop();
        state.ResumeTiming();
    }
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
    foundation::Paths::setHome({});
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
