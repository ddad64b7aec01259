#!/usr/bin/python3
"""Another user's server under the name of a program's local socket: the program neither takes
it for its own nor is stopped by it without a word, and the VISA-like library sends it nothing.

Usage: foreign_socket.py BINARY SOCKET_NAME [--library LIBJXVISA]

The squatting servers run as another user (uid and gid 65534), so the test needs root; without
it, it is skipped (exit 77) with the reason printed. They listen under SOCKET_NAME in the shared
temporary folder, where the programs used to put their sockets, and in the per-user folder there
that the programs fall back on without a runtime folder, made first, open to all. Each answers
every request with its own text and logs what reaches it.

1. With a private runtime folder (XDG_RUNTIME_DIR), the program listens there and answers; the
   squatters hear nothing. The library (with --library) reaches the program by the name, and
   refuses the squatter when pointed at it (JX_VISA_SERVER): error code 6, nothing sent.
2. Without one, the per-user folder in the temporary folder belongs to the other user: the
   program says so in its log and goes on; the library finds no server; the squatters hear
   nothing."""

import ctypes
import os
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', 'testing', 'python'))

OTHER = 65534
SKIP = 77
SQUATTER_TEXT = 'another user answers'
MAGIC, TEXT, RESULT = 0x05C74829, 0x3E27, 0x03B4C96E


def bound(seconds):
    from time_factor import bound as scaled
    return scaled(seconds)


# ---- the squatter (run as the other user, from a copy of this file the other user can read) ----

def squat(paths):
    """Listens at each path (its folder made first and opened to all), answers every request
    with SQUATTER_TEXT, and prints a line for each connection and each request."""
    listeners = []
    for path in paths:
        folder = os.path.dirname(path)
        if not os.path.isdir(folder):
            os.mkdir(folder)
            os.chmod(folder, 0o777)
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        s.bind(path)
        os.chmod(path, 0o777)
        s.listen(16)
        listeners.append(s)
    lock = threading.Lock()

    def say(line):
        with lock:
            sys.stdout.write(line + '\n')
            sys.stdout.flush()

    def serve(conn, path):
        with conn:
            say('connection %s' % path)
            while True:
                data = conn.recv(65536)
                if not data:
                    return
                say('request %s %d' % (path, len(data)))
                reply = SQUATTER_TEXT.encode('utf-16-be')
                conn.sendall(struct.pack('>qqI', MAGIC, TEXT, len(reply)) + reply
                             + struct.pack('>qqii', MAGIC, RESULT, 1, 0))

    def accept(listener, path):
        while True:
            conn, _ = listener.accept()
            threading.Thread(target=serve, args=(conn, path), daemon=True).start()

    for listener, path in zip(listeners, paths):
        threading.Thread(target=accept, args=(listener, path), daemon=True).start()
    say('ready')
    signal.sigwait({signal.SIGTERM})


class Squatter:
    def __init__(self, script, paths):
        self.lines = []
        self.proc = subprocess.Popen([sys.executable, script, '--squat'] + paths,
                                     stdout=subprocess.PIPE, text=True, user=OTHER, group=OTHER, extra_groups=[])
        self.ready = threading.Event()
        threading.Thread(target=self._read, daemon=True).start()
        if not self.ready.wait(bound(60)) or 'ready' not in self.lines:
            raise AssertionError('the squatter did not start')

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append(line.strip())
            if line.strip() == 'ready':
                self.ready.set()
        self.ready.set()  # it ended

    def heard(self):
        return [line for line in self.lines if line != 'ready']

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait(bound(30))


# ---- the program -------------------------------------------------------------------------------

class Program:
    def __init__(self, binary, root, env):
        self.out_path = os.path.join(root, 'program-%d.out' % len(os.listdir(root)))
        self.out = open(self.out_path, 'w+b')
        self.proc = subprocess.Popen([binary], env=env, stdout=self.out, stderr=subprocess.STDOUT,
                                     cwd=os.path.dirname(binary))

    def log(self):
        with open(self.out_path, 'rb') as f:
            return f.read().decode('utf-8', 'replace')

    def wait_until(self, what, done):
        deadline = time.monotonic() + bound(180.0)  # a program starting beside 15 other tests
        while True:
            answer = done()
            if answer:
                return answer
            if self.proc.poll() is not None:
                raise AssertionError('the program ended early (%s) waiting for %s:\n%s'
                                     % (self.proc.returncode, what, self.log()[-4000:]))
            if time.monotonic() > deadline:
                raise AssertionError('timed out waiting for %s:\n%s' % (what, self.log()[-4000:]))
            time.sleep(0.05)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(bound(30))
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(bound(30))
        self.out.close()
        remove_leftover_segments(self.proc.pid)


