"""Journey of stacking the maker's own oscilloscope on the logic-analyser window: the oscilloscope
program runs beside the analyser on a simulated scope (JX_SIM_SCOPE=1) with its remote server on
its local socket, and the analyser reaches it through the VISA-like library shipped in the
programs' lib folder, which carries each command to that socket."""
import os
import shutil
import socket
import struct
import subprocess
import time

from j_mixscope_protocol_triggers import capture_to_end
from j_mixscope_sim import add_la_window, logic_only, window_of
from j_mixscope_stack_dso import stack
from journeys import bound, check, die_with_driver, journey, launch, socket_folder
from png_pixels import pixel, read_png

MAGIC = 0x05C74829
TEXT = 0x3E27
DATA = 0x9497
RESULT = 0x03B4C96E


class RemoteClient:
    """A client of the oscilloscope program's remote server: each command a text frame of
    UTF-16BE, each answer text or data frames and then one result frame."""

    def __init__(self, path, timeout=30):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(timeout)
        self.sock.connect(path)

    def _exactly(self, n):
        data = b''
        while len(data) < n:
            part = self.sock.recv(n - len(data))
            if not part:
                raise OSError('the remote server closed the connection')
            data += part
        return data

    def ask(self, command):
        """(text or bytes of the answer, result code)."""
        body = command.encode('utf-16-be')
        self.sock.sendall(struct.pack('>QQI', MAGIC, TEXT, len(body)) + body)
        answer = b''
        while True:
            magic, kind = struct.unpack('>QQ', self._exactly(16))
            check(magic == MAGIC, 'a frame of the remote server without its magic: %#x' % magic)
            if kind == RESULT:
                result, = struct.unpack('>q', self._exactly(8))
                return answer, result
            if kind == TEXT:
                n, = struct.unpack('>I', self._exactly(4))
                if n != 0xFFFFFFFF:
                    answer = self._exactly(n).decode('utf-16-be')
            elif kind == DATA:
                n, = struct.unpack('>Q', self._exactly(8))
                answer = self._exactly(n)
            else:
                check(False, 'an unknown frame %#x from the remote server' % kind)

    def close(self):
        self.sock.close()


def trigger_cable(root):
    """The file of the trigger cable from the analyser's trigger output to the scope's external
    input: both programs are started with its name."""
    return os.path.join(root, 'trigger-cable')


def start_scopeapp(args, root):
    """The oscilloscope program on a simulated scope, with a home of its own under `root`;
    returns the process and the path of its remote server's socket."""
    # A fresh home each time: an earlier run's saved trigger (single, on the external input)
    # would leave the program waiting from its start.
    for d in ('home', 'run', 'tmp'):
        if os.path.islink(os.path.join(root, d)):
            os.unlink(os.path.join(root, d))
        shutil.rmtree(os.path.join(root, d), ignore_errors=True)
        os.makedirs(os.path.join(root, d))
    os.chmod(os.path.join(root, 'run'), 0o700)
    run = socket_folder(os.path.join(root, 'run'))
    tmp = socket_folder(os.path.join(root, 'tmp'))
    # A cable left from an earlier run would bring its edges into this one.
    if os.path.exists(trigger_cable(root)):
        os.remove(trigger_cable(root))
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(('XDG_', 'JX_', 'QT_')) and k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'LD_PRELOAD')}
    env.update({
        'QT_QPA_PLATFORM': 'offscreen',
        'HOME': os.path.join(root, 'home'),
        'XDG_RUNTIME_DIR': run,
        'TMPDIR': tmp,
        'JX_MODAL_SCRIPT': os.path.join(root, 'boxes.jsonl'),
        'JX_MODAL_CLICK': 'Exit,OK',
        'JX_SIM_SCOPE': '1',
        # The stacked rows are judged by how much of their area the bench's waveforms fill.
        'JX_SIM_SCOPE_MODEL': '502',
        'JX_SIM_SCOPE_SIGNALS': 'bench',
        # The USB layer's device registry is shared by the processes that name it alike: another
        # journey's oscilloscope program on its own simulated scope of the same serial would own it.
        'USBPORT_KEY_PREFIX': 'journey%d_scope_' % os.getpid(),
        'JX_SIM_TRIGGER_CABLE': trigger_cable(root),
        'LC_ALL': 'C.UTF-8',
    })
    binary = os.path.join(os.path.dirname(os.path.abspath(args.bin)), 'scopeapp')
    check(os.path.isfile(binary), 'no oscilloscope program beside the analyser: %s' % binary)
    log = open(os.path.join(root, 'scopeapp.log'), 'wb')
    proc = subprocess.Popen([binary], cwd=os.path.dirname(binary), env=env, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True, preexec_fn=die_with_driver)
    return proc, os.path.join(run, 'Mirel_ZD5T')


