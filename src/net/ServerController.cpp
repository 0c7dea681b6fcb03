/*
 * Turns each server operation into one signed request. A method lays out its arguments with
 * format, which fills a literal whose keys already stand in sorted order, or with dictionary,
 * which adds the nine common parameters and sorts, then gives the string to send with a Call built
 * by via. The two treat an absent argument differently: format writes "(null)", dictionary stops
 * there and drops the pairs after it. synchronousLogin skips send and returns the reply itself;
 * the other operations answer through success or failure.
 */
#include "net/ServerController.h"

#include <utility>

#include "net/HTTP.h"
#include "net/JsonFormat.h"

namespace {

// Decides whether null, "(null)" and "<null>" in a reply reach the callback as "". Switching an
// operation between the two flags changes what its screen reads, so the callback has to be checked
// along with it.
constexpr bool kNormalised = true;
// Behind this flag a callback can meet real nulls and the text "(null)", and must test for them
// itself.
constexpr bool kAsParsed = false;

// send reads show for NewPost alone, and images for PostImage and PostIcon alone; with another
// transport both are ignored. normalise has no default here, so each operation has to state which
// form of reply its callback expects.
Call via(Transport transport, bool normalise, int show = 0, std::vector<ui::ImagePtr> images = {}) {
    Call c;
    c.transport = transport;
    c.show = show;
    c.images = std::move(images);
    c.normalise = normalise;
    return c;
}

// The dictionary road takes values as text. A number is always present, so unlike an absent text
// it can't end the list early; no range is checked, and -1 goes out as "-1".
std::string num(std::int32_t v) { return std::to_string(v); }

// Absent stays absent, so each road can still treat it in its own way; an empty text stays present
// and empty. Because '&' and '=' are escaped, "a&b" becomes "a%26b" and can't be taken for two
// parameters in the joined string.
OptText urlEncoded(const OptText& text) {
    return text ? OptText(RequestRoad::URLEncodedString(*text)) : std::nullopt;
}
// Escapes less than urlEncoded: "a b" becomes "a%20b", but "a&b" passes unchanged. The two are not
// interchangeable, since the signed string would differ.
OptText queryEscaped(const OptText& text) {
    return text ? OptText(ServerController::queryEscapedString(*text)) : std::nullopt;
}
// For text that users write at length. Base64 turns three bytes into four characters, while
// percent-encoding turns three non-ASCII bytes into nine, so more text fits under the size limit
// of a signed request.
OptText community(const OptText& text) {
    return text ? OptText(ServerController::communityBase64(*text)) : std::nullopt;
}
// Unlike community, this leaves a '+' of the encoding as it is. "Hi" becomes "SGk=".
OptText plainBase64(const OptText& text) { return text ? OptText(RequestRoad::base64(*text)) : std::nullopt; }
// The few operations that send an absent user name or token as the empty text.
OptText orEmpty(const OptText& text) { return text.value_or(std::string()); }

}  // namespace

