#pragma once
// The EEPROM plug-in's records and the annotations of sigrok-cli's i2c and eeprom24xx decoders
// stacked on one capture, in the terms both share: bus conditions (S, Sr, P, A, N) and the
// EEPROM fields (CC control code, CS the three chip-select bits, WA word address byte, D data
// byte), each with its value and first sample.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <ostream>
#include <vector>

struct EepromEvent {
    QString kind;
    int value = 0;
    int64_t pos = 0;
    bool operator==(const EepromEvent &o) const { return kind == o.kind && value == o.value && pos == o.pos; }
};
std::ostream &operator<<(std::ostream &os, const EepromEvent &e);

// sigrok-cli's "-P i2c:scl=..:sda=..,eeprom24xx[:chip=..]" events on an input ("-i ..." arguments).
std::vector<EepromEvent> SigrokEepromEvents(const QStringList &input, const QString &decoder);
// The plug-in's records (control-code form) as events.
std::vector<EepromEvent> OurEepromEvents(const std::vector<uint32_t> &codes, const std::vector<int64_t> &positions);
// The events of some kinds; without their positions when withPositions is false.
std::vector<EepromEvent> OnlyEepromEvents(const std::vector<EepromEvent> &events, const QStringList &kinds,
                                          bool withPositions);

// What both must agree on: bus conditions and fields to the sample, STOPs in number and order.
struct EepromAgreement {
    const char *what;
    std::vector<EepromEvent> ours, theirs;
};
std::vector<EepromAgreement> EepromAgreements(const std::vector<EepromEvent> &ours,
                                              const std::vector<EepromEvent> &sigrok);
