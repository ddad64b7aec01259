// The simulated analysers a run without hardware plugs in (JX_SIM_ANALYSER): family-4 mixed-signal
// analysers (model 403) that answer the capture path as their firmware does - converters ready,
// the information block polled until the capture has finished, the memory packed at the width
// the parameter block gives or holding trace words with transitional storage, streamed to the
// PC when the run asks for it, and in the mixed-signal (LA-mode) modes the frames of logic and
// analog samples - with their inputs driven by one signal model, and their stacking connectors
// cabled as the stack picture shows (each device's Clk-In and Trig-In from the device before it).
// Run as protocol analysers they watch an idle bus: a stream of gap words until the stop; with
// bus traffic on their inputs the engines of SimProtocolEngines.h frame it.
#pragma once

#include "sim/stream/SimStreamAnalyser.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sim {

// The logic inputs of simulated instrument `device` at sample `i` counted from the trigger sample
// (negative before it): channels 0-13 count in binary, channel 0 changing every 8 samples
// (instrument 0 counts up, instrument 1 down, and so on alternately, from a start of its own),
// channel 14 low and channel 15 high. Never zero, so that no sample looks like unwritten memory.
// The level histograms of the threshold detection agree: 0 V and 3.3 V.
uint16_t simLogicSignal(int device, int64_t i);

// What drives the logic inputs: the count above, or bus traffic (SimBusTraffic.h) on channels
// 0-6 with channels 7-15 as the count leaves them (the traffic of instrument `device` runs
// 1000 samples ahead of the one before it).
enum class SimLogic { Counter, Bus };
uint16_t simLogicSignal(SimLogic logic, int device, int64_t i);

// The analog inputs of simulated instrument `device` at sample `i` of its converter counted from
// the trigger sample, in volts: even channels a sine of 1.5 V amplitude over 2000 samples (each
// channel a quarter period later than the one before), odd channels a triangle from 0 V to 2 V
// over 1000 samples; simAnalogCode gives the code the uncalibrated converter reads for a voltage.
double simAnalogVolts(int device, int channel, int64_t i);
uint16_t simAnalogCode(double volts);

// Serial number of simulated instrument `device` (0-based): "SIM-0001", "SIM-0002", ...
std::string simSerial(int device);

// What a stream to the PC delivers: words of samples packed as the memory is (at 16 bits a
// sample, two a word, the first in the top half: simStreamWord), or with transitional storage
// trace words (a change every 8 samples), triggered on the first sample of word
// kSimStreamTriggerWord, for as long as the PC reads (the instrument's memory never fills).
constexpr int64_t kSimStreamTriggerWord = 11 * 1024 * 1024 / 4;
uint32_t simStreamWord(int device, uint64_t word, SimLogic logic = SimLogic::Counter);
uint32_t simTraceWord(int device, uint64_t word, SimLogic logic = SimLogic::Counter);

// `count` analysers as the program plugs them, their stacking connectors cabled in a chain.
std::vector<std::shared_ptr<SimStreamAnalyser>> makeSimInstruments(int count, SimLogic logic = SimLogic::Counter);

} // namespace sim
