#pragma once
// An integer validator that refuses a number above its top outright (QIntValidator lets one
// with no more digits than the top stand as unfinished input), so that too large a value
// cannot be typed; numbers below the bottom may still stand while being typed.

#include <QIntValidator>

class CappedIntValidator : public QIntValidator
{
public:
    CappedIntValidator(int bottom, int top, QObject *parent)
        : QIntValidator(bottom, top, parent)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        bool ok = false;
        const qlonglong value = input.trimmed().toLongLong(&ok);
        if (ok && value > top())
            return Invalid;
        return QIntValidator::validate(input, pos);
    }
};
