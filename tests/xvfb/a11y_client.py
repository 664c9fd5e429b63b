#!/usr/bin/python3
# A screen reader's view of the game: plays it through the accessibility bus alone (AT-SPI), with
# no mouse and no keys. It answers the welcome, starts a session from the menu, reads the
# player's cards and checks them against the words for the hand, plays whole hands by the
# buttons' press actions (marking cards for the exchange by theirs), hears the moves told by the
# notices shown, and checks at every step that no card the player cannot see is named anywhere.
# It turns the odds on from the History menu and reads their figures, which are text too, and
# opens the About box to find its links pressable.
#
# Usage: a11y_client.py HANDS SECONDS   (exit 0 when all went well, 1 with the reason otherwise)
import re
import sys
import time

import pyatspi
from gi.repository import GLib

HANDS = int(sys.argv[1]) if len(sys.argv) > 1 else 3
DEADLINE = time.monotonic() + (float(sys.argv[2]) if len(sys.argv) > 2 else 240)

RANKS = ["Ace", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Jack",
         "Queen", "King"]
SUITS = ["Diamonds", "Clubs", "Spades", "Hearts"]
CARD_NAME = re.compile(r"\b(%s) of (%s)\b" % ("|".join(RANKS), "|".join(SUITS)))
FACE_DOWN = "Face-down card"
SEATS = ["Hector", "Nils", "Kurt"]


def log(*words):
    print("[a11y]", *words, file=sys.stderr, flush=True)


def fail(reason):
    log("FAIL:", reason)
    sys.exit(1)


# ------------------------------------------------------------------ the events heard

told = []  # the notices shown, in order (what a screen reader speaks as they come)


def on_event(event):
    try:
        source = event.source
        if source is None or source.getRole() != pyatspi.ROLE_NOTIFICATION:
            return
        if event.type.startswith("object:state-changed:showing") and event.detail1:
            told.append(source.name)
    except Exception:  # an object gone meanwhile
        pass


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
context = GLib.MainContext.default()


def pump(seconds=0.05):
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def check_time(what):
    if time.monotonic() > DEADLINE:
        fail("out of time while %s" % what)


# ------------------------------------------------------------------ reading the tree

def children(o):
    for i in range(o.childCount):
        try:
            c = o.getChildAtIndex(i)
        except Exception:
            c = None
        if c is not None:
            yield c


def walk(o, showing_only=True):
    for c in children(o):
        try:
            showing = c.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:
            continue
        if showing_only and not showing:
            continue
        yield c
        yield from walk(c, showing_only)


def text_of(o):
    try:
        return o.queryText().getText(0, -1)
    except Exception:
        return ""


def actions(o):
    try:
        a = o.queryAction()
        return {a.getName(i): i for i in range(a.nActions)}
    except Exception:
        return {}


def press(o, action="Press"):
    names = actions(o)
    if action not in names:
        fail("%r (%s) has no %s action; it has %s" % (o.name, o.getRoleName(), action,
                                                    list(names)))
    o.queryAction().doAction(names[action])


def find_app():
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if "zandrel" in (app.name or "").lower():
                return app
        check_time("waiting for the program on the accessibility bus")
        pump(0.2)


def windows(app):
    return [w for w in children(app) if w.getState().contains(pyatspi.STATE_SHOWING)]


def dialog_up(app):
    for w in windows(app):
        if w.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT):
            return w
    return None


def table(app):
    for w in children(app):
        if w.getRole() == pyatspi.ROLE_FRAME and w.name == "Zandrel":
            return w
    fail("no table window")


def by_role(root, role, showing_only=True):
    return [o for o in walk(root, showing_only) if o.getRole() == role]


def seat(app, name_start):
    for o in by_role(table(app), pyatspi.ROLE_PANEL, showing_only=False):
        if o.name.startswith(name_start):
            return o
    fail("no seat %r" % name_start)


