/*
 * Builds the H5 row by handing RankCell2's constructor a second static set of measures.
 */
#include "home/RankCell3.h"

const RankCell2::Measures& RankCell3::h5Measures() {
    static const Measures m{12, 100, 165, 8.5, 1, 14, 12, false, 100, 200, 48, 16, 5, 5, 5, 98, 73, 119, 74, true};
    return m;
}

RankCell3::RankCell3(const std::string& reuseIdentifier) : RankCell2(reuseIdentifier, h5Measures()) {}
