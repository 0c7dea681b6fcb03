#pragma once
// One sentence of the user's journey on the snapshot: a speech bubble on a vertical time line, with
// the line and its point drawn by the row's place (first, middle, last).
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ShareUserHomeCell : public ui::TableViewCell {
public:
    // The row's place on the time line.
    enum Position { First = 0, Middle = 1, Last = 2 };

    explicit ShareUserHomeCell(const std::string& reuseIdentifier = "ShareUserHomeCell");
    // -setCellData:type: the text and the row's place.
    void setCellData(const std::string& text, int type);
    // The place of row `row` of `count`: the first row (also when it is the only one), the last, or
    // a middle one.
    static int positionOf(int row, int count);
    // The row's height for a text: the text's height in the bubble + 40.
    static double cellHeight(const std::string& text);

    std::shared_ptr<ui::View> lineView;       // the time line's segment
    std::shared_ptr<ui::ImageView> pointImg;  // its point
    std::shared_ptr<ui::ImageView> triImg;    // the bubble's pointer
    std::shared_ptr<ui::View> bubbleView;     // the bubble (the row's own content view is the toolkit's)
    std::shared_ptr<ui::Label> contentLab;
};
