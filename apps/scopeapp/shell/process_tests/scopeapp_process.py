#!/usr/bin/python3
"""Runs the real scopeapp program and checks what a user or a remote client sees of it.

Usage: scopeapp_process.py BINARY CASE

Each case starts the program under the offscreen platform with a private HOME, XDG_RUNTIME_DIR
and TMPDIR (shared by the instances one case starts), so that its instance lock, shared-memory
marker, local socket and work folder are its own. Modal boxes are answered through the program's
environment script (JX_MODAL_SCRIPT), which also lists them. Every wait polls with a deadline."""

import json
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'remote', 'tests'))
from remote_client import Client, text_frame  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', 'testing', 'python'))
from time_factor import bound  # noqa: E402

SOCKET_NAME = 'Mirel_ZD5T'
START_TIMEOUT = bound(90.0)
EXIT_TIMEOUT = bound(30.0)
POLL = 0.05


def wait_until(what, done, timeout, seen=None):
    """Polls done() until it answers; at the deadline fails naming what it waited for and, with
    seen, what it saw last."""
    deadline = time.monotonic() + timeout
    while True:
        answer = done()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise AssertionError('timed out waiting for ' + what + ('; saw ' + str(seen()) if seen else ''))
        time.sleep(POLL)


class Sandbox:
    """The private folders of one case and the instances started in them."""

    def __init__(self, binary):
        self.binary = binary
        self.root = tempfile.mkdtemp(prefix='scopeapp-process-')
        self.home = os.path.join(self.root, 'home')
        self.runtime = os.path.join(self.root, 'run')
        self.tmp = os.path.join(self.root, 'tmp')
        for path in (self.home, self.runtime, self.tmp):
            os.makedirs(path, mode=0o700)
        self.processes = []
        self.pids = set()

    def env(self, boxes):
        env = {k: v for k, v in os.environ.items() if not k.startswith(('XDG_', 'QT_', 'JX_'))}
        env.update(QT_QPA_PLATFORM='offscreen', HOME=self.home, XDG_RUNTIME_DIR=self.runtime, TMPDIR=self.tmp,
                   JX_MODAL_SCRIPT=boxes, JX_MODAL_CLICK='Exit,OK', LC_ALL='C.UTF-8',
                   # The USB layer's device registry is one for the whole system: a sandbox has
                   # its own, so that cases running side by side do not see each other's
                   # simulated scopes.
                   USBPORT_KEY_PREFIX='%s_' % os.path.basename(self.root))
        if 'ASAN_OPTIONS' in env:
            # The leak checker's suppressions name the system library a leak comes from; its
            # fast unwinder stops before the frames of Qt's plugins.
            env['ASAN_OPTIONS'] += ':fast_unwind_on_malloc=0'
        return env

    def start(self, name, *args, extra_env=None):
        boxes = os.path.join(self.root, name + '-boxes.jsonl')
        out = open(os.path.join(self.root, name + '.out'), 'w+b')
        env = self.env(boxes)
        env.update(extra_env or {})
        process = subprocess.Popen([self.binary, *args], env=env, stdout=out, stderr=subprocess.STDOUT,
                                   cwd=os.path.dirname(self.binary))
        process.boxes, process.out, process.name = boxes, out, name
        self.processes.append(process)
        self.pids.add(process.pid)
        return process

    def run(self, *args):
        """Runs the program to its end; its exit code and output."""
        process = self.start('run', *args)
        code = wait_for_exit(process)
        return code, output(process)

    @property
    def socket_path(self):
        return os.path.join(self.runtime, SOCKET_NAME)

    def close(self):
        for process in self.processes:
            if process.poll() is None:
                process.kill()
                process.wait(EXIT_TIMEOUT)
            process.out.close()
        for segment in segments():
            if segment['cpid'] in self.pids:
                subprocess.run(['ipcrm', '-m', segment['id']], check=False)
        shutil.rmtree(self.root, ignore_errors=True)


def wait_for_exit(process, timeout=EXIT_TIMEOUT):
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise AssertionError('%s did not end; it wrote:\n%s' % (process.name, output(process)))


def output(process):
    process.out.flush()
    process.out.seek(0)
    return process.out.read().decode('utf-8', 'replace')


