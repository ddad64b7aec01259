"""Journeys of stacking a bench oscilloscope on the logic-analyser window: the program is started
with simulated oscilloscopes of several makers (JX_SIM_DSO), those on TCP/IP on loopback, the first
at the stacking dialog's default address 192.168.1.3 and the next ones at .4, .5 ..., GW Instek's
on a pseudo-terminal as the program's serial port; JX_SIM_DSO_LOG receives, at exit, every
command each was sent."""
import os

from j_mixscope_protocol_triggers import capture_to_end
from j_mixscope_sim import add_la_window, logic_only, window_of
from journeys import answer_boxes, check, journey, la_tab, launch, plain

# maker (JX_SIM_DSO) -> the dialog's brand entry, and what the command that reads a channel's
# waveform holds in that maker's dialect; all but the last on TCP/IP
MAKERS = [
    ('Agilent', 'Agilent', ':WAVeform:DATA?'),
    ('Hameg', 'HAMEG', ':DATA?'),
    ('RohdeSchwarz', 'Rohde & Schwarz', ':DATA?'),
    ('LeCroy', 'LeCroy', 'DAT1'),
    ('Tektronix', 'Tektronix', 'CURVE?'),
    ('GwInstek', 'GwInstek', ':MEM?'),
]
IP_FIELDS = ('ed1stIP', 'ed2ndIP', 'ed3rdIP', 'ed4thIP')


def stack(app, maker, brand, last_byte):
    """The stacking dialog from the tool bar: the maker's brand, over TCP/IP at 192.168.1.<last_byte>
    unless last_byte is None (a serial port: no connection type to choose), Test Connection until
    the dialog names the model, OK; returns the model's name."""
    la_tab(app, 'Capture')
    app.click(app.wait_enabled(app.wait_for(name='pbConnectDSO', visible=True)))
    dialog = app.wait_modal(cls='cLaSetDsoStackDlg')
    app.set(app.find_in(dialog, name='cbDSOBrand')[0], brand)
    if last_byte is not None:
        ethernet = app.find_in(dialog, name='rdEthernet')[0]
        if not ethernet.get('checked'):
            app.click(ethernet)
        fields = [app.find_in(dialog, name=n)[0] for n in IP_FIELDS]
        if last_byte == 3:
            address = [f.get('text') for f in fields]
            check(address == ['192', '168', '1', '3'], 'the dialog offers the address %r' % address)
        app.set(fields[3], str(last_byte))
    app.click(app.find_in(dialog, name='bnDsoConnect')[0])

    def model_shown():
        return plain(app.find_in(dialog, name='lbDSOModel')[0].get('text')) not in ('', 'Emulation')
    said = answer_boxes(app, until=model_shown)
    check(not said, '%s: boxes while connecting: %r' % (maker, said))
    model = plain(app.find_in(dialog, name='lbDSOModel')[0].get('text'))
    app.shot('stack-dialog-%s' % maker, dialog)
    app.click(app.find_in(dialog, name='okButton')[0])
    app.no_modal()
    app.wait_until(lambda: [w for w in app.find(name='lbDSO_SN', visible=True) if plain(w.get('text')) == model],
                   'the tool bar naming the stacked %s' % model)
    return model


@journey('mixscope', timeout=480)
def stack_dso_each_maker(args):
    """Each maker over TCP/IP in turn on one logic-analyser window: the stacking dialog's Test
    Connection names the simulated model, the tool bar shows it after OK, and a capture arms that
    oscilloscope and reads its waveform (and only that one's)."""
    log = os.path.abspath(os.path.join(args.out, 'scopes.log'))
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2', 'JX_SIM_DSO': ','.join(m for m, _, _ in MAKERS),
                                  'JX_SIM_DSO_LOG': log})
    go = add_la_window(app, stack=False)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True)
    for i, (maker, brand, _) in enumerate(MAKERS):
        stack(app, maker, brand, 3 + i if i < len(MAKERS) - 1 else None)
        capture_to_end(app, go, win)
        app.shot('stacked-capture-%s' % maker)
    app.quit()
    sent = {}
    for line in open(log).read().splitlines():
        maker, _, command = line.partition(': ')
        sent.setdefault(maker, []).append(command)
    for maker, _, read_command in MAKERS:
        commands = sent.get(maker, [])
        check(any(read_command in c for c in commands), '%s was never asked for a waveform: %r' % (maker, commands[-20:]))
