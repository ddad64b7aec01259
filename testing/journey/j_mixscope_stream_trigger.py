"""A capture streamed to the PC at 2 GHz from a simulated analyser (JX_SIM_ANALYSER=1) that runs
the firmware of eight samples a trigger clock there (JX_SIM_LA_CLOCK_SAMPLES=8) and streams its
words packed as it packs its memory: a nibble a sample. Its inputs follow sim/stream/SimInstruments.h
(channels 0-13 count in binary, channel 0 changing every eight samples), and its stream triggers
on the first sample of a known word, where the count passes from all ones to zero; bit 30 of every
streamed word is the trigger mark, which at a nibble a sample is channel 2 of the word's first
sample."""
import os

from journeys import check, journey, launch, open_la_window, open_project, la_window, save_project
from j_mixscope_remote import local_client
from j_mixscope_sim import capture, counts, in_window
from project_file import read_project

SIM = {'JX_SIM_ANALYSER': '1', 'JX_SIM_LA_CLOCK_SAMPLES': '8'}


def machine_memory_mib():
    """The installed memory, in MiB, as the system reports it."""
    with open('/proc/meminfo') as f:
        for line in f:
            if line.startswith('MemTotal:'):
                return int(line.split()[1]) // 1024
    raise AssertionError('/proc/meminfo has no MemTotal')


def memory_bar_mib(app, dialog):
    """The megabytes the memory bar of the Capture Settings shows ("2048 MB (50%)")."""
    text = app.get(app.find_in(dialog, name='pbMemory')[0]).get('text', '')
    check(text.split()[1:2] == ['MB'], 'the memory bar reads %r' % text)
    return int(text.split()[0])


def first_time(app, win):
    """The time the report of window `win` shows on its first row (a wall-clock time, as the
    reports show by default)."""
    def shown():
        tables = app.find_in(win, **{'class': 'QTableView', 'visible': True})
        rows = app.get(tables[0]).get('rows') if tables else None
        return rows[0]['cells'][0] if rows else None
    return app.wait_until(shown, 'the first row of the report')


@journey('mixscope', timeout=600)
def stream_trigger_at_two_gigahertz(args):
    """A new window's Capture Settings store to the instrument's memory, without the stream-speed
    warning; Stream to PC RAM offers no more memory than the machine has. Streamed at 2 GHz with
    transitional storage off (the remote command) and a single-level trigger, the capture keeps
    the pre-trigger half of its ring, and the trigger mark stands on the streamed trigger sample,
    half-way through the capture, where channels 0 and 1 pass from 3 to 0; opened again, its
    report tells the same wall-clock times."""
    app, main = launch(args, env=SIM)
    go = open_la_window(app)
    win = la_window(app)

    app.click(app.wait_until(lambda: in_window(app, win, name='bnZuvConfig'), 'the Capture Settings button'))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    app.shot('new-window-settings', dialog)
    device_ram = app.get(app.find_in(dialog, name='raStoreDevRam')[0])
    check(device_ram.get('checked'), 'a new window does not store to the device RAM')
    warning = app.find_in(dialog, name='lbStreamSpeedWarning', visible=True)
    check(not warning, 'a new window warns that its rate is too fast for streaming: %r' % warning)

    app.click(app.find_in(dialog, name='raStreamPCRam')[0])
    slider = app.find_in(dialog, name='slMemory', visible=True)[0]
    app.set(slider, slider['maximum'])
    offered, machine = memory_bar_mib(app, dialog), machine_memory_mib()
    app.shot('stream-memory-offered', dialog)
    check(0 < offered <= machine, 'Stream to PC RAM offers %d MB on a machine of %d MiB' % (offered, machine))

    rate = app.find_in(dialog, name='cbLA_SR', visible=True)[0]
    check('2GHz' in (app.get(rate).get('items') or []), 'no 2 GHz among %r' % app.get(rate).get('items'))
    app.set(rate, '2GHz')
    app.set(slider, slider['minimum'])
    # The fewest channels the rate offers: three, a nibble each in a clock's 32-bit word.
    count = app.find_in(dialog, name='slLAChSel', visible=True)[0]
    app.set(count, count.get('minimum', 0))
    channels = app.get(app.find_in(dialog, name='pbLAChSel')[0]).get('value')
    check(channels == 3, 'a stream at 2 GHz takes %r channels, not three' % channels)
    app.shot('two-gigahertz-stream', dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()

    # A single-level trigger (its dialog's settings as it opens, taken without a dialog), and no
    # transitional storage: the stream carries the samples themselves.
    client = local_client(app)
    got = client.ask('*LA:I_CAPTURE:TRIGGERTYPE "single LEVEL"')
    check(got == (0, 0, None), 'the trigger type was refused: %r' % (got,))
    app.no_modal()
    got = client.ask('*LA:I_CAPTURE:TRANSITIONALSTORAGE 0')
    check(got == (0, 0, None), 'transitional storage off answered %r' % (got,))
    client.close()

    capture(app, go, win)
    app.shot('two-gigahertz-captured')
    told = first_time(app, win)
    path = os.path.join(app.out, 'stream.MSW')
    save_project(app, path)
    w = read_project(path)['waveform']
    samples, ts, mark = w['samples'], w['timestamps'], w['trigger_ts']
    check(w['trigger_valid'], 'the capture has no trigger')
    check(counts(samples[:200000], 0, 2, up=True), 'channels 0 and 1 do not count: %r' % samples[:12])
    period = min(b - a for a, b in zip(ts, ts[1:]))
    check(period == 500, 'at 2 GHz the capture has %d ps a sample, not 500' % period)
    # The read thread kept half its ring before the trigger word (the trigger position's 50 %).
    share = mark / ts[-1]
    check(abs(share - 0.5) < 0.01, 'the trigger mark at %d ps is %.3f of the capture (%d ps), not half-way'
          % (mark, share, ts[-1]))
    check(mark in ts, 'the trigger mark at %d ps stands on no sample of the capture' % mark)
    i = ts.index(mark)
    # The entries are changes: the one before the mark holds until it.
    check(i > 0 and samples[i - 1] & 3 == 3 and samples[i] & 3 == 0,
          'the trigger mark is not on the count\'s edge from 3 to 0: %r at %r' % (samples[i - 2:i + 2], ts[i - 2:i + 2]))

    # Opened again, the capture's report tells the wall-clock time of its first sample as before.
    frame = open_project(app, path)
    app.shot('two-gigahertz-reopened')
    again = first_time(app, frame)
    check(again == told, 'the reopened report starts at %r, the capture\'s at %r' % (again, told))
    app.quit()
