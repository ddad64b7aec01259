#pragma once
// What both start-up dialogs do with a chosen stack: keep its order (a list of identities, first
// = head) and its table rows in step, and judge the cables of the chain from the instruments'
// link words: every instrument after the head must receive, on both inputs, the codes its
// upstream instrument sends.

#include "core/stacking/StackLinkThread.h"

#include <QString>
#include <QStringList>

#include <functional>

class QStandardItemModel;

// State of one input in a check.
enum StackInputState { kInputNotConnected = 0, kInputIncorrect = 1, kInputOk = 2 };

struct StackChainVerdict
{
    StackInputState first = kInputNotConnected;   // the first synchronisation input
    StackInputState second = kInputNotConnected;
    int failing = -1;            // the place (from 1) where the chain breaks; -1 none
    bool lastReported = false;   // the last words examined came from a running check
    bool ok() const { return failing < 0 && first == kInputOk && second == kInputOk; }
};

// Judges a chain of `places` instruments. read(k, words): the words of the instrument at place k
// (false: none had; that place then counts as not reported, never as the previous place's).
// expected(k, first, second): the codes the instrument at place k - 1 sends.
StackChainVerdict JudgeStackChain(int places, const std::function<bool(int, StackLinkWords &)> &read,
                                  const std::function<void(int, uint32_t &, uint32_t &)> &expected);

// The warning line: the texts present joined by ", ", then "!".
QString JoinStackWarning(const QString &first, const QString &second);

// A row's tick: appends the identity (dropping the head when the order would pass `cap`) or
// removes it.
void ToggleStackMember(QStringList &order, const QString &identity, bool checked, int cap);
// Every row of the table: ticked with its 1-based place when its identity (idColumn) is in the
// order, else unticked with "---" (placeColumn).
void RefreshStackRows(QStandardItemModel *model, const QStringList &order, int idColumn = 2, int placeColumn = 3);
// A saved order stands only when it names exactly the present instruments.
bool AdoptSavedStackOrder(QStringList &order, const QStringList &saved);
