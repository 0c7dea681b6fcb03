#pragma once
// The local database "quenzo.db" in Documents: saved logins, account names, stored messages and
// the two search histories. A user opens one, does its work and closes it; nothing is shared.
// Every value is bound; a failed statement changes nothing and reports nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "data/DBResultSet.h"

struct sqlite3;
class UserModel;
class MsgModel;

class DBHelper {
public:
    // -init: opens (creating it when missing) the file; a damaged file is set aside and a fresh
    // one, with its tables, takes its place.
    DBHelper();
    ~DBHelper();
    DBHelper(const DBHelper&) = delete;
    DBHelper& operator=(const DBHelper&) = delete;

    void close();

    void inittables();
    bool istableexits(const std::string& tableName);

    // Saved logins (table user1). auth and token are kept sealed; clear values of an earlier
    // store still read.
    void loginWithUsername(const std::string& username, std::shared_ptr<UserModel> user);
    void changeUserInfo(const std::string& username, std::shared_ptr<UserModel> user);
    void logout(const std::string& username);
    DBResultSet getOneUser();
    DBResultSet getUser();

    // Account names offered at login (table acc).
    void insertAcc(const std::string& account);
    DBResultSet getAllAccount();
    DBResultSet getOneAcc();

    // Stored messages (table msg1).
    void addmsgWithMid(std::shared_ptr<MsgModel> msg);
    DBResultSet getallmsg();
    DBResultSet getOneMsg(std::int64_t mid);
    void changeRead(std::int64_t mid);
    void changeAllRead();
    std::int64_t getmsgmaxid();
    void changeIsDelete(std::int64_t mid);

    // Game search history (table searchRecord1).
    DBResultSet getAllSearchRecord();
    void insertSearchRecord(const std::string& name);
    void deleteOneSearchRecord(const std::string& name);
    void deleteAllSearchRecord();

    // Trade search history (table searchTradeRecord).
    DBResultSet getAllSearchTradeRecord();
    void insertSearchTradeRecord(const std::string& name, const std::string& gameid);
    void deleteOneSearchTradeRecord(const std::string& name);

    int getUserCount();
    int getAccCount();
    int getSearchRecordCount();
    int getSearchTradeRecordCount();
    void deleteEarlyUser();
    void deleteEarlyAcc();
    void deleteEarlySearchRecord();
    void deleteEarlySearchTradeRecord();

    // The five creation statements, in the order inittables() uses them: {table, statement}.
    static const std::vector<std::pair<std::string, std::string>>& tableStatements();
    static std::filesystem::path databasePath();
    // The device's system version as a number; pruning happens only from 9 on. Read from the
    // setting "system_version" when present.
    static double systemVersion();

private:
    // Defined here: the default arguments below need a complete type (clang insists).
    struct Bind {
        std::variant<std::monostate, std::int64_t, std::string> value;
        Bind(std::string s) : value(std::move(s)) {}
        Bind(const char* s) : value(std::string(s)) {}
        Bind(std::int64_t i) : value(i) {}
        Bind(int i) : value(static_cast<std::int64_t>(i)) {}
    };
    bool exec(const std::string& sql, const std::vector<Bind>& binds = {});
    DBResultSet query(const std::string& sql, const std::vector<Bind>& binds = {});
    std::int64_t scalar(const std::string& sql, const std::vector<Bind>& binds = {});
    bool exists(const std::string& sql, const std::vector<Bind>& binds);
    void open();
    bool healthy();
    void setAside();
    std::string protect(const std::string& value);
    std::string reveal(const std::string& stored);
    DBResultSet revealUsers(DBResultSet rows);
    void upsertUser(const std::string& username, const UserModel* user, bool withAuth);
    bool mayPrune() const;

    const std::string& key();

    sqlite3* db_ = nullptr;
    std::optional<std::string> key_;
};
