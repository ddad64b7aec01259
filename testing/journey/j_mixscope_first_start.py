"""Journeys of the analyser's first-start questions over restarts: the initial working directory
is asked on the first start only; the low-disk question comes once at every start while the
working directory's volume has less than 50 GiB free (the check runs at each start), and "No"
keeps the folder."""
import glob
import os
import shutil

from journeys import check, journey, launch, pass_first_run

LOW_DISK = 'Detecting Low Disk Space'
INITIAL = 'Initial Working Directory Setting'
MINIMUM_FREE = 50 << 30


def env_file(app):
    found = glob.glob(os.path.join(app.home, '**', 'Mirel', 'ZUV', 'EnvSettings.kzr'), recursive=True)
    check(found, 'no EnvSettings.kzr under %s' % app.home)
    return found[0]


def working_directory(app):
    """The "Working Directory" value of the settings file (a text line ending with ";")."""
    with open(env_file(app), encoding='utf-8', errors='replace') as f:
        lines = [line.strip() for line in f]
    for i, line in enumerate(lines[:-1]):
        if line == '[Working Directory]':
            return lines[i + 1].rstrip(';')
    return None


@journey('mixscope', timeout=400)
def first_start_questions_over_restarts(args):
    """Three starts on one home folder: the first asks for the initial working directory and not
    about disk space; each restart asks no more for the folder, and asks about low disk space
    once exactly when the folder's volume has less than 50 GiB free; "No" keeps the folder."""
    app, _ = launch(args)
    first = [s.get('title') for s in app.shown()]
    setting = working_directory(app)
    print('first start: %r' % first)
    check(first.count(INITIAL) == 1 and LOW_DISK not in first, 'the first start showed %r' % first)
    check(setting and os.path.isdir(setting), 'the first start kept the working directory %r' % setting)
    folder = setting
    app.quit()
    for restart in (1, 2):
        low = shutil.disk_usage(folder).free < MINIMUM_FREE
        app, _ = launch(args, keep_home=True, first_run=False)
        if low:
            box = app.wait_modal(title=LOW_DISK, timeout=2 * 120)
            app.shot('low-disk-%d' % restart, box)
            app.press(box, 'No')
        pass_first_run(app)
        shown = [s.get('title') for s in app.shown()]
        print('restart %d (%s on disk): %r' % (restart, 'low' if low else 'enough', shown))
        check(INITIAL not in shown, 'restart %d asked for the working directory again: %r' % (restart, shown))
        # A volume that crossed the bound while the program started proves nothing either way.
        if low == (shutil.disk_usage(folder).free < MINIMUM_FREE):
            check(shown.count(LOW_DISK) == (1 if low else 0),
                  'restart %d (%s free) showed %r' % (restart, 'low' if low else 'enough', shown))
        check(working_directory(app) == setting, 'restart %d changed the working directory' % restart)
        app.quit()
