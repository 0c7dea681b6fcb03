/*
 * Binds one game to OpenServerCell's row in its H5 form.
 */
#include "home/H5ServerCell.h"

#include "data/GameModel.h"
#include "platform/ui/Utf16.h"
#include "shell/ToolClass.h"

H5ServerCell::H5ServerCell(const std::string& reuseIdentifier) : OpenServerCell(reuseIdentifier, false, "开始") {}

void H5ServerCell::setCellData(const std::shared_ptr<GameModel>& model, const std::string& timeType) {
    if (!model) return;
    bindCommon(*model, timeType);
    const std::string type = model->genre_name + " | H5游戏";
    const std::size_t length = ui::Utf16::length(type);
    // The ending "H5游戏" takes four UTF-16 units: "RPG | H5游戏" has 10, so length - 4 gives 6, where
    // that ending begins.
    typeLab->setAttributedText(ToolClass::labelColor(type, ToolClass::colorWithHex(0xFF982C), 4, length - 4));
    bindDiscount(*model);
}
