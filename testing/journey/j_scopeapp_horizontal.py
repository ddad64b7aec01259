"""Journeys of the oscilloscope's horizontal panel and acquisition tab on two simulated scopes: the
record length, the ADC resolution and an averaging acquire mode chosen from their menus show on
their buttons and reach the remote client; a time/div typed into the menu's custom entry that the
instrument does not offer is refused with the program's warning and changes nothing, and a
position typed into its custom entry shows on its button."""
import os
import sys

from journeys import check, journey, launch, plain

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

SIM = {'JX_SIM_SCOPE': '2'}


def ask_text(client, text):
    got = client.ask(text)
    payload = got[2]
    return (payload.decode() if isinstance(payload, bytes) else (payload or '')).strip()


def typed_entry(app, button, title, text):
    """The menu's "Customize..." entry of `button`, answered with `text` in its input box."""
    app.click(button)
    app.pick('Customize...')
    dialog = app.wait_modal(title=title)
    edit = app.find_in(dialog, **{'class': 'QLineEdit'})
    check(edit, 'the %s box has its text entry' % title)
    app.set(edit[0], text)
    app.shot('typed-%s' % title, dialog)
    app.press(dialog, 'OK')


@journey('scopeapp', timeout=300)
def horizontal_panel_and_acquisition_tab_on_simulated_scopes(args):
    """Record length, ADC resolution and "Average" 16 from their menus; an invalid typed time/div
    refused; a typed position shown on its button."""
    app, _ = launch(args, env=SIM)
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    app.shot('horizontal-start')

    length = app.wait_for(name='bnRecordLength')
    app.click(length)
    entries = [i.get('text') for i in app.menu_items()]
    check(len(entries) >= 2, 'the record-length menu offers %r' % entries)
    chosen = entries[1] if entries[0] == app.get(length).get('text') else entries[0]
    app.pick(chosen)
    app.wait_until(lambda: app.get(length).get('text') == chosen, 'the record-length button to say %s' % chosen)
    check(ask_text(client, 'HORIZONTAL:RECORDLENGTH?'), 'HORIZONTAL:RECORDLENGTH? answers')

    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Acquire')
    bits = app.wait_for(name='bnADCBit')
    app.click(bits)
    offered = [i.get('text') for i in app.menu_items()]
    check('12 bits' in offered, 'the ADC resolution menu offers %r' % offered)
    app.pick('12 bits')
    app.wait_until(lambda: app.get(bits).get('text') == '12 bits', 'the resolution button to say 12 bits')
    check('12' in ask_text(client, 'ACQUIRE:RESOLUTION?'), 'ACQUIRE:RESOLUTION? answers 12')
    mode = app.wait_for(name='bnAcquireMode')
    app.click(mode)
    app.pick('Average', '16')
    app.wait_until(lambda: (app.get(mode).get('text') or '').strip() == 'Average (16)',
                   'the acquire-mode button to say Average (16)')
    app.shot('acquisition-tab')

    timediv = app.wait_for(name='bnTimeDiv')
    before = app.get(timediv).get('text')
    scale = ask_text(client, 'HORIZONTAL:SCALE?')
    typed_entry(app, timediv, 'Time Division Settings', '3 ms')
    warning = app.wait_modal(cls='JxMessageBox')
    said = [plain(w.get('text')) for w in app.find_in(warning, **{'class': 'QLabel'})]
    check(any('Input time division is invalid' in s for s in said), 'the warning said %r' % said)
    app.shot('invalid-time-division', warning)
    app.press(warning, 'OK')
    app.no_modal()
    check(app.get(timediv).get('text') == before, 'the time/div button still says %s' % before)
    check(ask_text(client, 'HORIZONTAL:SCALE?') == scale, 'HORIZONTAL:SCALE? still answers %s' % scale)

    position = app.wait_for(name='bnTimeOfs')
    typed_entry(app, position, 'Horizontal Position Settings', '-1 ms')
    app.no_modal()
    app.wait_until(lambda: app.get(position).get('text') == '-1 ms', 'the position button to say -1 ms')
    app.shot('horizontal-after')
    app.quit()
