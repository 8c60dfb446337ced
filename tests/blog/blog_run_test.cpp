#include "blog/blog_post.h"
#include "blog/blog_posting.h"
#include "blog/blog_protocol.h"
#include "blog/posted_entries.h"
#include "core/blog_keys.h"
#include "core/files.h"
#include "core/site_keys.h"
#include "support/faulty_disk.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace velloria::tests {
namespace {

namespace rows = core::keys::blog_user;
using platform::Failure;

const QString kDone = u"日記投稿完了！画像ファイルは手動でアップロードして下さい。"_s;
const QString kDoneBox = u"information: Blog投稿完了！\r\n画像ファイルは手動でアップロードしてください。"_s;
const QString kTimeOutBox = u"critical: Blog投稿失敗！\r\nタイムアウト(60秒)です。"_s;

class BlogRun : public BlogPosting {
protected:
    /// Every field that a template can name, so that each stage has a call of its own.
    void useEverything() {
        page.isLoggedIn = false;
        addField({.tag = u"SELECT"_s, .name = u"genre"_s, .options = {u"一般"_s, u"旅"_s}});
        for (const QString& name : {u"UnderWrite"_s, u"AcceptComment"_s, u"AcceptPing"_s}) {
            addField({.name = name, .type = u"checkbox"_s});
            keys[u"Type_"_s + name] = u"NAMECHECKBOX"_s;
            keys[u"VALUE_%1_Yes"_s.arg(name)] = name;
            keys[u"VALUE_%1_No"_s.arg(name)] = u"1"_s;
        }
        keys[u"VALUE_Genre"_s] = u"genre"_s;
        keys[u"VALUE_Confirm"_s] = u"yes"_s;
        page.documents[doneUrl].forms = {{{{.name = u"yes"_s, .type = u"submit"_s}}}};
    }
    /// Throws at the n-th call that begins so, 1 the first one.
    void throwAt(const QString& begin, int n, const std::function<void()>& thrower) {
        page.beforeCall = [this, begin, n, thrower](const QString& call) {
            if (call.startsWith(begin) && page.calls(begin).size() == n)
                thrower();
        };
    }
};

TEST_F(BlogRun, TakesItsStepsInOrder) {
    useEverything();
    post();
    expectPosted();
    EXPECT_EQ(page.done, QStringList({u"stop"_s,
                                      u"begin"_s,
                                      u"front"_s,
                                      u"navigate http://blog.test/post"_s,
                                      u"wait 30000"_s,
                                      u"location"_s,
                                      u"location"_s,
                                      u"forms"_s,
                                      u"set name=id form=0"_s,
                                      u"set name=pass form=0"_s,
                                      u"click name=in form=0"_s,
                                      u"wait 30000"_s,
                                      u"location"_s,
                                      u"location"_s,
                                      u"forms"_s,
                                      u"has name=check form=1"_s,
                                      u"has anywhere=genre"_s,
                                      u"set name=title form=1"_s,
                                      u"set name=body form=1"_s,
                                      u"options anywhere=genre"_s,
                                      u"select 1 anywhere=genre"_s,
                                      u"check name=UnderWrite form=1"_s,
                                      u"check name=AcceptComment form=1"_s,
                                      u"check name=AcceptPing form=1"_s,
                                      u"click name=send form=1"_s,
                                      u"wait 30000"_s,
                                      u"location"_s,
                                      u"click name=yes form=0"_s,
                                      u"end"_s}));
    EXPECT_EQ(told(), QStringList({u"status: 試験ブログに接続中"_s, u"status: 試験ブログにログイン中"_s,
                                   u"status: 試験ブログに投稿中"_s, u"status: "_s + kDone,
                                   u"message: Blog投稿完了！\r\n画像ファイルは手動でアップロードしてください。"_s}));
    EXPECT_EQ(boxTitles(), QSet<QString>{u"Velloria"_s});
}

TEST_F(BlogRun, TellsThatItConnectsBeforeItWaits) {
    QString status;
    page.beforeCall = [&](const QString& call) {
        if (call == u"wait 30000"_s && status.isEmpty())
            status = lastStatus();
    };
    post();
    EXPECT_EQ(status, u"試験ブログに接続中"_s);
}

TEST_F(BlogRun, GivesEachPageItsTime) {
    EXPECT_EQ(blog::BlogPost::kWaitLimit, std::chrono::seconds(30));
    writeTemplate();
    blog::BlogPost(run, page, std::chrono::milliseconds(7)).PostBlog(blogName, entry);
    EXPECT_EQ(page.calls(u"wait"_s), QStringList(2, u"wait 7"_s));
}

TEST_F(BlogRun, TellsThePageWhetherItRaisesEvents) {
    bool raisesEvents = true;
    page.beforeCall = [&](const QString& call) {
        if (call.startsWith(u"wait"_s))
            raisesEvents = page.run.raisesEvents;
    };
    post();
    EXPECT_FALSE(raisesEvents);
    keys[u"Events"_s] = u"TRUE"_s;
    post();
    EXPECT_TRUE(raisesEvents);
}

// What can go wrong, stage by stage.

struct Refusal {
    QString call;
    int n;
    QString stage;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.call.toStdString() << " no. " << refusal.n;
}

class BlogRunRefusal : public BlogRun, public ::testing::WithParamInterface<Refusal> {
protected:
    BlogRunRefusal() { useEverything(); }
    void expectEnd(const QString& reason) {
        post();
        expectStage(GetParam().stage);
        EXPECT_TRUE(protocol().split(u'\n').last().endsWith(reason)) << protocol().toStdString();
        EXPECT_EQ(boxes().size(), 1);
        EXPECT_FALSE(page.isRunning);
        EXPECT_EQ(blog::lastPost(session, entry.day, entry.number, blogName), std::nullopt);
    }
};

TEST_P(BlogRunRefusal, IsToldByTheStageThatItBelongsTo) {
    throwAt(GetParam().call, GetParam().n, [] { throw Failure(u"できません。"_s, {}, u"理由"_s); });
    expectEnd(u"できません。 (理由)"_s);
}

TEST_P(BlogRunRefusal, MayBeOfAnyType) {
    throwAt(GetParam().call, GetParam().n, [] { throw std::runtime_error("out of order"); });
    expectEnd(u"out of order"_s);
    throwAt(GetParam().call, GetParam().n, [] { throw 7; });
    page.done.clear();
    page.isLoggedIn = false;
    desk.events = {};
    desk.details.clear();
    expectEnd(u"不明なエラーが起こりました。"_s);
}

INSTANTIATE_TEST_SUITE_P(
    EachCall, BlogRunRefusal,
    ::testing::Values(
        Refusal{u"stop"_s, 1, u"初期化エラー"_s}, Refusal{u"begin"_s, 1, u"Blog接続処理エラー"_s},
        Refusal{u"front"_s, 1, u"Blog接続処理エラー"_s}, Refusal{u"navigate"_s, 1, u"Blog接続処理エラー"_s},
        Refusal{u"wait"_s, 1, u"Blog接続処理エラー"_s}, Refusal{u"location"_s, 2, u"ログイン状態確認エラー"_s},
        Refusal{u"forms"_s, 1, u"ログイン状態確認エラー"_s}, Refusal{u"set name=id"_s, 1, u"ログイントライエラー"_s},
        Refusal{u"set name=pass"_s, 1, u"ログイントライエラー"_s},
        Refusal{u"click name=in"_s, 1, u"ログイントライエラー"_s}, Refusal{u"wait"_s, 2, u"ログイントライエラー"_s},
        Refusal{u"forms"_s, 2, u"ログイン状態確認エラー"_s},
        Refusal{u"has name=check"_s, 1, u"ログイン状態確認エラー"_s},
        Refusal{u"has anywhere=genre"_s, 1, u"ログイン状態確認エラー"_s},
        Refusal{u"set name=title"_s, 1, u"タイトル挿入エラー"_s}, Refusal{u"set name=body"_s, 1, u"本文挿入エラー"_s},
        Refusal{u"options"_s, 1, u"カテゴリ/ジャンル挿入エラー"_s},
        Refusal{u"select"_s, 1, u"カテゴリ/ジャンル挿入エラー"_s},
        Refusal{u"check name=UnderWrite"_s, 1, u"公開設定エラー"_s},
        Refusal{u"check name=AcceptComment"_s, 1, u"コメント受け入れ設定エラー"_s},
        Refusal{u"check name=AcceptPing"_s, 1, u"トラックバック受け入れ設定エラー"_s},
        Refusal{u"click name=send"_s, 1, u"投稿ボタンクリックエラー"_s},
        Refusal{u"wait"_s, 3, u"投稿ボタンクリックエラー"_s},
        Refusal{u"click name=yes"_s, 1, u"確認画面クリックエラー"_s}));

TEST_F(BlogRun, ThePageThatIsGoneWhenAllIsDoneIsNoFailure) {
    // The last look is for the protocol alone.
    throwAt(u"location"_s, 4, [] { throw Failure(u"ページが終わりました。"_s, {}, {}); });
    post();
    expectPosted();
    EXPECT_TRUE(protocol().contains(u"ページが終わりました。"_s));
    EXPECT_TRUE(blog::lastPost(session, entry.day, entry.number, blogName));
}

TEST_F(BlogRun, APageThatDoesNotComeEndsIt) {
    page.documents.remove(postUrl);
    post();
    EXPECT_EQ(boxes(), QStringList{kTimeOutBox});
    EXPECT_EQ(statuses(), QStringList({u"試験ブログに接続中"_s, u"日記投稿失敗！"_s}));
    EXPECT_EQ(desk.details, QStringList{blog::lastProtocol(session).join(u"\r\n"_s)});
    EXPECT_FALSE(page.isRunning);
    EXPECT_EQ(page.done.last(), u"end"_s);
}

TEST_F(BlogRun, AnAnswerThatDoesNotComeEndsItAndIsNotRemembered) {
    useEverything();
    page.documents.remove(doneUrl);
    post();
    EXPECT_EQ(boxes(), QStringList{kTimeOutBox});
    EXPECT_EQ(lastStatus(), u"日記投稿失敗！"_s);
    EXPECT_FALSE(page.done.contains(u"click name=yes form=0"_s));
    EXPECT_FALSE(exists(core::files::kBlogPosts.in(session)));
}

TEST_F(BlogRun, TheEndOfTheProgramEndsItWithoutABox) {
    for (int wait = 1; wait <= 3; ++wait) {
        desk.events = {};
        page.done.clear();
        page.isLoggedIn = false;
        page.isProgramEnding = false;
        throwAt(u"wait"_s, wait, [this] { page.isProgramEnding = true; });
        post();
        EXPECT_EQ(boxes(), QStringList());
        EXPECT_EQ(lastStatus(), u"日記投稿失敗！"_s);
        EXPECT_EQ(page.calls(u"wait"_s).size(), wait);
        EXPECT_FALSE(page.isRunning);
        EXPECT_TRUE(protocol().contains(u"プログラムの終了"_s));
    }
    EXPECT_FALSE(exists(core::files::kBlogPosts.in(session)));
}

TEST_P(BlogRunRefusal, OfAProgramThatEndsIsNoBox) {
    throwAt(GetParam().call, GetParam().n, [] { throw blog::ProgramEnds(); });
    post();
    EXPECT_EQ(boxes(), QStringList());
    EXPECT_EQ(lastStatus(), u"日記投稿失敗！"_s);
    EXPECT_TRUE(protocol().endsWith(u"プログラムの終了のため中止しました。"_s));
    EXPECT_FALSE(page.isRunning);
    EXPECT_FALSE(exists(core::files::kBlogPosts.in(session)));
}

TEST_F(BlogRun, AddressesThatAreNotOfTheWebAreRefusedByTheirStage) {
    for (const QString& address : {u"javascript:document.write('x')"_s, u"file:///etc/passwd"_s, u"data:text/html,x"_s,
                                   u"about:blank"_s, u"http://"_s, u"Nothing:"_s}) {
        keys[u"PostURL"_s] = address;
        desk.details.clear();
        post();
        expectStage(u"Blog接続処理エラー"_s);
        EXPECT_TRUE(protocol().contains(u"http と https"_s));
        EXPECT_FALSE(protocol().contains(u"document.write"_s));
    }
    EXPECT_EQ(page.calls(u"navigate"_s), QStringList());
}

// What the answer of the server may be.

TEST_F(BlogRun, AnErrorPageAsAnswerIsToldInTheDetailsAndNotRemembered) {
    page.documents[doneUrl].problem = u"HTTP 500"_s;
    post();
    EXPECT_EQ(boxes(), QStringList{kDoneBox});
    EXPECT_EQ(lastStatus(), kDone);
    ASSERT_EQ(desk.details.size(), 1);
    EXPECT_TRUE(desk.details[0].contains(u"HTTP 500"_s));
    EXPECT_FALSE(exists(core::files::kBlogPosts.in(session)));
}

TEST_F(BlogRun, TheAnswerToTheFormCountsAndNotWhatFollowsIt) {
    useEverything();
    page.documents[doneUrl].problem = u"HTTP 500"_s;
    throwAt(u"click name=yes"_s, 1, [this] { page.documents[doneUrl].problem.clear(); });
    post();
    EXPECT_EQ(desk.details.size(), 1);
    EXPECT_FALSE(exists(core::files::kBlogPosts.in(session)));
}

TEST_F(BlogRun, APageThatEmptiedWhatItSentIsToldOf) {
    page.isEmptying = true;
    post();
    EXPECT_EQ(boxes(), QStringList{kDoneBox});
    const QStringList told = statuses();
    ASSERT_GE(told.size(), 2);
    EXPECT_EQ(told[told.size() - 2], kDone);
    EXPECT_TRUE(told.last().contains(u"本文を空にして送りました"_s));
    ASSERT_EQ(desk.details.size(), 1);
    EXPECT_TRUE(desk.details[0].contains(u"本文を空にして送りました"_s));
    EXPECT_TRUE(blog::lastPost(session, entry.day, entry.number, blogName)); // it stands there, as little as it holds
}

TEST_F(BlogRun, AnErrorOnTheWayIsNoErrorOfThePost) {
    page.documents[postUrl].problem = u"HTTP 404"_s;
    post();
    expectPosted();
    EXPECT_TRUE(protocol().contains(u"HTTP 404"_s));
}

// The memory of posts.

TEST_F(BlogRun, ASecondPostOfAnEntryIsToldAndGoesOn) {
    post();
    EXPECT_EQ(statuses().size(), 3);
    entry.title = u"新しい題"_s;
    setNow(u"2004/05/07 10:00:00"_s);
    desk.events = {};
    post();
    EXPECT_EQ(statuses(), QStringList({u"試験ブログに接続中"_s,
                                       u"この日記は 2004/05/06 08:05:09 に「日記の題」としてtestへ投稿済みです。"_s,
                                       u"試験ブログに投稿中"_s, kDone}));
    EXPECT_EQ(boxes(), QStringList{kDoneBox});
    const auto last = blog::lastPost(session, entry.day, entry.number, blogName);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->title, u"新しい題"_s);
    EXPECT_EQ(last->time, u"2004/05/07 10:00:00"_s);
}

