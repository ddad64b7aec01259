#!/usr/bin/env python3
"""Every decoder plug-in in the folder given carries no thread-local storage: a loaded plug-in's
TLS segment is a dynamic TLS block, whose bookkeeping this toolchain's leak checker misreads at
the exit of a process that loads the plug-ins (the fuzz and sanitizer programs load them all)."""
import glob
import os
import subprocess
import sys

folder = sys.argv[1]
plugins = sorted(glob.glob(os.path.join(folder, 'dec_*.so')))
if not plugins:
    sys.exit('no decoder plug-ins in %s' % folder)
with_tls = []
for path in plugins:
    headers = subprocess.run(['readelf', '-lW', path], check=True, capture_output=True, text=True).stdout
    if any(line.split()[:1] == ['TLS'] for line in headers.splitlines()):
        with_tls.append(os.path.basename(path))
if with_tls:
    sys.exit('plug-ins with thread-local storage: ' + ', '.join(with_tls))
print('%d plug-ins, none with thread-local storage' % len(plugins))
