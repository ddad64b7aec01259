#!/usr/bin/python3
"""Many clients at once on a real program's local socket: every request answered exactly once,
on the connection that asked.

Usage: remote_load.py BINARY SOCKET_NAME [--shutdown COMMAND] COMMAND...

Starts the program under the offscreen platform with a private HOME, XDG_RUNTIME_DIR and TMPDIR
(its local socket lies in that XDG_RUNTIME_DIR under SOCKET_NAME; its start-up boxes are answered through
JX_MODAL_SCRIPT where the program reads it). Each COMMAND must have an answer of its own; a
probe connection learns them first. Then 50 clients send 10^4 requests in all: half of them
write their requests in batches without waiting and then read the batch's answers, the others
ask one at a time; every client closes its connection now and then (sometimes after half a
frame) and connects again. Each connection must get, in order, the answers of its own requests
and nothing else. Every wait has a deadline, so a server that stops answering fails the run."""

import os
import random
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'testing', 'python'))
from time_factor import bound  # noqa: E402

MAGIC = 0x05C74829
TEXT, DATA, RESULT = 0x3E27, 0x9497, 0x03B4C96E
CLIENTS = 50
REQUESTS = 10000
START_TIMEOUT = bound(180.0)   # a program starting beside 15 other tests under AddressSanitizer
ANSWER_TIMEOUT = bound(60.0)
RUN_TIMEOUT = bound(480.0)
QUIET = 0.3             # no more bytes for this long: nothing more was sent


def text_frame(text):
    data = text.encode('utf-16-be')
    return struct.pack('>qqI', MAGIC, TEXT, len(data)) + data


