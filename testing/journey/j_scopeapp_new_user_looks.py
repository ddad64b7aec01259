"""What a new user looks at in the oscilloscope program on two simulated scopes: an EV run on the
+-5 V UART line shows its acquisitions in the run's own set-up (the line whole at the scale the
run chose for it, only the channel it measures on), and reads that set-up back over the remote
socket; in both Chinese forms a measurement row, its report tab and the horizontal panel's
acquisition summary read in the language chosen."""
import os
import sys
import xml.etree.ElementTree as ET

from journeys import check, journey, launch
from j_scopeapp_files_ev import counted
from language_texts import choose_language

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from remote_frames import RemoteClient  # noqa: E402

# The README's two stacked scopes, playing the +-5 V UART line at 115,200 bit/s on CH1.
SIM_UART = {'JX_SIM_SCOPE': '2', 'JX_SIM_SCOPE_SIGNALS': 'uart'}


def answer(client, command):
    got = client.ask(command)
    check(got[0] == 1, '%s answered %r' % (command, got))
    payload = got[2]
    return (payload.decode() if isinstance(payload, bytes) else (payload or '')).strip()


def uart_ev_mode(app):
    """The EV wizard's UART row with 115200 bit/s and the other defaults, applied."""
    app.set(app.wait_for(name='tabWidget'), 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    bus_list = app.wait_for(name='EVList', within=wizard['id'])
    app.set(bus_list, 'UART(RS232)')
    app.wait_for(name='EVUART_General', within=wizard['id'], visible=True)
    app.set(app.wait_for(name='cbBaudRate', within=wizard['id'], visible=True), '115200')
    app.shot('ev-uart-general', wizard)
    for page in ('EVUART_General', 'EVUART_Decode', 'EVUART_EVParam'):
        app.wait_for(name=page, within=wizard['id'], visible=True)
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.no_modal()


def analyse(app, count):
    """From EV mode's free run: stopped, then an analysing run of `count` acquisitions."""
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), count)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= count, '%d counted acquisitions' % count,
                   timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)


@journey('scopeapp', timeout=300)
def ev_run_shows_the_uart_line_in_the_runs_set_up(args):
    """The EV run on the +-5 V UART line sets CH1 to 2 V/div half a division up (its ten volts over
    five divisions), the only channel on: the window that shows the run's acquisitions reads the
    same, so the line shows whole and no other channel keeps a marker without a trace."""
    app, _ = launch(args, env=SIM_UART)
    client = RemoteClient.unix(os.path.join(app.run, 'Mirel_ZD5T'))
    app.wait_for(name='bnRunStop')
    before = {ch: answer(client, 'CH%d:ON?' % ch) for ch in range(1, 9)}
    print('before the run, on: %r; CH1 %s V/div' % (before, answer(client, 'CH1:VOLTS?')))
    uart_ev_mode(app)
    analyse(app, 2)
    app.shot('ev-uart-analysed')
    app.set(app.wait_for(name='tabReport'), 'Overview')
    app.shot('ev-uart-overview')
    volts = answer(client, 'CH1:VOLTS?')
    position = answer(client, 'CH1:POSITION?')
    shown = {ch: answer(client, 'CH%d:ON?' % ch) for ch in range(1, 9)}
    print('CH1 %s V/div at %s div; on: %r' % (volts, position, shown))
    check(volts == '2.000 V', 'the window shows CH1 at %r V/div, not the run\'s 2 V/div' % volts)
    check(float(position) == 0.5, 'the window shows CH1 at %r div, not the run\'s +0.5 div' % position)
    check(shown[1] in ('1', 'ON'), 'CH1 is off in the EV view: %r' % shown)
    check(all(shown[ch] in ('0', 'OFF') for ch in range(2, 9)),
          'channels the run leaves off are on in the EV view: %r' % shown)
    app.quit()


def translations(source, code, context):
    """The translations of `context` in the translation source of `code`."""
    root = ET.parse(os.path.join(source, 'apps/scopeapp/lang/dso_lang_%s.ts' % code)).getroot()
    for node in root.iter('context'):
        if node.findtext('name') == context:
            return {m.findtext('source'): m.findtext('translation') for m in node.iter('message')}
    raise AssertionError('the %s translation has no %s texts' % (code, context))


@journey('scopeapp', timeout=300)
def measurement_row_and_horizontal_info_in_both_chinese_forms(args):
    """Two simulated scopes: Measurement > Frequency > Add, then OK gives the row "Frequency(CH1,
    Edge: Rise)" under the report tab "Measurement"; in both Chinese forms the row names its
    measurement and edge in the language chosen, and so do the tab and the horizontal panel's
    "(8 bits @ 4 Ch, Max 250 MS/s)"; back in English all read as before."""
    app, _ = launch(args, env={'JX_SIM_SCOPE': '2'})
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='btnMeasurement')))
    dialog = app.wait_modal(title='Measurement')
    app.press(dialog, 'Add')
    app.press(dialog, 'OK')
    app.no_modal()
    window = app.wait_for(**{'class': 'WfmSubWnd'})
    info = app.wait_for(name='lbHorzInfo')

    def row_type():
        for table in app.find(**{'class': 'JxRptTableView'}):
            rows = app.get(table).get('rows') or []
            if rows and rows[0].get('cells'):
                return rows[0]['cells'][0]
        return None

    english = app.wait_until(row_type, 'the measurement row')
    check(english == 'Frequency(CH1, Edge: Rise)', 'the row reads %r' % english)
    report = app.wait_for(name='tabReport')
    check(app.get(report)['items'][0] == 'Measurement', 'the report tab reads %r' % app.get(report)['items'])
    english_info = app.get(info).get('text')
    check(english_info == '(8 bits @ 4 Ch, Max 250 MS/s)', 'the horizontal panel reads %r' % english_info)
    for code in ('zh_CN', 'zh_TW'):
        names = translations(args.source, code, 'MeasHeaderProxy')
        wanted = '%s(CH1, %s)' % (names['Frequency'], names['Edge: %1'].replace('%1', names['Rise']))
        main_texts = translations(args.source, code, 'MainWindow')
        info_form = main_texts['(%1 bits @ %2 Ch, Max %3)']
        wanted_info = info_form.replace('%1', '8').replace('%2', '4').replace('%3', '250 MS/s')
        app.set(tabs, app.get(tabs)['items'][0])   # File / Settings, whatever its name
        choose_language(app, 'bnLang', code)
        app.wait_until(lambda: row_type() == wanted, 'the row to read %r in %s' % (wanted, code))
        app.wait_until(lambda: app.get(info).get('text') == wanted_info,
                       'the horizontal panel to read %r in %s' % (wanted_info, code))
        app.wait_until(lambda: app.get(report)['items'][0] == main_texts['Measurement'],
                       'the report tab to read %r in %s' % (main_texts['Measurement'], code))
        app.shot('measurement-row-' + code)
    app.set(tabs, app.get(tabs)['items'][0])
    choose_language(app, 'bnLang', 'en')
    app.wait_until(lambda: row_type() == english, 'the row to read %r in English again' % english)
    app.wait_until(lambda: app.get(info).get('text') == english_info, 'the horizontal panel in English again')
    app.wait_until(lambda: app.get(report)['items'][0] == 'Measurement', 'the report tab in English again')
    app.quit()
