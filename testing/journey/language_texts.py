"""The programs' translation sources as the journeys read them: what each English text of the
interface becomes in a Chinese form, and the shown texts of a window compared before and after
a language switch."""
import os
import xml.etree.ElementTree as ET

from journeys import JourneyFailure, plain

# The language menus' flags (pictures only), in menu order.
FLAGS = {'en': 0, 'zh_TW': 1, 'zh_CN': 2}

# The widget kinds whose texts the user reads: buttons, labels, group titles, tab and list items,
# menu commands.
TEXT_CLASSES = ('QAbstractButton', 'QLabel', 'QGroupBox', 'QTabBar', 'QComboBox', 'QAction')


class Translations:
    """English text -> the texts the .ts gives it in one form (one per context at most)."""

    def __init__(self, source, path):
        self.path = os.path.join(source, path)
        self.table = {}
        for message in ET.parse(self.path).getroot().iter('message'):
            text = plain(message.findtext('source'))
            translated = message.find('translation')
            if text and translated is not None and translated.text:
                self.table.setdefault(text, set()).add(plain(translated.text))

    def of(self, text):
        """The forms of `text` (itself when the .ts does not hold it)."""
        text = plain(text)
        return self.table.get(text, {text})

    def one(self, text):
        return sorted(self.of(text))[0]

    def changes(self, text):
        """True when the .ts translates `text` into something else."""
        return plain(text) in self.table and self.table[plain(text)] != {plain(text)}


def shown(app, within=None, classes=TEXT_CLASSES):
    """The shown texts (and list items) of the named widgets inside `within` (the whole program
    without it), each under its class, object name and place among the widgets of that class
    and name: the same key in another run of the program names the same widget. Widgets without
    a name are left out: what is made on demand (menu entries) comes in no fixed order."""
    found = {}
    for cls in classes:
        filters = {'class': cls, 'visible': True}
        widgets = app.find_in(within, **filters) if within else app.find(**filters)
        seen = {}
        for w in widgets:
            if not w.get('name'):
                continue
            key = (w.get('class'), w.get('name'))
            seen[key] = seen.get(key, 0) + 1
            found[key + (seen[key],)] = (plain(w.get('text')), tuple(plain(i) for i in w.get('items') or ()))
    return found


def mismatches(before, after, tr, kept=()):
    """The widgets shown both times whose text or items are not the form `tr` gives their
    English (tr None: not their English again); widgets named in `kept` keep their English."""
    wrong = []
    for wid, (text, items) in before.items():
        if wid not in after or (len(wid) > 1 and wid[1] in kept):
            continue
        now, now_items = after[wid]
        if tr is None:
            if (now, now_items) != (text, items):
                wrong.append('%r became %r' % ((text, items), (now, now_items)))
            continue
        if tr.changes(text) and now not in tr.of(text):
            wrong.append('%s %r shows %r, not %r' % ('/'.join(map(str, wid[:2])), text, now, sorted(tr.of(text))))
        if len(items) == len(now_items):
            for a, b in zip(items, now_items):
                if tr.changes(a) and b not in tr.of(a):
                    wrong.append('item %r shows %r, not %r' % (a, b, sorted(tr.of(a))))
    return wrong


def translated_count(before, tr):
    """How many of the shown texts the form changes: a switch that shows nothing new fails."""
    return sum(1 for text, items in before.values() if tr.changes(text)) + \
        sum(1 for _, items in before.values() for i in items if tr.changes(i))


def wait_translated(app, before, tr, what, within=None, classes=TEXT_CLASSES, kept=()):
    """Waits until every widget of `before` still shown shows its form of `tr` (English again
    with tr None) and returns the texts shown then."""
    last = []
    def settled():
        after = shown(app, within, classes)
        last[:] = mismatches(before, after, tr, kept)
        return after if not last else None
    try:
        return app.wait_until(settled, what)
    except JourneyFailure as failure:
        raise JourneyFailure('%s; %d texts differ: %s' % (failure, len(last), '; '.join(last[:30])))


def choose_language(app, button, code):
    """The language button named `button`, and the flag of `code` in its menu."""
    app.click(app.wait_enabled(app.wait_for(name=button)))
    menu = app.popup()
    app.do('pick', id=menu['id'], index=FLAGS[code])
