#include "blog/template_check.h"

#include "blog/good_template.h"

namespace velloria::tests {
namespace {

class TemplateRules : public TemplateCheck {};

TEST_F(TemplateRules, MissesEachKeyThatAPostNeeds) {
    for (const Case& c :
         std::initializer_list<Case>{{{{u"PostURL"_s, kNone}}, "error PostURL=|いつまでも投稿できません"},
                                     {{{u"PostURL"_s, u""_s}}, "error PostURL=|いつまでも投稿できません"},
                                     {{{u"NextURL"_s, kNone}}, "error NextURL=|投稿のたびにURLを尋ねます"},
                                     {{{u"NextURL"_s, u""_s}}, "error NextURL=|「Nothing」と書きます"},
                                     {{{u"VALUE_Title"_s, kNone}}, "error VALUE_Title=|キーがありません"},
                                     {{{u"VALUE_Title"_s, u""_s}}, "error VALUE_Title=|値が空です"},
                                     {{{u"VALUE_Body"_s, kNone}}, "error VALUE_Body=|キーがありません"},
                                     {{{u"VALUE_Post"_s, kNone}}, "error VALUE_Post=|キーがありません"},
                                     {{{u"VALUE_LoginID"_s, kNone}}, "error VALUE_LoginID=|ログインが要るとき"},
                                     {{{u"VALUE_Password"_s, kNone}}, "error VALUE_Password=|ログインが要るとき"},
                                     {{{u"VALUE_Login"_s, kNone}}, "error VALUE_Login=|ログインが要るとき"},
                                     {{{u"ManageURL"_s, kNone}}, "hint ManageURL=|「管理」では何も開きません"},
                                     {{{u"HTML2TXT"_s, kNone}}, "hint HTML2TXT=|変換されずに"}})
        expectOne(c);
    EXPECT_EQ(told(of("[Simple]\r\n" + textWith({}).split('[').last().mid(8))).size(), 1) << "without a name";
}

TEST_F(TemplateRules, AButtonIsNotMissedWhereNoneIsPressed) {
    EXPECT_EQ(told(with({{u"VALUE_Post"_s, kNone}, {u"Type_Post"_s, u"SUBMIT"_s}})), QStringList());
    EXPECT_EQ(told(with({{u"VALUE_Login"_s, kNone}, {u"Type_Login"_s, u"SUBMIT"_s}})), QStringList());
    EXPECT_EQ(told(with({{u"VALUE_Confirm"_s, kNone}})), QStringList());
    const Keys noLogin{{u"VALUE_LoginID"_s, kNone}, {u"VALUE_Password"_s, kNone}, {u"VALUE_Login"_s, kNone}};
    EXPECT_EQ(told(with(noLogin)).size(), 3) << "there is a page to log in";
    expectOne({noLogin + Keys{{u"LoginURL"_s, u"Nothing"_s}}, "hint VALUE_LoginID=|サーバーが自分でIDを尋ねる"});
    EXPECT_EQ(told(with(noLogin + Keys{{u"AutoLoginURL"_s, u"FALSE"_s}})).size(), 3);
}

TEST_F(TemplateRules, KnowsTheWordsOfEachKey) {
    // Words that other elements know, and other cases, are none here.
    for (const Case& c : std::initializer_list<Case>{
             {{{u"AutoLoginURL"_s, u"false"_s}}, "error AutoLoginURL=false|「FALSE」と書いてください"},
             {{{u"AutoLoginURL"_s, u"FALSENAVIGATE"_s}},
              "error AutoLoginURL=FALSENAVIGATE|「FALSERENAVIGATE」の書きまちがい"},
             {{{u"AutoLoginURL"_s, u"RENAVIGATE"_s}}, "error AutoLoginURL=RENAVIGATE|「TRUE」として"},
             {{{u"AutoLoginURL"_s, u""_s}}, "error AutoLoginURL=|「TRUE」として"},
             {{{u"LoginRedirect"_s, u"true"_s}}, "error LoginRedirect=true|「TRUE」と書いてください"},
             {{{u"LoginRedirect"_s, u"FALSERENAVIGATE"_s}}, "error LoginRedirect=FALSERENAVIGATE|「FALSE」として"},
             {{{u"Events"_s, u"1"_s}}, "error Events=1|「FALSE」として"},
             {{{u"Events"_s, u"True"_s}}, "error Events=True|「TRUE」と書いてください"},
             {{{u"Type_Login"_s, u"Submit"_s}}, "error Type_Login=Submit|「SUBMIT」と書いてください"},
             {{{u"Type_Login"_s, u"INDEX"_s}}, "error Type_Login=INDEX|ボタンは押されません"},
             {{{u"Type_Login"_s, u""_s}}, "error Type_Login=|ボタンは押されません"},
             {{{u"Type_Genre"_s, u"select"_s}}, "error Type_Genre=select|「SELECT」と書いてください"},
             {{{u"Type_Genre"_s, u"INPUT"_s}}, "error Type_Genre=INPUT|カテゴリは選ばれません"},
             {{{u"Type_AcceptPing"_s, u"SELECT"_s}}, "error Type_AcceptPing=SELECT|Type_AcceptPing では使えません"},
             {{{u"Type_AcceptPing"_s, u"INPUTCHECKBOX"_s}}, "error Type_AcceptPing=INPUTCHECKBOX|使えません"},
             {{{u"Type_AcceptComment"_s, u"INPUTCHECKBOX"_s}}, "error Type_AcceptComment=INPUTCHECKBOX|使えません"},
             {{{u"Type_AcceptComment"_s, u"DRAFTCLICKNAME"_s}}, "error Type_AcceptComment=DRAFTCLICKNAME|使えません"},
             {{{u"Type_AcceptComment"_s, u"NameSelect"_s}},
              "error Type_AcceptComment=NameSelect|「NAMESELECT」と書いて"},
             {{{u"Type_AcceptPing"_s, u"NAMESELCT"_s}}, "error Type_AcceptPing=NAMESELCT|「NAMESELECT」の書きまちがい"},
             {{{u"Type_AcceptPing"_s, u"RADIO"_s}}, "error Type_AcceptPing=RADIO|ページのまま"},
             {{{u"Type_Title"_s, u"ID"_s}, {u"VALUE_Title"_s, u"3"_s}}, "hint Type_Title=ID|INPUTタグの番号"},
             {{{u"Type_Body"_s, u"textarea"_s}, {u"VALUE_Body"_s, u"0"_s}},
              "error Type_Body=textarea|「TEXTAREA」と書いて"},
             {{{u"Type_Post"_s, u"submit"_s}, {u"VALUE_Post"_s, u"0"_s}}, "error Type_Post=submit|「SUBMIT」と書いて"}})
        expectOne(c);
    // A type of lower case and a name: taken for a place, which it is not.
    EXPECT_EQ(told(with({{u"Type_Title"_s, u"name"_s}})).size(), 2);
    for (const Keys& good : {Keys{{u"AutoLoginURL"_s, u"FALSERENAVIGATE"_s}}, Keys{{u"AutoLoginURL"_s, u"FALSE"_s}},
                             Keys{{u"LoginRedirect"_s, u"RENAVIGATE"_s}}, Keys{{u"Events"_s, u"TRUE"_s}},
                             Keys{{u"AutoLoginURL"_s, kNone}, {u"LoginRedirect"_s, kNone}, {u"Events"_s, kNone}},
                             Keys{{u"Type_LoginID"_s, u"INDEX"_s}, {u"VALUE_LoginID"_s, u"3"_s}},
                             Keys{{u"Type_Title"_s, u"INPUT"_s}, {u"VALUE_Title"_s, u"0"_s}},
                             Keys{{u"Type_Title"_s, u"TEXTAREA"_s}, {u"VALUE_Title"_s, u"1"_s}},
                             Keys{{u"Type_Login"_s, u"INPUT"_s}, {u"VALUE_Login"_s, u"5"_s}},
                             Keys{{u"Type_Post"_s, u"INPUT"_s}, {u"VALUE_Post"_s, u"32767"_s}},
                             Keys{{u"Type_Confirm"_s, u"SUBMIT"_s}, {u"VALUE_Confirm"_s, u"x"_s}},
                             Keys{{u"Type_AcceptPing"_s, u"NAME"_s}, {u"Type_AcceptComment"_s, u""_s}}})
        EXPECT_EQ(told(with(good)), QStringList()) << good.first().first.toStdString();
}

TEST_F(TemplateRules, WantsAPlaceToBeANumberOfSixteenBits) {
    const auto title = [](const QString& value) {
        return Keys{{u"Type_Title"_s, u"INPUT"_s}, {u"VALUE_Title"_s, value}};
    };
    for (const Case& c :
         std::initializer_list<Case>{{title(u"title"_s), "error VALUE_Title=title|番号が要ります"},
                                     {title(u"32768"_s), "error VALUE_Title=32768|32767まで"},
                                     {title(u"-1"_s), "error VALUE_Title=-1|マイナス"},
                                     {title(u"0x1"_s), "error VALUE_Title=0x1|番号が要ります"},
                                     {title(u"1.4"_s), "hint VALUE_Title=1.4|1番として"},
                                     {title(u"１"_s), "hint VALUE_Title=１|1番として"},
                                     {{{u"VALUE_Title"_s, u"3"_s}}, "hint VALUE_Title=3|名前としてさがします"},
                                     {{{u"Type_Login"_s, u"INPUT"_s}}, "error VALUE_Login=in|番号が要ります"},
                                     {{{u"Type_Body"_s, u"TEXTAREA"_s}}, "error VALUE_Body=body|番号が要ります"},
                                     {{{u"Type_LoginID"_s, u"INDEX"_s}}, "error VALUE_LoginID=id|番号が要ります"},
                                     {{{u"Type_Password"_s, u"INPUT"_s}}, "error VALUE_Password=pass|番号が要ります"},
                                     {{{u"Type_Post"_s, u"INPUT"_s}}, "error VALUE_Post=post|番号が要ります"},
                                     {{{u"Type_Confirm"_s, u"INPUT"_s}}, "error VALUE_Confirm=ok|番号が要ります"}})
        expectOne(c);
}

TEST_F(TemplateRules, WantsAFormToBeANumber) {
    for (const Case& c :
         std::initializer_list<Case>{{{{u"FORM_POST"_s, u"post"_s}}, "error FORM_POST=post|0番のフォームとして"},
                                     {{{u"FORM_POST"_s, u"1x"_s}}, "error FORM_POST=1x|1番のフォームとして"},
                                     {{{u"FORM_LOGIN"_s, u"-1"_s}}, "error FORM_LOGIN=-1|マイナス"},
                                     {{{u"FORM_CONFIRM"_s, u"40000"_s}}, "error FORM_CONFIRM=40000|大きすぎます"},
                                     {{{u"FORM_CONFIRM"_s, u""_s}}, "hint FORM_CONFIRM=|0番のフォームとして"}})
        expectOne(c);
    EXPECT_EQ(told(with({{u"FORM_LOGIN"_s, kNone}, {u"FORM_CONFIRM"_s, u"32767"_s}})), QStringList());
}

TEST_F(TemplateRules, KnowsWhatEachSwitchReads) {
    const auto draft = [](const QString& type, const Keys& values) {
        return Keys{{u"VALUE_UnderWrite_Yes"_s, kNone},
                    {u"VALUE_UnderWrite_No"_s, kNone},
                    {u"Type_UnderWrite"_s, type}} +
               values;
    };
    const auto pings = [](const QString& type, const Keys& values) {
        return Keys{{u"Type_AcceptPing"_s, type}} + values;
    };
    const QString yes = u"VALUE_UnderWrite_Yes"_s;
    const QString no = u"VALUE_UnderWrite_No"_s;
    const QString radioYes = u"RADIO_VALUE_UnderWrite_YES"_s;
    const QString radioNo = u"RADIO_VALUE_UnderWrite_No"_s;
    const Keys pingBoth{{u"VALUE_AcceptPing_Yes"_s, u"a"_s}, {u"VALUE_AcceptPing_No"_s, u"b"_s}};
    for (const Case& c : std::initializer_list<Case>{
             {draft(u"SELECT"_s, {{radioYes, u"公開"_s}, {radioNo, u"下書き"_s}}),
              "error VALUE_UnderWrite_Yes=|投稿のたびに、ここでエラー"},
             {draft(u"SELECT"_s, {{yes, u"state"_s}, {radioYes, u"x"_s}, {radioNo, u"x"_s}}),
              "hint RADIO_VALUE_UnderWrite_YES=x|区別がつきません"},
             {draft(u"SELECT"_s, {{yes, u"state"_s}}), "hint RADIO_VALUE_UnderWrite_YES=|区別がつきません"},
             {draft(u"SELECT"_s, {{yes, u"state"_s}, {radioYes, u"公開"_s}}),
              "hint RADIO_VALUE_UnderWrite_No=|しないときは、ページのまま"},
             {draft(u"SELECT"_s, {{yes, u"state"_s}, {radioYes, u""_s}, {radioNo, u"下書き"_s}}),
              "hint RADIO_VALUE_UnderWrite_YES=|するときは、ページのまま"},
             {draft(u"SELECT"_s, {{radioYes, u"公開"_s}}), "error VALUE_UnderWrite_Yes=|ここでエラー"},
             {draft(u"SELECT"_s, {{yes, u"state"_s}, {no, u"1"_s}, {radioYes, u"a"_s}, {radioNo, u"b"_s}}),
              "hint VALUE_UnderWrite_No=1|読まれません"},
             {draft(u"NAMECHECKBOX"_s, {{yes, u"draft"_s}}), "hint VALUE_UnderWrite_No=|反対の意味"},
             {draft(u"NAMECHECKBOX"_s, {{yes, u"draft"_s}, {no, u"on"_s}}), "hint VALUE_UnderWrite_No=on|反対の意味"},
             {draft(u"NAMECHECKBOX"_s, {{no, u"1"_s}}), "error VALUE_UnderWrite_Yes=|要ります"},
             {draft(u"INPUTCHECKBOX"_s, {{yes, u"3"_s}, {no, u"x"_s}, {radioNo, u"1"_s}}),
              "error VALUE_UnderWrite_No=x|番号"},
             {draft(u"INPUTCHECKBOX"_s, {{yes, u"3"_s}, {no, u"4"_s}}), "hint RADIO_VALUE_UnderWrite_No=|反対の意味"},
             {draft(u"NAMESELECT"_s, {{yes, u"a"_s}, {radioYes, u"1"_s}}), "error VALUE_UnderWrite_No=|要ります"},
             {draft(u"INPUTSELECT"_s, {{yes, u"40000"_s}, {no, u"2"_s}, {radioYes, u"1"_s}}),
              "error VALUE_UnderWrite_Yes=40000|32767"},
             {draft(u"DRAFTCLICKNAME"_s, {}), "error VALUE_UnderWrite_Yes=|要ります"},
             {draft(u"DRAFTCLICKINPUT"_s, {{yes, u"save"_s}}), "error VALUE_UnderWrite_Yes=save|番号"},
             {draft(u"DRAFTCLICKINPUT"_s, {}), "error VALUE_UnderWrite_Yes=|要ります"},
             {draft(u"NAME"_s, {{yes, u"a"_s}}), "hint Type_UnderWrite=NAME|読まれません"},
             {draft(kNone, {{yes, u"a"_s}}), "hint Type_UnderWrite=|読まれません"},
             {pings(u"NAMESELECT"_s, pingBoth + Keys{{u"RADIO_VALUE_AcceptPing_YES"_s, u"open"_s}}),
              "hint RADIO_VALUE_AcceptPing_YES=open|読まれません"},
             {pings(u"NAMECHECKBOX"_s, {{u"VALUE_AcceptPing_Yes"_s, u"ping"_s}}),
              "hint VALUE_AcceptPing_No=|反対の意味"}})
        expectOne(c);
    for (const Keys& good : {draft(u"DRAFTCLICKNAME"_s, {{yes, u"save"_s}}),
                             draft(u"SELECT"_s, {{yes, u"state"_s}, {radioYes, u"公開"_s}, {radioNo, u"下書き"_s}}),
                             draft(u"INPUTCHECKBOX"_s, {{yes, u"3"_s}, {no, u"4"_s}, {radioNo, u"1"_s}}),
                             draft(u"NAMESELECT"_s, {{yes, u"a"_s}, {no, u"b"_s}, {radioYes, u"1"_s}}),
                             draft(u"INPUTSELECT"_s, {{yes, u"1"_s}, {no, u"2"_s}, {radioNo, u"1"_s}}),
                             draft(kNone, {}), pings(u"NAMESELECT"_s, pingBoth)})
        EXPECT_EQ(told(with(good)), QStringList()) << good.back().first.toStdString();
}

TEST_F(TemplateRules, FollowsEachAddress) {
    const QString login = u"LoginURL"_s;
    for (const Case& c : std::initializer_list<Case>{
             {{{u"PostURL"_s, u"javascript:alert(1)"_s}}, "error PostURL=javascript:alert(1)|http と https"},
             {{{u"PostURL"_s, u"file:///etc/passwd"_s}}, "error PostURL=file:///etc/passwd|http と https"},
             {{{u"PostURL"_s, u"required"_s}}, "error PostURL=required|「Required」と書いてください"},
             {{{u"PostURL"_s, u"Nothing"_s}}, "error PostURL=Nothing|使えません"},
             {{{u"PostURL"_s, u"http://me:secret@a.example/"_s}},
              "hint PostURL=http://me:secret@a.example/|パスワード"},
             {{{u"ManageURL"_s, u"data:text/html,a"_s}}, "error ManageURL=data:text/html,a|http と https"},
             {{{u"ManageURL"_s, u"REQUIRED"_s}}, "error ManageURL=REQUIRED|「Required」と書いてください"},
             {{{login, u"ftp://a.example/"_s}}, "error LoginURL=ftp://a.example/|http と https"},
             {{{u"PostURL"_s, u"http://a.example/"_s}, {login, u"http://a.example/"_s}},
              "hint LoginURL=http://a.example/|PostURL と同じ"},
             {{{login, u"Required"_s}}, "error LoginURL=Required|使えません"},
             {{{login, u"nothing"_s}}, "error LoginURL=nothing|「Nothing」と書いてください"},
             {{{login, u"http://a.example"_s}}, "hint LoginURL=http://a.example|「http://a.example/」"},
             {{{login, u"a.example/login"_s}}, "hint LoginURL=a.example/login|「http://a.example/login」"},
             {{{login, u"http://A.example/"_s}}, "hint LoginURL=http://A.example/|「http://a.example/」"},
             {{{login, u"Nothing"_s}, {u"AutoLoginURL"_s, u"FALSE"_s}}, "error LoginURL=Nothing|URLがありません"},
             {{{login, kNone}, {u"AutoLoginURL"_s, u"FALSERENAVIGATE"_s}}, "error LoginURL=|URLがありません"},
             {{{login, u"Nothing"_s}, {u"CheckObject"_s, kNone}}, "hint CheckObject=|フォームの数だけ"},
             {{{u"NextURL"_s, u"nothing"_s}}, "error NextURL=nothing|「Nothing」と書いてください"},
             {{{u"NextURL"_s, u"Required"_s}}, "hint NextURL=Required|VALUE_Next がない"},
             {{{u"NextURL"_s, u"/post"_s}, {u"VALUE_Next"_s, u"Nothing"_s}}, "hint NextURL=/post|VALUE_Next がない"},
             {{{u"VALUE_Next"_s, u"next"_s}}, "error VALUE_Next=next|「Nothing」という文字"},
             {{{u"NextURL"_s, u"/post"_s}, {u"VALUE_Next"_s, u"NOTHING"_s}},
              "error VALUE_Next=NOTHING|「Nothing」と書いて"},
             {{{u"NextURL"_s, u"/post"_s}, {u"VALUE_Next"_s, u"next"_s}, {u"Type_Next"_s, u"INPUT"_s}},
              "error VALUE_Next=next|番号"}})
        expectOne(c);
    for (const Keys& good : {Keys{{u"PostURL"_s, u"Required"_s}}, Keys{{u"PostURL"_s, u"http://127.0.0.1:8090/post"_s}},
                             Keys{{login, u"Nothing"_s}}, Keys{{login, u""_s}}, Keys{{u"CheckObject"_s, kNone}},
                             Keys{{login, u"http://a.example/l?a=%20b"_s}, {u"AutoLoginURL"_s, u"FALSE"_s}},
                             Keys{{u"NextURL"_s, u"Required"_s}, {u"VALUE_Next"_s, u"next"_s}},
                             Keys{{u"NextURL"_s, u"/post"_s}, {u"VALUE_Next"_s, u"next"_s}}})
        EXPECT_EQ(told(with(good)), QStringList()) << good.first().second.toStdString();
}

TEST_F(TemplateRules, KnowsTheKeysThatGoTogether) {
    for (const Case& c : std::initializer_list<Case>{
             {{{u"Type_Genre"_s, u"NAME"_s}}, "error VALUE_Genre2=|Type_Genre が「NAME」"},
             {{{u"VALUE_Genre2"_s, u"g"_s}}, "hint VALUE_Genre2=g|NAME"},
             {{{u"VALUE_Genre"_s, kNone}, {u"VALUE_Genre2"_s, u"g"_s}}, "hint VALUE_Genre2=g|VALUE_Genre がない"},
             {{{u"VALUE_Genre"_s, kNone}, {u"Type_Genre"_s, u"NAME"_s}}, "hint Type_Genre=NAME|VALUE_Genre がない"},
             {{{u"VALUE_Confirm"_s, kNone}, {u"Type_Confirm"_s, u"SUBMIT"_s}},
              "error Type_Confirm=SUBMIT|送信されません"},
             {{{u"VALUE_Confirm"_s, kNone}, {u"Type_Confirm"_s, u"INPUT"_s}}, "hint Type_Confirm=INPUT|使われません"},
             {{{u"VALUE_Body"_s, u"title"_s}}, "error VALUE_Body=title|同じ要素"}})
        expectOne(c);
    EXPECT_EQ(told(with({{u"Type_Genre"_s, u"NAME"_s}, {u"VALUE_Genre2"_s, u"g"_s}})), QStringList());
    EXPECT_EQ(told(with({{u"Type_Title"_s, u"INPUT"_s},
                         {u"VALUE_Title"_s, u"0"_s},
                         {u"Type_Body"_s, u"TEXTAREA"_s},
                         {u"VALUE_Body"_s, u"0"_s}})),
              QStringList());
}

TEST_F(TemplateRules, LooksForTheConversionBesideTheProgram) {
    expectOne({{{u"HTML2TXT"_s, u"nowhere"_s}}, "hint HTML2TXT=nowhere|nowhere.ini"});
    for (const QString& name : {u"../HTML2TXT"_s, u"/etc/passwd"_s, u"a\\b"_s, u"C:x"_s, u".."_s})
        expectOne({{{u"HTML2TXT"_s, name}}, qUtf8Printable(u"error HTML2TXT=%1|フォルダ"_s.arg(name))});
    expectOne({{{u"HTML2TXT"_s, u"HTML2TXT.ini"_s}}, "error HTML2TXT=HTML2TXT.ini|「.ini」を付けずに"});
    EXPECT_EQ(told(with({{u"HTML2TXT"_s, u"HTML2TXT_RSS"_s}})), QStringList());
}

TEST_F(TemplateRules, TellsOfTheServicesWithRulesOfTheirOwn) {
    const auto named = [](const QString& name, const Keys& changes) {
        return textWith(changes).replace(platform::toCodePage(u"テストのブログ"), platform::toCodePage(name));
    };
    EXPECT_TRUE(
        told(of(named(u"アメーバブログ"_s, {}))).join(u""_s).startsWith(u"hint Blog=アメーバブログ この名前では"_s));
    const QStringList found = told(of(named(u"Yahoo!ブログ"_s, {{u"VALUE_Post"_s, kNone}})));
    ASSERT_EQ(found.size(), 1) << "a button is not needed";
    EXPECT_TRUE(found[0].contains(u"submitAll()"_s));
}

} // namespace
} // namespace velloria::tests
