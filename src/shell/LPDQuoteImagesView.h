#pragma once
// The photo grid of the screens that attach pictures: pictures stored on the server first, then
// those picked on the phone, then an add cell while there is room. It opens the photo picker and the
// photo browser, removes picked pictures itself and leaves stored ones to its owner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/PhotoLibrary.h"
#include "platform/ui/PhotoPickerController.h"
#include "platform/ui/ViewController.h"

class ImageModel;

// Every operation is optional; a delegate that leaves one out is not asked.
class LPDQuoteImagesViewDelegate {
public:
    virtual ~LPDQuoteImagesViewDelegate() = default;
    virtual void LPDQuoteImagesViewClick() {}
    virtual void LPDQuoteFinishChooseClick() {}
    virtual void LPDQuoteCancelChooseClick() {}
    virtual void LPDQuoteDeleteImage(const std::shared_ptr<ImageModel>& model, int tag) { (void)model; (void)tag; }
};

class LPDQuoteImagesView : public ui::View,
                           public ui::CollectionViewDataSource,
                           public ui::CollectionViewDelegate,
                           public ui::PhotoPickerDelegate,
                           public ui::PhotoBrowserDelegate {
public:
    using NetPhotos = std::shared_ptr<std::vector<std::shared_ptr<ImageModel>>>;

    // -initWithFrame:withCountPerRowInView:cellMargin:photo: cells per row (0 keeps 5), margin (above 0
    // replaces 12 and sets the insets from it) and the owner's array of stored pictures, kept as is.
    static std::shared_ptr<LPDQuoteImagesView> create(ui::Rect frame, std::uint32_t countPerRow, double margin,
                                                      NetPhotos photos);
    explicit LPDQuoteImagesView(ui::Rect frame) : ui::View(frame) {}

    NetPhotos selectedNetPhotos;
    std::vector<ui::ImagePtr> selectedPhotos;
    std::vector<ui::PhotoAsset> selectedAssets;
    std::uint32_t maxSelectedCount = 9;
    std::uint32_t countPerRowInView = 5;
    std::uint32_t countPerRowInAlbum = 4;
    double margin = 12;
    ui::EdgeInsets contentInsets{12, 4, 12, 8};
    std::shared_ptr<ui::CollectionView> collectionView;
    std::optional<std::string> cid;
    std::weak_ptr<ui::ViewController> navcDelegate;
    bool isShowTakePhotoSheet = false;
    void setNavcDelegate(std::weak_ptr<ui::ViewController> d) { navcDelegate = std::move(d); }

    void pushImagePickerController();
    void deleteBtnClik(int tag);
    // For the owner's LPDQuoteDeleteImage: takes that stored picture out of the shared list once and
    // out of the grid (a plain reload when the grid was full, else an animated removal). False when
    // the index no longer names that picture.
    bool removeNetPhoto(const std::shared_ptr<ImageModel>& model, int tag);
    void takePhoto();

    // Grid.
    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    void didSelectItem(ui::CollectionView& cv, ui::IndexPath p) override;
    // Picker.
    void didFinishPicking(ui::PhotoPickerController& picker, const std::vector<ui::ImagePtr>& photos,
                          const std::vector<ui::PhotoAsset>& assets) override;
    void didCancel(ui::PhotoPickerController& picker) override;
    // Browser.
    ui::ImagePtr placeholderImageForIndex(ui::PhotoBrowser& b, int index) override;
    std::string highQualityImageURLForIndex(ui::PhotoBrowser& b, int index) override;

private:
    void configCollectionView();
    std::size_t netCount() const { return selectedNetPhotos ? selectedNetPhotos->size() : 0; }
    std::shared_ptr<LPDQuoteImagesViewDelegate> delegate() const;
    double itemWH_ = 0;
};
