#!/usr/bin/python3
"""The programs' translation sources (apps/<program>/lang/*.ts), by batch.

  ts_translate.py pending TS [CONTEXT_REGEX]   untranslated texts, one a line (\\n written as \\n)
  ts_translate.py fill LANG_DIR BATCH...       writes a batch's translations into both forms
  ts_translate.py count [--strict] TS...       untranslated texts per file (--strict: the
                                               first of them too, and failure when any)

A batch is a UTF-8 file of lines "English<TAB>Traditional<TAB>Simplified" (\\n and \\t
escaped); every message with that English text, in any context, takes the translation of its
form (the file whose name ends in _zh_TW.ts or _zh_CN.ts). Run the program's lupdate target
afterwards to put the files back into lupdate's own layout.
"""
import glob
import os
import re
import sys
import xml.etree.ElementTree as ET


def unescape(text):
    return text.replace('\\n', '\n').replace('\\t', '\t').replace('\\\\', '\\')


def escape(text):
    return text.replace('\\', '\\\\').replace('\n', '\\n').replace('\t', '\\t')


def messages(root):
    for context in root.iter('context'):
        name = context.findtext('name')
        for message in context.iter('message'):
            yield name, message


def unfinished(message):
    t = message.find('translation')
    return t is None or t.get('type') in ('unfinished',) or not (t.text or '')


def pending(ts, pattern=None):
    seen = set()
    for name, m in messages(ET.parse(ts).getroot()):
        if pattern and not re.search(pattern, name):
            continue
        source = m.findtext('source') or ''
        if unfinished(m) and source not in seen:
            seen.add(source)
            print(escape(source))


def read_batch(path):
    table = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line:
                continue
            parts = line.split('\t')
            if len(parts) != 3:
                sys.exit('%s:%d: want three columns, got %d' % (path, number, len(parts)))
            table[unescape(parts[0])] = (unescape(parts[1]), unescape(parts[2]))
    return table


def fill(lang_dir, batches):
    table = {}
    for b in batches:
        table.update(read_batch(b))
    for ts in sorted(glob.glob(os.path.join(lang_dir, '*.ts'))):
        form = 0 if ts.endswith('_zh_TW.ts') else 1 if ts.endswith('_zh_CN.ts') else None
        if form is None:
            continue
        tree = ET.parse(ts)
        changed = 0
        for _, m in messages(tree.getroot()):
            source = m.findtext('source') or ''
            if source in table:
                t = m.find('translation')
                if t is None:
                    t = ET.SubElement(m, 'translation')
                t.text = table[source][form]
                t.attrib.pop('type', None)
                changed += 1
        with open(ts, 'wb') as f:
            f.write(b'<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n')
            tree.write(f, encoding='utf-8', xml_declaration=False)
        print('%s: %d messages translated' % (ts, changed))


def count(files, strict=False):
    total = 0
    for ts in files:
        left = [(c, m.findtext('source') or '') for c, m in messages(ET.parse(ts).getroot()) if unfinished(m)]
        total += len(left)
        print('%s\t%d' % (ts, len(left)))
        if strict:
            for context, source in left[:20]:
                print('  %s: %s' % (context, escape(source)))
    return 1 if strict and total else 0


if __name__ == '__main__':
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    command, args = sys.argv[1], sys.argv[2:]
    if command == 'pending':
        pending(args[0], args[1] if len(args) > 1 else None)
    elif command == 'fill':
        fill(args[0], args[1:])
    elif command == 'count':
        strict = args[:1] == ['--strict']
        sys.exit(count(args[1:] if strict else args, strict))
    else:
        sys.exit(__doc__)
