#!/usr/bin/python3
"""Reads a sigrok session file (a zip of metadata and raw logic chunks) with the standard zip
module: writes the raw samples to OUT and prints "samplerate unitsize name0 name1 ..." (probe
names by channel number)."""
import re
import sys
import zipfile


def rate_of(text):
    # Some recordings write "2 mHz" for 2 MHz: the case of the prefix is not trusted.
    m = re.fullmatch(r'\s*([\d.]+)\s*([kKmMgG]?)(Hz)?\s*', text)
    scale = {'': 1, 'k': 1000, 'm': 1000000, 'g': 1000000000}[m.group(2).lower()]
    return int(float(m.group(1)) * scale)


def main(path, out):
    with zipfile.ZipFile(path) as z:
        meta = {}
        for line in z.read('metadata').decode().splitlines():
            if '=' in line:
                k, v = line.split('=', 1)
                meta[k.strip()] = v.strip()
        base = meta.get('capturefile', 'logic-1')
        names = sorted(n for n in z.namelist() if n == base or n.startswith(base + '-'))
        names.sort(key=lambda n: int(n.rsplit('-', 1)[1]) if n != base else 0)
        with open(out, 'wb') as f:
            for n in names:
                f.write(z.read(n))
        probes = int(meta.get('total probes', '8'))
        labels = [meta.get('probe%d' % (i + 1), str(i)) for i in range(probes)]
        print(rate_of(meta['samplerate']), meta.get('unitsize', '1'), ' '.join(labels))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
