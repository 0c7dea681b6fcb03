/*
 * Keeps text views and fields within a limit counted in UTF-16 units, either before a change goes
 * in (refuse) or after it (cut, which install ties to a field's editing event). When refuse
 * returns true, the change may go ahead whole; when it returns false, the part that fits has
 * already been inserted here, so the caller must not apply the change again.
 */
#include "kit/TextLimit.h"

#include "net/ReplyCheck.h"
#include "platform/ui/Utf16.h"

namespace {

template <typename V>
bool refuseIn(V& view, ui::TextRange range, const std::string& replacement, std::size_t limit,
              TextLimit::Refusal how) {
    range = ui::Utf16::clamp(view.text(), range);
    auto part = TextLimit::fitting(view.text(), range, replacement, limit);
    // No value means the change passes whole, whereas an empty string means that none of it fits.
    if (!part) return true;
    // Held while the fitting part goes in: the change may make the screen drop this view.
    auto keep = view.weak_from_this().lock();
    if (!part->empty()) view.replace(range, *part);
    if (how == TextLimit::Refusal::ToastAndDropKeyboard) {
        ReplyCheck::showToast(TextLimit::overLimitToast);
        view.resignFirstResponder();
    }
    return false;
}

template <typename V>
bool cutIn(V& view, std::size_t limit) {
    if (ui::Utf16::length(view.text()) <= limit) return false;
    view.setText(ui::Utf16::prefix(view.text(), limit));
    return true;
}

}  // namespace

std::optional<std::string> TextLimit::fitting(const std::string& text, ui::TextRange range,
                                              const std::string& replacement, std::size_t limit) {
    range = ui::Utf16::clamp(text, range);
    // Clamping first keeps range.length within the text, so this unsigned subtraction can't wrap.
    const std::size_t kept = ui::Utf16::length(text) - range.length;
    const std::size_t added = ui::Utf16::length(replacement);
    // A change that makes the text no longer always passes: a text set longer from code can still
    // be shortened.
    if (kept + added <= limit || added <= range.length) return std::nullopt;
    // With a limit of 10 and 7 units kept, a paste of 5 is cut to at most 3. The test avoids
    // wrapping when the kept text alone exceeds the limit.
    const std::size_t room = kept < limit ? limit - kept : 0;
    return ui::Utf16::prefix(replacement, room);
}

bool TextLimit::refuse(ui::TextView& view, ui::TextRange range, const std::string& replacement, std::size_t limit,
                       Refusal how) {
    return refuseIn(view, range, replacement, limit, how);
}

bool TextLimit::refuse(ui::TextField& field, ui::TextRange range, const std::string& replacement, std::size_t limit,
                       Refusal how) {
    return refuseIn(field, range, replacement, limit, how);
}

bool TextLimit::cut(ui::TextView& view, std::size_t limit) { return cutIn(view, limit); }

bool TextLimit::cut(ui::TextField& field, std::size_t limit) { return cutIn(field, limit); }

void TextLimit::install(ui::TextField& field, std::size_t limit) {
    // The cast relies on the control passed in being the field that the action was added to.
    field.addAction(ui::EditingChanged, [limit](ui::Control& c) { cut(static_cast<ui::TextField&>(c), limit); });
}
