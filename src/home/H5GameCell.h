#pragma once
// An H5 game in a list: the discount row's parts with their own measures, the genre alone as the type
// line and the round label "开始".
#include <memory>
#include <string>

#include "home/MobGameCell.h"

class H5GameCell : public MobGameCell {
public:
    static std::shared_ptr<H5GameCell> create(const std::string& reuseIdentifier);
    explicit H5GameCell(const std::string& reuseIdentifier);

private:
    static const Measures& h5Measures();
};
