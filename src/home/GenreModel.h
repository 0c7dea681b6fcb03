#pragma once
// One game genre of the `genre_list` reply, or one of the pseudo-genres the lists put first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class GenreModel : public Model<GenreModel> {
public:
    std::string genre_id;  // reply key "id"; pseudo-genres are negative
    std::string name;
    std::int32_t genre_type = 0;  // 1 gameplay, anything else type or theme

    static const ModelTable<GenreModel>& fields();

    // The pseudo-genres of a game kind ("热门", "新游", then "满V" for BT or "折扣", "有活动"), followed
    // by one record per element of the reply's list, in reply order. The hall and its genre panel use
    // the same positions.
    static std::vector<std::shared_ptr<GenreModel>> genresFor(std::int32_t gameType, const Json& replyList);
};
