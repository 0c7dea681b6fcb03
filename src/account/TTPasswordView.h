#pragma once
// The box-style entry of a six-digit pay password: a hidden field takes the typing (the keyboard
// opens as soon as the view exists) and each box shows one character as a dot. A full entry closes
// the keyboard; a touch on the view opens it again; a character past the last box is refused.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class TTPasswordView : public ui::View, public ui::TextFieldDelegate {
public:
    static constexpr int kFieldTag = 20;

    static std::shared_ptr<TTPasswordView> create(ui::Rect frame);
    explicit TTPasswordView(ui::Rect frame) : ui::View(frame) {}

    std::size_t elementCount = 0;
    ui::Color elementColor = ui::Color::black();
    std::size_t elementMargin = 0;
    std::vector<std::shared_ptr<ui::TextField>> dataSource;
    std::weak_ptr<ui::TextField> textField;
    // Told the whole entry after every change.
    std::function<void(const std::string&)> passwordBlock;

    void setElementCount(std::size_t count);
    void setElementColor(const ui::Color& color);
    void setElementMargin(std::size_t margin);
    void setPasswordBlock(std::function<void(const std::string&)> block) { passwordBlock = std::move(block); }
    void clearText();
    // The characters in the boxes instead of dots.
    void setNoSecure();
    // The entry as typed.
    std::string text() const;

    void layoutSubviews() override;
    bool shouldChangeCharacters(ui::TextField& tf, ui::TextRange range, const std::string& replacement) override;

private:
    void build();
    void layoutBoxes();
    void textChanged();
    std::shared_ptr<ui::TextField> field_;
};
