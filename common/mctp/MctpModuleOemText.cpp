// The default "mctp_oem.txt" the analyser module writes when the file is missing: its 57 lines,
// every example commented out.
#include "common/mctp/MctpOemFields.h"

#include <cstdio>
#include <cstring>

namespace mctp {

const char *ModuleDefaultOemText()
{
    return
        u8"# ==========================================================================\n"
        u8"# MCTP OEM 自定義欄位疊加設定檔 (mctp_oem.txt)\n"
        u8"# PA(QNP app)與 decoder(dec_mctp_i3c DLL)共用此檔,放在 working directory。\n"
        u8"# 由 [MCTP Setting -> OEM Field Config...] 對話框編輯,或直接改本檔。\n"
        u8"# 存檔後,下次 capture 開始時兩邊自動重讀生效。\n"
        u8"# --------------------------------------------------------------------------\n"
        u8"# 格式:  TYPE:SEL , 欄位名 , StartByte , Bit , Width , Endian\n"
        u8"#\n"
        u8"#   TYPE  = OEM 自定義只開放這兩種 vendor-defined 類型:\n"
        u8"#            VPCI  -> MsgType 0x7E,SEL 比對 PCI vendor id (body byte0..1, 16-bit BE)\n"
        u8"#            VIANA -> MsgType 0x7F,SEL 比對 IANA enterprise (body byte0..3, 32-bit BE)\n"
        u8"#            (NCSI/PLDM/CTRL/SPDM/NVMe 等標準協定照 spec 內建解碼,不開放自定義)\n"
        u8"#   SEL   = 命令/vendor 碼,hex (如 0x51) 或 * (該類型全部封包都套)\n"
        u8"#   欄位名 = 顯示用名稱 (勿含逗號)\n"
        u8"#   StartByte = 從 message body 起算的 byte 位移 (MsgType byte 之後第 0 byte)\n"
        u8"#   Bit   = 欄位最低位元 (LSB) 在起點的位置,0..7\n"
        u8"#   Width = 欄位位元寬,1..32,Width>8 會自動往後跨 byte\n"
        u8"#   Endian= 多 byte 組合,LE (小端,預設) 或 BE (大端),可省略\n"
        u8"#\n"
        u8"# 取值規則 (PA 與 decoder 完全相同):\n"
        u8"#   從 StartByte 取 ceil((Bit+Width)/8) 個 byte -> 依 Endian 組成整數 acc\n"
        u8"#   -> 結果 = (acc >> Bit) & ((1<<Width)-1)\n"
        u8"# 命中後解碼列尾附加:  OEM[ 欄位名:值(hex) ... ]\n"
        u8"#\n"
        u8"# 以下範例全部註解掉,改成你的需求後把行首 '#' 拿掉即可啟用。\n"
        u8"# ==========================================================================\n"
        u8"\n"
        u8"# 提醒:VPCI 的 body byte0..1 是 vendor id、VIANA 的 body byte0..3 是 enterprise,\n"
        u8"#       自定義欄位通常從那之後開始 (VPCI 由 byte2, VIANA 由 byte4)。\n"
        u8"\n"
        u8"# ---- 範例1:單一 byte 內的位元切片 (VPCI byte2 的 bit[7:4]) ----\n"
        u8"#VPCI:0x8086, Flags, 2, 4, 4, LE\n"
        u8"\n"
        u8"# ---- 範例2:單一 bit 旗標 (byte2 bit0) ----\n"
        u8"#VPCI:0x8086, Enable, 2, 0, 1, LE\n"
        u8"\n"
        u8"# ---- 範例3:完整一個 byte (byte2 當 opcode) ----\n"
        u8"#VPCI:0x8086, Opcode, 2, 0, 8, LE\n"
        u8"\n"
        u8"# ---- 範例4:跨 byte,16-bit 小端 LE (byte3 低位, byte4 高位) ----\n"
        u8"#VPCI:0x8086, LenLE, 3, 0, 16, LE\n"
        u8"\n"
        u8"# ---- 範例5:跨 byte,16-bit 大端 BE (byte3 高位) ----\n"
        u8"#VPCI:0x8086, LenBE, 3, 0, 16, BE\n"
        u8"\n"
        u8"# ---- 範例6:跨 byte,12-bit 欄位 (byte2 bit4 起, 寬12, 用到 byte2+byte3) ----\n"
        u8"#VPCI:0x8086, Caps12, 2, 4, 12, LE\n"
        u8"\n"
        u8"# ---- 範例7:跨 byte,32-bit 大端 (byte4..7) ----\n"
        u8"#VPCI:0x8086, Seq32, 4, 0, 32, BE\n"
        u8"\n"
        u8"# ---- 範例8:wildcard,所有 Vendor PCI 封包都套 (byte2) ----\n"
        u8"#VPCI:*, Op, 2, 0, 8, LE\n"
        u8"\n"
        u8"# ---- 範例9:Vendor IANA (enterprise 後 byte4 起) ----\n"
        u8"#VIANA:0x0000A015, Cmd, 4, 0, 8, LE\n"
        u8"#VIANA:0x0000A015, Payload, 5, 0, 32, BE\n"
        ;
}

bool WriteModuleDefaultOemFile(const std::string &path)
{
    if (std::FILE *existing = std::fopen(path.c_str(), "rb")) {
        std::fclose(existing);
        return true;
    }
    const std::string temporary = path + ".part";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    const char *text = ModuleDefaultOemText();
    const size_t n = std::strlen(text);
    bool ok = std::fwrite(text, 1, n, f) == n;
    ok &= std::fflush(f) == 0;
    ok &= std::fclose(f) == 0;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace mctp
