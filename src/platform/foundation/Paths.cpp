/*
 * Resolves the container and resource folders at each call, from an override first, then the
 * environment, then a default, so a change of the first two shows at the next call. pathsMutex
 * guards the overrides and the last resolved paths, ensuredMutex the set of folders already made.
 * generation_ goes up when the home or resources path resolves differently, and the file helpers
 * at the end read and write whole files.
 */
#include "platform/foundation/Paths.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <unordered_set>
#include <sstream>
#include <unistd.h>

namespace foundation {

namespace fs = std::filesystem;

namespace {
std::mutex pathsMutex;
fs::path homeOverride;
fs::path resourcesOverride;
fs::path rasterOverride;

// Folders made (or found) in this run: each is made once, not at every call, since the request
// road asks for these paths on every request. Pointing the container elsewhere starts over.
std::mutex ensuredMutex;
std::unordered_set<std::string> ensured;
// Tested once and kept: a source folder that appears later in the run isn't picked up.
std::optional<bool> sourceResourcesExist;
std::string lastHome, lastResources;  // as last resolved, to notice a move

fs::path ensure(const fs::path& p) {
    std::lock_guard lock(ensuredMutex);
    if (ensured.count(p.native())) return p;
    std::error_code ec;
    fs::create_directories(p, ec);
    // A failed creation isn't remembered, so the next call tries again; the path is returned
    // either way.
    if (!ec) ensured.insert(p.native());
    return p;
}

// Called with pathsMutex held.
fs::path noticed(std::string& last, fs::path resolved, std::atomic<unsigned>& generation) {
    // last starts empty, so the first resolution counts as a move too.
    if (resolved.native() != last) {
        last = resolved.native();
        generation.fetch_add(1, std::memory_order_relaxed);
    }
    return resolved;
}

void forgetEnsured() {
    std::lock_guard lock(ensuredMutex);
    ensured.clear();
}
}  // namespace

fs::path Paths::home() {
    std::lock_guard lock(pathsMutex);
    fs::path h;
    // A variable set to empty text counts as unset. With only HOME=/home/u set, the result is
    // /home/u/.local/share/quenzo.
    if (!homeOverride.empty()) h = homeOverride;
    else if (const char* q = std::getenv("QUENZO_HOME"); q && *q) h = q;
    else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) h = fs::path(x) / "quenzo";
    else {
        const char* user = std::getenv("HOME");
        h = fs::path(user && *user ? user : "/tmp") / ".local/share/quenzo";
    }
    // Takes ensuredMutex while holding pathsMutex; nothing here takes them the other way round,
    // which would risk a deadlock.
    return ensure(noticed(lastHome, std::move(h), generation_));
}

const char* Paths::sourceDir() { return QUENZO_SOURCE_DIR; }

fs::path Paths::documents() { return ensure(home() / "Documents"); }
fs::path Paths::caches() { return ensure(home() / "Caches"); }
fs::path Paths::preferences() { return ensure(home() / "Preferences"); }

fs::path Paths::resources() {
    std::lock_guard lock(pathsMutex);
    if (!resourcesOverride.empty()) return noticed(lastResources, resourcesOverride, generation_);
    if (const char* r = std::getenv("QUENZO_RESOURCES"); r && *r) return noticed(lastResources, r, generation_);
    fs::path source = fs::path(sourceDir()) / "resources";
    if (!sourceResourcesExist) sourceResourcesExist = fs::exists(source);
    return noticed(lastResources, *sourceResourcesExist ? source : "/usr/share/quenzo/resources", generation_);
}

fs::path Paths::rasterised() {
    std::lock_guard lock(pathsMutex);
    if (!rasterOverride.empty()) return rasterOverride;
    if (const char* r = std::getenv("QUENZO_RASTER"); r && *r) return r;
#ifdef QUENZO_RASTER_DIR
    static const bool built = fs::exists(QUENZO_RASTER_DIR);
    if (built) return QUENZO_RASTER_DIR;
#endif
    return "/usr/share/quenzo/raster";
}

void Paths::setHome(const fs::path& h) {
    {
        std::lock_guard lock(pathsMutex);
        homeOverride = h;
        ++generation_;
    }
    // Without this, a folder made earlier and deleted since would be taken as still there when the
    // home points back to it.
    forgetEnsured();
}

void Paths::setResources(const fs::path& r) {
    std::lock_guard lock(pathsMutex);
    resourcesOverride = r;
    ++generation_;
}

void Paths::setRasterised(const fs::path& r) {
    std::lock_guard lock(pathsMutex);
    rasterOverride = r;
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    fs::path tmp = path;
    // Beside the target, so the rename stays within one folder and replaces the file in one step;
    // process 42 writes a.json through a.json.tmp42.
    tmp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out now, so a failed write, as on a full disk, shows before the
        // rename and the old file stays.
        out.flush();
        if (!out) {
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return ss.str();
}

}  // namespace foundation
