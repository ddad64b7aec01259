#pragma once
// The damage check of a logger file before it is opened: a complete file (or one the repair
// cannot help) goes on by its name; a repairable one is offered for repair into a new file,
// which runs on the global thread pool behind a busy box.

#include <QObject>
#include <QString>

class QWidget;

class LaLogCheck : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The path to open: the given one, the repaired copy, or empty when nothing is to be opened.
    QString checkFile(const QString &path, QWidget *parent);

    // The repair itself (pool thread); reports through the pointers and sigRepairFinished. The
    // progress is written atomically, for the busy box reads it meanwhile.
    void repairFile(const QString &source, const QString &target, bool *success, int32_t *error, double *progress);

signals:
    void sigRepairFinished();

private:
    QString chooseTarget(const QString &path, QWidget *parent);
};