def player_seat(app):
    panels = [o for o in by_role(table(app), pyatspi.ROLE_PANEL, showing_only=False)
              if any(c.getRole() == pyatspi.ROLE_CHECK_BOX for c in children(o))]
    if len(panels) != 1:
        fail("the player's seat is not one object with check boxes (%d found)" % len(panels))
    return panels[0]


def player_cards(app):
    return [c for c in children(player_seat(app))
            if c.getRole() == pyatspi.ROLE_CHECK_BOX and c.getState().contains(pyatspi.STATE_SHOWING)]


def hand_words(app):
    for o in by_role(table(app), pyatspi.ROLE_LABEL):
        if o.description == "What's in your hand":
            return o.name
    return ""


def buttons(app):
    return {o.name: o for o in by_role(table(app), pyatspi.ROLE_PUSH_BUTTON)}


# ------------------------------------------------------------------ the checks

def describe(cards):
    """The words the table gives a hand of five named cards."""
    ranks = sorted(RANKS.index(c.split(" of ")[0]) + 1 for c in cards)
    suits = {c.split(" of ")[1] for c in cards}
    counts = {r: ranks.count(r) for r in set(ranks)}
    high = 14 if 1 in ranks else max(ranks)
    word = lambda r: RANKS[(r - 1) % 13]
    flush = len(suits) == 1
    distinct = sorted(set(ranks))
    straight = len(distinct) == 5 and (distinct[4] - distinct[0] == 4 or distinct == [1, 10, 11, 12, 13])
    groups = sorted(counts.values(), reverse=True)
    of_count = lambda n: [r for r, c in counts.items() if c == n]
    if straight and flush and distinct == [1, 10, 11, 12, 13]:
        return {"A Royal Flush"}
    if straight and flush:
        return {"A Staight Flush high card value " + word(high)}
    if groups[0] == 4:
        return {"Four of a Kind value of " + word(of_count(4)[0]) + "s"}
    if groups[:2] == [3, 2]:
        return {"A Full House with high value " + word(of_count(3)[0])}
    if flush:
        return {"A Flush high card value " + word(high)}
    if straight:
        return {"A Staight high card value " + word(high)}
    if groups[0] == 3:
        return {"Three of a Kind value of " + word(of_count(3)[0]) + "s"}
    if groups[:2] == [2, 2]:
        pairs = of_count(2)
        if 1 in pairs:
            return {" Two Pairs Highest being Aces."}
        return {"Two Pairs Highest being " + word(p) + "s" for p in pairs}
    if groups[0] == 2:
        p = of_count(2)[0]
        return {"A Pair of Aces"} if p == 1 else {"A Pair of " + word(p) + "s"}
    return {"High Card value " + word(high)}


def read_hand(app, when):
    cards = [c.name for c in player_cards(app)]
    if len(cards) != 5 or not all(CARD_NAME.fullmatch(c) for c in cards):
        fail("%s: the player's cards read %r, not five named cards" % (when, cards))
    if len(set(cards)) != 5:
        fail("%s: the player's cards repeat: %r" % (when, cards))
    words = hand_words(app)
    if words not in describe(cards):
        fail("%s: the cards %r are described as %r, expected one of %r"
             % (when, cards, words, sorted(describe(cards))))
    log("%s: %s -- %r" % (when, ", ".join(cards), words))
    return cards


def every_text(app):
    """Every name, description and text in the whole tree, shown or not, with its object."""
    for w in children(app):
        for o in [w] + list(walk(w, showing_only=False)):
            for t in (o.name, o.description, text_of(o)):
                if t:
                    yield o, t


