"""Journeys of stacking a bench oscilloscope on the logic-analyser window: the program is started
with a simulated oscilloscope of one maker on loopback (JX_SIM_DSO), which answers at the stacking
dialog's default address; JX_SIM_DSO_LOG receives, at exit, every command it was sent."""
import os

from j_mixscope_sim import add_la_window, capture, logic_only, window_of
from journeys import answer_boxes, check, journey, la_tab, launch, plain

# maker (JX_SIM_DSO) -> the dialog's brand entry, and what the command that reads a channel's
# waveform holds in that maker's dialect
MAKERS = {
    'Agilent': ('Agilent', ':WAVeform:DATA?'),
    'Hameg': ('HAMEG', ':DATA?'),
    'RohdeSchwarz': ('Rohde & Schwarz', ':DATA?'),
    'LeCroy': ('LeCroy', 'DAT1'),
}


def stack_and_capture(args, maker):
    brand, read_command = MAKERS[maker]
    log = os.path.abspath(os.path.join(args.out, 'scope-%s.log' % maker))
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2', 'JX_SIM_DSO': maker, 'JX_SIM_DSO_LOG': log})
    go = add_la_window(app, stack=False)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True)
    la_tab(app, 'Capture')
    app.click(app.wait_enabled(app.wait_for(name='pbConnectDSO', visible=True)))
    dialog = app.wait_modal(cls='cLaSetDsoStackDlg')
    app.set(app.find_in(dialog, name='cbDSOBrand')[0], brand)
    ethernet = app.find_in(dialog, name='rdEthernet')[0]
    if not ethernet.get('checked'):
        app.click(ethernet)
    address = [app.find_in(dialog, name=n)[0].get('text') for n in ('ed1stIP', 'ed2ndIP', 'ed3rdIP', 'ed4thIP')]
    check(address == ['192', '168', '1', '3'], 'the dialog offers the address %r' % address)
    app.click(app.find_in(dialog, name='bnDsoConnect')[0])
    def model_named():
        return plain(app.find_in(dialog, name='lbDSOModel')[0].get('text')) not in ('', 'Emulation')
    said = answer_boxes(app, until=model_named)
    check(not said, 'boxes while connecting: %r' % said)
    model = plain(app.find_in(dialog, name='lbDSOModel')[0].get('text'))
    app.shot('stack-dialog-%s' % maker, dialog)
    app.click(app.find_in(dialog, name='okButton')[0])
    app.no_modal()
    shown = app.wait_until(lambda: [w for w in app.find(name='lbDSO_SN', visible=True)
                                    if model.lower() in plain(w.get('text')).lower()],
                           'the tool bar naming the stacked oscilloscope')
    check(shown, 'the tool bar does not name %s' % model)

    capture(app, go, win)
    app.shot('stacked-capture-%s' % maker)
    app.quit()
    sent = open(log).read().splitlines()
    check(any(read_command in line for line in sent), '%s was never asked for a waveform: %r' % (maker, sent[-20:]))


@journey('mixscope')
def stack_dso_agilent(args):
    """Agilent over TCP/IP: the stacking dialog's Test Connection names the simulated model, the
    tool bar shows it after OK, and a capture arms the oscilloscope and reads its waveform."""
    stack_and_capture(args, 'Agilent')


@journey('mixscope')
def stack_dso_hameg(args):
    """HAMEG over TCP/IP, stacked and captured as Agilent is."""
    stack_and_capture(args, 'Hameg')


@journey('mixscope')
def stack_dso_rohde_schwarz(args):
    """Rohde & Schwarz over TCP/IP (its preselected connection), stacked and captured."""
    stack_and_capture(args, 'RohdeSchwarz')


@journey('mixscope')
def stack_dso_lecroy(args):
    """LeCroy over TCP/IP, stacked and captured."""
    stack_and_capture(args, 'LeCroy')
