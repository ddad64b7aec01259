#pragma once
// Where the capture engine gets the trigger dialog of a trigger type. The dialog families fill
// it at start-up: the channel-trigger dialogs (RegisterChannelTrigDialogs below), and each
// protocol trigger dialog for the types it serves. A type with no dialog registered behaves
// as a type without a dialog.

#include "common/triggers/ClauseTrigRecord.h"

#include <QDialog>

#include <functional>
#include <memory>

// What the engine constructs a dialog with. channels is the channel-count argument (the
// window's channels, 8, or the analog channel count, as the type asks); option the extra flag
// some dialogs take (false for the protocols that have one, the series flag for the analog
// edge trigger).
struct TrigDialogArgs
{
    jx::triggers::LPTRIG record = nullptr;
    int channels = 0;
    bool option = false;
    QWidget *parent = nullptr;
};

// The arguments of a protocol dialog's default-record operation, handed on unchanged.
struct TrigDefaultArgs
{
    const int32_t *channelMap = nullptr;
    int32_t bitRate = 0;
    bool mapping = false;
    const uint8_t *settings = nullptr;
    int32_t settingsLength = 0;
};

using TrigDialogFactory = std::function<std::unique_ptr<QDialog>(const TrigDialogArgs &args)>;
// Fills record with the protocol's default trigger for the arguments, through its dialog.
using TrigDefaultRecordMaker =
    std::function<void(QDialog &dialog, jx::triggers::ClauseTrigRecord *record, const TrigDefaultArgs &args)>;

// A later registration for the same type replaces the earlier one; an empty factory removes it.
void RegisterTrigDialog(int trigType, TrigDialogFactory factory, TrigDefaultRecordMaker makeDefault = {});
bool IsTrigDialogRegistered(int trigType);
// Null when no dialog is registered for the type.
std::unique_ptr<QDialog> CreateTrigDialog(int trigType, const TrigDialogArgs &args);
// False when the type has no registered default-record operation (the record is left alone).
bool MakeDefaultTrigRecordWith(int trigType, QDialog &dialog, jx::triggers::ClauseTrigRecord *record,
                               const TrigDefaultArgs &args);
// Removes every registration (tests start from an empty registry).
void ClearTrigDialogs();

// The logic analyser's channel-trigger dialogs (single level, multi-level, width, timeout)
// and the analog edge and activity dialogs.
void RegisterChannelTrigDialogs();
