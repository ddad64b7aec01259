#!/usr/bin/python3
"""Journey tests: the real programs started as processes and driven through their widgets.

The program is started from the build tree with a fresh home folder, the offscreen platform and
the tree's plug-in folder, with libjx_journey_hook.so preloaded; the hook answers requests on a
local socket (one JSON object a line each way). Journeys are functions marked with @journey in
the j_*.py modules beside this file; each runs as one CTest test, journey.<program>.<name>.

Run one by hand:
    /usr/bin/python3 testing/journey/journeys.py --bin build/bin/mixscope \\
        --hook build/tests/libjx_journey_hook.so --plugins build/plugin/x64 \\
        --out /tmp/j demo_save_reopen
(or `ctest -R journey.mixscope.demo_save_reopen` in the build folder). Screenshots, the
program's output and the boxes it showed land in --out.
"""
import argparse
import atexit
import ctypes
import glob
import importlib
import json
import os
import re
import shutil
import signal
import socket
import subprocess
import tempfile
import sys
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'python'))
from time_factor import bound  # noqa: E402


# Looked up once here: the started program's side of the fork runs only the call (a journey may
# have a thread of its own, and nothing between fork and exec may take the import lock).
_PRCTL = ctypes.CDLL(None, use_errno=True).prctl
_PR_SET_PDEATHSIG = 1


def die_with_driver():
    """Runs in a started program before it execs: the kernel kills the program when the driver
    ends, so that a driver that CTest ends at its time-out leaves no instrumented program behind
    (each one started in a session of its own, out of reach of CTest's kill)."""
    _PRCTL(_PR_SET_PDEATHSIG, signal.SIGKILL, 0, 0, 0)


def remove_leftover_registries():
    """Removes the device registries (named after this driver) that programs ended by a signal
    left under /dev/shm: no later run names them again."""
    for path in glob.glob('/dev/shm/jx.journey%d_*' % os.getpid()):
        try:
            os.remove(path)
        except OSError:
            pass


