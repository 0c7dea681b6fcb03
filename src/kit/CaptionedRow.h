#pragma once
// A form row: a box with a caption at its left and a one-line field (or a tap field) to its right.
// The defaults are the white 40-point rows of the binding and withdrawal forms; the application
// forms change ground, border, corners and caption through the options.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class CaptionedRow : public ui::View {
public:
    struct Options {
        std::uint32_t ground = 0xFFFFFF;
        double cornerRadius = 5;
        double borderWidth = 0;
        std::uint32_t borderColour = 0xEEEEEE;
        double captionX = 5;
        double captionWidth = 70;
        double captionSize = 13;
        std::uint32_t captionColour = 0x666666;
        bool captionBold = false;
        ui::TextAlignment captionAlignment = ui::TextAlignment::Left;
        // The field: 5 points after the caption to 5 before the row's end unless given.
        std::optional<ui::Rect> fieldFrame;
        double fieldSize = 14;
        std::uint32_t fieldColour = 0x333333;
        std::string placeholder;
        // Set: the field acts as a button running this, never taking typed text.
        std::function<void()> tap;
        bool withField = true;
    };

    static std::shared_ptr<CaptionedRow> create(ui::Rect frame, const std::string& caption, const Options& options);
    static std::shared_ptr<CaptionedRow> create(ui::Rect frame, const std::string& caption) {
        return create(frame, caption, Options{});
    }
    explicit CaptionedRow(ui::Rect frame) : ui::View(frame) {}

    std::shared_ptr<ui::Label> caption() const { return caption_; }
    // Empty when the row was built without one.
    std::shared_ptr<ui::TextField> field() const { return field_; }

private:
    std::shared_ptr<ui::Label> caption_;
    std::shared_ptr<ui::TextField> field_;
};
