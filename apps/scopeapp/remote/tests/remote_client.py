#!/usr/bin/python3
"""A remote-control client of the oscilloscope program, well-behaved and hostile.

Usage: remote_client.py unix PATH | tcp PORT

Speaks the framed protocol (big-endian: magic 0x05C74829, frame type, then a UTF-16BE string or
the reply fields), checks the server's answers, then sends what a broken or hostile client would
and checks that the server still answers a well-formed command afterwards. Every read has a
time-out, so a server that stops answering fails the run instead of hanging it."""

import os
import random
import socket
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', '..', 'testing', 'python'))
from time_factor import bound  # noqa: E402

MAGIC = 0x05C74829
TEXT, DATA, RESULT = 0x3E27, 0x9497, 0x03B4C96E
READ_TIMEOUT = bound(60.0)
IDLE = 0.2


def text_frame(text):
    data = text.encode('utf-16-be')
    return struct.pack('>qqI', MAGIC, TEXT, len(data)) + data


class Client:
    def __init__(self, kind, where):
        self.kind, self.where = kind, where
        self.sock = None

    def open(self):
        if self.kind == 'unix':
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.settimeout(READ_TIMEOUT)
            s.connect(self.where)
        else:
            s = socket.create_connection(('127.0.0.1', int(self.where)), timeout=READ_TIMEOUT)
        self.sock = s
        self.buffer = b''
        return s

    def close(self):
        if self.sock:
            self.sock.close()
        self.sock = None

    def read_exact(self, n, timeout=READ_TIMEOUT):
        self.sock.settimeout(timeout)
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise EOFError('server closed the connection')
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def read_answer(self, timeout=READ_TIMEOUT):
        """(result, status, payload) of one answer: an optional text or data frame, then a result frame."""
        payload = None
        while True:
            magic, kind = struct.unpack('>qq', self.read_exact(16, timeout))
            assert magic == MAGIC, hex(magic)
            if kind == TEXT:
                (count,) = struct.unpack('>I', self.read_exact(4, timeout))
                assert count != 0xFFFFFFFF and count % 2 == 0 and count < 1 << 24, count
                payload = self.read_exact(count, timeout).decode('utf-16-be')
            elif kind == DATA:
                (count,) = struct.unpack('>q', self.read_exact(8, timeout))
                assert 0 <= count < 1 << 30, count
                payload = self.read_exact(count, timeout)
            elif kind == RESULT:
                result, status = struct.unpack('>ii', self.read_exact(8, timeout))
                return result, status, payload
            else:
                raise AssertionError('frame type %x' % kind)

    def ask(self, text, timeout=READ_TIMEOUT):
        self.sock.sendall(text_frame(text))
        return self.read_answer(timeout)

    def drain(self, idle=IDLE):
        """Reads whatever answers still come, until the server has been quiet for a while."""
        answers = 0
        try:
            while True:
                self.read_answer(idle)
                answers += 1
        except (socket.timeout, EOFError, ConnectionResetError):
            pass
        self.buffer = b''
        return answers


def ready(client):
    """A fresh connection, answered at once: a connection that closed before, whatever it left
    unfinished, takes nothing of the new one's with it."""
    client.close()
    client.open()
    client.sock.sendall(text_frame('*NUMCHS?'))
    assert client.read_answer() == (1, 0, '4')


def still_answers(client, what):
    ready(client)
    answer = client.ask('*IDN?')
    assert answer == (1, 0, 'Model: MODEL-1, Serial No.: SN-A;Model: MODEL-2, Serial No.: SN-B'), (what, answer)


