#include "publish/ftp_trace.h"

#include "support/print.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;
using namespace velloria::publish;

namespace velloria::tests {
namespace {

class FtpTraces : public ::testing::Test {
protected:
    QStringList lines;
    FtpTrace trace{[this](const QString& line) { lines += line; }};
};

TEST_F(FtpTraces, EachLineTellsWhoseItIs) {
    trace.sent("USER me\r\n");
    trace.received("331 \x95\x5c\r\n");
    trace.received("331 表\r\n");
    trace.remarked("Connected\nAgain\n\n");
    EXPECT_EQ(lines, (QStringList{u"> USER me"_s, u"< 331 表"_s, u"< 331 表"_s, u"* Connected"_s, u"* Again"_s}));
}

TEST_F(FtpTraces, NoPasswordIsSeenWhoeverSaysIt) {
    trace.sent("PASS before it was told\r\n");
    trace.hide(u"s3cret表"_s);
    trace.sent("PASS s3cret\x95\x5c\r\n");
    trace.sent("PASS s3");
    trace.sent("ACCT s3cret\x95\x5c\r\n");
    trace.received("530 s3cret\x95\x5c and s3cret表s3cret表 are wrong\r\n");
    trace.remarked("ftp://u:s3cret表@host\n");
    EXPECT_EQ(lines, (QStringList{u"> PASS ****"_s, u"> PASS ****"_s, u"> PASS ****"_s, u"> ACCT ****"_s,
                                  u"< 530 **** and ******** are wrong"_s, u"* ftp://u:****@host"_s}));
    EXPECT_EQ(trace.shown("530-no\r\n530 s3cret表"), u"530-no 530 ****"_s);
}

TEST_F(FtpTraces, AShortPasswordIsHiddenWhereItIsAWord) {
    trace.hide(u"p"_s);
    trace.hide(u""_s);
    trace.received("230 p: stop 'p' np pp p\r\n");
    trace.hide(u"stop"_s);
    trace.received("unstoppable p\r\n");
    EXPECT_EQ(lines, (QStringList{u"< 230 ****: stop '****' np pp ****"_s, u"< un****pable ****"_s}));
}

TEST_F(FtpTraces, OfTwoSecretsTheLongerGoesFirst) {
    trace.hide(u"word"_s);
    trace.hide(u"password1"_s);
    trace.received("password1 word\r\n");
    EXPECT_EQ(lines, QStringList{u"< **** ****"_s});
}

TEST_F(FtpTraces, NobodyHasToListen) {
    FtpTrace deaf({});
    deaf.sent("NOOP\r\n");
    EXPECT_EQ(deaf.shown("x"), u"x"_s);
}

} // namespace
} // namespace velloria::tests
