/*
 * Checks how a request's fields become one wrapped text. The fields are joined with the common
 * parameters in key order, signed with a salted MD5, encrypted with DES and written as Base64 with
 * its plus signs replaced. Expected strings can be exact because the fixture fixes what the common
 * parameters draw on: the session, the package, the network interface and the advertising
 * identifier. Most tests look at the text alone; the one that sends has to run the main loop
 * before its result arrives.
 */
#include <gtest/gtest.h>

#include <regex>

#include "RoadFixture.h"
#include "net/DeviceInfo.h"
#include "net/EncDec.h"
#include "net/ReplyCheck.h"
#include "net/RequestRoad.h"
#include "platform/crypto/Crypto.h"
#include "platform/ui/ProgressHUD.h"

namespace {

// Undoes the wrapping: "%2B" back to "+", Base64, DES.
std::optional<std::string> unwrap(const std::string& wrapped, std::size_t* cipherSize = nullptr) {
    // The Base64 alphabet has no percent sign, so each "%2B" can only stand for a plus.
    std::string b64 = std::regex_replace(wrapped, std::regex("%2B"), "+");
    auto cipher = crypto::base64Decode(b64);
    if (!cipher) return std::nullopt;
    if (cipherSize) *cipherSize = cipher->size();
    return crypto::desCbcDecrypt(foundation::Settings::shared().wrapKey(), *cipher);
}

// The returned model is the one the session holds: ChannelId changes its tgid afterwards and
// gettgid sees the new value.
std::shared_ptr<UserModel> signIn(const char* username, const char* token, int tgid, int special) {
    auto u = UserModel::modelWithDict(Json{{"username", username}, {"token", token}, {"tgid", tgid}, {"is_special", special}});
    TempData::setuserdata(u);
    return u;
}

}  // namespace

class RequestRoadTest : public RoadFixture {};

TEST_F(RequestRoadTest, WorkedExampleGivesExactlyItsParameterString) {
    std::string p = RequestRoad::dictionary(
        {{"api", "game_favorite_list"}, {"tgid", RequestRoad::gettgid()}, {"page", "1"}, {"pagecount", "10"}});
    // Four fields were given; the rest are common parameters, sorted in among them. With nobody
    // signed in and no network interface, mac, token and username are sent empty rather than left
    // out.
    EXPECT_EQ(p,
              "api=game_favorite_list&appid=12&client_type=ios&idfa=00000000-0000-0000-0000-000000000000&is_special=0"
              "&mac=&openudid=&page=1&pagecount=10&tgid=999&token=&username=&version=1");
    auto wrapped = RequestRoad::jiami(p);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->find('+'), std::string::npos);
    // The digest covers the parameter string followed directly by the salt, and the salt itself is
    // not sent. The sign goes at the end, outside the key order.
    EXPECT_EQ(unwrap(*wrapped),
              p + "&sign=" + crypto::md5Hex(p + foundation::Settings::shared().signSalt()));
}

TEST_F(RequestRoadTest, KeyOrder) {
    // Each row sorts strictly before the next.
    const std::vector<std::string> ordered = {
        "A", "B1", "B2", "B10", "Z", "aid", "amount", "api", "k", "k02", "k2", "k10", "page", "pagecount",
        "type", "type2", "type10", "x9y", "x10a", "x10b",
    };
    // Tries each pair both ways and each key against itself. A key must not be less than itself,
    // or sorting with keyLess would be undefined.
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            EXPECT_EQ(RequestRoad::keyLess(ordered[i], ordered[j]), i < j) << ordered[i] << " vs " << ordered[j];
        }
    }
    ParamDict d{{"type2", "b"}, {"type", "a"}, {"amount", "5"}, {"api", "pay_order"}, {"k10", "y"}, {"k2", "x"}};
    std::string p = RequestRoad::dicTurnToAry(d);
    // The 22 characters are 8 for "amount=5", 1 for "&" and 13 for "api=pay_order".
    EXPECT_EQ(p.substr(0, 22), "amount=5&api=pay_order");
    EXPECT_LT(p.find("k2=x"), p.find("k10=y"));
    EXPECT_LT(p.find("type=a"), p.find("type2=b"));
    EXPECT_EQ(RequestRoad::dicTuserString({}, d), "");
    // Joins just the keys it is handed and ignores the rest of the dictionary.
    EXPECT_EQ(RequestRoad::dicTuserString({"k2", "type"}, d), "k2=x&type=a");
}

