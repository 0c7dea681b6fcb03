/*
 * Runs the picker as a navigation stack of album list, photo grid and preview, with the controller
 * holding the one shared selection. The screens keep weak references to the controller and read
 * the selection from it; a tap in the grid calls toggle(), which changes the selection and then
 * tells the observers, and these redraw badges and the done button. finish() and cancel() both end
 * in close(), which dismisses the picker and then gives the answer. The first of them to take
 * effect sets answered_, so the caller gets one answer.
 */
#include "platform/ui/PhotoPickerController.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Toast.h"

namespace ui {

namespace {

// Height of the bottom bar; the grid is shortened by the same amount so that its last row is not
// covered.
constexpr double kBarHeight = 50;

// The library delivers newest first, so a plain reversal gives oldest first; photos with equal
// times come out in reverse name order.
std::vector<PhotoAsset> ordered(std::vector<PhotoAsset> assets, bool ascending) {
    if (ascending) std::reverse(assets.begin(), assets.end());
    return assets;
}

// One photo of the grid: the picture and, when chosen, its order in a green badge.
class PhotoCell : public CollectionViewCell {
public:
    PhotoCell() {
        image = std::make_shared<ImageView>();
        image->setContentMode(ContentMode::AspectFill);
        image->setClipsToBounds(true);
        contentView()->addSubview(image);
        badge = std::make_shared<Label>();
        badge->setTextAlignment(TextAlignment::Center);
        badge->setFont(Font::system(12));
        badge->setTextColor(Color::white());
        badge->setCornerRadius(11);
        badge->setClipsToBounds(true);
        badge->setBorder(1, Color::white());
        contentView()->addSubview(badge);
    }
    // Takes the 1-based selection order. 0 means not chosen and leaves an empty, dimmed badge, so
    // a reused cell loses its old number.
    void show(int order) {
        badge->setText(order > 0 ? std::to_string(order) : "");
        badge->setBackgroundColor(order > 0 ? Color::fromHex(0x1AAD19) : Color::black(0.2));
    }
    void layoutSubviews() override {
        CollectionViewCell::layoutSubviews();
        image->setFrame(bounds());
        // The badge is a 22-point square, and its corner radius of 11 makes it a circle. In a cell
        // 90 wide it starts at x 64 and ends at 86, leaving 4 points to the right edge, the same
        // as above it.
        badge->setFrame({bounds().width() - 26, 4, 22, 22});
    }
    std::shared_ptr<ImageView> image;
    std::shared_ptr<Label> badge;
};

// The grid of one album, with "预览" and "完成(n)" at the bottom.
class PhotoGridScreen : public ViewController, public CollectionViewDataSource, public CollectionViewDelegate {
public:
    // The picker owns its screens through the navigation stack, so the link back is weak to avoid
    // a cycle. The album is the screen's own copy, which keeps row numbers matched to the same
    // photos while the screen lives.
    PhotoGridScreen(std::weak_ptr<PhotoPickerController> picker, PhotoAlbum album)
        : picker_(std::move(picker)), album_(std::move(album)) {
        setTitle(album_.name);
    }
    void viewDidLoad() override;
    void refresh();

