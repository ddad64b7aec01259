"""Journeys of the oscilloscope program's saved EV report, read as a user reads it: two simulated
scopes as the README starts them, the Electrical Validation wizard's bus walked with its defaults,
an analysing run of two acquisitions, and Save HTML. The page is read back in Python and shown in
headless Chromium (its picture lands beside the journey's screenshots): every parameter's own
section states the result the overview gives it, a parameter without counted values has no
margins, and the histogram's value ranges are written in the parameter's own unit."""
import os
import re
import subprocess
import sys
import tempfile
from html.parser import HTMLParser

from journeys import check, journey, launch
from j_scopeapp_files_ev import counted

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'python'))
from html_table_rows import TableRows  # noqa: E402
from time_factor import bound  # noqa: E402

MARGIN = re.compile(r'^-?\d+\.\d%$')


class BoldTexts(HTMLParser):
    """The texts of the page's bold runs, with a line break where a run breaks its line."""

    def __init__(self):
        super().__init__()
        self.texts, self.depth, self.text = [], 0, ''

    def handle_starttag(self, tag, attrs):
        if tag == 'b':
            self.depth += 1
        elif tag == 'br' and self.depth:
            self.text += '\n'

    def handle_endtag(self, tag):
        if tag == 'b' and self.depth:
            self.depth -= 1
            if not self.depth:
                self.texts.append(self.text)
                self.text = ''

    def handle_data(self, data):
        if self.depth:
            self.text += data


def run_ev_test(app, word, pages, label, first_page=None):
    """The wizard's row for `word` with its defaults (and `first_page` given its first page), Next
    through its pages to Apply, then an analysing run limited to two acquisitions, to its own
    stop; a picture of the window with its overview shown."""
    app.set(app.wait_for(name='tabWidget'), 'Electrical Validation')
    app.click(app.wait_enabled(app.wait_for(name='btnEV')))
    wizard = app.wait_modal(title='Electrical Validation')
    bus_list = app.wait_for(name='EVList', within=wizard['id'])
    viewport = app.find_in(bus_list, name='qt_scrollarea_viewport')[0]
    rows = [str(r) for r in app.get(bus_list)['rows']]
    row = next((k for k, r in enumerate(rows) if word in r), None)
    check(row is not None, 'the bus list has no %s row: %r' % (word, rows))
    # 12-point rows are about 20 pixels high.
    app.click(viewport, x=20, y=8 + 20 * row)
    app.wait_for(name=pages[0], within=wizard['id'], visible=True)
    if first_page:
        first_page(app, wizard)
    for page in pages:
        app.wait_for(name=page, within=wizard['id'], visible=True)
        app.click(app.wait_enabled(app.wait_for(name='btnNext', within=wizard['id'])))
    app.no_modal()
    app.click(app.wait_enabled(app.wait_for(name='bnStopEV')))
    app.no_modal()
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'))
    app.set(app.wait_for(name='ckEVAcqStop'), True)
    app.set(app.wait_for(name='spEVAcqStop'), 2)
    info = app.wait_for(name='lbEVInfo')
    app.click(app.wait_enabled(app.wait_for(name='bnRunStopEV')))
    app.wait_until(lambda: counted(app.get(info).get('text', '')) >= 2, 'two counted %s acquisitions' % label,
                   timeout=180)
    app.wait_enabled(app.wait_for(name='bnFreeRunEV'), timeout=60)
    app.set(app.wait_for(name='tabReport'), 'Overview')
    app.shot('ev-%s-overview' % label)


def save_report(app, folder):
    """Save HTML with a name from the dialog's browse button; the page's text."""
    app.click(app.wait_enabled(app.wait_for(name='btnSaveHtml')))
    dialog = app.wait_modal(title='Save as Html')
    app.click(app.wait_for(name='bnBrowse', within=dialog['id']))
    app.choose_file(os.path.join(folder, 'bus.html'))
    app.press(dialog, 'OK')
    page = os.path.join(folder, 'bus', 'bus.html')
    app.wait_until(lambda: os.path.exists(page), 'the report page', timeout=120)
    app.no_modal(timeout=120)
    with open(page, encoding='utf-8') as f:
        return page, f.read()


