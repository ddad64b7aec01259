"""Runs the C automation program on simulated scopes and checks its exit code, its output and
the picture it wrote (opened with PIL at the asked size)."""
import os
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'testing', 'python'))
from time_factor import bound  # noqa: E402


def main():
    client, library, sims, scopes = sys.argv[1:5]
    with tempfile.TemporaryDirectory() as folder:
        # A registry of its own, and the folder as its temporary one: what the library's Qt
        # makes there (a run-time folder where the desktop names none) goes with it.
        env = dict(os.environ, JX_SIM_SCOPE=scopes, QT_QPA_PLATFORM="offscreen", TMPDIR=folder,
                   USBPORT_KEY_PREFIX="scopeapi_client%d_" % os.getpid())
        run = subprocess.run([client, library, sims, folder, scopes], env=env, capture_output=True, text=True,
                             timeout=bound(240))
        sys.stdout.write(run.stdout)
        sys.stderr.write(run.stderr[-4000:])
        if run.returncode != 0 or "all checks passed" not in run.stdout:
            print("client failed with exit code", run.returncode)
            return 1
        with Image.open(folder + "/screen.png") as picture:
            if picture.format != "PNG" or picture.size != (640, 480):
                print("picture is", picture.format, picture.size)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
