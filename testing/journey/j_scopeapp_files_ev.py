"""Journeys of the oscilloscope program on simulated scopes: a waveform saved with Save As and
opened again from the ribbon, an EV run started and stopped from the side panel, the report and
the detail report of an EV run on simulated I2C traffic saved from the report panel, the reports
of EV runs on simulated UART, SPI and PDM traffic, the report of a power-sequence run on simulated
supply rails, and an EV run kept as a project file and opened again."""
import os
import re
import sys
import time
import tempfile

from journeys import check, journey, launch
from png_pixels import pixel, read_png

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from html_table_rows import TableRows  # noqa: E402
from remote_frames import RemoteClient  # noqa: E402

SIM = {"JX_SIM_SCOPE": "2"}
# A validating model for the EV run.
SIM_EV = {"JX_SIM_SCOPE": "1", "JX_SIM_SCOPE_MODEL": "504"}
# The same scope playing I2C traffic: SCL on CH1, SDA on CH2 at 100 kHz.
SIM_EV_I2C = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="i2c")
# The same scope playing a +-5 V UART line at 115,200 bit/s on CH1, or a 3.3 V 5 MHz SPI bus on
# CH1 to CH4 (SCLK, CS, SDI, SDO).
SIM_EV_UART = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="uart")
SIM_EV_SPI = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="spi")
# The same scope playing a 1.8 V PDM link at 2.8224 MHz: CLK on CH1, DATA on CH2.
SIM_EV_PDM = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="pdm")
# The same scope playing a 3.3 V I2S link of 16-bit words at 2.7 MHz: SCK, WS and SD on CH1 to CH3.
SIM_EV_I2S = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="i2s")
# The same scope playing a 1.8 V MIPI RFFE bus at 10 MHz: SCLK on CH1, SDATA on CH2.
SIM_EV_RFFE = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="rffe")
# The same scope playing supply rails: 5 V, 3.3 V, 1.8 V and 1.2 V up 1 ms apart from 1 ms.
SIM_EV_POWER = dict(SIM_EV, JX_SIM_SCOPE_SIGNALS="power")


def icon(app, button):
    return app.get(button, property='iconPath').get('property')


# The channel colours of the simulated scope's four traces (yellow, cyan, green, magenta).
CHANNELS = {'yellow': lambda r, g, b: r > 180 and g > 180 and b < 90,
            'cyan': lambda r, g, b: r < 90 and g > 160 and b > 160,
            'green': lambda r, g, b: r < 120 and g > 150 and b < 90,
            'magenta': lambda r, g, b: r > 150 and g < 90 and b > 150}
GRID = 40