def listed(process):
    """Everything the modal script listed: boxes, dialogs, choosers, menus and shown windows."""
    try:
        with open(process.boxes, encoding='utf-8') as f:
            return [json.loads(line) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def boxes(process):
    return [entry for entry in listed(process) if entry['kind'] != 'window']


def windows(process):
    """The classes of the windows shown, in order."""
    return [entry['text'] for entry in listed(process) if entry['kind'] == 'window']


def alive(process):
    if process.poll() is not None:
        raise AssertionError('%s ended early with %s; it wrote:\n%s' % (process.name, process.returncode, output(process)))
    return True


def segments():
    """Every shared-memory segment of the system: (id, key, creator pid) from ipcs -m."""
    keys = {}
    for line in subprocess.run(['ipcs', '-m'], capture_output=True, text=True, check=True).stdout.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[0].startswith('0x') and fields[1].isdigit():
            keys[fields[1]] = int(fields[0], 16)
    found = []
    for line in subprocess.run(['ipcs', '-m', '-p'], capture_output=True, text=True, check=True).stdout.splitlines():
        fields = line.split()
        if len(fields) >= 4 and fields[0].isdigit() and fields[2].isdigit():
            found.append({'id': fields[0], 'key': keys.get(fields[0]), 'cpid': int(fields[2])})
    return found


def ftok(path, project=ord('Q')):
    st = os.stat(path)
    return (st.st_ino & 0xFFFF) | ((st.st_dev & 0xFF) << 16) | ((project & 0xFF) << 24)


def markers(sandbox):
    """The "Mirel_ZD5T" marker segments of the sandbox (Qt keys them by a file in TMPDIR): their
    creators' pids."""
    files = [f for f in os.listdir(sandbox.tmp) if f.startswith('qipc_sharedmemory_MirelZDT')]
    keys = {ftok(os.path.join(sandbox.tmp, f)) for f in files}
    # A key is made of a few bits of the file's inode, so another sandbox's live segment may share
    # it: only segments this sandbox's programs made count.
    return [segment['cpid'] for segment in segments()
            if segment['key'] in keys and segment['cpid'] in sandbox.pids]


def listening_sockets(pid):
    """Sockets the process listens on: Unix stream sockets accepting connections and TCP listeners."""
    inodes = set()
    fd_dir = '/proc/%d/fd' % pid
    for fd in os.listdir(fd_dir):
        try:
            target = os.readlink(os.path.join(fd_dir, fd))
        except OSError:
            continue
        match = re.fullmatch(r'socket:\[(\d+)\]', target)
        if match:
            inodes.add(match.group(1))
    listening = []
    with open('/proc/net/unix') as f:
        next(f)
        for line in f:
            fields = line.split()
            # Flags 00010000 is __SO_ACCEPTCON: a listening socket.
            if len(fields) >= 7 and fields[6] in inodes and int(fields[3], 16) & 0x10000:
                listening.append('unix ' + (fields[7] if len(fields) > 7 else '?'))
    for table in ('/proc/net/tcp', '/proc/net/tcp6'):
        with open(table) as f:
            next(f)
            for line in f:
                fields = line.split()
                if len(fields) >= 10 and fields[9] in inodes and fields[3] == '0A':
                    listening.append('tcp ' + fields[1])
    return listening


def connect(sandbox, process):
    """A client on the program's local socket, once the program listens there."""
    client = Client('unix', sandbox.socket_path)

    def opened():
        alive(process)
        try:
            client.open()
            return True
        except OSError:
            return False

    wait_until('the local socket of ' + process.name, opened, START_TIMEOUT)
    return client


def shutdown(client, process):
    """Ends the program as a remote client does; its exit code."""
    client.ask('*SHUTDOWN?', START_TIMEOUT)  # answered before the window closes
    code = wait_for_exit(process)
    client.close()
    return code


def titles(process):
    return [box['title'] for box in boxes(process)]


# --- cases ---

def case_help(sandbox):
    code, text = sandbox.run('--help')
    assert code == 0, (code, text)
    assert 'Mirel Digital Storage Oscilloscope' in text, text
    rows = [r'-h, --help\s+Displays (help on commandline options|this help)\.',
            r'-v, --version\s+Displays version information\.',
            r'--host <type>\s+Select JxVISA server host <type>',
            r'--port <port>\s+Select JxVISA host <port>']
    for row in rows:
        assert re.search(row, text), (row, text)
    assert_no_window(sandbox)


def case_version(sandbox):
    code, text = sandbox.run('--version')
    assert code == 0, (code, text)
    # The logger's set-up writes its one record before the parser runs; the version is the rest.
    assert text.strip().splitlines()[-1] == 'Mirel DSO 1.9.76', text
    assert_no_window(sandbox)


def assert_no_window(sandbox):
    # The program ends before the splash: no box was asked, no server listened, and the
    # instance marker went with the application object.
    process = sandbox.processes[-1]
    assert boxes(process) == [], boxes(process)
    assert not os.path.exists(sandbox.socket_path)
    assert markers(sandbox) == [], markers(sandbox)


def case_second_instance(sandbox):
    first = sandbox.start('first')
    client = connect(sandbox, first)
    wait_until('the first instance\'s boxes', lambda: 'Demo Mode' in titles(first), START_TIMEOUT)
    assert 'Warning' not in titles(first), boxes(first)
    keep = os.path.join(temp_folder(sandbox), 'kept-by-first.bin')
    with open(keep, 'wb') as f:
        f.write(b'in use')

    second = sandbox.start('second')
    wait_until('the second instance\'s boxes', lambda: alive(second) and len(boxes(second)) >= 2, START_TIMEOUT)
    shown = boxes(second)
    assert [b['title'] for b in shown[:2]] == ['Warning', 'Demo Mode'], shown
    assert 'DEMO mode to avoid device ownership conflict!' in shown[0]['text'], shown[0]
    assert 'Instrument not found, this program will continue in DEMO mode!' in shown[1]['text'], shown[1]
    alive(second)
    assert listening_sockets(second.pid) == [], listening_sockets(second.pid)
    assert os.path.exists(keep), 'the second instance emptied the first one\'s Temp/'
    assert markers(sandbox) == [first.pid]

    # The first one still answers its clients.
    result, _, reply = client.ask('*IDN?', START_TIMEOUT)
    assert result == 1 and reply, (result, reply)
    second.terminate()
    wait_for_exit(second)
    assert shutdown(client, first) == 0


def temp_folder(sandbox):
    # The work folder below the user's documents folder (the home folder when there is none).
    for base in (os.path.join(sandbox.home, 'Documents'), sandbox.home):
        path = os.path.join(base, 'Mirel', 'ZUV', 'Temp')
        if os.path.isdir(path):
            return path
    raise AssertionError('no Temp/ below ' + sandbox.home)


def marker_state(sandbox, process):
    """What a marker wait saw: the process alive, the sandbox's markers, its key files and every
    segment on those keys (with their creators), and the process's output."""
    files = [f for f in os.listdir(sandbox.tmp) if f.startswith('qipc_sharedmemory_MirelZDT')]
    keys = {ftok(os.path.join(sandbox.tmp, f)) for f in files}
    return {'alive': process.poll() is None, 'markers': markers(sandbox), 'files': files,
            'segments': [seg for seg in segments() if seg['key'] in keys], 'pids': sorted(sandbox.pids),
            'output': output(process)[-2000:]}


def case_killed_primary(sandbox):
    first = sandbox.start('first')
    connect(sandbox, first)
    # The program listens a moment before it makes its marker.
    wait_until('the first instance\'s marker', lambda: alive(first) and markers(sandbox) == [first.pid],
               START_TIMEOUT, lambda: marker_state(sandbox, first))
    first.send_signal(signal.SIGKILL)
    first.wait(EXIT_TIMEOUT)
    assert markers(sandbox) == [first.pid]  # the system keeps a segment whose holder was killed

    third = sandbox.start('third')
    client = connect(sandbox, third)
    wait_until('the third instance\'s boxes', lambda: 'Demo Mode' in titles(third), START_TIMEOUT,
               lambda: (boxes(third), alive(third)))
    assert 'Warning' not in titles(third), boxes(third)
    # As with the first instance, the marker comes a moment after the window: wait for the
    # stale one to be replaced.
    wait_until('the third instance\'s marker in place of the stale one',
               lambda: markers(sandbox) == [third.pid], START_TIMEOUT, lambda: marker_state(sandbox, third))
    assert shutdown(client, third) == 0
    assert markers(sandbox) == []


def case_remote_shutdown(sandbox):
    program = sandbox.start('program')
    client = connect(sandbox, program)
    result, status, reply = client.ask('*IDN?', START_TIMEOUT)
    assert (result, status) == (1, 0), (result, status, reply)
    assert reply.startswith('Model: ') and 'Serial No.: Demo 1' in reply, reply
    wait_until('the instance\'s marker', lambda: markers(sandbox) == [program.pid], START_TIMEOUT)
    client.ask('*SHUTDOWN?', START_TIMEOUT)
    code = wait_for_exit(program)
    assert code == 0, (code, output(program))
    assert markers(sandbox) == []
    client.close()


def case_simulated_scope(sandbox):
    # A simulated oscilloscope behind the USB layer: the hardware road, no demo box. Requests
    # that come while the window builds itself are answered once it is connected.
    program = sandbox.start('program', extra_env={'JX_SIM_SCOPE': '1'})
    client = connect(sandbox, program)
    client.sock.sendall(text_frame('*IDN?'))
    result, _, reply = client.read_answer(START_TIMEOUT)
    assert result == 1 and 'Serial No.: ZS-SIM01' in reply, (result, reply)
    assert boxes(program) == [], boxes(program)
    assert shutdown(client, program) == 0


# A fresh start, demo or on two simulated scopes (the device dialog answered with OK): the splash
# is the first window, shown at once; the instruments' bring-up waits (each EEPROM read of a
# scope waits 2.5 s before it starts) come after it.
FIRST_WINDOW_BOUND = 5.0
IDLE_SETTLE = 3.0
IDLE_SPAN = 5.0
IDLE_BOUND = 0.10


def start_live(sandbox, simulated):
    extra = {'JX_SIM_SCOPE': '2'} if simulated else {}
    started = time.monotonic()
    program = sandbox.start('program', extra_env=extra)
    shown = {}

    def window(cls):
        def seen():
            alive(program)
            if cls in windows(program):
                shown.setdefault(cls, time.monotonic() - started)
                return True
            return False
        return seen

    wait_until('the splash', window('JxSplashScreen'), START_TIMEOUT)
    wait_until('the main window', window('MainWindow'), START_TIMEOUT)
    assert shown['JxSplashScreen'] < FIRST_WINDOW_BOUND, shown
    titles_seen = titles(program)
    if simulated:
        assert 'Demo Mode' not in titles_seen and 'Error' not in titles_seen, boxes(program)
        # The device choice comes up once the main window is built, which may show first.
        seen = {}

        def device_choice():
            alive(program)
            seen['boxes'] = boxes(program)
            return any(b['kind'] == 'dialog' and 'OK' in b['buttons'] for b in seen['boxes'])
        try:
            wait_until('the device choice with its OK button', device_choice, START_TIMEOUT)
        except AssertionError as failure:
            raise AssertionError('%s; boxes seen: %r' % (failure, seen.get('boxes')))
    else:
        assert 'Demo Mode' in titles_seen, boxes(program)
    return program, shown


def cpu_seconds(pid):
    with open('/proc/%d/stat' % pid) as f:
        fields = f.read().rsplit(')', 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')


def first_window_case(simulated):
    def run(sandbox):
        program, shown = start_live(sandbox, simulated)
        client = connect(sandbox, program)
        result, _, reply = client.ask('*IDN?', START_TIMEOUT)
        # Either simulated scope: the dialog lists them in the order their bring-ups ended.
        assert result == 1 and ('Serial No.: ZS-SIM0' if simulated else 'Serial No.: Demo 1') in reply, \
            (result, reply, shown)
        assert shutdown(client, program) == 0
    return run


def idle_cpu_case(simulated):
    # The live view runs (the traces change with every acquisition) while nobody touches the
    # program: its own processor time over a few seconds stays below a tenth of one processor.
    def run(sandbox):
        program, _ = start_live(sandbox, simulated)
        client = connect(sandbox, program)
        result, _, _ = client.ask('*IDN?', START_TIMEOUT)
        assert result == 1, result
        time.sleep(IDLE_SETTLE)
        alive(program)
        used, began = cpu_seconds(program.pid), time.monotonic()
        time.sleep(IDLE_SPAN)
        share = (cpu_seconds(program.pid) - used) / (time.monotonic() - began)
        alive(program)
        assert share < IDLE_BOUND, 'idle at %.1f %% of a processor' % (share * 100)
        print('idle at %.1f %% of a processor' % (share * 100))
        assert shutdown(client, program) == 0
    return run


# Host and port options as typed: the primary serves on the local socket in every case (the RPC
# library is absent, so grpc falls back to it) and listens on no TCP port; a port that is not a
# 16-bit decimal number is taken as 0 without a parse error.
HOST_PORT_CASES = {
    'grpc_host': ['--host', 'GRPC', '--port', '5025'],
    'port_not_a_number': ['--port', 'abc'],
    'port_above_range': ['--host', 'tcp', '--port', '70000'],
}


def host_port_case(arguments):
    def run(sandbox):
        program = sandbox.start('program', *arguments)
        client = connect(sandbox, program)
        result, _, _ = client.ask('*IDN?', START_TIMEOUT)
        assert result == 1, result
        listening = listening_sockets(program.pid)
        assert [entry for entry in listening if entry.startswith('tcp')] == [], listening
        assert shutdown(client, program) == 0
    return run


CASES = {name[len('case_'):]: fn for name, fn in globals().items() if name.startswith('case_')}
CASES.update({name: host_port_case(arguments) for name, arguments in HOST_PORT_CASES.items()})
CASES.update({'first_window_demo': first_window_case(False), 'first_window_simulated': first_window_case(True),
              'idle_cpu_demo': idle_cpu_case(False), 'idle_cpu_simulated': idle_cpu_case(True)})


def main():
    binary, case = sys.argv[1], sys.argv[2]
    if not os.access(binary, os.X_OK):
        print('no program at ' + binary)
        return 1
    sandbox = Sandbox(binary)
    try:
        CASES[case](sandbox)
    finally:
        sandbox.close()
    print(case + ': ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
