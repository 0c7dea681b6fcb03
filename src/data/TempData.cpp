/*
 * Keeps the session values in one heap object that the static getters and setters reach through
 * sharedview(). A setter replaces the old value without locking or telling anyone, so a screen
 * sees the new one only when it asks again. The user record differs: getuserdata returns another
 * owner of the same object, so edits in place reach all its holders.
 */
#include "data/TempData.h"

#include <utility>

// Created at the first call and never deleted, so it stays usable even while other statics are
// being destroyed at exit.
TempData& TempData::sharedview() {
    static TempData* instance = new TempData();
    return *instance;
}

std::shared_ptr<UserModel> TempData::getuserdata() { return sharedview().model; }
void TempData::setuserdata(std::shared_ptr<UserModel> user) { sharedview().model = std::move(user); }

Json TempData::getcontrollerdata() { return sharedview().controllerdata; }
void TempData::setcontrollerdata(Json data) { sharedview().controllerdata = std::move(data); }

Json TempData::getShareTypeData() { return sharedview().shareData; }
void TempData::setShareTypeData(Json data) { sharedview().shareData = std::move(data); }

int TempData::getViewShowTypeData() { return sharedview().showValue; }
void TempData::setViewShowTypeData(int value) { sharedview().showValue = value; }

int TempData::getInvitationData() { return sharedview().invitationValue; }
void TempData::setInvitationData(int value) { sharedview().invitationValue = value; }

int TempData::getShowInvitationData() { return sharedview().showInvitationValue; }
void TempData::setShowInvitationData(int value) { sharedview().showInvitationValue = value; }

std::string TempData::getAppBaseURl() { return sharedview().baseURL; }
void TempData::setAppBaseURL(std::string url) { sharedview().baseURL = std::move(url); }
std::string TempData::getAppBaseURl1() { return sharedview().baseURL1; }
void TempData::setAppBaseURL1(std::string url) { sharedview().baseURL1 = std::move(url); }

int TempData::getDownTypeNum() { return sharedview().downType; }
void TempData::setDownTypeNum(int value) { sharedview().downType = value; }

std::uint16_t TempData::getLocalPortNum() { return sharedview().localPort; }
// For example, -1 is stored as 65535 and 65536 as 0.
void TempData::setLocalPortNum(long long port) {
    // Conversion to an unsigned type is modular: the low 16 bits, also for negative values.
    sharedview().localPort = static_cast<std::uint16_t>(static_cast<unsigned long long>(port));
}

Json TempData::getFestivalData() { return sharedview().festivalData; }
void TempData::setFestivalData(Json data) { sharedview().festivalData = std::move(data); }

Json TempData::geteditpassworddata() { return sharedview().editpassworddata; }
void TempData::seteditpassworddata(Json data) { sharedview().editpassworddata = std::move(data); }

int TempData::getNavData() { return sharedview().navValue; }
void TempData::setNavData(int value) { sharedview().navValue = value; }

// Assigns an empty object over the old one, so references from sharedview() stay valid; a user
// record that is also held elsewhere lives on.
void TempData::reset() {
    TempData& t = sharedview();
    t = TempData();
}
