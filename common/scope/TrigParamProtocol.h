// The protocol trigger: its type id is the protocol trigger id (0x1000 + n). It owns the
// clause-trigger record that the protocol's dialog edits, the trigger program that dialog
// prepared, the channels carrying the protocol's lines and four line thresholds.
#pragma once

#include "common/scope/TrigParam.h"
#include "common/triggers/ClauseTrigRecord.h"

#include <QList>

#include <cstdint>
#include <memory>

class QColor;
class QString;
class QWidget;

class TrigParam_Protocol final : public TrigParam
{
public:
    static constexpr int32_t kIdMask = 0x1fff;
    static constexpr int32_t kPlainProgramId = 0x1021; // takes its program as the dialog made it
    static constexpr int kLevelCount = 4;
    static constexpr int kProgramChannelOffset = 8;    // byte of the program that holds line 0
    // Protocol trigger ids run from 0x1001 to 0x1022.
    static bool IsTypeId(int id) { return id > 0x1000 && id <= 0x1fff; }

    explicit TrigParam_Protocol(int32_t trigId);
    TrigParam_Protocol(const TrigParam_Protocol &other);
    TrigParam_Protocol &operator=(const TrigParam_Protocol &other);
    ~TrigParam_Protocol() override;

    QList<int32_t> listChannel;       // channels of the protocol's lines, in line order
    int32_t iTrigId;
    int64_t i64Level[kLevelCount];    // line thresholds, µV
    QByteArray aProgram;              // prepared by the protocol dialog
    int32_t iProtocolFlag = 0;
    std::unique_ptr<jx::triggers::ClauseTrigRecord> pClauseRecord; // the dialog's record, zeroed

    int GetChannelCount() const override { return listChannel.size(); }
    int GetSource(int row) const override;
    void SetSource(int, int) override {}
    int64_t GetLevel(int row) const override;
    void SetLevel(int row, int64_t level) override;
    bool HasLevel() const override { return true; }
    int GetTypeId() const override { return iTrigId; }
    QByteArray Save() const override;
    bool Load(const QByteArray &bytes) override;
    void SetProtocolFlag(bool on) override { iProtocolFlag = on ? 1 : 0; }
    bool GetProtocolFlag() const override { return iProtocolFlag != 0; }
    QByteArray GetProgram(bool useOffset, int offset) const override;

    // Runs the protocol's trigger dialog on pClauseRecord and takes its channels and program
    // back; true when the user closed it with OK. Defined with the dialogs, in the program
    // (apps/scopeapp/triggers), which alone links them.
    bool OpenTriggerDialog(const QString &title, int channelCount, int digitalChannelCount,
                           const QList<QColor> &channelColors, QWidget *parent);
};
