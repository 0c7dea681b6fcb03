/*
 * Shows stored and picked pictures in one grid, where an item index runs through the stored ones
 * first, then the picked ones, then the add cell. Each method that takes an index or tag splits it
 * at netCount(), so this order must stay the same in all of them. The add cell opens the picker,
 * whose result replaces the picked lists; other cells open the browser. Picked pictures are erased
 * here, while deleting a stored one is only reported to the delegate, which can answer with
 * removeNetPhoto().
 */
#include "shell/LPDQuoteImagesView.h"

#include "data/ImageModel.h"
#include "platform/foundation/Log.h"
#include "shell/LPDPhotoArrangeCell.h"

std::shared_ptr<LPDQuoteImagesView> LPDQuoteImagesView::create(ui::Rect frame, std::uint32_t countPerRow,
                                                               double cellMargin, NetPhotos photos) {
    auto v = std::make_shared<LPDQuoteImagesView>(frame);
    // The list is shared with the owner, so a change on either side is seen by both; a null one is
    // replaced by an empty list of the view's own.
    v->selectedNetPhotos = photos ? photos : std::make_shared<std::vector<std::shared_ptr<ImageModel>>>();
    if (countPerRow > 0) v->countPerRowInView = countPerRow;
    if (cellMargin > 0) {
        v->margin = cellMargin;
        v->contentInsets = {10, cellMargin / 2 - 2, 0, cellMargin / 2 + 2};
    }
    v->setBackgroundColor(ui::Color::white());
    // Comes last because the layout is computed from the row count, margin and insets set above.
    v->configCollectionView();
    return v;
}

void LPDQuoteImagesView::configCollectionView() {
    const double w = frame().width();
    // Each item gives up one margin, which pays for the gaps and the side insets. At width 375
    // with 5 per row and margin 12 an item is 63 wide: 5 x 63 + 4 x 12 + insets 4 + 8 = 375.
    itemWH_ = w / countPerRowInView - margin;
    collectionView = ui::CollectionView::create({0, 0, w, frame().height()});
    auto& layout = collectionView->flowLayout();
    layout.itemSize = {itemWH_, itemWH_};
    layout.minimumInteritemSpacing = margin;
    layout.minimumLineSpacing = margin;
    layout.sectionInset = contentInsets;
    collectionView->setAlwaysBounceVertical(true);
    collectionView->setBackgroundColor(ui::Color::white());
    collectionView->setKeyboardDismissMode(ui::ScrollView::KeyboardDismissMode::OnDrag);
    // sharedView() needs an object already held by a shared pointer, so this runs from create()
    // and not from the constructor.
    auto self = std::static_pointer_cast<LPDQuoteImagesView>(sharedView());
    collectionView->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
    collectionView->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
    collectionView->registerCell(LPDPhotoArrangeCell::identifier, [] { return LPDPhotoArrangeCell::create(); });
    addSubview(collectionView);
}

std::shared_ptr<LPDQuoteImagesViewDelegate> LPDQuoteImagesView::delegate() const {
    // The owner is stored as a plain view controller. If it is gone or does not implement the
    // delegate interface the result is null, and callers skip the notification.
    return std::dynamic_pointer_cast<LPDQuoteImagesViewDelegate>(navcDelegate.lock());
}

// ---- the grid

int LPDQuoteImagesView::numberOfItems(ui::CollectionView&, int) {
    const std::size_t shown = netCount() + selectedPhotos.size();
    // With a maximum of 9, five pictures give six items including the add cell, while nine
    // pictures give nine items and no add cell.
    return static_cast<int>(shown < maxSelectedCount ? shown + 1 : shown);
}