def wait_for_server(proc, path, timeout=120):
    """A client once the program's server answers "*NUMCHS?" with its channel count."""
    deadline = time.monotonic() + bound(timeout)
    while time.monotonic() < deadline:
        check(proc.poll() is None, 'the oscilloscope program ended at start (%s)' % proc.returncode)
        if os.path.exists(path):
            try:
                client = RemoteClient(path)
                count, _ = client.ask('*NUMCHS?')
                if isinstance(count, str) and count.strip().isdigit() and int(count) > 0:
                    return client, int(count)
                client.close()
            except OSError:
                pass
        time.sleep(0.3)
    check(False, 'the oscilloscope program\'s remote server never answered on %s' % path)


def stop_scopeapp(proc, client):
    try:
        client.ask('*SHUTDOWN?')
    except OSError:
        pass
    client.close()
    try:
        proc.wait(60)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(30)


def coloured_share(path):
    """The share of strongly coloured pixels in the trace part of a waveform-area picture: a
    stacked row without its waveform is hatched in its colour (with "No Waveform!!" on it), a
    drawn row keeps its grey grid with a trace of a pixel's width."""
    width, height, rows = read_png(path)
    coloured = total = 0
    for y in range(height // 4, height * 9 // 10):
        for x in range(width * 3 // 10, width * 19 // 20):
            r, g, b = pixel(rows, x, y)[:3]
            total += 1
            coloured += max(r, g, b) - min(r, g, b) > 60
    return coloured / max(total, 1)


def waveform_drawn(label):
    """A check for stacked_capture: the stacked rows of the window draw the waveform the driver
    read (no row is left hatched without its waveform); the picture is kept as `label`."""
    def rows_drawn(app, client, win):
        area = app.wait_for(**{'class': 'WaveformArea', 'visible': True})
        path = app.shot(label, area)
        check(path, 'no picture of the waveform area')
        share = coloured_share(path)
        check(share < 0.1, 'the stacked rows are drawn without their waveform (%.0f %% of the trace area filled)'
              % (100 * share))
    return rows_drawn


def settle_single_on_external(client):
    """Stops the oscilloscope program and sets single mode on the external input while it is
    stopped, as a user stacking it would have it. Switched by the analyser's arm while a free
    acquisition was still under way, a loaded machine can let that acquisition finish as the single
    shot, and the scope then stops before the analyser's trigger arrives."""
    deadline = time.monotonic() + bound(60)
    while int(client.ask('*STB?')[0]) & 0xF != 4 and time.monotonic() < deadline:
        client.ask('RUNSTOP')
        time.sleep(1.0)
    check(int(client.ask('*STB?')[0]) & 0xF == 4, 'the oscilloscope program did not stop')
    time.sleep(1.0)  # an acquisition read out after the stop is over before the mode changes
    client.ask('TRIGGER:A:MODE SINGLE')
    client.ask('TRIGGER:A:SOURCE EXT')


def free_running(client):
    """Whether the oscilloscope program acquires on its own, as it starts: running (its status not
    stopped) in its automatic mode."""
    return int(client.ask('*STB?')[0]) & 0xF != 4 and client.ask('TRIGGER:A:MODE?')[0] == '0'


def shipped_library(args):
    """The VISA-like library as the programs ship it: in lib/ beside their bin/."""
    path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.bin))), 'lib', 'libJxVisa64.so')
    check(os.path.isfile(path), 'the programs ship no VISA-like library at %s' % path)
    return path


