"""Journeys of the oscilloscope program's I3C electrical validation on simulated scopes playing a
1.8 V I3C bus: the MIPI I3C test set up in the Electrical Validation wizard as a user does it, an
analysing run to its stop count whose overview and saved report show the bus measured, and the
run's capture log replayed, as it stands (MIPI I3C) and as a log of the JEDEC I3C (DDR5)
standard (the wizard offers no DDR5 row; a DDR5 log is how that test reaches the program)."""
import os
import re
import shutil
import struct
import sys
import tempfile

from journeys import answer_boxes, check, journey, launch

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from html_table_rows import TableRows  # noqa: E402

# Two scopes of a validating model; SCL on CH1 and SDA on CH2 of the first carry the I3C bus.
SIM_EV_I3C = {"JX_SIM_SCOPE": "2", "JX_SIM_SCOPE_MODEL": "504", "JX_SIM_SCOPE_SIGNALS": "i3c"}
OVERVIEW = ['Name', 'Description', 'Limit Min', 'Limit Max', 'Min', 'Mean', 'Max', 'Standard Deviation', 'Count',
            'Result']


def counts(text):
    """The acquisition and fail counts of the EV information text, (-1, -1) without them."""
    m = re.match(r'Acquisition Count: (\d+)\s+Fail Count: (\d+)', text or '')
    return (int(m.group(1)), int(m.group(2))) if m else (-1, -1)


def overview_rows(app, show=False):
    """The rows of the EV overview report the window shows, as name -> cells."""
    for table in app.find(**{'class': 'JxRichTextTable'}):
        got = app.get(table)
        if show:
            print('table headers %r, %d rows' % (got.get('headers'), len(got.get('rows') or [])))
        if (got.get('headers') or [])[:len(OVERVIEW)] == OVERVIEW:
            return {r['cells'][0]: r['cells'] for r in got.get('rows') or []}
    return {}


def measured(rows):
    return {name: cells for name, cells in rows.items() if cells[8].isdigit() and int(cells[8]) > 0}


def set_up_mipi_i3c(app):
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    app.set(app.wait_for(name='EVList', within=wizard['id']), 'MIPI I3C')
    app.wait_for(name='EVI3C_General', within=wizard['id'])
    app.shot('ev-i3c-wizard', wizard)
    for _ in range(3):
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.wait_for(name='EVI3C_EVParam', within=wizard['id'])
    app.shot('ev-i3c-limits', wizard)
    app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.no_modal()


