"""Journeys of the oscilloscope program: the live view, in demo mode and on simulated scopes."""
import re
import subprocess
import time

from journeys import check, journey, launch

# The idle live program's own processor time is bound where the build is plain: an instrumented
# build (AddressSanitizer) costs several times as much per acquisition, so there it is reported.
IDLE_SETTLE = 2.0
IDLE_SPAN = 5.0
IDLE_BOUND = 0.10


def instrumented(args):
    try:
        ldd = subprocess.run(['ldd', args.bin], capture_output=True, text=True, timeout=60).stdout
    except (OSError, subprocess.SubprocessError):
        return False
    return bool(re.search(r'\blib(asan|tsan|ubsan)\.so', ldd))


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

