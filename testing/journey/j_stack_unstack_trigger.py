"""Journey of the oscilloscope program's trigger across stacking: the program runs free on a
simulated scope (JX_SIM_SCOPE=1) as its user leaves it, the analyser stacks it and captures with
it over the trigger cable (which leaves it on its external input, armed for one shot), and once
the analyser lets it go, from its stacking dialog or by closing, the program has its user's
trigger back and acquires on its own again."""
import argparse
import os
import time

from j_mixscope_protocol_triggers import capture_to_end
from j_mixscope_sim import add_la_window, logic_only, window_of
from j_mixscope_stack_dso import stack
from j_mixscope_stack_jx import shipped_library, wait_for_server
from journeys import bound, check, journey, la_tab, launch, plain


def start_scope(args, cable):
    """The oscilloscope program with the hook, in a folder of its own under the journey's, on a
    simulated scope whose external input the cable drives; returns it and its server's path."""
    scope_args = argparse.Namespace(**vars(args))
    scope_args.bin = os.path.join(os.path.dirname(os.path.abspath(args.bin)), 'scopeapp')
    scope_args.out = os.path.join(os.path.abspath(args.out), 'scopeapp')
    check(os.path.isfile(scope_args.bin), 'no oscilloscope program beside the analyser: %s' % scope_args.bin)
    os.makedirs(scope_args.out, exist_ok=True)
    scope, _ = launch(scope_args, env={
        'JX_SIM_SCOPE': '1',
        # The bench's waveforms: a channel the trigger does not hold drifts from one acquisition
        # to the next.
        'JX_SIM_SCOPE_MODEL': '502',
        'JX_SIM_SCOPE_SIGNALS': 'bench',
        'JX_SIM_TRIGGER_CABLE': cable,
        # Its own device registry: the analyser's simulated instruments are another program's.
        'USBPORT_KEY_PREFIX': 'journey%d_scope_' % os.getpid(),
    })
    return scope, os.path.join(scope.run, 'Mirel_ZD5T')


def acquires_on_its_own(client, what, on='CH1'):
    """The program's trigger is on `on` in Auto (the user's: CH 1) and it acquires without a
    trigger from outside: channel 2's waveform, which the trigger does not hold, changes between
    reads."""
    source, mode = client.ask('TRIGGER:A:SOURCE?')[0], client.ask('TRIGGER:A:MODE?')[0]
    check((source, mode) == (on, '0'), '%s: the program\'s trigger is on %r in mode %r, not on %s in Auto'
          % (what, source, mode, on))
    client.ask('DATA:SOURCE:CH2')
    first = client.ask('WAVEFORM?')[0]
    deadline = time.monotonic() + bound(60)
    while time.monotonic() < deadline:
        status = int(client.ask('*STB?')[0])
        check(status & 0xF != 4, '%s: the program stopped (status %d)' % (what, status))
        if client.ask('WAVEFORM?')[0] != first:
            return
        time.sleep(0.2)
    check(False, '%s: the program took no acquisition of its own (status %s)' % (what, client.ask('*STB?')[0]))


def stacked_on_external(client, what):
    source, mode = client.ask('TRIGGER:A:SOURCE?')[0], client.ask('TRIGGER:A:MODE?')[0]
    check((source, mode) == ('EXT', '2'), '%s: the stacked program\'s trigger is %r in mode %r' % (what, source, mode))


def unstack(app, model):
    """The stacking dialog again, "Emulation" and OK: the tool bar names the stacked `model` no
    more."""
    la_tab(app, 'Capture')
    app.click(app.wait_enabled(app.wait_for(name='pbConnectDSO', visible=True)))
    dialog = app.wait_modal(cls='cLaSetDsoStackDlg')
    app.set(app.find_in(dialog, name='cbDSOBrand')[0], 'Emulation')
    app.click(app.find_in(dialog, name='okButton')[0])
    app.no_modal()
    app.wait_until(lambda: not [w for w in app.find(name='lbDSO_SN', visible=True) if plain(w.get('text')) == model],
                   'the tool bar naming no stacked oscilloscope')


@journey('mixscope', timeout=480)
def stack_unstack_trigger(args):
    """The oscilloscope program free-runs on channel 1 in Auto; stacked on the analyser, a
    capture leaves it armed for one shot on its external input; un-stacked from the dialog it
    has its user's trigger back and acquires on its own; stacked again, captured with, and left
    by the closing analyser, the same. Then, in the program itself, a single shot armed on the
    external input (which nothing drives now) gives way to the free run once Auto is chosen."""
    cable = os.path.join(os.path.abspath(args.out), 'trigger-cable')
    if os.path.exists(cable):
        os.remove(cable)
    shipped_library(args)
    scope, server = start_scope(args, cable)
    client, _ = wait_for_server(scope.proc, server)
    try:
        acquires_on_its_own(client, 'as the user leaves it')
        app, _ = launch(args, env={'JX_SIM_ANALYSER': '2', 'JX_SIM_TRIGGER_CABLE': cable, 'JX_VISA_SERVER': server})
        go = add_la_window(app, stack=False)
        win = window_of(app, go)
        logic_only(app, win, device_ram=True)

        for road in ('dialog', 'closing'):
            model = stack(app, 'Mirel', 'Mirel', None)
            check(model, 'the dialog named no model')
            capture_to_end(app, go, win, timeout=60)
            stacked_on_external(client, 'after the capture')
            if road == 'dialog':
                unstack(app, model)
                app.shot('unstacked')
            else:
                app.quit()
            acquires_on_its_own(client, 'un-stacked by the analyser\'s %s' % road)
            check(scope.shot('scope-unstacked-by-%s' % road), 'no picture of the oscilloscope program')
        source = scope.wait_for(name='bnStdTrigSrcA')
        scope.click(source)
        scope.pick('EXT.')
        scope.wait_until(lambda: scope.get(source).get('text') == 'EXT.', 'the source button to say EXT.')
        scope.click(scope.wait_for(name='bnSingle'))
        # Waiting for its trigger ("Ready"): the status word's waiting state.
        scope.wait_until(lambda: client.ask('*STB?')[0] == '0', 'the single shot to wait for its trigger')
        scope.shot('scope-single-on-external')
        mode = scope.wait_for(name='bnTrigWaitMode')
        scope.click(mode)
        scope.pick('Auto')
        acquires_on_its_own(client, 'Auto chosen while the single shot waited', on='EXT')
        check(scope.shot('scope-auto-on-external'), 'no picture of the oscilloscope program')
    finally:
        client.close()
    scope.quit()
