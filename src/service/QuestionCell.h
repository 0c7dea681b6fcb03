#pragma once
// One help answer as a card: an accent mark and the question, the answer below it (`rowH` high) and a
// grey band. The card fills exactly rowH + 85 points, the height its lists give the row. Entries are
// dictionaries {title, content, rowH}; `entry` measures rowH the way every list of these cards does.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"

class QuestionCell : public ui::TableViewCell {
public:
    explicit QuestionCell(const std::string& reuseIdentifier = "QuestionCell");
    void setCellData(const Json& dict);

    // {title, content, rowH}: rowH is the answer's height in 13 pt, line spacing 5, no kern, at the
    // screen width less 30.
    static Json entry(const std::string& title, const std::string& content);
    // The row height of an entry: rowH + 85.
    static double rowHeight(const Json& dict);

    std::shared_ptr<ui::Label> nameLab;
    std::shared_ptr<ui::Label> contentLab;
    std::shared_ptr<ui::View> lineView;
};
