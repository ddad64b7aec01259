"""Journey: a capture keeps the rate it was taken at. The simulated analyser's bus traffic
(JX_SIM_ANALYSER=1 with JX_SIM_LA_SIGNALS=bus: UART on CH-02 at 250000 baud when captured at
50 MHz) is captured, Capture Settings choose a much lower rate and close with OK without a
capture, and the UART decode added then lists the frames sigrok-cli reads from the captured
samples at their own rate, at the times a decode before the change gave; the same after the
project is saved, opened again and given yet another rate."""
import os

import bus_traffic
from journeys import check, journey, launch, open_la_window, open_project, save_project, table_rows
from j_mixscope_bus_decode import add_decode
from j_mixscope_sim import capture, in_window, logic_only, rate_hz, window_of
from j_mixscope_sim_bus import PERIODS, RATE, UART_BIT, steps_of, whole_periods
from project_file import read_project

SIM = {'JX_SIM_ANALYSER': '1', 'JX_SIM_LA_SIGNALS': 'bus'}
UART_ROW = 2             # the CH-02 label, which carries the UART line


def choose_rate(app, win, below):
    """Capture Settings of window `win`: the fastest digital rate offered below `below` Hz, then
    OK, which captures nothing; returns the rate chosen."""
    app.click(app.wait_until(lambda: in_window(app, win, name='bnZuvConfig'), 'the Capture Settings button'))
    dialog = app.wait_modal(cls='ZuvConfigDlg')
    box = app.find_in(dialog, name='cbLA_SR', visible=True)
    check(box, 'the Capture Settings have no digital sample rate')
    items = app.get(box[0]).get('items') or []
    slower = [t for t in items if rate_hz(t) < below]
    check(slower, 'no digital sample rate below %d Hz among %r' % (below, items))
    chosen = max(slower, key=rate_hz)
    app.set(box[0], chosen)
    app.shot('rate-%s' % chosen.replace(' ', ''), dialog)
    app.click(app.wait_for(name='bnOK', text='OK'))
    app.no_modal()
    return rate_hz(chosen)


def report_name(app):
    """The name of the report the window shows (its report button's text)."""
    button = app.find(name='pbDecodeRpt', visible=True)
    return app.get(button[0]).get('text', '') if button else ''


def uart_report(app, label):
    """Add Protocol Decode > UART(RS232) on the UART label, its line and baud rate set for the
    capture's rate, and the headers and rows of the new label's report once the decode has
    listed them (the report shown before is another label's)."""
    before = report_name(app)
    add_decode(app, 'UART(RS232)', UART_ROW, settings=[
        ({'class': 'QSpinBox'}, 2),                                             # Tx on CH 2
        ({'class': 'QLineEdit', 'text': '9600'}, str(RATE // UART_BIT))])     # baud rate
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        name = report_name(app)
        if name == before or 'UART' not in name:
            return False
        seen['headers'], seen['rows'] = table_rows(app, table)
        return len(seen['rows']) >= 3 * len(PERIODS['UART'])
    try:
        app.wait_until(listed, 'the new UART label\'s report (%s; shown before: %r)' % (label, before))
    finally:
        app.shot('uart-report-%s' % label)
    return seen['headers'], seen['rows']


def frames(headers, rows):
    """The data bytes the UART report lists, in order."""
    values = []
    for cells in rows:
        for h, c in zip(headers, cells):
            if h.startswith('D') and h[1:].isdigit() and c.strip():
                values.append(int(c.strip().rstrip('hH'), 16))
    return values


@journey('mixscope', timeout=300)
def capture_rate_travels_with_the_capture(args):
    """Capture at 50 MHz → UART decode → Capture Settings at a lower rate, OK → UART decode:
    the same frames (sigrok-cli's) at the same times; then saved, opened, another rate and the
    UART decode again: still the same."""
    app, main = launch(args, env=SIM)
    go = open_la_window(app)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True, rate=RATE)
    capture(app, go, win)
    headers, taken = uart_report(app, 'captured')
    chosen = choose_rate(app, win, RATE / 100)
    _, after_settings = uart_report(app, 'rate-set')
    path = os.path.join(app.out, 'rate.MSW')
    save_project(app, path)
    app.quit()

    # sigrok-cli on the saved capture's samples, at their own rate.
    raw, step_ps = steps_of(read_project(path)['waveform'])
    raw_path = os.path.join(args.out, 'rate_steps.bin')
    with open(raw_path, 'wb') as f:
        f.write(raw)
    rows = bus_traffic.sigrok(raw_path, 'uart:rx=2:baudrate=%d' % (RATE // UART_BIT), 'uart=rx-data',
                              channels=8, rate=10 ** 12 // step_ps)
    want = whole_periods([int(t, 16) for _, _, _, t in sorted(rows)], 'UART')
    check(len(want) >= 3 * len(PERIODS['UART']), 'sigrok-cli finds %r in the capture' % want[:20])
    check(whole_periods(frames(headers, taken), 'UART') == want,
          'at the capture rate the report lists %r, sigrok-cli %r' % (frames(headers, taken)[:20], want[:20]))
    check(after_settings == taken, 'with %d Hz chosen in Capture Settings the report reads %r, at the capture '
          'rate %r' % (chosen, after_settings[:3], taken[:3]))

    app, main = launch(args, env=SIM)
    open_project(app, path)
    win = app.wait_for(**{'class': 'LaSubWindow'})
    again = choose_rate(app, win, chosen)
    _, reopened = uart_report(app, 'reopened')
    check(reopened == taken, 'the opened project at %d Hz reads %r, the capture %r' % (again, reopened[:3], taken[:3]))
    app.quit()
