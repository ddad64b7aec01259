"""Journeys of the oscilloscope program on simulated scopes: a waveform saved with Save As and
opened again from the ribbon, and an EV run started and stopped from the side panel."""
import os
import tempfile

from journeys import check, journey, launch
from png_pixels import pixel, read_png

SIM = {"JX_SIM_SCOPE": "2"}
# A validating model for the EV run.
SIM_EV = {"JX_SIM_SCOPE": "2", "JX_SIM_SCOPE_MODEL": "504"}


def icon(app, button):
    return app.get(button, property='iconPath').get('property')


def trace_colours(path):
    """The set of strongly coloured pixels (the traces) of a picture, as (x, y, colour)."""
    width, height, rows = read_png(path)
    found = set()
    for y in range(0, height):
        for x in range(0, width):
            r, g, b, _ = pixel(rows, x, y)
            # Trace colours are saturated; the grid and the background are grey.
            if max(r, g, b) - min(r, g, b) > 100:
                found.add((x, y, (r >> 5, g >> 5, b >> 5)))
    return found


@journey('scopeapp', timeout=300)
def save_as_and_open_again_on_simulated_scopes(args):
    """Run/Stop holds the traces; Save As with "DSO Files" and a name from the browse button
    writes the file, Open File from the ribbon loads it into a new tab, and that tab's waveform
    area shows the same traces (their pixels read by Python)."""
    app, _ = launch(args, env=SIM)
    run = app.wait_for(name='bnRunStop')
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/run_G.png', 'the run icon')
    canvas = app.wait_for(name='wdWave', visible=True)
    app.click(run)
    app.wait_until(lambda: icon(app, run) == ':/Pic/res/STOP.png', 'the stop icon after Run/Stop')
    before = app.shot('files-before-save', canvas)
    check(before, 'no picture of the waveform area')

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
    canvases = [w for w in app.find(name='wdWave') if w.get('visible')]
    check(canvases, 'no waveform area shown after the open')
    after = None
    # The loaded window draws once the renderer passes over it.
    for attempt in range(20):
        after = app.shot('files-after-open-%d' % attempt, canvases[0])
        if len(trace_colours(after)) > 0.5 * len(trace_colours(before)):
            break
        app.wait_until(lambda: True, 'a moment')
    a, b = trace_colours(before), trace_colours(after)
    check(len(a) > 200, 'the saved picture holds only %d trace pixels' % len(a))
    common = len(a & b)
    check(common >= 0.9 * len(a) and common >= 0.9 * len(b),
          'the opened traces differ: %d of %d / %d pixels in common' % (common, len(a), len(b)))
    app.quit()


@journey('scopeapp', timeout=300)
def ev_run_started_and_stopped_on_simulated_scopes(args):
    """The Electrical Validation button's wizard applied on I2C puts the window into EV mode on its
    side panel in free run; Stop halts the run (the free-run button is offered again), an
    analysing run starts from Run/Stop EV and stops again, and Exit leaves EV mode."""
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

    stop = app.wait_for(name='bnStopEV')
    app.wait_enabled(stop)
    app.shot('ev-free-run')
    free = app.wait_for(name='bnFreeRunEV')
    app.click(stop)
    app.wait_enabled(free)
    app.shot('ev-stopped')

    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_enabled(stop)
    app.shot('ev-analysing')
    app.click(stop)
    app.wait_enabled(free)
    text = app.get(info).get('text', '')
    check(text.startswith('Acquisition Count:'), 'the information reads %r after the stop' % text)
    app.shot('ev-analysis-stopped')

    app.click(app.wait_enabled(app.wait_for(name='bnExitEV')))
    modal = app.modal()
    if modal:
        app.press(modal, 'Exit')
    app.wait_enabled(app.wait_for(name='bnOpenFile'))
    app.shot('ev-left')
    app.quit()
