"""Rivuka as a screen reader sees it, read from the accessibility bus with pyatspi.

Run by atspi_session.sh, which starts the bus, the display and Rivuka on a data
folder holding page 3 ("暮らし", memo 5 "銀行", secret memo 6 "暗証") and a held memo ("預け物のメモ heldword").

1. Every button, toggle, tab, field and list has a name and the role a screen
   reader expects; no two memo buttons share a name.
2. Only AT-SPI actions and key presses, no pointer: page 3, the secret memo 6
   (named as secret, its masked text read as hidden), memo 5, the memo's
   text through the Text interface, write mode, typing, saving; the page file
   holds the typed text.
3. A message in status panel 3 is announced: the panel is a notification that
   shows with the message as its name.
4. A secret copy's count-down there is announced when it starts, not at every
   second.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

DATA = sys.argv[1]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what, file=sys.stderr)
    return ok


def pump(seconds):
    """Lets the bus deliver events and replies for a while."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(what, predicate, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        try:
            value = predicate()
        except Exception:  # an object may go while it is read
            value = None
        if value:
            return value
        pump(0.1)
    check(False, "timed out: " + what)
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "Rivuka":
            return app
    return None


# Roles by their AT-SPI number: newer at-spi2-core names a push button "button",
# older ones "push button"; the number is the same in both.
ROLE_NAMES = {getattr(pyatspi, "ROLE_" + name.upper().replace(" ", "_")): name for name in (
    "push button", "toggle button", "check box", "radio button", "page tab", "page tab list",
    "text", "entry", "password text", "list", "table", "tree", "tree table", "combo box",
    "menu item", "notification", "status bar", "label", "frame", "table cell", "list item")}


def role_of(node):
    return ROLE_NAMES.get(node.getRole(), node.getRoleName())


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, role, name=None, starts=None):
    for node in walk(root):
        if role_of(node) != role:
            continue
        if name is not None and node.name != name:
            continue
        if starts is not None and not node.name.startswith(starts):
            continue
        return node
    return None