def check_no_hidden_card(app, seen, hand_over):
    """No card is named that the player has not seen: the player's own cards of this hand, and
    at the end of a hand the cards turned face up at the seats still in it."""
    for o, t in every_text(app):
        for m in CARD_NAME.finditer(t):
            card = m.group(0)
            if card in seen:
                continue
            parent = o.parent
            at_open_seat = (hand_over and parent is not None and o.getRole() == pyatspi.ROLE_IMAGE
                            and any(parent.name.startswith(s) for s in SEATS)
                            and "Folded." not in parent.name)
            if not at_open_seat:
                fail("a card the player cannot see is named: %r in %s %r" % (card, o.getRoleName(), t))
    # Before the showdown every other seat's cards are face down.
    if not hand_over:
        for s in SEATS:
            for c in children(seat(app, s)):
                if c.name not in (FACE_DOWN, ""):
                    fail("%s's card is named %r before the showdown" % (s, c.name))


# ------------------------------------------------------------------ playing

def answer_dialog(app, dialog, button=0, last=False):
    names = [b.name for b in by_role(dialog, pyatspi.ROLE_PUSH_BUTTON)]
    log("dialog %r: %r, buttons %r" % (dialog.name, dialog.description, names))
    if not dialog.description:
        fail("the dialog %r has no description" % dialog.name)
    focused = [b.name for b in by_role(dialog, pyatspi.ROLE_PUSH_BUTTON)
               if b.getState().contains(pyatspi.STATE_FOCUSED)]
    if len(focused) != 1:
        fail("the dialog %r has %d focused buttons" % (dialog.name, len(focused)))
    press(by_role(dialog, pyatspi.ROLE_PUSH_BUTTON)[button])
    try:
        while dialog_up(app) is not None and dialog_up(app).name == dialog.name:
            check_time("waiting for the dialog %r to go" % dialog.name)
            pump(0.05)
    except GLib.Error:
        # The program's last message: it may be gone before its dialog is seen to go.
        if not last:
            raise


def menu_item(app, *path):
    item = None
    root = table(app)
    for name in path:
        found = [o for o in walk(root, showing_only=False)
                 if o.getRole() == pyatspi.ROLE_MENU_ITEM and o.name == name]
        if not found:
            fail("no menu item %r" % name)
        item = found[0]
        root = item
    return item


def read_odds(app):
    """The odds beside the table, once their first figures have come in."""
    while True:
        check_time("waiting for the odds' figures")
        for o, t in every_text(app):
            if t.startswith("Chance of winning if you play on well: "):
                return t
        pump(0.1)


def choose_exchange(cards):
    """Keeps pairs and better; marks up to three of the other cards (at least one)."""
    ranks = [c.split(" of ")[0] for c in cards]
    singles = [i for i, r in enumerate(ranks) if ranks.count(r) == 1]
    return (singles or [0])[:3]