ui::CollectionViewCellPtr LPDQuoteImagesView::cellForItem(ui::CollectionView& cv, ui::IndexPath p) {
    auto cell = cv.dequeueReusableCell<LPDPhotoArrangeCell>(LPDPhotoArrangeCell::identifier, p);
    cell->videoImageView->setHidden(true);
    const auto index = static_cast<std::size_t>(p.item());
    cell->deleteBtn->setTag(p.item());
    // A reused cell still carries the action from its last use; without this, one tap would run
    // deleteBtnClik() several times.
    cell->deleteBtn->removeActions(ui::TouchUpInside);
    std::weak_ptr<LPDQuoteImagesView> weak = std::static_pointer_cast<LPDQuoteImagesView>(sharedView());
    cell->deleteBtn->addAction(ui::TouchUpInside, [weak](ui::Control& c) {
        if (auto self = weak.lock()) self->deleteBtnClik(c.tag());
    });
    // With 3 stored and 2 picked pictures, items 0 to 2 are stored, 3 and 4 picked, and 5 is the
    // add cell. Each branch sets border, delete button and identifier again, because a reused cell
    // may have had another role.
    if (index == netCount() + selectedPhotos.size()) {
        cell->imageView->setImageNamed("AlbumAddBtn");
        cell->imageView->setBorder(2, ui::Color::fromHex(0xEEEEEE));
        cell->deleteBtn->setHidden(true);
        cell->setIdentifier("LPDQuote.add");
    } else if (index < netCount()) {
        cell->imageView->setImageURL((*selectedNetPhotos)[index]->pic_path, "bt_place_head");
        cell->imageView->setBorder(0, ui::Color::clear());
        cell->deleteBtn->setHidden(false);
        cell->setIdentifier("LPDQuote." + std::to_string(index));
    } else {
        cell->imageView->setImage(selectedPhotos[index - netCount()]);
        cell->imageView->setBorder(0, ui::Color::clear());
        cell->deleteBtn->setHidden(false);
        cell->setIdentifier("LPDQuote." + std::to_string(index));
    }
    cell->deleteBtn->setIdentifier("LPDQuote.delete." + std::to_string(index));
    return cell;
}

void LPDQuoteImagesView::didSelectItem(ui::CollectionView&, ui::IndexPath p) {
    const auto index = static_cast<std::size_t>(p.item());
    const std::size_t pictures = netCount() + selectedPhotos.size();
    if (index == pictures) {
        pushImagePickerController();
    } else if (index < pictures) {
        auto browser = ui::PhotoBrowser::create();
        browser->imageCount = static_cast<int>(pictures);
        browser->currentImageIndex = p.item();
        browser->sourceImagesContainerView = collectionView;
        browser->setDelegate(std::static_pointer_cast<ui::PhotoBrowserDelegate>(
            std::static_pointer_cast<LPDQuoteImagesView>(sharedView())));
        browser->show();
    }
    if (auto d = delegate()) d->LPDQuoteImagesViewClick();
}

// ---- the picker

void LPDQuoteImagesView::pushImagePickerController() {
    if (maxSelectedCount == 0) return;
    auto owner = navcDelegate.lock();
    if (!owner) return;
    const auto stored = static_cast<std::uint32_t>(netCount());
    // Only stored pictures reduce the room, as the picker's result replaces the picked ones
    // instead of adding to them. With a maximum of 9, 4 stored and 2 picked, the picker may return
    // 5.
    const int room = maxSelectedCount > stored ? static_cast<int>(maxSelectedCount - stored) : 0;
    if (room <= 0) return;
    auto picker = ui::PhotoPickerController::create(
        room, static_cast<int>(countPerRowInAlbum),
        std::static_pointer_cast<ui::PhotoPickerDelegate>(std::static_pointer_cast<LPDQuoteImagesView>(sharedView())),
        true);
    picker->allowPickingVideo = false;
    picker->allowPickingOriginalPhoto = false;
    picker->sortAscendingByModificationDate = false;
    if (maxSelectedCount > 1) {
        // Passing the earlier choice back lets the user extend it; otherwise the new result would
        // drop the pictures picked before.
        picker->setSelectedAssets(selectedAssets);
        picker->showSelectButton = false;
    } else {
        picker->showSelectButton = true;
    }
    owner->present(picker, true);
}

void LPDQuoteImagesView::didFinishPicking(ui::PhotoPickerController&, const std::vector<ui::ImagePtr>& photos,
                                          const std::vector<ui::PhotoAsset>& assets) {
    // Both lists are replaced together, since deleteBtnClik() removes the same position from each.
    selectedPhotos = photos;
    selectedAssets = assets;
    collectionView->reloadData();
    if (auto d = delegate()) d->LPDQuoteFinishChooseClick();
}

