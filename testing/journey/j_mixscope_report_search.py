"""Journey of the analyser window's report search: the search bar finds a text far down the
report of a demo capture on the team walk (the environment's "Use Multicore Processing", on by
default), and the report scrolls to it."""
from journeys import check, demo_capture, journey, launch, open_la_window


def report_table(app):
    for box in app.find(**{'class': 'JxTableView', 'visible': True}):
        tables = app.find_in(box, name='tvTableView')
        if tables:
            return box, tables[0]
    return None


@journey('mixscope', timeout=300)
def report_search_finds_a_far_row(args):
    """A demo capture's report: the text of its last rows typed into the search bar, the search
    downwards from the top scrolls the report to the row that holds it."""
    app, _ = launch(args)
    open_la_window(app)
    demo_capture(app)
    bar = app.wait_for(name='AdvSearchWidget')
    box, table = app.wait_until(lambda: report_table(app), 'the report table')
    scroll = app.find_in(box, name='sbVScroll')[0]
    top, bottom = app.get(scroll)['minimum'], app.get(scroll)['maximum']
    # Thousands of rows: the team walk cuts them into many runs of cells.
    check(bottom - top > 1000, 'the report has only %d rows beyond its first window' % (bottom - top))
    app.set(scroll, bottom)
    last = [r['cells'] for r in app.get(table).get('rows') or []][-1]
    wanted = last[0]   # the time stamp of the last row, which no other row has
    app.set(scroll, top)

    app.set(app.find_in(bar, name='edText1')[0], wanted)
    app.click(app.wait_enabled(app.find_in(bar, name='bnSearchDown')[0]))

    def shown():
        at = app.get(scroll)['value']
        rows = [r['cells'] for r in app.get(table).get('rows') or []]
        return at > top and any(r and r[0] == wanted for r in rows)

    app.wait_until(shown, 'the report scrolled to the row stamped %s' % wanted)
    check(app.shot('report-search-hit'), 'no picture of the window with the hit')
    app.quit()
