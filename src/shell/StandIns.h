#pragma once
// The one list of stand-ins for what the frame opens but later parts of the app build. Every one
// has been replaced by its real screen; the openers still include this file for those screens.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CommentModel.h"
#include "data/GiftModel.h"
#include "data/GoodsModel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextView.h"
#include "platform/ui/View.h"
#include "shell/BaseVC.h"

// The tab roots (the home tab is home/HomeVC; the trade tab is built, src/trade).
#include "trade/TradeVC.h"

// Screens of the market its tab and goods detail open.
// The sell form is built (src/trade); its openers include this file.
#include "trade/TradeSellAccountVC.h"
// The trade records are built (src/trade); their openers include this file.
#include "trade/TradeRecordVC.h"
// The buy screen is built (src/trade); its openers include this file.
#include "trade/TradeBuyGoodsVC.h"
// The task centre is built (src/points); its openers include this file.
#include "points/UserTaskCenterVC.h"

// The user home page is built (src/community); its openers include this file.
#include "community/UserHomeVC.h"

// The transfer home is built (src/rebate); its openers include this file.
#include "rebate/MoveGameVC.h"

// The invitation page is built (src/community); its openers include this file.
#include "community/InviteVC.h"
// The service centre, the feedback form and human service are built (src/service); their openers
// include this file.
#include "service/AppSuggestVC.h"
#include "service/HumanServerVC.h"
#include "service/ServiceVC.h"

// The points shop and the ledger are built (src/points); their openers include this file.
#include "points/OrderVC.h"
#include "points/PointShopVC.h"

class GameModel;
class GenreModel;

// Screens the centre hub opens.
// The message centre is built (src/community); its opener includes this file.
#include "community/MessageVC.h"
// The Q&A centre is built (src/community); its openers include this file.
#include "community/UserAskQuestionVC.h"

// The rebate hub is built (src/rebate); its openers include this file.
#include "rebate/ChooseApplyGameTypeVC.h"

// The activity screens, the money-saving guide, a gift's detail and a game's vouchers are built
// (src/welfare); their openers include this file.
#include "welfare/ActDetailVC.h"
#include "welfare/ActVC.h"
#include "welfare/GameGuideVC.h"
#include "welfare/GiftDetailVC.h"
#include "welfare/MobVouchersVC.h"

// The repair-tool prompt is built (src/game); its openers include this file.
#include "game/InstallToolView.h"

// The H5 player is built (src/game); its opener includes this file.
#include "game/H5PlayyingVC.h"

// The bank-card binding and the points withdrawal are built (src/points); their openers include
// this file.
#include "points/BindBankCardVC.h"
#include "points/PointWihtDrawVC.h"
// The trust guide and the download manager are built (src/game); their openers include this file.
#include "game/ManagerDownloadVC.h"
#include "game/TrustVC.h"

// Screens the detail screens open.
// The question board is built (src/community); its openers include this file.
#include "community/AskQuestionVC.h"
// The comment writer is built (src/community); its openers include this file.
#include "community/WriteCommentVC.h"
// The comment detail is built (src/community); its openers include this file.
#include "community/CommentDetailVC.h"
// The goods detail is built (src/trade); its openers include this file.
#include "trade/TradeGoodsDetailVC.h"
// The time-limited task list, the sign-in screen and the new-user task list are built (src/points);
// their openers include this file.
#include "points/NoviceTaskVC.h"
#include "points/SignTaskVC.h"
#include "points/TimeLimitTaskVC.h"

// Screens the task centre opens.
// The ranking boards are built (src/community); their openers include this file.
#include "community/UserRankVC.h"
// The recycling screen is built (src/trade); its openers include this file.
#include "trade/AccountRecoveryVC.h"
// The prize application list is built (src/rebate); its openers include this file.
#include "rebate/H5ApplyPrizeVC.h"

// The reply bar is built (src/community); its openers include this file.
#include "community/SendReplyView.h"

// The comment row is built (src/community); its openers include this file.
#include "community/CommentCell.h"

// The trade list of one game is built (src/trade); its hosts include this file.
#include "trade/TradeTableView.h"
