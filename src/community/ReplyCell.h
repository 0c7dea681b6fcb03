#pragma once
// One line of a comment row's reply preview: "name：text", "name回复name：text" or the see-all line,
// with the names (and the see-all line) tappable where they are drawn.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CommentModel.h"
#include "platform/ui/LinkLabel.h"
#include "platform/ui/TableViewCell.h"

class ReplyCell : public ui::TableViewCell {
public:
    // Types of a line's parts: plain text, the replier, the user replied to, the see-all line.
    enum PartType : std::int32_t { Plain = 0, Replier = 1, RepliedTo = 2, SeeAll = 3 };
    struct Part {
        std::string text;
        std::int32_t type = Plain;
    };
    // The text of a line and its tappable ranges (UTF-16 units), as drawn and as measured.
    struct Line {
        std::string text;
        std::vector<ui::LinkLabel::Link> links;
    };
    static std::vector<Part> parts(const CommentModel& reply);
    static Line line(const CommentModel& reply);

    explicit ReplyCell(const std::string& reuseIdentifier);

    std::function<void(std::shared_ptr<CommentModel>, std::int32_t)> nameClick;
    // A tap on the line outside its tappable parts.
    std::function<void()> lineClick;
    std::shared_ptr<ui::LinkLabel> commentLabel;

    void setCellData(std::shared_ptr<CommentModel> model, double labH);

private:
    std::shared_ptr<CommentModel> model_;
};
