#pragma once
// The photo picker: an album list, the grid of an album's photos and a preview of the chosen ones,
// in a navigation container the caller presents. Tapping a photo in the grid chooses it (its badge
// shows the order) or lets it go; "完成" answers the chosen pictures and their assets in that order,
// "取消" answers a cancel; either way the picker dismisses itself. Headless, the photos come from
// PhotoLibrary's folder.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/NavigationController.h"
#include "platform/ui/PhotoLibrary.h"

namespace ui {

class PhotoPickerController;

class PhotoPickerDelegate {
public:
    virtual ~PhotoPickerDelegate() = default;
    virtual void didFinishPicking(PhotoPickerController& picker, const std::vector<ImagePtr>& photos,
                                  const std::vector<PhotoAsset>& assets) {
        (void)picker; (void)photos; (void)assets;
    }
    virtual void didCancel(PhotoPickerController& picker) { (void)picker; }
};

class PhotoPickerController : public NavigationController {
public:
    // columns: photos per grid row; startOnPhotos: open straight on the camera roll's grid.
    static std::shared_ptr<PhotoPickerController> create(int maxCount, int columns,
                                                         std::weak_ptr<PhotoPickerDelegate> delegate,
                                                         bool startOnPhotos = true);
    PhotoPickerController();

    int maxImagesCount = 9;
    int columnNumber = 4;
    bool allowPickingVideo = false;
    bool allowPickingOriginalPhoto = false;
    bool sortAscendingByModificationDate = false;  // false: newest first
    bool showSelectButton = false;                  // the single-pick select button
    // Answers, for callers without a delegate object.
    std::function<void(const std::vector<ImagePtr>&, const std::vector<PhotoAsset>&)> onFinish;
    std::function<void()> onCancel;

    // Chosen assets in order; set before presenting to start with them chosen.
    const std::vector<PhotoAsset>& selectedAssets() const { return selected_; }
    void setSelectedAssets(std::vector<PhotoAsset> assets);
    // Chooses or lets go of an asset; false (and a toast) when the maximum is reached.
    bool toggle(const PhotoAsset& asset);
    int selectionIndex(const PhotoAsset& asset) const;  // 1-based order, 0 when not chosen

    void finish();
    void cancel();

    // A decoded thumbnail or picture, kept while the picker lives.
    ImagePtr imageFor(const PhotoAsset& asset);
    // Listeners that redraw when the choice changes.
    void addSelectionObserver(std::function<void()> f) { observers_.push_back(std::move(f)); }

private:
    void changed();
    void close(std::function<void()> then);
    std::weak_ptr<PhotoPickerDelegate> delegate_;
    std::vector<PhotoAsset> selected_;
    std::map<std::string, ImagePtr> cache_;
    std::vector<std::function<void()>> observers_;
    bool answered_ = false;
};

}  // namespace ui