def main():
    app = find_app()
    log("found", app.name)
    while dialog_up(app) is None:
        check_time("waiting for the welcome")
        pump(0.1)
    welcome = dialog_up(app)
    if "WELCOME" not in welcome.name.upper():
        fail("the first dialog is %r, not the welcome" % welcome.name)
    check_no_hidden_card(app, set(), False)
    answer_dialog(app, welcome)

    press(menu_item(app, "Adjust Speed", "Very Fast"))
    press(menu_item(app, "Play New Session"))
    press(menu_item(app, "History", "Odds"))
    odds = None

    hands = 0
    seen = set()
    moves_heard = 0
    exchanged = False
    last = None
    told_at_hand_start = 0
    while hands < HANDS:
        check_time("playing hand %d" % (hands + 1))
        pump(0.05)
        dialog = dialog_up(app)
        if dialog is not None:
            check_no_hidden_card(app, seen, True)
            answer_dialog(app, dialog)
            continue
        shown = buttons(app)
        exchange = [n for n in shown if n.startswith("Click on cards")]
        bets = [n for n in ("Check", "Call", "Open Bet") if n in shown]
        if exchange:
            cards = read_hand(app, "hand %d before the exchange" % (hands + 1))
            seen.update(cards)
            check_no_hidden_card(app, seen, False)
            marks = choose_exchange(cards)
            boxes = player_cards(app)
            for i in marks:
                press(boxes[i])
                pump(0.1)
                if not boxes[i].getState().contains(pyatspi.STATE_CHECKED):
                    fail("the card %r is not checked after its press action" % cards[i])
                if boxes[i].name != cards[i]:
                    fail("a marked card changed its name to %r" % boxes[i].name)
            check_no_hidden_card(app, seen, False)
            before = len(told)
            press(shown[exchange[0]])
            while dialog_up(app) is None and not any(
                    n in ("Check", "Call", "Open Bet", "New Deal") for n in buttons(app)):
                check_time("waiting after the exchange")
                pump(0.05)
            pump(0.2)
            new = " ".join(t for t in told[before:] if t.startswith("Your new card"))
            after = read_hand(app, "hand %d after the exchange" % (hands + 1))
            for i in marks:
                if after[i] not in new:
                    fail("the new card %r was not told; heard %r" % (after[i], told[before:]))
            seen.update(after)
            exchanged = True
            continue
        if bets:
            if odds is None:
                odds = read_odds(app)
                log("the odds read: %r" % odds.splitlines()[:2])
                if "Hector, Nils and Kurt are taken to play by their fixed rules." not in odds:
                    fail("the odds' text is not whole: %r" % odds)
                # The headline first, then the best choice.
                if not odds.splitlines()[1].startswith("Best: "):
                    fail("the best choice is not read second: %r" % odds)
            if last != ("bet", hands):
                cards = read_hand(app, "hand %d at the first bet" % (hands + 1))
                seen.update(cards)
                last = ("bet", hands)
            check_no_hidden_card(app, seen, False)
            log("pressing", bets[0])
            press(shown[bets[0]])
            while bets[0] in buttons(app) and dialog_up(app) is None:
                check_time("waiting after %s" % bets[0])
                pump(0.05)
            continue
        if "New Deal" in shown:
            hands += 1
            pump(0.2)
            check_no_hidden_card(app, seen, True)
            heard = [t for t in told[told_at_hand_start:] if re.search(r"\b(Hector|Nils|Kurt) (opens|calls|raises|folds|exchanged)\b", t)]
            if not heard:
                fail("no seat's move was told in hand %d; heard %r" % (hands, told[told_at_hand_start:]))
            moves_heard += len(heard)
            log("hand %d over; told: %r" % (hands, told[told_at_hand_start:]))
            if hands < HANDS:
                seen = set()
                told_at_hand_start = len(told)
                press(shown["New Deal"])
                while "New Deal" in buttons(app):
                    check_time("waiting for the next deal")
                    pump(0.05)
            continue
    if not exchanged:
        fail("no exchange was played")
    if odds is None:
        fail("the odds were never read")
    log("played %d hands; %d moves told" % (hands, moves_heard))

    # The About box: a dialog with its greeting as description, two links a press would open
    # (not pressed: no mail program or browser here) and its O.K.
    press(menu_item(app, "About"))
    while dialog_up(app) is None:
        check_time("waiting for the About box")
        pump(0.1)
    about = dialog_up(app)
    if not about.description.startswith("Welcome to Zandrel"):
        fail("the About box is described as %r" % about.description)
    links = by_role(about, pyatspi.ROLE_LINK)
    if len(links) != 2 or any("Press" not in actions(l) or not l.name for l in links):
        fail("the About box's links: %r" % [(l.name, actions(l)) for l in links])
    log("About: %r; links %r" % (about.description, [l.description for l in links]))
    press([b for b in by_role(about, pyatspi.ROLE_PUSH_BUTTON) if "O.K." in b.name][0])
    while dialog_up(app) is not None:
        check_time("waiting for the About box to go")
        pump(0.05)

    press(menu_item(app, "Exit"))
    while dialog_up(app) is None:
        check_time("waiting for the goodbye")
        pump(0.1)
    answer_dialog(app, dialog_up(app), last=True)
    print("OK", flush=True)


if __name__ == "__main__":
    main()
