"""Journeys of the analyser program driven by a remote-control client on its local socket, on one
simulated analyser (JX_SIM_ANALYSER=1): command tables sent as text, each answer checked on its
result frame and the window checked through the hook."""
import os
import random
import socket
import struct
import sys
import time

from journeys import bound, check, journey, la_window, launch, open_la_window

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import (MAGIC, READ_TIMEOUT, RESULT, TEXT, DATA, RemoteClient, silent_crowd_gives_way,  # noqa: E402
                           text_frame)

SIM = {'JX_SIM_ANALYSER': '1'}
ANY = object()   # any reply text (the text is checked apart)


def local_client(app):
    """A client on the program's local socket, which lies in the program's temporary folder."""
    return RemoteClient.unix(os.path.join(app.run, 'Wnetm_WMX'))


def run_table(client, table, timeout=READ_TIMEOUT):
    """Sends each (command, (result, status, reply)) row and compares the whole answer; reply
    ANY takes any text. A row that does not expect busy (1004) is asked again while the active
    window answers busy: a window may analyse what it has just captured or opened, for longer on
    a loaded machine. A command may take up to `timeout` to answer."""
    busy = (2, 1004, None)
    for command, want in table:
        deadline = time.monotonic() + bound(300)
        while True:
            got = client.ask(command, timeout)
            if got != busy or want[:2] == busy[:2] or time.monotonic() > deadline:
                break
            time.sleep(0.1)
        if want[2] is ANY:
            ok = got[:2] == want[:2] and isinstance(got[2], str)
        else:
            ok = got == want
        check(ok, '%s answered %r, not %r' % (command, got, want))


def answer_when_settled(client, command, want, what):
    """Asks again while the active window answers busy (1004), until the answer is want."""
    seen = poll(client, command, lambda a: a == want, what)
    check(all(a in ((2, 1004, None), want) for a in seen), '%s answered %r' % (command, seen))


def select_when_settled(client, page, what):
    """Selects a page remotely, asking again while its window answers busy (1004)."""
    answer_when_settled(client, '*FILE:SELECTPAGE %d' % page, (0, 0, None), what)


def poll(client, command, done, what, timeout=300):
    """Asks `command` until done(answer) holds; returns the answers seen, in order, once each."""
    seen = []
    deadline = time.monotonic() + bound(timeout)
    while True:
        got = client.ask(command)
        if not seen or seen[-1] != got:
            seen.append(got)
        if done(got):
            return seen
        check(time.monotonic() < deadline, 'timed out waiting for %s; answers %r' % (what, seen))
        time.sleep(0.1)


