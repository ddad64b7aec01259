"""Journeys of the oscilloscope program: the live view, in demo mode and on simulated scopes."""
import json
import os
import re
import subprocess
import tempfile
import time

from journeys import check, journey, launch

# The idle live program's own processor time is bound where the build is plain: an instrumented
# build (AddressSanitizer) costs several times as much per acquisition, so there it is reported.
IDLE_SETTLE = 2.0
IDLE_SPAN = 5.0
IDLE_BOUND = 0.10
# One simulated scope of a model that validates (EV settings need a connected instrument).
EV_SCOPE = {'JX_SIM_SCOPE': '1', 'JX_SIM_SCOPE_MODEL': '504'}


def instrumented(args):
    try:
        ldd = subprocess.run(['ldd', args.bin], capture_output=True, text=True, timeout=60).stdout
    except (OSError, subprocess.SubprocessError):
        return False
    # GCC's run times are libasan.so and the like, clang's shared ones libclang_rt.asan-<arch>.so.
    return bool(re.search(r'\blib(asan|tsan|ubsan)\.so|\blibclang_rt\.(asan|tsan|ubsan)', ldd))


def canvas_pictures(app, label, count=3, apart=1.0):
    """Pictures of the waveform area, `apart` seconds after one another, as PNG bytes."""
    canvas = app.wait_for(name='wdWave', visible=True)
    pictures = []
    for k in range(count):
        if k:
            time.sleep(apart)
        path = app.shot('%s-live-%d' % (label, k + 1), canvas)
        check(path, 'no picture of the waveform area')
        with open(path, 'rb') as f:
            pictures.append(f.read())
    return pictures


def live(args, label, env):
    app, _ = launch(args, env=env)
    app.shot(label + '-main')
    # The live view runs: the traces move from one picture to the next.
    pictures = canvas_pictures(app, label)
    check(len(set(pictures)) > 1, '%s: the live traces do not change' % label)
    # Then nobody touches the program for a while.
    time.sleep(IDLE_SETTLE)
    used, began = app.cpu_seconds(), time.monotonic()
    time.sleep(IDLE_SPAN)
    share = (app.cpu_seconds() - used) / (time.monotonic() - began)
    print('%s: idle at %.1f %% of a processor' % (label, share * 100))
    if not instrumented(args):
        check(share < IDLE_BOUND, '%s: idle at %.1f %% of a processor' % (label, share * 100))
    app.quit()


@journey('scopeapp', timeout=300)
def live_demo_and_simulated(args):
    """Demo mode, then two simulated scopes (the device dialog answered with OK): the live traces
    change, and the idle program stays below a tenth of a processor."""
    live(args, 'demo', {})
    live(args, 'simulated', {'JX_SIM_SCOPE': '2'})