TEST_F(RequestRoadTest, AbsentAndEmptyOnBothRoads) {
    // Dictionary road: empty is sent, absent ends the list (and everything after it).
    std::string p = RequestRoad::dictionary(
        {{"api", "vip_service"}, {"qq", ""}, {"weixin", std::nullopt}, {"tgid", "999"}});
    EXPECT_NE(p.find("&qq=&"), std::string::npos);
    EXPECT_EQ(p.find("weixin"), std::string::npos);
    // By key, tgid would sort before weixin. That it is missing too shows the list is cut in the
    // order it was written, before sorting.
    EXPECT_EQ(p.find("tgid"), std::string::npos);
    EXPECT_NE(p.find("&username=&"), std::string::npos);  // the common parameters all the same

    std::string absentFirst = RequestRoad::dictionary({{"api", "x"}, {"qq", std::nullopt}, {"weixin", "w"}});
    EXPECT_EQ(absentFirst.find("weixin"), std::string::npos);

    // Format road: absent is "(null)", empty is empty; integers in decimal.
    EXPECT_EQ(RequestRoad::format("api=get_user_info&appid=%@&tgid=%@&token=%@&username=%@",
                                  {OptText("12"), OptText("999"), OptText(), OptText("")}),
              "api=get_user_info&appid=12&tgid=999&token=(null)&username=");
    EXPECT_EQ(RequestRoad::format("api=serverlist&client_type=ios&dt=%@&game_type=%i&page=%d&pagecount=%i&tgid=%@",
                                  {OptText("2026-01-01"), 3, 1, -10, OptText("999")}),
              "api=serverlist&client_type=ios&dt=2026-01-01&game_type=3&page=1&pagecount=-10&tgid=999");
    // "%%" yields one percent sign and uses up no argument.
    EXPECT_EQ(RequestRoad::format("a=%%&b=%@", {OptText("x")}), "a=%&b=x");
}

TEST_F(RequestRoadTest, CommonParametersReplaceTheOperationsOwn) {
    signIn("wanjia", "tok=1", 0, 1);
    // The operation names its own username, token and appid; the values of the session and the app
    // take their place, and each such key keeps its normal position.
    std::string p = RequestRoad::dictionary(
        {{"api", "x"}, {"username", "someone"}, {"token", "other"}, {"appid", "99"}, {"note", "a&b=c"}});
    EXPECT_NE(p.find("&username=wanjia"), std::string::npos);
    EXPECT_NE(p.find("&token=tok=1&"), std::string::npos);
    EXPECT_NE(p.find("&appid=12&"), std::string::npos);
    EXPECT_NE(p.find("&is_special=1&"), std::string::npos);
    EXPECT_NE(p.find("&note=a&b=c&"), std::string::npos);  // as it stands
    EXPECT_EQ(p.find("someone"), std::string::npos);
}

TEST_F(RequestRoadTest, WrappingBoundaryIs4095Bytes) {
    // jiami appends 6 bytes of "&sign=" and 32 hex digits before it encrypts, so the longest
    // parameter string that fits is 4095 - 38 = 4057 bytes.
    const std::size_t signExtra = std::string("&sign=").size() + 32;
    std::string fits(4095 - signExtra, 'a');
    std::size_t cipherSize = 0;
    auto wrapped = RequestRoad::jiami(fits);
    ASSERT_TRUE(wrapped);
    ASSERT_TRUE(unwrap(*wrapped, &cipherSize));
    // 4095 bytes are padded by one to 4096, which is 512 whole DES blocks of 8 bytes.
    EXPECT_EQ(cipherSize, 4096u);

    EXPECT_FALSE(RequestRoad::jiami(fits + "a"));
    // Multi-byte text counts in UTF-8 bytes.
    std::string han;
    while (han.size() + 3 <= 4095 - signExtra) han += "中";
    EXPECT_EQ(RequestRoad::jiami(han + std::string(4095 - signExtra - han.size(), 'a')).has_value(), true);
    EXPECT_FALSE(RequestRoad::jiami(han + "中"));
}

TEST_F(RequestRoadTest, TooLongIsNotSentAndFailsWithAClearError) {
    std::optional<NetError> error;
    bool succeeded = false;
    std::vector<std::string> toasts;
    ReplyCheck::setToastPresenter([&](const std::string& t) { toasts.push_back(t); });
    RequestRoad::send(std::string(5000, 'x'), Call{}, [&](const Json&) { succeeded = true; },
                      [&](const NetError& e) { error = e; });
    EXPECT_FALSE(error);  // never inside the call
    // The failure is queued on the main loop, so the caller hears of it only after send has
    // returned.
    foundation::MainLoop::main().runUntilIdle();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, NetError::RequestTooLong);
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(ui::ProgressHUD::isVisible());
    EXPECT_EQ(toasts, (std::vector<std::string>{"内容过长，请删减后再试"}));
    // The presenter refers to the local list and RoadFixture does not remove it, so it has to go
    // before the test returns.
    ReplyCheck::setToastPresenter({});
}

