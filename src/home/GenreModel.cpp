/*
 * Maps reply records to fields through one static table and puts a kind's fixed pseudo-genres
 * ahead of the server's genres. A position in the result therefore depends on the kind.
 */
#include "home/GenreModel.h"

const ModelTable<GenreModel>& GenreModel::fields() {
    using M = GenreModel;
    static const ModelTable<M> table{
        {"genre_id", &M::genre_id, "id"},
        {"name", &M::name},
        {"genre_type", &M::genre_type},
    };
    return table;
}

std::vector<std::shared_ptr<GenreModel>> GenreModel::genresFor(std::int32_t gameType, const Json& replyList) {
    static const std::vector<std::pair<const char*, const char*>> bt{{"-5", "热门"}, {"-4", "新游"}, {"-3", "满V"}};
    static const std::vector<std::pair<const char*, const char*>> other{
        {"-5", "热门"}, {"-4", "新游"}, {"-2", "折扣"}, {"-1", "有活动"}};
    std::vector<std::shared_ptr<GenreModel>> list;
    // Kind 1 gets three entries and every other kind four, so the first server genre sits at
    // position 3 or 4. GenreView::heightFor repeats these counts.
    for (const auto& [id, name] : gameType == 1 ? bt : other) {
        auto g = std::make_shared<GenreModel>();
        g->genre_id = id;
        g->name = name;
        list.push_back(g);
    }
    // One genre per dictionary: anything else in the list would be a blank button.
    for (auto& g : recordsOf(replyList, true)) list.push_back(std::move(g));
    return list;
}
