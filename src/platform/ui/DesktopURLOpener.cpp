#include "platform/ui/DesktopURLOpener.h"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "platform/foundation/MainLoop.h"

extern char** environ;

namespace ui {

namespace {
bool isWebLink(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    bool web = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
    // Control characters never belong in a link handed to another program.
    return web && std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}
}  // namespace

bool DesktopURLOpener::canOpen(const std::string& url) { return isWebLink(url); }

void DesktopURLOpener::open(const std::string& url, std::function<void(bool)> done) {
    bool ok = false;
    if (isWebLink(url)) {
        std::string prog = "xdg-open";
        char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        ok = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0;
        // Reaped off the loop thread: some desktops keep xdg-open running with the browser.
        if (ok) std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
    if (done) foundation::MainLoop::main().post([done, ok] { done(ok); });
}

}  // namespace ui