@journey('scopeapp', timeout=300)
def ev_settings_wizard_demo(args):
    """The "Electrical Validation" button opens the EV settings wizard on I2C: its four pages are
    walked with Next (a picture of each), the set-up is exported as JSON through the file chooser,
    MIPI I3C is looked at and left, and the set-up is applied; opened again, the wizard shows what
    was applied (from the EV side panel's Settings button: applying enters EV mode). EV settings
    need a connected instrument: a simulated scope of a validating model."""
    app, _ = launch(args, env=EV_SCOPE)
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    voltage = app.wait_for(name='spWorkVoltage', within=wizard['id'])
    app.set(voltage, 5.0)
    for page, step in (('EVI2C_General', 'general'), ('EVI2C_Decode', 'decode'), ('EVI2C_Trigger', 'trigger'),
                       ('EVI2C_EVParam', 'validation')):
        app.wait_for(name=page, within=wizard['id'])
        if step == 'validation':
            # The timing limits shown, and editable.
            app.set(app.wait_for(name='ckCustomEnable', within=wizard['id']), True)
            app.click(app.wait_for(name='btnTime', within=wizard['id']))
            app.wait_for(name='bnSelectAllTime', within=wizard['id'], enabled=True)
        check(app.shot('ev-i2c-' + step, wizard), 'no picture of the wizard\'s %s page' % step)
        nxt = app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id']))
        if step != 'validation':
            app.click(nxt)
    check(plain_text(app.get(nxt).get('text')) == 'Apply', 'the last page does not end with Apply')

    folder = tempfile.mkdtemp(prefix='ev-wizard-')
    path = os.path.join(folder, 'i2c.json')
    app.click(app.wait_enabled(app.wait_for(name='btnExport', within=wizard['id'])))
    app.choose_file(path)
    app.wait_until(lambda: os.path.exists(path), 'the exported file')
    with open(path, encoding='utf-8') as f:
        document = json.load(f)
    check(document.get('protocol') == 'I2C', 'the export names %r, not I2C' % document.get('protocol'))
    check(abs(document['validation']['general']['workingVoltage'] - 5000) < 1e-9,
          'the export holds the working voltage %r' % document['validation']['general']['workingVoltage'])

    # MIPI I3C, the list's third row: its own General page; back on I2C the wizard's settings
    # return, which the export has written.
    bus_list = app.wait_for(name='EVList', within=wizard['id'])
    viewport = app.find_in(bus_list, name='qt_scrollarea_viewport')[0]
    rows = app.get(bus_list)['rows']
    check(len(rows) == 9 and 'MIPI I3C' in str(rows[2]), 'the bus list reads %r' % rows)
    # 12-point rows are about 20 pixels high: y 50 lies in the third row for 17 to 25.
    app.click(viewport, x=20, y=50)
    app.wait_for(name='EVI3C_General', within=wizard['id'])
    check(app.shot('ev-i3c-general', wizard), 'no picture of the I3C General page')
    app.click(viewport, x=20, y=8)
    app.wait_for(name='EVI2C_General', within=wizard['id'])
    for _ in range(3):
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.wait_for(name='EVI2C_EVParam', within=wizard['id'])

    app.click(nxt)
    app.no_modal()
    app.click(app.wait_enabled(app.wait_for(name='btnEV_2')))
    wizard = app.wait_modal(title='Electrical Validation')
    voltage = app.wait_for(name='spWorkVoltage', within=wizard['id'])
    check(abs(float(app.get(voltage, property='value')['property']) - 5.0) < 1e-9,
          'the wizard does not show the applied working voltage')
    app.keys(wizard, key='Escape')
    app.no_modal()
    app.quit()


