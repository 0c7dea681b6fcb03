/*
 * Keeps the local SQLite file with remembered users and accounts, received messages and two search
 * histories. The constructor opens and checks it; a damaged file is moved aside and replaced, and
 * inittables makes the tables that are absent. The table methods go through exec, query and
 * scalar, which bind values, log failures and answer with false, an empty set or 0. auth and token
 * are sealed on writing and opened on reading, with a key fetched at first use. Users, accounts
 * and searches are pruned before an insert, messages trimmed after it.
 */
#include "data/DBHelper.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

#include <sqlite3.h>

#include "data/DBKeyStore.h"
#include "data/MsgModel.h"
#include "data/UserModel.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"

namespace fs = std::filesystem;

namespace {

// Marks a value sealed by this store; anything else in auth/token is an old clear value.
constexpr std::string_view kSealedPrefix = "sealed1:";

// The fraction is dropped, so rows written at 100.2 and 100.9 carry the same date; ordered reads
// break such ties by rowid or mid.
std::int64_t now() { return static_cast<std::int64_t>(foundation::MainLoop::main().wallTime()); }

void restrictToUser(const fs::path& p) {
    std::error_code ec;
    if (fs::exists(p, ec)) ::chmod(p.c_str(), S_IRUSR | S_IWUSR);
}

// Bounds of the stored messages: pushes come from outside, so neither their fields nor their number
// may grow the file without end. Settings push_title_max_bytes, push_body_max_bytes, push_id_max_bytes
// (the ids and the review state: short texts), push_rows_max.
constexpr std::int64_t kTitleBytes = 1024;
constexpr std::int64_t kBodyBytes = 16 * 1024;
constexpr std::int64_t kIdBytes = 64;
constexpr std::int64_t kStoredMessages = 500;

// A zero or negative setting gives the fallback, so a bound cannot be switched off by it:
// push_rows_max at 0 keeps 500 messages, not none.
std::int64_t limit(const char* key, std::int64_t fallback) {
    auto v = foundation::integer(foundation::Settings::shared().all(), key);
    return v > 0 ? v : fallback;
}

// At most `bytes` of a text, never ending inside a UTF-8 character.
std::string capped(const std::string& text, std::int64_t bytes) {
    auto n = static_cast<std::size_t>(bytes);
    // Past this return text[n] exists and is the first byte left out. While it is a continuation
    // byte the cut moves back: with three-byte characters and a limit of 64, text[64] is the
    // second byte of the 22nd character, so the cut lands at 63, after 21 whole ones.
    if (text.size() <= n) return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

}  // namespace

// Pairs a table's name with the statement that makes it. inittables tests the name and runs the
// statement, so the two must agree, and a changed statement reaches only files that do not have
// the table yet. SQLite does not enforce the varchar lengths.
const std::vector<std::pair<std::string, std::string>>& DBHelper::tableStatements() {
    static const std::vector<std::pair<std::string, std::string>> statements = {
        {"user1", "create table user1(username varchar(20) primary key,auth varchar(40),token varchar(50),"
                  "autologin integer,date integer)"},
        {"msg1", "create table msg1(mid integer primary key autoincrement,title varchar(50),content text,"
                 "date integer,read integer,page_type integer,gameid varchar(10),newsid varchar(10),"
                 "comment_id varchar(10),verify_status varchar(10))"},
        {"acc", "create table acc(account varchar(20) primary key,date integer)"},
        {"searchRecord1", "create table searchRecord1(mid integer primary key autoincrement,dateTime integer,"
                          "name varchar(50))"},
        {"searchTradeRecord", "create table searchTradeRecord(mid integer primary key autoincrement,date integer,"
                              "name varchar(50),gameid varchar(10))"},
    };
    return statements;
}

fs::path DBHelper::databasePath() { return foundation::Paths::documents() / "quenzo.db"; }

double DBHelper::systemVersion() {
    std::string text = foundation::Settings::shared().text("system_version");
    if (text.empty()) return 17.0;
    // Only the leading number is read: "9.3.5" gives 9.3. Text that does not start with a number
    // leaves end at its beginning and counts as 17.0, like an empty setting.
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() ? 17.0 : v;
}

DBHelper::DBHelper() { open(); }

DBHelper::~DBHelper() { close(); }

void DBHelper::open() {
    const fs::path path = databasePath();
    // Created readable only by the user before SQLite opens it; an older file is tightened.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) ::close(fd);
    restrictToUser(path);

    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and the message is read from
        // it before close releases it. With db_ null afterwards, statements are refused in
        // prepareBound and reads come back empty.
        foundation::logf("local database could not be opened: %s", db_ ? sqlite3_errmsg(db_) : "out of memory");
        close();
    } else if (!healthy()) {
        setAside();
    }
    // The key is looked up (or made, which syncs a file to disk) when a credential is first sealed or
    // read: a start with nobody signed in needs none.
    key_.reset();
}

