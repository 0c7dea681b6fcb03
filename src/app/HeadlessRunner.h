#pragma once
// Runs a script of steps against the launched app on the virtual clock, writing screenshots and
// tree dumps to a folder. Every step is checked; the first failure stops the run.
#include <filesystem>
#include <functional>
#include <string>

#include "app/Script.h"

namespace devserver {
class DevServer;
}

class HeadlessRunner {
public:
    HeadlessRunner(std::filesystem::path outDir, double shotScale) : out_(std::move(outDir)), scale_(shotScale) {}

    // True when every step passed; otherwise error() is "line N: <step>: why".
    bool run(const Script& script);
    const std::string& error() const { return error_; }

    // The in-process demo server that `reply` steps script (none when the settings name a server).
    void setDemoServer(devserver::DevServer* server) { demo_ = server; }

    // One step; false with `why` set when it failed.
    bool step(const ScriptStep& s, std::string& why);
    // Advances the clock in small slices, letting network replies arrive between them.
    static void wait(double seconds);

    // When set, a `shot` step calls this with its name instead of writing the picture (the frames
    // benchmark draws the screen there itself); null to write pictures again.
    using ShotHook = std::function<void(const std::string& name)>;
    static void setShotHook(ShotHook hook);

private:
    std::filesystem::path out_;
    double scale_;
    std::string error_;
    int pushes_ = 0;  // numbers the push steps' task and message ids
    devserver::DevServer* demo_ = nullptr;
    // After `wait-download`, until the next `wait`: steps do not wait for running downloads.
    bool downloadsRunOn_ = false;
    bool transfersHold_ = true;
    void holdLoop(bool hold);
    static ShotHook& shotHook();
};