@journey('scopeapp', timeout=300)
def ev_wizard_spi_uart_rffe(args):
    """The EV settings wizard reaches the SPI, UART, MIPI RFFE, PDM, MIPI SPMI, SMBus and I2S buses: a
    JSON file naming each bus is imported through the file chooser, the wizard follows it and
    walks the bus's own steps (SPI and I2S General-Decode-Trigger-Validation, UART, PDM and SMBus
    General-Decode-Validation, MIPI RFFE and MIPI SPMI General-Trigger-Validation) with a picture
    of each, the limit page's timing group opened;
    the set-up is exported as JSON and names the bus; the last is applied and shown again when
    the wizard is opened anew (from the EV side panel's Settings button). EV settings need a
    connected instrument: a simulated scope of a validating model."""
    app, _ = launch(args, env=EV_SCOPE)
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    folder = tempfile.mkdtemp(prefix='ev-buses-')
    walks = (
        ('4-wire SPI', 'spi', ('EVSPI_General', 'EVSPI_Decode', 'EVSPI_Trigger', 'EVSPI_EVParam'), 'Time'),
        ('UART', 'uart', ('EVUART_General', 'EVUART_Decode', 'EVUART_EVParam'), 'Time'),
        ('MIPI RFFE', 'rffe', ('EVRFFE_General', 'EVRFFE_Trigger', 'EVRFFE_EVParam'), 'Time_FS'),
        ('PDM', 'pdm', ('EVPDM_General', 'EVPDM_Decode', 'EVPDM_EVParam'), 'Time'),
        ('MIPI SPMI', 'spmi', ('EVSPMI_General', 'EVSPMI_Trigger', 'EVSPMI_EVParam'), 'Time'),
        ('SMBUS', 'smbus', ('EVSMBUS_General', 'EVSMBUS_Decode', 'EVSMBUS_EVParam'), 'Time'),
        ('I2S', 'i2s', ('EVI2S_General', 'EVI2S_Decode', 'EVI2S_Trigger', 'EVI2S_EVParam'), 'Time'),
    )
    for word, label, pages, group in walks:
        given = os.path.join(folder, label + '-given.json')
        with open(given, 'w', encoding='utf-8') as f:
            json.dump({'importSchema': 'Electrical Validation', 'protocol': word}, f)
        app.click(app.wait_enabled(app.wait_for(name='btnImport', within=wizard['id'])))
        app.choose_file(given)
        for k, page in enumerate(pages):
            app.wait_for(name=page, within=wizard['id'], visible=True)
            last = k == len(pages) - 1
            if last:
                # The limits shown, and editable.
                app.set(app.wait_for(name='ckCustomEnable', within=wizard['id'], visible=True), True)
                app.click(app.wait_for(name='btn' + group, within=wizard['id'], visible=True))
                app.wait_for(name='bnSelectAll' + group, within=wizard['id'], enabled=True)
            check(app.shot('ev-%s-%d' % (label, k + 1), wizard), 'no picture of the %s page %s' % (word, page))
            nxt = app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id']))
            if not last:
                app.click(nxt)
        check(plain_text(app.get(nxt).get('text')) == 'Apply', '%s: the last page does not end with Apply' % word)
        path = os.path.join(folder, label + '.json')
        app.click(app.wait_enabled(app.wait_for(name='btnExport', within=wizard['id'])))
        app.choose_file(path)
        app.wait_until(lambda: os.path.exists(path), 'the exported %s file' % word)
        with open(path, encoding='utf-8') as f:
            document = json.load(f)
        check(document.get('protocol') == word, 'the export names %r, not %s' % (document.get('protocol'), word))
    app.click(nxt)
    app.no_modal()
    app.click(app.wait_enabled(app.wait_for(name='btnEV_2')))
    wizard = app.wait_modal(title='Electrical Validation')
    app.wait_for(name='EVI2S_General', within=wizard['id'], visible=True)
    app.keys(wizard, key='Escape')
    app.no_modal()
    app.quit()


def plain_text(text):
    return (text or '').replace('&', '')


@journey('scopeapp', timeout=300)
def analysis_dialogs_demo(args):
    """The buttons of the "Measurement & Analysis" tab open the measurement picker, the math and
    the FFT dialog over the demo signal; each closes again with its own button."""
    app, _ = launch(args, env={})
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Measurement & Analysis')
    for button, title, close in (('btnMeasurement', 'Measurement', 'Cancel'), ('btnMath', 'Math', 'Close'),
                                 ('btnFFT', 'FFT', 'Close')):
        app.click(app.wait_enabled(app.wait_for(name=button)))
        dialog = app.wait_modal(title=title)
        check(app.shot('analysis-' + title.lower(), dialog), 'no picture of the %s dialog' % title)
        app.press(dialog, close)
        app.no_modal()
    app.quit()


def red_columns(path, top, bottom):
    """The columns of the picture's rows top..bottom that hold the trigger position marker's red
    (left of the trigger box, whose status text is red too)."""
    from png_pixels import pixel, read_png
    width, height, rows = read_png(path)
    columns = set()
    for y in range(max(0, top), min(height, bottom)):
        for x in range(int(width * 0.65)):
            r, g, b, _ = pixel(rows, x, y)
            if r > 200 and g < 80 and b < 80:
                columns.add(x)
    return columns