TEST_F(BlogRun, WhatIsUnusualIsNoticedAndNotALineLikeOthers) {
    class Noticing : public ScriptedDesk {
    public:
        QStringList noticed;
        void notice(const QString& text) override { noticed += text; }
    } noticing;
    post();
    page.isEmptying = true;
    blog::BlogPost({session, clock, noticing}, page).PostBlog(blogName, entry);
    ASSERT_EQ(noticing.noticed.size(), 2);
    EXPECT_TRUE(noticing.noticed[0].contains(u"投稿済み"_s));
    EXPECT_TRUE(noticing.noticed[1].contains(u"本文を空にして"_s));
}

TEST_F(BlogRun, AnotherEntryOrBlogIsNoSecondPost) {
    post();
    desk.events = {};
    entry.number = 2;
    post();
    entry.number = 1;
    entry.day = u"2004/05/07"_s;
    post();
    EXPECT_FALSE(statuses().join(u'\n').contains(u"投稿済み"_s));
}

TEST_F(BlogRun, APostIsRememberedBeforeItsBox) {
    class Watching : public ScriptedDesk {
    public:
        std::function<bool()> isRemembered;
        bool wasRemembered = false;

    protected:
        void record(const QJsonObject& event) override {
            wasRemembered = wasRemembered || (event[u"event"_s] == u"message"_s && isRemembered());
            ScriptedDesk::record(event);
        }
    } watching;
    watching.isRemembered = [this] { return exists(core::files::kBlogPosts.in(session)); };
    writeTemplate();
    blog::BlogPost({session, clock, watching}, page).PostBlog(blogName, entry);
    EXPECT_TRUE(watching.wasRemembered);
}

