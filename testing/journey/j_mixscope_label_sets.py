"""Journeys of the analyser program's label sets, kept in the slot files of its working folder."""
import glob
import os
import shutil
import struct
import time

from journeys import check, journey, launch, open_la_window, plain, waveform_area

DAMAGED = 'apps/mixscope/waveform/tests/fixtures/FileChInfo-free-offset-past-end.bin'


def slot_file(app):
    """The label slot file the first window made in the working folder."""
    def found():
        hits = glob.glob(os.path.join(app.home, '**', 'FileChInfo.bin'), recursive=True)
        return hits[0] if len(hits) == 1 else None
    return app.wait_until(found, 'the label slot file in the working folder')


def slot_names(path):
    """The set names of a slot file, from its layout: n at offset 1, 40-byte entries after it."""
    with open(path, 'rb') as f:
        data = f.read()
    (n,) = struct.unpack_from('<i', data, 1)
    return [struct.unpack_from('<i32si', data, 5 + 40 * k)[1].split(b'\0')[0].decode() for k in range(n)]


def save_label_set(app, name):
    """The view's add button, "Label Save/Recall" > "Save Label Settings", the name typed, OK."""
    area = waveform_area(app)
    app.click(app.find_in(area, name='bnAddLabel')[0])
    app.pick('Label Save/Recall', 'Save Label Settings')
    dialog = app.wait_modal(cls='QDialog')
    app.set(app.find_in(dialog, name='edLabelSaveName')[0], name)
    app.shot('label-save-name', dialog)
    app.press(dialog, 'OK')
    app.no_modal()


@journey('mixscope')
def damaged_label_slot_file(args):
    """A damaged FileChInfo.bin in the working folder (its free entry points 1.8 GB past its end):
    saving a label set rebuilds the file from its directory, the program stays responsive, the
    file stays a few kilobytes and the log says what was mended."""
    app, main = launch(args)
    open_la_window(app)
    path = slot_file(app)
    app.quit()
    shutil.copyfile(os.path.join(args.source, DAMAGED), path)
    check(os.path.getsize(path) == 196, 'the damaged file is %d bytes' % os.path.getsize(path))

    app, main = launch(args, keep_home=True)
    open_la_window(app)
    started = time.monotonic()
    save_label_set(app, 'after damage')
    app.wait_until(lambda: 'after damage' in slot_names(path), 'the saved set in the slot file')
    took = time.monotonic() - started
    size = os.path.getsize(path)
    print('saved in %.1f s; the slot file is %d bytes' % (took, size))
    check(size < 16 * 1024, 'the slot file grew to %d bytes' % size)
    with open(path, 'rb') as f:
        data = f.read()
    (n,) = struct.unpack_from('<i', data, 1)
    (free,) = struct.unpack_from('<i', data, 5 + 40 * n)
    check(free == size, 'the free entry gives %d in a file of %d bytes' % (free, size))
    check(slot_names(path) == ['bench', 'after damage'], 'the sets are %r' % slot_names(path))
    app.wait_until(lambda: 'FileChInfo.bin was damaged' in app.stderr_tail(None), 'the log line of the mend')

    # Still responsive: the submenu lists the new set, and a second save from it goes after it.
    area = waveform_area(app)
    app.click(app.find_in(area, name='bnAddLabel')[0])
    sub = app.pick('Label Save/Recall')
    items = [plain(t) for t in app.get(sub)['items']]
    check('after damage' in items and 'bench' in items, 'the submenu offers %r' % items)
    app.shot('label-sets-menu')
    app.do('pick', id=sub['id'], text='Save Label Settings')
    dialog = app.wait_modal(cls='QDialog')
    app.set(app.find_in(dialog, name='edLabelSaveName')[0], 'second')
    app.press(dialog, 'OK')
    app.no_modal()
    app.wait_until(lambda: slot_names(path) == ['bench', 'after damage', 'second'], 'the second set')
    check(os.path.getsize(path) < 32 * 1024, 'the slot file grew to %d bytes' % os.path.getsize(path))
    app.quit()