const std::string& DBHelper::key() {
    // Looked up once and kept until open resets it. Callers must treat an empty key as having no
    // key at all.
    if (!key_) key_ = DBKeyStore::keyFor(databasePath());
    return *key_;
}

// False only when SQLite says the file is not a database or is corrupt; a busy file is left alone.
bool DBHelper::healthy() {
    sqlite3_stmt* stmt = nullptr;
    // Preparing can already read the file, so one that is no database may be found out here,
    // before any row is asked for.
    int rc = sqlite3_prepare_v2(db_, "pragma quick_check", -1, &stmt, nullptr);
    bool damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            // A sound file yields a single row reading "ok"; otherwise the first row already
            // describes a problem, so one step is enough.
            damaged = !text || std::string_view(reinterpret_cast<const char*>(text)) != "ok";
        } else {
            damaged = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
        }
    }
    // Also reached when preparing failed; stmt is then null, which sqlite3_finalize accepts.
    sqlite3_finalize(stmt);
    return !damaged;
}

void DBHelper::setAside() {
    // The handle goes first, as the file is about to be renamed and its side files removed.
    close();
    const fs::path path = databasePath();
    fs::path aside = path;
    aside += ".damaged-" + std::to_string(now());
    std::error_code ec;
    // Keeps an earlier damaged file from being replaced by the rename: if .damaged-100 is taken,
    // .damaged-100-1 is tried, then .damaged-100-2.
    for (int n = 1; fs::exists(aside, ec); ++n) {
        aside = path;
        aside += ".damaged-" + std::to_string(now()) + "-" + std::to_string(n);
    }
    fs::rename(path, aside, ec);
    // The damaged file stays where it is and db_ stays null, so this run goes on without a
    // database: reads are empty and writes return false.
    if (ec) {
        foundation::logf("local database damaged and could not be set aside: %s", ec.message().c_str());
        return;
    }
    // These belong to the file just moved. Left behind under the old name, SQLite could take them
    // for the journals of the fresh database.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = path;
        side += suffix;
        fs::remove(side, ec);
    }
    restrictToUser(aside);
    foundation::logf("local database damaged; set aside as %s and started afresh", aside.filename().c_str());
    // O_EXCL makes this call create the file or fail, so it does not open one that has appeared at
    // the path since the rename.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd >= 0) ::close(fd);
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        close();
        return;
    }
    // The app made its tables at launch; the fresh file gets them now so this run keeps working.
    inittables();
}

void DBHelper::close() {
    if (db_) sqlite3_close_v2(db_);
    // Lets close run again without effect, as the destructor does after a failed open, and makes
    // prepareBound turn statements away.
    db_ = nullptr;
}

// Statements ---------------------------------------------------------------------------------------