TEST_F(BlogRun, APostThatCanNotBeRememberedSucceededAllTheSame) {
    ASSERT_TRUE(QDir().mkpath(core::files::kBlogPosts.in(session)));
    post();
    EXPECT_EQ(boxes(), QStringList{kDoneBox});
    const QStringList told = statuses();
    ASSERT_EQ(told.size(), 4);
    EXPECT_EQ(told[2], kDone);
    EXPECT_TRUE(told[3].startsWith(u"投稿しましたが、投稿の記録を残せませんでした"_s));
    EXPECT_EQ(desk.details.size(), 1);
}

TEST_F(BlogRun, AFullDiskLeavesThePostDone) {
    writeTemplate();
    FaultyDisk disk(session.UserPath);
    disk.failAt(Fault::FullDisk, 1);
    blog::BlogPost(run, page).PostBlog(blogName, entry);
    EXPECT_TRUE(disk.hasFailed());
    EXPECT_EQ(boxes(), QStringList{kDoneBox});
    EXPECT_EQ(statuses()[2], kDone);
    EXPECT_EQ(field(u"title"_s).value, entry.title);
}

// The protocol.

TEST_F(BlogRun, TheProtocolTellsEachStepAndNoSecret) {
    useEverything();
    keys[u"PostURL"_s] = u"http://himegimi:hiraku@blog.test/post?key=kagi#ato"_s;
    page.documents[keys[u"PostURL"_s]] = page.documents[postUrl];
    page.element(loginUrl, 0, u"in"_s).leadsTo = {keys[u"PostURL"_s]};
    entry.title = u"題の秘密"_s;
    entry.body = u"本文の秘密"_s;
    page.documents[keys[u"PostURL"_s]].forms[1].elements[4].options += u"ページの秘密"_s;
    post();
    expectPosted();
    const QString told = protocol();
    for (const QString& secret :
         {u"hanako"_s, u"himitsu"_s, u"秘密"_s, u"hiraku"_s, u"himegimi"_s, u"kagi"_s, u"ato"_s, u"旅"_s, u"一般"_s})
        EXPECT_FALSE(told.contains(secret)) << secret.toStdString();
    for (const QString& step :
         {u"テンプレート: test"_s, u"公開: はい"_s, u"段階: 初期化エラー"_s, u"開くページ: http://blog.test/post\n"_s,
          u"ページが届きました: http://blog.test/login"_s, u"フォームの数: 1。"_s,
          u"VALUE_LoginID (フォーム 0 の「id」)"_s, u"VALUE_Login (フォーム 0 の「in」)"_s,
          u"フォームの数: 2。投稿画面です。"_s, u"VALUE_Genre の要素があります。"_s, u"段階: タイトル挿入エラー"_s,
          u"VALUE_Title (フォーム 1 の「title」)"_s, u"VALUE_Genre (「genre」) の選択肢 1 を選びます。"_s,
          u"VALUE_UnderWrite_Yes (フォーム 1 の「UnderWrite」) をオン"_s,
          u"VALUE_Post (フォーム 1 の「send」) をクリック"_s, u"VALUE_Confirm"_s, u"投稿しました。"_s})
        EXPECT_TRUE(told.contains(step)) << step.toStdString();
}

