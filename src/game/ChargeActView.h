#pragma once
// Exclusive activities (actType 1) or game guides (actType 2) of a game: one row per entry with its
// badge, title and "new" mark; more than three entries are collapsed behind "查看全部活动" /
// "查看全部攻略".
#include <memory>
#include <string>
#include <vector>

#include "data/ActModel.h"
#include "data/GameModel.h"
#include "game/CheckAllBtn.h"
#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

class ChargeActView;

class ChargeActViewDelegate {
public:
    virtual ~ChargeActViewDelegate() = default;
    virtual void chargeActView_to_actDetail(std::shared_ptr<ActModel> act, ChargeActView& actView) = 0;
    virtual void chargeActView_showMore(double height, const std::string& name, ChargeActView& actView) = 0;
    virtual void chargeActView_toH5ApplyPrize(ChargeActView&) {}
};

class ChargeActView : public ui::View {
public:
    // -initWithFrame:gameModel:actType:
    static std::shared_ptr<ChargeActView> create(ui::Rect frame, std::shared_ptr<GameModel> game, int actType);
    explicit ChargeActView(ui::Rect frame) : ui::View(frame) {}

    int type = 1;
    std::shared_ptr<GameModel> gameModel;
    std::vector<Json> actAry;
    std::shared_ptr<ui::View> actView;
    std::shared_ptr<CheckAllBtn> moreBtn;
    std::weak_ptr<ChargeActViewDelegate> delegate;
    void setDelegate(std::weak_ptr<ChargeActViewDelegate> d) { delegate = std::move(d); }

    void checkMore();
    void actClick(int index);
    void applyClick();

private:
    void initSubview();
    void buildRows(std::size_t count);
};
