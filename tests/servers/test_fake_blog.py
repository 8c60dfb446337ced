"""The fake blog keeps its word: its pages have what templates count on, its log what was sent."""

import html.parser
import http.client
import json
import os
import subprocess
import sys
import unittest

SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fake_blog.py")


class Tags(html.parser.HTMLParser):
    def __init__(self, text):
        super().__init__()
        self.found = []
        self.feed(text)

    def handle_starttag(self, tag, attributes):
        self.found.append((tag, dict(attributes)))

    def names(self, tag):
        return [attributes.get("name", "") for found, attributes in self.found if found == tag]


class FakeBlog(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.process = subprocess.Popen([sys.executable, SERVER, "0", "attached"], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, encoding="ascii")
        word, port = cls.process.stdout.readline().split()
        assert word == "ready"
        cls.port = int(port)

    @classmethod
    def tearDownClass(cls):
        cls.process.communicate()
        assert cls.process.returncode == 0

    def setUp(self):
        self.get("/ctl?restart=1")

    def ask(self, method, address, body=None, headers=None):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=30)
        connection.request(method, address, body, headers or {})
        answer = connection.getresponse()
        return answer, answer.read().decode(answer.headers.get_content_charset("utf-8"))

    def get(self, address, **headers):
        return self.ask("GET", address, None, headers)

    def post(self, address, body, **headers):
        return self.ask("POST", address, body, {"Content-Type": "application/x-www-form-urlencoded"} | headers)

    def log(self):
        return [json.loads(line) for line in self.get("/log")[1].splitlines()]

    def test_the_places_of_the_posting_page(self):
        self.get("/ctl?login=on")
        for words, texts in {"": ["title", "spare"], "area": ["spare", "spare"], "input": ["title", "body"]}.items():
            tags = Tags(self.get(f"/post?v={words}")[1])
            inputs = tags.names("input")
            self.assertEqual(inputs[:7], ["q", "title", "draft", "post", "handler", *texts], words)
            areas = ["title"] * (words == "area") + ["body"] * (words != "input")
            self.assertEqual(tags.names("textarea"), ["body", *areas, "events"], words)
            self.assertEqual(inputs[7:], [
                "genre2", "state", "state", "draft", "nodraft", "draft_yes", "draft_no", "comment", "comment",
                "nocomment", "comment_yes", "comment_no", "ping", "noping", "ping_yes", "ping_no", "post", "post",
                "save"], words)
            self.assertEqual(tags.names("form")[0], "search")
            self.assertEqual(len(tags.names("form")), 2)
            self.assertEqual(sum("href" in attributes for tag, attributes in tags.found if tag == "a"), 31)

    def test_a_login_lasts_until_it_is_taken_away(self):
        answer, _ = self.get("/post")
        self.assertEqual((answer.status, answer.headers["Location"]), (302, "/login"))
        right = "id=writer&pass=pa%25ss%2Bw%26rd&next=x"
        answer, text = self.post("/login", right.replace("rd", "rong"))
        self.assertIn('name="pass"', text)
        self.assertIsNone(answer.headers["Set-Cookie"])
        answer, _ = self.post("/login", right)
        self.assertEqual((answer.status, answer.headers["Location"]), (302, "/post"))
        session = answer.headers["Set-Cookie"].partition(";")[0]
        self.assertEqual(self.get("/post", Cookie=session)[0].status, 200)
        self.get("/ctl?login=off")
        self.assertEqual(self.get("/post", Cookie=session)[0].status, 302)
        self.assertEqual([line["user"] for line in self.log()], ["", "", "", "writer", ""])

    def test_the_log_has_the_bytes(self):
        self.post("/do?x=1", "a=%E6%97%A5%0D%0A+%26&B=&a=2")
        body = b'--b\r\nContent-Disposition: form-data; name="a"\r\n\r\n\xe6\x97\xa5\r\n--b--\r\n'
        self.post("/do", body, **{"Content-Type": "multipart/form-data; boundary=b"})
        first, second = self.log()
        self.assertEqual((first["method"], first["path"], first["query"]), ("POST", "/do", "x=1"))
        self.assertEqual(first["fields"], [["a", "\xe6\x97\xa5\r\n &"], ["B", ""], ["a", "2"]])
        self.assertEqual(second["fields"], [["a", "\xe6\x97\xa5"]])
        self.get("/log?reset=1")
        self.assertEqual(self.log(), [])

    def test_pages_in_shift_jis(self):
        self.get("/ctl?login=on")
        answer, text = self.get("/post?cs=sjis")
        self.assertEqual(answer.headers.get_content_charset(), "shift_jis")
        self.assertIn("<option>旅</option>", text)

    def test_refuses_a_setting_that_it_does_not_know(self):
        self.assertEqual(self.get("/ctl?dealy=1")[0].status, 400)

    def test_a_login_of_the_protocol(self):
        self.get("/ctl?mode=basic")
        answer, _ = self.get("/post")
        self.assertEqual((answer.status, answer.headers["WWW-Authenticate"]), (401, 'Basic realm="Fake blog"'))
        self.assertEqual(self.get("/post", Authorization="Basic d3JpdGVyOnBhJXNzK3cmcmQ=")[0].status, 200)

    def test_refuses_a_post_of_nobody(self):
        self.assertEqual(self.post("/do", "title=x")[0].status, 403)

    def test_cuts_a_connection(self):
        self.get("/ctl?login=on&do=reset")
        with self.assertRaises(OSError):
            self.post("/do", "title=x")


if __name__ == "__main__":
    unittest.main()