def main():
    kind, where = sys.argv[1], sys.argv[2]
    client = Client(kind, where)
    rng = random.Random(20261227)

    # The protocol's own examples.
    idn = text_frame('*IDN?')
    assert idn == bytes.fromhex('0000000005C74829' '0000000000003E27' '0000000A') + '*IDN?'.encode('utf-16-be'), idn.hex()
    ready(client)
    client.sock.sendall(idn)
    assert client.read_answer() == (1, 0, 'Model: MODEL-1, Serial No.: SN-A;Model: MODEL-2, Serial No.: SN-B')
    client.sock.sendall(text_frame('EV:EXIT'))
    raw = client.read_exact(24)
    assert raw == bytes.fromhex('0000000005C74829' '0000000003B4C96E' '00000002' '000003EC'), raw.hex()
    assert client.ask('*FOO') == (2, 9997, None)
    assert client.ask('ACQUIRE') == (2, 1001, None)
    assert client.ask('ACQUIRE:AVERAGE 16') == (0, 0, None)
    assert client.ask('ACQUIRE:AVERAGE?') == (1, 0, '16')
    name = 'Bus \u00fc \u03bc \u6e2c'
    assert client.ask('CH1:NAME "%s"' % name) == (0, 0, None)
    assert client.ask('CH1:NAME?') == (1, 0, name)
    assert client.ask('DATA:SOURCE:CH2') == (0, 0, None)
    result, status, data = client.ask('WAVEFORM?')
    assert (result, status) == (129, 0) and len(data) == 2 * 500, (result, status, len(data))
    codes = struct.unpack('<500h', data)
    assert list(codes) == [(3 * i + 1) % 256 for i in range(500)], codes[:8]

    # Wrong magic, other frame types: dropped without an answer.
    for header in (struct.pack('>qq', 0x05C74828, TEXT), struct.pack('>qq', MAGIC, RESULT),
                   struct.pack('>qq', MAGIC, DATA), struct.pack('>qq', -1, -1)):
        client.sock.sendall(header + struct.pack('>I', 10) + '*IDN?'.encode('utf-16-be'))
        assert client.drain() == 0
    still_answers(client, 'wrong magic')

    # Odd, huge and null byte counts read as an empty text: one answer, "no such command".
    for count in (1, 9, 0x7FFFFFFF, 0xFFFFFFFE, 0xFFFFFFFF, (1 << 20) + 2):
        client.sock.sendall(struct.pack('>qqI', MAGIC, TEXT, count) + b'\x00*' * 4)
        assert client.read_answer() == (2, 9997, None), count
        assert client.drain() == 0, count
    still_answers(client, 'byte counts')

    # A count the bytes do not back: the server waits for them, and a client that gives up
    # leaves nothing behind.
    ready(client)
    client.sock.sendall(struct.pack('>qqI', MAGIC, TEXT, 1 << 20) + b'\x00A' * 100)
    assert client.drain() == 0
    client.close()
    still_answers(client, 'unbacked count')

    # Frames cut anywhere: a cut frame alone is never answered with a guess; completed, it is
    # one command.
    frame = text_frame('*NUMCHS?')
    cuts = (1, 7, 8, 9, 15, 16, 17, 19, 20, 21, 22, len(frame) - 1)
    for cut in cuts:
        ready(client)
        client.sock.sendall(frame[:cut])
        if cut % 2:
            client.sock.shutdown(socket.SHUT_WR)
        assert client.drain() == 0, cut
        client.close()
    for cut in cuts:
        ready(client)
        client.sock.sendall(frame[:cut])
        client.sock.sendall(frame[cut:])
        assert client.read_answer() == (1, 0, '4'), cut
        assert client.drain() == 0, cut
    still_answers(client, 'cut frames')

    # Random bytes, small and large pieces.
    ready(client)
    for size in (1, 7, 19, 20, 21, 100, 4096, 65536, 1 << 20):
        client.sock.sendall(bytes(rng.getrandbits(8) for _ in range(min(size, 4096))) * max(1, size // 4096))
    client.drain(2.0)
    still_answers(client, 'random bytes')

    # 10^4 commands back to back: each is a command of its own, and every answer is whole.
    ready(client)
    client.sock.sendall(text_frame('*NUMCHS?') * 10000)
    answers = client.drain(2.0)
    assert answers == 10000, answers
    still_answers(client, 'flood of commands')

    # 64 MiB of garbage, once plain and once behind a valid header with the largest count.
    for prefix in (b'', struct.pack('>qqI', MAGIC, TEXT, 1 << 20)):
        ready(client)
        piece = os.urandom(1 << 20)
        client.sock.sendall(prefix)
        for _ in range(64):
            client.sock.sendall(piece)
        client.drain(2.0)
        still_answers(client, 'garbage stream')

    client.close()
    print('ok')


if __name__ == '__main__':
    main()
