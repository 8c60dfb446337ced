#include "chimer/address.h"

#include <gtest/gtest.h>

namespace velloria::plugins {
namespace {

TEST(PingAddress, OnlyTheWebCanBeAsked) {
    for (const char* good : {"http://a.example/RPC2", "https://a.example/", "HTTP://A.example",
                             "http://192.0.2.1:8080/x?y=z", "http://[::1]:80/", "http://user:word@a.example/"})
        EXPECT_EQ(Address(good).problem(), "") << good;
    for (const char* bad :
         {"", "a.example/RPC2", "ftp://a.example/", "file:///etc/passwd", "http://", "mailto:a@b.example", "address",
          "javascript:alert(1)", "http://a.example:99999/", "http://a b.example/", "http://a\x01.example/",
          "dict://127.0.0.1:11211/", "gopher://a.example/"})
        EXPECT_NE(Address(bad).problem(), "") << bad;
}

TEST(PingAddress, TheSamePlaceIsTheSameHoweverItIsTyped) {
    const std::string same = Address("http://ping.example/RPC2").same();
    for (const char* other :
         {"HTTP://Ping.Example/RPC2", "http://ping.example:80/RPC2", "http://ping.example/RPC2#top"})
        EXPECT_EQ(Address(other).same(), same) << other;
    for (const char* other : {"https://ping.example/RPC2", "http://ping.example/rpc2", "http://ping.example:81/RPC2",
                              "http://u@ping.example/RPC2", "http://ping.example/RPC2?a", "http://ping.example/RPC2/"})
        EXPECT_NE(Address(other).same(), same) << other;
    EXPECT_EQ(Address("http://ping.example").same(), Address("http://ping.example/").same());
}

TEST(PingAddress, ALoginIsNeverShown) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {
        {"http://a.example/RPC2?key=1", "http://a.example/RPC2?key=1"},
        {"http://a.example/@user/RPC2", "http://a.example/@user/RPC2"},
        {"http://hanako:himitsu@a.example:81/RPC2", "http://a.example:81/RPC2"},
        {"https://hanako@a.example/", "https://a.example/"},
        {"http://:himitsu@a.example/", "http://a.example/"},
        {"http://hanako:hi%40mitsu@a.example/", "http://a.example/"},
        // Those that can't be asked.
        {"ftp://hanako:himitsu@a.example/", "ftp://***@a.example/"},
        {"hanako:himitsu@a.example", "***@a.example"},
        {"http://hanako:hi/mitsu@a.example/", "http://***@a.example/"},
        {"http://hanako:hi mitsu@a@b/", "http://***@b/"},
    };
    for (const auto& [typed, shown] : cases)
        EXPECT_EQ(Address(typed).shown(), shown) << typed;
}

TEST(PingAddress, APasswordThatComesBackIsHidden) {
    const Address address("http://hanako:hi%40mitsu@a.example/");
    EXPECT_EQ(address.withoutPassword("hi@mitsu, hi%40mitsu and hi@mitsuhi@mitsu"), "***, *** and ******");
    EXPECT_EQ(Address("http://a.example/").withoutPassword("as it is"), "as it is");
    EXPECT_EQ(Address("http://u:*@a.example/").withoutPassword("*"), "***") << "and it ends";
}

} // namespace
} // namespace velloria::plugins