def stacked_capture(args, then, settle=True, one_runtime_folder=False):
    """The oscilloscope program beside the analyser, the maker's own brand stacked from the
    dialog (Test Connection names the program's simulated model, the tool bar shows it after OK)
    and one capture to its end; then `then(app, client, win)` while both programs run. With
    `settle` the program is first stopped and set to single on its external input; without, the
    capture's arm meets it free-running. The analyser is told where the program's server is,
    unless `one_runtime_folder` starts both with one runtime folder, as a user's desktop starts
    them, so that the library finds the server where the program opens it."""
    root = os.path.abspath(os.path.join(args.out, 'scopeapp'))
    proc, server = start_scopeapp(args, root)
    client = None
    try:
        client, channels = wait_for_server(proc, server)
        shipped_library(args)
        env = {'JX_SIM_ANALYSER': '2', 'JX_SIM_TRIGGER_CABLE': trigger_cable(root)}
        if one_runtime_folder:
            env['XDG_RUNTIME_DIR'] = os.path.dirname(server)
        else:
            env['JX_VISA_SERVER'] = server
        app, main = launch(args, env=env)
        go = add_la_window(app, stack=False)
        win = window_of(app, go)
        logic_only(app, win, device_ram=True)
        model = stack(app, 'Mirel', 'Mirel', None)
        check(model, 'the dialog named no model')
        # The program must have a waveform of its own before a stacked capture reads one.
        deadline = time.monotonic() + bound(120)
        while client.ask('WFMREADY?')[0] != '1' and time.monotonic() < deadline:
            time.sleep(0.2)
        if settle:
            settle_single_on_external(client)
        else:
            check(free_running(client), 'the oscilloscope program does not free-run before the capture')
        # The analyser's trigger reaches the armed scope through the cable: the capture ends
        # within seconds.
        capture_to_end(app, go, win, timeout=60)
        app.shot('stacked-capture-Mirel')
        then(app, client, win)
        app.quit()
    finally:
        if client is not None:
            stop_scopeapp(proc, client)
        elif proc.poll() is None:
            proc.kill()
            proc.wait(30)


@journey('mixscope', timeout=480)
def stack_makers_own_scope(args):
    """The maker's own brand from the stacking dialog on the running oscilloscope program: the
    dialog names its model, the tool bar shows it, and a capture arms the program for one
    acquisition on its external input, as the program itself reads its trigger back."""
    def trigger_read_back(app, client, win):
        method, _ = client.ask('TRIGGER:A:METHOD?')
        source, _ = client.ask('TRIGGER:A:SOURCE?')
        mode, _ = client.ask('TRIGGER:A:MODE?')
        check(method.startswith('EDGE RISING'), 'the program\'s trigger after the arm: %r' % method)
        check(source == 'EXT', 'the program\'s trigger source after the arm: %r' % source)
        check(mode == '2', 'the program\'s trigger mode after the arm: %r' % mode)
    stacked_capture(args, trigger_read_back)


@journey('mixscope', timeout=480)
def stack_makers_own_scope_waveform(args):
    """After a capture stacked on the running oscilloscope program, the stacked rows draw the
    waveform the driver read from it (no row is left without its waveform)."""
    stacked_capture(args, waveform_drawn('stacked-rows-Mirel'))


@journey('mixscope', timeout=480)
def stack_makers_own_scope_free_running(args):
    """A user stacks the maker's own oscilloscope and leaves it free-running, as the program
    starts: the capture's arm stops it and arms it for one shot on its external input, the
    analyser's trigger brings that shot, and the capture ends with the scope's waveform read."""
    def armed_by_the_capture(app, client, win):
        source, _ = client.ask('TRIGGER:A:SOURCE?')
        mode, _ = client.ask('TRIGGER:A:MODE?')
        check(source == 'EXT' and mode == '2', 'the program\'s trigger after the arm: %r, mode %r' % (source, mode))
        waveform_drawn('free-running-stacked-rows')(app, client, win)
    stacked_capture(args, armed_by_the_capture, settle=False)


@journey('mixscope', timeout=480)
def stack_makers_own_scope_as_shipped(args):
    """The road a user takes with both programs started on one desktop and nothing set: the
    library shipped with the programs finds the oscilloscope program by itself; Test Connection
    names its model, a capture on the trigger cable ends, and the stacked rows draw the scope's
    waveform in the logic-analyser window."""
    stacked_capture(args, waveform_drawn('shipped-library-stacked-rows'), one_runtime_folder=True)
