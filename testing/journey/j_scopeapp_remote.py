"""Journeys of the oscilloscope's remote control on two simulated scopes: a client on the
program's local socket, and then on the TCP host started from the remote monitor on 127.0.0.1,
sets cursors, display, timebase and measurements, exports, reads back and deletes files (over
TCP only in the working folder), hides and shows the window, reads a quick measurement of the
stopped simulated waveform, and is still answered on a fresh connection beside 256 that send
nothing."""
import os
import random
import re
import struct
import sys
import socket

from journeys import check, journey, launch

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient, silent_crowd_gives_way  # noqa: E402

SIM = {'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_SIGNALS': 'bench'}
# CH1 of the simulated scopes: a 2 kHz sine on the first, 5 % faster on the second
# (apps/scopeapp/main.cpp); the stack order decides which one is the window's CH1.
CH1_HZ = (2000.0, 2100.0)
PREFIX = {'': 1.0, 'k': 1e3, 'K': 1e3, 'M': 1e6, 'G': 1e9, 'm': 1e-3, 'u': 1e-6}


def expect(client, text, result, status=0, reply=None):
    got = client.ask(text)
    check(got[0] == result and got[1] == status, '%s answered %r, not R %d S %d' % (text, got[:2], result, status))
    if reply is not None:
        check(got[2] == reply, '%s answered %r, not %r' % (text, got[2], reply))
    return got[2]


def png_size(path):
    with open(path, 'rb') as f:
        head = f.read(24)
    check(head[:8] == b'\x89PNG\r\n\x1a\n', '%s is no PNG' % path)
    return struct.unpack('>II', head[16:24])


def free_ports():
    """The ports the monitor's box offers (5025 to 5050) that nothing listens on now, in a random
    order, so that journeys running side by side seldom try the same one first."""
    ports = []
    for port in range(5025, 5051):
        s = socket.socket()
        try:
            s.bind(('127.0.0.1', port))
            ports.append(port)
        except OSError:
            continue
        finally:
            s.close()
    random.shuffle(ports)
    return ports


def start_tcp_host(app, listed=False):
    """The remote monitor's TCP host on 127.0.0.1, started as a user starts it; the port it runs
    on. With `listed` the address must be one the box lists; else it may be typed. A journey
    beside this one may take a free port between the look and the start: the program then says
    it cannot host there, and its box is answered and the next port tried."""
    app.set(app.wait_for(name='raTcpServer'), True)
    address = app.wait_for(name='cbIP')
    if not app.rpc('set', id=address.id, value='127.0.0.1').get('ok'):
        check(not listed, 'the monitor offers no 127.0.0.1: %r' % (app.get(address).get('items'),))
        # Not among the listed addresses: typed into the box.
        edit = app.find_in(address, **{'class': 'QLineEdit'})
        check(edit, 'the address box takes no text')
        app.set(edit[0], '127.0.0.1')
    refused = []
    for port in free_ports():
        spin = app.wait_for(name='spPort')
        app.set(spin, port)
        check(app.get(spin).get('value', port) == port, 'the port box holds %r' % (app.get(spin),))
        if not refused:
            app.shot('remote-monitor')
        app.click(app.wait_for(name='btnStartStop'))

        def outcome():
            if text_of(app, 'btnStartStop') == 'Stop':
                return 'running'
            m = app.modal()
            if m and m.get('class') == 'QMessageBox' and 'Unable to establish' in (m.get('message') or ''):
                return m
            return None
        result = app.wait_until(outcome, 'the TCP host to run on port %d' % port)
        if result == 'running':
            return port
        refused.append(port)
        print('the TCP host was refused port %d; the next port is tried' % port, file=sys.stderr)
        app.rpc('button', id=result['id'], text='OK')
        app.no_modal()
    check(False, 'the TCP host ran on none of the free ports (refused: %r)' % refused)


def text_of(app, name):
    return app.get(app.wait_for(name=name)).get('text')


