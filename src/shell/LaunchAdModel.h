#pragma once
// The splash ad of the latest `app_shanping` reply.
#include <cstdint>
#include <optional>
#include <string>

#include "data/ModelRule.h"

class LaunchAdModel : public Model<LaunchAdModel> {
public:
    std::string splash;
    std::string openUrl;
    std::string contentSize;
    std::int32_t duration = 0;        // the display time is fixed; nothing reads it
    std::optional<double> width;      // read-only: never filled from a reply
    std::optional<double> height;
    std::string gameid;
    std::string pic;                  // URL of the splash picture
    std::string type;
    Json param;                       // the target's parameters, for the router
    std::string page_type;            // the router's page type

    static const ModelTable<LaunchAdModel>& fields();
};