def remove_leftover_segments(pid):
    """The shared-memory segments the ended program made and nobody holds (its instance marker)."""
    try:
        with open('/proc/sysvipc/shm') as f:
            rows = [line.split() for line in f.readlines()[1:]]
    except OSError:
        return
    for row in rows:
        if len(row) > 6 and row[4] == str(pid) and row[6] == '0':
            subprocess.run(['ipcrm', '-m', row[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# ---- the library -------------------------------------------------------------------------------

class Library:
    """The VISA-like library loaded into this process, as the analyser loads it."""

    def __init__(self, path):
        self.lib = ctypes.CDLL(path)
        self.lib.viOpenRM.argtypes = [ctypes.c_ssize_t]
        self.lib.viWrite.argtypes = [ctypes.c_char_p]
        self.lib.viRead.argtypes = [ctypes.c_char_p, ctypes.c_int]

    def open(self, env):
        """viOpenRM under the environment's variables (set in this process for the call), and
        viErrCode."""
        saved = {k: os.environ.get(k) for k in env}
        for k, v in env.items():
            if v is None:
                os.environ.pop(k, None)
            else:
                os.environ[k] = v
        try:
            opened = self.lib.viOpenRM(0)
            return opened, self.lib.viErrCode()
        finally:
            for k, v in saved.items():
                if v is None:
                    os.environ.pop(k, None)
                else:
                    os.environ[k] = v

    def ask(self, command):
        if self.lib.viWrite(command.encode()) != 1:
            return None
        buffer = ctypes.create_string_buffer(4096)
        if self.lib.viRead(buffer, len(buffer)) != 1:
            return None
        return buffer.value.decode('utf-8', 'replace')

    def close(self):
        self.lib.viCloseRM()


def main():
    args = sys.argv[1:]
    if args[:1] == ['--squat']:
        squat(args[1:])
        return 0
    from remote_frames import RemoteClient
    binary, name = os.path.abspath(args[0]), args[1]
    library = args[3] if args[2:3] == ['--library'] else None
    if os.geteuid() != 0:
        print('SKIPPED: running a server as another user (uid %d) needs root; this test runs as uid %d'
              % (OTHER, os.geteuid()))
        return SKIP

    # The other user must reach the shared temporary folder: a sandbox under /tmp, as on a desktop.
    root = tempfile.mkdtemp(prefix='foreign-socket-', dir='/tmp')
    programs, squatter, lib = [], None, None
    try:
        os.chmod(root, 0o755)
        dirs = {d: os.path.join(root, d) for d in ('home', 'run', 'tmp', 'out')}
        for d in dirs.values():
            os.makedirs(d, mode=0o700)
        os.chmod(dirs['tmp'], 0o1777)
        fallback = os.path.join(dirs['tmp'], 'jxremote-%d' % os.geteuid())
        shared, squatted = os.path.join(dirs['tmp'], name), os.path.join(fallback, name)
        script = os.path.join(root, 'squatter.py')
        shutil.copy(os.path.abspath(__file__), script)
        os.chmod(script, 0o644)
        squatter = Squatter(script, [shared, squatted])

        env = {k: v for k, v in os.environ.items() if not k.startswith(('XDG_', 'QT_', 'JX_'))}
        env.update(QT_QPA_PLATFORM='offscreen', HOME=dirs['home'], TMPDIR=dirs['tmp'], LC_ALL='C.UTF-8',
                   JX_MODAL_SCRIPT=os.path.join(dirs['out'], 'boxes.jsonl'), JX_MODAL_CLICK='Exit,OK')

        # 1. A private runtime folder: the program's socket is there, its own.
        with_runtime = dict(env, XDG_RUNTIME_DIR=dirs['run'])
        program = Program(binary, dirs['out'], with_runtime)
        programs.append(program)
        own = os.path.join(dirs['run'], name)
        program.wait_until('the socket in the runtime folder (the squatters heard %r)' % squatter.lines,
                           lambda: os.path.exists(own) or squatter.heard())
        assert not squatter.heard(), 'the program asked the squatters: %r' % squatter.heard()
        client = RemoteClient.unix(own)
        result, status, reply = client.ask('*IDN?')
        client.close()
        print('the program at %s answers *IDN? with %r' % (own, (result, status, reply)))
        assert reply != SQUATTER_TEXT
        if library:
            lib = Library(library)
            opened, error = lib.open({'XDG_RUNTIME_DIR': dirs['run'], 'TMPDIR': dirs['tmp'], 'JX_VISA_SERVER': None})
            assert (opened, error) == (1, 0), 'the library did not reach the program: %r' % ((opened, error),)
            answer = lib.ask('*IDN?')
            print('through the library: %r' % answer)
            assert answer is not None and answer != SQUATTER_TEXT, answer
            lib.close()
            opened, error = lib.open({'JX_VISA_SERVER': shared})
            assert (opened, error) == (0, 6), 'the library opened the squatter: %r' % ((opened, error),)
            assert lib.ask('*IDN?') is None
            # The refusal comes before anything is sent.
            deadline = time.monotonic() + bound(30)
            while not squatter.heard() and time.monotonic() < deadline:
                time.sleep(0.05)
            assert squatter.heard() == ['connection ' + shared], squatter.heard()
            squatter.lines.clear()
        program.stop()

        # 2. No runtime folder: the per-user folder in the temporary folder is the other user's.
        program = Program(binary, dirs['out'], env)
        programs.append(program)
        report = program.wait_until('the report of the local server', lambda: [
            line for line in program.log().splitlines() if 'does not start' in line])
        print('the program says: %s' % report[0])
        assert '"%s"' % name in report[0] and fallback + ' belongs to another user (uid %d)' % OTHER in report[0], report
        if library:
            opened, error = lib.open({'XDG_RUNTIME_DIR': None, 'TMPDIR': dirs['tmp'], 'JX_VISA_SERVER': None})
            assert (opened, error) == (0, 1), 'the library opened %r' % ((opened, error),)
        assert program.proc.poll() is None, 'the program ended'
        assert not squatter.heard(), 'the squatters were asked: %r' % squatter.heard()
    except BaseException:
        for program in programs:
            sys.stdout.write('--- %s\n%s\n' % (program.out_path, program.log()[-4000:]))
        raise
    finally:
        for program in programs:
            program.stop()
        if squatter:
            squatter.stop()
        shutil.rmtree(root, ignore_errors=True)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
