#pragma once
// The app's container (Documents, Caches, Preferences) and the package's resources folder.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class Paths {
public:
    // $QUENZO_HOME when set, else $XDG_DATA_HOME/quenzo (~/.local/share/quenzo).
    static std::filesystem::path home();
    static std::filesystem::path documents();
    static std::filesystem::path caches();
    static std::filesystem::path preferences();
    // $QUENZO_RESOURCES, else resources/ of the source tree, else the installed copy.
    static std::filesystem::path resources();
    // The package's SVG pictures rasterised when the program was built: $QUENZO_RASTER, else the
    // build's raster/ folder, else the installed copy. Each picture there names the drawing it was
    // made from, so it serves only resources holding that very drawing.
    static std::filesystem::path rasterised();
    // The source tree this program was built from (resources, demo data and scripts of a development
    // build). Only Paths.cpp is compiled with it, so every other object is alike in any checkout and
    // the compile cache is shared between them.
    static const char* sourceDir();
    // Tests and the headless runner point the container somewhere else; empty goes back to the default.
    static void setHome(const std::filesystem::path& home);
    static void setResources(const std::filesystem::path& resources);
    static void setRasterised(const std::filesystem::path& rasterised);
    // Changes whenever the container or the package moves (setHome/setResources, or another folder
    // resolved from the environment): values read once from them (the channel, the advertising
    // identifier) are read again then. Cheap enough for every request.
    static unsigned generation() { return generation_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<unsigned> generation_{0};
};

// Writes `bytes` to `path` through a temporary file and a rename, so a reader never sees half a file.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// The whole file, or nullopt when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

}  // namespace foundation