void LPDQuoteImagesView::didCancel(ui::PhotoPickerController&) {
    if (auto d = delegate()) d->LPDQuoteCancelChooseClick();
}

// ---- the browser

ui::ImagePtr LPDQuoteImagesView::placeholderImageForIndex(ui::PhotoBrowser&, int index) {
    auto cell = std::dynamic_pointer_cast<LPDPhotoArrangeCell>(collectionView->cellForItem({0, index}));
    // Uses the picture already in the grid cell; without such a cell the browser gets no
    // placeholder.
    return cell ? cell->imageView->image() : nullptr;
}

std::string LPDQuoteImagesView::highQualityImageURLForIndex(ui::PhotoBrowser&, int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < netCount()) {
        return (*selectedNetPhotos)[static_cast<std::size_t>(index)]->high_pic_path;
    }
    // Picked pictures have no address, so they yield an empty string.
    return {};
}

// ---- deleting

bool LPDQuoteImagesView::removeNetPhoto(const std::shared_ptr<ImageModel>& model, int tag) {
    // Checking the picture as well as the index stops a repeated call from removing its neighbour.
    // With A, B, C, removing B at 1 leaves A, C; a second call finds C there and returns false.
    if (!model || !selectedNetPhotos || tag < 0 || static_cast<std::size_t>(tag) >= selectedNetPhotos->size() ||
        (*selectedNetPhotos)[static_cast<std::size_t>(tag)] != model)
        return false;
    // Must be read before the erase. In a full grid of 9 the add cell takes the freed place, so
    // the item count stays 9 and an animated removal of one item would not fit.
    const bool wasFull = netCount() + selectedPhotos.size() == maxSelectedCount;
    selectedNetPhotos->erase(selectedNetPhotos->begin() + tag);
    if (wasFull) {
        // The add cell comes back.
        collectionView->reloadData();
    } else {
        std::weak_ptr<ui::CollectionView> weakGrid = collectionView;
        collectionView->deleteItems({{0, tag}}, [weakGrid](bool) {
            // The remaining cells still carry the tags of their old positions; the reload after
            // the animation numbers them again.
            if (auto g = weakGrid.lock()) g->reloadData();
        });
    }
    return true;
}

void LPDQuoteImagesView::deleteBtnClik(int tag) {
    if (tag < 0) return;
    const auto index = static_cast<std::size_t>(tag);
    if (index < netCount()) {
        // A copy: the owner takes the picture out of the very list an element reference would point into.
        const auto picture = (*selectedNetPhotos)[index];
        if (auto d = delegate()) d->LPDQuoteDeleteImage(picture, tag);
        // The delegate is looked up again because the first call may have released the owner.
        if (auto d = delegate()) d->LPDQuoteImagesViewClick();
        return;
    }
    // A stale tag (a cell still fading out of an earlier deletion) names no picture: nothing to do.
    const std::size_t picked = index - netCount();
    if (picked >= selectedPhotos.size()) return;
    selectedPhotos.erase(selectedPhotos.begin() + static_cast<std::ptrdiff_t>(picked));
    // Keeps the assets in step with the photos, so the picker does not reopen with a deleted one
    // selected. The bounds check covers an asset list shorter than the photo list.
    if (picked < selectedAssets.size()) selectedAssets.erase(selectedAssets.begin() + static_cast<std::ptrdiff_t>(picked));
    // The same full-grid test as in removeNetPhoto(), made after the erase and therefore with 1
    // added back: 8 left + 1 = 9.
    if (netCount() + selectedPhotos.size() + 1 == maxSelectedCount) {
        collectionView->reloadData();
    } else {
        std::weak_ptr<ui::CollectionView> weakGrid = collectionView;
        collectionView->deleteItems({{0, tag}}, [weakGrid](bool) {
            if (auto grid = weakGrid.lock()) grid->reloadData();
        });
    }
    if (auto d = delegate()) d->LPDQuoteImagesViewClick();
}

void LPDQuoteImagesView::takePhoto() {
    // No camera on this machine.
    foundation::log("模拟器中无法打开照相机,请在真机中使用");
}
