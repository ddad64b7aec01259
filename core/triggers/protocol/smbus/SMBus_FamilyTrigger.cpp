/*
 * Refreshes the timeout count before the firmware block is packed, and builds the simple-trigger
 * checks for the family's dialogs.
 */
#include "core/triggers/protocol/smbus/SMBus_FamilyTrigger.h"

#include "core/triggers/protocol/i2c/ClockStretchHolder.h"
#include "core/triggers/protocol/kit/FormGroups.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLayout>

std::unique_ptr<uint8_t[]> SMBus_FamilyTrigger::BuildFwBlock()
{
    // The settings sit in a separate base of the clause, hence the cross-cast; a null clause or
    // one without them skips the refresh. This must come before packing for the block to carry the
    // new count.
    if (auto *holder = dynamic_cast<ClockStretchHolder *>(clause.get()))
        RefreshTimeoutCount(holder->ClockStretch().timeoutNs);
    return PackFamilyFwBlock();
}

void SMBus_FamilyTrigger::AddSimpleTriggers(QVBoxLayout *column, const QString &title,
                                            const SimpleTriggerTexts &texts, QCheckBox **pec, const char *pecText)
{
    gbSimpleTrig = jx::triggers::kit::AddSimpleTriggerGroup(this, column, title,
                                                            {{&ckStart, "ckStart", texts.start},
                                                             {&ckRStart, "ckRStart", texts.repeatStart},
                                                             {&ckStop, "ckStop", texts.stop},
                                                             {&ckACK, "ckACK", texts.ack},
                                                             {&ckNACK, "ckNACK", texts.nack}});
    // The text is looked up through the virtual metaObject(), so it is translated in the derived
    // dialog's context.
    if (!pec)
        return;
    *pec = new QCheckBox(metaObject()->tr(pecText, nullptr), gbSimpleTrig);
    (*pec)->setObjectName(QStringLiteral("ckPEC"));
    gbSimpleTrig->layout()->addWidget(*pec);
}
