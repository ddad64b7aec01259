#!/usr/bin/python3
"""Texts that go through a file's own translation helper and that lupdate never sees.

  tr_helpers_check.py LUPDATE OUT FOLDER...

A helper such as

    QString Tr(const char *text) { return QCoreApplication::translate("WaveformArea", text); }

(a function, a lambda or a class's own static tr) translates at run time, but lupdate only
knows tr(), translate() and the QT_TR*_NOOP marks: a text handed to the helper as a literal
reaches no .ts file unless lupdate happens to record the same text in the same context. The
script lists the sources of FOLDER... as the lupdate target does (tests left out), lets lupdate
write what it sees into a fresh file under OUT, and fails with each helper call whose context
and text are not among them.
"""
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

# A helper: one const char * parameter handed straight to translate() with a fixed context.
HELPER = re.compile(r'(?:QString\s+|auto\s+)(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(\s*const\s+char\s*\*\s*(\w+)\s*\)'
                    r'\s*(?:->\s*QString\s*)?\{\s*return\s+QCoreApplication::translate\(\s*"([\w:]+)"\s*,\s*\2\s*\)')
LITERALS = r'((?:\s*"(?:[^"\\]|\\.)*")+)'
ESCAPES = {'n': '\n', 't': '\t', '"': '"', '\\': '\\', "'": "'"}


def sources(folders):
    found = []
    for folder in folders:
        for root, _, files in os.walk(folder):
            if re.search(r'/(tests|process_tests)(/|$)', root):
                continue
            found += [os.path.join(root, f) for f in files if f.endswith(('.cpp', '.h', '.ui'))]
    return sorted(found)


def text_of(literals):
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', literals)
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(0)), ''.join(parts))


def seen_by_lupdate(lupdate, files, out):
    os.makedirs(out, exist_ok=True)
    listing, ts = os.path.join(out, 'helpers.lst'), os.path.join(out, 'helpers.ts')
    with open(listing, 'w') as f:
        f.write('\n'.join(files) + '\n')
    if os.path.exists(ts):
        os.remove(ts)
    subprocess.run([lupdate, '-silent', '-no-obsolete', '-locations', 'none', '@' + listing, '-ts', ts],
                   check=True, stderr=subprocess.DEVNULL)
    seen = set()
    for context in ET.parse(ts).getroot().iter('context'):
        name = context.findtext('name')
        seen.update((name, m.findtext('source')) for m in context.iter('message'))
    return seen


def helper_calls(path):
    with open(path, encoding='utf-8', errors='replace') as f:
        src = f.read()
    for helper in HELPER.finditer(src):
        name, context = helper.group(1), helper.group(3)
        for call in re.finditer(r'(?<![\w.>:])' + name + r'\(' + LITERALS + r'\s*\)', src):
            yield src.count('\n', 0, call.start()) + 1, name, context, text_of(call.group(1))


def main(lupdate, out, folders):
    files = [f for f in sources(folders) if f.endswith(('.cpp', '.h'))]
    seen = seen_by_lupdate(lupdate, sources(folders), out)
    unseen = [(path, line, name, context, text) for path in files
              for line, name, context, text in helper_calls(path) if (context, text) not in seen]
    for path, line, name, context, text in unseen:
        print('%s:%d: %s(%r) is translated in context %s, which lupdate never sees' % (path, line, name, text, context))
    print('%d helper texts unseen by lupdate' % len(unseen))
    return 1 if unseen else 0


if __name__ == '__main__':
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
