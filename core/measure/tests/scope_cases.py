#!/usr/bin/python3
"""Geometry and expected results of the measurement engine's oscilloscope cases.

Prints name=value lines (integers: picoseconds, microvolts, hertz, samples): first the geometry
that the test builds its acquisitions from, then what the measurements must give, computed from
the geometry alone (straight-line crossings, periods, counted edges), with a tolerance for each.
"""
import math

out = {}

# Two supply rails, 0 V to 3.3 V, sampled every microsecond; B rises 2 ms after A.
rail_rate = 1_000_000
rail_p = 10 ** 12 // rail_rate
rail_volts = 3.3
a_start, a_end = 1.0e-3, 2.0e-3
delay = 2.0e-3
out["rail_rate"] = rail_rate
out["rail_samples"] = 10_000
out["rail_a_start_ns"] = round(a_start * 1e9)
out["rail_a_end_ns"] = round(a_end * 1e9)
out["rail_b_start_ns"] = round((a_start + delay) * 1e9)
out["rail_b_end_ns"] = round((a_end + delay) * 1e9)
out["rail_mv"] = round(rail_volts * 1000)
# Front end: 500 mV/div, 3 divisions down, 8-bit codes of 500 mV / 25.6.
volt_div = 0.5
out["rail_volt_div_uv"] = round(volt_div * 1e6)
code_volts = volt_div / 25.6


def crossing(level, start, end):
    return start + (level / rail_volts) * (end - start)


# The 90 % crossings of both rails.
level = 0.9 * rail_volts
ta = crossing(level, a_start, a_end)
tb = crossing(level, a_start + delay, a_end + delay)
out["rail_delay_ps"] = round((tb - ta) * 1e12)
# One code on the ramp lasts this long; the crossings are interpolated between samples.
slope = rail_volts / (a_end - a_start)
out["rail_delay_tol_ps"] = round(code_volts / slope * 1e12) + rail_p
out["rail_level_uv"] = round(level * 1e6)
out["rail_level_tol_uv"] = round(2 * code_volts * 1e6)

# Fast signals at 1 GS/s.
fast_rate = 1_000_000_000
fast_p = 10 ** 12 // fast_rate
out["fast_rate"] = fast_rate
out["fast_samples"] = 10_000
# A clean 1 MHz square of 1.5 V.
square_f = 1_000_000
out["square_hz"] = square_f
out["square_period_ps"] = 10 ** 12 // square_f
out["square_period_tol_ps"] = 2 * fast_p
# Edges of the square (high in the first half of each period) inside [0.25 us, 5.25 us].
w0, w1 = 0.25e-6, 5.25e-6
rises = sum(1 for k in range(0, 20) if w0 <= k * 1e-6 <= w1)
falls = sum(1 for k in range(0, 20) if w0 <= (k + 0.5) * 1e-6 <= w1)
out["square_window_start_ps"] = round(w0 * 1e12)
out["square_window_end_ps"] = round(w1 * 1e12)
out["square_edges"] = rises + falls

# A linear ramp over 100 samples: 10 % to 90 % takes 80 of them.
ramp_samples = 100
out["ramp_start_ns"] = 1000
out["ramp_ns"] = ramp_samples * fast_p // 1000
out["ramp_rise_samples"] = round(0.8 * ramp_samples)

# A 1 MHz sine of 1 V: its peak and when it comes, and how long the top code lasts around it.
sine_f = 1_000_000
sine_a = 1.0
out["sine_hz"] = sine_f
out["sine_peak_uv"] = round(sine_a * 1e6)
sine_vdiv = 0.25
out["sine_volt_div_uv"] = round(sine_vdiv * 1e6)
sine_code = sine_vdiv / 25.6
out["sine_peak_tol_uv"] = round(sine_code * 1e6)
peak_t = (math.pi / 2) / (2 * math.pi * sine_f)
half = math.acos(1 - sine_code / sine_a) / (2 * math.pi * sine_f)
out["sine_peak_sample"] = round(peak_t * fast_rate)
out["sine_peak_sample_tol"] = math.ceil(half * fast_rate) + 1

# An asymmetric square: 300 ns high, 700 ns low; high share 0.3, low share 0.7.
out["duty_high_ns"] = 300
out["duty_period_ns"] = 1000
out["duty_high_permille"] = 300
out["duty_low_permille"] = 700

for k, v in out.items():
    print(f"{k}={v}")
