"""Journeys of the oscilloscope's control panel on two simulated scopes: Run/Stop, a persistence
choice and a cursor mode chosen by hand change what the window shows and what a remote-control
client on the program's local socket reads back, and that client toggles the run state back."""
import os
import sys

from journeys import check, journey, launch
from png_pixels import read_png

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

# Two stacked scopes of the stacking model that does not validate, whose name the about box shows.
SIM = {'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_MODEL': '500'}
# The trace colours of channels 5, 6 and 7.
SECOND_INSTRUMENT = {5: (108, 255, 167), 6: (255, 116, 29), 7: (255, 166, 228)}


def traced(path, colours):
    """How many pixels of the plot (the window's middle) have each of the colours."""
    width, height, rows = read_png(path)
    wanted = {c: 0 for c in colours}
    for y in range(int(0.3 * height), int(0.97 * height)):
        row = rows[y]
        for x in range(int(0.15 * width), int(0.72 * width)):
            key = (row[4 * x], row[4 * x + 1], row[4 * x + 2])
            if key in wanted:
                wanted[key] += 1
    return [wanted[c] for c in colours]


def answer_text(got):
    payload = got[2]
    return payload.decode() if isinstance(payload, bytes) else (payload or '')


def icon(app, button):
    return app.get(button, property='iconPath').get('property')


@journey('scopeapp', timeout=300)
def panels_on_simulated_scopes(args):
    """Run/Stop shows the stop icon and the remote RUNSTOP the run icon again; choosing
    "Infinite" persistence and the "Vertical" cursor mode shows them on their buttons, and the
    cursor group menu names the first group's mode; a time/div and a position chosen from the
    horizontal menus show on their buttons; the Width trigger chosen from the type menu, the
    external source and a width typed in its dialog reach the remote client, and the pattern
    type's "Range" mode shows its page."""
    app, _ = launch(args, env=SIM)
    app.shot('panels-start')
    run = app.wait_for(name='bnRunStop')
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/run_G.png', 'the run icon')
    app.click(run)
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/STOP.png', 'the stop icon after Run/Stop')

    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    got = client.ask('RUNSTOP')
    check(got[0] == 0, 'RUNSTOP answered %r' % (got,))
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/run_G.png', 'the run icon after the remote RUNSTOP')
    volts = client.ask('CH1:VOLTS?')
    check(volts[0] == 1 and volts[2], 'CH1:VOLTS? answered %r' % (volts,))

    tabs = app.wait_for(name='tabWidget')
    timediv = app.wait_for(name='bnTimeDiv')
    app.click(timediv)
    app.pick('2 ms')
    app.wait_until(lambda: app.get(timediv).get('text') == '2 ms', 'the time/div button to say 2 ms')
    position = app.wait_for(name='bnTimeOfs')
    app.click(position)
    app.pick('+1 Div (+2 ms)')
    app.wait_until(lambda: app.get(position).get('text') == '+2 ms', 'the position button to say +2 ms')

    # The trigger group: a type from its menu, a source, a width typed in the width dialog and
    # a pattern mode; the remote client reads the type, source and width back.
    trig_type = app.wait_for(name='bnTrigType')
    app.click(trig_type)
    app.pick('Width')
    app.wait_until(lambda: app.get(trig_type).get('text') == 'Width', 'the trigger type button to say Width')
    source = app.wait_for(name='bnStdTrigSrcA')
    app.click(source)
    app.pick('EXT.')
    app.wait_until(lambda: app.get(source).get('text') == 'EXT.', 'the source button to say EXT.')
    got = client.ask('TRIGGER:A:SOURCE?')
    check(got[0] == 1 and answer_text(got).strip() == 'EXT', 'TRIGGER:A:SOURCE? answered %r' % (got,))
    app.click(source)
    app.pick('CH 1')
    app.shot('trigger-width-page')
    width = app.wait_for(name='bnTrigWidthValue')
    app.click(width)
    dialog = app.wait_modal(cls='TrigAdvSetting_Width')
    spin = app.find_in(dialog, name='dsbWidth')
    check(spin, 'the width dialog has its T1 entry')
    app.set(spin[0], 40)
    app.shot('trigger-width-dialog')
    app.press(dialog, 'OK')
    app.no_modal()
    app.wait_until(lambda: '40' in (app.get(width).get('text') or ''), 'the width button to show 40 ns')
    method = client.ask('TRIGGER:A:METHOD?')
    check(method[0] == 1 and 'WIDTH' in answer_text(method) and '40' in answer_text(method), 'TRIGGER:A:METHOD? answered %r' % (method,))
    app.click(trig_type)
    app.pick('Pattern / State')
    app.wait_until(lambda: app.get(trig_type).get('text') == 'Pattern / State', 'the pattern type on its button')
    mode = app.wait_for(name='bnTrigPattern')
    app.click(mode)
    app.pick('Range')
    app.wait_until(lambda: app.get(mode).get('text') == 'Range', 'the pattern mode button to say Range')
    app.wait_for(name='bnPatternR2')
    app.shot('trigger-pattern-range')
    app.click(trig_type)
    app.pick('Edge')
    app.wait_until(lambda: app.get(trig_type).get('text') == 'Edge', 'the edge type back on its button')

    app.set(tabs, 'Display')
    persistence = app.wait_for(name='bnPersistence')
    app.click(persistence)
    app.pick('Infinite')
    app.wait_until(lambda: app.get(persistence).get('text') == 'Infinite', 'the persistence button to say Infinite')
    got = client.ask('DISPLAY:PERSISTENCE?')
    check(got[0] == 1 and answer_text(got).strip() == 'Infinite', 'DISPLAY:PERSISTENCE? answered %r' % (got,))

    app.set(tabs, 'Cursor')
    mode = app.wait_for(name='bnCursor')
    app.click(mode)
    app.pick('Vertical')
    app.wait_until(lambda: app.get(mode).get('text') == 'Vertical', 'the cursor button to say Vertical')
    got = client.ask('CURSOR:FUNCTION?')
    check(got[0] == 1 and answer_text(got).strip() == 'VERTICAL', 'CURSOR:FUNCTION? answered %r' % (got,))
    group = app.wait_for(name='bnCursorGrpIdx')
    app.click(group)
    items = app.menu_items()
    texts = [i.get('text') for i in items]
    check('#1 (Vert.)' in texts, 'the group menu holds %r' % (texts,))
    app.pick('#1 (Vert.)')
    app.shot('panels-after')
    app.quit()