def replay(app, path):
    """The ribbon's capture-log replay of `path`, to its closing box; the ribbon waits while the
    window is in EV mode, so EV mode is left first."""
    if app.find(name='bnExitEV', visible=True):
        app.click(app.wait_enabled(app.wait_for(name='bnExitEV')))
        modal = app.modal()
        if modal:
            app.press(modal, 'Exit')
    app.set(app.wait_for(name='tabWidget'), 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnReplayEVCaptureLog')))
    app.choose_file(path)
    app.wait_until(lambda: app.find(contains='Records decoded', visible=True), 'the replay box', timeout=240)
    answer_boxes(app, answers=('OK',), until=lambda: not app.find(contains='Records decoded', visible=True))


def as_ddr5_log(source, target):
    """The capture log as a JEDEC I3C (DDR5) log: that standard in its header and its records,
    and no result blob (a DDR5 test starts from its own settings, not the MIPI test's state)."""
    with open(source, 'rb') as f:
        data = f.read()
    check(data[:4] == b'CRVE' and struct.unpack_from('>I', data, 32)[0] == 1, 'the log is no MIPI I3C log')
    (blob,) = struct.unpack_from('>I', data, 36)
    at = 40 + blob
    (settings,) = struct.unpack_from('>I', data, at)
    head = data[:32] + struct.pack('>II', 9, 0) + data[at:at + 4 + settings]
    at += 4 + settings
    body = bytearray(data[at:])
    records = 0
    at = 0
    while at + 48 <= len(body):
        (length,) = struct.unpack_from('>Q', body, at)
        struct.pack_into('>I', body, at + 16, 9)
        at += length
        records += 1
    check(at == len(body) and records >= 2, 'the log holds %d records, ends at %d of %d' % (records, at, len(body)))
    with open(target, 'wb') as f:
        f.write(head + bytes(body))
    return records


@journey('scopeapp', timeout=420)
def ev_i3c_run_report_and_replays(args):
    """On two simulated scopes playing an I3C bus, the wizard's MIPI I3C test with its defaults and
    an analysing run limited to two acquisitions, which stops by itself: the information counts
    them, the overview shows the bus's clock, timings and levels measured, and Save HTML writes a
    report whose summary says the same. The run's capture log replays into the same counts; as a
    JEDEC I3C (DDR5) log it replays into the DDR5 test, whose default limits the bus fails."""
    app, main = launch(args, env=SIM_EV_I3C)
    set_up_mipi_i3c(app)
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), 2)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: counts(app.get(info).get('text', ''))[0] >= 2, 'two counted acquisitions', timeout=240)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=120)
    runs, fails = counts(app.get(info).get('text', ''))
    app.shot('ev-i3c-analysed')
    check(runs == 2, 'the run counted %d acquisitions' % runs)
    app.wait_until(lambda: len(measured(overview_rows(app))) >= 10, 'the overview measured', timeout=60)
    rows = overview_rows(app)
    got = measured(rows)
    print('measured: %s' % sorted(got))
    check('f<sub>SCL_PP</sub>' in got and got['f<sub>SCL_PP</sub>'][5].endswith('MHz'),
          'f_SCL_PP reads %r' % (rows.get('f<sub>SCL_PP</sub>'),))
    # The bus's highs of 1.78 V, as the front end's codes give them.
    high = got.get('V<sub>High</sub>', [''] * 10)[5]
    check(high.endswith(' V') and abs(float(high[:-2]) - 1.78) < 0.03, 'V_High reads %r' % (rows.get('V<sub>High</sub>'),))

    folder = tempfile.mkdtemp(prefix='scope-ev-i3c-')
    app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
    dialog = app.wait_modal(title='Save as Html')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(os.path.join(folder, 'i3c.html'))
    app.press(dialog, 'OK')
    page = os.path.join(folder, 'i3c', 'i3c.html')
    app.wait_until(lambda: os.path.exists(page), 'the report page', timeout=120)
    app.no_modal(timeout=120)
    table = TableRows()
    with open(page, encoding='utf-8') as f:
        table.feed(f.read())
    header = next((r for r in table.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the report has no summary table')
    summary = [dict(zip(header, r)) for r in table.rows if len(r) == len(header) and r[0].isdigit()]
    counted = [r for r in summary if r.get('Count', '0').isdigit() and int(r['Count']) > 0]
    print('report rows %d, counted %d' % (len(summary), len(counted)))
    check(len(counted) == len(got), 'the report counts %d parameters, the overview %d' % (len(counted), len(got)))

    # The run's capture log, replayed as it stands: the same two acquisitions.
    # (A copy of it: leaving EV mode empties the work folder's temporary files.)
    logs = [os.path.join(d, f) for d, _, files in os.walk(app.home) for f in files if f == 'EVWorkFile.bin']
    check(len(logs) == 1, 'capture logs found: %r' % logs)
    log = os.path.join(folder, 'run.bin')
    shutil.copyfile(logs[0], log)
    replay(app, log)
    app.shot('ev-i3c-replayed')
    check(counts(app.get(info).get('text', '')) == (runs, fails),
          'the replay counts %r, the run %r' % (app.get(info).get('text', ''), (runs, fails)))
    replayed = measured(overview_rows(app))
    check(sorted(replayed) == sorted(got), 'the replay measured %r' % sorted(replayed))

    # As a JEDEC I3C (DDR5) log: the DDR5 test with its default limits, which the bus fails (its
    # SDA changes 19 ns after SCL falls, past t_SCO's 12 ns).
    ddr5 = os.path.join(folder, 'ddr5.bin')
    records = as_ddr5_log(log, ddr5)
    replay(app, ddr5)
    app.shot('ev-ddr5-replayed')
    runs5, fails5 = counts(app.get(info).get('text', ''))
    check(runs5 == records and fails5 == records, 'the DDR5 replay counts %r' % ((runs5, fails5),))
    sco = overview_rows(app).get('t<sub>SCO</sub>')
    check(sco is not None and sco[2:4] == ['500.000 ps', '12.000 ns'] and sco[9] == 'Fail', 't_SCO reads %r' % (sco,))
    app.quit()
