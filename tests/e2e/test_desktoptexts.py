"""Texts the program hands to the desktop, on the road of a notification item: a notification-item
host on D-Bus (sni_host.py) and Debian's dunst as the notification server, which reads a
message's body as markup. A reminder of a lesson whose texts read as markup arrives as written:
no link, no picture, no other words; the icon's tooltip as well. (The docked icon's balloon is
Qt's own: tests/widgets/tst_traymessage.)"""

import html
import json
import os
import re
import shutil
import subprocess

import dbus

from kmde2e import BIN, ROOT, ProgramTest, kmd_bytes, wait_for, words

MONDAY = "2024-09-09"  # a numerator week with the first-week item ticked
HERE = os.path.dirname(os.path.abspath(__file__))
SUBJECT = '<a href="http://e">e</a> <img src="file:///etc/hostname"> <b>Физика</b> &amp;'


def read_line(stream):
    line = stream.readline()
    return line.rstrip("\n")


def dunst_history():
    """What dunst showed, newest first: its summary, body as sent, and the text it drew."""
    out = subprocess.run(["dunstctl", "history"], capture_output=True, text=True, check=True)
    shown = []
    for entry in json.loads(out.stdout)["data"][0]:
        message = entry["message"]["data"]
        # The text dunst draws is its message read as Pango markup: tags out, entities read.
        drawn = html.unescape(re.sub(r"<[^>]*>", "", message))
        shown.append({"summary": entry["summary"]["data"], "body": entry["body"]["data"],
                      "drawn": drawn, "urls": entry.get("urls", {}).get("data", "")})
    return shown


class DesktopTexts(ProgramTest):
    def setUp(self):
        if not shutil.which("dunst"):
            self.skipTest("dunst missing (Debian: dunst)")
        super().setUp()
        self.host = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "sni_host.py")],
                                     stdout=subprocess.PIPE, text=True)
        self.assertEqual(read_line(self.host.stdout), "ready")
        config = os.path.join(ROOT, "dunstrc")
        with open(config, "w") as f:
            f.write('[global]\n    markup = full\n    format = "%s\\n%b"\n')
        self.dunst = subprocess.Popen(["dunst", "-config", config], stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        bus = dbus.SessionBus()
        wait_for("dunst on the bus",
                 lambda: bus.name_has_owner("org.freedesktop.Notifications"))

    def tearDown(self):
        super().tearDown()
        for process in (self.dunst, self.host):
            process.terminate()
            process.wait()
        self.host.stdout.close()

    def test_a_reminder_arrives_as_written(self):
        self.write("kmd.kmd", kmd_bytes(pred={(1, 1, 1): SUBJECT.encode("cp1251")},
                                        tip={(1, 1, 1): "лекция"}, aud={(1, 1, 1): "301"},
                                        times=["8.00"]))
        self.write("kmd1.ini", b"[options]\r\nremind=1\r\n", folder=BIN)
        program = self.start(MONDAY, env={"FAKETIME": "@%s 07:49:57" % MONDAY})
        program.main_window()
        item = read_line(self.host.stdout)
        self.assertTrue(item, "no notification item registered")

        def shown():
            subprocess.run(["dunstctl", "close-all"], check=True)
            return dunst_history()
        seen = wait_for("the reminder at dunst", shown, timeout=30)
        message = seen[0]
        text = "8.00 — %s, лекция, ауд. 301" % SUBJECT
        self.assertEqual(message["summary"], "Скоро занятие")
        self.assertEqual(words(message["drawn"]), "Скоро занятие\n" + text)
        self.assertFalse(message["urls"], "a link reached the desktop")
        # Each outside text is isolated from the words around it, in the message as in the
        # window.
        self.assertIn("\u2068%s\u2069" % SUBJECT, message["drawn"])

        # While the message is on, Qt makes it the icon's tooltip, whose text a host reads as
        # markup as well: it too reads back as written.
        bus = dbus.SessionBus()
        service, _, path = item.partition("/")
        props = dbus.Interface(bus.get_object(service, "/" + path if path else
                                              "/StatusNotifierItem"), dbus.PROPERTIES_IFACE)
        tooltip = props.Get("org.kde.StatusNotifierItem", "ToolTip")
        self.assertEqual(str(tooltip[2]), "Скоро занятие")
        self.assertEqual(words(html.unescape(str(tooltip[3]))), text)

        # The icon's menu reaches the host with its words as written.
        menu = bus.get_object(service, str(props.Get("org.kde.StatusNotifierItem", "Menu")))
        _, layout = dbus.Interface(menu, "com.canonical.dbusmenu").GetLayout(0, -1, ["label"])

        def labels(node):
            found = [str(node[1]["label"])] if "label" in node[1] else []
            for child in node[2]:
                found += labels(child)
            return found
        self.assertEqual([l for l in labels(layout) if l],
                         ["Развернуть", "Редактор", "Выход"])
        program.quit()
