#pragma once
// The end of a home page's selected list: "更多好玩游戏·分类查找", "全部分类", five columns of genre
// buttons (the kind's pseudo-genres first) and the band "我是有底线的". Taps go to the host's callbacks.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "home/GenreModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/View.h"

class GenreView : public ui::View {
public:
    // -initWithFrame:ary:game: the frame, the `genre_list` reply's list and the game kind.
    static std::shared_ptr<GenreView> create(ui::Rect frame, const Json& ary, std::int32_t game);
    explicit GenreView(ui::Rect frame) : ui::View(frame) {}

    // The height a host gives the grid for n server genres: one 35-point row per five entries.
    static double heightFor(std::size_t serverGenres, std::int32_t game);

    std::int32_t gameType = 0;
    std::vector<std::shared_ptr<GenreModel>> genreAry;
    double btnw = 0;
    double btnh = 30;

    std::function<void()> toGameCenter;
    std::function<void(std::shared_ptr<GenreModel>, std::int32_t)> classifyClick;
    void setToGameCenter(std::function<void()> f) { toGameCenter = std::move(f); }
    void setClassifyClick(std::function<void(std::shared_ptr<GenreModel>, std::int32_t)> f) {
        classifyClick = std::move(f);
    }

private:
    void initSubview();
};
