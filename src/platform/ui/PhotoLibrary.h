#pragma once
// The phone's photo library as the picker sees it. Headless there is no phone: the library is a
// folder (set by tests and the runner). Its pictures, with those of its subfolders, form the camera
// roll; each subfolder is also an album of its own. Newest first (file time, then name).
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Image.h"

namespace ui {

struct PhotoAsset {
    std::string identifier;  // path relative to the library folder, '/'-separated
    std::filesystem::path path;
    bool operator==(const PhotoAsset& o) const { return identifier == o.identifier; }
};

struct PhotoAlbum {
    std::string name;
    std::vector<PhotoAsset> assets;
};

class PhotoLibrary {
public:
    static constexpr const char* cameraRollName = "相机胶卷";

    static void setFolder(std::filesystem::path folder);
    static const std::filesystem::path& folder();

    // The camera roll first, then the subfolders by name. No folder, no albums.
    static std::vector<PhotoAlbum> albums();
    static PhotoAlbum cameraRoll();
    // The asset's picture through ImageSource (decoded by the drawing layer; without one, an empty
    // record named after the asset). Null when it cannot be read.
    static ImagePtr image(const PhotoAsset& asset);
};

}  // namespace ui
