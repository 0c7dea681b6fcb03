#pragma once
// The horizontally scrolling strip of genre choices above the game hall's list: one 13-point item per
// record, 32 points apart, exactly one chosen (accent title and an outlined pill that glides to it),
// scrolled so that the chosen item stays in view. A tap on another item hands its record and position
// to the host; the host may also choose an item by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "home/GenreModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"

class ClassifyBar : public ui::ScrollView {
public:
    explicit ClassifyBar(ui::Rect frame) : ui::ScrollView(frame) {}

    std::vector<std::shared_ptr<GenreModel>> visibleItemList;
    std::vector<std::shared_ptr<ui::Button>> btnLists;
    std::shared_ptr<ui::Button> btnSelect;
    std::shared_ptr<ui::View> btnBackView;  // the pill
    double maxWidth = 0;
    std::function<void(std::shared_ptr<GenreModel>, std::int32_t)> listBarItemClickBlock;

    // The first call builds the bar; later calls only replace the stored list.
    void setVisibleItemList(std::vector<std::shared_ptr<GenreModel>> list);
    void setListBarItemClickBlock(std::function<void(std::shared_ptr<GenreModel>, std::int32_t)> block) {
        listBarItemClickBlock = std::move(block);
    }
    void itemClick(const std::shared_ptr<ui::Button>& button);
    // Code 0 chooses, as a tap does, the first item named like the record (the first item when none
    // is); the position is not used.
    void operationFromBlock(std::int32_t code, const std::shared_ptr<GenreModel>& record, std::int32_t index);
    void makeItemWithTitle(const std::shared_ptr<GenreModel>& record);
    std::int32_t findIndexOfListWithTitle(const std::shared_ptr<GenreModel>& record) const;
    ui::Rect calculateSizeWithFont(std::int32_t size, const std::shared_ptr<GenreModel>& record) const;
};