// Percent-encodes byte by byte, so a character of several bytes gets one escape for each: the
// UTF-8 character "中" is E4 B8 AD and becomes "%E4%B8%AD". A '%' in the input is escaped too,
// which means text that is already escaped gets escaped again: "%20" becomes "%2520".
std::string ServerController::queryEscapedString(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // The set is what RFC 3986 permits inside a query: letters, digits and the marks listed below.
    // '&', '=' and '+' belong to it and stay, while a space, '#', '%', '[' and ']' do not. The
    // comparisons are on byte values, so the result does not depend on the locale.
    auto allowed = [](unsigned char c) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
        switch (c) {
        case '-': case '.': case '_': case '~': case '!': case '$': case '&': case '\'': case '(': case ')':
        case '*': case '+': case ',': case ';': case '=': case ':': case '@': case '/': case '?':
            return true;
        default:
            return false;
        }
    };
    std::string out;
    // This is the size when nothing needs escaping; each escape adds two more characters and the
    // string grows by itself.
    out.reserve(text.size());
    // Reading the bytes as unsigned matters where char is signed: a byte such as 0xE4 would
    // otherwise be negative, and c >> 4 would index before the start of hex.
    for (unsigned char c : text) {
        if (allowed(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half first, then low: 0xE4 gives hex[14] and hex[4], that is "E4".
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

// Base64 with each '+' replaced by '_'. The text ">>>" is "Pj4+" in standard base64 and leaves
// here as "Pj4_"; '/' and the '=' padding stay, so this is not the usual URL-safe alphabet, and a
// decoder has to turn '_' back into '+'.
std::string ServerController::communityBase64(const std::string& text) {
    std::string b = base64(text);
    // The replacement is one character for one, so the length and the padding stay valid.
    for (char& c : b)
        if (c == '+') c = '_';
    return b;
}

// Sign-in, registration, codes and passwords -------------------------------------------------------

void ServerController::loginWithUsername(OptText username, OptText psd, OptText device_id, OptText clientid,
                                         Success success, Failure failure) {
    // The arguments fill the places by position, not by name, so they follow the literal, from
    // client_id to username, and not the parameter list. format logs only a wrong count; two
    // swapped texts would go out unnoticed. It also adds no common parameters, which is why
    // appid=12 is written in the literal.
    send(format("api=login&appid=12&client_id=%@&device_id=%@&password=%@&tgid=%@&username=%@",
                {clientid, device_id, psd, gettgid(), username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// psd fills both password and repassword, so the two are equal in each request. A difference
// between two typed passwords has to be caught before this call.
void ServerController::userRegister(OptText username, OptText psd, OptText device_id, OptText clientid, OptText mob,
                                    Success success, Failure failure) {
    send(format("api=register&appid=12&client_id=%@&device_id=%@&mob=%@&password=%@&repassword=%@&tgid=%@&username=%@",
                {clientid, device_id, mob, psd, psd, gettgid(), username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// auth stands in for the password of loginWithUsername. The literal and its argument order are
// repeated in synchronousLogin, so a changed parameter belongs in both.
void ServerController::loginByAuth(OptText username, OptText auth, OptText device_id, OptText client_id,
                                   Success success, Failure failure) {
    send(format("api=login_by_auth&appid=12&auth=%@&client_id=%@&device_id=%@&tgid=%@&username=%@",
                {auth, client_id, device_id, gettgid(), username}),
         via(Transport::Post1, kNormalised), std::move(success), std::move(failure));
}

std::optional<Json> ServerController::synchronousLogin(OptText username, OptText auth, OptText device_id,
                                                       OptText client_id) {
    // The blocking twin of loginByAuth: the body is "data=" and the wrapped value as they are, and
    // the reply comes back to the caller, parsed and not normalised.
    auto wrapped = jiami(format("api=login_by_auth&appid=12&auth=%@&client_id=%@&device_id=%@&tgid=%@&username=%@",
                                {auth, client_id, device_id, gettgid(), username}));
    // Too long to wrap: nothing is sent. send would show a toast and call failure here, but this
    // path has only its return value, and the caller has to tell the user.
    if (!wrapped) return std::nullopt;
    auto body = HTTP::httpRequest("data=" + *wrapped);
    // No reply at all. The caller gets the same nullopt as for a request that was too long or a
    // body that is not JSON, and cannot tell the three apart.
    if (!body) return std::nullopt;
    // parseReply leaves nulls alone unless told otherwise, so a caller sharing code with
    // loginByAuth must accept null where that operation delivers "".
    return JsonFormat::parseReply(*body);
}

// The account is named by username alone; no token is sent, so this works for a user who is signed
// out.
void ServerController::getCodeByUsername(OptText username, Success success, Failure failure) {
    send(format("api=get_code_by_name&appid=12&tgid=%@&username=%@", {gettgid(), username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// is_check is text and goes out as given. An absent one does not leave the key out: the request
// then says is_check=(null).
void ServerController::getMobCode(OptText mobile, OptText is_check, Success success, Failure failure) {
    send(format("api=get_code&appid=12&is_check=%@&mobile=%@&tgid=%@", {is_check, mobile, gettgid()}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The number travels under the key mobile here, while userRegister sends it as mob. The literal
// has no appid or username, and the format road does not add them.
void ServerController::userRegisterByMobile(OptText password, OptText device_id, OptText clientid, OptText mob,
                                            OptText code, Success success, Failure failure) {
    send(format("api=mobile_register&client_id=%@&code=%@&device_id=%@&mobile=%@&password=%@&tgid=%@",
                {clientid, code, device_id, mob, password, gettgid()}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The account is found by username and the code stands in for the old password, so no token is
// needed.
void ServerController::modifyPsdByCode(OptText username, OptText code, OptText newpwd, Success success,
                                       Failure failure) {
    send(format("api=get_pwd&appid=12&code=%@&newpwd=%@&tgid=%@&username=%@", {code, newpwd, gettgid(), username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The twin of modifyPsdByCode for a user known by mobile number. Since mobile sorts between code
// and newpwd, its argument sits in the middle and not at the end, where username is in the other
// one.
void ServerController::getBackPsdByMobile(OptText mobile, OptText code, OptText newpwd, Success success,
                                          Failure failure) {
    send(format("api=get_pwd_by_mobile&appid=12&code=%@&mobile=%@&newpwd=%@&tgid=%@",
                {code, mobile, newpwd, gettgid()}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Only the api name separates this request from modifyPsdByCode: edit_paypwd for the payment
// password, get_pwd for the login password. The places and their arguments are the same, so a
// mix-up would change the other password without any local error.
void ServerController::modifyPayPsdByCode(OptText username, OptText code, OptText newpwd, Success success,
                                          Failure failure) {
    send(format("api=edit_paypwd&appid=12&code=%@&newpwd=%@&tgid=%@&username=%@",
                {code, newpwd, gettgid(), username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Account safety, user record, mobile binding, nickname and icon -----------------------------------

void ServerController::getAccountSafeInfo(OptText, OptText, Success success, Failure failure) {
    // The two unnamed parameters are not used: dictionary takes username and token from the
    // session, and sends both empty when nobody is signed in. The joined string runs api, appid,
    // client_type, idfa, is_special, mac, openudid, tgid, token, username, version.
    send(dictionary({{"api", "userinfo_safeset"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// All the fields go out on each call. One the caller leaves absent is sent as the text "(null)",
// so a field meant to be empty has to be passed as an empty text.
void ServerController::setAccountSafeInfo(OptText username, OptText token, OptText sfzname, OptText sfzid,
                                          OptText mob, OptText paypassword, Success success, Failure failure) {
    send(format("api=userinfo_add&mob=%@&paypassword=%@&sfzid=%@&sfzname=%@&tgid=%@&token=%@&username=%@",
                {mob, paypassword, sfzid, sfzname, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// This goes by the username and token of the caller, not by the session, so it can ask for an
// account that the session does not hold yet. Absent ones are sent as "(null)".
void ServerController::getUserInfo(OptText username, OptText token, Success success, Failure failure) {
    send(format("api=get_user_info&appid=12&tgid=%@&token=%@&username=%@", {gettgid(), token, username}),
         via(Transport::Post1, kNormalised), std::move(success), std::move(failure));
}

// The order of the pairs matters before the sort: an absent code ends the list, and mobile is then
// dropped even when it was given. The account comes from the session.
void ServerController::bondMobile(OptText, OptText, OptText code, OptText mobile, Success success,
                                  Failure failure) {
    send(dictionary({{"api", "mobile_bound"}, {"tgid", gettgid()}, {"code", code}, {"mobile", mobile}}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Only the code is sent. The number being released is not part of the request, so the caller has
// no need to know it.
void ServerController::unbondMobile(OptText, OptText, OptText code, Success success, Failure failure) {
    send(dictionary({{"api", "mobile_unbound"}, {"tgid", gettgid()}, {"code", code}}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// client_type=ios is written out because the format road adds none of the common parameters; a
// dictionary operation gets it without asking.
void ServerController::changeNickname(OptText username, OptText token, OptText nick, Success success,
                                      Failure failure) {
    send(format("api=user_modify_nickname&client_type=ios&nickname=%@&tgid=%@&token=%@&username=%@",
                {nick, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The picture is not in the signed string; it travels beside it in the Call. The signature
// therefore covers the account and tgid but not the image.
void ServerController::changeUsericon(OptText username, OptText token, ui::ImagePtr img, Success success,
                                      Failure failure) {
    std::vector<ui::ImagePtr> images;
    // A null picture leaves the list empty, and send then gives postIcon a null image. The request
    // is still made; it is not refused here.
    if (img) images.push_back(std::move(img));
    send(format("api=user_modify_icon&client_type=ios&tgid=%@&token=%@&username=%@", {gettgid(), token, username}),
         via(Transport::PostIcon, kAsParsed, 0, std::move(images)), std::move(success), std::move(failure));
}

// Share data, splash ad and endpoint line ----------------------------------------------------------

void ServerController::getShareData(OptText, OptText, std::int32_t invite_type, Success success, Failure failure) {
    // invite_type is turned into text first, since the dictionary road has no integer values as
    // format has with "%i".
    send(dictionary({{"api", "invite_data"}, {"tgid", gettgid()}, {"invite_type", num(invite_type)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// No username or token is sent, so the request is the same before and after sign-in except for
// tgid, which follows the signed-in user when that user has one.
void ServerController::getAdvertisment(Success success, Failure failure) {
    send(format("api=app_shanping&client_type=ios&tgid=%@", {gettgid()}), via(Transport::Post1, kNormalised),
         std::move(success), std::move(failure));
}

// Sends the same parameter string as getNavAndInvitationShowStatus, but on PostAction and with the
// reply as parsed. A change to the app_init parameters belongs in both places, while the transport
// and the reply form have to stay apart.
void ServerController::changeNetLine(Success success, Failure failure) {
    send(format("api=app_init&tgid=%@", {gettgid()}), via(Transport::PostAction, kAsParsed), std::move(success),
         std::move(failure));
}

// Customer service ---------------------------------------------------------------------------------

void ServerController::getService(Success success, Failure failure) {
    // Both values are always present, so the list can't be cut short; the common parameters bring
    // the total to eleven.
    send(dictionary({{"api", "kefu_infov2"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// The categories fetched here are what submitSuggest refers to with its cate_id, which makes this
// the call to run first.
void ServerController::getSuggestQuestionType(Success success, Failure failure) {
    send(dictionary({{"api", "kefu_fankui_cate"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// qq_number stands before cate_id, so an absent qq_number takes the category with it. A user who
// leaves the contact field blank has to be passed on as an empty text, which keeps its place in
// the list.
void ServerController::submitSuggest(OptText, OptText, OptText content, OptText qq_number, OptText cate_id,
                                     Success success, Failure failure) {
    send(dictionary({{"api", "kefu_fankui"}, {"tgid", gettgid()}, {"content", content}, {"qq_number", qq_number},
                     {"cate_id", cate_id}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// gettgid is asked at each call, so a list fetched after sign-in can carry another tgid than one
// fetched before it.
void ServerController::getNeedScoreServiceList(Success success, Failure failure) {
    send(dictionary({{"api", "kefu_list"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// remark is last on purpose of the list rule: when it is absent, only the remark is missing and
// the score itself still goes out. Its base64 form keeps any '&' or '=' pair in the text from
// looking like another parameter.
void ServerController::scoreService(std::int32_t kid, std::int32_t type, OptText remark, Success success,
                                    Failure failure) {
    send(dictionary({{"api", "kefu_opinion"}, {"tgid", gettgid()}, {"kid", num(kid)}, {"type", num(type)},
                     {"remark", plainBase64(remark)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Home pages, app settings and version -------------------------------------------------------------

void ServerController::getNavAndInvitationShowStatus(Success success, Failure failure) {
    // The Post1 and normalised reading of app_init; changeNetLine sends the same string another
    // way and gets the reply as parsed.
    send(format("api=app_init&tgid=%@", {gettgid()}), via(Transport::Post1, kNormalised), std::move(success),
         std::move(failure));
}

// The client type is fixed in the literal, so tgid is the one place to fill.
void ServerController::getViewData(Success success, Failure failure) {
    send(format("api=get_extends_info&client_type=ios&tgid=%@", {gettgid()}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// ct is a key of its own beside the common client_type, and both say "ios" in the finished string.
// The common one does not replace it, because only pairs with equal keys are merged.
void ServerController::getVersion(Success success, Failure failure) {
    send(dictionary({{"api", "getAppVersion"}, {"tgid", gettgid()}, {"ct", "ios"}}),
         via(Transport::Post1, kAsParsed), std::move(success), std::move(failure));
}

// page is not checked, so 0 or a negative number goes out as given. No page size is sent, and the
// caller can't choose one here.
void ServerController::getHomeBTAllData(std::int32_t page, Success success, Failure failure) {
    send(dictionary({{"api", "bt_index_page_v3"}, {"tgid", gettgid()}, {"page", num(page)}}),
         via(Transport::Post1, kNormalised), std::move(success), std::move(failure));
}

// Same shape as getHomeBTAllData with another api name; a new parameter for the home pages has to
// be added to each of them.
void ServerController::getHomeDiscountAllData(std::int32_t page, Success success, Failure failure) {
    send(dictionary({{"api", "zk_index_page_v3"}, {"tgid", gettgid()}, {"page", num(page)}}),
         via(Transport::Post1, kNormalised), std::move(success), std::move(failure));
}

// The H5 page goes out on Post, where the other two home pages use Post1. The transport belongs to
// the single operation and can't be taken from its neighbours.
void ServerController::getHomeH5AllData(std::int32_t page, Success success, Failure failure) {
    send(dictionary({{"api", "h5_index_page_v3"}, {"tgid", gettgid()}, {"page", num(page)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Game lists, genres, search, collections and open servers -----------------------------------------

void ServerController::getGameGenre(Success success, Failure failure) {
    // Takes no page, so the caller gets the genres in a single reply.
    send(format("api=genre_list&tgid=%@", {gettgid()}), via(Transport::Post, kAsParsed), std::move(success),
         std::move(failure));
}

// Nine pairs go in, eighteen parameters come out when all are present. If genre_id is absent the
// list ends after game_type, and kw, order, page, pagecount and has_hd are all lost, leaving
// twelve. A caller without a genre or keyword therefore passes an empty text; only has_hd, the
// last one, can be left absent without harm to the others.
void ServerController::getGameListForGameCenter(OptText kw, OptText order, OptText genre_id, std::int32_t pagecount,
                                                std::int32_t game_type, std::int32_t page, OptText has_hd,
                                                Success success, Failure failure) {
    send(dictionary({{"api", "gamelist_v3"}, {"tgid", gettgid()}, {"game_type", num(game_type)},
                     {"genre_id", genre_id}, {"kw", urlEncoded(kw)}, {"order", order}, {"page", num(page)},
                     {"pagecount", num(pagecount)}, {"has_hd", has_hd}}),
         via(Transport::Post1, kAsParsed), std::move(success), std::move(failure));
}

// The same gamelist_v3 request with index_tutui in place of has_hd. It sits fifth, before kw, so
// leaving it absent drops the keyword, the order and both paging values and leaves four pairs and
// the nine common ones.
void ServerController::getGameList(OptText kw, OptText order, OptText index_tutui, OptText genre_id,
                                   std::int32_t pagecount, std::int32_t game_type, std::int32_t page,
                                   Success success, Failure failure) {
    send(dictionary({{"api", "gamelist_v3"}, {"tgid", gettgid()}, {"game_type", num(game_type)},
                     {"genre_id", genre_id}, {"index_tutui", index_tutui}, {"kw", urlEncoded(kw)}, {"order", order},
                     {"page", num(page)}, {"pagecount", num(pagecount)}}),
         via(Transport::Post1, kAsParsed), std::move(success), std::move(failure));
}

// The fixed order "ranking" is what makes this the ranking; the other values are numbers and
// always present, so this list is always complete.
void ServerController::getRankGameList(std::int32_t pagecount, std::int32_t page, std::int32_t gameType,
                                       Success success, Failure failure) {
    send(dictionary({{"api", "gamelist_v3"}, {"tgid", gettgid()}, {"page", num(page)}, {"pagecount", num(pagecount)},
                     {"game_type", num(gameType)}, {"order", "ranking"}}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The second text is ignored, and game_type is not sent, so the search is not limited to one type
// here. An absent kw would take page and pagecount with it; an empty one keeps them.
void ServerController::getBTAndDiscountGameSearch(OptText kw, OptText, std::int32_t page, std::int32_t pagecount,
                                                  Success success, Failure failure) {
    send(dictionary({{"api", "gamelist_v3"}, {"tgid", gettgid()}, {"kw", urlEncoded(kw)}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post1, kAsParsed), std::move(success), std::move(failure));
}

// is_notquenzo is a constant "1" that the caller can't switch off. Note the parameter order:
// pagecount comes before page, the reverse of getBoutiqueGame, and both are plain integers that
// the compiler can't tell apart.
void ServerController::getNormalGame(std::int32_t pagecount, std::int32_t page, Success success, Failure failure) {
    send(dictionary({{"api", "gamelist_v3"}, {"tgid", gettgid()}, {"page", num(page)}, {"pagecount", num(pagecount)},
                     {"is_notquenzo", "1"}}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The arguments are page first, then pagecount, unlike getNormalGame. Its reply is normalised,
// while the gamelist_v3 operations deliver theirs as parsed, so a shared cell or model has to cope
// with both forms.
void ServerController::getBoutiqueGame(std::int32_t page, std::int32_t pagecount, Success success,
                                       Failure failure) {
    send(dictionary({{"api", "boutique_gamelist"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// An absent id is sent as id=(null) and does not stop the request.
void ServerController::getCollectGame(OptText id, Success success, Failure failure) {
    send(format("api=game_container&client_type=ios&id=%@&tgid=%@", {id, gettgid()}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The "%i" places take the integers directly, with no need for num. The keys are in sorted order,
// and so dt comes before game_type although '_' is in play only later in the name.
void ServerController::getServerList(OptText dt, std::int32_t page, std::int32_t pagecount, std::int32_t game_type,
                                     Success success, Failure failure) {
    send(format("api=serverlist&client_type=ios&dt=%@&game_type=%i&page=%i&pagecount=%i&tgid=%@",
                {dt, game_type, page, pagecount, gettgid()}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Game detail and its comments ---------------------------------------------------------------------

void ServerController::getGameInfo(OptText gameid, OptText serverlist, OptText newslist, OptText cardlist,
                                   OptText like_games, OptText gonglv_list, std::uint16_t localport, OptText,
                                   OptText, Success success, Failure failure) {
    // tgid closes this list, so an absent list flag also drops it.
    send(dictionary({{"api", "gameinfo"}, {"cardlist", cardlist}, {"gameid", gameid}, {"gonglv_list", gonglv_list},
                     {"like_games", like_games}, {"localport", std::to_string(localport)},
                     {"newslist", newslist}, {"serverlist", serverlist}, {"tgid", gettgid()}}),
         via(Transport::Post1, kNormalised), std::move(success), std::move(failure));
}

void ServerController::getCommentList(OptText gameid, std::int32_t page, std::int32_t pagecount, OptText username,
                                      OptText token, Success success, Failure failure) {
    // An absent user is sent as an empty token and username, not as "(null)", so a signed-out
    // reader still makes a clean request. reply_list=1 is fixed. The last argument of via is the
    // show flag that NewPost uses for its loading text.
    send(format("api=game_comment_list&client_type=ios&gameid=%@&page=%i&pagecount=%i&reply_list=1&tgid=%@"
                "&token=%@&username=%@",
                {gameid, page, pagecount, gettgid(), orEmpty(token), orEmpty(username)}),
         via(Transport::NewPost, kNormalised, 1), std::move(success), std::move(failure));
}

// Gifts, coupons, first charge and the gold purchase -----------------------------------------------

void ServerController::getAllGift(OptText, OptText, std::int32_t, Success success, Failure failure) {
    // The three unnamed parameters are ignored, paging included. api is the only pair of its own,
    // and since tgid is not among the nine common parameters, this request carries none.
    send(dictionary({{"api", "user_card_list"}}), via(Transport::Post, kNormalised), std::move(success),
         std::move(failure));
}

// The parameters start with cardid but put gameid last, while the literal wants gameid second; the
// argument list does that reordering.
void ServerController::getGift(OptText cardid, OptText username, OptText token, OptText gameid, Success success,
                               Failure failure) {
    send(format("api=getcard&cardid=%@&gameid=%@&tgid=%@&token=%@&username=%@",
                {cardid, gameid, gettgid(), token, username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Here cardid is the last parameter, whereas getGift takes it first. All are OptText, so a call
// copied from one to the other compiles with the values in the wrong places.
void ServerController::getGiftByTaohao(OptText username, OptText token, OptText cardid, Success success,
                                       Failure failure) {
    send(format("api=tao_card&cardid=%@&tgid=%@&token=%@&username=%@", {cardid, gettgid(), token, username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The reply is normalised, so an empty column of a record reads as "" and not as null.
void ServerController::getMyMobCoupon(OptText username, OptText token, Success success, Failure failure) {
    send(format("api=coupon_record&tgid=%@&token=%@&username=%@", {gettgid(), token, username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// list_type=all is fixed, so narrowing the list is left to the screen that shows it.
void ServerController::getMobFirstChargeGameList(OptText username, OptText token, Success success,
                                                 Failure failure) {
    send(format("api=coupon_list&client_type=ios&list_type=all&tgid=%@&token=%@&username=%@",
                {gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The coupon and the game are both named in the request. The reply comes as parsed, so the
// callback has to expect nulls, unlike that of getGift.
void ServerController::getCouponCard(OptText username, OptText token, OptText coupon_id, OptText gameid,
                                     Success success, Failure failure) {
    send(format("api=get_coupon&coupon_id=%@&gameid=%@&tgid=%@&token=%@&username=%@",
                {coupon_id, gameid, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The api name is shouchong_get; getMobFirstCharge uses get_shouchong. The two requests are
// otherwise alike down to the argument order, so the word order in the name is all that tells them
// apart.
void ServerController::getFirstCharge(OptText username, OptText token, OptText gameid, Success success,
                                      Failure failure) {
    send(format("api=shouchong_get&gameid=%@&tgid=%@&token=%@&username=%@", {gameid, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Same arguments as getFirstCharge but a different operation, chosen by the api name alone.
void ServerController::getMobFirstCharge(OptText username, OptText token, OptText gameid, Success success,
                                         Failure failure) {
    send(format("api=get_shouchong&gameid=%@&tgid=%@&token=%@&username=%@", {gameid, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// No number is sent: the request names only the account, by the caller's username and token.
void ServerController::getMobPhoneTest(OptText username, OptText token, Success success, Failure failure) {
    send(format("api=mobile_check&tgid=%@&token=%@&username=%@", {gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

void ServerController::getUnuserCardGame(Success success, Failure failure) {
    // The package's channel is used even when the signed-in user has a tgid of their own. With
    // gettgid the answer could change at sign-in; here it depends on the installed package alone.
    send(format("api=get_unenable_games&tgid=%@", {gettgidByPackage()}), via(Transport::Post1, kAsParsed),
         std::move(success), std::move(failure));
}

// The first two texts are ignored and the session pays. amount comes first in the list, so when it
// is absent paypwd and paytype are left out along with tgid, and only api and the common
// parameters are sent.
void ServerController::buyPlatGold(OptText, OptText, OptText paypwd, std::int32_t paytype, OptText amount,
                                   Success success, Failure failure) {
    // tgid closes this list too.
    send(dictionary({{"api", "pay_order"}, {"amount", amount}, {"paypwd", paypwd}, {"paytype", num(paytype)},
                     {"tgid", gettgid()}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Activities and announcements ---------------------------------------------------------------------

void ServerController::getActList(std::int32_t page, std::int32_t pagecount, Success success, Failure failure) {
    // Both numbers are always present, so the list is complete. In the sorted string page comes
    // before pagecount, because the shorter key goes first when one is the start of the other.
    send(dictionary({{"api", "huodong_piclist"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The sort puts aid in front of api, so the string starts with aid=. An absent aid does not stop
// the request; it just goes out without the key.
void ServerController::getActDetail(OptText aid, Success success, Failure failure) {
    send(dictionary({{"api", "huodong_info"}, {"tgid", gettgid()}, {"aid", aid}}), via(Transport::Post, kAsParsed),
         std::move(success), std::move(failure));
}

// Same paging as getActList with another api name; the two lists have separate page counters.
void ServerController::getActAnnouncement(std::int32_t page, std::int32_t pagecount, Success success,
                                          Failure failure) {
    send(dictionary({{"api", "gonggao_list"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Prize applications -------------------------------------------------------------------------------

void ServerController::getApplyPrizeDetail(OptText username, OptText token, OptText aid, std::int32_t game_type,
                                           Success success, Failure failure) {
    // aid is sent under the key id, so searching for the parameter name in the literal finds
    // nothing. game_type sorts before id and its argument goes first.
    send(format("api=jianglishenqing_list&appid=12&game_type=%i&id=%@&tgid=%@&token=%@&username=%@",
                {game_type, aid, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Shares places and arguments with getCanApplyPrzieGameTip; only the api name differs.
void ServerController::getCanApplyPrzieGame(OptText username, OptText token, std::int32_t game_type,
                                            Success success, Failure failure) {
    send(format("api=jianglishenqing_gamelist&game_type=%i&tgid=%@&token=%@&username=%@",
                {game_type, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Takes the same game_type as getCanApplyPrzieGame, so a screen that shows both must pass the same
// value to each, or the tip belongs to another list.
void ServerController::getCanApplyPrzieGameTip(OptText username, OptText token, std::int32_t game_type,
                                               Success success, Failure failure) {
    send(format("api=shenqingfanlitishi&game_type=%i&tgid=%@&token=%@&username=%@",
                {game_type, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Twelve places and twelve arguments, in the order of the keys and not of the parameters. '_' has
// a lower code than the small letters, which is why game_type comes before gameid and user_beizhu
// before username.
void ServerController::applyPrize(OptText username, OptText token, OptText gameid, OptText day, OptText total,
                                  OptText youxiqufu, OptText jueseming, OptText jueseid, OptText user_beizhu,
                                  OptText xh_username, std::int32_t game_type, Success success, Failure failure) {
    // The four fields encoded here are the role id, the role name, the remark and the server text;
    // a role named "a&b" goes out as "a%26b" and stays one value. The others go as they are. An
    // encoded field that is absent is still sent as "(null)", since urlEncoded passes absence
    // through.
    send(format("api=jianglishenqing_tijiao&day=%@&game_type=%i&gameid=%@&jueseid=%@&jueseming=%@&tgid=%@&token=%@"
                "&total=%@&user_beizhu=%@&username=%@&xh_username=%@&youxiqufu=%@",
                {day, game_type, gameid, urlEncoded(jueseid), urlEncoded(jueseming), gettgid(), token, total,
                 urlEncoded(user_beizhu), username, xh_username, urlEncoded(youxiqufu)}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// aid again goes out as id. Of the operations on prize applications this one is normalised and the
// others are not, so its callback may read msg and data without meeting null.
void ServerController::submitCheckApplyPrize(OptText username, OptText token, OptText aid, OptText fankui_shuoming,
                                             OptText fankui_email, std::int32_t gameType, Success success,
                                             Failure failure) {
    send(format("api=jianglishenqing_fankuitijiao&fankui_email=%@&fankui_shuoming=%@&game_type=%i&id=%@&tgid=%@"
                "&token=%@&username=%@",
                {fankui_email, fankui_shuoming, gameType, aid, gettgid(), token, username}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Game transfers and transfer points ---------------------------------------------------------------

void ServerController::getMoveGameList(OptText username, OptText token, Success success, Failure failure) {
    // First step of a transfer: the games listed here supply the gameid that moveGameDetail asks
    // about.
    send(format("api=transfer_gamelist&client_type=ios&tgid=%@&token=%@&username=%@", {gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Asks by gameid, while the steps that follow use an index_id; the two numbers are not
// interchangeable.
void ServerController::moveGameDetail(OptText username, OptText token, OptText gameid, Success success,
                                      Failure failure) {
    send(format("api=transfer_info&gameid=%@&tgid=%@&token=%@&username=%@", {gameid, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// index_id is sent as id, as in the other apply_transfer operations.
void ServerController::moveGameSubmitInfo(OptText username, OptText token, OptText index_id, Success success,
                                          Failure failure) {
    send(format("api=apply_transfer_reward&id=%@&tgid=%@&token=%@&username=%@", {index_id, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Nine places are filled in key order, so servername, the first text about the role in the
// parameter list, comes after role_id and rolename. tgid, token and username sit in the middle.
void ServerController::submitMoveGameApply(OptText username, OptText token, OptText index_id, OptText servername,
                                           OptText rolename, OptText role_id, OptText xh_uid, OptText xh_username,
                                           Success success, Failure failure) {
    // The texts that may hold any character are percent-encoded, xh_username among them, although
    // applyPrize sends that same key as it is. index_id and xh_uid go unencoded. When one of these
    // calls is the model for a new one, the encoding has to be settled field by field.
    send(format("api=apply_transfer_do&id=%@&role_id=%@&rolename=%@&servername=%@&tgid=%@&token=%@&username=%@"
                "&xh_uid=%@&xh_username=%@",
                {index_id, urlEncoded(role_id), urlEncoded(rolename), urlEncoded(servername), gettgid(), token,
                 username, xh_uid, urlEncoded(xh_username)}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Reads one application back, using the index_id under the key id that submitMoveGameApply sent.
void ServerController::applyMoveGameRecordDetail(OptText username, OptText token, OptText index_id, Success success,
                                                 Failure failure) {
    send(format("api=apply_transfer_info&id=%@&tgid=%@&token=%@&username=%@", {index_id, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// page and pagecount take the "%i" places. This is the points record of transfers; getPointDetail
// lists points under another api name and goes through the dictionary road.
void ServerController::moveGamePointRecord(OptText username, OptText token, std::int32_t page, std::int32_t pagecount,
                                           Success success, Failure failure) {
    send(format("api=points_record&page=%i&pagecount=%i&tgid=%@&token=%@&username=%@",
                {page, pagecount, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Task centre, sign-in and task rewards ------------------------------------------------------------

void ServerController::getTaskCenterData(Success success, Failure failure) {
    // The task centre operations name no user in their signature. They act for the session at the
    // moment of the call, so a session change between two of them changes the account.
    send(dictionary({{"api", "intergral_task_center"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Only reads the sign-in page; userSignToday is what performs the sign-in.
void ServerController::getSignTaskData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_sign_page"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Carries no date and no day number, so which day is signed is decided by the server and not by
// the device clock.
void ServerController::userSignToday(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_sign"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// The new-user, daily and achievement lists are three separate requests, so a screen showing them
// together gets three replies in no fixed order.
void ServerController::getNewUserTaskData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_new_task"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Normalised like the other task lists, so the same code can read their entries.
void ServerController::getDailyTaskData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_daily_task"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Takes no page; the caller can't ask for a part of the list.
void ServerController::getAchieveTaskData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_achieve_task"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// An absent type is left out of the request, which then goes out with the api name and tgid but no
// task named. The caller should have a type before calling.
void ServerController::finishAppointNewUserTaskData(OptText type, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_nt_specified"}, {"tgid", gettgid()}, {"type", type}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Both numbers are int32 and stand side by side, so a swap of tid and task_info compiles. The pair
// names the reward; the account is the session's.
void ServerController::getTaskPrize(std::int32_t tid, std::int32_t task_info, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_task_reward"}, {"tgid", gettgid()}, {"tid", num(tid)},
                     {"task_info", num(task_info)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The tid that getLimitTimeTaskOrPrize needs comes from a list such as this one.
void ServerController::getLimitTimeTaskData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_times_task"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// One request serves two purposes, taking the task or its prize. The call does not say which: it
// sends the tid and nothing about the intended step.
void ServerController::getLimitTimeTaskOrPrize(std::int32_t tid, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_get_times_task"}, {"tgid", gettgid()}, {"tid", num(tid)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The new balance is in the reply; nothing is stored here, so the callback has to update what the
// screen shows.
void ServerController::refreshRestOfPoint(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_flush"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Points shop, bank card, withdrawal and points ledger ---------------------------------------------

void ServerController::getPointShopData(Success success, Failure failure) {
    // gid for pointExchangeGoods is an integer, while a normalised reply turns a null id into "",
    // so a conversion on the way has to handle the empty text.
    send(dictionary({{"api", "intergral_mall"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Only the goods' id is sent, neither a price nor an amount, so the caller has no say in the cost.
void ServerController::pointExchangeGoods(std::int32_t gid, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_exchange_goods"}, {"tgid", gettgid()}, {"gid", num(gid)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Serves the form that userAddBankCard submits. A missing number or card reads as "" here, not as
// null.
void ServerController::getUserMobAndBankData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_bank_data"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Eight pairs, of which code is the third: without it none of the card data is sent, and an absent
// bank_detail likewise drops real_name and mobile. An optional field has to be passed as an empty
// text. The three descriptive texts are percent-encoded with queryEscaped, so a Chinese bank name
// becomes plain ASCII, while code, card number and mobile go as given.
void ServerController::userAddBankCard(OptText code, OptText bank_name, OptText bank_num, OptText bank_detail,
                                       OptText real_name, OptText mobile, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_add_bank"}, {"tgid", gettgid()}, {"code", code},
                     {"bank_name", queryEscaped(bank_name)}, {"bank_num", bank_num},
                     {"bank_detail", queryEscaped(bank_detail)}, {"real_name", queryEscaped(real_name)},
                     {"mobile", mobile}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Only reads the figures for the withdrawal page; withdrawPoint makes the request itself.
void ServerController::getPointWithdrawData(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_cash_data"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// amount is text and is sent exactly as typed, with no conversion or rounding. It sorts before api
// and so opens the signed string; when absent, the request goes out without an amount.
void ServerController::withdrawPoint(OptText amount, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_get_cash"}, {"tgid", gettgid()}, {"amount", amount}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The ledger is paged by the caller, who has to count the pages up; nothing is remembered between
// calls.
void ServerController::getPointDetail(std::int32_t page, std::int32_t pagecount, Success success, Failure failure) {
    send(dictionary({{"api", "intergral_detail"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Comments, replies and likes ----------------------------------------------------------------------

void ServerController::addComment(OptText, OptText, OptText content, OptText gameid, std::vector<ui::ImagePtr> imgAry,
                                  OptText, Success success, Failure failure) {
    // The text is part of the signed string in its '_' form of base64, and the pictures travel in
    // the Call in the order given. An absent content would drop gameid as well. If a picture can't
    // be encoded, failure can get ImageEncoding and nothing is sent.
    send(dictionary({{"api", "comment_add"}, {"tgid", gettgid()}, {"content", community(content)}, {"gameid", gameid}}),
         via(Transport::PostImage, kAsParsed, 0, std::move(imgAry)), std::move(success), std::move(failure));
}

// Three texts besides the username and token are ignored. The show flag 1 asks NewPost for its
// loading text. getModifyCommentInfo calls the same api, comment_info, by the other road.
void ServerController::getCommentDetail(OptText, OptText, OptText cid, OptText, OptText, std::int32_t page,
                                        std::int32_t pagecount, Success success, Failure failure) {
    send(dictionary({{"api", "comment_info"}, {"tgid", gettgid()}, {"cid", cid}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::NewPost, kAsParsed, 1), std::move(success), std::move(failure));
}

// For an id made of digits the encoding changes nothing: "123" stays "123". The reply is the only
// sign of success, so the count on the screen is up to the callback.
void ServerController::giveZan(OptText username, OptText token, OptText cid, Success success, Failure failure) {
    send(format("api=comment_like&cid=%@&client_type=ios&tgid=%@&token=%@&username=%@",
                {urlEncoded(cid), gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Three encodings meet here: percent-encoding for the ids, base64 with '_' for the text, nothing
// for the rest. A reply to the comment itself has no rid; left absent it is sent as rid=(null), so
// the caller chooses between that and an empty text.
void ServerController::replyToCommentOrReply(OptText username, OptText token, OptText content, OptText cid,
                                             OptText rid, Success success, Failure failure) {
    send(format("api=comment_reply&cid=%@&content=%@&rid=%@&tgid=%@&token=%@&username=%@",
                {urlEncoded(cid), community(content), urlEncoded(rid), gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The fixed modify=1 is what sets this apart from getCommentDetail, which uses the same api name
// with paging and without modify. An absent user goes as empty texts here.
void ServerController::getModifyCommentInfo(OptText username, OptText token, OptText cid, Success success,
                                            Failure failure) {
    send(format("api=comment_info&cid=%@&modify=1&tgid=%@&token=%@&username=%@",
                {cid, gettgid(), orEmpty(token), orEmpty(username)}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Removes one picture by its pic_id and needs the comment's cid beside it. Several pictures take
// several calls, each with its own reply.
void ServerController::deleteCommentImage(OptText username, OptText token, OptText cid, OptText pic_id,
                                          Success success, Failure failure) {
    send(format("api=del_pic&cid=%@&pic_id=%@&tgid=%@&token=%@&username=%@", {cid, pic_id, gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// verify_status sorts after username and so is the one argument that follows it.
void ServerController::getCommentCheckState(OptText username, OptText token, OptText cid, OptText verify_status,
                                            Success success, Failure failure) {
    send(format("api=get_comment_verify&cid=%@&tgid=%@&token=%@&username=%@&verify_status=%@",
                {cid, gettgid(), token, username, verify_status}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// The show flag is 0, so no loading text appears, unlike getCommentDetail. The ignored texts are
// username and token, which come from the session. An absent cid would drop both paging values.
void ServerController::getReplyList(OptText, OptText, OptText cid, std::int32_t page, std::int32_t pagecount,
                                    Success success, Failure failure) {
    send(dictionary({{"api", "reply_list"}, {"tgid", gettgid()}, {"cid", cid}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::NewPost, kAsParsed, 0), std::move(success), std::move(failure));
}

// top is sent under the key top_info. It sorts between token and uid, so the arguments run token,
// top, uid, with the integer in the "%i" place. uid and username are both sent and need not name
// the same user.
void ServerController::getCommentIncome(OptText username, OptText token, std::int32_t page, std::int32_t pagecount,
                                        std::int32_t uid, OptText top, Success success, Failure failure) {
    send(format("api=user_comment_list&page=%i&pagecount=%i&tgid=%@&token=%@&top_info=%@&uid=%i&username=%@",
                {page, pagecount, gettgid(), token, top, uid, username}),
         via(Transport::NewPost, kNormalised, 1), std::move(success), std::move(failure));
}

// The counterpart of giveZan for a reply: rid in place of cid, and another api name. Passing a
// comment's cid here would compile, as both are OptText.
void ServerController::giveReplyZan(OptText username, OptText token, OptText rid, Success success, Failure failure) {
    send(format("api=reply_like&rid=%@&tgid=%@&token=%@&username=%@",
                {urlEncoded(rid), gettgid(), token, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// Messages and invitations -------------------------------------------------------------------------

void ServerController::getInteractionMessage(OptText username, OptText token, std::int32_t page,
                                             std::int32_t pagecount, Success success, Failure failure) {
    // token and username are sent empty when absent, as in getCommentList, so a call without a
    // user does not carry the text "(null)" as a name.
    send(format("api=user_interaction&page=%i&pagecount=%i&tgid=%@&token=%@&username=%@",
                {page, pagecount, gettgid(), orEmpty(token), orEmpty(username)}),
         via(Transport::NewPost, kAsParsed, 1), std::move(success), std::move(failure));
}

// Reports a share after it has happened, so it belongs in the success handler of the share and not
// before it. type takes the "%i" place between token and username.
void ServerController::shareGameSuccess(OptText username, OptText token, OptText gameid, std::int32_t type,
                                        Success success, Failure failure) {
    send(format("api=add_invite&client_type=ios&gameid=%@&tgid=%@&token=%@&type=%i&username=%@",
                {gameid, gettgid(), token, type, username}),
         via(Transport::Post, kAsParsed), std::move(success), std::move(failure));
}

// User home pages, labels, ranking and tracks ------------------------------------------------------

void ServerController::getUserHomeData(Success success, Failure failure) {
    // Has no uid because it shows the session's own page; getOtherUserHomeData is the one for
    // somebody else.
    send(dictionary({{"api", "community_center"}, {"tgid", gettgid()}}), via(Transport::Post1, kNormalised),
         std::move(success), std::move(failure));
}

// uid is text here but an int32 in getOtherUserTrack, so a caller using both has to convert.
// Without a uid the request still goes out, only without the key.
void ServerController::getOtherUserHomeData(OptText uid, Success success, Failure failure) {
    send(dictionary({{"api", "community_other_center"}, {"tgid", gettgid()}, {"uid", uid}}),
         via(Transport::Post1, kNormalised), std::move(success), std::move(failure));
}

// Supplies the ids that saveUserHomeStyleLabels sends back.
void ServerController::getUserHomeStyleLabels(Success success, Failure failure) {
    send(dictionary({{"api", "community_label_page"}, {"tgid", gettgid()}}), via(Transport::Post1, kNormalised),
         std::move(success), std::move(failure));
}

// label_ids is one text holding the whole selection, sent as the caller built it. An empty text is
// sent as an empty value, while an absent one leaves the key out; to clear the labels the two are
// not the same request.
void ServerController::saveUserHomeStyleLabels(OptText label_ids, Success success, Failure failure) {
    send(dictionary({{"api", "community_add_label"}, {"tgid", gettgid()}, {"label_ids", label_ids}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// type is the last pair, so its absence costs nothing but the type itself.
void ServerController::getUserRank(OptText type, Success success, Failure failure) {
    send(dictionary({{"api", "community_ranking_list"}, {"tgid", gettgid()}, {"type", type}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The track of the signed-in user; no uid is sent, and the session supplies the account.
void ServerController::getUserTrack(std::int32_t page, std::int32_t pagecount, Success success, Failure failure) {
    send(dictionary({{"api", "community_history"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// uid is the third integer after page and pagecount, so a call with the numbers in another order
// compiles and asks for the wrong user.
void ServerController::getOtherUserTrack(std::int32_t page, std::int32_t pagecount, std::int32_t uid,
                                         Success success, Failure failure) {
    send(dictionary({{"api", "community_other_history"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}, {"uid", num(uid)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Fetches the data for sharing a home page. No target is named, so it is always about the
// session's user.
void ServerController::getShareUserHomeInfo(Success success, Failure failure) {
    send(dictionary({{"api", "community_user_journey"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Game questions and answers -----------------------------------------------------------------------

void ServerController::userAskGameQuestion(OptText gameid, OptText content, Success success, Failure failure) {
    // Long questions can hit the size limit: 1000 characters of three bytes are 3000 bytes and
    // 4000 characters of base64, which leaves 95 for everything else under the 4096 limit. send
    // then shows its toast and reports RequestTooLong. content is also last, so when it is absent
    // gameid still goes out.
    send(dictionary({{"api", "qas_question"}, {"tgid", gettgid()}, {"gameid", gameid},
                     {"content", community(content)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The unnamed integer is ignored and not sent. It stands right before page, so a call that leaves
// it out does not compile unless another number slips into its place.
void ServerController::getGameQuestionList(OptText gameid, std::int32_t, std::int32_t page, std::int32_t pagecount,
                                           Success success, Failure failure) {
    send(dictionary({{"api", "game_question_list"}, {"tgid", gettgid()}, {"gameid", gameid}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::NewPost, kNormalised, 1), std::move(success), std::move(failure));
}

// The api name qas_anwser is spelled this way on the wire; correcting it would name another
// operation. The answer goes through community like the question, so the same decoding applies to
// both.
void ServerController::userAnswerGameQuestion(std::int32_t qid, OptText content, Success success, Failure failure) {
    send(dictionary({{"api", "qas_anwser"}, {"tgid", gettgid()}, {"qid", num(qid)}, {"content", community(content)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Pages through the answers of one question: qid stays the same while page moves on. The loading
// text is asked for on each page, not only on the first.
void ServerController::getGameQuestionDetail(std::int32_t qid, std::int32_t page, std::int32_t pagecount,
                                             Success success, Failure failure) {
    send(dictionary({{"api", "question_info"}, {"tgid", gettgid()}, {"qid", num(qid)}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::NewPost, kNormalised, 1), std::move(success), std::move(failure));
}

// Takes no uid and so covers only the session's own questions and answers; getMoreUserAnswerList
// is the one that names a user.
void ServerController::getUserAskAndAnswerCenterData(std::int32_t page, std::int32_t pagecount, Success success,
                                                     Failure failure) {
    send(dictionary({{"api", "user_qas"}, {"tgid", gettgid()}, {"page", num(page)}, {"pagecount", num(pagecount)}}),
         via(Transport::NewPost, kNormalised, 1), std::move(success), std::move(failure));
}

// Sent on Post, so no loading text is asked for, unlike getUserAskAndAnswerCenterData on NewPost.
void ServerController::getMoreUserAnswerList(std::int32_t uid, std::int32_t page, std::int32_t pagecount,
                                             Success success, Failure failure) {
    send(dictionary({{"api", "qas_answer_question_list"}, {"tgid", gettgid()}, {"uid", num(uid)},
                     {"page", num(page)}, {"pagecount", num(pagecount)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Has the same three integers in the same order as getMoreUserAnswerList, with uid first.
// getOtherUserTrack puts uid last, so the order can't be carried over from there.
void ServerController::getUserCanAnswerGameList(std::int32_t uid, std::int32_t page, std::int32_t pagecount,
                                                Success success, Failure failure) {
    send(dictionary({{"api", "qas_can_answer_gamelist"}, {"tgid", gettgid()}, {"uid", num(uid)},
                     {"page", num(page)}, {"pagecount", num(pagecount)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The paging values go through num and are always present, so a request for any page has the same
// set of thirteen parameters.
void ServerController::getUserQuesData(std::int32_t page, std::int32_t pagecount, Success success, Failure failure) {
    send(dictionary({{"api", "user_question"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::NewPost, kNormalised, 1), std::move(success), std::move(failure));
}

// Sub-account recycling and the bound bank card ----------------------------------------------------

void ServerController::getUserSubAccountList(OptText gameid, Success success, Failure failure) {
    // gameid picks the game whose sub-accounts are listed; the names in the reply are what
    // recoveryUserSubAccount takes. An absent gameid leaves the key out instead of stopping the
    // call.
    send(dictionary({{"api", "boutique_xh_list"}, {"tgid", gettgid()}, {"gameid", gameid}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// The parameter xh_username is sent under the plural key xh_usernames, as one text in the form the
// caller gives it. It is last, so when absent the request still goes out with gameid and type but
// names no sub-account; the caller has to check the selection first.
void ServerController::recoveryUserSubAccount(OptText gameid, std::int32_t type, OptText xh_username,
                                              Success success, Failure failure) {
    send(dictionary({{"api", "boutique_xh_recycle"}, {"tgid", gettgid()}, {"gameid", gameid}, {"type", num(type)},
                     {"xh_usernames", xh_username}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}

// Reads the card stored through userAddBankCard. The reply is normalised, so a user without a card
// gives "" where a value is null.
void ServerController::getBankCardInfo(Success success, Failure failure) {
    send(dictionary({{"api", "intergral_user_bank"}, {"tgid", gettgid()}}), via(Transport::Post, kNormalised),
         std::move(success), std::move(failure));
}

// Lists past recycling for the session's user, with page and pagecount as the caller counts them;
// no gameid is sent, so the list is not narrowed to one game.
void ServerController::getUserRecoveryRecord(std::int32_t page, std::int32_t pagecount, Success success,
                                             Failure failure) {
    send(dictionary({{"api", "boutique_recyclelist"}, {"tgid", gettgid()}, {"page", num(page)},
                     {"pagecount", num(pagecount)}}),
         via(Transport::Post, kNormalised), std::move(success), std::move(failure));
}
