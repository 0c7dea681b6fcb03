#pragma once
// The detail screen of a game kind, the way every catalogue list opens one: 1 GameDetailVC, 2
// MobGameDetailVC, 3 H5GameDetailVC, given the game's id; each list decides which kind to ask for.
#include <cstdint>
#include <memory>
#include <string>

namespace ui {
class ViewController;
}

class DetailScreen {
public:
    // None for any other kind.
    static std::shared_ptr<ui::ViewController> forKind(std::int32_t kind, const std::string& gameid);
    // Pushed, animated, on the screen's navigation container; false when nothing was opened.
    static bool push(ui::ViewController& from, std::int32_t kind, const std::string& gameid);
};
