#include <malloc.h>

#include <string>
#include <vector>

#include "app/App.h"

// Headless runs stay in this process; a window run continues in quenzo-window, which carries GTK
// and WebKitGTK, so this binary never loads them.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options = AppOptions::parse(args);
    if (!options.headless && !options.help && options.error.empty()) return handOverToWindow(argv);
    // Each screenshot draws into a screen-sized surface (11 MB at scale 3). With a fixed mmap
    // threshold such blocks go back to the system when freed, instead of glibc raising the
    // threshold and keeping them in the heap; two arenas keep the server's and the transfers'
    // threads from holding a heap each.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    return runApp(options);
}
