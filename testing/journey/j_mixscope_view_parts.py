"""A journey of the logic-analyser window's waveform view as a new user meets it on two simulated
analysers (JX_SIM_ANALYSER=2): a capture lands in the view, the label menu adds a parallel bus
to the labels, and the view shows the bus's row beside the captured channels."""
from j_mixscope_sim import capture, logic_only, window_of
from journeys import check, journey, launch, open_la_window, open_label_menu, plain, waveform_area


def label_names(app):
    area = waveform_area(app)
    return [plain(w.get('text', '')) for w in app.find_in(area, **{'class': 'ChannelLabel'})]


@journey('mixscope', timeout=300)
def view_capture_and_bus_sim(args):
    """Four channels captured on a simulated analyser: the view's labels are the channels', the
    label menu's Add Parallel Bus adds one label, and the capture stays in the view."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '2'})
    go = open_la_window(app)
    win = window_of(app, go)
    logic_only(app, win, device_ram=True, channels=4)
    capture(app, go, win)
    app.shot('captured', waveform_area(app))
    before = app.wait_until(lambda: label_names(app), 'the labels of the captured view')
    menu = open_label_menu(app, 0)
    entries = [plain(a['text']) for a in app.find_in(menu, **{'class': 'QAction'})]
    check('Add Parallel Bus' in entries, 'the label menu offers %r' % entries)
    app.pick('Add Parallel Bus')
    after = app.wait_until(lambda: (lambda n: n if len(n) == len(before) + 1 else None)(label_names(app)),
                           'one label more than %r' % before)
    check(set(before) <= set(after), 'the labels %r became %r' % (before, after))
    app.shot('bus-added', waveform_area(app))
    check(app.find(contains='Analysis Finished', visible=True), 'the capture left the window')
    app.quit()