def trace_shapes(path):
    """Each channel colour's trace in the plot as cells of a GRID x GRID net over its own extent,
    so that two windows whose plots differ in size and place compare by the traces' shapes. The
    overview strip, the information bar and the channel markers at the left are left out."""
    width, height, rows = read_png(path)
    points = {name: [] for name in CHANNELS}
    for y in range(int(0.22 * height), height):
        row = rows[y]
        for x in range(int(0.2 * width), width):
            r, g, b = row[4 * x], row[4 * x + 1], row[4 * x + 2]
            if max(r, g, b) - min(r, g, b) < 80:
                continue
            for name, wanted in CHANNELS.items():
                if wanted(r, g, b):
                    points[name].append((x, y))
    shapes = {}
    for name, found in points.items():
        if len(found) < 50:
            shapes[name] = set()
            continue
        x0, x1 = min(p[0] for p in found), max(p[0] for p in found)
        y0, y1 = min(p[1] for p in found), max(p[1] for p in found)
        shapes[name] = {((x - x0) * (GRID - 1) // max(1, x1 - x0), (y - y0) * (GRID - 1) // max(1, y1 - y0))
                        for x, y in found}
    return shapes


def shown_traces(app, window, label):
    """A picture of the waveform window once it shows all four traces, and their shapes."""
    seen = {'n': 0, 'path': None, 'shapes': {}}

    def all_shown():
        # Pictures taken while waiting reuse a few names, so that a slow machine leaves no pile.
        path = app.shot('%s-%d' % (label, seen['n'] % 20), window)
        seen['n'] += 1
        check(path, 'no picture of the waveform window')
        seen['path'], seen['shapes'] = path, trace_shapes(path)
        return all(seen['shapes'][name] for name in CHANNELS)

    app.wait_until(all_shown, 'all four traces in the waveform window (%s)' % label)
    return seen['path'], seen['shapes']


def near(cells, others):
    """The share of cells with a cell of others at most one step away."""
    if not cells:
        return 0.0
    hit = sum(1 for (x, y) in cells if any((x + dx, y + dy) in others for dx in (-1, 0, 1) for dy in (-1, 0, 1)))
    return hit / float(len(cells))


@journey('scopeapp', timeout=300)
def save_as_and_open_again_on_simulated_scopes(args):
    """Run/Stop holds the traces; Save As with "DSO Files" and a name from the browse button
    writes the file, Open File from the ribbon loads it into a new tab, and that tab's waveform
    area shows the same traces (their pixels read by Python)."""
    app, _ = launch(args, env=SIM)
    run = app.wait_for(name='bnRunStop')
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/run_G.png', 'the run icon')
    # The traces are drawn by the waveform window around its canvas.
    canvas = app.wait_until(lambda: ([w for w in app.find(**{'class': 'WfmSubWnd'}) if w.get('visible')] or [None])[0],
                            'the waveform window')
    # The live traces shown, then held by Run/Stop.
    shown_traces(app, canvas, 'files-running')
    app.click(run)
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/STOP.png', 'the stop icon after Run/Stop')
    before, a = shown_traces(app, canvas, 'files-before-save')

    folder = tempfile.mkdtemp(prefix='scope-files-')
    path = os.path.join(folder, 'kept.MOW')
    app.click(app.wait_enabled(app.wait_for(name='bnSaveAs')))
    dialog = app.wait_modal(title='Save As')
    app.set(app.wait_for(name='cbFileType', within=dialog['id']), 0)
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(path)
    app.shot('files-save-as', dialog)
    app.click(app.wait_enabled(app.wait_for(name='bnOK', within=dialog['id'])))
    app.wait_until(lambda: os.path.exists(path), 'the saved file')
    app.no_modal()

    app.click(app.wait_enabled(app.wait_for(name='bnOpenFile')))
    app.choose_file(path)
    tabs = app.wait_for(name='tbWaveWnd')
    app.wait_until(lambda: len(app.get(tabs).get('items', [])) == 2, 'a second waveform tab')
    items = app.get(tabs).get('items', [])
    check(items[1].startswith('kept'), 'the new tab reads %r' % items)
    app.no_modal()
    canvases = [w for w in app.find(**{'class': 'WfmSubWnd'}) if w.get('visible')]
    check(canvases, 'no waveform area shown after the open')
    after, b = shown_traces(app, canvases[0], 'files-after-open')
    for name in CHANNELS:
        check(len(a[name]) > 30, 'the saved picture shows no %s trace' % name)
        common = min(near(a[name], b[name]), near(b[name], a[name]))
        print('%s trace: %.2f of the cells in common' % (name, common))
        check(common > 0.9, 'the opened %s trace differs: %.2f of its cells in common' % (name, common))
    app.quit()


def counted(text):
    """The acquisition count of the EV information text, -1 without one."""
    m = re.match(r'Acquisition Count: (\d+)', text or '')
    return int(m.group(1)) if m else -1


@journey('scopeapp', timeout=300)
def ev_run_on_simulated_scopes(args):
    """On a simulated scope of a validating model, the Electrical Validation button's wizard applied
    on I2C puts the window into EV mode on its side panel in free run; Stop halts the run (the
    free-run button is offered again), an analysing run started from Run/Stop EV counts
    acquisitions and stops again, and Exit leaves EV mode."""
    app, _ = launch(args, env=SIM_EV)
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    for _ in range(3):
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.wait_for(name='EVI2C_EVParam', within=wizard['id'])
    app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.no_modal()

    # Free run: the stop button is offered; the free-run button hides while it runs. The remote
    # EV commands answer now (outside EV mode they say 9995, not available).
    stop = app.wait_enabled(app.wait_for(name='bnStopEV'))
    app.shot('ev-free-run')
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    got = client.ask('EV:ACQUISITIONCOUNT?')
    check(got[1] != 9995 and got[1] == 0, 'EV:ACQUISITIONCOUNT? in EV mode answered %r' % (got[:2],))
    app.click(stop)
    app.no_modal()
    free = app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.shot('ev-stopped')

    # An analysing run: the information counts the acquisitions.
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    stop = app.wait_enabled(app.wait_for(name='bnStopEV'))
    app.wait_until(lambda: counted(app.get(info).get('text', '')) > 0, 'a counted acquisition', timeout=120)
    app.shot('ev-analysing')
    app.click(stop)
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    text = app.get(info).get('text', '')
    check(counted(text) > 0, 'the information reads %r after the stop' % text)
    app.shot('ev-analysis-stopped')

    app.click(app.wait_enabled(app.wait_for(name='bnExitEV')))
    modal = app.modal()
    if modal:
        app.press(modal, 'Exit')
    # The ribbon again, its EV tab enabled; the EV commands are not offered any more.
    app.wait_enabled(app.wait_for(name='btnEV'))
    got = client.ask('EV:ACQUISITIONCOUNT?')
    check(got[1] == 9995, 'EV:ACQUISITIONCOUNT? after leaving EV mode answered %r' % (got[:2],))
    app.shot('ev-left')
    app.quit()


def apply_ev_wizard(app):
    """The Electrical Validation button's wizard walked on I2C with its defaults and applied."""
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    for _ in range(3):
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.wait_for(name='EVI2C_EVParam', within=wizard['id'])
    app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))


