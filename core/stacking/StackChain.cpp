#include "core/stacking/StackChain.h"

#include <QStandardItemModel>

StackChainVerdict JudgeStackChain(int places, const std::function<bool(int, StackLinkWords &)> &read,
                                  const std::function<void(int, uint32_t &, uint32_t &)> &expected)
{
    StackChainVerdict v;
    if (places < 2)
        return v;
    auto judge = [](uint32_t seen, uint32_t want) {
        return seen == 0 ? kInputNotConnected : seen == want ? kInputOk : kInputIncorrect;
    };
    for (int k = 1; k < places; ++k) {
        StackLinkWords words;
        if (!read(k, words))
            words = StackLinkWords{};
        v.lastReported = words.reported();
        if (!words.reported()) {
            v.first = v.second = kInputNotConnected;
            v.failing = k;
            return v;
        }
        uint32_t a = 0, b = 0;
        expected(k, a, b);
        v.first = judge(words.firstInput(), a);
        v.second = judge(words.secondInput(), b);
        if (v.first != kInputOk || v.second != kInputOk) {
            v.failing = k;
            return v;
        }
    }
    return v;
}

QString JoinStackWarning(const QString &first, const QString &second)
{
    QString warning = first;
    if (!first.isEmpty() && !second.isEmpty())
        warning += QStringLiteral(", ");
    return warning + second + QStringLiteral("!");
}

void ToggleStackMember(QStringList &order, const QString &identity, bool checked, int cap)
{
    if (checked) {
        if (!order.contains(identity)) {
            order << identity;
            if (order.size() > cap)
                order.removeFirst();
        }
    } else {
        order.removeAll(identity);
    }
}

void RefreshStackRows(QStandardItemModel *model, const QStringList &order, int idColumn, int placeColumn)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        const int p = order.indexOf(model->item(r, idColumn)->text());
        model->item(r, 0)->setCheckState(p >= 0 ? Qt::Checked : Qt::Unchecked);
        model->item(r, placeColumn)->setText(p >= 0 ? QString::number(p + 1) : QStringLiteral("---"));
    }
}

bool AdoptSavedStackOrder(QStringList &order, const QStringList &saved)
{
    if (saved.size() != order.size())
        return false;
    for (const QString &s : saved)
        if (!order.contains(s))
            return false;
    order = saved;
    return true;
}
