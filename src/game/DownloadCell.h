#pragma once
// A row of the download manager: icon, name, progress, sizes, the speed or a status word each
// second, and one button by status (or "删除" in edit mode).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/DownloadTool/OneDownloadItem.h"
#include "platform/foundation/MainLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ZYProGressView;

class DownloadCell : public ui::TableViewCell {
public:
    static std::shared_ptr<DownloadCell> create(const std::string& reuseIdentifier);
    explicit DownloadCell(const std::string& reuseIdentifier) : ui::TableViewCell(reuseIdentifier) {}
    ~DownloadCell() override;

    std::shared_ptr<OneDownloadItem> myDownloadItem;
    std::optional<std::string> netState;
    std::int64_t downData = 0;
    std::function<void()> deleItem;

    void updateCell(const std::shared_ptr<OneDownloadItem>& item);
    void setNetState(const std::optional<std::string>& state);
    void setDeleItem(std::function<void()> block) { deleItem = std::move(block); }

    void startDownload();
    void btnPauseDownload();
    void installHanler();
    void deleteItem();
    void caculateSpeed();

    // Decimal units: "999B", "1.00KB", "1.50MB", "2.00GB".
    static std::string fileSize(std::int64_t bytes);

private:
    void initSubviews();
    std::shared_ptr<ui::ImageView> icon_;
    std::shared_ptr<ui::Label> name_;
    std::shared_ptr<ZYProGressView> progress_;
    std::shared_ptr<ui::Label> sizes_;
    std::shared_ptr<ui::Label> speed_;
    std::shared_ptr<ui::Button> continueBtn_, pauseBtn_, installBtn_, deleteBtn_;
    foundation::MainLoop::TimerId timer_ = 0;
};