def browser_picture(app, page, folder, label):
    """The page as headless Chromium lays it out, saved beside the journey's screenshots; the
    browser's profile stays in `folder`."""
    shot = os.path.join(app.out, 'report-%s.png' % label)
    subprocess.run(['/usr/bin/chromium', '--headless=new', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                    '--user-data-dir=' + os.path.join(folder, 'browser'), '--window-size=1400,2400',
                    '--screenshot=' + shot, 'file://' + page],
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=bound(120), check=True)
    check(os.path.getsize(shot) > 0, 'Chromium drew no picture of the report')


def summary_rows(text):
    """The overview's rows by name, as dictionaries of its header's columns."""
    table = TableRows()
    table.feed(text)
    header = next((r for r in table.rows if r[:3] == ['Index', 'Name', 'Description']), None)
    check(header is not None, 'the report has no overview table')
    return {r[1]: dict(zip(header, r)) for r in table.rows if len(r) == len(header) and r[0].isdigit()}


def section_results(text):
    """Each parameter section's name and the result its heading states."""
    bold = BoldTexts()
    bold.feed(text)
    found = {}
    for t in bold.texts:
        m = re.match(r'^(.*) - Test Result:\s*(\S*)', t)
        if m:
            found[m.group(1)] = m.group(2)
    return found


def section_text(text, name):
    """The markup of one parameter's section, from its heading to the next one's."""
    start = text.find('<b>%s - Test Result:' % name)
    check(start >= 0, 'the report has no section of %s' % name)
    end = text.find(' - Test Result:', start + len(name) + 20)
    return text[start:end if end > 0 else len(text)]


def check_sections_and_margins(summary, sections):
    """Every overview row has its section, stating the row's own result; a row without counted
    values shows no margins, and every margin shown is a percentage."""
    for name, row in summary.items():
        check(name in sections, 'no section states the result of %s (sections: %r)' % (name, sorted(sections)))
        check(sections[name] == row['Result'],
              '%s: the overview says %r, its section %r' % (name, row['Result'], sections[name]))
        for column in ('Margin Min', 'Margin Max'):
            margin = row[column]
            if row['Count'] == '0':
                check(margin == '---', '%s counted nothing, yet its %s reads %r' % (name, column, margin))
            else:
                check(margin == '---' or MARGIN.match(margin), '%s: %s reads %r' % (name, column, margin))
    verdicts = {row['Result'] for row in summary.values()}
    check(verdicts & {'Pass', 'Fail'}, 'the run judged nothing: %r' % verdicts)


def value_ranges(section):
    """The histogram's value-range cells of one section."""
    table = TableRows()
    table.feed(section)
    at = next((k for k, r in enumerate(table.rows) if 'Value Range' in r), None)
    check(at is not None, 'the section has no histogram table')
    ranges = []
    for r in table.rows[at + 1:]:
        if len(r) != 2:
            break
        ranges.append(r[0])
    return ranges


def check_margin_signs(summary):
    """A passing row whose values lie inside its limits shows it in its margins' signs: its
    minimum above its lower limit (a margin of 0 or more), its maximum below its upper limit (a
    margin of 0 or less), whatever the limits' own signs."""
    for name, row in summary.items():
        if row['Result'] != 'Pass':
            continue
        low, high = row['Margin Min'], row['Margin Max']
        check(low == '---' or not low.startswith('-'), '%s passes, yet its Margin Min reads %r (%r)' % (name, low, row))
        check(high == '---' or high.startswith('-') or float(high[:-1]) == 0,
              '%s passes, yet its Margin Max reads %r (%r)' % (name, high, row))


