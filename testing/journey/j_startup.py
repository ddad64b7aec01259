"""Journeys of both programs' start on simulated instruments, against their start in demo mode
measured just before: the first window and the main window come about as soon as in demo mode.
The bound is loose, so that a loaded machine never fails it: a few seconds scaled by the tree's
factor beyond half as long again as the demo start took (a loaded machine slows both starts
alike). It guards against the return of pauses sized for real instruments, which held the
simulated start up by six to sixteen seconds."""
import time

from journeys import bound, check, journey, launch, Program, pass_first_run

# What a simulated start may take beyond the demo start of the same program, on a quiet machine.
SLACK = 3.0


def allowed(demo_seconds):
    return 1.5 * demo_seconds + bound(SLACK)


def timed_start(args, env):
    """Starts the program with `env`, answers its first-start boxes and device choice, and
    returns (seconds to its first visible window, seconds to its main window, the program, the
    main window)."""
    started = time.monotonic()
    app = Program(args, args.bin.rsplit('/', 1)[-1], env=env)
    app.wait_until(lambda: app.windows().get('windows'), 'a first window', interval=0.05)
    first = time.monotonic() - started
    main = pass_first_run(app)
    return first, time.monotonic() - started, app, main


def compare_starts(args, simulated, expect_title):
    """The demo start, then each simulated start of `simulated` (name, environment); each within
    the bound of allowed() of the demo start, on a window whose title expect_title(title) accepts."""
    first, whole, app, main = timed_start(args, {})
    title = app.get(main).get('title') or ''
    app.shot('demo-main-window')
    app.quit()
    print('demo: first window after %.2f s, main window after %.2f s' % (first, whole))
    check(not expect_title(title), 'the demo start\'s main window is titled %r' % title)
    for name, env in simulated:
        sim_first, sim_whole, app, main = timed_start(args, env)
        title = app.get(main).get('title') or ''
        app.shot('%s-main-window' % name)
        app.quit()
        print('%s: first window after %.2f s, main window after %.2f s (%r)' % (name, sim_first, sim_whole, title))
        check(expect_title(title), '%s: the main window is titled %r' % (name, title))
        check(sim_first <= allowed(first),
              '%s: the first window came after %.2f s, the demo start\'s after %.2f s' % (name, sim_first, first))
        check(sim_whole <= allowed(whole),
              '%s: the main window came after %.2f s, the demo start\'s after %.2f s' % (name, sim_whole, whole))


@journey('mixscope', timeout=300)
def start_on_simulated_analysers(args):
    """JX_SIM_ANALYSER=2 against demo mode."""
    compare_starts(args, [('two-analysers', {'JX_SIM_ANALYSER': '2'})],
                   lambda title: 'Demo' not in title)


@journey('scopeapp', timeout=400)
def start_on_simulated_scopes(args):
    """JX_SIM_SCOPE=2 (with the device choice between them) and one scope of model 504 against
    demo mode."""
    compare_starts(args, [('two-scopes', {'JX_SIM_SCOPE': '2'}),
                          ('model-504', {'JX_SIM_SCOPE': '1', 'JX_SIM_SCOPE_MODEL': '504'})],
                   lambda title: 'Demo' not in title)