def script(app, main, client, out, tag):
    """The commands whose operations the program has, each answer and its effect checked."""
    expect(client, 'CURSOR:FUNCTION VER', 0)
    expect(client, 'CURSOR:FUNCTION?', 1, reply='VERTICAL')
    expect(client, 'CURSOR:VBARS:POSITION1 2us', 0)
    expect(client, 'CURSOR:VBARS:POSITION1?', 1, reply='2.000us')
    expect(client, 'CURSOR:HBARS:POSITION3 1V', 2, 1014)
    expect(client, 'CURSOR:FUNCTION OFF', 0)
    expect(client, 'CURSOR:FUNCTION?', 1, reply='OFF')

    expect(client, 'DISPLAY:PERSISTENCE 500ms', 0)
    expect(client, 'DISPLAY:PERSISTENCE?', 1, reply='500.000 ms')
    expect(client, 'DISPLAY:PERSISTENCE OFF', 0)
    expect(client, 'DISPLAY:PANELTYPE 5x5', 2, 13)
    expect(client, 'DISPLAY:PANELSIZE 100000 100000', 2, 1015)

    expect(client, 'HORIZONTAL:SCALE 200us', 0)
    expect(client, 'HORIZONTAL:SCALE?', 1, reply='200.000 us')
    expect(client, 'HORIZONTAL:TRIGGER:POSITION 25%', 0)
    expect(client, 'HORIZONTAL:TRIGGER:POSITION?', 1, reply='25.00%')
    expect(client, 'HORIZONTAL:TRIGGER:POSITION 50%', 0)
    expect(client, 'HORIZONTAL:ADJUST -SCALE', 2, 1015)
    expect(client, 'FFT:SOURCE?', 2, 2)
    expect(client, 'MATH:TYPE CH1', 2, 2)

    if tag == 'local':
        expect(client, 'MEASUREMENT:MEAS1:TYPE?', 2, 1019)
    expect(client, 'MEASUREMENT:MEAS1:TYPE FREQ -Name Clock', 0)
    expect(client, 'MEASUREMENT:MEAS1:TYPE?', 1, reply='FREQUENCY')

    # Every validation command waits for validation mode, which no remote command enters.
    expect(client, 'EV:ACQUISITIONCOUNT?', 2, 9995)
    expect(client, 'EV:EXPORT MEV %s' % os.path.join(out, 'x.mev'), 2, 9995)



def found_under(folder, name):
    """The path of the file `name` somewhere below `folder`, or None."""
    for top, _dirs, files in os.walk(folder):
        if name in files:
            return os.path.join(top, name)
    return None


def files_and_window(app, main, client, out, tag, named=None, written_to=None):
    """The save, read-back and removal of files, and the window's hiding, on the stopped waveform.
    `named` gives the name a command sends for a file, `written_to` where the file then lies, or
    None (by default its path in `out`)."""
    named = named or (lambda name: os.path.join(out, name))
    written_to = written_to or (lambda name: found_under(out, name))
    # Files: a waveform table and a picture written by the save operation, read back and
    # removed; a refused picture option writes nothing.
    name = '%s-wave.csv' % tag
    expect(client, 'EXPORT CSV %s 0' % named(name), 0)
    app.wait_until(lambda: written_to(name) and os.path.getsize(written_to(name)) > 0, 'the CSV file')
    csv = written_to(name)
    with open(csv, 'rb') as f:
        written = f.read()
    got = expect(client, 'FILESYSTEM:READFILE %s' % named(name), 129)
    check(got == written, 'READFILE gave %d bytes of %d' % (len(got or b''), len(written)))
    expect(client, 'FILESYSTEM:DELETE %s' % named(name), 0)
    check(not os.path.exists(csv), 'the CSV file is still there')
    expect(client, 'FILESYSTEM:DELETE %s' % named(name), 2, 1010)

    name = '%s-shot.png' % tag
    expect(client, 'EXPORT PNG %s -CH 1 2 -WIDTH 800 -HEIGHT 600 -VDIV 1000000 500000' % named(name), 0)
    app.wait_until(lambda: written_to(name), 'the picture')
    png = written_to(name)
    check(png_size(png) == (800, 600), 'the picture is %r' % (png_size(png),))
    refused = '%s-refused.png' % tag
    expect(client, 'EXPORT PNG %s 800' % named(refused), 2, 1015)
    expect(client, 'EXPORT XLS %s' % named(refused), 2, 1017)
    check(not written_to(refused), 'a refused export wrote a file')

    # The window hides and shows again.
    expect(client, 'WINDOWS:HIDE', 0)
    app.wait_until(lambda: not app.get(main).get('visible'), 'the main window to hide')
    expect(client, 'WINDOWS:SHOW', 0)
    app.wait_until(lambda: app.get(main).get('visible'), 'the main window to show again')


def frequency_of(text):
    m = re.match(r'\s*([-+0-9.eE]+)\s*([kKMGmu]?)Hz', text or '')
    return float(m.group(1)) * PREFIX[m.group(2)] if m else None


def quick_frequency(app, client):
    """Once a frame is shown the acquisition stops; FREQ? on the stopped simulated waveform
    answers CH1's frequency."""
    run = app.wait_for(name='bnRunStop')
    icon = lambda: app.get(run, property='iconPath').get('property')  # noqa: E731
    if icon() == ':/Pic/res/STOP.png':
        expect(client, 'RUNSTOP', 0)
    app.wait_until(lambda: icon() != ':/Pic/res/STOP.png', 'the running state')
    app.wait_until(lambda: frequency_of(expect(client, 'MEASUREMENT:FREQ?', 1)), 'a measured frame')
    expect(client, 'RUNSTOP', 0)
    app.wait_until(lambda: icon() == ':/Pic/res/STOP.png', 'the stopped state')
    text = expect(client, 'MEASUREMENT:FREQ?', 1)
    hz = frequency_of(text)
    check(hz is not None, 'FREQ? answered %r' % text)
    # The engine counts whole periods on the screen's samples: within a per cent.
    check(any(abs(hz - f) <= f * 0.01 for f in CH1_HZ), 'FREQ? answered %r, not about %r Hz' % (text, CH1_HZ))