    int numberOfItems(CollectionView&, int) override { return int(album_.assets.size()); }
    CollectionViewCellPtr cellForItem(CollectionView& cv, IndexPath p) override {
        // The cell may have shown another photo before, so both the picture and the badge are set
        // again here.
        auto cell = cv.dequeueReusableCell<PhotoCell>("PhotoCell", p);
        auto picker = picker_.lock();
        const PhotoAsset& a = album_.assets[std::size_t(p.row)];
        cell->setIdentifier("photo_" + std::to_string(p.row));
        if (picker) {
            cell->image->setImage(picker->imageFor(a));
            cell->show(picker->selectionIndex(a));
        }
        return cell;
    }
    void didSelectItem(CollectionView& cv, IndexPath p) override {
        // The collection view's own selection is cleared at once because the picker holds the real
        // one. The badges change through the observer that toggle() sets off, not here.
        cv.deselectItem(p, false);
        if (auto picker = picker_.lock()) picker->toggle(album_.assets[std::size_t(p.row)]);
    }

private:
    std::weak_ptr<PhotoPickerController> picker_;
    PhotoAlbum album_;
    std::shared_ptr<CollectionView> grid_;
    std::shared_ptr<Button> preview_;
    std::shared_ptr<Button> done_;
};

// The chosen photos one per page.
class PhotoPreviewScreen : public ViewController {
public:
    explicit PhotoPreviewScreen(std::weak_ptr<PhotoPickerController> picker) : picker_(std::move(picker)) { setTitle("预览"); }
    void viewDidLoad() override {
        auto picker = picker_.lock();
        auto v = view();
        v->setBackgroundColor(Color::black());
        Rect b = v->bounds();
        auto scroll = std::make_shared<ScrollView>(b);
        scroll->setPagingEnabled(true);
        v->addSubview(scroll);
        // The selection is read once, when the view loads, and fixes the pages. If the picker is
        // gone the list is empty, so the loop below never uses a null picker.
        std::vector<PhotoAsset> assets = picker ? picker->selectedAssets() : std::vector<PhotoAsset>{};
        for (std::size_t i = 0; i < assets.size(); ++i) {
            auto iv = std::make_shared<ImageView>(Rect(double(i) * b.width(), 0, b.width(), b.height()));
            iv->setContentMode(ContentMode::AspectFit);
            iv->setImage(picker->imageFor(assets[i]));
            scroll->addSubview(iv);
        }
        scroll->setContentSize({b.width() * double(assets.size()), b.height()});
        std::weak_ptr<PhotoPickerController> weak = picker_;
        navigationItem().setRightItem(BarButtonItem::withTitle("完成", [weak] {
            if (auto p = weak.lock()) p->finish();
        }));
    }

private:
    std::weak_ptr<PhotoPickerController> picker_;
};

void PhotoGridScreen::viewDidLoad() {
    auto v = view();
    v->setBackgroundColor(Color::white());
    Rect b = v->bounds();
    int columns = 4;
    // columnNumber is a public field that can change after create(), so it is limited again here;
    // zero would divide by zero in the cell size below.
    if (auto p = picker_.lock()) columns = std::max(1, p->columnNumber);
    double top = Screen::statusBarHeight() + Screen::navigationBarHeight();  // below the bar
    grid_ = std::make_shared<CollectionView>(Rect(0, top, b.width(), b.height() - top - kBarHeight));
    grid_->setBackgroundColor(Color::white());
    grid_->setAlwaysBounceVertical(true);
    // There is a gap on both outer edges as well as between cells, hence columns + 1. With width
    // 375 and 4 columns, five gaps take 10 and each side is 365 / 4 = 91.25.
    double gap = 2, side = (b.width() - gap * (columns + 1)) / columns;
    FlowLayout& l = grid_->flowLayout();
    l.itemSize = {side, side};
    l.minimumInteritemSpacing = gap;
    l.minimumLineSpacing = gap;
    l.sectionInset = {gap, gap, gap, gap};
    grid_->registerCell("PhotoCell", [] { return std::make_shared<PhotoCell>(); });
    // shared_from_this() needs a shared_ptr that already owns the screen, so this has to wait
    // until after construction.
    auto self = std::dynamic_pointer_cast<PhotoGridScreen>(shared_from_this());
    grid_->setDataSource(std::weak_ptr<CollectionViewDataSource>(self));
    grid_->setDelegate(std::weak_ptr<CollectionViewDelegate>(self));
    v->addSubview(grid_);

    auto bar = std::make_shared<View>(Rect(0, b.height() - kBarHeight, b.width(), kBarHeight));
    bar->setBackgroundColor(Color::fromHex(0xF7F7F7));
    v->addSubview(bar);
    std::weak_ptr<PhotoPickerController> weak = picker_;
    // The screen owns the buttons, so a strong reference in their actions would keep the screen
    // alive for good.
    std::weak_ptr<PhotoGridScreen> weakSelf = self;
    preview_ = std::make_shared<Button>();
    preview_->setFrame({10, 0, 60, kBarHeight});
    preview_->setTitle("预览");
    preview_->setTitleColor(Color::fromHex(0x333333));
    // With nothing chosen the tap does nothing, so the preview does not open without pages.
    preview_->addAction(TouchUpInside, [weak, weakSelf](Control&) {
        auto p = weak.lock();
        auto s = weakSelf.lock();
        if (p && s && !p->selectedAssets().empty())
            if (auto nav = s->navigationController()) nav->push(std::make_shared<PhotoPreviewScreen>(weak), true);
    });
    bar->addSubview(preview_);
    done_ = std::make_shared<Button>();
    done_->setFrame({b.width() - 90, 8, 80, kBarHeight - 16});
    done_->setCornerRadius(4);
    done_->setTitleColor(Color::white());
    done_->addAction(TouchUpInside, [weak](Control&) {
        if (auto p = weak.lock()) p->finish();
    });
    bar->addSubview(done_);
    // The picker keeps its observers for its whole life and has no way to remove one. With a weak
    // reference, the entry of a grid that has been popped simply does nothing.
    if (auto p = picker_.lock()) p->addSelectionObserver([weakSelf] {
        if (auto s = weakSelf.lock()) s->refresh();
    });
    // Sets the done button's first title and state, which also covers assets chosen before the
    // picker was presented.
    refresh();
}

// Updates the button, then every visible badge and not just the tapped one, since letting go of
// photo 1 renumbers those after it. Cells that scroll in later get their number from
// cellForItem().
void PhotoGridScreen::refresh() {
    auto p = picker_.lock();
    if (!p || !grid_) return;
    int n = int(p->selectedAssets().size());
    done_->setTitle(n > 0 ? "完成(" + std::to_string(n) + ")" : "完成");
    done_->setEnabled(n > 0);
    done_->setBackgroundColor(Color::fromHex(0x1AAD19, n > 0 ? 1.0 : 0.5));
    for (auto& ip : grid_->indexPathsForVisibleItems())
        if (auto cell = std::dynamic_pointer_cast<PhotoCell>(grid_->cellForItem(ip)))
            cell->show(p->selectionIndex(album_.assets[std::size_t(ip.row)]));
}

// The albums, each with its number of photos; a row opens its grid.
class AlbumListScreen : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit AlbumListScreen(std::weak_ptr<PhotoPickerController> picker) : picker_(std::move(picker)) { setTitle("照片"); }
    void viewDidLoad() override {
        bool ascending = false;
        // The sort flag and the folder are read when this view loads; changing either afterwards
        // does not alter the list.
        if (auto p = picker_.lock()) ascending = p->sortAscendingByModificationDate;
        albums_ = PhotoLibrary::albums();
        for (auto& a : albums_) a.assets = ordered(std::move(a.assets), ascending);
        auto v = view();
        double top = Screen::statusBarHeight() + Screen::navigationBarHeight();
        table_ = std::make_shared<TableView>(Rect(0, top, v->bounds().width(), v->bounds().height() - top));
        table_->setRowHeight(70);
        auto self = std::dynamic_pointer_cast<AlbumListScreen>(shared_from_this());
        table_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
        table_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
        v->addSubview(table_);
    }
    int numberOfRows(TableView&, int) override { return int(albums_.size()); }
    TableViewCellPtr cellForRow(TableView& tv, IndexPath p) override {
        auto cell = tv.dequeueReusableCell("AlbumCell");
        // The reuse queue can come back empty, and then a new cell is made under the same
        // identifier.
        if (!cell) cell = TableViewCell::create("AlbumCell");
        const PhotoAlbum& a = albums_[std::size_t(p.row)];
        cell->textLabel()->setText(a.name + " (" + std::to_string(a.assets.size()) + ")");
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
    void didSelectRow(TableView& tv, IndexPath p) override {
        tv.deselectRow(p, true);
        if (auto nav = navigationController())
            nav->push(std::make_shared<PhotoGridScreen>(picker_, albums_[std::size_t(p.row)]), true);
    }

private:
    std::weak_ptr<PhotoPickerController> picker_;
    std::vector<PhotoAlbum> albums_;
    std::shared_ptr<TableView> table_;
};

}  // namespace

PhotoPickerController::PhotoPickerController() = default;

// Builds the picker with its screens already on the stack. Both limits are raised to at least 1,
// so a maxCount of 0 allows one photo. The picker must be held by a shared_ptr, as it is here,
// because finish() and cancel() call shared_from_this().
std::shared_ptr<PhotoPickerController> PhotoPickerController::create(int maxCount, int columns,
                                                                     std::weak_ptr<PhotoPickerDelegate> delegate,
                                                                     bool startOnPhotos) {
    auto picker = std::make_shared<PhotoPickerController>();
    picker->maxImagesCount = std::max(1, maxCount);
    picker->columnNumber = std::max(1, columns);
    picker->delegate_ = std::move(delegate);
    std::weak_ptr<PhotoPickerController> weak = picker;
    auto albums = std::make_shared<AlbumListScreen>(weak);
    std::weak_ptr<PhotoPickerController> w2 = picker;
    albums->navigationItem().setRightItem(BarButtonItem::withTitle("取消", [w2] {
        if (auto p = w2.lock()) p->cancel();
    }));
    // The album list is at the bottom even when the picker opens on the photos, so going back from
    // the grid leads to the albums.
    std::vector<std::shared_ptr<ViewController>> stack{albums};
    if (startOnPhotos) {
        PhotoAlbum roll = PhotoLibrary::cameraRoll();
        roll.assets = ordered(std::move(roll.assets), picker->sortAscendingByModificationDate);
        auto grid = std::make_shared<PhotoGridScreen>(weak, roll);
        grid->navigationItem().setRightItem(BarButtonItem::withTitle("取消", [w2] {
            if (auto p = w2.lock()) p->cancel();
        }));
        stack.push_back(grid);
    }
    picker->setViewControllers(stack, false);
    return picker;
}

// Replaces the selection, silently dropping duplicates and whatever exceeds the maximum. With a
// maximum of 2, the list a, a, b, c becomes a, b. The observers are told once, at the end.
void PhotoPickerController::setSelectedAssets(std::vector<PhotoAsset> assets) {
    selected_.clear();
    for (auto& a : assets)
        if (int(selected_.size()) < maxImagesCount && selectionIndex(a) == 0) selected_.push_back(a);
    changed();
}

// Compares by identifier, so a photo chosen in the camera roll also counts as chosen in its album.
int PhotoPickerController::selectionIndex(const PhotoAsset& asset) const {
    auto it = std::find(selected_.begin(), selected_.end(), asset);
    return it == selected_.end() ? 0 : int(it - selected_.begin()) + 1;
}

bool PhotoPickerController::toggle(const PhotoAsset& asset) {
    if (int i = selectionIndex(asset)) {
        // The index is 1-based, so position i - 1 is erased. With a, b, c chosen, letting go of b
        // makes c number 2.
        selected_.erase(selected_.begin() + (i - 1));
        changed();
        return true;
    }
    // Checked after the removal case, so a chosen photo can still be let go when the maximum is
    // reached.
    if (int(selected_.size()) >= maxImagesCount) {
        Toast::show("你最多只能选择" + std::to_string(maxImagesCount) + "张照片");
        return false;
    }
    selected_.push_back(asset);
    changed();
    return true;
}

void PhotoPickerController::changed() {
    // Runs over a copy, because a listener that adds another observer could reallocate the vector
    // during the loop.
    auto obs = observers_;
    for (auto& f : obs) f();
}

ImagePtr PhotoPickerController::imageFor(const PhotoAsset& asset) {
    auto it = cache_.find(asset.identifier);
    if (it != cache_.end()) return it->second;
    ImagePtr img = PhotoLibrary::image(asset);
    // A failed load is stored as null too, so an unreadable picture is not tried again while this
    // picker lives.
    cache_[asset.identifier] = img;
    return img;
}

void PhotoPickerController::close(std::function<void()> then) {
    // Keeps the picker alive until the end of the call, even if dismissing drops the last other
    // reference. The answer follows as soon as dismiss() returns; no completion of the animation
    // is awaited here.
    auto self = std::static_pointer_cast<PhotoPickerController>(shared_from_this());
    if (presentingViewController()) dismiss(true);
    then();
}

void PhotoPickerController::finish() {
    // With nothing chosen this returns before answered_ is set, so the user can still choose
    // photos or cancel. A second tap after an answer is ignored.
    if (answered_ || selected_.empty()) return;
    answered_ = true;
    std::vector<ImagePtr> photos;
    std::vector<PhotoAsset> assets;
    for (auto& a : selected_) {
        // A picture that can no longer be read is left out rather than answered empty.
        if (ImagePtr img = imageFor(a)) {
            photos.push_back(img);
            // Added together with its image, so photos[i] belongs to assets[i] even when some were
            // skipped. If none can be read, both lists are empty and the answer is still given.
            assets.push_back(a);
        }
    }
    auto self = std::static_pointer_cast<PhotoPickerController>(shared_from_this());
    close([self, photos, assets] {
        // The delegate is told first, then the callback; a caller that sets both gets both.
        if (auto d = self->delegate_.lock()) d->didFinishPicking(*self, photos, assets);
        if (self->onFinish) self->onFinish(photos, assets);
    });
}

void PhotoPickerController::cancel() {
    // Shares the flag with finish(), so a cancel after a finish, or a second cancel, has no
    // effect.
    if (answered_) return;
    answered_ = true;
    auto self = std::static_pointer_cast<PhotoPickerController>(shared_from_this());
    close([self] {
        if (auto d = self->delegate_.lock()) d->didCancel(*self);
        if (self->onCancel) self->onCancel();
    });
}

}  // namespace ui
