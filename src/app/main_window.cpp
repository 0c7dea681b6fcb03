#include <string>
#include <vector>

#include "app/App.h"
#include "app/WindowRunner.h"

// quenzo-window: the same program with the GTK window; `quenzo` hands window runs over to it.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return runApp(AppOptions::parse(args), &runWindow);
}