@journey('scopeapp', timeout=300)
def two_stacked_scopes_show_eight_channels(args):
    """Two simulated scopes cabled as a stack, its head with the logic probe: the device choice
    offers the stack, finds the chain and takes both, so all eight channel buttons are enabled
    and the remote client counts eight channels; the about box names both instruments and the
    head's pod."""
    app, _ = launch(args, env=dict(SIM, JX_SIM_SCOPE_POD='1'))
    app.wait_for(name='bnRunStop')
    buttons = [app.wait_for(name='bnCh%d' % k) for k in range(1, 9)]
    disabled = [k + 1 for k, b in enumerate(buttons) if not app.get(b).get('enabled')]
    check(not disabled, 'channel buttons %r are greyed' % disabled)
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    got = client.ask('*NUMCHS?')
    check(got[0] == 1 and answer_text(got).strip() == '8', '*NUMCHS? answered %r' % (got,))
    # The second instrument's traces (channels 5-7 in their colours) reach the plot.
    def second_instrument_drawn():
        path = app.shot('two-scopes-eight-channels')
        counts = traced(path, SECOND_INSTRUMENT.values())
        return all(n > 100 for n in counts) and counts
    print('channels 5-7 drawn: %r' % (app.wait_until(second_instrument_drawn, 'traces of channels 5-7', timeout=60),))

    app.set(app.wait_for(name='tabWidget'), 'File / Settings')
    app.click(app.wait_enabled(app.wait_for(name='bnHelp')))
    app.pick('About')
    about = app.wait_for(name='JxAbout')
    text = app.get(app.find_in(about, name='lbDevInfo')[0]).get('text') or ''
    # One block per instrument in the stack's order: the device choice lists ZS-SIM01 first,
    # and the simulated bench cables it as the head, with the probe.
    lines = [line for line in text.replace('\r', '').split('\n') if line]
    check(lines == ['ZS-SIM01(LP7410H)', 'Pod: ZLP16-2G', 'Ext Clock = No', '--------',
                    'ZS-SIM02(LP7410H)', 'Ext Clock = No'], 'the about box says %r' % (text,))
    app.shot('about-two-scopes', about)
    app.press(about, 'Close')
