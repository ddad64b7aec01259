"""Journey: the analyser program started in each Chinese form opens the settings dialogs of the
most used buses and of M-PESTI from the label menu's Add Protocol Decode, and each shows its own texts in that
form, keeping only its signal and unit names in English; started in English again, they are
English."""
import re

import bus_traffic
from j_mixscope_bus_decode import capture_project
from journeys import check, journey, launch, open_label_menu, open_project, plain
from language_texts import Translations

# Menu entry, its dialog's title in English, Traditional and Simplified Chinese, and the English
# names it keeps on purpose.
DIALOGS = [
    ('I2C', ('I2C Ver. 2.1 Settings', 'I2C Ver. 2.1 參數設定', 'I2C Ver. 2.1 参数设置'), {'us'}),
    ('SPI', ('SPI Settings', 'SPI 參數設定', 'SPI 参数设置'), {'S/R Clk', 'ns'}),
    ('UART(RS232)', ('UART Settings', 'UART 參數設定', 'UART 参数设置'), {'Tx', 'Rx'}),
    ('M-PESTI', ('M-PESTI Setting', 'M-PESTI 參數設定', 'M-PESTI 参数设置'), {'M-PESTI'}),
]
FORMS = [('zh_TW', 1), ('zh_CN', 2)]
TEXT_CLASSES = ('QLabel', 'QAbstractButton', 'QGroupBox', 'QComboBox')
CHANNEL = re.compile(r'^\s*([A-Z]\d+|DSO \d+|CH ?\d+)\s*$')


def han(text):
    return any('\u3400' <= c <= '\u9fff' for c in text)


def dialog_texts(app, dialog):
    """The texts the dialog shows: titles, labels, buttons and list items."""
    texts = []
    for cls in TEXT_CLASSES:
        for w in app.find_in(dialog, visible=True, **{'class': cls}):
            texts.append(plain(w.get('text') or ''))
            texts.extend(plain(i) for i in w.get('items') or ())
    return [t for t in texts if t]


def english_left(texts, kept):
    return sorted({t for t in texts if re.search('[A-Za-z]', t) and not han(t) and not CHANNEL.match(t)
                   and t not in kept})


def open_dialog(app, menu_text, entry):
    open_label_menu(app, 0)
    app.pick(menu_text, entry)
    return app.wait_modal()


def check_dialogs(args, project, code, form, dialogs=DIALOGS):
    """Each dialog in the form `code` (English with None), from a program started in that form:
    one start per dialog, as a cancelled Add Protocol Decode can leave its bus in the view."""
    tr = Translations(args.source, 'apps/mixscope/lang/lang_%s.ts' % code) if code else None
    env = {'LANGUAGE': code, 'LANG': code + '.UTF-8'} if code else None
    for entry, titles, kept in dialogs:
        app, main = launch(args, env=env)
        open_project(app, project, action=tr.one('Open') if tr else 'Open')
        dialog = open_dialog(app, tr.one('Add Protocol Decode') if tr else 'Add Protocol Decode', entry)
        app.shot('%s-%s' % (entry.split('(')[0].lower(), code or 'en'), dialog)
        check(dialog.get('title') == titles[form], '%s in %s is titled %r' % (entry, code, dialog.get('title')))
        texts = dialog_texts(app, dialog)
        if tr:
            left = english_left(texts, kept)
            check(not left, '%s in %s still shows %r' % (entry, code, left))
        else:
            chinese = [t for t in texts if han(t)]
            check(not chinese, '%s in English shows %r' % (entry, chinese))
        app.press(dialog, tr.one('Cancel') if tr else 'Cancel')
        app.no_modal()
        app.quit()


@journey('mixscope', timeout=600)
def plugin_dialogs_in_chinese(args):
    """I2C, SPI, UART and M-PESTI settings dialogs in Traditional and Simplified Chinese, then
    English."""
    project = capture_project(args, 'idle.MSW', [1] * bus_traffic.SAMPLES)
    for code, form in FORMS:
        check_dialogs(args, project, code, form)
    check_dialogs(args, project, None, 0)