TEST_F(RequestRoadTest, PlusSignsOfTheBase64TextBecomePercent2B) {
    // Find a signed string whose Base64 carries two "+": both come out as "%2B".
    bool found = false;
    for (int i = 0; i < 5000 && !found; ++i) {
        std::string s = "api=x&n=" + std::to_string(i);
        auto cipher = crypto::desCbcEncrypt(foundation::Settings::shared().wrapKey(), s);
        std::string b64 = crypto::base64Encode(*cipher);
        // Two plus signs rather than one, so that replacing just the first would be noticed.
        if (std::count(b64.begin(), b64.end(), '+') != 2) continue;
        found = true;
        auto wrapped = EncDec::encryptUseDES(s);
        ASSERT_TRUE(wrapped);
        EXPECT_EQ(*wrapped, std::regex_replace(b64, std::regex("\\+"), "%2B"));
    }
    EXPECT_TRUE(found);
    // The digest comes out in capital hex digits.
    EXPECT_EQ(EncDec::md5(""), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(RequestRoadTest, ChannelId) {
    EXPECT_EQ(RequestRoad::gettgid(), "999");
    addPackageEntry("CodeResources");
    // A package file without the cid_ prefix is no channel marker, so the default stays.
    EXPECT_EQ(RequestRoad::gettgid(), "999");
    addPackageEntry("cid_1200");
    EXPECT_EQ(RequestRoad::gettgid(), "1200");
    addPackageEntry("cid_1300");
    EXPECT_EQ(RequestRoad::gettgid(), "1300");  // the last in order wins

    auto user = signIn("u", "t", 0, 0);
    // A user whose tgid is 0 has no channel of their own, and the package decides; any other
    // value, such as 3007 below, takes precedence over the package.
    EXPECT_EQ(RequestRoad::gettgid(), "1300");
    user->tgid = 3007;
    EXPECT_EQ(RequestRoad::gettgid(), "3007");
    // This one looks at the package alone, whoever is signed in.
    EXPECT_EQ(RequestRoad::gettgidByPackage(), "1300");
    std::string p = RequestRoad::dictionary({{"api", "x"}, {"tgid", RequestRoad::gettgid()}});
    EXPECT_NE(p.find("&tgid=3007&"), std::string::npos);

    // Read once: a package changed under the running app is not walked again per request.
    std::filesystem::create_directories(package.path() / "_CodeSignature" / "cid_1400");
    EXPECT_EQ(RequestRoad::gettgidByPackage(), "1300");
}

TEST_F(RequestRoadTest, MacAddressOfTheConfiguredInterface) {
    EXPECT_FALSE(RequestRoad::getMacAddress());
    // The loopback interface has an all-zero hardware address, which gives the test a known value;
    // it is written without separators.
    EXPECT_EQ(DeviceInfo::macAddressOf("lo"), "000000000000");
    // An empty name, or one with a slash or dots, gives no address.
    for (const char* bad : {"", "../lo", "lo/..", "a/b", ".."}) EXPECT_FALSE(DeviceInfo::macAddressOf(bad)) << bad;
    foundation::Settings::shared().merge(Json{{"network_interface", "lo"}});
    std::string p = RequestRoad::dictionary({{"api", "x"}});
    EXPECT_NE(p.find("&mac=000000000000&"), std::string::npos);
}

TEST_F(RequestRoadTest, AdvertisingIdentifierIsMadeOnceAndKept) {
    EXPECT_EQ(DeviceInfo::advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
    auto file = foundation::Paths::preferences() / "advertisingIdentifier";
    // Read once per container: a file removed under the running app changes nothing until it starts again.
    std::filesystem::remove(file);
    EXPECT_EQ(DeviceInfo::advertisingIdentifier(), "00000000-0000-0000-0000-000000000000");
    // Setting the same home again stands for a new start: the remembered identifier is dropped,
    // and with the file gone a new one is made.
    foundation::Paths::setHome(home.path());
    std::string first = DeviceInfo::advertisingIdentifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_NE(first, "00000000-0000-0000-0000-000000000000");
    EXPECT_EQ(DeviceInfo::advertisingIdentifier(), first);
    foundation::Paths::setHome(home.path());
    EXPECT_EQ(DeviceInfo::advertisingIdentifier(), first);  // kept in the container
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next start reads it.
    std::ofstream(file) << "garbage";
    foundation::Paths::setHome(home.path());
    std::string replaced = DeviceInfo::advertisingIdentifier();
    EXPECT_NE(replaced, "garbage");
    // A malformed file leads to a fresh identifier; the earlier one is not remembered across the
    // start.
    EXPECT_NE(replaced, first);
    EXPECT_EQ(replaced.size(), 36u);
    // The file holds the identifier and nothing else, not even a line end.
    EXPECT_EQ(foundation::readFile(file), replaced);
    EXPECT_EQ(DeviceInfo::buildVersion(), "1");
}

TEST_F(RequestRoadTest, FreeTextEncoders) {
    // A space becomes "%20", not a plus, and each UTF-8 byte of other text gets its own escape;
    // "~-._" stay as they are.
    EXPECT_EQ(RequestRoad::URLEncodedString("a b&c+d=中~-._"), "a%20b%26c%2Bd%3D%E4%B8%AD~-._");
    EXPECT_EQ(RequestRoad::base64("中文"), "5Lit5paH");
    EXPECT_EQ(RequestRoad::base64(""), "");
}
