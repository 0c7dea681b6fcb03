/*
 * Runs the local store against a real SQLite file: table creation, pruning of old rows, merging
 * and capping of messages, and sealing of sign-in credentials. The fixture gives each test a
 * temporary home with the tables made and a virtual clock, so rows written with no advance()
 * between them share one date. Tests write through DBHelper and read back through its result sets;
 * where the helper would hide what is on disk, they open the same file with sqlite3 or read its
 * bytes. Settings, log sink, home and key are shared by the whole process, so TearDown() clears
 * them before the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <sys/stat.h>

#include "data/DBHelper.h"
#include "data/DBKeyStore.h"
#include "data/MsgModel.h"
#include "data/UserModel.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/MainLoop.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/Settings.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using foundation::MainLoop;

namespace {

// SetUp() has already made the tables, so a test can build its own DBHelper and start from an
// empty database without calling inittables() itself.
class DBHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The home comes first because the helper at the end of SetUp() creates the database file,
        // which has to land in the temporary directory.
        foundation::Paths::setHome(dir.path());
        MainLoop::main().reset(true);
        MainLoop::main().setVirtualWallStart(1700000000);
        // With the secret service off, the key for the credentials lives in a file. The sealing
        // tests look for that file, check its mode and remove it.
        DBKeyStore::setUseSecretService(false);
        // Under version 9.0 old rows are pruned, and the tests that expect 11 search rows depend
        // on it: under 8.4 a twelfth row would stay.
        setSystemVersion("9.0");
        DBHelper db;
        db.inittables();
    }
    // Some tests install a log sink that captures a local vector by reference, so the sink has to
    // go before anything logs again. forget() drops the key held in memory, which would otherwise
    // be carried over to the next test's new home.
    void TearDown() override {
        setSystemVersion("");
        foundation::setLogSink(nullptr);
        foundation::Paths::setHome({});
        DBKeyStore::forget();
    }
    static void setSystemVersion(const std::string& v) {
        foundation::Settings::shared().merge(Json{{"system_version", v}});
    }
    // The username is not set here, because loginWithUsername() and changeUserInfo() take it as a
    // separate argument.
    static std::shared_ptr<UserModel> user(const std::string& auth, const std::string& token, int autologin = 1) {
        auto u = std::make_shared<UserModel>();
        u->auth = auth;
        u->token = token;
        u->autologin = autologin;
        return u;
    }
    // Reads from the current position of the result set to its end, so pass one on which next()
    // has not been called. The values keep the order of the query, which the ordering tests rely
    // on; no rows give an empty vector.
    static std::vector<std::string> column(DBResultSet rs, const char* name) {
        std::vector<std::string> out;
        while (rs.next()) out.push_back(rs.stringForColumn(name));
        return out;
    }
    // A file that cannot be opened gives an empty string, so a test that expects some text to be
    // absent also needs one check that finds something.
    static std::string fileBytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // As a member, the directory is destroyed after TearDown() has run, not while the home still
    // points into it.
    test::TempDir dir;
};

TEST_F(DBHelperTest, TablesAreCreatedWithTheStoredStatementsOnce) {
    DBHelper db;
    db.inittables();  // a second launch changes nothing
    for (const auto& [table, statement] : DBHelper::tableStatements()) {
        EXPECT_TRUE(db.istableexits(table)) << table;
        // A connection of its own reads the schema as SQLite stored it, independent of what the
        // helper reports.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(DBHelper::databasePath().c_str(), &raw), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw, "select sql from sqlite_master where type='table' and name=?", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
        // SQLite keeps the statement's text, with its first two words in capitals.
        EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "CREATE TABLE" + statement.substr(12));
        sqlite3_finalize(st);
        sqlite3_close(raw);
    }
    EXPECT_EQ(DBHelper::tableStatements()[0].second,
              "create table user1(username varchar(20) primary key,auth varchar(40),token varchar(50),"
              "autologin integer,date integer)");
    EXPECT_FALSE(db.istableexits("user2"));
    // The quotes must count as part of the name. Spliced into the query text, this value would
    // make the condition true for any row and report a table that does not exist.
    EXPECT_FALSE(db.istableexits("x' or '1'='1"));
    struct stat st {};
    ASSERT_EQ(::stat(DBHelper::databasePath().c_str(), &st), 0);
    // The mask 0777 removes the file type bits from st_mode; 0600 then means that only the owner
    // can read and write.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DBHelperTest, PruningDependsOnTheSystemVersionAndDeletesOneRowEvenOnTies) {
    // The version to pretend, then the row counts expected after storing 7 accounts and 12 search
    // words. Under 9.0 the last insert of each kind pushes one row out (7 to 6, 12 to 11); under
    // 8.4 all rows stay.
    struct Case { const char* version; int users; int searches; };
    for (Case c : {Case{"9.0", 6, 11}, Case{"8.4", 7, 12}}) {
        SCOPED_TRACE(c.version);
        setSystemVersion(c.version);
        DBHelper db;
        // Both cases run on the same database file, so the rows of the first must be gone before
        // the second counts its own.
        db.deleteAllSearchRecord();
        sqlite3* raw = nullptr;
        sqlite3_open(DBHelper::databasePath().c_str(), &raw);
        sqlite3_exec(raw, "delete from user1; delete from acc", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        // Every row gets the same date: the clock does not move.
        for (int i = 1; i <= 7; ++i) {
            db.loginWithUsername("user" + std::to_string(i), user("a", "t"));
            db.insertAcc("user" + std::to_string(i));
        }
        for (int i = 1; i <= 12; ++i) db.insertSearchRecord("word" + std::to_string(i));
        EXPECT_EQ(db.getUserCount(), c.users);
        EXPECT_EQ(db.getAccCount(), c.users);
        EXPECT_EQ(db.getSearchRecordCount(), c.searches);
        auto names = column(db.getUser(), "username");
        if (c.users == 6) {
            // With all dates equal the date alone cannot pick a row. The one removed has to be the
            // first inserted, and just that one.
            EXPECT_EQ(std::count(names.begin(), names.end(), "user1"), 0);
        }
        // An account already stored only updates its row.
        db.loginWithUsername("user7", user("a2", "t2"));
        EXPECT_EQ(db.getUserCount(), c.users);
    }
}

TEST_F(DBHelperTest, OldestRowGoesByDate) {
    DBHelper db;
    // The rows are dated 10 apart: game1 at +10 up to game11 at +110, with game ids "101" to
    // "111".
    for (int i = 1; i <= 11; ++i) {
        MainLoop::main().advance(10);
        db.insertSearchTradeRecord("game" + std::to_string(i), std::to_string(100 + i));
    }
    MainLoop::main().advance(10);
    db.insertSearchTradeRecord("game1", "555");  // update: moves to the top, deletes nothing
    EXPECT_EQ(db.getSearchTradeRecordCount(), 11);
    // The clock has not moved since game1 was updated at +120, so both rows have that date and the
    // newer insert must still come first. This is the twelfth row, and the oldest date now belongs
    // to game2 at +20.
    db.insertSearchTradeRecord("game12", "112");
    auto names = column(db.getAllSearchTradeRecord(), "name");
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "game12");
    EXPECT_EQ(names[1], "game1");
    EXPECT_EQ(std::count(names.begin(), names.end(), "game2"), 0);  // the oldest untouched one
    auto rs = db.getAllSearchTradeRecord();
    // Two steps lead to the second row, game1, whose id must have changed from "101" to "555"
    // along with its date.
    rs.next();
    rs.next();
    EXPECT_EQ(rs.stringForColumn("gameid"), "555");
}

TEST_F(DBHelperTest, SearchWordsAndQuotesRoundTrip) {
    DBHelper db;
    db.insertSearchRecord("王者'荣耀");
    MainLoop::main().advance(5);
    db.insertSearchRecord("x'); drop table acc; --");
    MainLoop::main().advance(5);
    // The same word again must match its stored row despite the quote. Two rows remain instead of
    // three, and the word moves ahead of the one stored 5 later.
    db.insertSearchRecord("王者'荣耀");
    auto words = column(db.getAllSearchRecord(), "name");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], "王者'荣耀");
    // The table is still there, so the statement inside the search word was stored as plain text
    // and not run.
    EXPECT_TRUE(db.istableexits("acc"));
    db.deleteOneSearchRecord("x'); drop table acc; --");
    EXPECT_EQ(db.getSearchRecordCount(), 1);
    db.insertAcc("o'brien");
    auto acc = db.getOneAcc();
    ASSERT_TRUE(acc.next());
    EXPECT_EQ(acc.stringForColumn("account"), "o'brien");
}

TEST_F(DBHelperTest, SearchWordStoredAgainTopsWordsOfTheSameSecond) {
    DBHelper db;
    db.deleteAllSearchRecord();
    // The clock does not move: every word carries the same second.
    for (const char* w : {"a", "b", "c"}) db.insertSearchRecord(w);
    EXPECT_EQ(column(db.getAllSearchRecord(), "name"), (std::vector<std::string>{"c", "b", "a"}));
    // The date of "a" does not change here, so its move to the top has to come from something
    // other than the date.
    db.insertSearchRecord("a");
    EXPECT_EQ(column(db.getAllSearchRecord(), "name"), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(db.getSearchRecordCount(), 3);
    // Refreshing a word of a full history prunes nothing; the oldest then goes with the next new word.
    for (int i = 1; i <= 8; ++i) db.insertSearchRecord("w" + std::to_string(i));
    ASSERT_EQ(db.getSearchRecordCount(), 11);
    db.insertSearchRecord("b");
    EXPECT_EQ(db.getSearchRecordCount(), 11);
    // Refreshing "b" has left "c" as the oldest. The new word makes 12 rows, so "c" goes and "b"
    // stays in second place.
    db.insertSearchRecord("new");
    auto names = column(db.getAllSearchRecord(), "name");
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names[0], "new");
    EXPECT_EQ(names[1], "b");
    EXPECT_EQ(std::count(names.begin(), names.end(), "c"), 0);  // the oldest row went
}

TEST_F(DBHelperTest, TradeSearchWordStoredAgainTopsWordsOfTheSameSecond) {
    DBHelper db;
    // The words get the ids "1a", "1b" and "1c", so the "99" read at the end can only come from
    // the second insert of "a".
    for (const char* w : {"a", "b", "c"}) db.insertSearchTradeRecord(w, std::string("1") + w);
    db.insertSearchTradeRecord("a", "99");
    EXPECT_EQ(column(db.getAllSearchTradeRecord(), "name"), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(db.getSearchTradeRecordCount(), 3);
    auto rs = db.getAllSearchTradeRecord();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringForColumn("gameid"), "99");
}

TEST_F(DBHelperTest, MessagesMergeByCommentId) {
    DBHelper db;
    auto first = MsgModel::modelWithDict(Json{{"title", "t1"}, {"msg", "body"}, {"add_time", 100}, {"page_type", 3},
                                              {"gameid", "9"}, {"newsid", "4"}, {"comment_id", "77"},
                                              {"verify_status", "0"}});
    db.addmsgWithMid(first);
    auto rs = db.getallmsg();
    ASSERT_TRUE(rs.next());
    // The id is kept so that the same row can be read after the merge; a merge that deleted and
    // inserted again could give it another one.
    const auto mid = rs.longForColumn("mid");
    // Marked as read first, so that the 0 expected below shows that the merge makes the message
    // unread again.
    db.changeRead(mid);
    auto again = MsgModel::modelWithDict(Json{{"title", "t2"}, {"msg", "other"}, {"add_time", 200}, {"page_type", 5},
                                              {"gameid", "1"}, {"comment_id", "77"}, {"verify_status", "-1"}});
    db.addmsgWithMid(again);
    rs = db.getOneMsg(mid);
    ASSERT_TRUE(rs.next());
    // A merge takes the title, the date and the review state from the new message. Body, page
    // type, game id and news id stay as first stored, even where the new message brings other
    // values, such as page type 5 against 3.
    EXPECT_EQ(rs.intForColumn("read"), 0);
    EXPECT_EQ(rs.stringForColumn("title"), "t2");
    EXPECT_EQ(rs.longForColumn("date"), 200);
    EXPECT_EQ(rs.stringForColumn("verify_status"), "-1");
    EXPECT_EQ(rs.stringForColumn("content"), "body");
    EXPECT_EQ(rs.intForColumn("page_type"), 3);
    EXPECT_EQ(rs.stringForColumn("gameid"), "9");
    EXPECT_EQ(rs.stringForColumn("newsid"), "4");
    // Without a comment id (or with an empty one) a message always adds a row.
    db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", "n"}, {"add_time", 300}}));
    db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", "n"}, {"add_time", 300}, {"comment_id", ""}}));
    // Newest first: the two rows dated 300 come before the merged one dated 200.
    EXPECT_EQ(column(db.getallmsg(), "title"), (std::vector<std::string>{"n", "n", "t2"}));
    EXPECT_EQ(db.getmsgmaxid(), 3);
    db.changeAllRead();
    // next() in the loop condition moves to the first row before the body runs, so the loop needs
    // no separate step.
    for (auto all = db.getallmsg(); all.next();) EXPECT_EQ(all.intForColumn("read"), 1);
    db.changeIsDelete(mid);
    EXPECT_EQ(db.getOneMsg(mid).rowCount(), 0u);
}

// Pushes come from outside: their texts and their number are bounded (settings, with defaults).
TEST_F(DBHelperTest, StoredMessagesAreCappedInTextAndInNumber) {
    auto& settings = foundation::Settings::shared();
    DBHelper db;
    // A 10 MB title and body: 1 KiB and 16 KiB kept; a short id as it came.
    const std::size_t tenMB = 10u << 20;
    db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", std::string(tenMB, 't')}, {"msg", std::string(tenMB, 'm')},
                                                  {"add_time", 1}, {"gameid", "7"}, {"page_type", 5}}));
    auto rs = db.getallmsg();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringForColumn("title"), std::string(1024, 't'));
    EXPECT_EQ(rs.stringForColumn("content"), std::string(16 * 1024, 'm'));
    EXPECT_EQ(rs.stringForColumn("gameid"), "7");
    EXPECT_EQ(rs.intForColumn("page_type"), 5);

    // From the settings; a cut never ends inside a character, and a merged row's new title is cut too.
    settings.merge(Json{{"push_title_max_bytes", 7}, {"push_body_max_bytes", 4}});
    // Each of these characters takes 3 bytes in UTF-8. Of 7 bytes the title can use 6, two
    // characters; of 4 bytes the body can use 3, one character.
    db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", "新游上线"}, {"msg", "快来玩"}, {"add_time", 2}, {"comment_id", "c1"}}));
    EXPECT_EQ(column(db.getallmsg(), "title").front(), "新游");
    EXPECT_EQ(column(db.getallmsg(), "content").front(), "快");
    db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", "abcdefghij"}, {"add_time", 3}, {"comment_id", "c1"}}));
    EXPECT_EQ(column(db.getallmsg(), "title").front(), "abcdefg");

    // 1,000 pushes keep the latest 500; the number is a setting too.
    settings.merge(Json{{"push_title_max_bytes", nullptr}, {"push_body_max_bytes", nullptr}});
    // The dates run from 10 to 1009, later than the two rows already stored (1 and 3). The 500
    // that remain are n500 to n999, and the earlier two are gone as well.
    for (int i = 0; i < 1000; ++i) {
        db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", "n" + std::to_string(i)}, {"add_time", 10 + i}}));
    }
    auto titles = column(db.getallmsg(), "title");
    ASSERT_EQ(titles.size(), 500u);
    EXPECT_EQ(titles.front(), "n999");
    EXPECT_EQ(titles.back(), "n500");
    settings.merge(Json{{"push_rows_max", 20}});
    // One insert must trim the table from 501 rows to 20, not just drop a single row. What stays
    // is "last" and the 19 rows from n999 down to n981.
    db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", "last"}, {"add_time", 5000}}));
    titles = column(db.getallmsg(), "title");
    ASSERT_EQ(titles.size(), 20u);
    EXPECT_EQ(titles.front(), "last");
    EXPECT_EQ(titles.back(), "n981");
    settings.merge(Json{{"push_rows_max", nullptr}});
}

// The ids and the review state are short texts: each is cut at push_id_max_bytes (64 unless set),
// and a message whose long comment id was cut still finds the row it made.
TEST_F(DBHelperTest, StoredMessageIdsAreCapped) {
    auto& settings = foundation::Settings::shared();
    DBHelper db;
    const std::string huge(20u << 20, '9');
    // Puts one id into all four short fields, so a single push checks the cut on each of them.
    // Rising times keep the latest push on top of getallmsg().
    auto push = [&](const std::string& id, std::int64_t time, const char* title) {
        db.addmsgWithMid(MsgModel::modelWithDict(Json{{"title", title}, {"add_time", time}, {"page_type", 5},
                                                      {"gameid", id}, {"newsid", id}, {"comment_id", id},
                                                      {"verify_status", id}}));
    };
    push(huge, 1, "first");
    push(huge, 2, "again");  // the same comment id: the row is updated, not added
    auto rs = db.getallmsg();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringForColumn("title"), "again");
    for (const char* field : {"gameid", "newsid", "comment_id", "verify_status"}) {
        const std::string stored = rs.stringForColumn(field);
        EXPECT_EQ(stored.size(), 64u) << field;  // (not the text: 20 MiB in a failure message)
        // Compared inside EXPECT_TRUE for the same reason: EXPECT_EQ would print both texts.
        EXPECT_TRUE(stored == std::string(64, '9')) << field;
    }
    EXPECT_FALSE(rs.next());

    settings.merge(Json{{"push_id_max_bytes", 5}});
    // The limit of 5 bytes holds one 3-byte character; two would need 6. The cut id differs from
    // the stored one of 64 nines, so this push adds a row.
    push("游戏编号", 3, "cut");  // 12 bytes: cut after the first character, never inside the second
    rs = db.getallmsg();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringForColumn("title"), "cut");
    for (const char* field : {"gameid", "newsid", "comment_id", "verify_status"}) {
        EXPECT_EQ(rs.stringForColumn(field), "游") << field;
    }
    settings.merge(Json{{"push_id_max_bytes", nullptr}});
    push("12345", 4, "short");
    EXPECT_EQ(column(db.getallmsg(), "gameid").front(), "12345");
}

TEST_F(DBHelperTest, CredentialsAreSealedAndOldClearRowsStillRead) {
    const std::string token = "TOKEN-7f3a9c1d2e4b";
    const std::string auth = "AUTH-0b1c2d3e4f5a6b";
    {
        DBHelper db;
        EXPECT_EQ(db.getOneUser().rowCount(), 0u);
        // The key is made with the first credential, not when the store opens (a cold start with
        // nobody signed in writes and syncs no key file).
        EXPECT_FALSE(fs::exists(DBKeyStore::keyFilePath(DBHelper::databasePath())));
        db.loginWithUsername("alice", user(auth, token));
        auto rs = db.getOneUser();
        ASSERT_TRUE(rs.next());
        EXPECT_EQ(rs.stringForColumn("username"), "alice");
        EXPECT_EQ(rs.stringForColumn("token"), token);
        EXPECT_EQ(rs.stringForColumn("auth"), auth);
        EXPECT_EQ(rs.intForColumn("autologin"), 1);
    }
    std::string bytes = fileBytes(DBHelper::databasePath());
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_EQ(bytes.find(auth), std::string::npos);
    // The username is stored in the clear. Finding it shows that the bytes really are the
    // database, as the two searches above would also succeed on an empty string.
    EXPECT_NE(bytes.find("alice"), std::string::npos);

    // A row an earlier store left in the clear.
    sqlite3* raw = nullptr;
    sqlite3_open(DBHelper::databasePath().c_str(), &raw);
    // The values follow the column order username, auth, token, autologin, date. The date
    // 1800000000 lies after the virtual clock's 1700000000, so getOneUser() returns bob and not
    // alice.
    sqlite3_exec(raw, "insert into user1 values('bob','clear-auth','clear-token',1,1800000000)", nullptr, nullptr,
                 nullptr);
    sqlite3_close(raw);
    DBKeyStore::forget();  // a new run reads the key from its file again
    DBHelper db;
    auto rs = db.getOneUser();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringForColumn("username"), "bob");
    EXPECT_EQ(rs.stringForColumn("auth"), "clear-auth");
    EXPECT_EQ(rs.stringForColumn("token"), "clear-token");
    auto all = db.getUser();
    ASSERT_TRUE(all.next());
    ASSERT_TRUE(all.next());
    // The second row is alice, whose token must open with the key read back from the file. Sealed
    // and clear rows are thus served by the same query.
    EXPECT_EQ(all.stringForColumn("token"), token);

    // Signing out keeps the row without credentials.
    db.loginWithUsername("alice", nullptr);
    db.logout("bob");
    for (auto rows = db.getUser(); rows.next();) {
        EXPECT_EQ(rows.intForColumn("autologin"), 0);
        if (rows.stringForColumn("username") == "alice") {
            EXPECT_EQ(rows.stringForColumn("token"), "");
        }
    }
    struct stat st {};
    ASSERT_EQ(::stat(DBKeyStore::keyFilePath(DBHelper::databasePath()).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(DBHelperTest, ChangeUserInfoLeavesAuthAlone) {
    DBHelper db;
    db.loginWithUsername("carol", user("auth1", "tok1"));
    MainLoop::main().advance(1);
    // The model carries an auth value too, but just the token and the autologin flag may reach the
    // row.
    db.changeUserInfo("carol", user("ignored", "tok2", 0));
    auto rs = db.getOneUser();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.stringForColumn("auth"), "auth1");
    EXPECT_EQ(rs.stringForColumn("token"), "tok2");
    EXPECT_EQ(rs.intForColumn("autologin"), 0);
}

TEST_F(DBHelperTest, DamagedFileIsSetAsideAndAFreshOneServes) {
    // Declared before the helper and so destroyed after it, which keeps the sink's reference valid
    // while the helper closes.
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) { lines.push_back(l); });
    {
        // Replaces the database made in SetUp() with 4096 equal bytes, which do not start with
        // SQLite's file header. The block closes the stream, so the bytes are written out before
        // the helper opens the file.
        std::ofstream out(DBHelper::databasePath(), std::ios::binary | std::ios::trunc);
        out << std::string(4096, '\x5a');
    }
    DBHelper db;
    // inittables() is not called here, so the insert can only be counted if the fresh file already
    // has its tables.
    db.insertAcc("dave");
    EXPECT_EQ(db.getAccCount(), 1);
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(DBHelper::databasePath().parent_path()))
        if (e.path().filename().string().starts_with("quenzo.db.damaged-")) setAside = fs::file_size(e.path()) == 4096;
    EXPECT_TRUE(setAside);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("set aside"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(DBHelperTest, ALostKeyLeavesTheCredentialsEmptyNotGarbled) {
    {
        DBHelper db;
        db.loginWithUsername("erin", user("auth-e", "token-e"));
    }
    // The file and the copy in memory both have to go; with either left, the credentials could
    // still be opened.
    fs::remove(DBKeyStore::keyFilePath(DBHelper::databasePath()));
    DBKeyStore::forget();
    std::vector<std::string> lines;
    foundation::setLogSink([&](const std::string& l) { lines.push_back(l); });
    DBHelper db;
    auto rs = db.getOneUser();
    ASSERT_TRUE(rs.next());
    // The row survives without its key: the username is readable and the sealed fields come back
    // empty, so a caller sees an account without credentials, not random bytes.
    EXPECT_EQ(rs.stringForColumn("username"), "erin");
    EXPECT_EQ(rs.stringForColumn("auth"), "");
    EXPECT_EQ(rs.stringForColumn("token"), "");
    for (const auto& l : lines) EXPECT_EQ(l.find("token-e"), std::string::npos);
}

}  // namespace
