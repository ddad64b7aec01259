#pragma once
// The layout the line-code dialogs share (the line decoder's and the line encoder's): the data
// channel, the line code with its drawn example and the data rate (measured, or entered as a
// number with an optional "M" or "K"), the decode range, OK and Cancel. A dialog builds the
// groups with BeginLayout, adds its own rows below the code into the returned layout, and ends
// with FinishLayout; it reads and writes its block's words itself.

#include "plugins/framework/dialog/PluginSettingsDialog.h"

#include <QString>

#include <cstdint>

class ChannelRows;
class DecodeRangeBox;
class LineCodePicture;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

class LineCodeDialog : public PluginSettingsDialog
{
public:
    ChannelRows *Channel() const { return m_channel; }
    QComboBox *Codes() const { return m_codes; }
    LineCodePicture *Picture() const { return m_picture; }
    QCheckBox *AutoRate() const { return m_auto; }
    QLineEdit *Rate() const { return m_rate; }
    DecodeRangeBox *Range() const { return m_range; }

protected:
    using PluginSettingsDialog::PluginSettingsDialog;

    // The dialog's own texts, translated by the dialog.
    struct Texts {
        QString channel, code, range; // the group titles
        QString codeHint;             // the line above the code list
        QString dataRate, decodeRange, ok, cancel;
    };
    // The channel group, and the code group's hint and code list (names in the code numbering)
    // with its picture; returns the code group's layout for the dialog's own rows.
    template <size_t N>
    QVBoxLayout *BeginLayout(const Texts &texts, const char *const (&codeNames)[N])
    {
        return BeginLayout(texts, codeNames, N);
    }
    // The rate row below the dialog's own, the range group and the buttons.
    void FinishLayout();

    // The block's channel, range (the first entries where an index is past its list) and data rate.
    void LoadShared(uint32_t rangeFrom, uint32_t rangeTo, bool manualRate, uint32_t rate);
    // Channel 0, the whole capture, the first code, the measured rate.
    void DefaultShared();
    // The chosen code, 0 while none is.
    uint32_t CodeIndex() const;
    // The rate the field holds, in bit/s (DataRateText::LineRate).
    uint32_t EnteredRate() const;

    ChannelRows *m_channel = nullptr;
    QComboBox *m_codes = nullptr;
    LineCodePicture *m_picture = nullptr;
    QCheckBox *m_auto = nullptr;
    QLineEdit *m_rate = nullptr;
    DecodeRangeBox *m_range = nullptr;

private:
    QVBoxLayout *BeginLayout(const Texts &texts, const char *const *codeNames, size_t codeCount);

    Texts m_texts;
    QLabel *m_titles[3] = {};
    QGridLayout *m_grid = nullptr;
    QVBoxLayout *m_code = nullptr;
};
