#pragma once
// "停运转游": the entry of game transfer. One scrolling grid whose header explains the service, shows
// the user's transfer points (with the points record), the user's own applications in a sideways
// strip and the title of the grid of games that take transfer points. Loaded at start, on a
// pull-down, after a sign-in and after any transfer application.
#include <memory>
#include <vector>

#include "account/LoginVC.h"
#include "platform/foundation/Json.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/BaseVC.h"

class MoveGameModel;

class MoveGameVC : public BaseVC,
                   public ui::CollectionViewDataSource,
                   public ui::CollectionViewDelegate,
                   public LoginVCDelegate {
public:
    MoveGameVC() { setTitle("停运转游"); }

    std::vector<std::shared_ptr<MoveGameModel>> canMoveGameAry;
    std::vector<std::shared_ptr<MoveGameModel>> myMoveGameAry;

    std::shared_ptr<ui::CollectionView> gameCollection;
    std::shared_ptr<ui::CollectionView> myCollection;  // the strip
    std::shared_ptr<ui::View> headerView;
    std::shared_ptr<ui::View> myGameView;  // the strip's band
    std::shared_ptr<ui::Label> pointLab;
    std::shared_ptr<ui::Label> sectionTitle;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    void getMoveGameList();
    void loginSuccess() override;
    void applyMoveGameSuccess();
    void to_pointDetail();
    void listReply(const Json& reply);  // transfer_gamelist

    double headerHeight() const { return headerH_; }

    int numberOfItems(ui::CollectionView& cv, int section) override;
    ui::CollectionViewCellPtr cellForItem(ui::CollectionView& cv, ui::IndexPath p) override;
    ui::CollectionViewCellPtr viewForSupplementaryElement(ui::CollectionView& cv, const std::string& kind,
                                                          ui::IndexPath p) override;
    std::optional<ui::Size> referenceSizeForHeader(ui::CollectionView& cv, int s) override;
    void didSelectItem(ui::CollectionView& cv, ui::IndexPath p) override;

private:
    void initSubview();
    void buildHeader();
    void showStrip(bool shown);
    void endPull();

    double introH_ = 0;
    double headerH_ = 0;
};
