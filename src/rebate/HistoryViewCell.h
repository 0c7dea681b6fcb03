#pragma once
// One row of the role history picker: the game-name tag, the entry's summary, the tick picture and
// a white veil that shows while the row is not ticked.
#include <memory>
#include <string>

#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class HistoryViewCell : public ui::View {
public:
    static std::shared_ptr<HistoryViewCell> create(ui::Rect frame, const std::string& gamename, const Json& entry);
    explicit HistoryViewCell(ui::Rect frame) : ui::View(frame) {}

    // "%@，%@" of server and role name, with "，%@" of the role id when the entry has one.
    static std::string summary(const Json& entry);

    std::shared_ptr<ui::Label> titleLab;
    std::shared_ptr<ui::Label> desLab;
    std::shared_ptr<ui::View> mask;
    std::string chosed = "0";
    // "0" shows the veil, any other value hides it.
    void setChosed(const std::string& value);

private:
    void initSubview(const std::string& gamename, const Json& entry);
};
