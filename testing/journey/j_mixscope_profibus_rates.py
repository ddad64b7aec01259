"""Journey: PROFIBUS traffic at a bit rate that is no whole number of samples, decoded in the
analyser program through the label menu's Add Protocol Decode: 187.5 kbit/s captured at 2 MS/s
(10.67 samples a bit), the telegrams' characters back to back as PROFIBUS sends them. The report
holds every telegram and every byte sigrok-cli's uart decoder reads from the same samples, and
each check sum's verdict is that of a Python sum."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode
from j_mixscope_fieldbus_decode import profibus_sd1, profibus_sd2, read_report
from j_mixscope_sim import rate_hz
from journeys import (check, demo_capture, journey, launch, open_la_window, open_project, save_project)
from project_file import read_project, write_with_capture

RATE = 2000000  # samples a second
BAUD = 187500
BIT = RATE / BAUD  # 10.67 samples a bit


def profibus_sd3(da, sa, fc, du):
    return [0xA2, da, sa, fc] + du + [(da + sa + fc + sum(du)) & 0xFF, 0x16]


def telegrams():
    """Requests and responses of every format, 11 to 33 bits apart, and one wrong check sum."""
    out = []
    for t in range(20):
        station = 2 + t % 30
        gap = 11 + 11 * (t % 3)
        kind = t % 5
        if kind == 0:
            frame = profibus_sd1(station, 0x01, 0x49, 1 if t == 10 else 0)
        elif kind == 1:
            frame = profibus_sd2(0x01, station, 0x08, [0x3E, 0x00, t, 0x55])
        elif kind == 2:
            frame = profibus_sd3(station, 0x01, 0x5D, [1, 2, 3, 4, 5, 6, 7, t])
        elif kind == 3:
            frame = [0xDC, station, 0x01]
        else:
            frame = [0xE5]
        out.append((gap, frame))
    return out


def uart_8e1_words(frames):
    """Per-sample levels of 8E1 characters on channel 0 (idle high) at BAUD and RATE, each bit's
    edges at the nearest sample of their exact times: each telegram after its idle, its
    characters back to back."""
    words = []
    clock = [0.0]

    def level(v, bits):
        n = int(round((clock[0] + bits) * BIT)) - int(round(clock[0] * BIT))
        words.extend([v] * n)
        clock[0] += bits

    level(1, 40)
    for gap, data in frames:
        level(1, gap)
        for b in data:
            bits = [(b >> k) & 1 for k in range(8)]
            level(0, 1)
            for v in bits + [sum(bits) & 1]:
                level(v, 1)
            level(1, 1)
    level(1, 60)
    return words


def demo_project_at(args, rate, name):
    """A demo capture taken at `rate` (Capture Settings' digital sample rate) and saved."""
    path = os.path.join(args.out, name)
    app, main = launch(args)
    open_la_window(app)
    app.click(app.wait_for(name='bnZuvConfig', visible=True))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    box = app.find_in(dialog, name='cbLA_SR', visible=True)
    check(box, 'the Capture Settings have no digital sample rate')
    offered = [t for t in app.get(box[0]).get('items') or [] if rate_hz(t) == rate]
    check(offered, 'no digital sample rate of %d Hz among %r' % (rate, app.get(box[0]).get('items')))
    app.set(box[0], offered[0])
    app.shot('capture-settings', dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()
    demo_capture(app)
    save_project(app, path)
    app.quit()
    return path


@journey('mixscope', timeout=300)
def profibus_187k5_at_2msps_finds_every_telegram(args):
    """PROFIBUS on CH-00 at 187.5 kbit/s, "Start bit High", captured at 2 MS/s: the report lists
    all twenty telegrams and their bytes as sigrok-cli reads them, with the one wrong check sum
    flagged."""
    frames = telegrams()
    words = uart_8e1_words(frames)
    want = [b for _, t in frames for b in t]
    raw = os.path.join(args.out, 'profibus.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'uart:rx=0:baudrate=%d:parity=even' % BAUD, 'uart=rx-data', rate=RATE)
    theirs = [int(t, 16) for _, _, _, t in sorted(ref)]
    check(theirs == want, 'sigrok-cli reads the PROFIBUS traffic as %r' % theirs)
    verdicts = []
    for _, t in frames:
        if t[0] in (0x10, 0xA2):
            verdicts.append(sum(t[1:-2]) % 256 == t[-2])
        elif t[0] == 0x68:
            verdicts.append(sum(t[4:-2]) % 256 == t[-2])

    demo = demo_project_at(args, RATE, 'demo-2M.MSW')
    check(read_project(demo)['waveform']['sample_count'] > 0, 'the demo capture at 2 MS/s holds no samples')
    ts, changes = bus_traffic.change_list(words, rate=RATE)
    project = os.path.join(args.out, 'profibus.MSW')
    write_with_capture(demo, project, ts, changes)
    app, main = launch(args)
    open_project(app, project)
    app.shot('profibus-capture')
    add_decode(app, 'Profibus', 0, settings=[({'name': 'id14004'}, False),     # Auto Detect off
                                             ({'name': 'id14003'}, str(BAUD)),  # Baud Rate
                                             ({'name': 'id14002'}, 1)])         # Start bit High
    headers, rows = read_report(app, 'PROFIBUS', lambda h, r: 'Frame' in h and
                                sum(c[h.index('Frame')].startswith('ED') for c in r) >= len(verdicts))
    frame, info = headers.index('Frame'), headers.index('Information')
    got = [int(r[frame].split('(')[1].rstrip(')'), 16) for r in rows if '(' in r[frame] and '--' not in r[frame]]
    check(got == theirs, 'the PROFIBUS report holds %r, sigrok-cli %r (rows %r)' % (got, theirs, rows))
    starts = [r for r in rows if r[info].startswith('Start Delimiter') or r[frame].startswith('SC')]
    check(len(starts) == len(frames), 'the report finds %d telegrams of %d' % (len(starts), len(frames)))
    ours = [r[info].strip() != 'Error FCS!' for r in rows if r[frame].startswith('FCS')]
    check(ours == verdicts, 'the FCS verdicts are %r, the sums say %r' % (ours, verdicts))
    check(rows[0][info].startswith('Start Delimiter; Baud Rate: 187.50 KHz'), 'the first line reads %r' % rows[0][info])
    app.quit()
