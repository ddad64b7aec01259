"""Journey of the oscilloscope program's spectrum back end: the program says where its FFT
transforms run (an OpenCL device that is no GPU, as PoCL's, leaves them on the processor), and
the spectrum of the demo signal is computed there."""
from journeys import check, journey, launch

CHOICE = 'FFT: transforms run on the '


@journey('scopeapp', timeout=300)
def fft_backend_named_and_spectrum_computed(args):
    """Demo mode: the error output names the FFT back end once, the processor; FFT 1 turned on
    with its peak annotation in the FFT dialog gives a peak table beside the spectrum."""
    app, _ = launch(args, env={})

    def named():
        return [line for line in app.stderr_tail(None).splitlines() if CHOICE in line]

    lines = app.wait_until(named, 'the FFT back-end line in the error output')
    check(len(lines) == 1, 'the FFT back end is named %d times: %r' % (len(lines), lines))
    check(CHOICE + 'processor' in lines[0], 'the FFT transforms run elsewhere than on the processor: %r' % lines[0])

    check(app.wait_for(**{'class': 'WfmSubWnd'}), 'no waveform window')
    tabs = app.wait_for(name='tabWidget')
    app.set(tabs, 'Measurement & Analysis')
    app.click(app.wait_enabled(app.wait_for(name='btnFFT')))
    dialog = app.wait_modal(title='FFT')
    app.set(app.find_in(dialog, name='ckOnOff')[0], True)
    app.click(app.find_in(dialog, name='gbPeak')[0], x=8, y=8)   # "Enable Peak Annotation"
    app.press(dialog, 'Close')
    app.no_modal()

    def peak_rows():
        for report in app.find(**{'class': 'FFTReport'}):
            if not report.get('visible'):
                continue
            for table in app.find_in(report, **{'class': 'QTableView'}):
                got = app.get(table)
                if got.get('visible') and got.get('rows'):
                    return got
        return None

    table = app.wait_until(peak_rows, 'the peak table of "FFT 1" with its rows')
    check(table['rows'], 'no peak rows')
    check(app.shot('fft-spectrum'), 'no picture of the window with its spectrum')
    app.quit()
