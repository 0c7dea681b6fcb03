#pragma once
// A game of the H5 ranking board: RankCell2's row with the genre alone as its info line and the H5
// board's measures.
#include "home/RankCell2.h"

class RankCell3 : public RankCell2 {
public:
    explicit RankCell3(const std::string& reuseIdentifier);

private:
    static const Measures& h5Measures();
};
