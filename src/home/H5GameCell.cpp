/*
 * Turns the inherited row into the H5 one purely by passing the base constructor a different set
 * of measures.
 */
#include "home/H5GameCell.h"

std::shared_ptr<H5GameCell> H5GameCell::create(const std::string& reuseIdentifier) {
    return std::make_shared<H5GameCell>(reuseIdentifier);
}

H5GameCell::H5GameCell(const std::string& reuseIdentifier) : MobGameCell(reuseIdentifier, h5Measures()) {}

const MobGameCell::Measures& H5GameCell::h5Measures() {
    // Static, so the returned reference outlives the call.
    static const Measures m{23, 13, 15, 180, 22, 17, 1, 22, 17, 12, false, 13, 10, 200, 5, 10, 74, 73, 74, "开始"};
    return m;
}