TEST_F(BlogRun, ADiskThatRefusesTheProtocolDoesNotHinderTheRun) {
    ASSERT_TRUE(QDir().mkpath(core::files::kBlogLog.in(session)));
    post();
    expectPosted();
    keys[u"VALUE_Title"_s] = u"missing"_s;
    post();
    EXPECT_EQ(boxes().last(), u"critical: エラーが発生しました。\r\nError_Code:タイトル挿入エラー"_s);
    EXPECT_TRUE(desk.details.last().contains(u"VALUE_Title (フォーム 1 の「missing」)"_s));
}

// Other commands run while it waits.

TEST_F(BlogRun, HoldsWhatItBeganWith) {
    useEverything();
    setUser(rows::kPassword, u""_s);
    setSetting(core::keys::blog::kStatus, u"1"_s);
    desk.answers = {u"aikotoba"_s};
    const core::Session before = session;
    const blog::BlogEntry given = entry;
    throwAt(u"wait"_s, 1, [this] {
        QFile::remove(templatePath());
        QFile::remove(path(u"HTML2TXT.ini"_s));
        setSetting(core::keys::blog::kStatus, u"0"_s);
        session.DataPath = path(u"elsewhere/"_s);
        session.UserPath = path(u"elsewhere/"_s);
        session.MyPath = path(u"elsewhere/"_s);
        session.BlogIniFile = path(u"elsewhere/Blog.ini"_s);
        entry = {};
    });
    post();
    EXPECT_EQ(lastStatus(), kDone);
    EXPECT_FALSE(exists(path(u"elsewhere"_s)));
    session = before;
    EXPECT_EQ(user(rows::kPassword), u"aikotoba"_s);
    EXPECT_EQ(field(u"title"_s).value, given.title);
    EXPECT_FALSE(field(u"body"_s).value.isEmpty());
    EXPECT_TRUE(field(u"UnderWrite"_s).isChecked);
    EXPECT_TRUE(blog::lastPost(session, given.day, given.number, blogName));
    EXPECT_TRUE(protocol().contains(u"投稿しました。"_s));
}

TEST_F(BlogRun, APageThatThePersonOpensMeanwhileIsTheAwaitedOne) {
    const QString other = u"http://other.test/"_s;
    page.documents[other] = page.documents[postUrl];
    throwAt(u"wait"_s, 1, [&] { page.navigate(QUrl(other)); });
    post();
    expectPosted();
    EXPECT_EQ(page.element(other, 1, u"title"_s).value, entry.title);
}

TEST_F(BlogRun, ThatComesTwiceIsTwoPosts) {
    post();
    post();
    EXPECT_EQ(page.calls(u"click name=send"_s).size(), 2);
    EXPECT_EQ(bytesOf(core::files::kBlogPosts.in(session)).count('\n'), 2);
}

} // namespace
} // namespace velloria::tests
