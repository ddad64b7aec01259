"""Journeys of the protocol-analyser window on a simulated analyser whose USB cable a user pulls
and plugs back (JX_SIM_USB_CABLE), and on one whose protocol engine passes nothing on
(JX_SIM_PA_SILENT): the window's road through a lost and returning analyser, and a Stop with no
data."""
import os
import struct

from j_mixscope_pa import marker_texts, open_pa_window
from journeys import JourneyFailure, answer_boxes, check, journey, launch


def i2c_words(out):
    """A file of the instrument's I2C engine words: three frames (START, the bytes, STOP), served
    from the start of every capture; its path."""
    def frame(*data):
        words = [1 << 11] + [1 << 12 | b << 1 for b in data] + [1 << 9]
        return b''.join(struct.pack('<I', 3 << 24 | w) for w in words)
    path = os.path.join(os.path.abspath(out), 'i2c_words.bin')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(frame(0xA0, 0x01, 0x02) + frame(0x42, 0x10) + frame(0x43, 0x99))
    return path


def enabled(app, name):
    found = app.find(name=name, visible=True)
    return bool(found and found[0]['enabled'])


def state_shown(app, window, text):
    """The window's device state label reads `text` ("Connected", "Disconnected")."""
    return bool(app.find_in(window, **{'class': 'QLabel'}, text=text, visible=True))


def table_rows(app):
    found = app.find(name='tableView', visible=True)
    return (app.get(found[0]).get('rows') or []) if found else []


def decoded_addresses(rows):
    """The address column of the decoded rows (marker rows have no time stamp)."""
    return [str(r['cells'][2]) for r in rows if len(r.get('cells') or []) > 2
            and str(r['cells'][0]).strip() and str(r['cells'][2]).strip()]


def started_and_stopped(rows):
    """One capture's marker rows: its start ("Capture Started", or the repetition's count) and its
    stop."""
    markers = marker_texts(rows)
    return len(markers) == 2 and markers[1] == '*** Capture Stopped'


def wait_frames(app, what):
    """Until the table lists the three frames the analyser serves; the rows."""
    seen = {}

    def listed():
        rows = table_rows(app)
        seen['rows'] = rows[:6]
        return rows if decoded_addresses(rows)[:3] == ['50', '21', '21'] else None
    try:
        return app.wait_until(listed, what, 120)
    except JourneyFailure:
        print('last seen: %r' % seen)
        raise


@journey('mixscope', timeout=420)
def pa_window_analyser_unplugged_and_back_sim(args):
    """A user's analyser loses its USB cable in the middle of a protocol capture: the window ends
    the capture and shows the analyser disconnected. Plugged back, the analyser is taken again by
    the window on its own, and the next capture decodes and lists its frames as the first did."""
    words = i2c_words(args.out)
    cable = os.path.join(os.path.abspath(args.out), 'usb-cable')
    if os.path.exists(cable):
        os.remove(cable)
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_WORDS': words, 'JX_SIM_USB_CABLE': cable})
    start = open_pa_window(app)
    window = app.wait_for(**{'class': 'PASubWindow'})
    check(window is not None, 'no protocol-analyser window')
    app.wait_until(lambda: state_shown(app, window, 'Connected'), 'the analyser shown connected', 60)

    app.click(app.wait_enabled(start))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStop'), timeout=120)
    wait_frames(app, 'the first capture\'s frames')
    app.shot('first-capture-running')

    with open(cable, 'w') as f:
        f.write('out')
    said = answer_boxes(app, until=lambda: state_shown(app, window, 'Disconnected') and enabled(app, 'bnPaStart'),
                        timeout=120)
    app.shot('analyser-unplugged')
    rows = table_rows(app)
    check(marker_texts(rows)[-1:] == ['*** Capture Stopped'], 'the lost analyser\'s capture did not stop: %r '
          '(boxes %r)' % (marker_texts(rows), said))

    os.remove(cable)
    answer_boxes(app, until=lambda: state_shown(app, window, 'Connected'), timeout=120)
    app.shot('analyser-back')

    app.click(app.wait_enabled(start))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStop'), timeout=120)
    wait_frames(app, 'the second capture\'s frames, on the analyser that came back')
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStart'), timeout=120)
    rows = table_rows(app)
    app.shot('second-capture-stopped')
    check(started_and_stopped(rows), 'the second capture\'s markers: %r' % marker_texts(rows))
    check(decoded_addresses(rows)[:3] == ['50', '21', '21'], 'the second capture lists %r' % decoded_addresses(rows))
    app.quit()


@journey('mixscope', timeout=300)
def pa_window_stop_without_data_sim(args):
    """On an analyser whose bus carries nothing the engine passes on, a user starts a protocol
    capture and presses Stop: the capture ends with its stop marker and no record."""
    app, main = launch(args, env={'JX_SIM_ANALYSER': '1', 'JX_SIM_PA_SILENT': '1'})
    start = open_pa_window(app)
    window = app.wait_for(**{'class': 'PASubWindow'})
    check(window is not None, 'no protocol-analyser window')
    app.click(app.wait_enabled(start))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStop'), timeout=120)
    app.shot('capturing-nothing')
    app.click(app.wait_for(name='bnPaStop', visible=True))
    answer_boxes(app, until=lambda: enabled(app, 'bnPaStart'), timeout=60)
    rows = table_rows(app)
    app.shot('stopped-without-data')
    check(started_and_stopped(rows), 'the markers: %r' % marker_texts(rows))
    check(not decoded_addresses(rows), 'records of a bus that carried nothing: %r' % rows[:4])
    app.quit()
