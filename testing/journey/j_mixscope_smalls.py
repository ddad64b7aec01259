"""Journeys of a new user's first demo captures: one notice per Go, and the File page's Open,
Add PA and Add LA offered beside an open analyser window."""
from journeys import check, demo_capture, journey, la_tab, launch, open_la_window


def add_buttons(app):
    """The File page's Open, Add PA and Add LA buttons, as {name: enabled}."""
    found = {}
    for name in ('bnOpenFile', 'bnNewPA', 'bnNewLA'):
        shown = [w for w in app.find(name=name, visible=True) if w.get('class') == 'QToolButton']
        found[name] = bool(shown) and shown[0].get('enabled')
    return found


@journey('mixscope', timeout=300)
def demo_notices_and_file_page(args):
    """Two demo captures, each answered with the single demo notice; the File page offers Open,
    Add PA and Add LA before and after them, and Add LA opens a second window."""
    app, main = launch(args)
    open_la_window(app)
    la_tab(app, 'File')
    seen = {}
    def offered():
        seen['buttons'] = add_buttons(app)
        return all(seen['buttons'].values())
    app.wait_until(offered, 'Open, Add PA and Add LA enabled on the File page (saw %r)' % seen)
    app.shot('file-page')
    la_tab(app, 'Capture')
    for run in (1, 2):
        said = demo_capture(app)
        check(len(said) == 1 and 'Demo mode' in said[0], 'Go #%d answered with %r' % (run, said))
    la_tab(app, 'File')
    app.wait_until(offered, 'Open, Add PA and Add LA enabled after the captures (saw %r)' % seen)
    app.shot('file-page-after-captures')
    app.click(app.wait_for(name='bnNewLA', visible=True))
    app.wait_until(lambda: len(app.find(**{'class': 'LaSubWindow'})) >= 2, 'a second analyser window')
    app.quit()
