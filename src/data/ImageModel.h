#pragma once
// A picture of a comment or of a trade listing, or a banner picture with a jump target.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ModelRule.h"

class ImageModel : public Model<ImageModel> {
public:
    std::string pic_id;
    std::string pic_path;
    std::string high_pic_path;
    std::string ad_pic;
    std::string page_type;
    Json param;
    std::int32_t pid = 0;
    std::int32_t pic_width = 0;
    std::int32_t pic_height = 0;

    static const ModelTable<ImageModel>& fields();
};
