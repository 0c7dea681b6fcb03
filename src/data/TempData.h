#pragma once
// The in-memory session store: one instance for the life of the process, reached through class-level
// get/set pairs. Main thread only. Nothing of it is kept across launches.
#include <cstdint>
#include <memory>
#include <string>

#include "data/UserModel.h"
#include "platform/foundation/Json.h"

class TempData {
public:
    static TempData& sharedview();

    // The signed-in user; empty when nobody is signed in. The record is shared, so in-place changes
    // (mob, pingtaibi, receive_intergral) are seen by every screen.
    static std::shared_ptr<UserModel> getuserdata();
    static void setuserdata(std::shared_ptr<UserModel> user);

    // The return marker {flag: "1"} a cancelled login leaves; null when none.
    static Json getcontrollerdata();
    static void setcontrollerdata(Json data);

    // The pending share description; null when none.
    static Json getShareTypeData();
    static void setShareTypeData(Json data);

    // The home page on show: 1 BT, 2 discount, 3 H5, 4 boutique.
    static int getViewShowTypeData();
    static void setViewShowTypeData(int value);

    static int getInvitationData();
    static void setInvitationData(int value);

    static int getShowInvitationData();
    static void setShowInvitationData(int value);

    // The current base URL of the main endpoint, and the second endpoint's URL.
    static std::string getAppBaseURl();
    static void setAppBaseURL(std::string url);
    static std::string getAppBaseURl1();
    static void setAppBaseURL1(std::string url);

    // Install mode: 1 download first, then install; 2 online install.
    static int getDownTypeNum();
    static void setDownTypeNum(int value);

    // The local server's port; the setter keeps the low 16 bits (70000 -> 4464).
    static std::uint16_t getLocalPortNum();
    static void setLocalPortNum(long long port);

    // The festival entry (page_type, param, pic); null when none.
    static Json getFestivalData();
    static void setFestivalData(Json data);

    static Json geteditpassworddata();
    static void seteditpassworddata(Json data);

    static int getNavData();
    static void setNavData(int value);

    // Back to the empty store of a fresh process (tests).
    static void reset();

private:
    TempData() = default;

    std::shared_ptr<UserModel> model;
    Json controllerdata;
    Json shareData;
    int showValue = 0;
    int invitationValue = 0;
    int showInvitationValue = 0;
    std::string baseURL;
    std::string baseURL1;
    int downType = 0;
    std::uint16_t localPort = 0;
    Json festivalData;
    Json editpassworddata;
    int navValue = 0;
};
