#pragma once
// What the app needs before its first screen: settings from $QUENZO_SETTINGS (or the usual places),
// files under $QUENZO_HOME, and, when no settings file names a server, the dev server with its demo data
// on free loopback ports, whose addresses replace the endpoints.
#include <memory>
#include <string>

namespace devserver {
class DevServer;
}

class AppEnvironment {
public:
    struct Options {
        std::string settingsPath;  // empty: $QUENZO_SETTINGS, else the usual places
        bool allowDemoServer = true;
    };

    // Returns false with `error` set when a named settings file cannot be read or the demo server
    // cannot start; the app then stops with that message.
    bool start(const Options& options, std::string& error);
    void stop();
    AppEnvironment();
    ~AppEnvironment();
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // The in-process demo server, or null when a settings file was found.
    devserver::DevServer* demoServer() const { return server_.get(); }

private:
    void seedDemoPhotos();
    std::unique_ptr<devserver::DevServer> server_;
};
