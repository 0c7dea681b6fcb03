/*
 * Scans one folder on disk and presents it as a camera roll plus one album per direct subfolder.
 * Both go through collect(), which filters by file extension, builds identifiers relative to the
 * library folder and sorts. Each call reads the disk again, so setFolder() must come first and
 * results are not kept between calls.
 */
#include "platform/ui/PhotoLibrary.h"

#include <algorithm>

#include "platform/ui/ImageSource.h"

namespace ui {

namespace fs = std::filesystem;

namespace {

fs::path& folderRef() {
    static fs::path f;
    return f;
}

bool isPicture(const fs::path& p) {
    std::string ext = p.extension().string();
    // The unsigned char parameter matters: std::tolower has undefined behaviour for negative
    // values, which non-ASCII bytes can give as plain char.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".jpg" || ext == ".jpeg" || ext == ".png" || ext == ".gif";
}

// Newest first; equal times by name, so the order is the same on every run.
std::vector<PhotoAsset> collect(const fs::path& dir, bool recursive) {
    std::vector<std::pair<fs::file_time_type, PhotoAsset>> found;
    std::error_code ec;
    auto add = [&](const fs::directory_entry& e) {
        std::error_code ec2;
        // Links are not followed: the library stays inside its folder.
        if (!e.is_regular_file(ec2) || e.is_symlink(ec2) || !isPicture(e.path())) return;
        PhotoAsset a;
        a.path = e.path();
        // Relative to the library folder, not to dir, so a photo has the same identifier in the
        // camera roll and in its album, such as "trip/a.jpg", and compares equal in both.
        a.identifier = fs::relative(e.path(), folderRef(), ec2).generic_string();
        found.push_back({e.last_write_time(ec2), a});
    };
    if (recursive) {
        // A read error ends the loop without throwing; pictures found before it are kept.
        for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    } else {
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) add(*it);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return a.second.identifier < b.second.identifier;
    });
    std::vector<PhotoAsset> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

}  // namespace

void PhotoLibrary::setFolder(fs::path folder) { folderRef() = std::move(folder); }
const fs::path& PhotoLibrary::folder() { return folderRef(); }

PhotoAlbum PhotoLibrary::cameraRoll() {
    PhotoAlbum roll{cameraRollName, {}};
    std::error_code ec;
    if (!folderRef().empty() && fs::is_directory(folderRef(), ec)) roll.assets = collect(folderRef(), true);
    return roll;
}

std::vector<PhotoAlbum> PhotoLibrary::albums() {
    std::vector<PhotoAlbum> out;
    std::error_code ec;
    if (folderRef().empty() || !fs::is_directory(folderRef(), ec)) return out;
    out.push_back(cameraRoll());
    std::vector<fs::path> dirs;
    for (fs::directory_iterator it(folderRef(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (it->is_directory(ec2) && !it->is_symlink(ec2)) dirs.push_back(it->path());
    }
    std::sort(dirs.begin(), dirs.end());
    for (auto& d : dirs) {
        // Not recursive: a picture in trip/day1 appears in the camera roll but not in the "trip"
        // album. A subfolder with no pictures directly inside gives no album.
        PhotoAlbum a{d.filename().string(), collect(d, false)};
        if (!a.assets.empty()) out.push_back(std::move(a));
    }
    return out;
}

ImagePtr PhotoLibrary::image(const PhotoAsset& asset) {
    ImagePtr img = ImageSource::file(asset.path.string());
    if (!img) return nullptr;
    if (img->name.empty() || img->name == asset.path.string()) {
        // Copied before renaming, so that other holders of the same image record do not see its
        // name change.
        img = std::make_shared<Image>(*img);
        img->name = asset.identifier;
    }
    return img;
}

}  // namespace ui