class Connection:
    def __init__(self, path):
        self.sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.sock.settimeout(ANSWER_TIMEOUT)
        self.sock.connect(path)
        self.buffer = b''

    def read_exact(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError('the server closed the connection')
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def read_answer(self):
        """(result, status, payload): an optional text or data frame, then the result frame."""
        payload = None
        while True:
            magic, kind = struct.unpack('>qq', self.read_exact(16))
            assert magic == MAGIC, hex(magic)
            if kind == TEXT:
                (count,) = struct.unpack('>I', self.read_exact(4))
                payload = self.read_exact(count).decode('utf-16-be')
            elif kind == DATA:
                (count,) = struct.unpack('>q', self.read_exact(8))
                payload = self.read_exact(count)
            elif kind == RESULT:
                result, status = struct.unpack('>ii', self.read_exact(8))
                return result, status, payload
            else:
                raise AssertionError('frame type %x' % kind)

    def nothing_more(self):
        """True when no further byte comes (an answer to nothing, or a second one)."""
        if self.buffer:
            return False
        self.sock.settimeout(QUIET)
        try:
            return not self.sock.recv(65536)
        except socket.timeout:
            return True
        finally:
            self.sock.settimeout(ANSWER_TIMEOUT)

    def close(self):
        self.sock.close()


def client_run(index, path, commands, answers, share, failures, counts):
    rng = random.Random(20261229 + index)
    pipelined = index % 2 == 0
    conn = None
    left = share
    try:
        while left > 0:
            if conn is None:
                conn = Connection(path)
                until_close = rng.randint(5, 60)
            if pipelined:
                batch = [rng.choice(commands) for _ in range(min(left, rng.randint(2, 25)))]
                conn.sock.sendall(b''.join(text_frame(c) for c in batch))
            else:
                batch = [rng.choice(commands)]
                conn.sock.sendall(text_frame(batch[0]))
            for command in batch:
                got = conn.read_answer()
                if got != answers[command]:
                    raise AssertionError('client %d: %r answered %r, its own answer is %r'
                                         % (index, command, got, answers[command]))
            counts[index] += len(batch)
            left -= len(batch)
            until_close -= len(batch)
            if until_close <= 0 or left <= 0:
                if not conn.nothing_more():
                    raise AssertionError('client %d got bytes it did not ask for' % index)
                if rng.random() < 0.3:
                    conn.sock.sendall(text_frame(rng.choice(commands))[:11])  # half a frame, then gone
                conn.close()
                conn = None
    except Exception as e:  # noqa: BLE001 - every failure of a client is reported
        failures.append('client %d after %d answers: %s: %s' % (index, counts[index], type(e).__name__, e))
        if conn:
            conn.close()


def wait_until(what, done, timeout, process):
    deadline = time.monotonic() + timeout
    while True:
        if process.poll() is not None:
            raise AssertionError('the program ended early with %s' % process.returncode)
        answer = done()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise AssertionError('timed out waiting for ' + what)
        time.sleep(0.05)


def main():
    args = sys.argv[1:]
    binary, socket_name = os.path.abspath(args[0]), args[1]
    rest = args[2:]
    shutdown = None
    if rest[:1] == ['--shutdown']:
        shutdown, rest = rest[1], rest[2:]
    commands = rest
    if not os.access(binary, os.X_OK):
        print('no program at ' + binary)
        return 1

    root = tempfile.mkdtemp(prefix='remote-load-')
    dirs = {name: os.path.join(root, name) for name in ('home', 'run', 'tmp')}
    for path in dirs.values():
        os.makedirs(path, mode=0o700)
    env = {k: v for k, v in os.environ.items() if not k.startswith(('XDG_', 'QT_', 'JX_'))}
    env.update(QT_QPA_PLATFORM='offscreen', HOME=dirs['home'], XDG_RUNTIME_DIR=dirs['run'], TMPDIR=dirs['tmp'],
               JX_MODAL_SCRIPT=os.path.join(root, 'boxes.jsonl'), JX_MODAL_CLICK='Exit,OK', LC_ALL='C.UTF-8')
    if 'ASAN_OPTIONS' in env:
        env['ASAN_OPTIONS'] += ':fast_unwind_on_malloc=0'
    out = open(os.path.join(root, 'program.out'), 'w+b')
    process = subprocess.Popen([binary], env=env, stdout=out, stderr=subprocess.STDOUT, cwd=os.path.dirname(binary))
    path = os.path.join(dirs['run'], socket_name)
    started = time.monotonic()
    try:
        def probe():
            try:
                return Connection(path)
            except OSError:
                return None
        first = wait_until('the local socket', probe, START_TIMEOUT, process)
        answers = {}
        for command in commands:
            first.sock.sendall(text_frame(command))
            answers[command] = first.read_answer()
        assert len(set(answers.values())) == len(commands), answers
        print('answers: %r (program ready after %.1f s)' % (answers, time.monotonic() - started))

        failures, counts = [], [0] * CLIENTS
        shares = [REQUESTS // CLIENTS + (1 if i < REQUESTS % CLIENTS else 0) for i in range(CLIENTS)]
        threads = [threading.Thread(target=client_run, args=(i, path, commands, answers, shares[i], failures, counts),
                                    daemon=True) for i in range(CLIENTS)]
        begun = time.monotonic()
        for t in threads:
            t.start()
        deadline = begun + RUN_TIMEOUT
        for t in threads:
            t.join(max(0.0, deadline - time.monotonic()))
        took = time.monotonic() - begun
        if any(t.is_alive() for t in threads):
            failures.append('clients still running after %.0f s: %d answers of %d' % (took, sum(counts), REQUESTS))
        assert process.poll() is None, 'the program ended during the run'
        if failures:
            raise AssertionError('%d of %d clients failed:\n%s' % (len(failures), CLIENTS, '\n'.join(failures[:20])))
        # The first connection, open all along, still gets its own answer and nothing else.
        assert first.nothing_more(), 'the probe connection got bytes it did not ask for'
        first.sock.sendall(text_frame(commands[0]))
        assert first.read_answer() == answers[commands[0]]
        assert sum(counts) == REQUESTS, (sum(counts), REQUESTS)
        print('%d requests from %d clients answered in %.1f s' % (REQUESTS, CLIENTS, took))

        if shutdown:
            first.sock.sendall(text_frame(shutdown))
            first.read_answer()
            process.wait(60)
        first.close()
    except BaseException:
        out.flush()
        out.seek(0)
        sys.stdout.write(out.read().decode('utf-8', 'replace')[-4000:])
        raise
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(30)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait(30)
        out.close()
        shutil.rmtree(root, ignore_errors=True)
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
