"""Journey of the power-sequence example the build installs, as a new user tries it on two
simulated scopes playing supply rails: Timing Sequence Analysis with the example takes the window
its file sets, an analysing run judges its checks on the rails with the file's limits, and the
example imported again from the side panel takes the same window and judges them again."""
import os

from journeys import answer_boxes, check, journey, launch
from j_scopeapp_new_user import ask_text, local_client, si_value

# The README's supply rails: 5 V, 3.3 V, 1.8 V and 1.2 V on CH1 to CH4, up 1 ms apart every 50 ms.
SIM_POWER = {'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_SIGNALS': 'power'}
DETAIL = ['Timing Spec.', 'Description', 'Label Name A', 'Label Name B', 'Type', 'Min. Limit', 'Max. Limit', 'Value',
          'Pass/Fail']


def example(args):
    return os.path.realpath(os.path.join(os.path.dirname(args.bin), '..', 'examples', 'timing-check',
                                         'power_sequence.csv'))


def detail_table(app):
    """The "Test Detail" table the window shows, or None."""
    for table in app.find(**{'class': 'JxRptTableView'}):
        if (app.get(table).get('headers') or [])[:len(DETAIL)] == DETAIL:
            return table
    return None


def spec_counts(app):
    """The "Spec. Overview" table's pass and fail counts by check."""
    for table in app.find(**{'class': 'JxRptTableView'}):
        got = app.get(table)
        if (got.get('headers') or [])[:3] == ['Spec.', 'Pass Count', 'Fail Count']:
            return {r['cells'][0]: (r['cells'][1], r['cells'][2]) for r in got.get('rows') or []}
    return {}


def detail_rows(app):
    """The detail table's rows as name -> column title -> cell."""
    table = detail_table(app)
    rows = (app.get(table).get('rows') or []) if table else []
    return {r['cells'][0]: dict(zip(DETAIL, r['cells'])) for r in rows}


def import_example(app, args, button):
    app.click(app.wait_enabled(app.wait_for(name=button)))
    app.choose_file(example(args))
    said = answer_boxes(app)
    check(not said, 'the example was refused: %r' % said)


def window_of(client):
    """The acquisition window the mode set: time/div, rate and record length as the remote
    commands answer them."""
    return [ask_text(client, q).strip()
            for q in ('HORIZONTAL:SCALE?', 'HORIZONTAL:SAMPLERATE?', 'HORIZONTAL:RECORDLENGTH?')]


def analyse(app, acquisitions):
    """Free run stopped, then an analysing run to its stop count; the detail rows it leaves."""
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), acquisitions)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: ('Acquisition Count: %d' % acquisitions) in app.get(info).get('text', ''),
                   '%d analysed acquisitions' % acquisitions, timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)
    seen = {}

    def judged():
        seen['rows'] = detail_rows(app)
        return len(seen['rows']) == 2 and all(r['Pass/Fail'] for r in seen['rows'].values())
    app.wait_until(judged, 'the detail table to judge both checks (saw %r)' % seen)
    print('detail: %r' % seen['rows'])
    return seen['rows'], app.get(info).get('text', ''), spec_counts(app)


def check_verdicts(rows, info, counts, acquisitions):
    tpu, rise = rows.get('tPU'), rows.get('tR3V3')
    check(tpu and rise, 'the detail rows are %r' % rows)
    # The file's limits, as the detail model writes them.
    check((tpu['Min. Limit'], tpu['Max. Limit']) == ('0ps', '20ms'), 'tPU shows the limits %r, %r'
          % (tpu['Min. Limit'], tpu['Max. Limit']))
    # 3.3 V at 90 % (2.45 ms) to 1.8 V at 10 % (3.05 ms) on the simulated rails.
    delay = si_value(tpu['Value'], 's')
    check(delay is not None and 0.5e-3 < delay < 0.7e-3, 'tPU measured %r' % tpu['Value'])
    check(tpu['Pass/Fail'] == 'Pass', 'tPU is %r' % tpu['Pass/Fail'])
    # A rise time's limits have no text, but they judge it: 10 us < value < 10 ms.
    rise_time = si_value(rise['Value'], 's')
    check(rise_time is not None and 10e-6 < rise_time < 10e-3 and rise['Pass/Fail'] == 'Pass',
          'tR3V3 measured %r and is %r' % (rise['Value'], rise['Pass/Fail']))
    check('Fail Count: 0' in info, 'the run counts %r' % info)
    # Every acquisition of the run measured both checks within their limits: an acquisition that
    # missed an edge would count as no result.
    passed = str(acquisitions), '0'
    check(counts.get('tPU') == passed and counts.get('tR3V3') == passed,
          'the spec overview counts %r over %d acquisitions' % (counts, acquisitions))


@journey('scopeapp', timeout=300)
def power_sequence_example_on_simulated_rails(args):
    """Timing Sequence Analysis with the installed power_sequence.csv on two simulated scopes
    playing supply rails: the mode takes the file's window (1 MiB points at 50 MS/s, 2.097 ms a
    division), so that an analysing run of two acquisitions measures "3V3 up before 1V8" on every
    one and judges it Pass with the file's limits shown, and the 3.3 V rise time Pass within the
    file's limits. Import Settings with the same file sets the same window again, and the next run
    judges the checks the same way."""
    app, _ = launch(args, env=SIM_POWER)
    client = local_client(app)
    wanted = ['2.097 ms', '50.000 MHz', '1048576']
    app.set(app.wait_for(name='tabWidget'), 'Measurement & Analysis')
    import_example(app, args, 'bnTimingSeq')
    check(window_of(client) == wanted, 'the mode took the window %r' % window_of(client))
    rows, info, counts = analyse(app, 2)
    app.shot('example-analysed')
    app.shot('example-detail', detail_table(app))
    check_verdicts(rows, info, counts, 2)

    import_example(app, args, 'bnImportPS')
    check(window_of(client) == wanted, 'imported again, the mode took the window %r' % window_of(client))
    rows, info, counts = analyse(app, 1)
    app.shot('example-imported-again')
    check_verdicts(rows, info, counts, 1)
    app.quit()
