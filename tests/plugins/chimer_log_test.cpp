#include "chimer/ping_log.h"

#include "common/calls.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace velloria::plugins {
namespace {

class PingLogFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("ping-log-" + std::to_string(getpid()));
        std::filesystem::create_directory(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string list() const { return folder / "PINGList.csv"; }
    std::string file() const { return folder / "ping.log"; }
    std::string content() const {
        std::ifstream stream(file(), std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }
    /// The log of one run, with "T" for each time.
    std::string shown() const {
        static const QRegularExpression kTime(QStringLiteral("\\d{4}/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d"));
        return QString::fromStdString(content()).replace(kTime, QStringLiteral("T")).toStdString();
    }
    static Server server(const std::string& address, const std::string& name = {}) { return {Address(address), name}; }
    void run(const std::string& end) const { PingLog(list()).write(end); }

    long filesInFolder() const {
        return std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator());
    }

    std::filesystem::path folder;
};

TEST_F(PingLogFile, HasALineAServer) {
    PingLog log(list());
    log.add(server("http://a.example/", "甲"), {true, "Thanks."});
    log.add(server("http://b.example/"), {false, "だめ"});
    EXPECT_FALSE(std::filesystem::exists(file()));
    log.write("2件中1件に送信しました。");
    EXPECT_EQ(shown(), "=== T PING\n"
                       "T\thttp://a.example/\t甲\t完了\tThanks.\n"
                       "T\thttp://b.example/\t\t失敗\tだめ\n"
                       "--- 2件中1件に送信しました。\n");
    EXPECT_EQ(filesInFolder(), 1);
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(file()).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(PingLogFile, KeepsTheRunBefore) {
    run("一");
    EXPECT_EQ(shown(), "=== T PING\n--- 一\n");
    run("二");
    EXPECT_EQ(shown(), "=== T PING\n--- 一\n=== T PING\n--- 二\n");
    run("三");
    EXPECT_EQ(shown(), "=== T PING\n--- 二\n=== T PING\n--- 三\n");
    std::ofstream(file()) << "別のもの\n";
    run("四");
    EXPECT_EQ(shown(), "=== T PING\n--- 四\n");
}

TEST_F(PingLogFile, NothingOfAServerPassesForALineOfOurs) {
    PingLog log(list());
    log.add(server("http://a.example/", "甲\t乙\n=== 丙"),
            {false, "一\r\n=== 二\t三\x1B[2J\x7F\xC2\x85\xE2\x80\xA8\xE2\x80\xAE\xE2\x81\xA6四\xE2\x80\x94"});
    log.write("終");
    EXPECT_EQ(shown(), "=== T PING\n"
                       "T\thttp://a.example/\t甲 乙 === 丙\t失敗\t一  === 二 三 [2J     四\xE2\x80\x94\n"
                       "--- 終\n");
}

TEST_F(PingLogFile, LongWordsAreCutBehindACharacter) {
    std::string words;
    for (int i = 0; i < 300'000; ++i)
        words += "あ";
    PingLog log(list());
    log.add(server("http://a.example/"), {true, words});
    log.write("終");
    std::string kept;
    for (int i = 0; i < 167; ++i)
        kept += "あ";
    EXPECT_NE(shown().find("\t" + kept + "…\n"), std::string::npos) << shown().size();
}

TEST_F(PingLogFile, HasNoPassword) {
    PingLog log(list());
    log.add(server("http://hanako:himitsu@a.example/"), {false, "himitsu: http://hanako:himitsu@a.example/"});
    log.add(server("ftp://hanako:himitsu@a.example/"), {false, "アドレス"});
    log.write("終");
    EXPECT_EQ(content().find("himitsu"), std::string::npos) << content();
}

TEST_F(PingLogFile, ThatCanNotBeWrittenStaysAndIsTold) {
    std::filesystem::create_directory(file());
    std::ofstream(file() + "/kept") << "x";
    try {
        run("3件中2件に送信しました。");
        FAIL();
    } catch (const Error& error) {
        for (const char* part : {"3件中2件に送信しました。", "記録", "ping.log"})
            EXPECT_NE(std::string(error.what()).find(part), std::string::npos) << error.what();
    }
    EXPECT_TRUE(std::filesystem::exists(file() + "/kept"));
    EXPECT_EQ(filesInFolder(), 1);
}

} // namespace
} // namespace velloria::plugins
