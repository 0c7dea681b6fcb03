#pragma once
// An activity or an announcement, also the entries of a game's activity and guide lists.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class ActModel : public Model<ActModel> {
public:
    std::string fabutime;
    std::string gameicon;
    std::string gameid;
    std::string aid;  // reply key "id"
    std::string title;
    std::string title2;
    std::string gamename;
    std::string pic;
    std::string icon;
    std::string url;
    std::string content;
    std::string payrate;
    std::string genre_name;
    std::string apksize;
    std::string is_newest;

    static const ModelTable<ActModel>& fields();
};
