#pragma once
// What the protocol trigger families' tests share: a record of zeros at a sample rate, a byte
// comparison of two records that tells where they first differ, a record decoded and encoded
// again by a family's clause structure, a family's record and firmware
// block handed to its Python reader (block.bin, then record.bin; an empty block when there is
// none), and a grab of a dialog or editor for a person to look at when JX_WIDGET_GRABS names a
// folder.

#include "common/triggers/ClauseTrigRecord.h"
#include "testing/python/RunPython.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace jxtest {

inline jx::triggers::ClauseTrigRecord ZeroTriggerRecord(uint64_t sampleRate)
{
    jx::triggers::ClauseTrigRecord r;
    std::memset(&r, 0, sizeof r);
    r.sampleRate = sampleRate;
    return r;
}

// True when the records hold the same bytes; else `where` names the first byte that differs.
inline bool SameBytes(const jx::triggers::ClauseTrigRecord &a, const jx::triggers::ClauseTrigRecord &b,
                      std::string &where)
{
    const auto *x = reinterpret_cast<const uint8_t *>(&a);
    const auto *y = reinterpret_cast<const uint8_t *>(&b);
    for (size_t i = 0; i < sizeof a; ++i)
        if (x[i] != y[i]) {
            where = "byte " + std::to_string(i) + ": " + std::to_string(x[i]) + " became " + std::to_string(y[i]);
            return false;
        }
    return true;
}

// A record opened again in its family's dialog and stored unchanged through OK: true when every
// byte stays, else `where` names the first that changed. `open` makes the dialog (one with a
// bnOK button) over the record it is handed.
template <typename OpenDialog>
bool ReopenKeepsBytes(const jx::triggers::ClauseTrigRecord &record, OpenDialog open, std::string &where)
{
    jx::triggers::ClauseTrigRecord again = record;
    {
        auto dialog = open(&again);
        QTest::mouseClick(dialog->bnOK, Qt::LeftButton);
    }
    return SameBytes(record, again, where);
}

// The record decoded by the family's clause structure without editors (Family(&record, false)),
// each condition placed in the state of the program that names it and each counter in its
// state when in use, as the dialog's diagram would place them, and encoded again.
template <typename Family>
jx::triggers::ClauseTrigRecord EncodedAgain(const jx::triggers::ClauseTrigRecord &record)
{
    using namespace jx::triggers;
    Family family(&record, false);
    family.EncodeProtocol(false);
    for (int n = 0; n < kEventObjectCount; ++n) {
        family.GetObject(n)->m_iState = -1;
        for (int st = 0; st < kOrdinaryStateCount; ++st)
            if (record.program.states[st].a.mask & (1u << n))
                family.GetObject(n)->m_iState = st;
    }
    for (int c = 0; c < 2; ++c)
        family.GetObject(kCounterObject1 + c)->m_iState =
            (record.program.counterStates[c].flags & cst::kInUse) ? kCounterState1 + c : -1;
    family.EncodeProtocol(true);
    return family.m_Record;
}

// EncodedAgain keeps every byte; else `where` names the first that changed.
template <typename Family>
bool FamilyRoundTrips(const jx::triggers::ClauseTrigRecord &record, std::string &where)
{
    return SameBytes(record, EncodedAgain<Family>(record), where);
}

// The reader's name=value lines; empty, with the reader's standard error in `error`, on failure.
template <typename Value = long long>
std::map<std::string, Value> ReadTriggerBlock(const QString &readerPath, const jx::triggers::ClauseTrigRecord &record,
                                              const uint8_t *block, int length, std::string &error)
{
    const PythonRun run = RunPythonScriptOnFiles(
        readerPath,
        {{QStringLiteral("block.bin"), QByteArray(reinterpret_cast<const char *>(block), block ? length : 0)},
         {QStringLiteral("record.bin"), QByteArray(reinterpret_cast<const char *>(&record), int(sizeof record))}});
    if (!run.ok()) {
        error = run.err.toStdString();
        return {};
    }
    return NameValueLines<Value>(run.out);
}

// The widget shown and grabbed into <folder>/<name>.png.
inline void SaveWidgetGrab(QWidget &widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("JX_WIDGET_GRABS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    widget.show();
    QCoreApplication::processEvents();
    widget.grab().save(folder + "/" + name + ".png");
}

} // namespace jxtest
