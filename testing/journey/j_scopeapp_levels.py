"""Journeys of the levels the oscilloscope program reads off a simulated scope: the bench's
sine of 5 V peak to peak (0.25 V of amplitude at the input, through the default x10 probe) reads
as 5 V, within one per cent, in the program's own measurement."""
from journeys import check, journey, launch
from j_scopeapp_new_user import ask_text, local_client, si_value

BENCH = {'JX_SIM_SCOPE': '1', 'JX_SIM_SCOPE_SIGNALS': 'bench'}


@journey('scopeapp', timeout=300)
def simulated_sine_reads_its_true_level(args):
    """CH1 of one simulated scope carries a 2 kHz sine of 5 V peak to peak: Auto, then the
    program's peak-to-peak measurement of CH1 reads 4.95 V to 5.05 V."""
    app, _ = launch(args, env=BENCH)
    client = local_client(app)
    app.click(app.wait_enabled(app.wait_for(name='bnAutoset')))
    seen = []

    def vpp():
        ask_text(client, 'DATA:SOURCE:CH1')
        value = si_value(ask_text(client, 'MEASUREMENT:VPP?'), 'V')
        seen.append(value)
        # A few readings in a row within the bound: one acquisition that happens to fit is not enough.
        recent = seen[-3:]
        return len(recent) == 3 and all(v is not None and 4.95 <= v <= 5.05 for v in recent)

    try:
        app.wait_until(vpp, "CH1's peak to peak to read 5 V within 1 %")
    except Exception:
        print('CH1 peak to peak read: %r' % seen[-10:])
        raise
    print('CH1 peak to peak: %r' % seen[-3:])
    app.shot('bench-sine')
    app.quit()