@journey('scopeapp', timeout=300)
def waveform_window_demo(args):
    """The waveform window in demo mode: its drawing surface "wdWave" shows the zoom view bar
    over the traces, and a click in that bar moves the horizontal position, so the trigger
    position marker leaves the middle of the screen."""
    app, _ = launch(args, env={})
    check(app.wait_for(**{'class': 'WfmSubWnd'}), 'no waveform window')
    canvas = app.wait_for(name='wdWave', visible=True)
    width, height = canvas['geometry'][2], canvas['geometry'][3]
    # The live view runs before the click.
    canvas_pictures(app, 'window-before', count=2)
    before = app.shot('window-before-click', canvas)
    # Rows under the information bar, where the marker hangs from the top of the plot.
    band = (int(height * 0.12), int(height * 0.25))
    middle = red_columns(before, *band)
    check(middle, 'no trigger position marker in the picture before the click')
    centre = sum(middle) / len(middle)
    check(abs(centre - width / 2) < width * 0.1, 'the marker is not in the middle before the click (%d)' % centre)
    # Near the right end of the zoom view bar (past its 50-pixel margin, a few rows down): the
    # end of the record comes to the screen, so the trigger point moves to the left.
    app.click(canvas, x=width - 70, y=10)
    def moved():
        path = app.shot('window-after-click', canvas)
        cols = red_columns(path, *band)
        return path if cols and abs(sum(cols) / len(cols) - centre) > width * 0.1 else None
    after = app.wait_until(moved, 'the trigger position marker to move after the zoom view bar click')
    check(after, 'the position did not move')
    check(sum(red_columns(after, *band)) / len(red_columns(after, *band)) < centre, 'the marker moved right')
    app.shot('window-main-after')
    app.quit()



@journey('scopeapp', timeout=300)
def waveform_reports_demo(args):
    """The waveform window's measurement panel and report tabs in demo mode: a double click on
    the "Frequency" icon of the time list adds the measurement, and the live analysis fills the
    "Measurement" report tab under the traces with its reset, delete and edit buttons; the
    panel's show/hide button collapses the icon lists and opens them again."""
    app, _ = launch(args, env={})
    check(app.wait_for(**{'class': 'WfmSubWnd'}), 'no waveform window')
    times = app.wait_for(name='TimeMeasList', visible=True)
    check(app.shot('reports-panel', app.wait_for(**{'class': 'WfmSubWnd'})), 'no picture of the window')
    viewport = app.find_in(times, name='qt_scrollarea_viewport')[0]
    # The first icon (90 x 90) is "Frequency"; the selected channel is CH1.
    app.click(viewport, x=45, y=40, double=True)

    def measured():
        for view in app.find(**{'class': 'JxRptTableView'}):
            if not view.get('visible'):
                continue
            table = app.get(view)
            if 'Frequency(CH1' in json.dumps(table.get('rows') or []):
                return table
        return None
    table = app.wait_until(measured, 'the "Measurement" tab with the frequency row')
    check(table, 'no measurement rows')
    # The demo sine takes the whole record for one period, so its frequency stays "---"; the
    # fifth icon, "+Width", gets a value from the live acquisitions.
    app.click(viewport, x=45, y=420, double=True)

    def width_value():
        for view in app.find(**{'class': 'JxRptTableView'}):
            for row in app.get(view).get('rows') or []:
                cells = row.get('cells') or []
                if cells and cells[0].startswith('High Period(CH1') and cells[1] != '---':
                    return cells
        return None
    cells = app.wait_until(width_value, 'a measured value in the "High Period" row')
    check(cells[1].endswith('s'), 'the width reads %r' % (cells[1],))
    report = app.wait_for(name='tabReport', visible=True)
    check(report['geometry'][3] > 60, 'the report area has no height: %r' % (report['geometry'],))
    buttons = [b for b in app.find(**{'class': 'QToolButton'}) if b.get('visible') and
               b['geometry'][2] == 22 and b['geometry'][3] == 22]
    check(len(buttons) >= 3, 'the reset, delete and edit buttons are not shown (%d)' % len(buttons))
    check(app.shot('reports-measurement', app.wait_for(**{'class': 'WfmSubWnd'})), 'no picture of the reports')
    check(app.shot('reports-table', report), 'no picture of the report tabs')

    # The show/hide button (28 x 28) at the panel's lower right corner collapses the icon lists.
    toggles = [b for b in app.find(**{'class': 'QToolButton'}) if b.get('visible') and b['geometry'][2] == 28]
    check(toggles, 'no show/hide button')
    app.click(toggles[0])
    app.wait_until(lambda: not app.get(times).get('visible'), 'the time list to hide')
    check(app.shot('reports-panel-collapsed', app.wait_for(**{'class': 'WfmSubWnd'})), 'no picture')
    app.click(toggles[0])
    app.wait_until(lambda: app.get(times).get('visible'), 'the time list to show again')
    app.quit()