def remove_leftover_segments(pid):
    """Removes the shared-memory segments a program ended by a signal made and left behind (its
    instance marker): nobody holds them, and left on the machine they pile up run after run."""
    try:
        with open('/proc/sysvipc/shm') as f:
            rows = [line.split() for line in f.readlines()[1:]]
    except OSError:
        return
    for row in rows:
        # key shmid perms size cpid lpid nattch ...
        if len(row) > 6 and row[4] == str(pid) and row[6] == '0':
            subprocess.run(['ipcrm', '-m', row[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


# Time-outs are bounds, not expectations: CI runs the programs under AddressSanitizer with
# fifteen tests at a time, so every wait is long and ends as soon as its condition holds. They are
# stated for a quiet plain build; the tree's time factor (JX_TEST_TIME_FACTOR, which CTest sets
# and the sanitizer trees raise) multiplies every one where it is used.
START_TIMEOUT = 120
WAIT_TIMEOUT = 60
REPLY_TIMEOUT = 60

JOURNEYS = {}
RUNNING = []
SHOTS = []


def journey(program, name=None, timeout=240, expect_fail=None, not_in_fuzz_tree=None):
    """Marks a journey of `program` ("mixscope" or "scopeapp"). `expect_fail` names what the
    journey waits on (a fault not mended yet); CTest then expects it to fail. `not_in_fuzz_tree`
    names why the journey cannot run on programs built with the fuzzer's coverage hooks; a
    fuzzing tree then lists it as disabled."""
    def mark(fn):
        key = name or fn.__name__
        JOURNEYS[key] = {'fn': fn, 'program': program, 'timeout': timeout, 'expect_fail': expect_fail,
                         'not_in_fuzz_tree': not_in_fuzz_tree}
        return fn
    return mark


def socket_folder(tmp):
    """The folder a program started with TMPDIR or XDG_RUNTIME_DIR=`tmp` (made and empty) should
    be given instead. The programs' local sockets live in their runtime folder, and a socket's
    path holds at most 107 bytes: a deep output folder gets a short folder, linked from its own."""
    if len(tmp.encode()) <= 80:
        return tmp
    os.rmdir(tmp)
    short = tempfile.mkdtemp(prefix='jxt')
    atexit.register(shutil.rmtree, short, True)
    os.symlink(short, tmp)
    return short


class JourneyFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise JourneyFailure(message)


def plain(text):
    return (text or '').replace('&', '').strip()


class Widget(dict):
    """One widget or action as the hook described it; `app` refreshes and drives it."""

    def __init__(self, app, data):
        super().__init__(data)
        self.app = app

    @property
    def id(self):
        return self['id']

    def refresh(self):
        return self.app.get(self)

    def click(self, **kw):
        return self.app.click(self, **kw)

    def __repr__(self):
        return '<%s %r %r #%d>' % (self.get('class'), self.get('name'), self.get('text'), self['id'])


class Program:
    """A running program with the hook inside it."""

    def __init__(self, args, name, env=None, extra_args=(), keep_home=False, preload=()):
        self.args = args
        self.keep_home = keep_home
        self.preload = [os.path.abspath(p) for p in preload]
        self.out = os.path.abspath(args.out)
        self.name = name
        self.shots = []
        self.shown_read = 0
        self.sock = None
        self.buffer = b''
        self.proc = None
        RUNNING.append(self)
        self._start(env or {}, list(extra_args))

    # ---- process ----
    def _preload(self):
        """The hook, after the sanitizer run times an instrumented program links (AddressSanitizer
        must come first in the list of loaded libraries), then the stand-ins a journey asks for."""
        libs = []
        try:
            ldd = subprocess.run(['ldd', self.args.bin], capture_output=True, text=True, timeout=60).stdout
        except (OSError, subprocess.SubprocessError):
            ldd = ''
        for lib in ('libasan', 'libubsan', 'libtsan'):
            m = re.search(r'\s%s\.so[^\s]*\s=>\s(\S+)' % lib, ldd)
            if m:
                libs.append(m.group(1))
        libs.append(os.path.abspath(self.args.hook))
        return ':'.join(libs + self.preload)

    def _start(self, extra_env, extra_args):
        root = self.out
        self.home = os.path.join(root, 'home')
        run = os.path.join(root, 'run')
        tmp = os.path.join(root, 'tmp')
        for d in (run, tmp):
            if os.path.islink(d):
                os.unlink(d)
        for d in (self.home, run, tmp):
            # A restart keeps the home folder (and the settings in it) of the run before.
            if d == self.home and self.keep_home and os.path.isdir(d):
                continue
            shutil.rmtree(d, ignore_errors=True)
            os.makedirs(d)
        os.chmod(run, 0o700)
        # The runtime folder, where the programs' remote-control sockets lie (the hook's socket
        # is reached through the output folder's name for it).
        self.run = socket_folder(run)
        self.tmp = socket_folder(tmp)
        self.socket_path = os.path.join(run, 'hook.sock')
        # A socket's path holds at most 107 bytes: a deep output folder gets a short one of its own.
        if len(self.socket_path.encode()) > 100:
            short = tempfile.mkdtemp(prefix='jxh')
            atexit.register(shutil.rmtree, short, True)
            self.socket_path = os.path.join(short, 'hook.sock')
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(('XDG_', 'JX_SIM_', 'JX_MODAL_')) and k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
        env.update({
            'HOME': self.home,
            'XDG_CONFIG_HOME': os.path.join(self.home, '.config'),
            'XDG_DATA_HOME': os.path.join(self.home, '.local/share'),
            'XDG_CACHE_HOME': os.path.join(self.home, '.cache'),
            'XDG_RUNTIME_DIR': self.run,
            'TMPDIR': self.tmp,
            'QT_QPA_PLATFORM': os.environ.get('QT_QPA_PLATFORM', 'offscreen') or 'offscreen',
            'USBPORT_KEY_PREFIX': 'journey%d_' % os.getpid(),
            'JX_JOURNEY_SOCKET': self.socket_path,
            'LD_PRELOAD': self._preload(),
            'LC_ALL': 'C.UTF-8',
        })
        if env['QT_QPA_PLATFORM'] == 'xcb':
            env['DISPLAY'] = os.environ.get('DISPLAY', '')
        env.update({k: str(v) for k, v in extra_env.items()})
        # One pair of logs a start, so that a journey's second start keeps the first's.
        self.stdout_path = os.path.join(root, 'stdout-%d.log' % len(RUNNING))
        self.stderr_path = os.path.join(root, 'stderr-%d.log' % len(RUNNING))
        self.stdout = open(self.stdout_path, 'wb')
        self.stderr = open(self.stderr_path, 'wb')
        bin_dir = os.path.dirname(os.path.abspath(self.args.bin))
        self.proc = subprocess.Popen([os.path.abspath(self.args.bin)] + extra_args, cwd=bin_dir, env=env,
                                     stdout=self.stdout, stderr=self.stderr, start_new_session=True,
                                     preexec_fn=die_with_driver)
        deadline = time.monotonic() + bound(START_TIMEOUT)
        while True:
            self._check_alive()
            if os.path.exists(self.socket_path):
                try:
                    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                    s.connect(self.socket_path)
                    s.settimeout(bound(REPLY_TIMEOUT))
                    self.sock = s
                    break
                except OSError:
                    s.close()
            if time.monotonic() > deadline:
                raise JourneyFailure('%s did not start its hook within %d s' % (self.name, bound(START_TIMEOUT)))
            time.sleep(0.1)
        self.pid = self.rpc('ping')['pid']

    def stderr_tail(self, n=40):
        """The last n lines of the program's error output (all of it for None)."""
        try:
            with open(self.stderr_path, 'rb') as f:
                lines = f.readlines()
                return b''.join(lines if n is None else lines[-n:]).decode('utf-8', 'replace')
        except OSError:
            return ''

    def _check_alive(self):
        if self.proc.poll() is not None:
            raise JourneyFailure('%s ended (code %s):\n%s' % (self.name, self.proc.returncode, self.stderr_tail()))

    def cpu_seconds(self):
        """The process's own user + system time so far."""
        with open('/proc/%d/stat' % self.proc.pid) as f:
            fields = f.read().rsplit(')', 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf('SC_CLK_TCK')

    def quit(self, timeout=2 * WAIT_TIMEOUT, answers=('No', "Don't Save", 'Discard', 'OK', 'Yes', 'Exit')):
        """Closes the program as a person does, answering the boxes its closing asks, and
        returns its exit code. A report of the sanitizers fails the journey, and so does a
        program still up when the wait is over (an instrumented program on a loaded machine may
        take a while to let its captures go: the wait is twice the others)."""
        if self.proc.poll() is None:
            try:
                self.rpc('quit')
            except (JourneyFailure, OSError):
                pass
            timeout = bound(timeout)
            deadline = time.monotonic() + timeout
            boxes = []
            while self.proc.poll() is None and time.monotonic() < deadline:
                try:
                    modal = self.rpc('windows').get('modal')
                    if modal:
                        seen = '%s: %s' % (modal.get('title'), modal.get('message'))
                        if seen not in boxes:
                            boxes.append(seen)
                        for text in answers:
                            if self.rpc('button', id=modal['id'], text=text).get('ok'):
                                break
                        else:
                            self.rpc('close', id=modal['id'])
                except (JourneyFailure, OSError, ValueError):
                    pass
                time.sleep(0.3)
        closed = self.proc.poll() is not None
        stacks = None if closed else self.dump_stacks()
        code = self.stop()
        # A program that stays up once its closing boxes are answered keeps its user waiting.
        check(closed, '%s did not close within %d s of being asked to (boxes: %r; threads: %s)'
              % (self.name, timeout, boxes, stacks))
        self._check_log()
        return code

    def end_by_signal(self, signum, timeout=2 * WAIT_TIMEOUT):
        """Sends `signum` (SIGTERM, as a log-out does; SIGHUP; SIGINT) once and waits for the
        program to end by itself, answering nothing; returns its exit status (negative: the
        signal that killed it). Its files are left for the journey to look at: stop() follows."""
        if self.sock:
            self.sock.close()
            self.sock = None
        self.proc.send_signal(signum)
        try:
            self.proc.wait(bound(timeout))
        except subprocess.TimeoutExpired:
            stacks = self.dump_stacks()
            self.stop()
            raise JourneyFailure('%s did not end within %d s of signal %d (threads: %s)'
                                 % (self.name, bound(timeout), signum, stacks))
        self._check_log()
        return self.proc.returncode

    def _check_log(self):
        log = self.stderr_tail(None)
        for marker in ('ERROR: AddressSanitizer', 'ERROR: LeakSanitizer', 'runtime error:', 'WARNING: ThreadSanitizer'):
            check(marker not in log, '%s reported a sanitizer fault:\n%s' % (self.name, self.stderr_tail(80)))
        # Qt refuses an object its parent on another thread, and the object is lost.
        check('Cannot create children for a parent that is in a different thread' not in log,
              '%s made objects for a parent on another thread (see %s)' % (self.name, self.stderr_path))

    def dump_stacks(self):
        """The threads' stacks of a program that hangs, written beside the journey's pictures
        (gdb attached for a moment); the file's path, or why there is none."""
        gdb = shutil.which('gdb')
        if not gdb:
            return 'gdb is not installed'
        path = os.path.join(self.out, '%s-hang-stacks.txt' % self.name)
        try:
            with open(path, 'w') as f:
                subprocess.run([gdb, '-p', str(self.proc.pid), '-batch', '-ex', 'thread apply all bt'],
                               stdout=f, stderr=subprocess.STDOUT, timeout=120)
        except (OSError, subprocess.TimeoutExpired) as e:
            return 'gdb failed: %s' % e
        return path

    def stop(self):
        """Ends the program if it still runs (first politely) and returns its exit code."""
        if self.sock:
            self.sock.close()
            self.sock = None
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(30)
        self.stdout.close()
        self.stderr.close()
        remove_leftover_segments(self.proc.pid)
        return self.proc.returncode

    # ---- requests ----
    def rpc(self, cmd, **kw):
        kw['cmd'] = cmd
        if self.sock is None:
            raise JourneyFailure('%s: no connection to the hook' % self.name)
        self.sock.sendall(json.dumps(kw).encode() + b'\n')
        while b'\n' not in self.buffer:
            try:
                part = self.sock.recv(1 << 20)
            except socket.timeout:
                self._check_alive()
                raise JourneyFailure('%s: no answer to %s within %d s' % (self.name, cmd, bound(REPLY_TIMEOUT)))
            if not part:
                self._check_alive()
                raise JourneyFailure('%s: the hook closed the connection' % self.name)
            self.buffer += part
        line, self.buffer = self.buffer.split(b'\n', 1)
        return json.loads(line)

    def do(self, cmd, **kw):
        reply = self.rpc(cmd, **kw)
        check(reply.get('ok'), '%s %s failed: %s' % (cmd, kw, reply.get('error')))
        return reply

    def find(self, **filters):
        return [Widget(self, d) for d in self.do('find', **filters)['found']]

    def find_in(self, parent, **filters):
        return [Widget(self, d) for d in self.do('children', id=parent.id, **filters)['found']]

    def wait_until(self, fn, what, timeout=WAIT_TIMEOUT, interval=0.2):
        """Calls fn until it returns something true and returns that; fails after `timeout` (a
        quiet plain build's bound, scaled by the tree's factor)."""
        timeout = bound(timeout)
        deadline = time.monotonic() + timeout
        while True:
            self._check_alive()
            value = fn()
            if value:
                return value
            if time.monotonic() > deadline:
                self.shot('timeout')
                raise JourneyFailure('%s: waited %d s for %s' % (self.name, timeout, what))
            time.sleep(interval)

    def wait_for(self, timeout=WAIT_TIMEOUT, **filters):
        """The first shown widget that matches, once there is one."""
        filters.setdefault('visible', True)
        return self.wait_until(lambda: (self.find(**filters) or [None])[0], 'a widget %s' % filters, timeout)

    def get(self, w, **kw):
        return Widget(self, self.do('get', id=w['id'] if isinstance(w, dict) else w, **kw))

    def click(self, w, **kw):
        return self.do('click', id=w['id'], **kw)

    def hover(self, w, x=None, y=None):
        """The pointer comes to rest at (x, y) of `w` (its centre when no point is given) with
        no button held: over a pop-up that closes once the pointer leaves it, or over a plot."""
        if x is None or y is None:
            return self.do('hover', id=w['id'])
        return self.do('hover', id=w['id'], x=x, y=y)

    def wait_enabled(self, w, timeout=WAIT_TIMEOUT):
        """`w` again, once it is enabled (and shown)."""
        return self.wait_until(lambda: (lambda x: x if x.get('enabled') and x.get('visible') else None)(self.get(w)),
                               '%r to be enabled' % (w,), timeout)

    def set(self, w, value):
        return self.do('set', id=w['id'], value=value)

    def keys(self, w, text='', key=''):
        return self.do('keys', id=w['id'], text=text, key=key)

    def windows(self):
        return self.rpc('windows')

    def modal(self):
        m = self.windows().get('modal')
        return Widget(self, m) if m else None

    def wait_modal(self, timeout=WAIT_TIMEOUT, **filters):
        """The modal box or dialog on top, once one shows (and matches `filters`, title= or
        cls= or contains= a text of it)."""
        def ready():
            m = self.modal()
            if not m:
                return None
            if 'title' in filters and plain(m.get('title')) != plain(filters['title']):
                return None
            if 'cls' in filters and m.get('class') != filters['cls']:
                return None
            return m
        return self.wait_until(ready, 'a modal window %s' % filters, timeout)

    def no_modal(self, timeout=WAIT_TIMEOUT):
        self.wait_until(lambda: self.modal() is None, 'no modal window', timeout)

    def press(self, window, text):
        """Clicks the shown button with `text` inside `window` (a box or dialog)."""
        return self.do('button', id=window['id'], text=text)

    def shown(self):
        """The boxes and dialogs shown since the last call: title, text, buttons."""
        reply = self.do('shown', **{'from': self.shown_read})
        self.shown_read = reply['count']
        return reply['shown']

    def action(self, text, within=None, timeout=WAIT_TIMEOUT):
        """A QAction by its text (mnemonics left out), the first visible one."""
        filters = {'class': 'QAction', 'text': text}
        if within:
            filters['within'] = within['id']
        def first():
            found = [a for a in self.find(**filters) if a.get('visible', True)]
            return found[0] if found else None
        return self.wait_until(first, 'the action "%s"' % text, timeout)

    def trigger(self, text, within=None):
        a = self.action(text, within)
        check(a['enabled'], 'the action "%s" is disabled' % text)
        self.do('trigger', id=a['id'])
        return a

    def popup(self, timeout=WAIT_TIMEOUT):
        p = self.wait_until(lambda: self.windows().get('popup'), 'a pop-up menu', timeout)
        return Widget(self, p)

    def pick(self, *path, timeout=WAIT_TIMEOUT):
        """Chooses an item of the pop-up menu on screen, through its sub-menus: pick("Add
        Protocol Decode", "I2C"). Returns the sub-menu the last item opened, if it opens one."""
        menu = self.popup(timeout)
        for text in path:
            reply = self.do('pick', id=menu['id'], text=text)
            sub = reply.get('submenu')
            if not sub:
                return None
            self.wait_until(lambda: self.rpc('get', id=sub).get('visible'), 'the sub-menu of "%s"' % text)
            menu = self.get(sub)
        return menu

    def menu_items(self, timeout=WAIT_TIMEOUT):
        menu = self.popup(timeout)
        return [Widget(self, a) for a in self.do('children', id=menu['id'], **{'class': 'QAction'})['found']
                if plain(a.get('text'))]

    def choose_file(self, path, timeout=WAIT_TIMEOUT):
        """Answers the file chooser on screen with `path`."""
        dialog = self.wait_until(lambda: (self.find(**{'class': 'QFileDialog', 'visible': True}) or [None])[0],
                                 'a file chooser', timeout)
        self.do('select_file', id=dialog['id'], path=path)
        self.wait_until(lambda: not self.find(**{'class': 'QFileDialog', 'visible': True}), 'the chooser to close')

    def shot(self, label, w=None):
        """Saves a picture of a window (the main window unless `w`) under --out."""
        if w is None:
            tops = [t for t in self.windows().get('windows', []) if t.get('class') != 'QMenu']
            if not tops:
                return None
            m = self.windows().get('modal')
            w = m or max(tops, key=lambda t: t['geometry'][2] * t['geometry'][3])
        SHOTS.append(label)
        path = os.path.join(self.out, '%02d-%s.png' % (len(SHOTS), re.sub(r'[^\w.-]+', '_', label)))
        reply = self.rpc('grab', id=w['id'], path=path)
        if not reply.get('ok'):
            return None
        self.shots.append(path)
        # A pop-up menu is a window of its own: it gets a picture beside the window's.
        popup = self.windows().get('popup')
        if popup:
            self.rpc('grab', id=popup['id'], path=path[:-4] + '-menu.png')
        return path

    def dump(self, w=None, **filters):
        """Every visible widget (inside `w`), for finding one's name while writing a journey."""
        filters.setdefault('visible', True)
        found = self.find_in(w, **filters) if w else self.find(**filters)
        return '\n'.join(repr(x) for x in found)


# ---- the programs' own first steps, shared by the journeys ----

def pass_first_run(app, timeout=START_TIMEOUT):
    """Answers what a first start shows before the main window (a language or notice box) and
    returns the main window."""
    def main_window():
        m = app.modal()
        if m and m.get('class') == 'cMultiDevDlg':
            # Stacked instruments: OK waits for the link check to find the chain.
            ok = app.find_in(m, name='okButton', visible=True)
            if ok and not ok[0].get('enabled'):
                return None
        if m:
            for text in ('OK', 'Ok', 'Close', 'Yes', 'Continue'):
                if app.rpc('button', id=m['id'], text=text).get('ok'):
                    break
            else:
                app.rpc('close', id=m['id'])
            return None
        mains = app.find(**{'class': 'QMainWindow', 'visible': True})
        # The analyser's window shows while its start-up dialog still counts; its first-start
        # questions (the working directory, low disk space) come once that dialog has gone, and
        # on a loaded machine that is well after the window first shows.
        if not mains or app.find(**{'class': 'PAInitDlg', 'visible': True}):
            seen.clear()
            return None
        seen.append(mains[0])
        return mains[0] if len(seen) >= 2 else None
    seen = []
    return app.wait_until(main_window, 'the main window', timeout, interval=0.5)


def launch(args, env=None, extra_args=(), first_run=True, keep_home=False, preload=()):
    """Starts the program of --bin with a fresh home folder (and `env`: JX_SIM_ANALYSER=2 ...);
    with first_run, answers its first-start dialogs and returns (program, main window). With
    keep_home the home folder of the previous start stays, as a restart finds it. `preload`:
    stand-in libraries loaded into the program after the hook (test_library gives their paths)."""
    app = Program(args, os.path.basename(args.bin), env=env, extra_args=extra_args, keep_home=keep_home,
                  preload=preload)
    if not first_run:
        return app, None
    return app, pass_first_run(app)


def test_library(args, name):
    """A library of the tests' folder, which holds the hook (libjx_scopeapi_forgets.so ...)."""
    return os.path.join(os.path.dirname(os.path.abspath(args.hook)), name)


def answer_boxes(app, answers=('OK',), until=None, timeout=WAIT_TIMEOUT):
    """Answers the message boxes that show until `until()` is true (or, without `until`, until
    none is on screen), each with the first of `answers` it offers; returns what they said."""
    said = []
    def settled():
        m = app.modal()
        if m and m.get('class') == 'QMessageBox':
            said.append('%s: %s' % (m.get('title'), m.get('message')))
            for text in answers:
                if app.rpc('button', id=m['id'], text=text).get('ok'):
                    break
            else:
                app.rpc('close', id=m['id'])
            return False
        return until() if until else m is None
    app.wait_until(settled, 'the boxes to be answered', timeout)
    return said


def open_la_window(app):
    """Add Logic Analyzer on the start page; returns the window's Go button once it shows."""
    app.click(app.wait_for(name='bnAddLA', text='Add Logic Analyzer'))
    def go():
        # With more than one instrument the device dialog asks first: one instrument alone.
        m = app.modal()
        if m and m.get('class') == 'cMultiDevDlg':
            single = app.find_in(m, name='raSingle', visible=True)
            ok = app.find_in(m, name='okButton', visible=True)
            if single and ok and ok[0]['enabled']:
                if not single[0].get('checked'):
                    app.click(single[0])
                else:
                    app.click(ok[0])
            return None
        found = app.find(name='bnLaStart', visible=True)
        return found[0] if found and found[0]['enabled'] and not m else None
    return app.wait_until(go, 'the logic-analyser window\'s Go button', START_TIMEOUT)


def la_window(app):
    """The logic-analyser sub-window on screen."""
    return app.wait_for(**{'class': 'LaSubWindow'})


def la_tab(app, name):
    """Shows the tool-bar page `name` ("File", "Capture", "Adv. Capture", "Cursor") of the
    logic-analyser window."""
    for bar in app.find(**{'class': 'QTabBar', 'visible': True}):
        if name in bar.get('items', []):
            app.set(bar, name)
            return bar
    for tabs in app.find(**{'class': 'QTabWidget', 'visible': True}):
        if name in tabs.get('items', []):
            app.set(tabs, name)
            return tabs
    raise JourneyFailure('no tool-bar page "%s"' % name)


def capture_finished(app):
    return app.find(contains='Analysis Finished', visible=True)


def table_rows(app, table):
    """Every row of the report table `table` (its headers and rows), as a user reads them: the
    table shows a window of the report's rows, and the scroll bar beside it (sbVScroll of the
    same JxTableView) moves the window down the report."""
    got = app.get(table)
    headers = got.get('headers') or []
    rows = dict(enumerate(r['cells'] for r in got.get('rows') or []))
    bar = None
    for box in app.find(**{'class': 'JxTableView'}):
        if any(w.id == table['id'] for w in app.find_in(box, name='tvTableView')):
            bars = app.find_in(box, name='sbVScroll')
            bar = bars[0] if bars else None
            break
    info = app.get(bar) if bar else {}
    if not rows or not info.get('visible') or info.get('maximum', 0) <= info.get('minimum', 0):
        return headers, [rows[k] for k in sorted(rows)]
    was = info['value']
    step = max(1, min(info.get('pageStep') or 1, len(rows)))
    at = info['minimum']
    while True:
        app.set(bar, at)
        offset = app.get(bar)['value']
        for i, r in enumerate(app.get(table).get('rows') or []):
            rows[offset + i] = r['cells']
        if at >= info['maximum']:
            break
        at = min(at + step, info['maximum'])
    app.set(bar, was)
    return headers, [rows[k] for k in sorted(rows)]


def demo_capture(app, timeout=START_TIMEOUT):
    """Go in demo mode: answers the probe and demo notices and waits until the capture has been
    analysed. Returns the texts of the boxes it answered."""
    app.shown()
    app.click(app.wait_enabled(app.wait_for(name='bnLaStart')))
    return answer_boxes(app, until=lambda: capture_finished(app), timeout=timeout)


def save_project(app, path, timeout=START_TIMEOUT):
    """File > Save of the window on screen, into `path`; waits until the file is whole."""
    if os.path.exists(path):
        os.remove(path)
    app.trigger('Save')
    app.choose_file(path)
    answer_boxes(app, until=lambda: os.path.exists(path) and os.path.getsize(path) > 16
                 and project_length(path) == os.path.getsize(path), timeout=timeout)


def open_project(app, path, timeout=START_TIMEOUT, action='Open'):
    """File > Open of `path` (`action`: the command's text in the language shown); returns the
    new window's frame once it shows."""
    def frames():
        return {w['id'] for w in app.find(**{'class': 'QMdiSubWindow', 'visible': True})}
    before = frames()
    app.trigger(action)
    app.choose_file(path)
    # The new window's title is the file's path, shortened where it is long.
    answer_boxes(app, until=lambda: frames() - before, timeout=timeout)
    return app.get(sorted(frames() - before)[0])


def waveform_area(app):
    """The logic-analyser window's waveform view."""
    return app.wait_for(**{'class': 'WaveformArea'})


def open_label_menu(app, row=0):
    """Right-clicks the label column of the waveform view on the row-th label shown whole and
    returns the label menu."""
    area = waveform_area(app)
    top = area['geometry'][1]
    def shown_labels():
        labels = [w for w in app.find_in(area, **{'class': 'ChannelLabel', 'visible': True})
                  if w['geometry'][1] >= top + 30 and w['geometry'][1] + w['geometry'][3] <= top + area['geometry'][3]]
        return sorted(labels, key=lambda w: w['geometry'][1])
    labels = app.wait_until(shown_labels, 'the labels of the waveform view')
    g = labels[min(row, len(labels) - 1)]['geometry']
    app.click(area, button='right', x=g[0] - area['geometry'][0] + g[2] // 3,
              y=g[1] - top + g[3] // 2)
    return app.popup()


def read_env_file(path):
    """The sections of a settings file of the "[key]" + hex bytes + ";" kind, as {key: bytes}."""
    sections, key, data = {}, None, []
    with open(path, encoding='latin-1') as f:
        for line in f:
            line = line.strip()
            if line.startswith('[') and line.endswith(']'):
                key, data = line[1:-1], []
                continue
            if key is None:
                continue
            end = line.endswith(';')
            data += [int(x, 16) for x in line.rstrip(';').split()]
            if end:
                sections[key] = bytes(data)
                key = None
    return sections


def project_length(path):
    """The length a project file records at offset 8 (0 until its save has finished)."""
    with open(path, 'rb') as f:
        head = f.read(16)
    return int.from_bytes(head[8:16], 'little') if len(head) == 16 else 0


def load_modules():
    for path in sorted(glob.glob(os.path.join(HERE, 'j_*.py'))):
        importlib.import_module(os.path.splitext(os.path.basename(path))[0])


def main(argv=None):
    sys.path.insert(0, HERE)
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--bin', help='the program, from the build tree')
    parser.add_argument('--hook', help='libjx_journey_hook.so')
    parser.add_argument('--plugins', help='the plug-in folder (build/plugin/x64)')
    parser.add_argument('--source', default=os.path.dirname(os.path.dirname(HERE)), help='the source tree')
    parser.add_argument('--out', help='folder for screenshots and logs')
    parser.add_argument('--list', action='store_true', help='print "program name timeout expect_fail not_in_fuzz_tree" lines')
    parser.add_argument('name', nargs='?')
    args = parser.parse_args(argv)
    load_modules()
    if args.list:
        for key, j in sorted(JOURNEYS.items()):
            print('%s %s %d %d %d' % (j['program'], key, j['timeout'], 1 if j['expect_fail'] else 0,
                                      1 if j['not_in_fuzz_tree'] else 0))
        return 0
    if args.name not in JOURNEYS:
        parser.error('no journey %r (have: %s)' % (args.name, ', '.join(sorted(JOURNEYS))))
    for need in ('bin', 'hook', 'out'):
        if not getattr(args, need):
            parser.error('--%s is needed' % need)
    if not args.plugins:
        args.plugins = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(args.bin))), 'plugin', 'x64')
    # The programs resolve a chosen file against their own folder, not this script's: every path
    # a journey hands them is absolute.
    args.out = os.path.abspath(args.out)
    os.makedirs(args.out, exist_ok=True)
    # What an earlier run left (pictures, logs, saved files) never stands in for this run's.
    for pattern in ('*.png', '*.log', '*.MSW', '*.bin'):
        for old in glob.glob(os.path.join(args.out, pattern)):
            os.remove(old)
    j = JOURNEYS[args.name]
    if j['expect_fail']:
        print('expected to fail until: %s' % j['expect_fail'])
    # The folders a journey makes for the files it has a program save, and the short folders for
    # sockets, lie in a temporary folder of the journey's own, which goes with it.
    own_temp = tempfile.mkdtemp(prefix='jxj')
    tempfile.tempdir = own_temp
    os.environ['TMPDIR'] = own_temp
    started = time.monotonic()
    try:
        j['fn'](args)
    except Exception:
        for app in RUNNING:
            if app.proc and app.proc.poll() is None:
                try:
                    app.shot('failed')
                except Exception:
                    pass
        traceback.print_exc()
        print('journey %s FAILED after %.1f s; screenshots and logs in %s' % (args.name, time.monotonic() - started, args.out))
        return 1
    finally:
        for app in RUNNING:
            if app.proc:
                app.stop()
        remove_leftover_registries()
        shutil.rmtree(own_temp, ignore_errors=True)
    print('journey %s passed in %.1f s; screenshots in %s' % (args.name, time.monotonic() - started, args.out))
    return 0


if __name__ == '__main__':
    # The journey modules import this file as "journeys"; run that one copy, not __main__.
    sys.path.insert(0, HERE)
    import journeys
    sys.exit(journeys.main())
