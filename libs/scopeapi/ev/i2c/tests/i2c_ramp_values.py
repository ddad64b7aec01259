#!/usr/bin/env python3
"""Expected I2C timings of traffic drawn with linear edges, from the ramp geometry alone.

Arguments: low and high phase of SCL in samples, sample period in ps, rise and fall time of an
edge (0 % to 100 %) in ps, working voltage in mV, and the SDA pause between a STOP's rise and
the next START's fall in samples. A line changing at time t0 from Vlo to Vhi crosses level L at
t0 + (L - Vlo) / (Vhi - Vlo) * t_ramp. SDA changes in the middle of the SCL low phase.
Prints name=value lines (ps, Hz for the frequency).
"""
import sys

low, high, period, rise, fall, vdd, gap = (float(a) for a in sys.argv[1:8])
l30 = int(0.3 * vdd)
l70 = int(0.7 * vdd)


def up(level):
    """Time after the start of a rising edge at which it crosses `level`."""
    return level / vdd * rise


def down(level):
    """Time after the start of a falling edge at which it crosses `level`."""
    return (vdd - level) / vdd * fall


T_low = low * period
T_high = high * period
half_low = (low // 2) * period  # SDA changes low/2 samples (integer) after SCL falls
values = {
    # SCL falls at 0 and rises at T_low, falls again at T_low + T_high.
    "f_scl": 1e12 / (T_low + T_high),
    "t_low": (T_low + up(l30)) - down(l30),
    "t_high": (T_low + T_high + down(l70)) - (T_low + up(l70)),
    "t_rcl": up(l70) - up(l30),
    "t_fcl": down(l30) - down(l70),
    # Set-up: SDA edge (rising through L70, falling through L30) to SCL rising through L30.
    "t_su_dat_rise": (T_low + up(l30)) - (half_low + up(l70)),
    "t_su_dat_fall": (T_low + up(l30)) - (half_low + down(l30)),
    # Hold: SCL falling through L30 to SDA rising through L30 or falling through L70.
    "t_hd_dat_rise": (half_low + up(l30)) - down(l30),
    "t_hd_dat_fall": (half_low + down(l70)) - down(l30),
    "t_rda": up(l70) - up(l30),
    "t_fda": down(l30) - down(l70),
    # Free time: SDA rising through L70 at a STOP to falling through L70 at the next START.
    "t_buf": gap * period + down(l70) - up(l70),
}
for name, value in values.items():
    print(f"{name}={value:.3f}")
