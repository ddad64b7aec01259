"""Bounds in tests guard against a hang; they never say how fast something must be. A bound is
stated for a quiet plain build and multiplied by the tree's time factor (JX_TEST_TIME_FACTOR,
which CTest sets; the sanitizer trees raise it), as testing/TimeFactor.h does for C++."""
import os

try:
    TIME_FACTOR = max(1, int(os.environ.get('JX_TEST_TIME_FACTOR', '1')))
except ValueError:
    TIME_FACTOR = 1


def bound(seconds):
    """A bound of `seconds` on a quiet plain build, in this tree's time."""
    return seconds * TIME_FACTOR
