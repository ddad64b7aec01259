"""A remote-control client that leaves while its command runs: the analyser program in demo mode
(no instrument) lives on and answers the next client, and a remote command never waits for a
person at a box the command opens."""
import os
import sys
import time

from journeys import answer_boxes, bound, check, journey, launch, open_la_window
from j_mixscope_pa import open_pa_window

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402


def local_client(app):
    return RemoteClient.unix(os.path.join(app.run, 'Wnetm_WMX'))


@journey('mixscope', timeout=300)
def remote_client_leaves_demo_capture(args):
    """*LA:CAPTURE:START in demo mode from a client that disconnects without waiting for the
    answer: no notice waits for a click, the demo capture runs to its end, and a fresh client is
    answered. A start from the window's Go button still shows the demo notice to the person. The
    protocol analyser's *PA:CAPTURE:START likewise."""
    app, main = launch(args)
    open_la_window(app)
    app.shown()
    leaving = local_client(app)
    leaving.send('*LA:CAPTURE:START')
    leaving.close()

    # A box the start opened would wait for a person: answered here, so that the program meets
    # the gone client as it does when a person clicks OK late.
    client = local_client(app)
    answered = []
    deadline = time.monotonic() + bound(240)
    while True:
        if app.modal():
            answered += answer_boxes(app)
        status = client.ask('*LA:CAPTURE:STATUS?')
        if status[2] in ('Capture Finished', 'Analysis Finished') and client.ask('*STB?') == (1, 0, '1'):
            break
        check(time.monotonic() < deadline, 'the remote demo capture did not finish: %r' % (status,))
        time.sleep(0.1)
    app.shot('captured-for-a-gone-client')
    boxes = [b for b in app.shown() if 'buttons' in b]
    check(not boxes and not answered, 'the remote start waited for a person at %r %r' % (boxes, answered))

    fresh = local_client(app)
    idn = fresh.ask('*IDN?')
    check(idn == (1, 0, 'Model: Demo, Serial No.: Demo;'), '*IDN? answered %r' % (idn,))
    fresh.close()

    # A person's start is no remote command: the notice shows and waits for OK.
    app.click(app.wait_enabled(app.wait_for(name='bnLaStart')))
    notice = app.wait_modal(cls='QMessageBox')
    check('Demo mode' in (notice.get('message') or ''), 'Go showed %r' % notice.get('message'))
    app.shot('demo-notice-for-a-person')
    answer_boxes(app)
    deadline = time.monotonic() + bound(240)
    status = client.ask('*LA:CAPTURE:STATUS?')
    while status[2] not in ('Capture Finished', 'Analysis Finished') or client.ask('*STB?') != (1, 0, '1'):
        check(time.monotonic() < deadline, 'the demo capture did not finish: %r' % (status,))
        time.sleep(0.1)
        status = client.ask('*LA:CAPTURE:STATUS?')

    # The protocol analyser's start, from a client that leaves at once, meets no box either.
    open_pa_window(app)
    app.shown()
    leaving = local_client(app)
    leaving.send('*PA:CAPTURE:START')
    leaving.close()
    deadline = time.monotonic() + bound(240)
    while True:
        if app.modal():
            answered += answer_boxes(app)
        stopped = client.ask('*PA:CAPTURE:STOP')   # 1012 until the start has been taken
        if stopped == (0, 0, None):
            break
        check(stopped == (2, 1012, None) and time.monotonic() < deadline,
              'the remote protocol capture did not start: %r' % (stopped,))
        time.sleep(0.1)
    boxes = [b for b in app.shown() if 'buttons' in b]
    check(not boxes and not answered, 'the remote start waited for a person at %r %r' % (boxes, answered))
    idn = client.ask('*IDN?')
    check(idn == (1, 0, 'Model: Demo, Serial No.: Demo;'), '*IDN? answered %r' % (idn,))
    client.close()
    app.quit()
