"""Journey: the audio decoders that draw their own row (the waveform above the time ruler) on a
capture of a three-wire audio bus in the analyser program: PCM and TDM added through the label
menu's Add Protocol Decode, each listing words in its report and drawing its row."""
import os

from j_mixscope_audio_decode import i2s_samples
from j_mixscope_bus_decode import add_decode, capture_project
from journeys import check, journey, launch, open_project, table_rows

import bus_traffic


@journey('mixscope', timeout=300)
def pcm_and_tdm_draw_their_rows(args):
    """SCK on CH-00, the frame line on CH-01 and the data on CH-02, 3 ms at 1 MHz: PCM and then
    TDM, each with its default settings, list records in the report, and the analyser window
    with each decoder's own row (lanes above the ruler) is grabbed."""
    count = (bus_traffic.SAMPLES - 200) // (2 * 2 * 16) - 1
    samples = i2s_samples([(i * 0x2468 + 0x0400) & 0xFFFF for i in range(count)])
    project = capture_project(args, 'audio.MSW', samples)
    app, main = launch(args)
    open_project(app, project)
    for row, entry in enumerate(('PCM', 'TDM')):
        add_decode(app, entry, row)
        table = app.wait_for(name='tvTableView', **{'class': 'QTableView'})
        seen = {'rows': []}

        def listed():
            seen['rows'] = table_rows(app, table)[1]
            return len(seen['rows']) > 0
        try:
            app.wait_until(listed, 'records in the %s report' % entry)
        finally:
            app.shot('%s-report' % entry.lower())
        check(seen['rows'], 'the %s report lists nothing' % entry)
        path = app.shot('%s-row' % entry.lower())
        check(path and os.path.exists(path), 'no picture of the %s row' % entry)
    app.quit()
