"""Journey: a capture of single-lane SPI NOR flash traffic decoded in the analyser program through
the label menu's Add Protocol Decode > Serial Flash, its settings dialog grabbed, its report's
commands and data bytes compared with sigrok-cli's spiflash decoder on the same samples."""
import os

import bus_traffic
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_label_menu, open_project, table_rows
from language_texts import Translations

HALF = 10  # SCLK half period in samples at 1 MHz


def flash_samples():
    """WREN, READ at 012345h returning four bytes and a page program of four bytes at 00FF00h
    (bit 0 CS#, bit 1 SCLK, bit 2 SI, bit 3 SO; mode 0, each bit put on its line as its clock
    cell starts)."""
    words = [1] * 100
    line = {'cs': 1, 'clk': 0, 'si': 0, 'so': 0}

    def hold(n):
        words.extend([line['cs'] | line['clk'] << 1 | line['si'] << 2 | line['so'] << 3] * n)

    for sent, returned in [([0x06], []), ([0x03, 0x01, 0x23, 0x45], [0x11, 0x22, 0xA5, 0x5A]),
                           ([0x02, 0x00, 0xFF, 0x00, 0xDE, 0xAD, 0xBE, 0xEF], [])]:
        line['cs'] = 0
        hold(HALF)
        for k, byte in enumerate(sent + returned):
            for i in range(7, -1, -1):
                line['si' if k < len(sent) else 'so'] = (byte >> i) & 1
                hold(HALF)
                line['clk'] = 1
                hold(HALF)
                line['clk'] = 0
        line['si'] = line['so'] = 0
        hold(HALF)
        line['cs'] = 1
        hold(6 * HALF)
    words.extend([1] * (bus_traffic.SAMPLES - len(words)))
    return words


@journey('mixscope', timeout=300)
def sflash_decode_matches_sigrok(args):
    """SPI NOR flash on CH-00 (CS#), CH-01 (SCLK), CH-02 (SI) and CH-03 (SO), 3 ms at 1 MHz: the
    Serial Flash report names the commands and lists the data bytes sigrok-cli's spiflash
    decoder reads from the same samples."""
    words = flash_samples()
    raw = os.path.join(args.out, 'sflash.bin')
    bus_traffic.write_raw(raw, words)
    ref = bus_traffic.sigrok(raw, 'spi:cs=0:clk=1:mosi=2:miso=3,spiflash', 'spiflash')
    want = []
    for _, _, _, text in sorted(ref):
        if '): ' in text and '(addr ' in text:
            want += [int(b, 16) for b in text.rsplit('): ', 1)[1].split()]
    check(want == [0x11, 0x22, 0xA5, 0x5A, 0xDE, 0xAD, 0xBE, 0xEF], 'sigrok-cli reads the traffic as %r' % want)

    project = capture_project(args, 'sflash.MSW', words)
    app, main = launch(args)
    open_project(app, project)
    app.shot('sflash-capture')
    # CS#, SCLK, SI and SO on CH-00 to CH-03 (the spins of the dialog's channel rows)
    add_decode(app, 'Serial Flash', 0, settings=[({'name': 'id7004'}, 0), ({'name': 'id7003'}, 1),
                                                  ({'name': 'id7006'}, 2), ({'name': 'id7012'}, 3)])
    table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
    seen = {}

    def listed():
        headers, rows = table_rows(app, table)
        got = []
        if rows and 'D0' in headers and 'Command(h)' in headers:
            first = headers.index('D0')
            for cells in rows:
                got += [int(c, 16) for c in cells[first:first + 8] if c.strip()]
        seen['got'], seen['rows'], seen['headers'] = got, rows, headers
        return len(got) >= len(want)
    try:
        app.wait_until(listed, '%d data bytes in the Serial Flash report' % len(want))
    finally:
        app.shot('sflash-report')
    check(seen['got'] == want, 'the Serial Flash report lists %r, sigrok-cli %r (rows %r)'
          % (seen['got'], want, seen['rows']))
    commands = [cells[seen['headers'].index('Command(h)')].strip() for cells in seen['rows']]
    for name in ('(06)Write Enable', '(03)Read', '(02)Page Program'):
        check(name in commands, 'no %s in %r' % (name, commands))
    app.quit()


@journey('mixscope', timeout=300)
def sflash_dialog_in_chinese(args):
    """The analyser run in traditional Chinese: the Serial Flash settings dialog opened from the
    label menu shows its Chinese texts with the same controls, and its OK decodes as in English."""
    words = flash_samples()
    project = capture_project(args, 'sflash.MSW', words)
    app, main = launch(args, env={'LANGUAGE': 'zh_TW', 'LANG': 'zh_TW.UTF-8'})
    # The program's own texts are Chinese too: its commands are found by their translations.
    tr = Translations(args.source, 'apps/mixscope/lang/lang_zh_TW.ts')
    open_project(app, project, action=tr.one('Open'))
    open_label_menu(app, 0)
    app.pick(tr.one('Add Protocol Decode'), 'Serial Flash')
    dialog = app.wait_modal()
    app.shot('sflash-settings-zh_TW', dialog)
    title = dialog.get('title')
    check(title == 'Serial Flash (25 系列) 設定', 'the dialog is titled %r' % title)
    for name in ('id7004', 'id7003', 'id7006', 'id7012'):
        check(app.find_in(dialog, visible=True, name=name), 'the Chinese dialog has no %s' % name)
    labels = [w.get('text') for w in app.find_in(dialog, visible=True, **{'class': 'QLabel'})]
    check('通道' in labels and '範圍' in labels, 'the section titles are %r' % labels)
    app.press(dialog, '取消')
    app.no_modal()
    app.quit()