def do_action(node, *names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in names:
            return action.doAction(i)
    check(False, "no action %s on %s %r" % (names, role_of(node), node.name))
    return False


def key(combination):
    """A key press and release on the X keyboard (XTest), as a user types it."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", combination], check=True)
    pump(0.3)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)
    pump(0.5)


# ---- 1. names and roles ----
app = wait_for("Rivuka on the bus", application, 60)
if app is None:
    sys.exit(1)
main = wait_for("the main window", lambda: find(app, "frame", starts="Rivuka"))
wait_for("the memo buttons", lambda: find(main, "radio button"))

NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "page tab", "page tab list",
               "text", "entry", "password text", "list", "table", "tree", "tree table", "combo box",
               "menu item", "notification", "status bar"}
for node in walk(main):
    role = role_of(node)
    if role in NAMED_ROLES:
        check(node.name.strip() != "", "a %s without a name" % role)
    if role == "label":
        check(not node.getState().contains(pyatspi.STATE_FOCUSABLE), "a focusable label %r" % node.name)

memo_buttons = [n for n in walk(main) if role_of(n) == "radio button"]
names = [n.name for n in memo_buttons]
check(len(memo_buttons) == 17, "17 memo buttons as radio buttons, found %d" % len(memo_buttons))
check(len(set(names)) == len(names), "two memo buttons share a name: %r" % names)
check(all(n.startswith("タブ 1 のメモ %d: " % (i + 1)) for i, n in enumerate(names)),
      "memo buttons name page and slot: %r" % names)
tabs = [n for n in walk(main) if role_of(n) == "page tab"]
check([t.name for t in tabs][:3] == ["タブ 1", "タブ 2", "タブ 3: 暮らし"], "page tabs named: %r" % [t.name for t in tabs])
ROLES = [  # (role, name): what a screen reader must find
    ("check box", "書き込みモード"), ("check box", "折返"), ("check box", "上下移動モード"),
    ("check box", "URLドラッグエリア"), ("check box", "コピペ"), ("check box", "上詰"),
    ("push button", "保存"), ("push button", "タブ名の設定"), ("push button", "コピー 2"),
    ("push button", "メモを下へ移動"), ("push button", "メモを上へ移動"),
    ("text", "メモ本文（回覧モード）"), ("status bar", "ステータスバー"), ("notification", "お知らせ"),
]
for role, name in ROLES:
    check(find(main, role, name) is not None, "a %s named %r" % (role, name))

# ---- 2. page 3, memo 5, read, write mode, type, save: actions and keys only ----
do_action(find(main, "page tab", "タブ 3: 暮らし"), "Press", "Switch")
editor = find(main, "text", starts="メモ本文")
# Memo 6 is secret: its button says so, and the masked editor reads out neither
# the mask nor the memo, but that the memo is hidden.
secret = wait_for("secret memo 6 of page 3", lambda: find(main, "radio button", "タブ 3 のメモ 6: 暗証（秘密のメモ）"))
if secret is not None:
    do_action(secret, "Press")
    hidden = wait_for("the secret memo in the editor",
                      lambda: editor.queryText().getText(0, -1) == "暗証\n秘密のメモ（隠されています）")
    shown = editor.queryText().getText(0, -1)
    check("9876" not in shown and "*" not in shown, "the masked editor hands over no mask and no secret: %r" % shown)
button = wait_for("memo 5 of page 3", lambda: find(main, "radio button", "タブ 3 のメモ 5: 銀行"))
if button is not None:
    do_action(button, "Press")
text = wait_for("memo 5 in the editor",
                lambda: editor.queryText().getText(0, -1).rstrip("\n") == "銀行\n口座 1234" and editor)
check(editor is not None and "タブ 3 のメモ 5" in editor.description, "the editor says which memo it shows")
check(not editor.getState().contains(pyatspi.STATE_EDITABLE), "view mode is read-only")

key("ctrl+w")  # write mode
wait_for("write mode", lambda: editor.name == "メモ本文（書き込みモード）")
check(editor.getState().contains(pyatspi.STATE_EDITABLE), "write mode is editable")
toggle = find(main, "check box", "書き込みモード")
check(toggle.getState().contains(pyatspi.STATE_CHECKED), "the mode toggle is on in write mode")
key("ctrl+End")
type_text("typedbyatspi")
wait_for("the typed text in the editor", lambda: "typedbyatspi" in editor.queryText().getText(0, -1))
key("ctrl+s")  # save


def page_file_holds_text():
    with open(DATA + "/TabData_02.ini", "rb") as page:
        return b"typedbyatspi" in page.read()


wait_for("the page file holds the typed text", page_file_holds_text)

# ---- 3. a message in status panel 3 is announced ----
announced = []


def on_event(event):
    try:
        if role_of(event.source) == "notification":
            announced.append((event.type, event.source.name))
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
pyatspi.Registry.registerEventListener(on_event, "object:property-change:accessible-name")
key("ctrl+shift+f")  # the search window
search = wait_for("the search window", lambda: find(app, "frame", "全メモから検索"))
if search is not None:
    field = find(search, "text", "全メモから検索")
    check(field is not None, "the search field is named")
    type_text("heldword")
    hits = wait_for("the hits list", lambda: next((n for n in walk(search) if n.name == "検索結果"), None))
    if hits is not None:
        check(role_of(hits) in ("list", "table", "tree table"), "the hits are a list, not a %s" % role_of(hits))
        cells = wait_for("a hit", lambda: [n.name for n in walk(hits) if role_of(n) in ("table cell", "list item")])
        row = " ".join(cells or [])
        check("ページ 一時メモリ" in row and "1 行目" in row and "預け物のメモ heldword" in row,
              "a hit reads as page, memo, line and text: %r" % row)
    key("Return")
    wait_for("the message is announced",
             lambda: any("一時メモリのメモです" in name for kind, name in announced
                         if kind.startswith("object:state-changed:showing")))
    check(any("一時メモリのメモです" in name for kind, name in announced
              if kind.startswith("object:property-change:accessible-name")),
          "the message line's new name is sent: %r" % announced)

# ---- 4. a secret copy's count-down is announced once, not at every second ----
secret = find(main, "radio button", "タブ 3 のメモ 6: 暗証（秘密のメモ）")
copy2 = find(main, "push button", "コピー 2")
if check(secret is not None and copy2 is not None, "the secret memo's button and コピー 2"):
    do_action(secret, "Press")
    pump(0.5)
    del announced[:]
    do_action(copy2, "Press")  # the memo's lines after its first: a secret copy
    wait_for("the count-down is announced", lambda: any("秒後に消去" in name for kind, name in announced))
    pump(2.5)  # two ticks at least
    shows = [name for kind, name in announced if kind.startswith("object:state-changed:showing")]
    spoken = {name for kind, name in announced if "秒後に消去" in name}
    check(len(shows) == 1 and len(spoken) == 1, "the count-down is heard once: %r" % announced)
    check(not any("9876" in name for kind, name in announced), "the secret is never announced")

if failures:
    print("%d failure(s)" % len(failures), file=sys.stderr)
    sys.exit(1)
print("accessibility checks passed")
