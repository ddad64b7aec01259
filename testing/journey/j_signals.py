"""Journeys of the two programs ended by the signals a session sends (a desktop's log-out and a
service stop send SIGTERM, a terminal's hang-up SIGHUP, Ctrl+C SIGINT), while they capture on
simulated instruments or while they start: each closes as its own close does, asking nothing,
with exit status 0; the settings changed in the session are written, and nothing of the program
is left in its temporary and runtime folders, under /dev/shm or among the System V segments."""
import fnmatch
import glob
import os
import signal
import stat

from journeys import answer_boxes, bound, check, journey, launch
from j_mixscope_pa import open_pa_window
from j_scopeapp_settings import stored_text


def own_files(app, folder, kept=()):
    """The files under `folder` that the program made, but the driver's hook socket and the
    names matching `kept`."""
    found = []
    for top, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(top, name)
            if path != app.socket_path and not any(fnmatch.fnmatch(name, k) for k in kept):
                found.append(path)
    return sorted(found)


def registries():
    """The device registries under /dev/shm named after this driver (USBPORT_KEY_PREFIX)."""
    return sorted(glob.glob('/dev/shm/jx.journey%d_*' % os.getpid()))


def segments_of(pid):
    """The System V shared-memory segments that process `pid` made and that still exist."""
    with open('/proc/sysvipc/shm') as f:
        rows = [line.split() for line in f.readlines()[1:]]
    # key shmid perms size cpid lpid nattch ...
    return [row[1] for row in rows if len(row) > 4 and row[4] == str(pid)]


def program_files(app):
    """Everything of the running program that its end must take away."""
    return {'temporary folder': own_files(app, app.tmp),
            # The instance locks stay by design: only the lock on them counts, and the system
            # drops it with the process.
            'runtime folder': own_files(app, os.path.join(app.out, 'run'), kept=('*.lock',)),
            # A protocol capture's work file stays until the next start empties the folder, as
            # after any close; the capture's mapped lists go with the program.
            'work Temp folder': own_files(app, os.path.join(app.home, 'Documents', 'Mirel', 'ZUV', 'Temp'),
                                          kept=('PAWorkfile*.bin',)),
            'device registries': registries(),
            'System V segments': segments_of(app.proc.pid)}


def sockets(held):
    """The local sockets among the files the program held in its temporary and runtime folders
    (wherever the program keeps them)."""
    return [p for p in held['temporary folder'] + held['runtime folder']
            if os.path.exists(p) and stat.S_ISSOCK(os.stat(p).st_mode)]


def ended_cleanly(app, signum, label):
    """Ends `app` by `signum` and checks its exit status and what it left."""
    code = app.end_by_signal(signum)
    left = program_files(app)
    app.stop()
    check(code == 0, '%s: ended by signal %d with status %s:\n%s' % (label, signum, code, app.stderr_tail()))
    for what, paths in sorted(left.items()):
        check(not paths, '%s: the program left in its %s: %r' % (label, what, paths))


@journey('mixscope', timeout=300)
def analyser_closes_on_sigterm_during_capture(args):
    """On a simulated analyser a protocol-analyser window captures; SIGTERM closes the program as
    its window's close does: the window list and the page of the session are in the settings,
    the status is 0, and its socket and the capture's mapped lists are gone."""
    app, _ = launch(args, env={'JX_SIM_ANALYSER': '1'})
    start = open_pa_window(app)
    app.click(app.wait_enabled(start))
    answer_boxes(app, until=lambda: any(w['enabled'] for w in app.find(name='bnPaStop', visible=True)), timeout=120)
    app.shot('capturing')
    held = program_files(app)
    check(sockets(held), 'the analyser held no socket in its temporary or runtime folder: %r' % held)
    ended_cleanly(app, signal.SIGTERM, 'analyser')

    settings = glob.glob(os.path.join(app.home, '**', 'SystemEnv.kzr'), recursive=True)
    check(len(settings) == 1, 'system settings files: %r' % settings)
    check(stored_text(settings[0], 'MDI Count') == '1', 'the window list reads %r' % stored_text(settings[0], 'MDI Count'))
    check(stored_text(settings[0], 'MDI_SN 0'), 'the listed window has no instrument')
    last = glob.glob(os.path.join(app.home, '**', 'LastEnvironment.kzr'), recursive=True)
    check(len(last) == 1, 'last-environment files: %r' % last)
    check(stored_text(last[0], 'ENV_PAGE_COUNT') == '1', 'pages kept: %r' % stored_text(last[0], 'ENV_PAGE_COUNT'))
    page = stored_text(last[0], 'ENV_PAGE_0')
    check(page and os.path.isfile(page) and os.path.getsize(page) > 16, 'the page kept is %r' % page)


