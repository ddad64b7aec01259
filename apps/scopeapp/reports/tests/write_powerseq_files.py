"""Writes the power-sequence settings files of the import's cases into a folder.

Usage: write_powerseq_files.py FOLDER
Each file is Latin-1 text as a person or a spreadsheet would save it; the name says the case.
"""
import os
import sys

GOOD = ("[SampleRate]\r\n1MHz\r\n;\r\n[RecordLength]\r\n1Mb\r\n;\r\n"
        "[Channel]\r\nCH(A)0,VDD\r\nCH(A)1,VIO,TimingCheck\r\n;\r\n"
        "[Trigger]\r\nVDD,ANALOG_CH_RISING,TimingCheck,1.65V\r\n;\r\n[TriggerPosition]\r\n25%\r\n;\r\n")

FILES = {
    "prefix.csv": "[samplerate]\r\n100MHz\r\n;\r\n",
    "prefix_x.csv": "[SampleRate]X\n100\n;\n",
    "no_brackets.csv": "SampleRate\n100\n;\n",
    "units.txt": "[Threshold]\n3.3V\n;\n[RecordLength]\n2MB\n;\n[AnalogSampleRate]\n2 GHz\n;\n",
    "memory_lower.csv": "[RecordLength]\n2mb\n;\n",
    "empty_section.csv": "[SampleRate]\n;\n",
    "sources.csv": "[Channel]\nCH(A)2,VDD\nCH5,CLK,1V,HwStrap,junk,2V,3V\n;\n"
                   "[AnalogChannel]\nDSO CH2,VIO,500mV,0.5,10,100MHz,AC\n;\n",
    "duplicate.csv": "[Channel]\nCH0,VDD\nCH1,VDD\n;\n",
    "position_percent.csv": "[TriggerPosition]\n50%\n;\n",
    "position_fraction.csv": "[TriggerPosition]\n0.5\n;\n",
    "position_whole.csv": GOOD.replace("25%", "50"),
    "digital_label.csv": GOOD.replace("CH(A)0,VDD", "CH0,VDD"),
    "leading_blank.csv": GOOD.replace("CH(A)0,VDD", "CH(A)0, VDD"),
    "coupling_blank.csv": "[AnalogChannel]\nCH(A)0,VDD,1V,0,1,FULL, AC\n;\n",
    "empty_line.csv": "[SampleRate]\n100\n;\n\n[RecordLength]\n1\n;\n",
    "header_inside.csv": "[SampleRate]\n[Channel]\n;\n",
    "settings.JSON": "[SampleRate]\n100\n;\n",
    "unclosed.csv": "[SampleRate]\n100\n",
    "unclosed_last.csv": "[SampleRate]\n100\n;\n[Threshold]\n1V\n",
    "last_line.csv": "[SampleRate]\n100M",
    "comments.csv": "// made by hand\n[SampleRate] // the rate\n100 //x\n;\n",
    "blank_lines.csv": "   \n[SampleRate]\n , ignored\n100\n;\n",
    "timing.csv": "[TimingCheck]\nt1,rise \"a,b\",VDD,VIO,cha_rise_to_chb_rise_more,1ms,x,50%,1.5V,1,2\n"
                  "t2,,VDD,,CHA_SLEW_RATE,2V/us,30mV,0.25,200mV\n;\n"
                  "[RangeStart]\nCursorb\n;\n[HWStrap]\nCH(A)1,a,b,CHANNEL_HIGH,1,1V,10%,0,0\n;\n",
    "latin1.csv": "[Channel]\nCH3,R\xb5\n;\n",
    "good.csv": GOOD,
}


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, text in FILES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(text.encode("latin-1"))
    print(len(FILES))


if __name__ == "__main__":
    main()
