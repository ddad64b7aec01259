#!/usr/bin/python3
"""Independent reader of .kzr settings files, strict about the layout.

Prints JSON: a list of sections in file order, each {"key", "text", "block"}: "text" is the
value after the line break that follows the key, "block" the bytes when the value has the
byte-block layout (else null). Exits 2 with a message on anything malformed.
"""
import json
import re
import sys

GROUP = re.compile(r'[ 0-9a-f][0-9a-f] ')


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(2)


def block_of(raw):
    # "" is the empty block; otherwise lines of 16 groups, each line after CR LF, the last
    # line holding 1 to 16 groups.
    if raw == '':
        return []
    if not raw.startswith('\r\n'):
        return None
    lines = raw[2:].split('\r\n')
    out = []
    for i, line in enumerate(lines):
        if len(line) % 3 or not line:
            return None
        groups = [line[j:j + 3] for j in range(0, len(line), 3)]
        if not all(GROUP.fullmatch(g) for g in groups):
            return None
        if len(groups) > 16 or (i < len(lines) - 1 and len(groups) != 16):
            return None
        out += [int(g, 16) for g in groups]
    return out


def main():
    data = open(sys.argv[1], 'rb').read()
    if data.startswith(b'\xef\xbb\xbf'):
        fail('byte-order mark')
    try:
        text = data.decode('utf-8')
    except UnicodeDecodeError as e:
        fail('not UTF-8: %s' % e)
    sections = []
    pos = 0
    while pos < len(text):
        if text[pos] != '[':
            fail('section does not start with [ at %d' % pos)
        close = text.find(']', pos)
        semi = text.find(';', close)
        if close < 0 or semi < 0:
            fail('unterminated section at %d' % pos)
        key = text[pos + 1:close]
        raw = text[close + 1:semi]
        if text[semi:semi + 3] != ';\r\n':
            fail('value of %r not closed by ; CR LF' % key)
        if '[' in raw:
            fail('value of %r holds [' % key)
        scalar = raw[2:] if raw.startswith('\r\n') else None
        if scalar is not None and ('\r' in scalar or '\n' in scalar):
            scalar = None
        sections.append({'key': key, 'text': scalar, 'block': block_of(raw)})
        pos = semi + 3
    json.dump(sections, sys.stdout)


main()
