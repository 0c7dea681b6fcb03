#pragma once
// The `quenzo` program: the window, or with --headless a script run; see usage().
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::string script;       // --script FILE
    std::string out;          // --out DIR
    std::string settings;     // --settings FILE (else $QUENZO_SETTINGS)
    std::string device;       // --device 375x667 (else the 375 x 812 phone)
    double scale = 0;         // --scale S: the window's screen pixels per point / the pictures' scale (0: default)
    bool help = false;
    std::string error;        // set when the arguments could not be read

    static AppOptions parse(const std::vector<std::string>& args);
};

std::string usage();

// What runs the window: given --scale (screen pixels per point; 0: the monitor's scale factor),
// returns the exit code. Only the window program
// (quenzo-window) has one; `quenzo` itself hands a window run over to that program, so a headless
// run never loads GTK or WebKitGTK.
using WindowRunnerFn = int (*)(double scale);
int runApp(const AppOptions& options, WindowRunnerFn window = nullptr);

// Clears what a run leaves in the process's shared objects (the main loop, notifications, the
// application and its windows, the services, the launch cover's once-a-process showing, the image
// and drawing caches, the settings), so the next runApp in this process starts as a new process
// would. runApp ends with it; tests and benchmarks that run the app in-process call it before too.
void resetAppState();

// The window program beside this executable ("" when it was not built).
std::string windowProgramPath();
// Replaces this process by the window program with the same arguments; returns only on failure.
int handOverToWindow(char** argv);
