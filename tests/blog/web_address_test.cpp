#include "blog/web_address.h"

#include "platform/failure.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace velloria::tests {
namespace {

TEST(WebAddress, IsOfTheWebAlone) {
    for (const QString& address :
         {u"http://127.0.0.1:8090/post?a=b#c"_s, u"HTTPS://example.com/"_s, u" http://example.com "_s})
        EXPECT_NO_THROW(blog::webAddress(address)) << address.toStdString();
    for (const QString& address :
         {u"javascript:alert(1)"_s, u"JavaScript:alert(1)//"_s, u"file:///etc/passwd"_s, u"data:text/html,a"_s,
          u"ftp://example.com/"_s, u"view-source:http://example.com/"_s, u"about:blank"_s, u"http://"_s, u""_s,
          u"Required"_s + u":"_s, u"javascript:8//x"_s, u"blob:http://example.com/1"_s})
        EXPECT_THROW(blog::webAddress(address), platform::Failure) << address.toStdString();
}

TEST(WebAddress, WithoutASchemeIsOfTheWeb) {
    EXPECT_EQ(blog::webAddress(u"example.com/post"_s), QUrl(u"http://example.com/post"_s));
    EXPECT_EQ(blog::webAddress(u"localhost:8090/post"_s), QUrl(u"http://localhost:8090/post"_s));
    EXPECT_EQ(blog::webAddress(u"127.0.0.1:8090"_s), QUrl(u"http://127.0.0.1:8090"_s));
}

TEST(WebAddress, IsToldWithoutItsSecrets) {
    EXPECT_EQ(blog::addressForProtocol(QUrl(u"http://user:secret@example.com:81/a/b.php?pass=secret#secret"_s)),
              u"http://example.com:81/a/b.php"_s);
    EXPECT_EQ(blog::addressForProtocol(QUrl(u"data:text/html,secret"_s)), u"data:"_s);
    EXPECT_EQ(blog::addressForProtocol(QUrl(u"javascript:secret()"_s)), u"javascript:"_s);
}

} // namespace
} // namespace velloria::tests