def check_range_units(text, summary):
    """Every histogram's value ranges spell their units as the overview's cells do: a kilo of
    "KHz", a micro of "us" (one unit form in the whole report)."""
    for name, row in summary.items():
        if row['Count'] == '0':
            continue
        for r in value_ranges(section_text(text, name)):
            check('\u03bc' not in r and '\u00b5' not in r and 'kHz' not in r,
                  '%s\'s histogram reads %r where the overview writes %r' % (name, r, row['Mean']))


SIM = {'JX_SIM_SCOPE': '2'}


@journey('scopeapp', timeout=300)
def ev_report_texts_of_an_spi_run(args):
    """On two simulated scopes playing the README's SPI bus, the wizard's SPI test with its
    defaults, two analysed acquisitions and Save HTML: each parameter's section states the Pass,
    Fail or "---" of its overview row, and the parameters the run counted nothing of show "---" as
    their margins, in the overview and in their sections."""
    app, _ = launch(args, env=dict(SIM, JX_SIM_SCOPE_SIGNALS='spi'))
    run_ev_test(app, 'SPI', ('EVSPI_General', 'EVSPI_Decode', 'EVSPI_Trigger', 'EVSPI_EVParam'), 'spi')
    with tempfile.TemporaryDirectory(prefix='scope-ev-texts-') as folder:
        page, text = save_report(app, folder)
        browser_picture(app, page, folder, 'spi')
        summary = summary_rows(text)
        print('spi overview: %r' % {n: (r['Count'], r['Margin Min'], r['Margin Max'], r['Result'])
                                    for n, r in summary.items()})
        check_sections_and_margins(summary, section_results(text))
        empty = [n for n, r in summary.items() if r['Count'] == '0']
        for name in empty:
            table = TableRows()
            table.feed(section_text(text, name))
            header = next((r for r in table.rows if 'Margin Min' in r), None)
            check(header is not None, '%s: its section has no values table' % name)
            values = dict(zip(header, table.rows[table.rows.index(header) + 1]))
            check(values['Margin Min'] == '---' and values['Margin Max'] == '---',
                  '%s counted nothing, yet its section reads %r' % (name, values))
    app.quit()


@journey('scopeapp', timeout=300)
def ev_report_texts_of_a_uart_run(args):
    """On two simulated scopes playing the README's UART line, the wizard's UART test (115,200
    bit/s chosen on its General page), two analysed acquisitions and Save HTML: each parameter's
    section states the result of its overview row, the passing rows' margins say by their signs
    that their values lie inside the limits (the -5 V line's too), the measured bit rate's
    histogram writes its value ranges as bit rates, as its overview row does, and every histogram
    spells its units as the overview does (the bit time's "us")."""
    app, _ = launch(args, env=dict(SIM, JX_SIM_SCOPE_SIGNALS='uart'))
    def rate(app, wizard):
        app.set(app.wait_for(name='cbBaudRate', within=wizard['id'], visible=True), '115200')
    run_ev_test(app, 'UART', ('EVUART_General', 'EVUART_Decode', 'EVUART_EVParam'), 'uart', rate)
    with tempfile.TemporaryDirectory(prefix='scope-ev-texts-') as folder:
        page, text = save_report(app, folder)
        browser_picture(app, page, folder, 'uart')
        summary = summary_rows(text)
        check_sections_and_margins(summary, section_results(text))
        print('uart overview: %r' % {n: (r['Min'], r['Max'], r['Margin Min'], r['Margin Max'], r['Result'])
                                     for n, r in summary.items()})
        check_margin_signs(summary)
        check_range_units(text, summary)
        baud = summary.get('f_Baud', {})
        unit = baud.get('Mean', '').split(' ')[-1]
        check(unit.endswith('bps'), 'f_Baud reads %r' % baud)
        ranges = value_ranges(section_text(text, 'f_Baud'))
        print('f_Baud value ranges: %r' % ranges)
        check(ranges and all(r.endswith(' ' + unit) for r in ranges),
              'f_Baud\'s histogram reads %r where its overview row reads %r' % (ranges, baud['Mean']))
    app.quit()
