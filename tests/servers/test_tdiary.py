"""Entries that go to tDiary from the windows: what is told, and what the diary has of them."""

import tempfile
import time
import unittest
from datetime import datetime, timedelta

from blog_home import DONE, FAILED_STATUS, PATIENCE_SECONDS, BlogTest, stage
from blog_servers import TDiary, require_blog_servers

USER, PASSWORD = "花子", "himitsu「言葉」"


def setUpModule():
    require_blog_servers()


class TDiaryTest(BlogTest):
    blog = "tDiary"

    def setUp(self):
        """A test is of one day."""
        super().setUp()
        now = datetime.now()
        left = (datetime.combine(now.date() + timedelta(days=1), datetime.min.time()) - now).total_seconds()
        if left < 2 * PATIENCE_SECONDS:
            time.sleep(left + 1)

    def serve(self, *login):
        work = self.enterContext(tempfile.TemporaryDirectory(prefix="velloria-blog-"))
        self.server = self.enterContext(TDiary(work, *login))
        self.user = {"PostURL": self.server.url + "update.rb"}
        return self.enterContext(self.desktop())

    def today(self):
        """The one day that its files hold."""
        (day,) = self.server.days().values()
        return day

    def test_an_entry_is_one_section_and_a_second_post_another(self):
        desktop = self.serve()
        told = self.must_post(desktop, "海まで", "<P>一行目<BR>\r\n二行目</P>\r\n\r\n<P>&amp; \"次\"</P>")
        self.assertEqual(told.boxes, [DONE])
        self.assertEqual([text for text in told.texts("status") if text.startswith("tDiary")],
                         ["tDiaryに接続中", "tDiaryに投稿中"])
        body = "<P>一行目<BR>二行目</P><P>& \"次\"</P>\n\n"
        self.assertEqual(self.today(), self.today() | {
            "Date": time.strftime("%Y%m%d"), "Title": "海まで", "Visible": "true", "body": body})
        self.assertIn(body.strip(), self.server.made_page())
        told = desktop.take(blog="tDiary")
        self.assertEqual(told.boxes, [DONE])
        self.assertTrue([text for text in told.texts("status") if "としてtDiaryへ投稿済みです。" in text], told)
        self.assertEqual(self.today()["body"], body * 2)
        self.assertEqual(self.server.made_page().count('<div class="section">'), 2)
        self.assertEqual(len(self.posted()), 2)

    def test_a_draft_is_a_day_that_is_not_shown(self):
        desktop = self.serve()
        self.must_post(desktop, "下書き", flags={"Status": 0})
        self.assertEqual((self.today()["Title"], self.today()["Visible"]), ("下書き", "false"))
        self.assertNotIn("本文", self.server.made_page())
        self.must_post(desktop, "公開", "次の本文", flags={"Status": 1})
        self.assertEqual((self.today()["Title"], self.today()["Visible"]), ("公開", "true"))
        self.assertIn("次の本文", self.server.made_page())

    def test_a_body_arrives_to_the_byte(self):
        desktop = self.serve()
        odd = "「\"」'\\ \\n %E3 & &nbsp; 😀\u2028髙① é</script>$1 ${x} `y` <b title=\"a'b\">c</b>"
        self.must_post(desktop, "題\"&'", odd)
        self.assertEqual((self.today()["Title"], self.today()["body"]), ("題\"&'", odd + "\n\n"))
        large = "あいう\\'\"&😀" * 6000
        self.must_post(desktop, "長い", large)
        self.assertEqual(self.today()["body"], odd + "\n\n" + large + "\n\n")
        self.must_post(desktop, "節", "見出し\r\n本文\r\n\r\n次の見出し\r\n次の本文", flags={"Type": 0})
        self.assertEqual(self.today()["body"].removeprefix(odd + "\n\n" + large + "\n\n"),
                         "見出し\n本文\n\n次の見出し\n次の本文\n\n")

    def test_the_login_of_the_server_is_asked_for_in_a_window_that_knows_it(self):
        desktop = self.serve(USER, PASSWORD)
        self.user |= {"LoginID": USER, "Password": PASSWORD}
        told = self.must_post(desktop, "題", windows=[[]])
        (window,) = told.windows
        self.assertEqual(window["fields"], [USER, "●" * len(PASSWORD)])
        labels = "".join(window["labels"]).replace("\u200b", "")  # a long name may break at its dots
        self.assertIn(f"127.0.0.1:{self.server.port}", labels)
        self.assertIn("tDiary", labels)
        self.assertEqual(self.today()["body"], "本文\n\n")
        self.assertEqual(self.must_post(desktop, "題二").windows, [], "the engine knows it until its end")
        for secret in (PASSWORD, USER):
            self.assertNotIn(secret, self.protocol)

    def test_a_login_is_typed_where_none_is_known_and_a_wrong_one_again(self):
        desktop = self.serve(USER, PASSWORD)
        told = self.must_post(desktop, "題", windows=[[USER, "chigau"], [USER, PASSWORD]])
        self.assertEqual(len(told.windows), 2)
        self.assertEqual(told.windows[0]["fields"], ["", ""])
        self.assertEqual(self.today()["Title"], "題")

    def test_a_login_that_is_given_up_posts_nothing(self):
        desktop = self.serve(USER, PASSWORD)
        self.user |= {"LoginID": USER, "Password": "chigau"}
        told = self.post(desktop, "題", windows=[[], None])
        self.assertEqual(told.boxes, [stage("ログイントライエラー")])
        self.assertEqual(told.texts("status")[-1], FAILED_STATUS)
        self.assertEqual(self.server.days(), {})
        self.assertEqual(self.posted(), [])

    def test_an_address_may_hold_the_login(self):
        desktop = self.serve("hanako", "himitsu")
        self.user = {"PostURL": f"http://hanako:himitsu@127.0.0.1:{self.server.port}/update.rb"}
        told = self.must_post(desktop, "題")
        self.assertEqual(told.windows, [])
        self.assertEqual(self.today()["Title"], "題")
        self.assertNotIn("himitsu", self.protocol)


if __name__ == "__main__":
    unittest.main()
