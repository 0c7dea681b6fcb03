#include <string>
#include <vector>

#include "app/App.h"

// Headless runs stay in this process; a window run continues in quenzo-window, which carries GTK
// and WebKitGTK, so this binary never loads them.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options = AppOptions::parse(args);
    if (!options.headless && !options.help && options.error.empty()) return handOverToWindow(argv);
    return runApp(options);
}