namespace {

// Gives null when there is no database or the SQL does not compile. Otherwise the caller owns the
// statement and must finalize it.
sqlite3_stmt* prepareBound(sqlite3* db, const std::string& sql, const auto& binds) {
    if (!db) return nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        foundation::logf("error %s", sqlite3_errmsg(db));
        return nullptr;
    }
    // SQLite numbers its parameters from 1, not 0.
    int i = 1;
    for (const auto& b : binds) {
        // SQLITE_TRANSIENT has SQLite copy the text, so the statement does not depend on the binds
        // staying alive. A value that is neither text nor integer is bound as null.
        if (auto s = std::get_if<std::string>(&b.value))
            sqlite3_bind_text(stmt, i, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        else if (auto n = std::get_if<std::int64_t>(&b.value))
            sqlite3_bind_int64(stmt, i, *n);
        else
            sqlite3_bind_null(stmt, i);
        ++i;
    }
    return stmt;
}

}  // namespace

// For statements that return no rows. If the text holds several statements, only the first is run.
bool DBHelper::exec(const std::string& sql, const std::vector<Bind>& binds) {
    sqlite3_stmt* stmt = prepareBound(db_, sql, binds);
    if (!stmt) return false;
    int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // A statement that produces a row stops at SQLITE_ROW and is reported as failed here, so reads
    // belong in query.
    if (rc != SQLITE_DONE) {
        foundation::logf("error %s", sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

// Copies the whole result into memory and finalizes the statement before returning, so callers can
// change the same table while they walk the set.
DBResultSet DBHelper::query(const std::string& sql, const std::vector<Bind>& binds) {
    sqlite3_stmt* stmt = prepareBound(db_, sql, binds);
    if (!stmt) return {};
    std::vector<std::string> columns;
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c) {
        const char* name = sqlite3_column_name(stmt, c);
        columns.emplace_back(name ? name : "");
    }
    std::vector<std::vector<DBResultSet::Value>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::vector<DBResultSet::Value> row;
        row.reserve(n);
        for (int c = 0; c < n; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: row.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
            case SQLITE_NULL: row.emplace_back(std::monostate{}); break;
            default: {
                // Text and blobs land here. sqlite3_column_text comes before sqlite3_column_bytes
                // because it may convert the value, and the length must be that of the converted
                // text. Using the length also keeps zero bytes inside a value.
                const unsigned char* t = sqlite3_column_text(stmt, c);
                int len = sqlite3_column_bytes(stmt, c);
                row.emplace_back(std::string(t ? reinterpret_cast<const char*>(t) : "", t ? len : 0));
            }
            }
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    // An error partway drops the rows already read, so the caller sees an empty set and not a list
    // cut short.
    if (rc != SQLITE_DONE) {
        foundation::logf("error %s", sqlite3_errmsg(db_));
        return {};
    }
    return DBResultSet(std::move(columns), std::move(rows));
}

std::int64_t DBHelper::scalar(const std::string& sql, const std::vector<Bind>& binds) {
    DBResultSet rs = query(sql, binds);
    // A failed query looks like a count of 0, so exists is false then and the insert-or-update
    // methods go on to try an insert.
    if (!rs.next() || rs.columns().empty()) return 0;
    return rs.longForColumn(rs.columns().front());
}

bool DBHelper::exists(const std::string& sql, const std::vector<Bind>& binds) { return scalar(sql, binds) > 0; }

// Tables -------------------------------------------------------------------------------------------

void DBHelper::inittables() {
    // A file with none of the tables is new (or was just set aside): it is made without waiting for
    // the disk. A crash before it gets there leaves an empty or unreadable file, which the next start
    // makes again or sets aside, and nothing is lost.
    bool fresh = true;
    // One table found is enough to make this false, and the remaining names are then not looked
    // up.
    for (const auto& entry : tableStatements()) fresh = fresh && !istableexits(entry.first);
    // The present level is kept so that it can be put back after the tables are made.
    const std::int64_t sync = fresh ? scalar("pragma synchronous") : 0;
    if (fresh) exec("pragma synchronous = off");
    // One transaction: a new file is made with one commit, not one per table.
    exec("begin");
    // Tables already there are left alone, so an older file gains just the ones it lacks.
    for (const auto& [table, statement] : tableStatements())
        if (!istableexits(table)) exec(statement);
    exec("commit");
    // Has to follow the commit: SQLite does not change this level inside a transaction, which is
    // also why it is turned off before "begin".
    if (fresh) exec("pragma synchronous = " + std::to_string(sync));
}

bool DBHelper::istableexits(const std::string& tableName) {
    // The comparison is case-sensitive, so a name must be spelt in the list just as in its create
    // statement.
    return scalar("select count(*) from sqlite_master where type = 'table' and name = ?", {tableName}) == 1;
}

// Below 9.0 the user, account and search lists are not pruned and keep growing. An unset version
// counts as 17.0, so pruning is on by default.
bool DBHelper::mayPrune() const { return systemVersion() >= 9.0; }

// Credentials --------------------------------------------------------------------------------------

std::string DBHelper::protect(const std::string& value) {
    // An empty value is stored as it is, without asking for a key, and reveal gives it back the
    // same way.
    if (value.empty()) return value;
    // Without a key nothing secret is written at all; the next sign-in needs the password again.
    const std::string& k = key();
    if (k.empty()) return {};
    return std::string(kSealedPrefix) + crypto::seal(k, value);
}

std::string DBHelper::reveal(const std::string& stored) {
    // A value without the prefix is returned unchanged and needs no key.
    if (!stored.starts_with(kSealedPrefix)) return stored;
    const std::string& k = key();
    if (k.empty()) return {};
    auto clear = crypto::open(k, std::string_view(stored).substr(kSealedPrefix.size()));
    // A value that does not open reads as empty, so the rest of the user's row is still usable.
    if (!clear) {
        foundation::log("a stored credential could not be opened; it is ignored");
        return {};
    }
    return *clear;
}

DBResultSet DBHelper::revealUsers(DBResultSet rows) {
    std::size_t i = 0;
    // The walk is done on a copy because next moves a cursor: rows goes back to the caller not yet
    // stepped, with only auth and token replaced. The index i follows the copy row by row, and
    // null columns stay null.
    DBResultSet copy = rows;
    while (copy.next()) {
        for (const char* column : {"auth", "token"})
            if (!copy.columnIsNull(column)) rows.setStringForColumn(i, column, reveal(copy.stringForColumn(column)));
        ++i;
    }
    return rows;
}

// user1 --------------------------------------------------------------------------------------------

void DBHelper::upsertUser(const std::string& username, const UserModel* user, bool withAuth) {
    // A null user is accepted and stored with empty credentials and autologin 0.
    const std::string auth = user ? user->auth : std::string();
    const std::string token = user ? user->token : std::string();
    const std::int64_t autologin = user ? user->autologin : 0;
    // A known user is updated in place, which does not change the count and so needs no pruning.
    // Without withAuth the stored auth is kept.
    if (exists("select count(*) from user1 where username = ?", {username})) {
        if (withAuth)
            exec("update user1 set auth = ?, autologin = ?, token = ?, date = ? where username = ?",
                 {protect(auth), autologin, protect(token), now(), username});
        else
            exec("update user1 set autologin = ?, token = ?, date = ? where username = ?",
                 {autologin, protect(token), now(), username});
        return;
    }
    // Makes room before the insert: with six users stored, the seventh pushes out the one with the
    // earliest date, and six remain.
    if (mayPrune() && getUserCount() >= 6) deleteEarlyUser();
    if (withAuth)
        exec("insert into user1(username, auth, autologin, token, date) values(?, ?, ?, ?, ?)",
             {username, protect(auth), autologin, protect(token), now()});
    else
        exec("insert into user1(username, autologin, token, date) values(?, ?, ?, ?)",
             {username, autologin, protect(token), now()});
}

void DBHelper::loginWithUsername(const std::string& username, std::shared_ptr<UserModel> user) {
    upsertUser(username, user.get(), true);
}

// Refreshes the token and autologin but leaves a stored auth alone; a user not stored yet gets a
// row whose auth is null.
void DBHelper::changeUserInfo(const std::string& username, std::shared_ptr<UserModel> user) {
    upsertUser(username, user.get(), false);
}

void DBHelper::logout(const std::string& username) {
    // The row and its credentials stay. The date is not touched either, so the user keeps their
    // place in the list.
    exec("update user1 set autologin = 0 where username = ?", {username});
}

DBResultSet DBHelper::getOneUser() {
    // The user written last, by date and then by rowid when dates are equal.
    return revealUsers(query("select * from user1 order by date desc, rowid desc limit 1"));
}

DBResultSet DBHelper::getUser() { return revealUsers(query("select * from user1 order by date desc, rowid desc")); }

// acc ----------------------------------------------------------------------------------------------

void DBHelper::insertAcc(const std::string& account) {
    // A known account only gets a new date, which moves it to the top of the list.
    if (exists("select count(*) from acc where account = ?", {account})) {
        exec("update acc set date = ? where account = ?", {now(), account});
        return;
    }
    // Holds the list at six: the earliest account goes before the seventh is written.
    if (mayPrune() && getAccCount() >= 6) deleteEarlyAcc();
    exec("insert into acc(account, date) values(?, ?)", {account, now()});
}

DBResultSet DBHelper::getAllAccount() { return query("select * from acc order by date desc, rowid desc"); }

DBResultSet DBHelper::getOneAcc() { return query("select * from acc order by date desc, rowid desc limit 1"); }

// msg1 ---------------------------------------------------------------------------------------------

void DBHelper::addmsgWithMid(std::shared_ptr<MsgModel> msg) {
    if (!msg) return;
    std::string title = capped(msg->title, limit("push_title_max_bytes", kTitleBytes));
    const std::int64_t idBytes = limit("push_id_max_bytes", kIdBytes);
    // The comment id is cut before it is looked up, so a message matches the row its own cut id made.
    std::string commentId = capped(msg->comment_id, idBytes);
    std::string verifyStatus = capped(msg->verify_status, idBytes);
    // An empty id is not looked up; otherwise messages without a comment would overwrite one
    // another's rows.
    if (!commentId.empty() && exists("select count(*) from msg1 where comment_id = ?", {commentId})) {
        // News about the same comment reuses its row: it becomes unread again with a new title,
        // date and state, while the stored body stays. No row is added, so the trim below is
        // skipped.
        exec("update msg1 set read = 0, title = ?, date = ?, verify_status = ? where comment_id = ?",
             {title, static_cast<std::int64_t>(msg->add_time), verifyStatus, commentId});
        return;
    }
    // A new row starts unread. The trim after it goes by mid, the order of storing, not by the
    // message's own date: with the default bound, storing a 501st message removes the row with the
    // lowest mid.
    exec("insert into msg1(title, content, date, read, page_type, gameid, newsid, comment_id, verify_status) "
         "values(?, ?, ?, 0, ?, ?, ?, ?, ?)",
         {title, capped(msg->msg, limit("push_body_max_bytes", kBodyBytes)), static_cast<std::int64_t>(msg->add_time),
          static_cast<std::int64_t>(msg->page_type), capped(msg->gameid, idBytes), capped(msg->newsid, idBytes),
          commentId, verifyStatus});
    // The latest stored are kept; the earliest go first.
    exec("delete from msg1 where mid not in (select mid from msg1 order by mid desc limit ?)",
         {limit("push_rows_max", kStoredMessages)});
}

// The date here is the message's add_time, so one stored late still takes its place by that time.
DBResultSet DBHelper::getallmsg() { return query("select * from msg1 order by date desc, mid desc"); }

DBResultSet DBHelper::getOneMsg(std::int64_t mid) { return query("select * from msg1 where mid = ?", {mid}); }

void DBHelper::changeRead(std::int64_t mid) { exec("update msg1 set read = 1 where mid = ?", {mid}); }

void DBHelper::changeAllRead() { exec("update msg1 set read = 1"); }

// max over an empty table is null, which ifnull turns into 0. After the newest message is deleted
// this falls back to the next lower mid.
std::int64_t DBHelper::getmsgmaxid() { return scalar("select ifnull(max(mid), 0) from msg1"); }

// Removes the row itself; no deleted mark is kept.
void DBHelper::changeIsDelete(std::int64_t mid) { exec("delete from msg1 where mid = ?", {mid}); }

// searchRecord1 ------------------------------------------------------------------------------------

DBResultSet DBHelper::getAllSearchRecord() {
    return query("select * from searchRecord1 order by dateTime desc, mid desc");
}

void DBHelper::insertSearchRecord(const std::string& name) {
    // A repeated word is deleted and written again, so the count stays the same and no pruning is
    // needed on this path.
    if (exists("select count(*) from searchRecord1 where name = ?", {name})) {
        // A new row (and so a new mid) for the word: it tops the list even among words stored in
        // the same second, which the list orders by mid.
        exec("delete from searchRecord1 where name = ?", {name});
        exec("insert into searchRecord1(dateTime, name) values(?, ?)", {now(), name});
        return;
    }
    // With 11 words stored the oldest goes first, so the list holds at 11.
    if (mayPrune() && getSearchRecordCount() >= 11) deleteEarlySearchRecord();
    exec("insert into searchRecord1(dateTime, name) values(?, ?)", {now(), name});
}

void DBHelper::deleteOneSearchRecord(const std::string& name) {
    exec("delete from searchRecord1 where name = ?", {name});
}

void DBHelper::deleteAllSearchRecord() { exec("delete from searchRecord1"); }

// searchTradeRecord --------------------------------------------------------------------------------

DBResultSet DBHelper::getAllSearchTradeRecord() {
    return query("select * from searchTradeRecord order by date desc, mid desc");
}

void DBHelper::insertSearchTradeRecord(const std::string& name, const std::string& gameid) {
    // Matched by name alone: the same word with another gameid replaces the earlier row and takes
    // the new gameid.
    if (exists("select count(*) from searchTradeRecord where name = ?", {name})) {
        // A new row, as for the game search: it tops words stored in the same second.
        exec("delete from searchTradeRecord where name = ?", {name});
        exec("insert into searchTradeRecord(name, date, gameid) values(?, ?, ?)", {name, now(), gameid});
        return;
    }
    // The same bound of 11 as for the game search, counted separately.
    if (mayPrune() && getSearchTradeRecordCount() >= 11) deleteEarlySearchTradeRecord();
    exec("insert into searchTradeRecord(name, date, gameid) values(?, ?, ?)", {name, now(), gameid});
}

void DBHelper::deleteOneSearchTradeRecord(const std::string& name) {
    exec("delete from searchTradeRecord where name = ?", {name});
}

// Counts and pruning -------------------------------------------------------------------------------

int DBHelper::getUserCount() { return static_cast<int>(scalar("select count(*) from user1")); }
int DBHelper::getAccCount() { return static_cast<int>(scalar("select count(*) from acc")); }
int DBHelper::getSearchRecordCount() { return static_cast<int>(scalar("select count(*) from searchRecord1")); }
int DBHelper::getSearchTradeRecordCount() {
    return static_cast<int>(scalar("select count(*) from searchTradeRecord"));
}

// One row goes even when several share the oldest date: the earliest written of them.
void DBHelper::deleteEarlyUser() {
    // user1 has a text key, so the row is picked by SQLite's own rowid. With dates 5, 5 and 8 the
    // lower rowid of the two fives goes.
    exec("delete from user1 where rowid = (select rowid from user1 order by date asc, rowid asc limit 1)");
}
void DBHelper::deleteEarlyAcc() {
    exec("delete from acc where rowid = (select rowid from acc order by date asc, rowid asc limit 1)");
}
void DBHelper::deleteEarlySearchRecord() {
    // mid rises with every insert, so among equal dates the lowest is the earliest written. On an
    // empty table the inner select gives null and nothing is deleted.
    exec("delete from searchRecord1 where mid = (select mid from searchRecord1 order by dateTime asc, mid asc limit 1)");
}
void DBHelper::deleteEarlySearchTradeRecord() {
    exec("delete from searchTradeRecord where mid = "
         "(select mid from searchTradeRecord order by date asc, mid asc limit 1)");
}
