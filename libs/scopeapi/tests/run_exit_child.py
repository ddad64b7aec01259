"""Runs the program that leaves its core alive and checks that it ends by itself, with its own
exit code: neither hanging in nor crashing out of the libraries' ends."""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..', 'testing', 'python'))
from time_factor import bound  # noqa: E402


def main():
    child, library, sims = sys.argv[1:4]
    failures = 0
    for mode in ("open", "list"):
        with tempfile.TemporaryDirectory() as folder:
            # A registry of its own, and the folder as its temporary one: what the library's Qt
            # makes there (a run-time folder where the desktop names none) goes with it.
            env = dict(os.environ, JX_SIM_SCOPE="1", QT_QPA_PLATFORM="offscreen", TMPDIR=folder,
                       USBPORT_KEY_PREFIX="scopeapi_exit%d_" % os.getpid())
            try:
                # Only a guard against the hang this checks for: the run itself takes a second.
                run = subprocess.run([child, library, sims, folder + "/work/", mode], env=env,
                                     capture_output=True, text=True, timeout=bound(120))
            except subprocess.TimeoutExpired:
                print(mode, ": the program did not end")
                failures += 1
                continue
            if run.returncode != 7 or "leaving with the core alive" not in run.stdout:
                print(mode, ": exit code", run.returncode, run.stdout)
                sys.stderr.write(run.stderr[-3000:])
                failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
