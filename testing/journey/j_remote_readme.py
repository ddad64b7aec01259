"""Journeys of the README's remote-control client: its Python example, taken from README.md as
it stands, run against each program's local socket and against its TCP host, started from the
program's remote monitor on 127.0.0.1 as the README tells a user to; its answers must be the
ones the tree's own client gets."""
import os
import re
import subprocess
import sys

from journeys import bound, check, journey, la_tab, launch, open_la_window
from j_scopeapp_remote import start_tcp_host

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

PYTHON = '/usr/bin/python3'
COMMANDS = ('*IDN?', '*NO:SUCH:COMMAND')


def readme_client(args, out):
    """The README's Python example: the first python block of its remote-control section, written
    to a file of the journey's folder; the file's path."""
    with open(os.path.join(args.source, 'README.md'), encoding='utf-8') as f:
        text = f.read()
    section = text.split('\n## Remote control\n', 1)
    check(len(section) == 2, 'README.md has no remote-control section')
    block = re.search(r'^```python\n(.*?)^```$', section[1], re.S | re.M)
    check(block, 'the remote-control section of README.md holds no python example')
    path = os.path.join(out, 'client.py')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(block.group(1))
    return path


def run_client(client, where, command):
    """The example's answer to `command` at `where` (a socket path or host:port), as it prints it."""
    done = subprocess.run([PYTHON, client, where, command], capture_output=True, text=True,
                          timeout=bound(120))
    check(done.returncode == 0, 'the README client at %s failed on %r:\n%s' % (where, command, done.stderr))
    return done.stdout.strip()


def same_answers(client, where, connect):
    """Each command through the README's client and through the tree's own, one after the other
    (answers go to the latest client to connect)."""
    for command in COMMANDS:
        printed = run_client(client, where, command)
        own = connect()
        try:
            result, status, reply = own.ask(command)
        finally:
            own.close()
        want = 'result %d status %d reply %r' % (result, status, reply)
        print('%s at %s: %s' % (command, where, printed))
        check(printed == want, '%s at %s: the README client printed %r, the tree\'s client got %r'
              % (command, where, printed, want))
        if command == '*IDN?':
            check(result == 1 and reply, '*IDN? at %s answered %r' % (where, printed))
        else:
            check(result == 2 and status != 0, '%s at %s answered %r, not an error' % (command, where, printed))


def walk(args, app, server_name, open_monitor):
    out = os.path.join(app.out, 'client')
    os.makedirs(out, exist_ok=True)
    client = readme_client(args, out)
    local = os.path.join(app.run, server_name)
    RemoteClient.unix(local).close()
    same_answers(client, local, lambda: RemoteClient.unix(local))
    open_monitor()
    port = start_tcp_host(app, listed=True)
    same_answers(client, '127.0.0.1:%d' % port, lambda: RemoteClient.tcp(port))
    app.quit()


@journey('mixscope')
def readme_client_mixscope(args):
    """The README client on mixscope in demo mode, with a logic-analyser window open (without
    one the program refuses every command with 1002): local socket, then TCP from DeZUZIVO
    Manager."""
    app, main = launch(args)
    open_la_window(app)

    def open_monitor():
        la_tab(app, 'File')
        app.click(app.wait_for(name='bnVISAMonitor', visible=True))
    walk(args, app, 'Wnetm_WMX', open_monitor)


@journey('scopeapp')
def readme_client_scopeapp(args):
    """The README client on scopeapp in demo mode: local socket, then TCP from the JxVISA Manager."""
    app, main = launch(args)

    def open_monitor():
        app.set(app.wait_for(name='tabWidget'), 'Utility')
        app.click(app.wait_for(name='btnVISAMonitor'))
    walk(args, app, 'Mirel_ZD5T', open_monitor)