@journey('scopeapp', timeout=300)
def scope_closes_on_sigterm_during_acquisition(args):
    """On a simulated scope that acquires, a record length chosen from its menu; SIGTERM closes the
    program as Exit does, without its question: status 0, its socket, Qt's key files, its segment
    and its device registry gone. The next start (on the instrument, not in demo mode) shows the
    record length chosen; SIGINT ends that one as cleanly."""
    env = {'JX_SIM_SCOPE': '1'}
    app, _ = launch(args, env=env)
    run = app.wait_for(name='bnRunStop')
    app.wait_until(lambda: app.get(run, property='iconPath').get('property') == ':/Pic/res/run_G.png',
                   'the running acquisition')
    length = app.wait_for(name='bnRecordLength')
    app.click(length)
    entries = [i.get('text') for i in app.menu_items()]
    check(len(entries) >= 2, 'the record-length menu offers %r' % entries)
    chosen = entries[1] if entries[0] == app.get(length).get('text') else entries[0]
    app.pick(chosen)
    app.wait_until(lambda: app.get(length).get('text') == chosen, 'the record-length button to say %s' % chosen)
    app.shot('acquiring')
    held = program_files(app)
    check(sockets(held), 'the scope held no socket in its temporary or runtime folder: %r' % held)
    for what in ('device registries', 'System V segments'):
        check(held[what], 'the scope held no %s while it ran' % what)
    ended_cleanly(app, signal.SIGTERM, 'scope')

    again, main = launch(args, env=env, keep_home=True)
    check('Demo' not in again.get(main).get('title', ''), 'the restart came up in demo mode: %r' % again.get(main))
    length = again.wait_for(name='bnRecordLength')
    check(again.get(length).get('text') == chosen,
          'after the restart the record length reads %r, not %r' % (again.get(length).get('text'), chosen))
    again.shot('restarted')
    ended_cleanly(again, signal.SIGINT, 'scope after the restart')


@journey('scopeapp', timeout=300)
def scope_start_ends_cleanly_from_the_device_choice(args):
    """Two simulated scopes: SIGHUP while the device choice waits for a person rejects it, and the
    start ends as its close does, with status 0 and nothing left; a person's Cancel there ends it
    with status 1 (the start failed), as cleanly."""
    env = {'JX_SIM_SCOPE': '2'}
    app, _ = launch(args, env=env, first_run=False)
    app.wait_modal(cls='cMultiDevDlg', timeout=120)
    app.shot('device-choice')
    ended_cleanly(app, signal.SIGHUP, 'scope in its device choice')

    again, _ = launch(args, env=env, first_run=False)
    dialog = again.wait_modal(cls='cMultiDevDlg', timeout=120)
    again.press(dialog, 'Cancel')
    error = again.wait_modal(title='Error')
    check(sockets(program_files(again)), 'the scope held no socket while it started')
    again.press(error, 'OK')
    again.proc.wait(bound(120))
    code = again.proc.returncode
    left = program_files(again)
    again.stop()
    check(code == 1, 'the cancelled start ended with %s' % code)
    for what, paths in sorted(left.items()):
        check(not paths, 'the cancelled start left in its %s: %r' % (what, paths))


@journey('mixscope', timeout=300)
def analyser_start_ends_cleanly_on_sigterm(args):
    """SIGTERM while the analyser's start-up dialog shows its progress: the start-up is let finish
    (nobody is asked) and the program closes with status 0, leaving nothing."""
    app, _ = launch(args, env={'JX_SIM_ANALYSER': '1'}, first_run=False)
    app.wait_modal(cls='PAInitDlg', timeout=120)
    ended_cleanly(app, signal.SIGTERM, 'analyser in its start-up')