@journey('mixscope', timeout=600)
def remote_capture_commands(args):
    """The interpreter's refusals in their order, with and without a logic-analyser window; the
    capture commands' edge cases; a trigger dialog opened remotely, during which commands that
    need the program idle are refused; and a full capture followed by its status."""
    app, main = launch(args, env=SIM)
    client = local_client(app)
    run_table(client, [
        ('*LA:CAPTURE:START', (2, 1002, None)),          # no window open
        ('*LA:CONNECTION:STACKDSO', (2, 1002, None)),    # the check answers before the missing handler
        ('*LA:I_CAPTURE:CHANNELWIDTH 8', (2, 1002, None)),
        ('*PA:CAPTURE:STOP', (2, 1002, None)),
        ('*NOSUCH:COMMAND', (2, 9998, None)),
    ])

    open_la_window(app)
    window = la_window(app)
    run_table(client, [
        ('*LA', (2, 9998, None)),                        # a branch of the tree
        ('*LA:CONNECTION:SKEW', (2, 9998, None)),        # stacking stays unhandled, after its check
        ('*LA:CONNECTION:UNSTACKDSO', (2, 9998, None)),
        ('*PA:REPORT:ROWCOUNT?', (2, 1006, None)),       # not a protocol-analyser window
        ('*LA:DECODEREPORT:ROWCOUNT?', (2, 1007, None)), # no decode report shown
        ('*LA:TRANSITIONREPORT:DATA? 0 0', (2, 1018, None)),
        ('*LA:MEASUREMENTREPORT:ROWCOUNT?', (2, 1019, None)),
        ('*LA:TIMINGREPORT:ROWCOUNT?', (2, 1008, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH?', (2, 2, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH 8x', (2, 13, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH 0', (2, 13, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH -3', (2, 13, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH 99', (2, 13, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH 08', (0, 0, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTH', (2, 13, None)),
        ('*LA:I_CAPTURE:TRANSITIONALSTORAGE 1', (0, 0, None)),
        ('*LA:I_CAPTURE:CHANNELWIDTHLIST?', (1, 0, '16')),
        ('*LA:I_CAPTURE:TRANSITIONALSTORAGE 0', (0, 0, None)),
        ('*LA:I_CAPTURE:SAMPLERATE -5', (2, 1028, None)),
        ('*LA:I_CAPTURE:SAMPLERATE 9.1e31', (2, 13, None)),
        ('*LA:I_CAPTURE:SAMPLERATE', (2, 13, None)),
        ('*LA:I_CAPTURE:TRIGGERTYPE Serial', (2, 13, None)),
        ('*LA:I_CAPTURE:TRIGGERTYPE', (2, 13, None)),
        ('*LA:CAPTURE:STOP', (2, 1012, None)),           # nothing runs
        ('*STB?', (1, 0, '1')),
    ])
    widths = client.ask('*LA:I_CAPTURE:CHANNELWIDTHLIST?')
    check(widths[:2] == (1, 0) and widths[2], 'the width list answered %r' % (widths,))
    numbers = [int(w) for w in widths[2].split(',')]
    check(all(b == 2 * a for a, b in zip(numbers, numbers[1:])) and numbers[0] >= 1,
          'the width list %r does not double from its minimum' % numbers)

    # A trigger type set remotely is applied at once: its dialog is built unshown, taken as
    # accepted, and waits for nobody.
    app.shown()
    run_table(client, [('*LA:I_CAPTURE:TRIGGERTYPE "single LEVEL"', (0, 0, None))])
    shown = app.shown()
    check(not shown, 'the remote trigger type showed %r' % shown)

    # While a person has a dialog open, its event loop runs further commands: those that need
    # the program idle are refused.
    app.click(app.wait_for(name='bnZuvConfig', visible=True))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    run_table(client, [
        ('*LA:CAPTURE:START', (2, 1004, None)),
        ('*FILE:SAVEIMAGE /nonexistent/x.png', (2, 1004, None)),
        ('*STB?', (1, 0, '0')),
        ('*LA:CAPTURE:STATUS?', (1, 0, ANY)),            # no idle bit: runs as usual
    ])
    app.click(app.find_in(dialog, name='bnCancel', visible=True)[0])
    app.no_modal()

    # A whole capture, followed by its status.
    run_table(client, [('*LA:CAPTURE:START', (0, 0, None))])
    again = client.ask('*LA:CAPTURE:START')
    statuses = poll(client, '*LA:CAPTURE:STATUS?',
                    lambda a: a[2] in ('Capture Finished', 'Analysis Finished')
                    and client.ask('*STB?')[2] == '1', 'the capture to finish')
    # The running capture makes the window busy, but a start is let past the idle check so that
    # it can say that a capture runs.
    check(again == (2, 1011, None), 'a second start answered %r' % (again,))
    for answer in statuses:
        check(answer[:2] == (1, 0), 'STATUS? answered %r' % (answer,))
    app.shot('captured-remotely')
    print('statuses while capturing: %r' % [a[2] for a in statuses])
    triggered = client.ask('*LA:CAPTURE:TRIGGERED?')
    # The simulated analyser runs free: its capture holds a valid trigger position.
    check(triggered == (1, 0, '1'), 'TRIGGERED? answered %r' % (triggered,))
    progress = client.ask('*LA:CAPTURE:PROGRESS?')
    check(progress[:2] == (1, 0) and progress[2] in ('0', '0.0%'), 'PROGRESS? answered %r' % (progress,))
    run_table(client, [('*LA:CAPTURE:STOP', (2, 1012, None))])
    check(app.find_in(window, contains='Finished', visible=True), 'the window shows no finished capture')
    client.close()
    app.quit()


def least_memory(app, win):
    """Capture Settings of window `win`: the least memory the slider offers, so that the capture
    and what is saved of it stay small (the analog channels stay as they are)."""
    app.click(app.wait_until(lambda: (app.find_in(win, name='bnZuvConfig', visible=True) or [None])[0],
                             'the Capture Settings button'))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    memory = app.find_in(dialog, name='slMemory', visible=True)
    check(memory, 'the Capture Settings have no memory slider')
    app.set(memory[0], memory[0]['minimum'])
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()


def capture_remotely(client, stop=False):
    """A capture started remotely, followed until it has finished; with stop, stopped as soon
    as it runs, so that it stays short."""
    run_table(client, [('*LA:CAPTURE:START', (0, 0, None))])
    if stop:
        run_table(client, [('*LA:CAPTURE:STOP', (0, 0, None))])
    poll(client, '*LA:CAPTURE:STATUS?',
         lambda a: a[2] in ('Capture Finished', 'Analysis Finished') and client.ask('*STB?')[2] == '1',
         'the capture to finish')


def found_under(folder, name):
    """The path of the file `name` somewhere below `folder`, or None."""
    for top, _dirs, files in os.walk(folder):
        if name in files:
            return os.path.join(top, name)
    return None


def tcp_file_commands(app, tcp, folder, project):
    """A TCP client's *FILE commands outside the working folder: the user's project by name, by
    ".." and by a link out of the working folder, and a save into the user's folder; each refused
    as a file the command cannot use (1010, the picture 1017), nothing written there. Inside the
    working folder the same client is answered."""
    shot = 'tcp-shot-%d.png' % os.getpid()
    run_table(tcp, [('*FILE:SAVEIMAGE %s' % shot, (0, 0, None))])
    placed = found_under(app.home, shot)
    check(placed, 'the picture of a relative name is in no folder of the home folder')
    work = os.path.dirname(placed)
    link = os.path.join(work, 'link-%d' % os.getpid())
    os.symlink(folder, link)
    up = os.path.relpath(project, work)
    check(up.startswith('..'), 'the project %s lies inside the working folder %s' % (project, work))
    through_link = '%s/%s' % (os.path.basename(link), os.path.basename(project))
    rows = []
    for path in (project, '/etc/passwd', up, through_link):
        rows.append(('*FILE:LOAD "%s"' % path, (2, 1010, None)))
    for path in (os.path.join(folder, 'tcp.MSW'), '../tcp.MSW', '%s/tcp.MSW' % os.path.basename(link)):
        rows += [('*FILE:SAVE -WAVEFILE "%s"' % path, (2, 1010, None)),
                 ('*FILE:SAVE -TRANSTEXT "%s"' % path, (2, 1010, None)),
                 ('*FILE:SAVEANALOG "%s"' % path, (2, 1010, None)),
                 ('*FILE:SAVEIMAGE "%s.png"' % path, (2, 1017, None))]
    run_table(tcp, rows)
    leaked = [n for n in os.listdir(folder) + os.listdir(os.path.dirname(work)) if n.startswith('tcp.')]
    check(not leaked, 'a TCP client wrote outside the working folder: %r' % leaked)
    os.remove(link)
    os.remove(placed)
    print('the working folder a TCP client reaches: %s' % work)


@journey('mixscope', timeout=600)
def remote_file_commands(args):
    """The file commands' refusals, a captured window saved as a project and opened again, and a
    new window refused while the one analyser is in use; a client on the TCP host is kept to the
    working folder meanwhile. (The analog export's record is checked in the main window's
    tests: a whole capture's analog text is gigabytes.)"""
    port = free_port()
    app, main = launch(args, env=dict(SIM, JX_REMOTE_TEST_TCP_PORT=str(port)))
    client = local_client(app)
    open_la_window(app)
    least_memory(app, la_window(app))
    capture_remotely(client, stop=True)
    folder = os.path.join(app.home, 'remote files')
    os.makedirs(folder)

    def path(name):
        return os.path.join(folder, name)

    run_table(client, [
        ('*FILE:SAVE', (2, 1009, None)),                                   # no type keyword
        ('*FILE:SAVE "%s"' % path('a.MSW'), (2, 1009, None)),
        ('*FILE:SAVE -WAVEFILE', (2, 1010, None)),                         # no name
        ('*FILE:SAVE -TRANSTEXT "%s" -START Cursor1' % path('x.txt'), (2, 1009, None)),
        ('*FILE:SAVE -TRANSTEXT "%s" -END' % path('x.txt'), (2, 1009, None)),
        ('*FILE:LOAD', (2, 1010, None)),
        ('*FILE:LOAD "%s"' % path('missing.MSW'), (2, 1010, None)),
        ('*FILE:SAVEANALOG', (2, 1010, None)),
        ('*FILE:SAVEANALOG "%s"' % path('n' * 300), (2, 1010, None)),     # longer than the record's field
        ('*FILE:ADDPAGE LA -SN NO-SUCH-SERIAL', (2, 1027, None)),
        ('*FILE:ADDPAGE DSO', (2, 13, None)),
        ('*FILE:SELECTPAGE 1', (2, 1014, None)),                           # still one window
    ])
    check(not os.path.exists(path('x.txt')), 'a refused save wrote its file')

    # The texts' options are checked in the main window's tests: a whole capture's text is
    # hundreds of megabytes.
    run_table(client, [('*FILE:SAVE -WAVEFILE "%s"' % path('capture.MSW'), (0, 0, None))], timeout=240)
    check(os.path.getsize(path('capture.MSW')) > 0, 'the project save wrote nothing')
    tcp = RemoteClient.tcp(port)
    tcp_file_commands(app, tcp, folder, path('capture.MSW'))
    tcp.close()

    # The project opens as a second window; the serial list of "-sn" (case respected) is not read.
    # Opening it first writes the active window's capture to its swap file, some 150 MB.
    run_table(client, [
        ('*FILE:LOAD "%s"' % path('capture.MSW'), (0, 0, None)),
    ], timeout=240)
    # The opened window is busy (1004) until it has shown its capture (it may be busy again
    # for a moment while the shown capture is analysed): selecting it is refused as busy, never
    # otherwise, until it succeeds.
    select_when_settled(client, 1, 'the opened project to settle')
    # Its analysis may make it busy again after the selection.
    answer_when_settled(client, '*FILE:SELECTPAGE 2', (2, 1014, None), 'a page past the windows')
    # The one analyser is held by the windows: a new page is refused, and no window takes the
    # analyser a second time. The box that says so is answered without waiting for a person.
    windows = len(app.find(**{'class': 'LaSubWindow'}))
    check(windows >= 2, 'the windows opened remotely are not all there')
    app.shown()
    run_table(client, [('*FILE:ADDPAGE la -sn X', (0, 0, None))], timeout=240)
    shown = [b for b in app.shown() if 'buttons' in b]
    check(not shown, 'the new page waited for a person at %r' % shown)
    check(len(app.find(**{'class': 'LaSubWindow'})) == windows, 'a new page took the analyser in use')
    # Back to the first window: its capture comes back from the swap file on the busy dialog's
    # worker, and the news of its labels and cursors reaches the window's panels.
    select_when_settled(client, 0, 'the first window to come back')
    lost = [l for l in app.stderr_tail(None).splitlines() if 'Cannot queue arguments' in l]
    check(not lost, 'signals were lost on the way to the windows: %r' % lost)
    client.close()
    app.quit()


def resident_kib(pid):
    with open('/proc/%d/status' % pid) as f:
        for line in f:
            if line.startswith('VmRSS:'):
                return int(line.split()[1])
    return 0


def hostile_clients(args, tcp):
    """What a broken or hostile client sends, on the local socket or the TCP host on 127.0.0.1 of
    the running program with a logic-analyser window: wrong magic, odd and huge counts, frames cut
    anywhere, random bytes, a flood of commands, a 64 MiB garbage stream, 256 connections that send
    nothing and a command with 10^5 arguments. Each time the program still answers *IDN? on a fresh connection, and its memory
    stays bounded."""
    env = dict(SIM)
    if tcp:
        port = free_port()
        env['JX_REMOTE_TEST_TCP_PORT'] = str(port)
    app, main = launch(args, env=env)
    path = os.path.join(app.run, 'Wnetm_WMX')

    def connect():
        return RemoteClient.tcp(port) if tcp else RemoteClient.unix(path)

    open_la_window(app)
    probe = connect()
    idn = probe.ask('*IDN?')
    check(idn[:2] == (1, 0) and idn[2].startswith('Model: '), '*IDN? answered %r' % (idn,))
    probe.close()
    before = resident_kib(app.proc.pid)
    rng = random.Random(20261230)

    def still_answers(what):
        c = connect()
        got = c.ask('*IDN?')
        c.close()
        check(got == idn, 'after %s *IDN? answered %r' % (what, got))

    c = connect()
    for header in (struct.pack('>qq', 0x05C74828, TEXT), struct.pack('>qq', MAGIC, RESULT),
                   struct.pack('>qq', MAGIC, DATA), struct.pack('>qq', -1, -1)):
        c.sock.sendall(header + struct.pack('>I', 10) + '*IDN?'.encode('utf-16-be'))
        check(c.drain() == 0, 'a frame of wrong magic or type was answered')
    c.close()
    still_answers('wrong magic')

    # Odd, huge and all-ones byte counts: one answer each, and nothing more.
    c = connect()
    for count in (1, 9, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, (1 << 20) + 2):
        c.sock.sendall(struct.pack('>qqI', MAGIC, TEXT, count) + b'\x00*' * 4)
        got = c.read_answer()
        check(got[0] == 2, 'count %x answered %r' % (count, got))
        check(c.drain() == 0, 'count %x was answered twice' % count)
    c.close()
    still_answers('byte counts')

    frame = text_frame('*STB?')
    for cut in (1, 7, 8, 9, 15, 16, 17, 19, 20, 21, len(frame) - 1):
        c = connect()
        c.sock.sendall(frame[:cut])
        check(c.drain(0.3) == 0, 'a frame cut at %d was answered' % cut)
        c.sock.sendall(frame[cut:])
        check(c.read_answer() == (1, 0, '1'), 'a frame completed after %d was not answered' % cut)
        c.close()
    still_answers('cut frames')

    c = connect()
    for size in (1, 7, 19, 20, 21, 100, 4096, 65536, 1 << 20):
        c.sock.sendall(bytes(rng.getrandbits(8) for _ in range(min(size, 4096))) * max(1, size // 4096))
    c.drain(2.0)
    c.close()
    still_answers('random bytes')

    c = connect()
    c.sock.sendall(frame * 10000)
    got = c.drain(5.0)
    c.close()
    check(got == 10000, '10^4 commands back to back got %d answers' % got)
    still_answers('a flood of commands')

    for prefix in (b'', struct.pack('>qqI', MAGIC, TEXT, 1 << 20)):
        c = connect()
        piece = os.urandom(1 << 20)
        try:
            c.sock.sendall(prefix)
            for _ in range(64):
                c.sock.sendall(piece)
        except (BrokenPipeError, ConnectionResetError):
            pass   # the server may drop such a client
        c.drain(2.0)
        c.close()
        still_answers('a garbage stream')

    # As many connections as the server keeps, none of them sending a byte: a fresh client is
    # answered all the same.
    got, took = silent_crowd_gives_way(connect, '*IDN?')
    check(got == idn, 'after 256 silent connections *IDN? answered %r' % (got,))
    print('a fresh client beside 256 silent ones was answered after %.2f s' % took)
    still_answers('256 silent connections')

    c = connect()
    got = c.ask('*LA:I_CAPTURE:CHANNELWIDTH ' + ' '.join(['8'] * 100000))
    check(got == (0, 0, None), 'a command with 10^5 arguments answered %r' % (got,))
    c.close()
    still_answers('10^5 arguments')

    after = resident_kib(app.proc.pid)
    print('resident memory: %d KiB before, %d KiB after' % (before, after))
    check(after - before < 512 * 1024, 'memory grew from %d to %d KiB' % (before, after))
    app.quit()



@journey('mixscope', timeout=900)
def remote_hostile_clients(args):
    """Hostile clients on the local socket."""
    hostile_clients(args, tcp=False)


@journey('mixscope', timeout=900)
def remote_hostile_clients_tcp(args):
    """The same on the TCP host, bound to 127.0.0.1."""
    hostile_clients(args, tcp=True)

def free_port():
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.bind(('127.0.0.1', 0))
    port = s.getsockname()[1]
    s.close()
    return port


def wait_saved(client):
    poll(client, '*LA:CAPTURE:STATUS?', lambda a: a[2] == 'Report Save Finished', 'the report to be saved', 120)


@journey('mixscope', timeout=600)
def remote_report_commands(args):
    """The report, export, waveform and cursor commands over the TCP host on 127.0.0.1, after a
    short capture started remotely: a second start while it runs answers 1011; the transition
    report chosen, read as a table and exported, the export read back by Python's csv module."""
    import csv
    port = free_port()
    app, main = launch(args, env=dict(SIM, JX_REMOTE_TEST_TCP_PORT=str(port)))
    client = RemoteClient.tcp(port)
    run_table(client, [
        ('*IDN?', (2, 1002, None)),                      # answered over TCP: no window yet
        ('*LA:WINDOWSIZE:WAVEFORMSIZE 300', (2, 1002, None)),
        ('*PA:REPORT:DATA? 0 0', (2, 1002, None)),
    ])
    open_la_window(app)
    least_memory(app, la_window(app))
    run_table(client, [
        ('*LA:CAPTURE:START', (0, 0, None)),
        ('*LA:CAPTURE:START', (2, 1011, None)),    # the handler's own answer, not the idle check's
        ('*LA:CAPTURE:STOP', (0, 0, None)),
    ])
    poll(client, '*LA:CAPTURE:STATUS?',
         lambda a: a[2] in ('Capture Finished', 'Analysis Finished') and client.ask('*STB?')[2] == '1',
         'the capture to finish')

    run_table(client, [
        ('*LA:WINDOWSIZE:WAVEFORMSIZE -1', (2, 1015, None)),
        ('*LA:WINDOWSIZE:WAVEFORMSIZE 300', (0, 0, None)),
        ('*LA:WINDOWSIZE:REPORTSIZE', (2, 1015, None)),
        ('*LA:WAVEFORM:SCALE 10us', (0, 0, None)),
        ('*LA:WAVEFORM:SCALE fast', (2, 1015, None)),
        ('*LA:WAVEFORM:STORE -pos', (0, 0, None)),
        ('*LA:WAVEFORM:RESTORE -SCALE', (0, 0, None)),   # never stored: skipped
        ('*LA:WAVEFORM:RESTORE', (2, 1015, None)),
        ('*LA:WAVEFORM:MOVETO 3', (2, 1015, None)),
        ('*LA:CURSOR:DELETE -all', (2, 1015, None)),
        ('*LA:CURSOR:DELETE CURSORC', (0, 0, None)),
        ('*LA:CURSOR:SEARCH:SET:BYEDGE NOSUCH x8 RISE', (2, 1022, None)),
        ('*LA:CURSOR:SEARCH:SET:BYEDGE D0 3 RISE', (2, 1015, None)),
        ('*LA:CURSOR:SEARCH:SET:BYEDGE D0 8192 RISE', (2, 1015, None)),
        ('*LA:CURSOR:SEARCH:SET:BYTIME ms', (2, 1015, None)),
        ('*LA:CURSOR:SEARCH:SET:BYTIME 1us', (0, 0, None)),
        ('*LA:CURSOR:SEARCH:START LEFT', (2, 1015, None)),
        ('*LA:MEASUREMENTREPORT:ROWCOUNT?', (2, 1019, None)),
        ('*LA:TIMINGREPORT:LOADRESULT?', (2, 1008, None)),
        ('*LA:CUSTOMIZEDREPORT:FETCH:LABELLIST?', (2, 1029, None)),
        ('*LA:CUSTOMIZEDREPORT:FETCH:PREPARE', (0, 0, None)),
        ('*LA:CUSTOMIZEDREPORT:FETCH:SELECT :Data', (2, 1030, None)),
        ('*LA:TRANSITIONREPORT:SELECT x NOSUCHLABEL', (2, 1020, None)),
        ('*LA:TRANSITIONREPORT:SELECT -ALL', (0, 0, None)),
    ])
    labels = client.ask('*LA:CUSTOMIZEDREPORT:FETCH:LABELLIST?')
    check(labels[:2] == (1, 0) and labels[2], 'LABELLIST? answered %r' % (labels,))
    rows = client.ask('*LA:TRANSITIONREPORT:ROWCOUNT?')
    check(rows[:2] == (1, 0) and rows[2].isdigit() and int(rows[2]) > 0, 'ROWCOUNT? answered %r' % (rows,))
    n = int(rows[2])
    run_table(client, [
        ('*LA:TRANSITIONREPORT:DATA? 0', (2, 1013, None)),
        ('*LA:TRANSITIONREPORT:DATA? %d 0' % n, (2, 1013, None)),
        ('*LA:TRANSITIONREPORT:DATA? %d 0' % (n - 1), (1, 0, ANY)),
        ('*LA:TRANSITIONREPORT:CURSORPOSITION? 3', (2, 13, None)),
        ('*LA:TRANSITIONREPORT:SAVE x -BEGIN CURSORA -END 100', (2, 1021, None)),
    ])
    check(client.ask('*LA:TRANSITIONREPORT:CURSORPOSITION? cursorb') ==
          client.ask('*LA:TRANSITIONREPORT:CURSORPOSITION? B'), 'cursorb and B named different cursors')

    # Over TCP a report goes to the working folder: a folder of the user's own is refused.
    folder = os.path.join(app.home, 'remote reports')
    os.makedirs(folder)
    run_table(client, [
        ('*LA:TRANSITIONREPORT:SAVE "%s" -BEGIN 0 -END 5' % os.path.join(folder, 'R.CSV'), (2, 1010, None)),
        ('*LA:TRANSITIONREPORT:SAVE "../R.CSV" -BEGIN 0 -END 5', (2, 1010, None)),
    ])
    check(not os.listdir(folder), 'a refused report save wrote %r' % os.listdir(folder))
    name = 'R%d.CSV' % os.getpid()
    run_table(client, [('*LA:TRANSITIONREPORT:SAVE "%s" -BEGIN 0 -END 5' % name, (0, 0, None))])
    wait_saved(client)
    upper = found_under(app.home, name)
    check(upper, 'the report of a relative name is in no folder of the home folder')
    with open(upper, newline='') as f:
        cells = [r for r in csv.reader(f) if r]
    check(2 <= len(cells) <= 8, 'the export of rows 0 to 5 holds %d rows' % len(cells))
    first = client.ask('*LA:TRANSITIONREPORT:DATA? 0 0')
    # Cells are written in the spreadsheet's text form, ="...".
    check(any(first[2] == c.strip().lstrip('=').strip('"') for c in cells[1]),
          'the export does not hold the first cell %r: %r' % (first[2], cells[:2]))
    client.close()
    app.quit()
