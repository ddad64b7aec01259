"""Journeys of a new user's first demo captures: one notice per Go, the File page's Open, Add PA
and Add LA offered beside an open analyser window, and a reopened project closing unasked."""
import os

from journeys import (answer_boxes, check, demo_capture, journey, la_tab, launch, open_la_window, open_label_menu,
                      open_project, save_project)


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


@journey('mixscope', timeout=300)
def reopened_project_closes_unasked(args):
    """A demo capture with an I2C decode saved, opened in a new run and closed at once when its
    decode and measurements are done: nothing changed, so nothing asks to save."""
    app, main = launch(args)
    open_la_window(app)
    demo_capture(app)
    open_label_menu(app, 0)
    app.pick('Add Protocol Decode', 'I2C')
    app.press(app.wait_modal(), 'OK')
    app.no_modal()
    app.wait_until(lambda: app.find(name='tvTableView', visible=True), 'the decode report')
    path = os.path.join(args.out, 'decoded.MSW')
    save_project(app, path)
    app.quit()
    app, main = launch(args)
    open_project(app, path)
    # The report buttons come back when the decode and the measurements of the reopened capture
    # are done.
    def settled():
        return (app.find(name='tvTableView', visible=True)
                and any(b.get('enabled') for b in app.find(name='tbMeasRpt', visible=True)))
    app.wait_until(settled, 'the reopened decode report and an enabled measurement-report button')
    app.shot('reopened')
    app.trigger('Close')
    said = answer_boxes(app, answers=('Cancel',), until=lambda: not app.find(**{'class': 'LaSubWindow'}))
    check(not said, 'closing the unchanged project asked %r' % said)
    app.quit()
