#pragma once
// The placeholder of a text view: a label laid over the view's top left (13 pt, 0x999999, any
// number of lines) shown exactly while the text is empty. The screen calls update() after each
// change (its did-change) and after setting the text from code.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"

class PlaceholderLabel : public ui::Label {
public:
    // Inside the text view at (3, 0, its width, 30) unless a frame is given.
    static std::shared_ptr<PlaceholderLabel> create(const std::shared_ptr<ui::TextView>& view, const std::string& text,
                                                    std::optional<ui::Rect> frame = std::nullopt);
    explicit PlaceholderLabel(ui::Rect frame) : ui::Label(frame) {}

    void update();

private:
    std::weak_ptr<ui::TextView> view_;
};
