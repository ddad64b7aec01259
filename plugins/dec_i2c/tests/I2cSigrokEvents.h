#pragma once
// The I2C plug-in's records and sigrok-cli's i2c annotations in the terms both decoders share,
// and the rules by which they must agree on one capture.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

// One bus event.
struct BusEvent {
    QString kind; // S, Sr, P, A, N, AW, AR, DW, DR
    int value = 0;
    int64_t pos = 0;
    bool operator==(const BusEvent &o) const { return kind == o.kind && value == o.value && pos == o.pos; }
};

std::ostream &operator<<(std::ostream &os, const BusEvent &e);

// sigrok-cli's i2c decoder on the lines of these channels (its -P text).
QString I2cSigrokDecoder(const QString &scl, const QString &sda);
// sigrok-cli's events on an input (its "-i ..." arguments) with a -P text, by first sample.
std::vector<BusEvent> SigrokEvents(const QStringList &input, const QString &decoder);
// The plug-in's records.
std::vector<BusEvent> OurEvents(const std::vector<uint32_t> &codes, const std::vector<int64_t> &pos);
// The events of some kinds, with or without their positions.
std::vector<BusEvent> OnlyEvents(const std::vector<BusEvent> &events, const QStringList &kinds, bool withPositions);

// sigrok's events that have a record of their own by design: a START is recorded only once an
// address byte follows it, so a START with none after it (a START at once followed by a STOP)
// has none; then the last acknowledge before a STOP or a (repeated) START has none, its slot
// being the STOP record (or IDLE). The positions of the acknowledges whose slot is a STOP go to
// stopSlots when it is given.
std::vector<BusEvent> RecordedEvents(const std::vector<BusEvent> &sigrok, std::vector<int64_t> *stopSlots);

// What both decoders must agree on, to the sample, once the rules above are applied to sigrok's
// events: the address and data bytes with their direction at their first SCL rise, the STARTs at
// their SDA fall, the acknowledges at their clock, and our STOP records at the slot of the
// acknowledge before sigrok's STOP.
struct I2cAgreement {
    const char *what;
    std::vector<BusEvent> ours, theirs;
};
std::vector<I2cAgreement> I2cAgreements(const std::vector<BusEvent> &ours, const std::vector<BusEvent> &sigrok);

// Runs sigrok-cli over a capture of one byte per sample (SCL bit 0, SDA bit 1) at the rate and
// expects the plug-in's records of it to agree (I2cAgreements). sigrok runs afresh from each
// sample in restarts (its run before that sample ends there).
void ExpectAgreesWithSigrok(const QByteArray &raw, uint64_t rate, const std::vector<uint32_t> &codes,
                            const std::vector<int64_t> &positions, const std::vector<int64_t> &restarts = {});