def enter_ev_mode(app):
    """The Electrical Validation button's wizard applied on I2C with its defaults."""
    apply_ev_wizard(app)
    app.no_modal()


def analyse_two_acquisitions(app):
    """EV mode with the wizard's defaults, then an analysing run limited to two acquisitions, to
    its own stop."""
    enter_ev_mode(app)
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), 2)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    # The run stops at its count: the free-run button comes back.
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= 2, 'two counted acquisitions', timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)


@journey('scopeapp', timeout=300)
def ev_report_of_a_run_on_i2c_traffic(args):
    """On a simulated scope playing I2C traffic, an analysing EV run limited to two acquisitions
    stops by itself; Save HTML on the report panel, with a name from its browse button, writes the
    report page, whose summary shows the bus measured: f_SCL 100 kHz with a count, not "---"."""
    app, _ = launch(args, env=SIM_EV_I2C)
    analyse_two_acquisitions(app)
    app.shot('ev-i2c-analysed')

    folder = tempfile.mkdtemp(prefix='scope-ev-report-')
    app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
    dialog = app.wait_modal(title='Save as Html')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(os.path.join(folder, 'bus.html'))
    app.shot('ev-i2c-report-dialog', dialog)
    app.press(dialog, 'OK')
    page = os.path.join(folder, 'bus', 'bus.html')
    app.wait_until(lambda: os.path.exists(page), 'the report page', timeout=120)
    app.no_modal(timeout=120)
    rows = TableRows()
    with open(page, encoding='utf-8') as f:
        rows.feed(f.read())
    header = next((r for r in rows.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the report has no summary table')
    scl = next((r for r in rows.rows if len(r) == len(header) and r[1] == 'f_SCL'), None)
    check(scl is not None, 'the summary has no f_SCL row')
    values = dict(zip(header, scl))
    print('f_SCL: %r' % values)
    check(values.get('Mean') == '100.000 KHz', 'f_SCL reads %r' % values.get('Mean'))
    check(int(values.get('Count', '0')) > 0, 'f_SCL was counted %r times' % values.get('Count'))
    measured = [r for r in rows.rows if len(r) == len(header) and r[0].isdigit() and r[header.index('Mean')] != '---']
    check(len(measured) >= 5, 'only %d parameters measured' % len(measured))
    app.quit()


@journey('scopeapp', timeout=300)
def ev_detail_report_of_a_run_on_i2c_traffic(args):
    """After an analysing EV run of two acquisitions on simulated I2C traffic, the detail report
    (the side panel's Save Detail, whose slot the journey calls: the form keeps that button
    hidden) offers every tested parameter; with f_SCL alone chosen and a title typed, OK writes
    the detail page, which names the instrument model, carries the overview with f_SCL measured
    at 100 kHz and one detail section, f_SCL's, whose rows are the last acquisition's, numbered
    with it, and read 100 kHz."""
    app, main = launch(args, env=SIM_EV_I2C)
    analyse_two_acquisitions(app)
    runs = counted(app.get(app.wait_for(name='lbEVInfo')).get('text', ''))

    folder = tempfile.mkdtemp(prefix='scope-ev-detail-')
    app.do('invoke', id=main['id'], method='on_btnSaveHtml_Detail_clicked')
    dialog = app.wait_modal(cls='JxEVHtmlReport_Detail')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(os.path.join(folder, 'detail.html'))
    app.set(app.wait_for(name='edReportTitle', within=dialog['id']), 'I2C bus detail')
    # One row per tested parameter: a check box, then the name.
    table = app.wait_for(name='scrollAreaWidgetContents', within=dialog['id'])
    rows = app.find_in(table, **{'class': 'QCheckBox'})
    names = [app.get(w).get('text') for w in app.find_in(table, **{'class': 'QLabel'})]
    names = [n for n in names if n not in ('Select', 'Name')]
    check(len(rows) == len(names) and 'f_SCL' in names, 'the dialog offers %r' % names)
    for box, name in zip(rows, names):
        if bool(app.get(box).get('checked')) != (name == 'f_SCL'):
            app.click(box)
    app.shot('ev-detail-dialog', dialog)
    app.press(dialog, 'OK')
    page = os.path.join(folder, 'detail', 'detail.html')
    app.wait_until(lambda: os.path.exists(page), 'the detail page', timeout=120)
    app.no_modal(timeout=120)
    with open(page, encoding='utf-8') as f:
        text = f.read()
    rows = TableRows()
    rows.feed(text)
    check('I2C bus detail' in text, 'the page has not the typed title')
    model = next((r for r in rows.rows if r and r[0] == 'Test Instrument Model'), None)
    check(model is not None and model[1:] == ['LP7410V;'], 'the model line reads %r' % (model,))
    header = next((r for r in rows.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the page has no overview table')
    scl = next((r for r in rows.rows if len(r) == len(header) and r[1] == 'f_SCL'), None)
    check(scl is not None and dict(zip(header, scl)).get('Mean') == '100.000 KHz', 'f_SCL reads %r' % (scl,))
    # One detail section, f_SCL's: its table's rows are the measurements, each at 100 kHz.
    sections = [k for k, r in enumerate(rows.rows) if r[:3] == ['Waveform No.', 'TimeStamp', 'Status']]
    check(len(sections) == 1, 'the page has %d detail sections' % len(sections))
    detail_header = rows.rows[sections[0]]
    measured = [r for r in rows.rows[sections[0] + 1:] if r and re.match(r'\d+-\d+$', r[0])]
    print('f_SCL detail rows: %d, first %r' % (len(measured), measured[:1]))
    check(len(measured) > 1, 'the f_SCL section has %d rows' % len(measured))
    # The rows are the last acquisition's, numbered with it, whatever its packet count.
    check([r[0] for r in measured] == ['%d-%d' % (runs, k + 1) for k in range(len(measured))],
          'after %d acquisitions the f_SCL rows are numbered %r' % (runs, [r[0] for r in measured]))
    # Every column of a row but the verdict, drawn as its icon, has its text, the count among them;
    # the header row ends with the page's spare column.
    count = detail_header.index('Count')
    check(all(len(r) == len(detail_header) - 1 and r[count].isdigit() for r in measured),
          'f_SCL rows read %r under %r' % (measured[:1], detail_header))
    mean = detail_header.index('Mean')
    check(all(r[mean] == '100.000 KHz' for r in measured if len(r) > mean),
          'f_SCL measurements read %r' % sorted({r[mean] for r in measured if len(r) > mean}))
    app.quit()


def serial_bus_report(args, env, bus_word, first_page, pages, choose, label):
    """The EV wizard set up for a serial bus as a user does (its row of the bus list, `choose` on
    its first page, Next through its pages to Apply), an analysing run limited to two
    acquisitions to its own stop, and the report saved from the report panel: the summary's rows
    by name, as dictionaries of the header's columns."""
    app, _ = launch(args, env=env)
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    bus_list = app.wait_for(name='EVList', within=wizard['id'])
    viewport = app.find_in(bus_list, name='qt_scrollarea_viewport')[0]
    rows = [str(r) for r in app.get(bus_list)['rows']]
    row = next((k for k, r in enumerate(rows) if bus_word in r), None)
    check(row is not None, 'the bus list has no %s row: %r' % (bus_word, rows))
    # 12-point rows are about 20 pixels high.
    app.click(viewport, x=20, y=8 + 20 * row)
    app.wait_for(name=first_page, within=wizard['id'], visible=True)
    choose(app, wizard)
    for k, page in enumerate(pages):
        app.wait_for(name=page, within=wizard['id'], visible=True)
        app.shot('ev-%s-page-%d' % (label, k + 1), wizard)
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.no_modal()

    # EV mode in free run: stopped, then an analysing run of two acquisitions to its own stop. The
    # information counts them as they come.
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), 2)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= 1, 'a counted %s acquisition' % label,
                   timeout=180)
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= 2, 'two counted %s acquisitions' % label,
                   timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)
    text = app.get(info).get('text', '')
    check(counted(text) == 2, 'after the run the information reads %r' % text)
    app.shot('ev-%s-analysed' % label)

    folder = tempfile.mkdtemp(prefix='scope-ev-%s-' % label)
    app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
    dialog = app.wait_modal(title='Save as Html')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(os.path.join(folder, 'bus.html'))
    app.press(dialog, 'OK')
    page = os.path.join(folder, 'bus', 'bus.html')
    app.wait_until(lambda: os.path.exists(page), 'the %s report page' % label, timeout=120)
    app.no_modal(timeout=120)
    table = TableRows()
    with open(page, encoding='utf-8') as f:
        table.feed(f.read())
    header = next((r for r in table.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the %s report has no summary table' % label)
    summary = {r[1]: dict(zip(header, r)) for r in table.rows if len(r) == len(header) and r[0].isdigit()}
    print('%s summary: %r' % (label, summary))
    app.quit()
    return summary


@journey('scopeapp', timeout=300)
def ev_report_of_a_run_on_uart_traffic(args):
    """On a simulated scope playing a +-5 V UART line at 115,200 bit/s, the EV wizard's UART row with
    the bit rate chosen on its General page and the other defaults, an analysing run of two
    acquisitions counted as it goes and stopped by itself, and the saved report: every frame's
    rate deviation and bit rate measured (the decoder's bit 0.16 % short), the edges' rise time."""
    def choose(app, wizard):
        app.set(app.wait_for(name='cbBaudRate', within=wizard['id'], visible=True), '115200')
    summary = serial_bus_report(args, SIM_EV_UART, 'UART', 'EVUART_General',
                                ('EVUART_General', 'EVUART_Decode', 'EVUART_EVParam'), choose, 'uart')
    baud = summary.get('f_Baud', {})
    check(int(baud.get('Count', '0')) >= 2, 'f_Baud was counted %r times' % baud.get('Count'))
    check(baud.get('Mean', '').startswith('115.3') and baud.get('Mean', '').endswith('Kbps'),
          'f_Baud reads %r' % baud.get('Mean'))
    deviation = summary.get('f_UART', {})
    check(int(deviation.get('Count', '0')) >= 2, 'f_UART was counted %r times' % deviation.get('Count'))
    check(deviation.get('Result') == 'Pass', 'f_UART: %r' % deviation)


@journey('scopeapp', timeout=300)
def ev_report_of_a_run_on_spi_traffic(args):
    """On a simulated scope playing a 3.3 V 5 MHz 4-wire SPI bus, the EV wizard's SPI row with its
    defaults, an analysing run of two acquisitions counted as it goes and stopped by itself, and
    the saved report: the clock at 5 MHz with its 50 % duty cycle, the chip select's setup."""
    summary = serial_bus_report(args, SIM_EV_SPI, 'SPI', 'EVSPI_General',
                                ('EVSPI_General', 'EVSPI_Decode', 'EVSPI_Trigger', 'EVSPI_EVParam'),
                                lambda app, wizard: None, 'spi')
    clock = summary.get('f_SCLK', {})
    check(int(clock.get('Count', '0')) > 0, 'f_SCLK was counted %r times' % clock.get('Count'))
    check(clock.get('Mean') == '5.000 MHz', 'f_SCLK reads %r' % clock.get('Mean'))
    duty = summary.get('t_DUTY', {})
    check(duty.get('Mean') in ('49.9 %', '50.0 %', '50.1 %'), 't_DUTY reads %r' % duty.get('Mean'))
    setup = summary.get('t_SU,CS', {})
    check(int(setup.get('Count', '0')) > 0, 't_SU,CS was counted %r times' % setup.get('Count'))


@journey('scopeapp', timeout=300)
def ev_report_of_a_run_on_pdm_traffic(args):
    """On a simulated scope playing a 1.8 V PDM link at 2.8224 MHz, the EV wizard's PDM row with its
    defaults, an analysing run of two acquisitions counted as it goes and stopped by itself, and
    the saved report: the clock measured at 2.8224 MHz, the data's delays after both clock edges
    of the stereo link, the lines' levels."""
    summary = serial_bus_report(args, SIM_EV_PDM, 'PDM', 'EVPDM_General',
                                ('EVPDM_General', 'EVPDM_Decode', 'EVPDM_EVParam'), lambda app, wizard: None, 'pdm')
    clock = summary.get('f_CLK', {})
    check(int(clock.get('Count', '0')) > 0, 'f_CLK was counted %r times' % clock.get('Count'))
    check(clock.get('Mean', '').startswith('2.82') and clock.get('Mean', '').endswith('MHz'),
          'f_CLK reads %r' % clock.get('Mean'))
    for name in ('t_rDD', 't_fDD', 'V_ClkHigh'):
        row = summary.get(name, {})
        check(int(row.get('Count', '0')) > 0, '%s was counted %r times' % (name, row.get('Count')))


@journey('scopeapp', timeout=300)
def ev_report_of_a_run_on_i2s_traffic(args):
    """On a simulated scope playing a 3.3 V I2S link of 16-bit words at 2.7 MHz, the EV wizard's I2S
    row with its defaults, an analysing run of two acquisitions counted as it goes and stopped by
    itself, and the saved report: the clock measured at 2.7 MHz within its default limits, the
    setup and hold times of WS and SD, the lines' levels."""
    summary = serial_bus_report(args, SIM_EV_I2S, 'I2S', 'EVI2S_General',
                                ('EVI2S_General', 'EVI2S_Decode', 'EVI2S_Trigger', 'EVI2S_EVParam'),
                                lambda app, wizard: None, 'i2s')
    clock = summary.get('f_SCK', {})
    check(int(clock.get('Count', '0')) > 0, 'f_SCK was counted %r times' % clock.get('Count'))
    check(clock.get('Mean') == '2.700 MHz', 'f_SCK reads %r' % clock.get('Mean'))
    check(clock.get('Result') == 'Pass', 'f_SCK: %r' % clock)
    for name in ('t_s,WS', 't_h,WS', 't_s,SD', 't_h,SD', 'V_High', 'V_Low'):
        row = summary.get(name, {})
        check(int(row.get('Count', '0')) > 0, '%s was counted %r times' % (name, row.get('Count')))


@journey('scopeapp', timeout=300)
def ev_report_of_a_run_on_rffe_traffic(args):
    """On a simulated scope playing a 1.8 V MIPI RFFE bus at 10 MHz (a register write, a register
    read and an extended register read at half the clock), the EV wizard's MIPI RFFE row with its
    defaults (the bus owner master, normal reads, the standard frequency range), an analysing run
    of two acquisitions counted as it goes and stopped by itself, and the saved report: the clock
    within its default limits, the master's clock times and SDATA's skew, the read phase's setup
    and hold, the lines' levels."""
    summary = serial_bus_report(args, SIM_EV_RFFE, 'RFFE', 'EVRFFE_General',
                                ('EVRFFE_General', 'EVRFFE_Trigger', 'EVRFFE_EVParam'),
                                lambda app, wizard: None, 'rffe')
    clock = summary.get('f_SCLK', {})
    check(int(clock.get('Count', '0')) > 0, 'f_SCLK was counted %r times' % clock.get('Count'))
    check(clock.get('Max', '').endswith('MHz'), 'f_SCLK reads %r' % clock)
    check(clock.get('Result') == 'Pass', 'f_SCLK: %r' % clock)
    for name in ('t_SCLKOH', 't_SCLKOL', 't_SKEW_M', 't_SU_M_Rd', 't_H_M_Rd', 'V_High', 'V_Low'):
        row = summary.get(name, {})
        check(int(row.get('Count', '0')) > 0, '%s was counted %r times' % (name, row.get('Count')))
    # At the bus owner master the wizard enables none of a slave's checks.
    for name in ('t_SCLKIH', 't_SU_S', 't_PD_S_Rd'):
        check(name not in summary, 'the report has a %s row: %r' % (name, summary.get(name)))


# VIO rises 1 ms after VDD (their middles 2.5 V at 1.25 ms and 1.65 V at 2.25 ms): inside the first
# check's limits, outside the second's.
RAILS = ("[SampleRate]\r\n1MHz\r\n;\r\n[RecordLength]\r\n1Mb\r\n;\r\n"
         "[Channel]\r\nCH(A)0,VDD\r\nCH(A)1,VIO,TimingCheck\r\n;\r\n"
         "[Trigger]\r\nVDD,ANALOG_CH_RISING,TimingCheck,1.65V\r\n;\r\n[TriggerPosition]\r\n10%\r\n;\r\n"
         "[TimingCheck]\r\n"
         "inside,VIO after VDD,VDD,VIO,CHA_RISE_TO_CHB_RISE,0.5ms,1.5ms,50%,50%,0,0\r\n"
         "outside,VIO late,VDD,VIO,CHA_RISE_TO_CHB_RISE,2ms,3ms,50%,50%,0,0\r\n;\r\n")


@journey('scopeapp', timeout=300)
def ev_project_saved_and_opened_again(args):
    """On a simulated scope playing I2C traffic, an analysing EV run limited to two acquisitions;
    the side panel's project button writes the run's project file, named from its chooser; after
    leaving EV mode, Open File from the ribbon loads it into a new tab, which is in EV mode again
    with the run's acquisition count."""
    app, _ = launch(args, env=SIM_EV_I2C)
    analyse_two_acquisitions(app)
    info = app.wait_for(name='lbEVInfo')
    runs = counted(app.get(info).get('text', ''))

    folder = tempfile.mkdtemp(prefix='scope-ev-project-')
    path = os.path.join(folder, 'run.MOW')
    app.click(app.wait_enabled(app.wait_for(name='btnSaveEVPrj')))
    app.choose_file(path)
    app.wait_until(lambda: os.path.exists(path), 'the project file', timeout=120)
    app.no_modal(timeout=120)
    with open(path, 'rb') as f:
        head = f.read(152)
    check(head.startswith(b'Mirel Eletrical Validation Project\0'), 'the file starts %r' % head[:40])
    app.shot('ev-project-saved')

    app.click(app.wait_enabled(app.wait_for(name='bnExitEV')))
    modal = app.modal()
    if modal:
        app.press(modal, 'Exit')
    app.set(app.wait_for(name='tabWidget'), 'File / Settings')
    app.click(app.wait_enabled(app.wait_for(name='bnOpenFile')))
    app.choose_file(path)
    tabs = app.wait_for(name='tbWaveWnd')
    app.wait_until(lambda: len(app.get(tabs).get('items', [])) == 2, 'a second waveform tab', timeout=120)
    app.no_modal(timeout=120)
    # The opened project is an EV run again: its side panel with the run's count.
    app.wait_enabled(app.wait_for(name='bnExitEV'))
    text = app.get(info).get('text', '')
    check(counted(text) == runs, 'the opened project counts %r, the run %d' % (text, runs))
    app.shot('ev-project-opened')
    app.quit()


@journey('scopeapp', timeout=300)
def power_sequence_report_of_a_run_on_rails(args):
    """On a simulated scope playing supply rails, Timing Sequence Analysis with a timing-check file
    enters power-sequence mode; an analysing run limited to two acquisitions stops by itself, and
    Save HTML writes a page per acquisition whose results read 1 ms, one check passing and one
    failing."""
    app, _ = launch(args, env=SIM_EV_POWER)
    folder = tempfile.mkdtemp(prefix='scope-ps-report-')
    settings = os.path.join(folder, 'rails.csv')
    with open(settings, 'w', newline='') as f:
        f.write(RAILS)
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='bnTimingSeq')))
    app.choose_file(settings)
    app.no_modal()
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), 2)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= 2, 'two counted acquisitions', timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)
    app.shot('ps-analysed')

    app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
    dialog = app.wait_modal(title='Save Power Sequence as Html ')
    base = app.get(app.wait_for(name='lbPath', within=dialog['id'])).get('text', '')
    app.shot('ps-report-dialog', dialog)
    app.press(dialog, 'OK')
    first = os.path.join(base, 'WFM_1')
    app.wait_until(lambda: os.path.isdir(first) and any(n.endswith('.html') for n in os.listdir(first)),
                   'the first acquisition\'s page', timeout=120)
    app.no_modal(timeout=120)
    page = os.path.join(first, next(n for n in os.listdir(first) if n.endswith('.html')))
    rows = TableRows()
    with open(page, encoding='utf-8') as f:
        rows.feed(f.read())
    results = {r[1]: r for r in rows.rows if len(r) == 10 and r[0].isdigit()}
    print('results: %r' % results)
    for name, verdict in (('inside', 'Pass'), ('outside', 'Fail')):
        row = results.get(name)
        check(row is not None, 'the page has no %s row' % name)
        check(row[8].endswith('ms') and abs(float(row[8][:-2]) - 1.0) < 0.01, '%s reads %r' % (name, row[8]))
        check(row[9] == verdict, '%s is %r' % (name, row[9]))
    check(os.path.isdir(os.path.join(base, 'WFM_2')), 'the second acquisition has no page')
    app.quit()