def crowd(connect, tag):
    """256 connections that send nothing beside the one in use: a fresh client is still answered."""
    got, took = silent_crowd_gives_way(connect, 'CURSOR:FUNCTION?')
    check(got == (1, 0, 'OFF'), '%s: after 256 silent connections CURSOR:FUNCTION? answered %r' % (tag, got))
    print('%s: a fresh client beside 256 silent ones was answered after %.2f s' % (tag, took))


def the_users_own_file(app, client, secret):
    """A file of the user outside the program's folders, read on the local socket as any file."""
    got = expect(client, 'FILESYSTEM:READFILE "%s"' % secret, 129)
    with open(secret, 'rb') as f:
        check(got == f.read(), 'the local socket read %r of the user\'s own file' % (got,))


def tcp_refusals(app, client, out, secret):
    """A TCP client's file commands outside the working folder and the save folder: by name, by
    "..", by a link out of the working folder. Each is refused as a file the command cannot use,
    and nothing outside is read, removed or written."""
    link = 'link-%d' % os.getpid()
    probe = 'where-%d.csv' % os.getpid()
    # Where the working folder is: beside the file the program wrote for a relative name.
    expect(client, 'EXPORT CSV %s 0' % probe, 0)
    placed = app.wait_until(lambda: found_under(app.home, probe), 'the CSV file in the working folder')
    work = os.path.dirname(placed)
    os.remove(placed)
    os.symlink(os.path.dirname(secret), os.path.join(work, link))
    up = os.path.relpath(secret, work)
    check(up.startswith('..'), 'the user\'s file %s lies inside the working folder %s' % (secret, work))
    for path in (secret, '/etc/passwd', up, '%s/%s' % (link, os.path.basename(secret))):
        expect(client, 'FILESYSTEM:READFILE "%s"' % path, 2, 1017)
        expect(client, 'FILESYSTEM:DELETE "%s"' % path, 2, 1017)
        expect(client, 'IMPORT MOW "%s"' % path, 2, 1017)
        expect(client, 'RECALL MOW "%s"' % path, 2, 1017)
    for path in (os.path.join(out, 'tcp-outside.csv'), '../tcp-outside.csv', '%s/tcp-outside.csv' % link):
        expect(client, 'EXPORT CSV "%s" 0' % path, 2, 1017)
    check(os.path.exists(secret), 'a TCP client removed the user\'s own file')
    check(not found_under(app.out, 'tcp-outside.csv'), 'a TCP client wrote outside the working folder')
    os.remove(os.path.join(work, link))
    print('the working folder a TCP client reaches: %s' % work)


@journey('scopeapp', timeout=400)
def remote_commands_on_simulated_scopes(args):
    """The remote script over the local socket, then over TCP on 127.0.0.1, where the file
    commands reach only the working folder; once the TCP host stops, the local socket again."""
    app, main = launch(args, env=SIM)
    out = os.path.join(app.out, 'remote')
    os.makedirs(out, exist_ok=True)
    secret = os.path.join(out, 'secret.txt')
    with open(secret, 'w') as f:
        f.write('the user\'s own')
    os.chmod(secret, 0o600)
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    script(app, main, client, out, 'local')
    crowd(lambda: RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T')), 'local')
    quick_frequency(app, client)
    files_and_window(app, main, client, out, 'local')
    the_users_own_file(app, client, secret)
    client.close()

    # The remote monitor's host: TCP on the loopback address. The monitor says what a TCP
    # client can reach.
    app.set(app.wait_for(name='tabWidget'), 'Utility')
    app.click(app.wait_for(name='btnVISAMonitor'))
    note = text_of(app, 'lbTcpFiles') or ''
    check('working folder' in note, 'the monitor says nothing of the files a TCP client reaches: %r' % note)
    app.shot('remote-monitor-note', app.wait_for(**{'class': 'JxVISAMonitorDlg'}))
    port = start_tcp_host(app)
    tcp = RemoteClient.tcp(port)
    script(app, main, tcp, out, 'tcp')
    crowd(lambda: RemoteClient.tcp(port), 'tcp')
    quick_frequency(app, tcp)
    # Relative names are the working folder's, wherever that lies below the home folder.
    files_and_window(app, main, tcp, out, 'tcp', named=lambda name: name,
                     written_to=lambda name: found_under(app.home, name))
    tcp_refusals(app, tcp, out, secret)
    tcp.close()
    app.shot('remote-after')

    # Stopping the TCP host gives the local socket back under the oscilloscope's name.
    app.click(app.wait_for(name='btnStartStop'))
    app.wait_until(lambda: text_of(app, 'btnStartStop') == 'Start', 'the TCP host to stop')
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    the_users_own_file(app, client, secret)
    client.close()
    app.quit()
