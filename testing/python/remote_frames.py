"""A remote-control client of the analyser programs: the framed protocol over the local socket or
TCP (big-endian: magic 0x05C74829, the frame type, then a UTF-16BE text or the reply fields).

    client = RemoteClient.unix(path)          # or RemoteClient.tcp(port): 127.0.0.1 only
    result, status, payload = client.ask('*IDN?')

Every read has a time-out, so a program that stops answering fails the caller instead of
hanging it."""

import os
import socket
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from time_factor import bound  # noqa: E402

MAGIC = 0x05C74829
TEXT, DATA, RESULT = 0x3E27, 0x9497, 0x03B4C96E

READ_TIMEOUT = bound(60.0)   # a program under AddressSanitizer beside fifteen other tests


def text_frame(text):
    data = text.encode('utf-16-be')
    return struct.pack('>qqI', MAGIC, TEXT, len(data)) + data


class RemoteClient:
    def __init__(self, sock):
        self.sock = sock
        self.sock.settimeout(READ_TIMEOUT)
        self.buffer = b''

    @classmethod
    def unix(cls, path, timeout=120.0):
        """Connects to the local socket at `path`, waiting up to `timeout` for it to appear."""
        deadline = time.monotonic() + bound(timeout)
        while True:
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            try:
                s.connect(path)
                return cls(s)
            except OSError:
                s.close()
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)

    @classmethod
    def tcp(cls, port, timeout=120.0):
        deadline = time.monotonic() + bound(timeout)
        while True:
            try:
                return cls(socket.create_connection(('127.0.0.1', int(port)), timeout=READ_TIMEOUT))
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)

    def close(self):
        self.sock.close()

    def read_exact(self, n, timeout=READ_TIMEOUT):
        self.sock.settimeout(timeout)
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError('the server closed the connection')
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def send(self, text):
        self.sock.sendall(text_frame(text))

    def read_answer(self, timeout=READ_TIMEOUT):
        """(result, status, payload): an optional text (str) or data (bytes) frame, then the
        result frame; payload is None when no reply frame came."""
        payload = None
        while True:
            magic, kind = struct.unpack('>qq', self.read_exact(16, timeout))
            if magic != MAGIC:
                raise AssertionError('frame magic %x' % magic)
            if kind == TEXT:
                (count,) = struct.unpack('>I', self.read_exact(4, timeout))
                payload = self.read_exact(count, timeout).decode('utf-16-be')
            elif kind == DATA:
                (count,) = struct.unpack('>q', self.read_exact(8, timeout))
                payload = self.read_exact(count, timeout)
            elif kind == RESULT:
                result, status = struct.unpack('>ii', self.read_exact(8, timeout))
                return result, status, payload
            else:
                raise AssertionError('frame type %x' % kind)

    def ask(self, text, timeout=READ_TIMEOUT):
        self.send(text)
        return self.read_answer(timeout)

    def drain(self, quiet=0.5):
        """Reads whole answers until none comes for `quiet` seconds; their count."""
        answers = 0
        while True:
            if not self.buffer:
                self.sock.settimeout(quiet)
                try:
                    chunk = self.sock.recv(65536)
                except socket.timeout:
                    return answers
                finally:
                    self.sock.settimeout(READ_TIMEOUT)
                if not chunk:
                    return answers
                self.buffer += chunk
            self.read_answer()
            answers += 1

    def nothing_more(self, quiet=0.3):
        """True when no further byte arrives within `quiet` seconds."""
        if self.buffer:
            return False
        self.sock.settimeout(quiet)
        try:
            return not self.sock.recv(65536)
        except socket.timeout:
            return True
        finally:
            self.sock.settimeout(READ_TIMEOUT)


def silent_crowd_gives_way(connect, command, count=256, within=10.0):
    """Opens `count` connections through connect() (a function giving a RemoteClient) that never
    send a byte, as many as the server keeps, then asks `command` on a fresh one; returns its
    answer and the seconds it took. The server must make room for the newcomer, not close it:
    the answer is awaited for `within` seconds (scaled by the tree's factor)."""
    crowd = [connect() for _ in range(count)]
    try:
        started = time.monotonic()
        fresh = connect()
        try:
            answer = fresh.ask(command, timeout=bound(within))
        except (EOFError, ConnectionError, socket.timeout) as e:
            raise AssertionError('after %d silent connections a fresh client got no answer: %s: %s'
                                 % (count, type(e).__name__, e))
        finally:
            fresh.close()
        return answer, time.monotonic() - started
    finally:
        for c in crowd:
            c.close()
