#pragma once
// The invitation share panel (least form): the five share targets over a white area, made from the
// server's invitation dictionary. The router and the web page slide it in over a mask.
#include <memory>

#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

class YQView : public ui::View {
public:
    static std::shared_ptr<YQView> create(ui::Rect frame, const Json& dic);
    explicit YQView(ui::Rect frame) : ui::View(frame) {}

    Json shareDic;
    int gameid = 0;
    void setGameid(int id) { gameid = id; }

private:
    void initSubview();
};
