<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AdditionalChSetting</name>
    <message>
        <source>Signal</source>
        <translation>訊號</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>協定</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>Digital Channels are disabled when ADC resolution set to 8 or 12</source>
        <translation>ADC 解析度設為 8 或 12 時，數位通道會停用</translation>
    </message>
    <message>
        <source>Digital Channels</source>
        <translation>數位通道</translation>
    </message>
    <message>
        <source>Disabled in 14~16bit mode</source>
        <translation>14~16bit 模式下停用</translation>
    </message>
    <message>
        <source>Additional Channel Settings</source>
        <translation>附加通道設定</translation>
    </message>
    <message>
        <source>Enable Digital Channels</source>
        <translation>啟用數位通道</translation>
    </message>
    <message>
        <source>Threshold Level</source>
        <translation>臨界準位</translation>
    </message>
    <message>
        <source>D0 - D7</source>
        <translation>D0 - D7</translation>
    </message>
    <message>
        <source>D8 - D15</source>
        <translation>D8 - D15</translation>
    </message>
    <message>
        <source>Enable Schmitt Circuit</source>
        <translation>啟用施密特電路</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Adjust Color</source>
        <translation>調整顏色</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>數位</translation>
    </message>
    <message>
        <source>Protocol Decode</source>
        <translation>協定解碼</translation>
    </message>
    <message>
        <source>Add Analog Decode</source>
        <translation>新增類比解碼</translation>
    </message>
    <message>
        <source>Add Digital Decode</source>
        <translation>新增數位解碼</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解碼</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Add Channel</source>
        <translation>新增通道</translation>
    </message>
    <message>
        <source>Add Group Bus</source>
        <translation>新增群組匯流排</translation>
    </message>
    <message>
        <source>D0 - D7 (High)</source>
        <translation>D0 - D7 (高)</translation>
    </message>
    <message>
        <source>D0 - D7 (Low)</source>
        <translation>D0 - D7 (低)</translation>
    </message>
    <message>
        <source>DSO</source>
        <translation>DSO</translation>
    </message>
    <message>
        <source>LA</source>
        <translation>LA</translation>
    </message>
    <message>
        <source>The digital channels must be enabled in order to do Digital Protocol Decode</source>
        <translation>必須啟用數位通道才能進行數位協定解碼</translation>
    </message>
    <message>
        <source>Do you wish to enable the digital channels and switch to ZUV mode</source>
        <translation>是否要啟用數位通道並切換至 ZUV 模式</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
</context>
<context>
    <name>AdvTrigSetting</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Adjust Timer value after each capture</source>
        <translation>每次擷取後調整計時器值</translation>
    </message>
    <message>
        <source>Min. Timer Value</source>
        <translation>計時器最小值</translation>
    </message>
    <message>
        <source>Max. Timer Value</source>
        <translation>計時器最大值</translation>
    </message>
    <message>
        <source>Value Inc. Step</source>
        <translation>遞增步進值</translation>
    </message>
    <message>
        <source>Select random value with the specified time value range</source>
        <translation>在指定的時間範圍內選擇隨機值</translation>
    </message>
    <message>
        <source>Random Test Count</source>
        <translation>隨機測試次數</translation>
    </message>
    <message>
        <source>Adjust Counter value after each capture</source>
        <translation>每次擷取後調整計數器值</translation>
    </message>
    <message>
        <source>Min. Counter Value</source>
        <translation>計數器最小值</translation>
    </message>
    <message>
        <source>Max. Counter Value</source>
        <translation>計數器最大值</translation>
    </message>
    <message>
        <source>Select random value within the specified counter value range</source>
        <translation>在指定的計數範圍內選擇隨機值</translation>
    </message>
    <message>
        <source>Manual Stop Only</source>
        <translation>僅手動停止</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>AnalogActivityTrigDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Voltage Activity Settings</source>
        <translation>電壓活動設定</translation>
    </message>
    <message>
        <source>Trigger when voltage changes &gt; </source>
        <translation>電壓變化 &gt; 時觸發 </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>AnalogTrigDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>AutoSaveSettingDlg</name>
    <message>
        <source>DSO Files</source>
        <translation>DSO 檔案</translation>
    </message>
    <message>
        <source>Auto Save feature is not supported in Roll mode</source>
        <translation>滾動模式不支援自動儲存功能</translation>
    </message>
    <message>
        <source>Auto Save Settings</source>
        <translation>自動儲存設定</translation>
    </message>
    <message>
        <source>On Every Trigger</source>
        <translation>每次觸發時</translation>
    </message>
    <message>
        <source>By Time Interval</source>
        <translation>依時間間隔</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>間隔：</translation>
    </message>
    <message>
        <source>(Range: 0.1 s to 100000 s)</source>
        <translation>(範圍：0.1 s 至 100000 s)</translation>
    </message>
    <message>
        <source>Excluding Timeout (Auto) Waveform</source>
        <translation>排除逾時 (自動) 波形</translation>
    </message>
    <message>
        <source>Save Directory</source>
        <translation>儲存目錄</translation>
    </message>
    <message>
        <source>Save Format</source>
        <translation>儲存格式</translation>
    </message>
    <message>
        <source>Apply &amp;&amp; Start Auto Save</source>
        <translation>套用並開始自動儲存</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select Auto Save Directory</source>
        <translation>選擇自動儲存目錄</translation>
    </message>
    <message>
        <source>Save directory can&apos;t be empty</source>
        <translation>儲存目錄不可為空</translation>
    </message>
    <message>
        <source>Save directory is too long</source>
        <translation>儲存目錄過長</translation>
    </message>
    <message>
        <source>Save directory is inaccessible</source>
        <translation>無法存取儲存目錄</translation>
    </message>
</context>
<context>
    <name>BissC_TrigObjWidget</name>
    <message>
        <source>Don&apos;t care(Xh)</source>
        <translation>不在意(Xh)</translation>
    </message>
    <message>
        <source>Commands(0h)</source>
        <translation>命令(0h)</translation>
    </message>
    <message>
        <source>Register Communication(1h)</source>
        <translation>暫存器通訊(1h)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>CTS</source>
        <translation>CTS</translation>
    </message>
    <message>
        <source>Commands</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>IDS</source>
        <translation>IDS</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>CMD</translation>
    </message>
    <message>
        <source>IDL</source>
        <translation>IDL</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Data Size</source>
        <translation>資料大小</translation>
    </message>
    <message>
        <source>Register Communication</source>
        <translation>暫存器通訊</translation>
    </message>
    <message>
        <source>ADR</source>
        <translation>ADR</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
</context>
<context>
    <name>BissC_Trigger</name>
    <message>
        <source>CDM</source>
        <translation>CDM</translation>
    </message>
    <message>
        <source>CDS</source>
        <translation>CDS</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>MA</source>
        <translation>MA</translation>
    </message>
    <message>
        <source>SLO</source>
        <translation>SLO</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Serial data length</source>
        <translation>序列資料長度</translation>
    </message>
    <message>
        <source>Type of data</source>
        <translation>資料類型</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>CRC6 Error</source>
        <translation>CRC6 錯誤</translation>
    </message>
    <message>
        <source>CRC4 Error</source>
        <translation>CRC4 錯誤</translation>
    </message>
</context>
<context>
    <name>CAN_TrigObjWidget</name>
    <message>
        <source>11 Bits ID</source>
        <translation>11 Bits ID</translation>
    </message>
    <message>
        <source>29 Bits ID</source>
        <translation>29 Bits ID</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>11 Bits ID + Data</source>
        <translation>11 Bits ID + 資料</translation>
    </message>
    <message>
        <source>29 Bits ID + Data</source>
        <translation>29 Bits ID + 資料</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Data Position Offset</source>
        <translation>資料位置偏移</translation>
    </message>
    <message>
        <source>Data Offset</source>
        <translation>資料偏移</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Byte %1</translation>
    </message>
</context>
<context>
    <name>CAN_Trigger</name>
    <message>
        <source>CAN L</source>
        <translation>CAN L</translation>
    </message>
    <message>
        <source>CAN H</source>
        <translation>CAN H</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CAN Port</source>
        <translation>CAN 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>CAN FD</source>
        <translation>CAN FD</translation>
    </message>
    <message>
        <source>ISO-CRC</source>
        <translation>ISO-CRC</translation>
    </message>
    <message>
        <source>Non ISO-CRC</source>
        <translation>Non ISO-CRC</translation>
    </message>
    <message>
        <source>Data Phase</source>
        <translation>資料相位</translation>
    </message>
    <message>
        <source>Sample Point [00%]</source>
        <translation>取樣點 [00%]</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Data frame</source>
        <translation>資料訊框</translation>
    </message>
    <message>
        <source>Remote frame</source>
        <translation>遠端訊框</translation>
    </message>
    <message>
        <source>Error frame</source>
        <translation>錯誤訊框</translation>
    </message>
    <message>
        <source>Overload frame</source>
        <translation>過載訊框</translation>
    </message>
    <message>
        <source>ACK Error</source>
        <translation>ACK 錯誤</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 錯誤</translation>
    </message>
    <message>
        <source>Sample Point [%1%]</source>
        <translation>取樣點 [%1%]</translation>
    </message>
</context>
<context>
    <name>ChannelSetting</name>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Coupling</source>
        <translation>耦合</translation>
    </message>
    <message>
        <source>Bandwidth</source>
        <translation>頻寬</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>探棒</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>VOLT DIV</source>
        <translation>VOLT DIV</translation>
    </message>
    <message>
        <source>POSITION</source>
        <translation>POSITION</translation>
    </message>
    <message>
        <source>Display Position</source>
        <translation>顯示位置</translation>
    </message>
    <message>
        <source>DC</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>AC</source>
        <translation>AC</translation>
    </message>
    <message>
        <source>Full BW</source>
        <translation>全頻寬</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>電流</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Voltage Probe</source>
        <translation>電壓探棒</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Input probe attenuation</source>
        <translation>輸入探棒衰減</translation>
    </message>
    <message>
        <source>Current Probe</source>
        <translation>電流探棒</translation>
    </message>
    <message>
        <source>Input probe attenuation (mV/A)</source>
        <translation>輸入探棒衰減 (mV/A)</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>電壓偏移</translation>
    </message>
    <message>
        <source>Input voltage offset value</source>
        <translation>輸入電壓偏移值</translation>
    </message>
</context>
<context>
    <name>ClauseAdvSetting</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Timer Condition</source>
        <translation>計時器條件</translation>
    </message>
    <message>
        <source>AND Timer 1 </source>
        <translation>AND 計時器 1 </translation>
    </message>
    <message>
        <source>AND Timer 2</source>
        <translation>AND 計時器 2</translation>
    </message>
    <message>
        <source>If the condition is true, then...</source>
        <translation>若條件成立，則...</translation>
    </message>
    <message>
        <source>Reset Counter 1</source>
        <translation>重設計數器 1</translation>
    </message>
    <message>
        <source>Reset Counter 2</source>
        <translation>重設計數器 2</translation>
    </message>
    <message>
        <source>Start Timer 1 from reset</source>
        <translation>從重設啟動計時器 1</translation>
    </message>
    <message>
        <source>Start Timer 2 from reset</source>
        <translation>從重設啟動計時器 2</translation>
    </message>
</context>
<context>
    <name>DALI_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Custome</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Arc power</source>
        <translation>Arc power</translation>
    </message>
    <message>
        <source>Address byte</source>
        <translation>位址位元組</translation>
    </message>
    <message>
        <source>Data byte</source>
        <translation>資料位元組</translation>
    </message>
    <message>
        <source>Opcode byte</source>
        <translation>Opcode 位元組</translation>
    </message>
    <message>
        <source>Data (8 bits)</source>
        <translation>資料 (8 bits)</translation>
    </message>
    <message>
        <source>Address byte Mask</source>
        <translation>位址位元組遮罩</translation>
    </message>
    <message>
        <source>Data byte Mask</source>
        <translation>資料位元組遮罩</translation>
    </message>
    <message>
        <source>Opcode byte mask</source>
        <translation>Opcode 位元組遮罩</translation>
    </message>
    <message>
        <source>Any command</source>
        <translation>任意命令</translation>
    </message>
    <message>
        <source>Any DALI_103 command</source>
        <translation>任意 DALI_103 命令</translation>
    </message>
    <message>
        <source>Short Address = %1</source>
        <translation>短位址 = %1</translation>
    </message>
    <message>
        <source>Any Short Address</source>
        <translation>任意短位址</translation>
    </message>
    <message>
        <source>Group Address = %1</source>
        <translation>群組位址 = %1</translation>
    </message>
    <message>
        <source>Any Group Address</source>
        <translation>任意群組位址</translation>
    </message>
    <message>
        <source>Any Resp.</source>
        <translation>任意回應</translation>
    </message>
    <message>
        <source>value = %1</source>
        <translation>值 = %1</translation>
    </message>
    <message>
        <source>Any value</source>
        <translation>任意值</translation>
    </message>
    <message>
        <source>DIRECT WRITE MEMORY (offset = %1)</source>
        <translation>DIRECT WRITE MEMORY (偏移 = %1)</translation>
    </message>
    <message>
        <source>Any DIRECT WRITE MEMORY offset</source>
        <translation>任意 DIRECT WRITE MEMORY 偏移</translation>
    </message>
    <message>
        <source>data = %1</source>
        <translation>資料 = %1</translation>
    </message>
    <message>
        <source>Any data value</source>
        <translation>任意資料值</translation>
    </message>
    <message>
        <source>DTR1 = %1</source>
        <translation>DTR1 = %1</translation>
    </message>
    <message>
        <source>Any DTR1 value</source>
        <translation>任意 DTR1 值</translation>
    </message>
    <message>
        <source>DTR0 = %1</source>
        <translation>DTR0 = %1</translation>
    </message>
    <message>
        <source>Any DTR0 value</source>
        <translation>任意 DTR0 值</translation>
    </message>
    <message>
        <source>DTR2 = %1</source>
        <translation>DTR2 = %1</translation>
    </message>
    <message>
        <source>Any DTR2 value</source>
        <translation>任意 DTR2 值</translation>
    </message>
    <message>
        <source>Arc power level = %1</source>
        <translation>Arc power 等級 = %1</translation>
    </message>
    <message>
        <source>Any arc power</source>
        <translation>任意 arc power</translation>
    </message>
</context>
<context>
    <name>DALI_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>DALI</source>
        <translation>DALI</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Trig Data</source>
        <translation>觸發資料</translation>
    </message>
    <message>
        <source>DaliLow</source>
        <translation>DaliLow</translation>
    </message>
    <message>
        <source>Chk Frame</source>
        <translation>檢查訊框</translation>
    </message>
    <message>
        <source>cbChkIdleF</source>
        <translation>cbChkIdleF</translation>
    </message>
    <message>
        <source>cbChkIdleB</source>
        <translation>cbChkIdleB</translation>
    </message>
</context>
<context>
    <name>DP_AUX_TrigObjWidget</name>
    <message>
        <source>Request</source>
        <translation>請求</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>回應</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Custome</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>CMD</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>長度</translation>
    </message>
    <message>
        <source>ADDRESS</source>
        <translation>ADDRESS</translation>
    </message>
    <message>
        <source>LENGTH</source>
        <translation>LENGTH</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATA</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Any length</source>
        <translation>任意長度</translation>
    </message>
    <message>
        <source>XXXXXh Any address</source>
        <translation>XXXXXh 任意位址</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
</context>
<context>
    <name>DP_AUX_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>DP_AUX Port</source>
        <translation>DP_AUX 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>DP_Aux</source>
        <translation>DP_Aux</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
    <message>
        <source>KHz</source>
        <translation>KHz</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>SOF(Source)</source>
        <translation>SOF(Source)</translation>
    </message>
    <message>
        <source>EOF(Source)</source>
        <translation>EOF(Source)</translation>
    </message>
    <message>
        <source>SOF(Sink)</source>
        <translation>SOF(Sink)</translation>
    </message>
    <message>
        <source>EOF(Sink)</source>
        <translation>EOF(Sink)</translation>
    </message>
    <message>
        <source>No Reply</source>
        <translation>無回應</translation>
    </message>
</context>
<context>
    <name>DUZ3_PacketEditor</name>
    <message>
        <source>Packet Types</source>
        <translation>封包類型</translation>
    </message>
    <message>
        <source>Error Settings</source>
        <translation>錯誤設定</translation>
    </message>
</context>
<context>
    <name>DUZ3_TrigObjWidget</name>
    <message>
        <source>Trigger on SVD Packet</source>
        <translation>觸發於 SVD 封包</translation>
    </message>
    <message>
        <source>Trigger on SVT Packet</source>
        <translation>觸發於 SVT 封包</translation>
    </message>
</context>
<context>
    <name>DUZ3_TrigSVD</name>
    <message>
        <source>SVD Packet</source>
        <translation>SVD 封包</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>VID</source>
        <translation>VID</translation>
    </message>
    <message>
        <source>PSI</source>
        <translation>PSI</translation>
    </message>
    <message>
        <source>Mfg.</source>
        <translation>製造商</translation>
    </message>
    <message>
        <source>Reg. Offset</source>
        <translation>暫存器偏移</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Reg. Type</source>
        <translation>暫存器類型</translation>
    </message>
    <message>
        <source>Global Cmd</source>
        <translation>全域命令</translation>
    </message>
    <message>
        <source>The Invalid Input of Register Offset!!</source>
        <translation>暫存器偏移輸入無效！！</translation>
    </message>
</context>
<context>
    <name>DUZ3_TrigSVT</name>
    <message>
        <source>SVT Packet</source>
        <translation>SVT 封包</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Reg. Idx</source>
        <translation>暫存器索引</translation>
    </message>
    <message>
        <source>Tele. Data</source>
        <translation>遙測資料</translation>
    </message>
    <message>
        <source>Mfg.</source>
        <translation>製造商</translation>
    </message>
    <message>
        <source>Reg. Offset</source>
        <translation>暫存器偏移</translation>
    </message>
    <message>
        <source>Reg. Data</source>
        <translation>暫存器資料</translation>
    </message>
    <message>
        <source>ACK Resp.</source>
        <translation>ACK 回應</translation>
    </message>
    <message>
        <source>The InValid Input of Register Offset!!</source>
        <translation>暫存器偏移輸入無效！！</translation>
    </message>
</context>
<context>
    <name>DUZ3_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>SVC</source>
        <translation>SVC</translation>
    </message>
    <message>
        <source>SVD</source>
        <translation>SVD</translation>
    </message>
    <message>
        <source>SVT</source>
        <translation>SVT</translation>
    </message>
    <message>
        <source>Startup Settings</source>
        <translation>啟動設定</translation>
    </message>
    <message>
        <source>Enable CRC Ver.</source>
        <translation>啟用 CRC 版本</translation>
    </message>
    <message>
        <source>Voltage Type</source>
        <translation>電壓類型</translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation>類型 1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <translation>類型 2</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>SVD Start</source>
        <translation>SVD 開始</translation>
    </message>
    <message>
        <source>SVD End</source>
        <translation>SVD 結束</translation>
    </message>
    <message>
        <source>SVT Start</source>
        <translation>SVT 開始</translation>
    </message>
    <message>
        <source>SVT End</source>
        <translation>SVT 結束</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>SVD Packet Error</source>
        <translation>SVD 封包錯誤</translation>
    </message>
    <message>
        <source>SVD CRC Error</source>
        <translation>SVD CRC 錯誤</translation>
    </message>
    <message>
        <source>SVT Packet Error</source>
        <translation>SVT 封包錯誤</translation>
    </message>
    <message>
        <source>SVT CRC Error</source>
        <translation>SVT CRC 錯誤</translation>
    </message>
    <message>
        <source>Check CLK Cycles</source>
        <translation>檢查 CLK 週期數</translation>
    </message>
</context>
<context>
    <name>DataGenSetting</name>
    <message>
        <source>Signal On</source>
        <translation>訊號於</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>振幅</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
</context>
<context>
    <name>DecodeSetting</name>
    <message>
        <source>Decode Settings</source>
        <translation>解碼設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Display Value Type</source>
        <translation>顯示數值類型</translation>
    </message>
    <message>
        <source>Bus Decode</source>
        <translation>匯流排解碼</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DsoDisplay</name>
    <message>
        <source>Analyzing...</source>
        <translation>分析中...</translation>
    </message>
    <message>
        <source>Decoder suspended by user</source>
        <translation>解碼已由使用者暫停</translation>
    </message>
    <message>
        <source>Analysis Error!!</source>
        <translation>分析錯誤!!</translation>
    </message>
    <message>
        <source>No Waveform!!</source>
        <translation>無波形!!</translation>
    </message>
</context>
<context>
    <name>DvmDlg</name>
    <message>
        <source>Digital Voltmeter / Frequency Counter</source>
        <translation>數位電壓表 / 頻率計</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Max.</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>Min.</source>
        <translation>最小</translation>
    </message>
    <message>
        <source>Avg.</source>
        <translation>平均</translation>
    </message>
</context>
<context>
    <name>EVAdvancedSettings</name>
    <message>
        <source>EV Advanced Settings</source>
        <translation>EV 進階設定</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Clock Count / Bit Rate: </source>
        <translation>時脈數 / 位元率： </translation>
    </message>
    <message>
        <source>500 clocks</source>
        <translation>500 clocks</translation>
    </message>
    <message>
        <source>Duration of a Single Capture:</source>
        <translation>單次擷取時間：</translation>
    </message>
    <message>
        <source>5 ms</source>
        <translation>5 ms</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Clock Count / Bit Rate:</source>
        <translation>時脈數 / 位元率：</translation>
    </message>
    <message>
        <source> clocks</source>
        <translation> clocks</translation>
    </message>
    <message>
        <source>( Range =  50~12000)</source>
        <translation>( 範圍 =  50~12000)</translation>
    </message>
</context>
<context>
    <name>EVAdvancedSettings_UI</name>
    <message>
        <source> clocks</source>
        <translation> clocks</translation>
    </message>
</context>
<context>
    <name>EVI2C_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>先前的設定已變更。
是否要以預設值覆寫設定？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Address Mode</source>
        <translation>位址模式</translation>
    </message>
    <message>
        <source>7-bit Addressing</source>
        <translation>7-bit 定址</translation>
    </message>
    <message>
        <source>8-bit Addressing (Including R/W in Address)</source>
        <translation>8-bit 定址 (位址含 R/W)</translation>
    </message>
    <message>
        <source>10-bit Addressing</source>
        <translation>10-bit 定址</translation>
    </message>
    <message>
        <source>Enable Clock Stretching</source>
        <translation>啟用 Clock Stretching</translation>
    </message>
</context>
<context>
    <name>EVI2C_EVParam</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>先前的設定已變更。
是否要以預設值覆寫設定？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Customized EV Parameter:</source>
        <translation>自訂 EV 參數：</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消選取</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
</context>
<context>
    <name>EVI2C_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>SCL:</source>
        <translation>SCL:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>x10</source>
        <translation>x10</translation>
    </message>
    <message>
        <source>Direct-in</source>
        <translation>直接輸入</translation>
    </message>
    <message>
        <source>SDA:</source>
        <translation>SDA:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Speed Mode</source>
        <translation>速度模式</translation>
    </message>
    <message>
        <source>Standard Mode ( Max: 100Kbit/s )</source>
        <translation>Standard Mode ( 最高：100Kbit/s )</translation>
    </message>
    <message>
        <source>Fast Mode ( Max: 400Kbit/s)</source>
        <translation>Fast Mode ( 最高：400Kbit/s)</translation>
    </message>
    <message>
        <source>Fast Mode + ( Max: 1Mbit/s )</source>
        <translation>Fast Mode + ( 最高：1Mbit/s )</translation>
    </message>
    <message>
        <source>High Speed Mode ( Max: 3.4Mbit/s )</source>
        <translation>High Speed Mode ( 最高：3.4Mbit/s )</translation>
    </message>
    <message>
        <source>Cb Value=</source>
        <translation>Cb 值=</translation>
    </message>
    <message>
        <source>100pf (Max.)</source>
        <translation>100pf (最大)</translation>
    </message>
    <message>
        <source>400pf</source>
        <translation>400pf</translation>
    </message>
    <message>
        <source>HS-Mode start reserved address(8-bit addressing) : </source>
        <translation>HS-Mode 起始保留位址(8-bit 定址)： </translation>
    </message>
    <message>
        <source>Start value select:</source>
        <translation>起始值選擇：</translation>
    </message>
    <message>
        <source>Default (0000 1XXX)</source>
        <translation>預設 (0000 1XXX)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Value(binary):</source>
        <translation>數值(二進位)：</translation>
    </message>
    <message>
        <source>Ultra Fast Mode ( Max 5Mbit/s )</source>
        <translation>Ultra Fast Mode ( 最高 5Mbit/s )</translation>
    </message>
    <message>
        <source>Customized Speed</source>
        <translation>自訂速度</translation>
    </message>
    <message>
        <source> Kbit/s</source>
        <translation> Kbit/s</translation>
    </message>
    <message>
        <source>Frame Filter:</source>
        <translation>訊框篩選：</translation>
    </message>
    <message>
        <source>Write &amp; Read</source>
        <translation>寫入與讀取</translation>
    </message>
    <message>
        <source>Write Only</source>
        <translation>僅寫入</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>僅讀取</translation>
    </message>
    <message>
        <source>Analysis Targets: </source>
        <translation>分析對象： </translation>
    </message>
    <message>
        <source>All Nodes(Controller &amp; Targets)</source>
        <translation>所有節點(Controller 與 Targets)</translation>
    </message>
    <message>
        <source>Controller Only</source>
        <translation>僅 Controller</translation>
    </message>
    <message>
        <source>All Targets</source>
        <translation>所有 Targets</translation>
    </message>
    <message>
        <source>Single Target</source>
        <translation>單一 Target</translation>
    </message>
    <message>
        <source>0x</source>
        <translation>0x</translation>
    </message>
</context>
<context>
    <name>EVI2C_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>先前的設定已變更。
是否要以預設值覆寫設定？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>封包觸發僅適用於 CH1~CH4(主裝置)</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>觸發設定</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>位址：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Write/Read:</source>
        <translation>寫入/讀取：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>ACK/NACK</source>
        <translation>ACK/NACK</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source> Bytes</source>
        <translation> Bytes</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
</context>
<context>
    <name>EVI2S_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>資料格式</translation>
    </message>
    <message>
        <source>Bit Order</source>
        <translation>位元順序</translation>
    </message>
    <message>
        <source>MSB First</source>
        <translation>MSB First</translation>
    </message>
    <message>
        <source>LSB First</source>
        <translation>LSB First</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source> bits</source>
        <translation> bits</translation>
    </message>
</context>
<context>
    <name>EVI2S_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVI2S_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
</context>
<context>
    <name>EVI2S_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>圖樣</translation>
    </message>
    <message>
        <source>Value &lt;</source>
        <translation>數值 &lt;</translation>
    </message>
    <message>
        <source>&lt; Value &lt;</source>
        <translation>&lt; 數值 &lt;</translation>
    </message>
    <message>
        <source> OR  Value &gt;</source>
        <translation> 或  數值 &gt;</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>持續時間</translation>
    </message>
    <message>
        <source> frame(s)</source>
        <translation> 幀</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>兩者</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
</context>
<context>
    <name>EVI3C_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation>裝置組態</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
</context>
<context>
    <name>EVI3C_Device</name>
    <message>
        <source>Device Configuration</source>
        <translation>裝置組態</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>裝置類型</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Static Address (h)</source>
        <translation>靜態位址 (h)</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>EVI3C_EVParam</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>先前的設定已變更。
是否要以預設值覆寫設定？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Customized EV Parameter:</source>
        <translation>自訂 EV 參數：</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消選取</translation>
    </message>
    <message>
        <source>Time (When Communicating With I2C Legacy Devices)</source>
        <translation>時間 (與 I2C Legacy 裝置通訊時)</translation>
    </message>
    <message>
        <source>Time (Open Drain)</source>
        <translation>時間 (Open Drain)</translation>
    </message>
    <message>
        <source>Time (Push-Pull)</source>
        <translation>時間 (Push-Pull)</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
</context>
<context>
    <name>EVI3C_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Working Voltage(V&lt;span style=&quot; vertical-align:sub;&quot;&gt;DD&lt;/span&gt;):&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;工作電壓(V&lt;span style=&quot; vertical-align:sub;&quot;&gt;DD&lt;/span&gt;)：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Frame Filter:</source>
        <translation>訊框篩選：</translation>
    </message>
    <message>
        <source>Write &amp; Read</source>
        <translation>寫入與讀取</translation>
    </message>
    <message>
        <source>Write Only</source>
        <translation>僅寫入</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>僅讀取</translation>
    </message>
    <message>
        <source>Speed Mode</source>
        <translation>速度模式</translation>
    </message>
    <message>
        <source>Customized Speed</source>
        <translation>自訂速度</translation>
    </message>
    <message>
        <source> Kbps</source>
        <translation> Kbps</translation>
    </message>
    <message>
        <source>Bus Configuration</source>
        <translation>匯流排組態</translation>
    </message>
    <message>
        <source>Communicating with I2C Legacy Device</source>
        <translation>與 I2C Legacy 裝置通訊</translation>
    </message>
</context>
<context>
    <name>EVI3C_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>封包觸發僅適用於 CH1~CH4(主裝置)</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>位址：</translation>
    </message>
    <message>
        <source>Common Command Code (CCC):</source>
        <translation>Common Command Code (CCC)：</translation>
    </message>
</context>
<context>
    <name>EVPDM_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVPDM_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>PDM Clock Speed: </source>
        <translation>PDM 時脈速度： </translation>
    </message>
    <message>
        <source>KHz</source>
        <translation>KHz</translation>
    </message>
</context>
<context>
    <name>EVRFFE_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Time (Full-Speed Operations)</source>
        <translation>時間 (全速操作)</translation>
    </message>
    <message>
        <source>Time (Half-Speed Data Response Operations)</source>
        <translation>時間 (半速資料回應操作)</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVRFFE_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>SCLK:</source>
        <translation>SCLK:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>SDATA:</source>
        <translation>SDATA:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Frequency Range</source>
        <translation>頻率範圍</translation>
    </message>
    <message>
        <source>Standard Frequency Range (32 kHz - 26 MHz)</source>
        <translation>標準頻率範圍 (32 kHz - 26 MHz)</translation>
    </message>
    <message>
        <source>Standard Frequency Range - 1/2 Sub-Rate  (32 kHz - 13 MHz)</source>
        <translation>標準頻率範圍 - 1/2 Sub-Rate  (32 kHz - 13 MHz)</translation>
    </message>
    <message>
        <source>Extended Frequency Range (26 MHz - 52 MHz)</source>
        <translation>擴展頻率範圍 (26 MHz - 52 MHz)</translation>
    </message>
    <message>
        <source>Extended Frequency Range - 1/2 Sub-Rate (26 MHz - 39 MHz)</source>
        <translation>擴展頻率範圍 - 1/2 Sub-Rate (26 MHz - 39 MHz)</translation>
    </message>
    <message>
        <source>Test Point</source>
        <translation>測試點</translation>
    </message>
    <message>
        <source>BOM (Bus Owner Master)</source>
        <translation>BOM (Bus Owner Master)</translation>
    </message>
    <message>
        <source>Slave or non-BOM</source>
        <translation>Slave 或 non-BOM</translation>
    </message>
    <message>
        <source>Read Operation</source>
        <translation>讀取操作</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>sRead - Synchronous Read</source>
        <translation>sRead - 同步讀取</translation>
    </message>
</context>
<context>
    <name>EVRFFE_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Command Sequence</source>
        <translation>命令序列</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>Slave Address:</source>
        <translation>Slave 位址：</translation>
    </message>
    <message>
        <source>Register Address (Lower):</source>
        <translation>暫存器位址 (低)：</translation>
    </message>
    <message>
        <source>Register Address (Upper):</source>
        <translation>暫存器位址 (高)：</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Data %1</source>
        <translation>資料 %1</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address Mode</source>
        <translation>位址模式</translation>
    </message>
    <message>
        <source>7-bit Addressing</source>
        <translation>7-bit 定址</translation>
    </message>
    <message>
        <source>8-bit Addressing (Including R/W in Address)</source>
        <translation>8-bit 定址 (位址含 R/W)</translation>
    </message>
    <message>
        <source>Startup Settings</source>
        <translation>啟動設定</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>裝置</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>SMBUS CLK:</source>
        <translation>SMBUS CLK:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>SMBUS DAT:</source>
        <translation>SMBUS DAT:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>SMBus Specification:</source>
        <translation>SMBus 規格：</translation>
    </message>
    <message>
        <source>Selects the electrical timing and voltage thresholds used for validation.</source>
        <translation>選擇驗證所用的電氣時序與電壓臨界值。</translation>
    </message>
    <message>
        <source>Speed Mode</source>
        <translation>速度模式</translation>
    </message>
    <message>
        <source>Standard Mode ( Max: 100Kbit/s )</source>
        <translation>Standard Mode ( 最高：100Kbit/s )</translation>
    </message>
    <message>
        <source>Fast Mode ( Max: 400Kbit/s)</source>
        <translation>Fast Mode ( 最高：400Kbit/s)</translation>
    </message>
    <message>
        <source>Fast Mode + ( Max: 1Mbit/s )</source>
        <translation>Fast Mode + ( 最高：1Mbit/s )</translation>
    </message>
    <message>
        <source>High Speed Mode ( Max: 3.4Mbit/s )</source>
        <translation>High Speed Mode ( 最高：3.4Mbit/s )</translation>
    </message>
    <message>
        <source>Cb Value=</source>
        <translation>Cb 值=</translation>
    </message>
    <message>
        <source>Customized Speed</source>
        <translation>自訂速度</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>封包觸發僅適用於 CH1~CH4(主裝置)</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>觸發設定</translation>
    </message>
    <message>
        <source>7-bit Address:</source>
        <translation>7-bit 位址：</translation>
    </message>
    <message>
        <source>Write/Read:</source>
        <translation>寫入/讀取：</translation>
    </message>
    <message>
        <source>7-bit Address</source>
        <translation>7-bit 位址</translation>
    </message>
    <message>
        <source>8-bit Address(Include R/W)</source>
        <translation>8-bit 位址(含 R/W)</translation>
    </message>
</context>
<context>
    <name>EVSPI_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Chip Select Edge</source>
        <translation>晶片選擇邊緣</translation>
    </message>
    <message>
        <source>SDI Edge</source>
        <translation>SDI 邊緣</translation>
    </message>
    <message>
        <source>SDO Edge</source>
        <translation>SDO 邊緣</translation>
    </message>
    <message>
        <source>Frame Guard Time</source>
        <translation>訊框保護時間</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>資料格式</translation>
    </message>
    <message>
        <source>Bit Order</source>
        <translation>位元順序</translation>
    </message>
    <message>
        <source>Word Size</source>
        <translation>字組大小</translation>
    </message>
    <message>
        <source> bits</source>
        <translation> bits</translation>
    </message>
    <message>
        <source>Data Valid From SCLK</source>
        <translation>SCLK 後資料有效</translation>
    </message>
    <message>
        <source>S/R Clock</source>
        <translation>S/R 時脈</translation>
    </message>
</context>
<context>
    <name>EVSPI_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVSPI_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Clock Speed:</source>
        <translation>時脈速度：</translation>
    </message>
    <message>
        <source> kHz</source>
        <translation> kHz</translation>
    </message>
    <message>
        <source>Threshold Settings</source>
        <translation>臨界值設定</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Referenced Voltage Value (Rise/Fall Edge Only]):</source>
        <translation>參考電壓值 (僅上升/下降緣])：</translation>
    </message>
    <message>
        <source>High Voltage Percent</source>
        <translation>高電壓百分比</translation>
    </message>
    <message>
        <source>Low Voltage Percent</source>
        <translation>低電壓百分比</translation>
    </message>
    <message>
        <source>Referenced Voltage Value:</source>
        <translation>參考電壓值：</translation>
    </message>
</context>
<context>
    <name>EVSPI_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>封包觸發僅適用於 CH1~CH4(主裝置)</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Data Pin:</source>
        <translation>資料腳位：</translation>
    </message>
    <message>
        <source>Data Output Delay:</source>
        <translation>資料輸出延遲：</translation>
    </message>
    <message>
        <source> ns</source>
        <translation> ns</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Data %1</source>
        <translation>資料 %1</translation>
    </message>
</context>
<context>
    <name>EVSPMI_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>4-wire SPI</source>
        <translation>4 線 SPI</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>資料格式</translation>
    </message>
</context>
<context>
    <name>EVSPMI_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVSPMI_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>SCLK:</source>
        <translation>SCLK:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>SDATA:</source>
        <translation>SDATA:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作電壓(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>High Speed (HS) Device</source>
        <translation>High Speed (HS) 裝置</translation>
    </message>
    <message>
        <source>Low Speed (LS) Device</source>
        <translation>Low Speed (LS) 裝置</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>Analysis Scope</source>
        <translation>分析範圍</translation>
    </message>
    <message>
        <source>Test Signals:</source>
        <translation>測試訊號：</translation>
    </message>
    <message>
        <source>SCLK</source>
        <translation>SCLK</translation>
    </message>
    <message>
        <source>SDATA</source>
        <translation>SDATA</translation>
    </message>
    <message>
        <source>Show only Slave Address:</source>
        <translation>僅顯示 Slave 位址：</translation>
    </message>
    <message>
        <source>SA value:</source>
        <translation>SA 值：</translation>
    </message>
    <message>
        <source>Target Slave Address (SA)</source>
        <translation>目標 Slave 位址 (SA)</translation>
    </message>
    <message>
        <source>The address filter uses the command target SA, not the arbitration SA.</source>
        <translation>位址篩選使用命令的目標 SA，而非仲裁 SA。</translation>
    </message>
    <message>
        <source>Only transactions for this target Slave Address are shown in Detail and HTML reports. Clear the check box to show all addresses.</source>
        <translation>詳細資料與 HTML 報告只顯示此目標 Slave 位址的交易。取消勾選即可顯示所有位址。</translation>
    </message>
    <message>
        <source>Register value:</source>
        <translation>暫存器值：</translation>
    </message>
</context>
<context>
    <name>EVSPMI_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Command Sequence</source>
        <translation>命令序列</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>Slave Address:</source>
        <translation>Slave 位址：</translation>
    </message>
    <message>
        <source>Register Address:</source>
        <translation>暫存器位址：</translation>
    </message>
    <message>
        <source>Register Address (Upper):</source>
        <translation>暫存器位址 (高)：</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Data %1</source>
        <translation>資料 %1</translation>
    </message>
</context>
<context>
    <name>EVSettings_UI</name>
    <message>
        <source>Electrical Validation</source>
        <translation>電氣驗證</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解碼</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>驗證</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Mirel EV Files</source>
        <translation>Mirel EV 檔案</translation>
    </message>
    <message>
        <source>JSON Files</source>
        <translation>JSON 檔案</translation>
    </message>
    <message>
        <source>Import EV Settings</source>
        <translation>匯入 EV 設定</translation>
    </message>
    <message>
        <source>Load File Error</source>
        <translation>載入檔案錯誤</translation>
    </message>
    <message>
        <source>File format Error!</source>
        <translation>檔案格式錯誤！</translation>
    </message>
    <message>
        <source>Export EV Settings</source>
        <translation>匯出 EV 設定</translation>
    </message>
    <message>
        <source>Unable to export the EV settings to &quot;%1&quot;.
%2</source>
        <translation>無法將 EV 設定匯出至「%1」。
%2</translation>
    </message>
</context>
<context>
    <name>EVUART_Decode</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>先前的設定已變更。
是否要以預設值覆寫設定？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>極性</translation>
    </message>
    <message>
        <source>Idle High</source>
        <translation>閒置為高</translation>
    </message>
    <message>
        <source>Idle Low</source>
        <translation>閒置為低</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>同位元</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>舊版</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶數</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>停止位元</translation>
    </message>
    <message>
        <source>MSB First</source>
        <translation>MSB First</translation>
    </message>
    <message>
        <source>Invert Bits</source>
        <translation>位元反相</translation>
    </message>
    <message>
        <source>Report Size:</source>
        <translation>報告大小：</translation>
    </message>
</context>
<context>
    <name>EVUART_EVParam</name>
    <message>
        <source>Baud Rate</source>
        <translation>鮑率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
</context>
<context>
    <name>EVUART_General</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>資料：</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探棒設定：</translation>
    </message>
    <message>
        <source>Voltage High(V&lt;sub&gt;High&lt;/sub&gt;):</source>
        <translation>高電壓(V&lt;sub&gt;High&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Voltage Low(V&lt;sub&gt;Low&lt;/sub&gt;):</source>
        <translation>低電壓(V&lt;sub&gt;Low&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Sample Rate: </source>
        <translation>取樣率： </translation>
    </message>
    <message>
        <source>Auto Detect</source>
        <translation>自動偵測</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>鮑率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
</context>
<context>
    <name>EVUART_Trigger</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>先前的設定已變更。
是否要以預設值覆寫設定？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>封包觸發僅適用於 CH1~CH4(主裝置)</translation>
    </message>
</context>
<context>
    <name>EnvSettingDlg</name>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>General</source>
        <translation>一般</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>快捷鍵</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Timing Value</source>
        <translation>時間值</translation>
    </message>
    <message>
        <source>Logic Value</source>
        <translation>邏輯值</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Timing Value (Without Unit)</source>
        <translation>時間值 (不含單位)</translation>
    </message>
    <message>
        <source>Same as origin</source>
        <translation>與原始相同</translation>
    </message>
    <message>
        <source>Change by channel</source>
        <translation>依通道變更</translation>
    </message>
    <message>
        <source>No Decode and Waveform Display</source>
        <translation>不解碼且不顯示波形</translation>
    </message>
    <message>
        <source>Apply Decode and Waveform Display (1s Gap)</source>
        <translation>套用解碼與波形顯示 (間隔 1s)</translation>
    </message>
    <message>
        <source>Apply Decode and Waveform Display (2s Gap)</source>
        <translation>套用解碼與波形顯示 (間隔 2s)</translation>
    </message>
    <message>
        <source>Apply Decode and Waveform Display (5s Gap)</source>
        <translation>套用解碼與波形顯示 (間隔 5s)</translation>
    </message>
    <message>
        <source>Show Timing Info.</source>
        <translation>顯示時間資訊</translation>
    </message>
    <message>
        <source>Show Timing With Date Time Info.</source>
        <translation>顯示含日期時間的時間資訊</translation>
    </message>
    <message>
        <source>Show Sample Count</source>
        <translation>顯示取樣數</translation>
    </message>
    <message>
        <source>Show Timing Info (Begin at 0s)</source>
        <translation>顯示時間資訊 (從 0s 開始)</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>16</source>
        <translation>16</translation>
    </message>
    <message>
        <source>24</source>
        <translation>24</translation>
    </message>
    <message>
        <source>32</source>
        <translation>32</translation>
    </message>
    <message>
        <source>1024</source>
        <translation>1024</translation>
    </message>
    <message>
        <source>2048</source>
        <translation>2048</translation>
    </message>
    <message>
        <source>4096</source>
        <translation>4096</translation>
    </message>
    <message>
        <source>8192</source>
        <translation>8192</translation>
    </message>
    <message>
        <source>16384</source>
        <translation>16384</translation>
    </message>
    <message>
        <source>32768</source>
        <translation>32768</translation>
    </message>
    <message>
        <source>65536</source>
        <translation>65536</translation>
    </message>
</context>
<context>
    <name>FFTReport</name>
    <message>
        <source>Frequence</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Magnitude(%1)</source>
        <translation>幅度(%1)</translation>
    </message>
    <message>
        <source>Degree(%1)</source>
        <translation>角度(%1)</translation>
    </message>
</context>
<context>
    <name>FontSettingDlg</name>
    <message>
        <source>Font Settings</source>
        <translation>字型設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FontSettingModel</name>
    <message>
        <source>Text Position</source>
        <translation>文字位置</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>字型</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
</context>
<context>
    <name>GetDecoderSettingDlg</name>
    <message>
        <source>Synchronize Settings From Decoder</source>
        <translation>從解碼器同步設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Label Name</source>
        <translation>標籤名稱</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解碼</translation>
    </message>
</context>
<context>
    <name>HIDoverI2C_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>R/W</source>
        <translation>R/W</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
</context>
<context>
    <name>HIDoverI2C_Trigger</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>I2C Port</source>
        <translation>I2C 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>SCL</source>
        <translation>SCL</translation>
    </message>
    <message>
        <source>SDA</source>
        <translation>SDA</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>Clause Trigger</source>
        <translation>條件觸發</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>I2CAddressEditors</name>
    <message>
        <source>7-Bit Addressing</source>
        <translation>7-Bit 定址</translation>
    </message>
    <message>
        <source>8-Bit Addressing (Include R/W)</source>
        <translation>8-Bit 定址 (含 R/W)</translation>
    </message>
    <message>
        <source>10-Bit Addressing</source>
        <translation>10-Bit 定址</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
</context>
<context>
    <name>I2C_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>R/W</source>
        <translation>R/W</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
</context>
<context>
    <name>I2C_Trigger</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>I2C Port</source>
        <translation>I2C 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>SCK</source>
        <translation>SCK</translation>
    </message>
    <message>
        <source>SDA</source>
        <translation>SDA</translation>
    </message>
    <message>
        <source>Timing Violation</source>
        <translation>時序違規</translation>
    </message>
    <message>
        <source>Clock Stretching</source>
        <translation>Clock Stretching</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>Clause Trigger</source>
        <translation>條件觸發</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Timing Violation Settings</source>
        <translation>時序違規設定</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 設定</translation>
    </message>
</context>
<context>
    <name>I2S_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>位元</translation>
    </message>
    <message>
        <source>Full Scale Voltage</source>
        <translation>滿刻度電壓</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>Data Match</source>
        <translation>資料符合</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>突波</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>靜音</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>削波</translation>
    </message>
    <message>
        <source>Timing Violation</source>
        <translation>時序違規</translation>
    </message>
    <message>
        <source>Data Trigger</source>
        <translation>資料觸發</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>兩者</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Pattern Unit</source>
        <translation>圖樣單位</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>圖樣</translation>
    </message>
    <message>
        <source>In Range</source>
        <translation>範圍內</translation>
    </message>
    <message>
        <source>Not In Range</source>
        <translation>範圍外</translation>
    </message>
    <message>
        <source>Duration (# of frames)</source>
        <translation>持續時間 (訊框數)</translation>
    </message>
    <message>
        <source>Timing Violation Check</source>
        <translation>時序違規檢查</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>預設設定</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Slave</source>
        <translation>Slave</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>SCK Period Min.</source>
        <translation>SCK 週期最小值</translation>
    </message>
    <message>
        <source>SCK Period Max.</source>
        <translation>SCK 週期最大值</translation>
    </message>
    <message>
        <source>SCK High Duty Min.</source>
        <translation>SCK 高電位工作週期最小值</translation>
    </message>
    <message>
        <source>SCK Low Duty Min.</source>
        <translation>SCK 低電位工作週期最小值</translation>
    </message>
    <message>
        <source>Setup Time</source>
        <translation>Setup Time</translation>
    </message>
    <message>
        <source>Hold Time</source>
        <translation>Hold Time</translation>
    </message>
    <message>
        <source>Pass Count: </source>
        <translation>通過次數： </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Noise Floor</source>
        <translation>雜訊底限</translation>
    </message>
    <message>
        <source>Clip Level</source>
        <translation>削波準位</translation>
    </message>
    <message>
        <source>Delta Threshold</source>
        <translation>差值臨界值</translation>
    </message>
</context>
<context>
    <name>I3C_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>R/W</source>
        <translation>R/W</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Common Command Code / Transition Bit </source>
        <translation>Common Command Code / Transition Bit </translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>HDR Data</source>
        <translation>HDR 資料</translation>
    </message>
    <message>
        <source>Word(s)</source>
        <translation>Word</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Preamble</translation>
    </message>
    <message>
        <source>Payload</source>
        <translation>Payload</translation>
    </message>
    <message>
        <source>Data (ENTDAA)</source>
        <translation>資料 (ENTDAA)</translation>
    </message>
</context>
<context>
    <name>I3C_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>I2C Port</source>
        <translation>I2C 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>Timing Violation</source>
        <translation>時序違規</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>同位元</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Preamble</translation>
    </message>
    <message>
        <source>Read DDR NACK</source>
        <translation>Read DDR NACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>Timing Violation Settings</source>
        <translation>時序違規設定</translation>
    </message>
</context>
<context>
    <name>JxAbout</name>
    <message>
        <source>About </source>
        <translation>關於 </translation>
    </message>
    <message>
        <source>Device Infomation:</source>
        <translation>裝置資訊：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Copyright %1 %2 %3. %4</source>
        <translation>Copyright %1 %2 %3. %4</translation>
    </message>
    <message>
        <source>Mirel Technologies</source>
        <translation>Mirel Technologies</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>版權所有。</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>JxEVDetailDialog</name>
    <message>
        <source>Detail</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Detail Name:</source>
        <translation>詳細資料名稱：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Save to CSV...</source>
        <translation>儲存為 CSV...</translation>
    </message>
    <message>
        <source>Mark to exclude</source>
        <translation>標記為排除</translation>
    </message>
    <message>
        <source>Unmark</source>
        <translation>取消標記</translation>
    </message>
    <message>
        <source>Save EV Detail Report</source>
        <translation>儲存 EV 詳細報告</translation>
    </message>
    <message>
        <source>Failed to save the report to CSV.</source>
        <translation>無法將報告儲存為 CSV。</translation>
    </message>
    <message>
        <source>Save EV Detail Report to CSV</source>
        <translation>將 EV 詳細報告儲存為 CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
</context>
<context>
    <name>JxEVHtmlReport</name>
    <message>
        <source>Save as Html</source>
        <translation>另存為 Html</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>報告標題</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>儲存設定</translation>
    </message>
    <message>
        <source>Save Html as:</source>
        <translation>Html 儲存為：</translation>
    </message>
    <message>
        <source>Uncombined</source>
        <translation>不合併</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>合併</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>設定使用者標誌</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他使用者資訊</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>Electrical Validation Report</source>
        <translation>電氣驗證報告</translation>
    </message>
    <message>
        <source>Export Modified report (after Re-Analysis)</source>
        <translation>匯出修改後的報告 (重新分析後)</translation>
    </message>
    <message>
        <source>Save as Html Report</source>
        <translation>另存為 Html 報告</translation>
    </message>
    <message>
        <source>Html Files(*.html)</source>
        <translation>Html 檔案(*.html)</translation>
    </message>
    <message>
        <source>Load User Image</source>
        <translation>載入使用者圖片</translation>
    </message>
    <message>
        <source>JPEG File(*.jpg);;PNG File(*.png)</source>
        <translation>JPEG 檔案(*.jpg);;PNG 檔案(*.png)</translation>
    </message>
</context>
<context>
    <name>JxEVHtmlReport_Adv</name>
    <message>
        <source>Advance Settings</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>User-Defined Name</source>
        <translation>使用者定義名稱</translation>
    </message>
    <message>
        <source>Mag. Min</source>
        <translation>放大最小</translation>
    </message>
    <message>
        <source>Mag. Max</source>
        <translation>放大最大</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation>選擇：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>User Defined Name:</source>
        <translation>使用者定義名稱：</translation>
    </message>
    <message>
        <source>Magnification Minimum Image:</source>
        <translation>最小放大圖：</translation>
    </message>
    <message>
        <source>Magnification Maximum Image:</source>
        <translation>最大放大圖：</translation>
    </message>
</context>
<context>
    <name>JxEVHtmlReport_Detail</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>報告標題</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>儲存設定</translation>
    </message>
    <message>
        <source>Save Html as:</source>
        <translation>Html 儲存為：</translation>
    </message>
    <message>
        <source>Uncombined</source>
        <translation>不合併</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>合併</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>設定使用者標誌</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他使用者資訊</translation>
    </message>
    <message>
        <source>Select Waveform: </source>
        <translation>選擇波形： </translation>
    </message>
    <message>
        <source>Enter Numbers 1,2-5,6</source>
        <translation>輸入編號 1,2-5,6</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Select Pass</source>
        <translation>選擇通過</translation>
    </message>
    <message>
        <source>Select Fail</source>
        <translation>選擇失敗</translation>
    </message>
    <message>
        <source>Save as Html Report</source>
        <translation>另存為 Html 報告</translation>
    </message>
    <message>
        <source>Html Files(*.html)</source>
        <translation>Html 檔案(*.html)</translation>
    </message>
    <message>
        <source>Load User Logo</source>
        <translation>載入使用者標誌</translation>
    </message>
    <message>
        <source>Image(*.jpg *.png)</source>
        <translation>圖片(*.jpg *.png)</translation>
    </message>
</context>
<context>
    <name>JxEVMarkListPanel</name>
    <message>
        <source>Metric</source>
        <translation>度量</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
</context>
<context>
    <name>JxFFTSettings</name>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Display Name:</source>
        <translation>顯示名稱：</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Enable Peak Annotation</source>
        <translation>啟用峰值標註</translation>
    </message>
    <message>
        <source>Max Peak Count:</source>
        <translation>最大峰值數：</translation>
    </message>
    <message>
        <source>Vertical Unit For Peak:</source>
        <translation>峰值垂直單位：</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>刻度</translation>
    </message>
    <message>
        <source>Reference Level</source>
        <translation>參考準位</translation>
    </message>
    <message>
        <source>Scale Unit</source>
        <translation>刻度單位</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Center Freq</source>
        <translation>中心頻率</translation>
    </message>
    <message>
        <source>End</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>JxInputDialog</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>JxMathSettings</name>
    <message>
        <source>Math</source>
        <translation>數學運算</translation>
    </message>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Display Name:</source>
        <translation>顯示名稱：</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source> Stretch</source>
        <translation> 延展</translation>
    </message>
    <message>
        <source>SCALE</source>
        <translation>SCALE</translation>
    </message>
    <message>
        <source>POSITION</source>
        <translation>POSITION</translation>
    </message>
    <message>
        <source>+1.00 Scale</source>
        <translation>+1.00 刻度</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>電壓偏移</translation>
    </message>
    <message>
        <source>Input voltage offset value</source>
        <translation>輸入電壓偏移值</translation>
    </message>
</context>
<context>
    <name>JxMeasAdjustThresUI</name>
    <message>
        <source>Threshold Settings</source>
        <translation>臨界值設定</translation>
    </message>
    <message>
        <source>Threshold Value: </source>
        <translation>臨界值： </translation>
    </message>
    <message>
        <source>Unit: </source>
        <translation>單位： </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>JxMeasCountPage</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>臨界值： </translation>
    </message>
</context>
<context>
    <name>JxMeasCyclePage</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
    <message>
        <source>Threshold High:</source>
        <translation>高臨界值：</translation>
    </message>
    <message>
        <source>Threshold Low: </source>
        <translation>低臨界值： </translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>臨界值： </translation>
    </message>
    <message>
        <source>Start Edge</source>
        <translation>起始邊緣</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整個波形</translation>
    </message>
</context>
<context>
    <name>JxMeasEdgePage</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>臨界值： </translation>
    </message>
    <message>
        <source>Edge Type</source>
        <translation>邊緣類型</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>兩者</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Threshold High:</source>
        <translation>高臨界值：</translation>
    </message>
    <message>
        <source>Threshold Low: </source>
        <translation>低臨界值： </translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整個波形</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>單位：</translation>
    </message>
</context>
<context>
    <name>JxMeasEdit_UI</name>
    <message>
        <source>Edit Measurement</source>
        <translation>編輯量測</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>JxMeasLevelPage</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
</context>
<context>
    <name>JxMeasSettings</name>
    <message>
        <source>Measurement</source>
        <translation>量測</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>JxMeasShootPage</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>臨界值： </translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整個波形</translation>
    </message>
</context>
<context>
    <name>JxMeasTwoSourcePage</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Edge Pass Count</source>
        <translation>經過邊緣數</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一個</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一個</translation>
    </message>
    <message>
        <source>Start Edge</source>
        <translation>起始邊緣</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Source 2</source>
        <translation>來源 2</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>來源 1</translation>
    </message>
    <message>
        <source>Threshold High:</source>
        <translation>高臨界值：</translation>
    </message>
    <message>
        <source>Threshold Low: </source>
        <translation>低臨界值： </translation>
    </message>
    <message>
        <source>Edge Type:</source>
        <translation>邊緣類型：</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>兩者</translation>
    </message>
</context>
<context>
    <name>JxMessageBox</name>
    <message>
        <source>Don&apos;t remind me next time.</source>
        <translation>下次不再提醒。</translation>
    </message>
</context>
<context>
    <name>JxPwrSeqHtmlReportDlg</name>
    <message>
        <source>Save Power Sequence as Html </source>
        <translation>將電源時序另存為 Html </translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>報告標題</translation>
    </message>
    <message>
        <source>Power Sequence Report</source>
        <translation>電源時序報告</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>儲存設定</translation>
    </message>
    <message>
        <source>Save Html as:</source>
        <translation>Html 儲存為：</translation>
    </message>
    <message>
        <source>As uncombined files</source>
        <translation>不合併的檔案</translation>
    </message>
    <message>
        <source>As combined html file</source>
        <translation>合併的 html 檔案</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>設定使用者標誌</translation>
    </message>
    <message>
        <source>Include all waveform</source>
        <translation>包含所有波形</translation>
    </message>
    <message>
        <source>Save Range</source>
        <translation>儲存範圍</translation>
    </message>
    <message>
        <source>All Acquisition Waveform</source>
        <translation>所有擷取波形</translation>
    </message>
    <message>
        <source>Select Acquisition Waveform (ex: 1,3,4~7,8):</source>
        <translation>選擇擷取波形 (例：1,3,4~7,8)：</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他使用者資訊</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>選擇目錄</translation>
    </message>
    <message>
        <source>Load User Image</source>
        <translation>載入使用者圖片</translation>
    </message>
    <message>
        <source>JPEG File(*.jpg);;PNG File(*.png)</source>
        <translation>JPEG 檔案(*.jpg);;PNG 檔案(*.png)</translation>
    </message>
    <message>
        <source>Range Error</source>
        <translation>範圍錯誤</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Invalid Input Range: Extra &quot;~&quot; Symbol </source>
        <translation>輸入範圍無效：多餘的「~」符號 </translation>
    </message>
    <message>
        <source>Invalid Input Range: Symbol Invalid</source>
        <translation>輸入範圍無效：符號無效</translation>
    </message>
    <message>
        <source>Invalid Input Range: Out of Range</source>
        <translation>輸入範圍無效：超出範圍</translation>
    </message>
    <message>
        <source>Test Instrument Model</source>
        <translation>測試儀器型號</translation>
    </message>
    <message>
        <source>Test Instruments Serial Number</source>
        <translation>測試儀器序號</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>測試日期</translation>
    </message>
    <message>
        <source>S/W Version</source>
        <translation>軟體版本</translation>
    </message>
    <message>
        <source>Reference File Name</source>
        <translation>參考檔案名稱</translation>
    </message>
    <message>
        <source>Waveform Index</source>
        <translation>波形索引</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>說明：</translation>
    </message>
</context>
<context>
    <name>JxPwrSeqHtmlReportDlg_Adv</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Magnification</source>
        <translation>放大倍率</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation>選擇：</translation>
    </message>
    <message>
        <source>Magnification of Image:</source>
        <translation>圖片放大倍率：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
</context>
<context>
    <name>JxSaveLoadWaitDlg</name>
    <message>
        <source>Processing...</source>
        <translation>處理中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>儲存中</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>載入中</translation>
    </message>
</context>
<context>
    <name>JxVISAMonitorDlg</name>
    <message>
        <source>JxVISA Manager</source>
        <translation>JxVISA 管理員</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主機</translation>
    </message>
    <message>
        <source>TCP Server</source>
        <translation>TCP 伺服器</translation>
    </message>
    <message>
        <source>gRPC</source>
        <translation>gRPC</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>連接埠：</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>範本</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查詢</translation>
    </message>
    <message>
        <source>Command / Return Data</source>
        <translation>命令 / 回傳資料</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Unable to establish JxVISA host server on the specified port on this PC.</source>
        <translation>無法在此電腦的指定連接埠上建立 JxVISA 主機伺服器。</translation>
    </message>
    <message>
        <source>JxVISA Error</source>
        <translation>JxVISA 錯誤</translation>
    </message>
    <message>
        <source>TCP and gRPC clients can read, write and delete files only in the working folder and in the folders chosen for saving.</source>
        <translation>TCP 與 gRPC 用戶端只能讀取、寫入和刪除工作資料夾及所選儲存資料夾中的檔案。</translation>
    </message>
</context>
<context>
    <name>JxVISARPC</name>
    <message>
        <source>Library Version Error</source>
        <translation>程式庫版本錯誤</translation>
    </message>
    <message>
        <source>Load Library Error</source>
        <translation>載入程式庫錯誤</translation>
    </message>
    <message>
        <source>Internal Server Error</source>
        <translation>伺服器內部錯誤</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>沒有錯誤</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source> (%1)</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>LIN_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>同位元</translation>
    </message>
    <message>
        <source>Data Length</source>
        <translation>資料長度</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Byte %1</translation>
    </message>
</context>
<context>
    <name>LIN_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Data frame</source>
        <translation>資料訊框</translation>
    </message>
    <message>
        <source>Wake up frame</source>
        <translation>喚醒訊框</translation>
    </message>
    <message>
        <source>Sync frame</source>
        <translation>同步訊框</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>Sync error</source>
        <translation>同步錯誤</translation>
    </message>
    <message>
        <source>Parity error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Stop bit error</source>
        <translation>停止位元錯誤</translation>
    </message>
    <message>
        <source>Checksum error</source>
        <translation>Checksum 錯誤</translation>
    </message>
    <message>
        <source>Checksum mode</source>
        <translation>Checksum 模式</translation>
    </message>
    <message>
        <source>Classic</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>Enhanced</translation>
    </message>
    <message>
        <source>LIN Trigger</source>
        <translation>LIN 觸發</translation>
    </message>
    <message>
        <source>The data rate %1 bit/s is too low for the sample rate: a bit may last at most %2 samples.</source>
        <translation>資料速率 %1 bit/s 相對於取樣率過低：一個位元最多只能持續 %2 個取樣點。</translation>
    </message>
</context>
<context>
    <name>LPC_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Cycle Type</source>
        <translation>週期類型</translation>
    </message>
    <message>
        <source>Clk#</source>
        <translation>Clk#</translation>
    </message>
    <message>
        <source>Data Offset</source>
        <translation>資料偏移</translation>
    </message>
    <message>
        <source>Fix Offset</source>
        <translation>固定偏移</translation>
    </message>
</context>
<context>
    <name>LPC_Trigger</name>
    <message>
        <source>Falling Edge</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Clock Edge</source>
        <translation>時脈邊緣</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>START Error</source>
        <translation>START 錯誤</translation>
    </message>
    <message>
        <source>CT/DIR Error</source>
        <translation>CT/DIR 錯誤</translation>
    </message>
    <message>
        <source>ADDR. Error
(Bus Master)</source>
        <translation>ADDR. 錯誤
(Bus Master)</translation>
    </message>
    <message>
        <source>Channel Error
(DMA)</source>
        <translation>通道錯誤
(DMA)</translation>
    </message>
    <message>
        <source>Size Error</source>
        <translation>Size 錯誤</translation>
    </message>
    <message>
        <source>MSize Error</source>
        <translation>MSize 錯誤</translation>
    </message>
    <message>
        <source>Sync Error</source>
        <translation>同步錯誤</translation>
    </message>
</context>
<context>
    <name>LaChSetting</name>
    <message>
        <source>Digital Channel Settings</source>
        <translation>數位通道設定</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Display Value Type</source>
        <translation>顯示數值類型</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Group Bus</source>
        <translation>群組匯流排</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>使用者定義</translation>
    </message>
    <message>
        <source>Swap MSB/LSB order</source>
        <translation>交換 MSB/LSB 順序</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LaChannelTrigger</name>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>任意</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>雙緣</translation>
    </message>
</context>
<context>
    <name>LaLabelModel</name>
    <message>
        <source>Label</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>Syntax:<byte value="xd"/>
	nnh for Hexadecimal.<byte value="xd"/>
	nno for Octal.<byte value="xd"/>
	nnb for Binary.<byte value="xd"/>
	nn  for Decimal.<byte value="xd"/>
	&apos;a&apos;  for ASCII.<byte value="xd"/>
Type X for don&apos;t care in Hexadecimal and Binary formats.</source>
        <translation>語法：</translation>
    </message>
</context>
<context>
    <name>LaTrigSingle</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>Trigger Delay</source>
        <translation>觸發延遲</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通過次數</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LaTrigTimeout</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Channel Label</source>
        <translation>通道標籤</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>符合</translation>
    </message>
    <message>
        <source>Match Time &gt; </source>
        <translation>符合時間 &gt; </translation>
    </message>
    <message>
        <source>Range: 1us to 5min</source>
        <translation>範圍：1us 至 5min</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通過次數</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範圍</translation>
    </message>
    <message>
        <source>to</source>
        <translation>至</translation>
    </message>
    <message>
        <source>The time must be at least 1 us.</source>
        <translation>時間至少須為 1 us。</translation>
    </message>
    <message>
        <source>The trigger cannot be set: a timeout watches at most 40 channels, and the time must fit the counter at this sample rate.</source>
        <translation>無法設定觸發：逾時最多只能監看 40 個通道，且時間必須在此取樣率下的計數器範圍內。</translation>
    </message>
    <message>
        <source>Any</source>
        <translation>任意</translation>
    </message>
</context>
<context>
    <name>LaTrigWidth</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Channel Label</source>
        <translation>通道標籤</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>符合</translation>
    </message>
    <message>
        <source>Match Time </source>
        <translation>符合時間 </translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通過次數</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The trigger cannot be set: the times must be positive and fit the counters at this sample rate, and a pulse of a few samples may span at most 16 levels.</source>
        <translation>無法設定觸發：時間必須為正值且在此取樣率下的計數器範圍內，而只有幾個取樣點的脈衝最多只能跨越 16 層。</translation>
    </message>
</context>
<context>
    <name>MDIO_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>ST</source>
        <translation>ST</translation>
    </message>
    <message>
        <source>OP</source>
        <translation>OP</translation>
    </message>
    <message>
        <source>PHYADR (P)</source>
        <translation>PHYADR (P)</translation>
    </message>
    <message>
        <source>REGADR (R)</source>
        <translation>REGADR (R)</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATA</translation>
    </message>
</context>
<context>
    <name>MDIO_Trigger</name>
    <message>
        <source>Rising Edge</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>MDC</source>
        <translation>MDC</translation>
    </message>
    <message>
        <source>MDIO</source>
        <translation>MDIO</translation>
    </message>
    <message>
        <source>Clock Latch on</source>
        <translation>時脈鎖存於</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Preamble</translation>
    </message>
    <message>
        <source>bit(s)</source>
        <translation>位元</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>TA Error</source>
        <translation>TA 錯誤</translation>
    </message>
</context>
<context>
    <name>MII_ChSetting</name>
    <message>
        <source>I/O Channel Settings</source>
        <translation>I/O 通道設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MII_SingleTrigDlg</name>
    <message>
        <source>MII Trigger Settings</source>
        <translation>MII 觸發設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MII_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Byte %1</translation>
    </message>
    <message>
        <source>Destination Address</source>
        <translation>目的位址</translation>
    </message>
    <message>
        <source>Source Address</source>
        <translation>來源位址</translation>
    </message>
    <message>
        <source>Ethertype/Length</source>
        <translation>Ethertype/Length</translation>
    </message>
    <message>
        <source>TX/RX</source>
        <translation>TX/RX</translation>
    </message>
    <message>
        <source>Byte 1</source>
        <translation>Byte 1</translation>
    </message>
    <message>
        <source>Byte 2</source>
        <translation>Byte 2</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
</context>
<context>
    <name>MII_Trigger</name>
    <message>
        <source>Standard Settings</source>
        <translation>標準設定</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Clk Latch</source>
        <translation>時脈鎖存</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Clk x10</source>
        <translation>Clk x10</translation>
    </message>
    <message>
        <source>RMII Clk</source>
        <translation>RMII Clk</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>TX/RX</source>
        <translation>TX/RX</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>方向：</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>格式錯誤</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>訊框錯誤</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 錯誤</translation>
    </message>
    <message>
        <source>Rising Error Pin</source>
        <translation>Rising Error Pin</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>碰撞</translation>
    </message>
    <message>
        <source>Carrier Extend Error</source>
        <translation>Carrier Extend 錯誤</translation>
    </message>
    <message>
        <source>Carrier Extend</source>
        <translation>Carrier Extend</translation>
    </message>
    <message>
        <source>False indication</source>
        <translation>False indication</translation>
    </message>
    <message>
        <source>CLK</source>
        <translation>CLK</translation>
    </message>
    <message>
        <source>EN</source>
        <translation>EN</translation>
    </message>
    <message>
        <source>ER</source>
        <translation>ER</translation>
    </message>
    <message>
        <source>COL</source>
        <translation>COL</translation>
    </message>
    <message>
        <source>DV</source>
        <translation>DV</translation>
    </message>
    <message>
        <source>Data Settings:</source>
        <translation>資料設定：</translation>
    </message>
    <message>
        <source>Phase Delay = %1 sample(s)</source>
        <translation>相位延遲 = %1 個取樣點</translation>
    </message>
</context>
<context>
    <name>MINILED_TrigObjWidget</name>
    <message>
        <source>Command (LE high)</source>
        <translation>命令 (LE high)</translation>
    </message>
    <message>
        <source>DCLK edge count</source>
        <translation>DCLK 邊緣數</translation>
    </message>
    <message>
        <source>Data (LE low)</source>
        <translation>資料 (LE low)</translation>
    </message>
    <message>
        <source>Word size</source>
        <translation>字組大小</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>Data Shift</source>
        <translation>資料位移</translation>
    </message>
    <message>
        <source>0-3</source>
        <translation>0-3</translation>
    </message>
    <message>
        <source>4-7</source>
        <translation>4-7</translation>
    </message>
    <message>
        <source>8-11</source>
        <translation>8-11</translation>
    </message>
    <message>
        <source>12-15</source>
        <translation>12-15</translation>
    </message>
</context>
<context>
    <name>MINILED_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>DCLK</source>
        <translation>DCLK</translation>
    </message>
    <message>
        <source>LE</source>
        <translation>LE</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>DCLK Rate</source>
        <translation>DCLK 速率</translation>
    </message>
    <message>
        <source>MHz</source>
        <translation>MHz</translation>
    </message>
    <message>
        <source>Option (GCLK)</source>
        <translation>選項 (GCLK)</translation>
    </message>
    <message>
        <source>Magnification</source>
        <translation>放大倍率</translation>
    </message>
    <message>
        <source>Latch data</source>
        <translation>鎖存資料</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>DDR mode</source>
        <translation>DDR 模式</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延遲</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>取樣點</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Clause Trigger</source>
        <translation>條件觸發</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>自動儲存</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>線上更新</translation>
    </message>
    <message>
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Font Settings</source>
        <translation>字型設定</translation>
    </message>
    <message>
        <source>Font
Settings</source>
        <translation>字型
設定</translation>
    </message>
    <message>
        <source>File / Settings</source>
        <translation>檔案 / 設定</translation>
    </message>
    <message>
        <source>Draw Type</source>
        <translation>繪圖方式</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>線</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>內插</translation>
    </message>
    <message>
        <source>Sin(x)/x</source>
        <translation>Sin(x)/x</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Reference Waveform</source>
        <translation>參考波形</translation>
    </message>
    <message>
        <source>Open Reference Waveform File</source>
        <translation>開啟參考波形檔</translation>
    </message>
    <message>
        <source>Open REF</source>
        <translation>開啟 REF</translation>
    </message>
    <message>
        <source>Zoom View</source>
        <translation>縮放檢視</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Math</source>
        <translation>數學運算</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解碼</translation>
    </message>
    <message>
        <source>FFT</source>
        <translation>FFT</translation>
    </message>
    <message>
        <source>DVM</source>
        <translation>DVM</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>量測</translation>
    </message>
    <message>
        <source>Timing Sequence Analysis</source>
        <translation>時序分析</translation>
    </message>
    <message>
        <source>Timing Sequence
Analysis</source>
        <translation>時序
分析</translation>
    </message>
    <message>
        <source>Measurement &amp;&amp; Analysis</source>
        <translation>量測與分析</translation>
    </message>
    <message>
        <source>Measurement &amp; Analysis</source>
        <translation>量測與分析</translation>
    </message>
    <message>
        <source>Electrical Validation</source>
        <translation>電氣驗證</translation>
    </message>
    <message>
        <source>Electrical
Validation</source>
        <translation>電氣
驗證</translation>
    </message>
    <message>
        <source>Open EV File</source>
        <translation>開啟 EV 檔案</translation>
    </message>
    <message>
        <source>Open
EV File</source>
        <translation>開啟
EV 檔案</translation>
    </message>
    <message>
        <source>Load EVWorkFile.bin capture log and replay each record through EV decode</source>
        <translation>載入 EVWorkFile.bin 擷取記錄，並以 EV 解碼重播每一筆記錄</translation>
    </message>
    <message>
        <source>Replay
Capture</source>
        <translation>重播
擷取</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>追蹤</translation>
    </message>
    <message>
        <source>Independent</source>
        <translation>獨立</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Horizontal Info.</source>
        <translation>水平資訊</translation>
    </message>
    <message>
        <source>Vertical Info.</source>
        <translation>垂直資訊</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>游標</translation>
    </message>
    <message>
        <source>Target Channel</source>
        <translation>目標通道</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Clock Source</source>
        <translation>時脈來源</translation>
    </message>
    <message>
        <source>Acquisition Mode</source>
        <translation>擷取模式</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>取樣</translation>
    </message>
    <message>
        <source>ADC Bits</source>
        <translation>ADC 位元數</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>Roll Mode</source>
        <translation>滾動模式</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Acquire</source>
        <translation>擷取</translation>
    </message>
    <message>
        <source>Self Test</source>
        <translation>自我測試</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Trigger Launcher</source>
        <translation>觸發啟動器</translation>
    </message>
    <message>
        <source>JxVISA Manager</source>
        <translation>JxVISA 管理員</translation>
    </message>
    <message>
        <source>JxVISA
Manager</source>
        <translation>JxVISA
管理員</translation>
    </message>
    <message>
        <source>Pass/Fail</source>
        <translation>通過/失敗</translation>
    </message>
    <message>
        <source>Logger</source>
        <translation>記錄器</translation>
    </message>
    <message>
        <source>Utility</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Demo Signals</source>
        <translation>展示訊號</translation>
    </message>
    <message>
        <source>Signals</source>
        <translation>訊號</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>展示</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>Rec. Length</source>
        <translation>記錄長度</translation>
    </message>
    <message>
        <source>Horz. Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Time Div</source>
        <translation>時間/格</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>Threshold B</source>
        <translation>臨界值 B</translation>
    </message>
    <message>
        <source>Source B</source>
        <translation>來源 B</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Scan Line</source>
        <translation>掃描線</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Width Time</source>
        <translation>寬度時間</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>Event Count</source>
        <translation>事件計數</translation>
    </message>
    <message>
        <source>CH2</source>
        <translation>CH2</translation>
    </message>
    <message>
        <source>CH1</source>
        <translation>CH1</translation>
    </message>
    <message>
        <source>1.6V</source>
        <translation>1.6V</translation>
    </message>
    <message>
        <source>CH4 Threshold </source>
        <translation>CH4 臨界值 </translation>
    </message>
    <message>
        <source>When Pattern</source>
        <translation>當圖樣</translation>
    </message>
    <message>
        <source>1.6 V</source>
        <translation>1.6 V</translation>
    </message>
    <message>
        <source>CH2 Threshold </source>
        <translation>CH2 臨界值 </translation>
    </message>
    <message>
        <source>CH1 Threshold </source>
        <translation>CH1 臨界值 </translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>進入</translation>
    </message>
    <message>
        <source>CH3 Threshold </source>
        <translation>CH3 臨界值 </translation>
    </message>
    <message>
        <source>&gt; Time</source>
        <translation>&gt; 時間</translation>
    </message>
    <message>
        <source>0 ns</source>
        <translation>0 ns</translation>
    </message>
    <message>
        <source>Trigger Point</source>
        <translation>觸發點</translation>
    </message>
    <message>
        <source>Pattern exits</source>
        <translation>圖樣離開</translation>
    </message>
    <message>
        <source>&lt; Time</source>
        <translation>&lt; 時間</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>more...</source>
        <translation>更多...</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>邊緣</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>觸發設定</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>量測</translation>
    </message>
    <message>
        <source>Digital Channels</source>
        <translation>數位通道</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>數位</translation>
    </message>
    <message>
        <source>Stop conditions</source>
        <translation>停止條件</translation>
    </message>
    <message>
        <source>Stop when acquired</source>
        <translation>擷取次數達到時停止</translation>
    </message>
    <message>
        <source>time(s)</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Stop when Result Fail &gt;</source>
        <translation>失敗次數 &gt; 時停止</translation>
    </message>
    <message>
        <source>Information:</source>
        <translation>資訊：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>First Waveform</source>
        <translation>第一個波形</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Previous Waveform</source>
        <translation>上一個波形</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source> / 0</source>
        <translation> / 0</translation>
    </message>
    <message>
        <source>Next Waveform</source>
        <translation>下一個波形</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Last Waveform</source>
        <translation>最後一個波形</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Clear EV Result</source>
        <translation>清除 EV 結果</translation>
    </message>
    <message>
        <source>Clear Validation Result</source>
        <translation>清除驗證結果</translation>
    </message>
    <message>
        <source>Save EV HTML Report</source>
        <translation>儲存 EV HTML 報告</translation>
    </message>
    <message>
        <source>Save HTML</source>
        <translation>儲存 HTML</translation>
    </message>
    <message>
        <source>Save Detail</source>
        <translation>儲存詳細資料</translation>
    </message>
    <message>
        <source>Save EV Project</source>
        <translation>儲存 EV 專案</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>通過</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶數</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇數</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>EV Settings</source>
        <translation>EV 設定</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>EV Exclude List - open the side panel listing right-clicked points to exclude on next Re-Analysis</source>
        <translation>EV 排除清單 - 開啟側邊面板，列出以右鍵點選、將在下次重新分析時排除的點</translation>
    </message>
    <message>
        <source>Exclude List</source>
        <translation>排除清單</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Preparing Environment</source>
        <translation>正在準備環境</translation>
    </message>
    <message>
        <source>Loading Environment Settings</source>
        <translation>正在載入環境設定</translation>
    </message>
    <message>
        <source>Detecting H/W Connection</source>
        <translation>正在偵測硬體連線</translation>
    </message>
    <message>
        <source>Initializing H/W</source>
        <translation>正在初始化硬體</translation>
    </message>
    <message>
        <source>Initializing Environment Components</source>
        <translation>正在初始化環境元件</translation>
    </message>
    <message>
        <source>USB connection</source>
        <translation>USB 連線</translation>
    </message>
    <message>
        <source>For the best experience, please use a USB 3.0 cable and port.</source>
        <translation>為獲得最佳使用體驗，請使用 USB 3.0 連接線與連接埠。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Another</source>
        <translation>偵測到另一個</translation>
    </message>
    <message>
        <source>process detected, this program will continue in DEMO mode to avoid device ownership conflict!</source>
        <translation>程序，為避免裝置使用權衝突，本程式將以展示模式繼續執行！</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>展示模式</translation>
    </message>
    <message>
        <source>Instrument not found, this program will continue in DEMO mode</source>
        <translation>找不到儀器，本程式將以展示模式繼續執行</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Unable to connect to the selected device(s)</source>
        <translation>無法連接所選的裝置</translation>
    </message>
    <message>
        <source>Program terminated</source>
        <translation>程式已終止</translation>
    </message>
    <message>
        <source>Calibration data corrupted, please restore calibration data back to factory settings to solve this issue, if the problem still exist, please contact your local distributor for further information</source>
        <translation>校正資料已損毀，請將校正資料恢復為原廠設定以解決此問題；若問題仍然存在，請聯絡當地經銷商以取得進一步資訊</translation>
    </message>
    <message>
        <source>Loading Last User Settings....</source>
        <translation>正在載入上次的使用者設定....</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>無限</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>線性</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>點</translation>
    </message>
    <message>
        <source>High Update Rate Mode</source>
        <translation>高更新率模式</translation>
    </message>
    <message>
        <source>The following settings are changed by enabling the High Update Rate mode:</source>
        <translation>啟用高更新率模式後，下列設定已變更：</translation>
    </message>
    <message>
        <source>The following settings are restored to previous settings:</source>
        <translation>下列設定已恢復為先前的設定：</translation>
    </message>
    <message>
        <source>Settings changed</source>
        <translation>設定已變更</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Record Length</source>
        <translation>記錄長度</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>觸發類型</translation>
    </message>
    <message>
        <source>Digital Channel</source>
        <translation>數位通道</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已啟用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>電流</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Mirel EV Files</source>
        <translation>Mirel EV 檔案</translation>
    </message>
    <message>
        <source>JSON Files</source>
        <translation>JSON 檔案</translation>
    </message>
    <message>
        <source>Select EV File</source>
        <translation>選擇 EV 檔案</translation>
    </message>
    <message>
        <source>Unable to load the selected file!</source>
        <translation>無法載入所選的檔案！</translation>
    </message>
    <message>
        <source>Invalid EV Value</source>
        <translation>無效的 EV 值</translation>
    </message>
    <message>
        <source>EV settings channel value is invalid</source>
        <translation>EV 設定的通道值無效</translation>
    </message>
    <message>
        <source>These EV settings are for %1,
which the EV settings wizard cannot show.
Replace them with new settings for another bus?</source>
        <translation>這些 EV 設定屬於 %1，
EV 設定精靈無法顯示。
是否以其他匯流排的新設定取代它們？</translation>
    </message>
    <message>
        <source>Exit Software</source>
        <translation>結束軟體</translation>
    </message>
    <message>
        <source>Input F/W Debug</source>
        <translation>輸入 F/W 除錯</translation>
    </message>
    <message>
        <source>Input 32bit value (Hex)</source>
        <translation>輸入 32 位元值 (十六進位)</translation>
    </message>
    <message>
        <source>Exclude List (0)</source>
        <translation>排除清單 (0)</translation>
    </message>
    <message>
        <source>Tab %1 (stale)</source>
        <translation>分頁 %1 (已過期)</translation>
    </message>
    <message>
        <source>Exclude List (%1)</source>
        <translation>排除清單 (%1)</translation>
    </message>
    <message>
        <source>Re-Analysis</source>
        <translation>重新分析</translation>
    </message>
    <message>
        <source>DSO / EV Files</source>
        <translation>DSO / EV 檔案</translation>
    </message>
    <message>
        <source>DSO Files</source>
        <translation>DSO 檔案</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>File format invalid!</source>
        <translation>檔案格式無效！</translation>
    </message>
    <message>
        <source>This file was saved by Mirel ZUV (Logic Analyzer / Protocol Analyzer).</source>
        <translation>此檔案由 Mirel ZUV (邏輯分析儀 / 協定分析儀) 儲存。</translation>
    </message>
    <message>
        <source>This file was saved by software with higher version, please update the software to open this file.</source>
        <translation>此檔案由較新版本的軟體儲存，請更新軟體後再開啟此檔案。</translation>
    </message>
    <message>
        <source>The file may be corrupted, truncated, or in an unexpected format, please contact your file provider.</source>
        <translation>檔案可能已損毀、不完整或格式不符，請聯絡檔案提供者。</translation>
    </message>
    <message>
        <source>Unable to open new file since there are too many subwindows.</source>
        <translation>子視窗過多，無法開啟新檔案。</translation>
    </message>
    <message>
        <source>Unknown Error!</source>
        <translation>未知的錯誤！</translation>
    </message>
    <message>
        <source>File Load Error</source>
        <translation>檔案載入錯誤</translation>
    </message>
    <message>
        <source>Acquisition Count: %1
Fail Count: %2</source>
        <translation>擷取次數：%1
失敗次數：%2</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>To Center</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Peak Detect</source>
        <translation>峰值檢測</translation>
    </message>
    <message>
        <source>High Resolution</source>
        <translation>高解析度</translation>
    </message>
    <message>
        <source>bit</source>
        <translation>bit</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>Envelope</source>
        <translation>包絡</translation>
    </message>
    <message>
        <source>HiRes</source>
        <translation>高解析</translation>
    </message>
    <message>
        <source>ADC Resolution</source>
        <translation>ADC 解析度</translation>
    </message>
    <message>
        <source>ADC resolution is limited to 8 and 12 bits when digital channels are enabled</source>
        <translation>啟用數位通道時，ADC 解析度僅限 8 與 12 bits</translation>
    </message>
    <message>
        <source>ADC resolution is limited to 8 bits in High Update Rate mode</source>
        <translation>高更新率模式下 ADC 解析度僅限 8 bits</translation>
    </message>
    <message>
        <source>Please input sample rate (range from %1 to %2)</source>
        <translation>請輸入取樣率 (範圍 %1 至 %2)</translation>
    </message>
    <message>
        <source>Sample Rate Settings</source>
        <translation>取樣率設定</translation>
    </message>
    <message>
        <source>Input sample rate is invalid</source>
        <translation>輸入的取樣率無效</translation>
    </message>
    <message>
        <source>Please input record length (range from %1 to %2)</source>
        <translation>請輸入記錄長度 (範圍 %1 至 %2)</translation>
    </message>
    <message>
        <source>Record Length Settings</source>
        <translation>記錄長度設定</translation>
    </message>
    <message>
        <source>Input record length is invalid</source>
        <translation>輸入的記錄長度無效</translation>
    </message>
    <message>
        <source>Please input time div (Range from %1 to %2)</source>
        <translation>請輸入時間/格 (範圍 %1 至 %2)</translation>
    </message>
    <message>
        <source>Time Division Settings</source>
        <translation>時間/格設定</translation>
    </message>
    <message>
        <source>Input time division is invalid</source>
        <translation>輸入的時間/格無效</translation>
    </message>
    <message>
        <source>Please input horizontal position (range from %1 to %2)</source>
        <translation>請輸入水平位置 (範圍 %1 至 %2)</translation>
    </message>
    <message>
        <source>Horizontal Position Settings</source>
        <translation>水平位置設定</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program? All unsaved changes will be lost.</source>
        <translation>確定要結束程式嗎？所有未儲存的變更都將遺失。</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>確定要結束程式嗎？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>And</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Nand</source>
        <translation>Nand</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>逾時</translation>
    </message>
    <message>
        <source>Comma Separated Values Files</source>
        <translation>逗號分隔值檔案</translation>
    </message>
    <message>
        <source>Text Files</source>
        <translation>文字檔</translation>
    </message>
    <message>
        <source>Select Timing Check Config File</source>
        <translation>選擇時序檢查設定檔</translation>
    </message>
    <message>
        <source>Test Overview</source>
        <translation>測試概覽</translation>
    </message>
    <message>
        <source>Spec. Overview</source>
        <translation>規格概覽</translation>
    </message>
    <message>
        <source>Test Detail</source>
        <translation>測試細節</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Test Instrument Model</source>
        <translation>測試儀器型號</translation>
    </message>
    <message>
        <source>Test Instruments Serial Number</source>
        <translation>測試儀器序號</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>測試日期</translation>
    </message>
    <message>
        <source>S/W Version</source>
        <translation>軟體版本</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>協定</translation>
    </message>
    <message>
        <source>Not Support</source>
        <translation>不支援</translation>
    </message>
    <message>
        <source>Report Type Not Support</source>
        <translation>不支援的報告類型</translation>
    </message>
    <message>
        <source>[Modified - not original]</source>
        <translation>[已修改 - 非原始資料]</translation>
    </message>
    <message>
        <source>Save EV Report</source>
        <translation>儲存 EV 報告</translation>
    </message>
    <message>
        <source>No EV report data to export.</source>
        <translation>沒有可匯出的 EV 報告資料。</translation>
    </message>
    <message>
        <source>Margin Max</source>
        <translation>最大裕度</translation>
    </message>
    <message>
        <source>Margin Min</source>
        <translation>最小裕度</translation>
    </message>
    <message>
        <source>Limit Min</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Limit Max</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Standard Deviation</source>
        <translation>標準差</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>次數</translation>
    </message>
    <message>
        <source>Save as Html Report Process</source>
        <translation>正在儲存 Html 報告</translation>
    </message>
    <message>
        <source>Auto setting...Please wait...
Or press stop button to stop auto set</source>
        <translation>自動設定中...請稍候...
或按停止按鈕停止自動設定</translation>
    </message>
    <message>
        <source>Restore Default Settings</source>
        <translation>恢復預設設定</translation>
    </message>
    <message>
        <source>Do you wish to restore all settings to default settings</source>
        <translation>是否要將所有設定恢復為預設設定</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>The calibration parameters are within tolerance.</source>
        <translation>校正參數在容許範圍內。</translation>
    </message>
    <message>
        <source>The calibration parameters are out of tolerance.</source>
        <translation>校正參數超出容許範圍。</translation>
    </message>
    <message>
        <source>File saving failed. Please check your permission or close the opening file</source>
        <translation>檔案儲存失敗，請檢查權限或關閉已開啟的檔案</translation>
    </message>
    <message>
        <source>Select Save File Path</source>
        <translation>選擇儲存路徑</translation>
    </message>
    <message>
        <source>Signal path compensation (SPC)</source>
        <translation>訊號路徑補償 (SPC)</translation>
    </message>
    <message>
        <source>ADC Fine Gain compensation</source>
        <translation>ADC 精細增益補償</translation>
    </message>
    <message>
        <source>Restore to factory settings</source>
        <translation>恢復原廠設定</translation>
    </message>
    <message>
        <source>Pod</source>
        <translation>Pod</translation>
    </message>
    <message>
        <source>Ext Clock</source>
        <translation>外部時脈</translation>
    </message>
    <message>
        <source>Re-Analysis Mode</source>
        <translation>重新分析模式</translation>
    </message>
    <message>
        <source>Modified - not original</source>
        <translation>已修改 - 非原始資料</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>視訊</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Runt</source>
        <translation>欠幅</translation>
    </message>
    <message>
        <source>Pattern / State</source>
        <translation>圖樣 / 狀態</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>轉態</translation>
    </message>
    <message>
        <source>Setup / Hold</source>
        <translation>Setup / Hold</translation>
    </message>
    <message>
        <source>B-Trigger</source>
        <translation>B 觸發</translation>
    </message>
    <message>
        <source>B-Event</source>
        <translation>B 事件</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Edge (LA)</source>
        <translation>邊緣 (LA)</translation>
    </message>
    <message>
        <source>Source From DSO</source>
        <translation>來源：DSO</translation>
    </message>
    <message>
        <source>Source From LA</source>
        <translation>來源：LA</translation>
    </message>
    <message>
        <source>LA POD Not Connected!</source>
        <translation>LA POD 未連接！</translation>
    </message>
    <message>
        <source>To receive trigger signal from LA POD, the Digital channels must be enabled</source>
        <translation>若要接收 LA POD 的觸發訊號，必須啟用數位通道</translation>
    </message>
    <message>
        <source>Do you wish to enable the digital channels and switch to ZUV mode</source>
        <translation>是否要啟用數位通道並切換至 ZUV 模式</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>EXT.</source>
        <translation>EXT.</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>雙緣</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>圖場</translation>
    </message>
    <message>
        <source>Odd Field</source>
        <translation>奇數圖場</translation>
    </message>
    <message>
        <source>Even Field</source>
        <translation>偶數圖場</translation>
    </message>
    <message>
        <source>B after A</source>
        <translation>A 之後的 B</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>ns</translation>
    </message>
    <message>
        <source>Device Required</source>
        <translation>需要裝置</translation>
    </message>
    <message>
        <source>EV analysis requires a connected DSO device.
Without a device, the analysis cannot be run or re-run, even on imported waveforms.
Saved EV files can still be opened for viewing.</source>
        <translation>EV 分析需要連接 DSO 裝置。
沒有裝置時無法執行或重新執行分析，即使是匯入的波形也一樣。
已儲存的 EV 檔案仍可開啟檢視。</translation>
    </message>
    <message>
        <source>Validation Not Available</source>
        <translation>無法進行驗證</translation>
    </message>
    <message>
        <source>No electrical-validation test is available for %1.
The run is not started.</source>
        <translation>%1 沒有可用的電氣驗證測試。
未開始執行。</translation>
    </message>
    <message>
        <source>Stopping - waiting for background analysis to finish...</source>
        <translation>停止中 - 等待背景分析完成...</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>停止中...</translation>
    </message>
    <message>
        <source>All unsaved result will be lost when start new EV analysis, do you wish to save current EV result?</source>
        <translation>開始新的 EV 分析時，所有未儲存的結果都將遺失，是否要儲存目前的 EV 結果？</translation>
    </message>
    <message>
        <source>Exit Electrical Validation</source>
        <translation>結束電氣驗證</translation>
    </message>
    <message>
        <source>Select EV Capture Log</source>
        <translation>選擇 EV 擷取記錄</translation>
    </message>
    <message>
        <source>EV Capture Log (*.bin);;All Files (*)</source>
        <translation>EV 擷取記錄 (*.bin);;所有檔案 (*)</translation>
    </message>
    <message>
        <source>Unable to open the selected file!</source>
        <translation>無法開啟所選的檔案！</translation>
    </message>
    <message>
        <source>Invalid or unsupported EV Capture Log file.</source>
        <translation>EV 擷取記錄檔無效或不受支援。</translation>
    </message>
    <message>
        <source>Replaying EV capture log...</source>
        <translation>正在重播 EV 擷取記錄...</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>處理中...</translation>
    </message>
    <message>
        <source>Decoding record %1 (%2%)...</source>
        <translation>正在解碼記錄 %1 (%2%)...</translation>
    </message>
    <message>
        <source>Refreshing reports...</source>
        <translation>正在更新報告...</translation>
    </message>
    <message>
        <source>Updating panel state...</source>
        <translation>正在更新面板狀態...</translation>
    </message>
    <message>
        <source>Repainting waveform...</source>
        <translation>正在重繪波形...</translation>
    </message>
    <message>
        <source>Resuming display...</source>
        <translation>正在恢復顯示...</translation>
    </message>
    <message>
        <source>Replay Canceled</source>
        <translation>重播已取消</translation>
    </message>
    <message>
        <source>Replay Complete</source>
        <translation>重播完成</translation>
    </message>
    <message>
        <source>Records read: %1
Records decoded: %2
Cached for browsing: %3
Skipped (protocol switch failed): %4

Use the wave-browse spinner to navigate each replayed waveform; Detail panel will update for the selected wave.
To re-decode with different thresholds, open the EV Settings dialog and click Apply -- this file stays loaded until you exit EV mode.</source>
        <translation>已讀取記錄：%1
已解碼記錄：%2
已快取供瀏覽：%3
已略過 (切換協定失敗)：%4

使用波形瀏覽調整鈕逐一檢視重播的波形；詳細資料面板會隨所選波形更新。
若要以不同的臨界值重新解碼，請開啟 EV 設定對話框並按「套用」-- 此檔案會保持載入，直到結束 EV 模式。</translation>
    </message>
    <message>
        <source>Sine</source>
        <translation>正弦波</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>方波</translation>
    </message>
    <message>
        <source>Triangle</source>
        <translation>三角波</translation>
    </message>
    <message>
        <source>Ramp Up</source>
        <translation>上升斜波</translation>
    </message>
    <message>
        <source>Ramp Down</source>
        <translation>下降斜波</translation>
    </message>
    <message>
        <source>DC Voltage</source>
        <translation>直流電壓</translation>
    </message>
    <message>
        <source>Compensating Signal Path</source>
        <translation>正在補償訊號路徑</translation>
    </message>
    <message>
        <source>Compensating ADC Fine Gain</source>
        <translation>正在補償 ADC 精細增益</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>請稍候</translation>
    </message>
    <message>
        <source>Or press stop button to stop compensation.</source>
        <translation>或按停止按鈕停止補償。</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>恢復原廠設定</translation>
    </message>
    <message>
        <source>Do you wish to discard all user calibration data and restore to factory settings</source>
        <translation>是否要捨棄所有使用者校正資料並恢復為原廠設定</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>原廠設定</translation>
    </message>
    <message>
        <source>Factory settings restored successfully</source>
        <translation>已成功恢復原廠設定</translation>
    </message>
    <message>
        <source>Factory settings Error</source>
        <translation>原廠設定錯誤</translation>
    </message>
    <message>
        <source>Unable to load factory settings from device</source>
        <translation>無法從裝置載入原廠設定</translation>
    </message>
    <message>
        <source>(%1 bits @ %2 Ch, Max %3)</source>
        <translation>(%1 位元 @ %2 通道, 最大 %3)</translation>
    </message>
</context>
<context>
    <name>MeasHeaderProxy</name>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>當前值</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>STD</source>
        <translation>標準差</translation>
    </message>
    <message>
        <source>Ref. Counter</source>
        <translation>參考計數</translation>
    </message>
    <message>
        <source>Acq. Counter</source>
        <translation>擷取計數</translation>
    </message>
    <message>
        <source>Ref. Count</source>
        <translation>參考計數</translation>
    </message>
    <message>
        <source>Acq. Count</source>
        <translation>擷取計數</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>週期</translation>
    </message>
    <message>
        <source>VMax</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>VMin</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>VHigh</source>
        <translation>高值</translation>
    </message>
    <message>
        <source>VLow</source>
        <translation>低值</translation>
    </message>
    <message>
        <source>Vp-p</source>
        <translation>峰對峰值</translation>
    </message>
    <message>
        <source>VAmplitude</source>
        <translation>振幅</translation>
    </message>
    <message>
        <source>VMid</source>
        <translation>中間值</translation>
    </message>
    <message>
        <source>VMean</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>Vrms</source>
        <translation>均方根值</translation>
    </message>
    <message>
        <source>High Duty</source>
        <translation>正工作週期</translation>
    </message>
    <message>
        <source>Low Duty</source>
        <translation>負工作週期</translation>
    </message>
    <message>
        <source>High Period</source>
        <translation>正脈寬</translation>
    </message>
    <message>
        <source>Low Period</source>
        <translation>負脈寬</translation>
    </message>
    <message>
        <source>Rise Time</source>
        <translation>上升時間</translation>
    </message>
    <message>
        <source>Fall Time</source>
        <translation>下降時間</translation>
    </message>
    <message>
        <source>+Overshoot</source>
        <translation>正過衝</translation>
    </message>
    <message>
        <source>-Overshoot</source>
        <translation>負過衝</translation>
    </message>
    <message>
        <source>Cycle Vrms</source>
        <translation>週期均方根值</translation>
    </message>
    <message>
        <source>Cycle VMean</source>
        <translation>週期平均值</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延遲</translation>
    </message>
    <message>
        <source>Rise Preshoot</source>
        <translation>上升預衝</translation>
    </message>
    <message>
        <source>Fall Preshoot</source>
        <translation>下降預衝</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>Edge Count</source>
        <translation>邊緣計數</translation>
    </message>
    <message>
        <source>Pulse High Count</source>
        <translation>正脈衝計數</translation>
    </message>
    <message>
        <source>Pulse Low Count</source>
        <translation>負脈衝計數</translation>
    </message>
    <message>
        <source>Rise %1</source>
        <translation>上升%1</translation>
    </message>
    <message>
        <source>Fall %1</source>
        <translation>下降%1</translation>
    </message>
    <message>
        <source>Edge: %1</source>
        <translation>邊緣: %1</translation>
    </message>
    <message>
        <source>Rise</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Fall</source>
        <translation>下降緣</translation>
    </message>
</context>
<context>
    <name>MeasTimeRangeForm</name>
    <message>
        <source>Time Range:</source>
        <translation>時間範圍：</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>從：</translation>
    </message>
    <message>
        <source> Sample(s)</source>
        <translation> 取樣點</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>至：</translation>
    </message>
    <message>
        <source>(Unit: ns/S)</source>
        <translation>(單位：ns/S)</translation>
    </message>
</context>
<context>
    <name>ModBus_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Rx</source>
        <translation>Rx</translation>
    </message>
    <message>
        <source>Tx</source>
        <translation>Tx</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>Data(s) after Break</source>
        <translation>Break 之後的資料</translation>
    </message>
    <message>
        <source>Data (ASCII)</source>
        <translation>資料 (ASCII)</translation>
    </message>
    <message>
        <source>Data (Hex)</source>
        <translation>資料 (Hex)</translation>
    </message>
    <message>
        <source>Data Size</source>
        <translation>資料大小</translation>
    </message>
</context>
<context>
    <name>ModBus_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>UART Port</source>
        <translation>UART 埠</translation>
    </message>
    <message>
        <source>Tx</source>
        <translation>Tx</translation>
    </message>
    <message>
        <source>Rx</source>
        <translation>Rx</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>鮑率</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>同位元</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>9</source>
        <translation>9</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Break/Idle frame</source>
        <translation>Break/Idle 訊框</translation>
    </message>
</context>
<context>
    <name>MultiTrigDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>OR IF</source>
        <translation>OR IF</translation>
    </message>
    <message>
        <source>Sequence by</source>
        <translation>依序</translation>
    </message>
    <message>
        <source>on</source>
        <translation>於</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Trigger Delay</source>
        <translation>觸發延遲</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通過次數</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sample Clock</source>
        <translation>取樣時脈</translation>
    </message>
    <message>
        <source>Custom Rising</source>
        <translation>自訂上升緣</translation>
    </message>
    <message>
        <source>Custom Falling</source>
        <translation>自訂下降緣</translation>
    </message>
    <message>
        <source>Custom Changing</source>
        <translation>自訂轉態</translation>
    </message>
    <message>
        <source>   IF</source>
        <translation>   IF</translation>
    </message>
    <message>
        <source>Next IF</source>
        <translation>Next IF</translation>
    </message>
    <message>
        <source>Then IF</source>
        <translation>Then IF</translation>
    </message>
    <message>
        <source>Add Next IF</source>
        <translation>新增 Next IF</translation>
    </message>
    <message>
        <source>Add Then IF</source>
        <translation>新增 Then IF</translation>
    </message>
    <message>
        <source>The trigger delay is too long: it must stay below 18446744 s.</source>
        <translation>觸發延遲過長：必須小於 18446744 s。</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>圖樣</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>State
Condition</source>
        <translation>狀態
條件</translation>
    </message>
    <message>
        <source>Sample
Clock</source>
        <translation>取樣
時脈</translation>
    </message>
    <message>
        <source>IF</source>
        <translation>IF</translation>
    </message>
</context>
<context>
    <name>OnePacketDialog</name>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>OpenRefChDlg</name>
    <message>
        <source>REF %1</source>
        <translation>REF %1</translation>
    </message>
    <message>
        <source>Open File for REF</source>
        <translation>開啟檔案作為 REF</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>載入設定</translation>
    </message>
    <message>
        <source>Source Channel</source>
        <translation>來源通道</translation>
    </message>
    <message>
        <source>Destination REF</source>
        <translation>目的 REF</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>載入檔案</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Unable to open EV file as REF</source>
        <translation>無法將 EV 檔案開啟為 REF</translation>
    </message>
    <message>
        <source>CH %1</source>
        <translation>CH %1</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>檔案大小</translation>
    </message>
    <message>
        <source>Record Length</source>
        <translation>記錄長度</translation>
    </message>
    <message>
        <source>Channel Available</source>
        <translation>可用通道</translation>
    </message>
    <message>
        <source>File not exist</source>
        <translation>檔案不存在</translation>
    </message>
</context>
<context>
    <name>PMBus_TrigObjWidget</name>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address(7b)</source>
        <translation>位址(7b)</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>擴展</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
</context>
<context>
    <name>PMBus_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>I2C Port</source>
        <translation>I2C 埠</translation>
    </message>
    <message>
        <source>PMBCLK</source>
        <translation>PMBCLK</translation>
    </message>
    <message>
        <source>PMBDAT</source>
        <translation>PMBDAT</translation>
    </message>
    <message>
        <source>Clock Stretching</source>
        <translation>Clock Stretching</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>Check PEC</source>
        <translation>檢查 PEC</translation>
    </message>
    <message>
        <source>Group Command</source>
        <translation>群組命令</translation>
    </message>
    <message>
        <source>None Group CMD</source>
        <translation>非群組命令</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 設定</translation>
    </message>
</context>
<context>
    <name>PowerSeqSettingsImport</name>
    <message>
        <source>Unable to process settings at line %1!
&quot;%2&quot;</source>
        <translation>無法處理第 %1 行的設定！
「%2」</translation>
    </message>
    <message>
        <source>Can&apos;t open file!</source>
        <translation>無法開啟檔案！</translation>
    </message>
    <message>
        <source>Unable to process settings at line %1!
&quot;%2&quot;<byte value="xd"/>
Channel name is duplicated!</source>
        <translation>無法處理第 %1 行的設定！
「%2」</translation>
    </message>
    <message>
        <source>Format Error!</source>
        <translation>格式錯誤！</translation>
    </message>
    <message>
        <source>Sample rate setting invalid!</source>
        <translation>取樣率設定無效！</translation>
    </message>
    <message>
        <source>Channel number setting invalid!</source>
        <translation>通道數設定無效！</translation>
    </message>
    <message>
        <source>Record length setting invalid!</source>
        <translation>記錄長度設定無效！</translation>
    </message>
    <message>
        <source>Threshold settings invalid!</source>
        <translation>臨界值設定無效！</translation>
    </message>
    <message>
        <source>Channel label settings invalid!</source>
        <translation>通道標籤設定無效！</translation>
    </message>
    <message>
        <source>Trigger settings invalid!</source>
        <translation>觸發設定無效！</translation>
    </message>
    <message>
        <source>Timing check settings invalid!</source>
        <translation>時序檢查設定無效！</translation>
    </message>
    <message>
        <source>Transitional storage mode setting invalid!</source>
        <translation>轉態儲存模式設定無效！</translation>
    </message>
    <message>
        <source>Schmitt circuit setting invalid!</source>
        <translation>施密特電路設定無效！</translation>
    </message>
    <message>
        <source>Analog Sample rate setting invalid!</source>
        <translation>類比取樣率設定無效！</translation>
    </message>
    <message>
        <source>Digital Sample rate setting invalid!</source>
        <translation>數位取樣率設定無效！</translation>
    </message>
    <message>
        <source>Analog Channel label settings invalid!</source>
        <translation>類比通道標籤設定無效！</translation>
    </message>
    <message>
        <source>Unknown error!</source>
        <translation>未知的錯誤！</translation>
    </message>
</context>
<context>
    <name>PowerSeqTest</name>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
    </message>
    <message>
        <source>Error Spec.</source>
        <translation>錯誤規格</translation>
    </message>
    <message>
        <source>Spec.</source>
        <translation>規格</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通過次數</translation>
    </message>
    <message>
        <source>Fail Count</source>
        <translation>失敗次數</translation>
    </message>
</context>
<context>
    <name>ProfiBus_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Start Delimiter (SD)</source>
        <translation>Start Delimiter (SD)</translation>
    </message>
    <message>
        <source>Byte 1</source>
        <translation>Byte 1</translation>
    </message>
    <message>
        <source>Byte 2</source>
        <translation>Byte 2</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
</context>
<context>
    <name>ProfiBus_Trigger</name>
    <message>
        <source>Start bit is Low</source>
        <translation>起始位元為低</translation>
    </message>
    <message>
        <source>Start bit is High</source>
        <translation>起始位元為高</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶數</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇數</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>UART TX Port</source>
        <translation>UART TX 埠</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Chksum Error</source>
        <translation>Chksum 錯誤</translation>
    </message>
    <message>
        <source>SD Error</source>
        <translation>SD 錯誤</translation>
    </message>
    <message>
        <source>ED Error</source>
        <translation>ED 錯誤</translation>
    </message>
    <message>
        <source>LE Error</source>
        <translation>LE 錯誤</translation>
    </message>
    <message>
        <source>DA/SA Error</source>
        <translation>DA/SA 錯誤</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Parity Setting</source>
        <translation>同位元設定</translation>
    </message>
</context>
<context>
    <name>QAbstractTableModel</name>
    <message>
        <source>Timing Spec.</source>
        <translation>時序規格</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Label Name A</source>
        <translation>標籤名稱 A</translation>
    </message>
    <message>
        <source>Label Name B</source>
        <translation>標籤名稱 B</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Min. Limit</source>
        <translation>下限</translation>
    </message>
    <message>
        <source>Max. Limit</source>
        <translation>上限</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>Pass/Fail</source>
        <translation>通過/失敗</translation>
    </message>
    <message>
        <source>Label A Rule</source>
        <translation>標籤 A 規則</translation>
    </message>
    <message>
        <source>Label B Rule</source>
        <translation>標籤 B 規則</translation>
    </message>
    <message>
        <source>Label A Pass Count</source>
        <translation>標籤 A 通過次數</translation>
    </message>
    <message>
        <source>Label B Pass Count</source>
        <translation>標籤 B 通過次數</translation>
    </message>
    <message>
        <source>Waveform Index</source>
        <translation>波形索引</translation>
    </message>
    <message>
        <source>CH A Rise to CH B Rise</source>
        <translation>CH A 上升至 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to CH B Fall</source>
        <translation>CH A 上升至 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to CH B Rise</source>
        <translation>CH A 下降至 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to CH B Fall</source>
        <translation>CH A 下降至 CH B 下降</translation>
    </message>
    <message>
        <source>CH A High Time</source>
        <translation>CH A 高電位時間</translation>
    </message>
    <message>
        <source>CH A Low Time</source>
        <translation>CH A 低電位時間</translation>
    </message>
    <message>
        <source>CH A High Pulse Count</source>
        <translation>CH A 高脈衝數</translation>
    </message>
    <message>
        <source>CH A Low Pulse Count</source>
        <translation>CH A 低脈衝數</translation>
    </message>
    <message>
        <source>CH A Rise Edge Count</source>
        <translation>CH A 上升緣數</translation>
    </message>
    <message>
        <source>CH A Fall Edge Count</source>
        <translation>CH A 下降緣數</translation>
    </message>
    <message>
        <source>CH A Edge Count</source>
        <translation>CH A 邊緣數</translation>
    </message>
    <message>
        <source>CH A Slew Rate</source>
        <translation>CH A 迴轉率</translation>
    </message>
    <message>
        <source>CH A V Max</source>
        <translation>CH A V 最大值</translation>
    </message>
    <message>
        <source>CH A V Min</source>
        <translation>CH A V 最小值</translation>
    </message>
    <message>
        <source>CH A V PP</source>
        <translation>CH A V PP</translation>
    </message>
    <message>
        <source>CH A V High</source>
        <translation>CH A V 高值</translation>
    </message>
    <message>
        <source>CH A V Low</source>
        <translation>CH A V 低值</translation>
    </message>
    <message>
        <source>CH A V Amplitude</source>
        <translation>CH A V 振幅</translation>
    </message>
    <message>
        <source>CH A V Mean</source>
        <translation>CH A V 平均值</translation>
    </message>
    <message>
        <source>CH A Rise Time</source>
        <translation>CH A 上升時間</translation>
    </message>
    <message>
        <source>CH A Fall Time</source>
        <translation>CH A 下降時間</translation>
    </message>
    <message>
        <source>CH A Rise to Next CH B Rise</source>
        <translation>CH A 上升至下一個 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to Next CH B Fall</source>
        <translation>CH A 上升至下一個 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to Next CH B Rise</source>
        <translation>CH A 下降至下一個 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to Next CH B Fall</source>
        <translation>CH A 下降至下一個 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Rise to Prev CH B Rise</source>
        <translation>CH A 上升至上一個 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to Prev CH B Fall</source>
        <translation>CH A 上升至上一個 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to Prev CH B Rise</source>
        <translation>CH A 下降至上一個 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to Prev CH B Fall</source>
        <translation>CH A 下降至上一個 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Rise to Farest CH B Rise</source>
        <translation>CH A 上升至最遠的 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to Farest CH B Fall</source>
        <translation>CH A 上升至最遠的 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to Farest CH B Rise</source>
        <translation>CH A 下降至最遠的 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to Farest CH B Fall</source>
        <translation>CH A 下降至最遠的 CH B 下降</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The file could not be written.</source>
        <translation>無法寫入檔案。</translation>
    </message>
    <message>
        <source>The settings could not be written as JSON (error %1).</source>
        <translation>無法將設定寫成 JSON (錯誤 %1)。</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>通過</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失敗</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
</context>
<context>
    <name>RFFE_TrigObjWidget</name>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>SA / MID</source>
        <translation>SA / MID</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Byte %1</translation>
    </message>
</context>
<context>
    <name>RFFE_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>SCLK</source>
        <translation>SCLK</translation>
    </message>
    <message>
        <source>SDATA</source>
        <translation>SDATA</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Bus Park Cycle</source>
        <translation>Bus Park Cycle</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>訊框錯誤</translation>
    </message>
</context>
<context>
    <name>RefChannelSetting</name>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>VOLT DIV</source>
        <translation>VOLT DIV</translation>
    </message>
    <message>
        <source>POSITION</source>
        <translation>POSITION</translation>
    </message>
    <message>
        <source>Display Position</source>
        <translation>顯示位置</translation>
    </message>
    <message>
        <source>Horz. Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>To Center</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>電壓偏移</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Input voltage offset value</source>
        <translation>輸入電壓偏移值</translation>
    </message>
    <message>
        <source>Please input horizontal position (range from %1 to %2)</source>
        <translation>請輸入水平位置 (範圍 %1 至 %2)</translation>
    </message>
    <message>
        <source>Horizontal Position Settings</source>
        <translation>水平位置設定</translation>
    </message>
</context>
<context>
    <name>SD_ErrorSettingDlg</name>
    <message>
        <source>SD Error Trigger Settings</source>
        <translation>SD 錯誤觸發設定</translation>
    </message>
    <message>
        <source>Accept CMD13 as a valid command while waiting for DATA starting</source>
        <translation>等待 DATA 開始時將 CMD13 視為有效命令</translation>
    </message>
    <message>
        <source>Disable CRC check when AUX is low</source>
        <translation>AUX 為低時停用 CRC 檢查</translation>
    </message>
    <message>
        <source>Trigger on CMD (CRC7) error</source>
        <translation>CMD (CRC7) 錯誤時觸發</translation>
    </message>
    <message>
        <source>Trigger on DATA (CRC16) error</source>
        <translation>DATA (CRC16) 錯誤時觸發</translation>
    </message>
    <message>
        <source>Read CMD list for CRC check</source>
        <translation>CRC 檢查的讀取 CMD 清單</translation>
    </message>
    <message>
        <source>Write CMD list for CRC check</source>
        <translation>CRC 檢查的寫入 CMD 清單</translation>
    </message>
    <message>
        <source>CRC Error Trigger</source>
        <translation>CRC 錯誤觸發</translation>
    </message>
    <message>
        <source>Enable Timeout Trigger</source>
        <translation>啟用逾時觸發</translation>
    </message>
    <message>
        <source>Trigger when</source>
        <translation>觸發條件</translation>
    </message>
    <message>
        <source>Trigger on Data timeout after CMD/DATA</source>
        <translation>CMD/DATA 之後資料逾時時觸發</translation>
    </message>
    <message>
        <source>wait Data time &gt;</source>
        <translation>等待資料時間 &gt;</translation>
    </message>
    <message>
        <source>Trigger on Busy timeout After CMD</source>
        <translation>CMD 之後 Busy 逾時時觸發</translation>
    </message>
    <message>
        <source>Busy time &gt;</source>
        <translation>Busy 時間 &gt;</translation>
    </message>
    <message>
        <source>Trigger on Data IDLE timeout before CRC status</source>
        <translation>CRC status 之前資料 IDLE 逾時時觸發</translation>
    </message>
    <message>
        <source>wait CRC Status time &gt;</source>
        <translation>等待 CRC Status 時間 &gt;</translation>
    </message>
    <message>
        <source>Trigger on Busy timeout after CRC Status</source>
        <translation>CRC Status 之後 Busy 逾時時觸發</translation>
    </message>
    <message>
        <source>The trigger function will be turned on only after receiving the following command</source>
        <translation>收到下列命令後才會開啟觸發功能</translation>
    </message>
    <message>
        <source>Timeout Trigger</source>
        <translation>逾時觸發</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SD_TrigObjWidget</name>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>回應</translation>
    </message>
    <message>
        <source>DATA0 = </source>
        <translation>DATA0 = </translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>使用者定義</translation>
    </message>
    <message>
        <source>(Description)</source>
        <translation>(說明)</translation>
    </message>
</context>
<context>
    <name>SD_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Synchronize Settings From Decode</source>
        <translation>從解碼同步設定</translation>
    </message>
    <message>
        <source>CLK</source>
        <translation>CLK</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>CMD</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>協定</translation>
    </message>
    <message>
        <source>SD</source>
        <translation>SD</translation>
    </message>
    <message>
        <source>eMMC</source>
        <translation>eMMC</translation>
    </message>
    <message>
        <source>CMD Only</source>
        <translation>僅 CMD</translation>
    </message>
    <message>
        <source>CMD + RESP</source>
        <translation>CMD + RESP</translation>
    </message>
    <message>
        <source>CMD Gap Time</source>
        <translation>CMD 間隔時間</translation>
    </message>
    <message>
        <source>tODLY Settings</source>
        <translation>tODLY 設定</translation>
    </message>
    <message>
        <source>Host -&gt; Device</source>
        <translation>Host -&gt; Device</translation>
    </message>
    <message>
        <source>Device -&gt; Host</source>
        <translation>Device -&gt; Host</translation>
    </message>
    <message>
        <source>Protocol Setting</source>
        <translation>協定設定</translation>
    </message>
    <message>
        <source>8-bit Data</source>
        <translation>8-bit 資料</translation>
    </message>
    <message>
        <source>4-bit Data</source>
        <translation>4-bit 資料</translation>
    </message>
    <message>
        <source>1-bit Data</source>
        <translation>1-bit 資料</translation>
    </message>
    <message>
        <source>DDR Mode</source>
        <translation>DDR 模式</translation>
    </message>
    <message>
        <source>Data Length (Byte)</source>
        <translation>資料長度 (Byte)</translation>
    </message>
    <message>
        <source>DATA Settings</source>
        <translation>DATA 設定</translation>
    </message>
    <message>
        <source>Error Check Settings</source>
        <translation>錯誤檢查設定</translation>
    </message>
</context>
<context>
    <name>SD_UserDefCmdDlg</name>
    <message>
        <source>User Defined Command Setting</source>
        <translation>使用者定義命令設定</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>全部重設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The user-defined commands could not be saved to &quot;%1&quot;.</source>
        <translation>無法將使用者定義命令儲存至「%1」。</translation>
    </message>
</context>
<context>
    <name>SD_UserDefCmdModel</name>
    <message>
        <source>Click To Edit...</source>
        <translation>按一下以編輯...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
</context>
<context>
    <name>SENT_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Slow Channel</source>
        <translation>Slow Channel</translation>
    </message>
    <message>
        <source>Message ID</source>
        <translation>Message ID</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Fast Channel</source>
        <translation>Fast Channel</translation>
    </message>
    <message>
        <source>S &amp; C</source>
        <translation>S &amp; C</translation>
    </message>
    <message>
        <source># of Nibbles to Trigger</source>
        <translation>觸發的 Nibble 數</translation>
    </message>
    <message>
        <source>Nibble(s)</source>
        <translation>Nibble</translation>
    </message>
</context>
<context>
    <name>SENT_Trigger</name>
    <message>
        <source>Legacy</source>
        <translation>Legacy</translation>
    </message>
    <message>
        <source>Recom</source>
        <translation>Recom</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Short</source>
        <translation>Short</translation>
    </message>
    <message>
        <source>Enhanc.</source>
        <translation>Enhanc.</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>SENT</source>
        <translation>SENT</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>Clock Tick</source>
        <translation>Clock Tick</translation>
    </message>
    <message>
        <source># of Nibbles</source>
        <translation>Nibble 數</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>SENT Pause</source>
        <translation>SENT Pause</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>訊息</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of Fast</source>
        <translation>Fast 開始</translation>
    </message>
    <message>
        <source>Start of Short</source>
        <translation>Short 開始</translation>
    </message>
    <message>
        <source>Start of Enhanced</source>
        <translation>Enhanced 開始</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>Sync Pulse Error</source>
        <translation>同步脈衝錯誤</translation>
    </message>
    <message>
        <source>Pulse Period Error</source>
        <translation>脈衝週期錯誤</translation>
    </message>
    <message>
        <source>Enhanc. CRC Error</source>
        <translation>Enhanc. CRC 錯誤</translation>
    </message>
    <message>
        <source>Short CRC Error</source>
        <translation>Short CRC 錯誤</translation>
    </message>
    <message>
        <source>Fast CRC Error</source>
        <translation>Fast CRC 錯誤</translation>
    </message>
</context>
<context>
    <name>SFlash_TrigObjWidget</name>
    <message>
        <source>Single Mode</source>
        <translation>單線模式</translation>
    </message>
    <message>
        <source>8 Cycles</source>
        <translation>8 Cycles</translation>
    </message>
    <message>
        <source>+1 Mirror Byte</source>
        <translation>+1 Mirror Byte</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>AND</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Dummy cycles</source>
        <translation>Dummy 週期</translation>
    </message>
    <message>
        <source>Dummy cycle(s)</source>
        <translation>Dummy 週期</translation>
    </message>
    <message>
        <source>In</source>
        <translation>In</translation>
    </message>
    <message>
        <source>Out</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Fix Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>%1 cycles</source>
        <translation>%1 cycles</translation>
    </message>
    <message>
        <source>%1 I/O Data</source>
        <translation>%1 I/O 資料</translation>
    </message>
</context>
<context>
    <name>SFlash_Trigger</name>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>雙緣</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CS# Glitch Trigger</source>
        <translation>CS# 突波觸發</translation>
    </message>
    <message>
        <source>Width &lt; 10 ns</source>
        <translation>寬度 &lt; 10 ns</translation>
    </message>
    <message>
        <source>tSHSL &gt;= 5 ns</source>
        <translation>tSHSL &gt;= 5 ns</translation>
    </message>
    <message>
        <source>tCLQV &gt;= 5 ns</source>
        <translation>tCLQV &gt;= 5 ns</translation>
    </message>
    <message>
        <source>tCLQV &gt;= </source>
        <translation>tCLQV &gt;= </translation>
    </message>
    <message>
        <source>tSHSL &gt;= </source>
        <translation>tSHSL &gt;= </translation>
    </message>
    <message>
        <source>Width &lt; </source>
        <translation>寬度 &lt; </translation>
    </message>
</context>
<context>
    <name>SMBus_TrigObjWidget</name>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address(7b)</source>
        <translation>位址(7b)</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
</context>
<context>
    <name>SMBus_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>I2C Port</source>
        <translation>I2C 埠</translation>
    </message>
    <message>
        <source>SMBCLK</source>
        <translation>SMBCLK</translation>
    </message>
    <message>
        <source>SMBDAT</source>
        <translation>SMBDAT</translation>
    </message>
    <message>
        <source>Protocols Select</source>
        <translation>協定選擇</translation>
    </message>
    <message>
        <source>Clock Stretching</source>
        <translation>Clock Stretching</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>NACK</source>
        <translation>NACK</translation>
    </message>
    <message>
        <source>Check PEC</source>
        <translation>檢查 PEC</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 設定</translation>
    </message>
</context>
<context>
    <name>SPCSetupDlg</name>
    <message>
        <source>Calibration (Signal Path Compensation)</source>
        <translation>校正 (訊號路徑補償)</translation>
    </message>
    <message>
        <source>1. Connect both of probes to Probe Comp. Pin.</source>
        <translation>1. 將兩支探棒接到探棒補償端子。</translation>
    </message>
    <message>
        <source>2. Switch probes to &quot;REF&quot;.</source>
        <translation>2. 將探棒切換至「REF」。</translation>
    </message>
    <message>
        <source>3. Don&apos;t unplug the USB connector or turn off your PC during calibration.</source>
        <translation>3. 校正期間請勿拔除 USB 連接線或關閉電腦。</translation>
    </message>
    <message>
        <source>4. You can terminate the calibration any time by pressing the Run/Stop button.</source>
        <translation>4. 您可以隨時按 Run/Stop 按鈕終止校正。</translation>
    </message>
    <message>
        <source>5. Press the &quot;OK&quot; button to start calibration.</source>
        <translation>5. 按「確定」按鈕開始校正。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SPI_TrigObjWidget</name>
    <message>
        <source>Data In - MOSI</source>
        <translation>Data In - MOSI</translation>
    </message>
    <message>
        <source>Data Out - MISO (Ref. Output Delay)</source>
        <translation>Data Out - MISO (參考輸出延遲)</translation>
    </message>
    <message>
        <source>Dual Data</source>
        <translation>Dual Data</translation>
    </message>
    <message>
        <source>Dual Data (Ref. Output Delay)</source>
        <translation>Dual Data (參考輸出延遲)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Data %1</source>
        <translation>資料 %1</translation>
    </message>
</context>
<context>
    <name>SPI_Trigger</name>
    <message>
        <source>Rising Edge</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>低電位有效</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>高電位有效</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CS</source>
        <translation>CS</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>時脈</translation>
    </message>
    <message>
        <source>MOSI</source>
        <translation>MOSI</translation>
    </message>
    <message>
        <source>MISO</source>
        <translation>MISO</translation>
    </message>
    <message>
        <source>Frame guard time</source>
        <translation>訊框保護時間</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Clock latch data on</source>
        <translation>時脈鎖存資料於</translation>
    </message>
    <message>
        <source>Chip select</source>
        <translation>晶片選擇</translation>
    </message>
    <message>
        <source>Data output delay</source>
        <translation>資料輸出延遲</translation>
    </message>
    <message>
        <source>bit(s)</source>
        <translation>位元</translation>
    </message>
    <message>
        <source>Word size</source>
        <translation>字組大小</translation>
    </message>
    <message>
        <source>%1 ns</source>
        <translation>%1 ns</translation>
    </message>
</context>
<context>
    <name>SPMI_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Device Address</source>
        <translation>裝置位址</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Data Address</source>
        <translation>資料位址</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
</context>
<context>
    <name>SPMI_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>SCLK</source>
        <translation>SCLK</translation>
    </message>
    <message>
        <source>SDATA</source>
        <translation>SDATA</translation>
    </message>
    <message>
        <source>Aux</source>
        <translation>Aux</translation>
    </message>
    <message>
        <source>Arbitration OFF</source>
        <translation>仲裁關閉</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>SSC</source>
        <translation>SSC</translation>
    </message>
    <message>
        <source>Bus Timeout</source>
        <translation>匯流排逾時</translation>
    </message>
    <message>
        <source>No Resp. Frame</source>
        <translation>無回應訊框</translation>
    </message>
    <message>
        <source>Data Frame</source>
        <translation>資料訊框</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>CMD Frame Format</source>
        <translation>CMD 訊框格式</translation>
    </message>
    <message>
        <source>CMD Parity</source>
        <translation>CMD 同位元</translation>
    </message>
    <message>
        <source>Data Addr. Parity</source>
        <translation>資料位址同位元</translation>
    </message>
    <message>
        <source>Data Frame Parity</source>
        <translation>資料訊框同位元</translation>
    </message>
    <message>
        <source>Bus Park / Bus Handover</source>
        <translation>Bus Park / Bus Handover</translation>
    </message>
    <message>
        <source>Non ACK</source>
        <translation>Non ACK</translation>
    </message>
    <message>
        <source>Aribitration Format</source>
        <translation>仲裁格式</translation>
    </message>
</context>
<context>
    <name>SVI2_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>SVD Packet</source>
        <translation>SVD 封包</translation>
    </message>
    <message>
        <source>VDD</source>
        <translation>VDD</translation>
    </message>
    <message>
        <source>VDDNB</source>
        <translation>VDDNB</translation>
    </message>
    <message>
        <source>PSI0_L</source>
        <translation>PSI0_L</translation>
    </message>
    <message>
        <source>PSI1_L</source>
        <translation>PSI1_L</translation>
    </message>
    <message>
        <source>TFN</source>
        <translation>TFN</translation>
    </message>
    <message>
        <source>Load Line Slope Trim</source>
        <translation>Load Line Slope Trim</translation>
    </message>
    <message>
        <source>Offset Trim</source>
        <translation>Offset Trim</translation>
    </message>
    <message>
        <source>SVID</source>
        <translation>SVID</translation>
    </message>
    <message>
        <source>SVT Packet</source>
        <translation>SVT 封包</translation>
    </message>
    <message>
        <source>SVT1</source>
        <translation>SVT1</translation>
    </message>
    <message>
        <source>SVT0</source>
        <translation>SVT0</translation>
    </message>
    <message>
        <source>VDD Voltage</source>
        <translation>VDD 電壓</translation>
    </message>
    <message>
        <source>VDDNB Voltage</source>
        <translation>VDDNB 電壓</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>VDDNB Current</source>
        <translation>VDDNB 電流</translation>
    </message>
    <message>
        <source>VDD Current</source>
        <translation>VDD 電流</translation>
    </message>
</context>
<context>
    <name>SVI2_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>SVC</source>
        <translation>SVC</translation>
    </message>
    <message>
        <source>SVD</source>
        <translation>SVD</translation>
    </message>
    <message>
        <source>SVT</source>
        <translation>SVT</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>SVD Packet Error</source>
        <translation>SVD 封包錯誤</translation>
    </message>
    <message>
        <source>SVT Packet Error</source>
        <translation>SVT 封包錯誤</translation>
    </message>
</context>
<context>
    <name>SVID_TrigObjWidget</name>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Master Payload</source>
        <translation>Master Payload</translation>
    </message>
    <message>
        <source>When Alert</source>
        <translation>Alert 時</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>Slave Payload</source>
        <translation>Slave Payload</translation>
    </message>
    <message>
        <source>When AUX</source>
        <translation>AUX 時</translation>
    </message>
</context>
<context>
    <name>SVID_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>SCLK</source>
        <translation>SCLK</translation>
    </message>
    <message>
        <source>SDATA</source>
        <translation>SDATA</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
</context>
<context>
    <name>SaveAsSettingDlg</name>
    <message>
        <source>DSO Files</source>
        <translation>DSO 檔案</translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整個波形</translation>
    </message>
    <message>
        <source>Screen Range</source>
        <translation>螢幕範圍</translation>
    </message>
    <message>
        <source>Cursor Range</source>
        <translation>游標範圍</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Select a file format</source>
        <translation>選擇檔案格式</translation>
    </message>
    <message>
        <source>Estimated file size:</source>
        <translation>預估檔案大小：</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>輸入檔案名稱或瀏覽</translation>
    </message>
    <message>
        <source>Save settings only (without waveform data)</source>
        <translation>僅儲存設定 (不含波形資料)</translation>
    </message>
    <message>
        <source>Waveform source</source>
        <translation>波形來源</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消選取</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>儲存範圍</translation>
    </message>
    <message>
        <source>Save options</source>
        <translation>儲存選項</translation>
    </message>
    <message>
        <source>Include timestamp</source>
        <translation>包含時間戳記</translation>
    </message>
    <message>
        <source>Include information header</source>
        <translation>包含資訊標頭</translation>
    </message>
    <message>
        <source>Include unit text</source>
        <translation>包含單位文字</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>單位</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Waveforms only</source>
        <translation>僅波形</translation>
    </message>
    <message>
        <source>Inverted background color</source>
        <translation>反轉背景顏色</translation>
    </message>
    <message>
        <source>Include options</source>
        <translation>包含選項</translation>
    </message>
    <message>
        <source>Math Channel</source>
        <translation>數學通道</translation>
    </message>
    <message>
        <source>Decode report</source>
        <translation>解碼報告</translation>
    </message>
    <message>
        <source>Select Report:</source>
        <translation>選擇報告：</translation>
    </message>
    <message>
        <source>Restore Last Settings</source>
        <translation>恢復上次設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select Save File Path</source>
        <translation>選擇儲存路徑</translation>
    </message>
    <message>
        <source>already exists.</source>
        <translation>已存在。</translation>
    </message>
    <message>
        <source>Do you want to replace it</source>
        <translation>是否要取代</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>確認另存新檔</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Save Path Error</source>
        <translation>儲存路徑錯誤</translation>
    </message>
    <message>
        <source>The save path does not exist</source>
        <translation>儲存路徑不存在</translation>
    </message>
</context>
<context>
    <name>ScopeNames</name>
    <message>
        <source>EXT.</source>
        <translation>EXT.</translation>
    </message>
</context>
<context>
    <name>SetI2CTimingViolationDlg</name>
    <message>
        <source>Timing Violation Settings</source>
        <translation>時序違規設定</translation>
    </message>
    <message>
        <source>Timing Violation (Unit: ns / Range: 5 ns ~ 286.7 us)</source>
        <translation>時序違規 (單位：ns / 範圍：5 ns ~ 286.7 us)</translation>
    </message>
    <message>
        <source>tSU;STA</source>
        <translation>tSU;STA</translation>
    </message>
    <message>
        <source>tSU;DAT</source>
        <translation>tSU;DAT</translation>
    </message>
    <message>
        <source>tSU;STO</source>
        <translation>tSU;STO</translation>
    </message>
    <message>
        <source>tLOW</source>
        <translation>tLOW</translation>
    </message>
    <message>
        <source>tHD;STA</source>
        <translation>tHD;STA</translation>
    </message>
    <message>
        <source>tHD;DAT</source>
        <translation>tHD;DAT</translation>
    </message>
    <message>
        <source>tBUF</source>
        <translation>tBUF</translation>
    </message>
    <message>
        <source>tHIGH</source>
        <translation>tHIGH</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SetupHoldChManualSetup</name>
    <message>
        <source>Setup and Hold Violation Channel Setup</source>
        <translation>Setup 與 Hold 違規通道設定</translation>
    </message>
    <message>
        <source>Set All</source>
        <translation>全部設定</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SetupHold_Trigger</name>
    <message>
        <source>Setup / Hold Violation</source>
        <translation>Setup / Hold 違規</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>時脈</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>雙緣</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>to</source>
        <translation>至</translation>
    </message>
    <message>
        <source>Manual Setup</source>
        <translation>手動設定</translation>
    </message>
    <message>
        <source>Setup and Hold Violation Check Timing Setup</source>
        <translation>Setup 與 Hold 違規檢查時序設定</translation>
    </message>
    <message>
        <source>Setup Time</source>
        <translation>Setup Time</translation>
    </message>
    <message>
        <source>Hold Time</source>
        <translation>Hold Time</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message>
        <source>Setup Time </source>
        <translation>Setup Time </translation>
    </message>
    <message>
        <source>Hold Time </source>
        <translation>Hold Time </translation>
    </message>
    <message>
        <source>Trigger Area</source>
        <translation>觸發區域</translation>
    </message>
</context>
<context>
    <name>ShortcutSettingModel</name>
    <message>
        <source>Action</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>鍵盤快捷鍵</translation>
    </message>
</context>
<context>
    <name>SingleApplication</name>
    <message>
        <source>Another</source>
        <translation>偵測到另一個</translation>
    </message>
    <message>
        <source>process detected, this program will continue in DEMO mode to avoid device ownership conflict!</source>
        <translation>程序，為避免裝置使用權衝突，本程式將以展示模式繼續執行！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>SystemConfig</name>
    <message>
        <source>Config File Read Failed!</source>
        <translation>設定檔讀取失敗！</translation>
    </message>
    <message>
        <source>Assigned directory not reachable!!</source>
        <translation>無法存取指定的目錄！！</translation>
    </message>
    <message>
        <source>Directory not found</source>
        <translation>找不到目錄</translation>
    </message>
    <message>
        <source>Unable to access doucment folder, software environment settings might fail or not working normally</source>
        <translation>無法存取文件資料夾，軟體環境設定可能失敗或無法正常運作</translation>
    </message>
</context>
<context>
    <name>TrStateWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>State 1</source>
        <translation>狀態 1</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>標籤</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
</context>
<context>
    <name>TrigAdvSetting</name>
    <message>
        <source>Hold off</source>
        <translation>觸發抑制</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Coupling</source>
        <translation>耦合</translation>
    </message>
    <message>
        <source>DC</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>LF Reject</source>
        <translation>低頻抑制</translation>
    </message>
    <message>
        <source>HF Reject</source>
        <translation>高頻抑制</translation>
    </message>
    <message>
        <source>Noise Reject</source>
        <translation>雜訊抑制</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Please input trigger hold off time (range from %1 to %2)</source>
        <translation>請輸入觸發抑制時間 (範圍 %1 至 %2)</translation>
    </message>
    <message>
        <source>Trigger Hold Off Settings</source>
        <translation>觸發抑制設定</translation>
    </message>
</context>
<context>
    <name>TrigAdvSetting_Delay</name>
    <message>
        <source>Event Count</source>
        <translation>事件計數</translation>
    </message>
    <message>
        <source>Delay Time:</source>
        <translation>延遲時間：</translation>
    </message>
    <message>
        <source>The Max. Delay : 50 S</source>
        <translation>最大延遲：50 S</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Event Count:</source>
        <translation>事件計數：</translation>
    </message>
    <message>
        <source>The Max. Event Count is 1024.</source>
        <translation>最大事件計數為 1024。</translation>
    </message>
</context>
<context>
    <name>TrigAdvSetting_Width</name>
    <message>
        <source>Pulse Width Settings</source>
        <translation>脈寬設定</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>符合</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>雙緣</translation>
    </message>
    <message>
        <source>Match Time</source>
        <translation>符合時間</translation>
    </message>
    <message>
        <source>Time &lt;=</source>
        <translation>時間 &lt;=</translation>
    </message>
    <message>
        <source>Time &gt;</source>
        <translation>時間 &gt;</translation>
    </message>
    <message>
        <source>Time =</source>
        <translation>時間 =</translation>
    </message>
    <message>
        <source>Time !=</source>
        <translation>時間 !=</translation>
    </message>
    <message>
        <source>T1 &lt; Time &lt;= T2</source>
        <translation>T1 &lt; 時間 &lt;= T2</translation>
    </message>
    <message>
        <source>Time &lt;= T1 or Time &gt; T2</source>
        <translation>時間 &lt;= T1 或 時間 &gt; T2</translation>
    </message>
    <message>
        <source>Basic Unit: 2 ns</source>
        <translation>基本單位：2 ns</translation>
    </message>
    <message>
        <source>Maximum Pulse Width: 10 s</source>
        <translation>最大脈寬：10 s</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Basic Unit : %1 ns</source>
        <translation>基本單位：%1 ns</translation>
    </message>
    <message>
        <source>Max Pulse Width : %1 s</source>
        <translation>最大脈寬：%1 s</translation>
    </message>
</context>
<context>
    <name>UART_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Rx</source>
        <translation>Rx</translation>
    </message>
    <message>
        <source>Tx</source>
        <translation>Tx</translation>
    </message>
    <message>
        <source>Hex Value</source>
        <translation>十六進位值</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>略過</translation>
    </message>
    <message>
        <source>Data(s) after Break</source>
        <translation>Break 之後的資料</translation>
    </message>
    <message>
        <source>Data (ASCII)</source>
        <translation>資料 (ASCII)</translation>
    </message>
    <message>
        <source>Data (Hex)</source>
        <translation>資料 (Hex)</translation>
    </message>
    <message>
        <source>Data Size</source>
        <translation>資料大小</translation>
    </message>
</context>
<context>
    <name>UART_Trigger</name>
    <message>
        <source>%1 bits</source>
        <translation>%1 bits</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇數</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶數</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Idle High</source>
        <translation>閒置為高</translation>
    </message>
    <message>
        <source>Idle Low</source>
        <translation>閒置為低</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>UART Port</source>
        <translation>UART 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>鮑率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>停止位元</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>同位元</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Break/Idle frame</source>
        <translation>Break/Idle 訊框</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Stop bit Error</source>
        <translation>停止位元錯誤</translation>
    </message>
</context>
<context>
    <name>USB11_TrigObjWidget</name>
    <message>
        <source>In Range</source>
        <translation>範圍內</translation>
    </message>
    <message>
        <source>Not In Range</source>
        <translation>範圍外</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>PID</source>
        <translation>PID</translation>
    </message>
    <message>
        <source>Frame Number</source>
        <translation>訊框編號</translation>
    </message>
    <message>
        <source>Address (A)</source>
        <translation>位址 (A)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Any Offset</source>
        <translation>任意偏移</translation>
    </message>
    <message>
        <source>Fixed Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
</context>
<context>
    <name>USB11_Trigger</name>
    <message>
        <source>Full Speed</source>
        <translation>Full Speed</translation>
    </message>
    <message>
        <source>Low Speed</source>
        <translation>Low Speed</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>USB Speed</source>
        <translation>USB 速度</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>SE0</source>
        <translation>SE0</translation>
    </message>
    <message>
        <source>Bus Idle</source>
        <translation>匯流排閒置</translation>
    </message>
    <message>
        <source>Idle State</source>
        <translation>閒置狀態</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>PID Error</source>
        <translation>PID 錯誤</translation>
    </message>
    <message>
        <source>CRC5 Error</source>
        <translation>CRC5 錯誤</translation>
    </message>
    <message>
        <source>CRC16 Error</source>
        <translation>CRC16 錯誤</translation>
    </message>
    <message>
        <source>EOP Error</source>
        <translation>EOP 錯誤</translation>
    </message>
    <message>
        <source>Bit Stuff Error</source>
        <translation>Bit Stuff 錯誤</translation>
    </message>
</context>
<context>
    <name>USBPD_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>SOP Sequences</source>
        <translation>SOP 序列</translation>
    </message>
    <message>
        <source>Message Header</source>
        <translation>Message Header</translation>
    </message>
    <message>
        <source>Extended Message Header </source>
        <translation>Extended Message Header </translation>
    </message>
    <message>
        <source>Data Obj(s)</source>
        <translation>Data Obj(s)</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>Data (8 bits)</source>
        <translation>資料 (8 bits)</translation>
    </message>
    <message>
        <source>Fix Pos.</source>
        <translation>固定位置</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>位元組</translation>
    </message>
</context>
<context>
    <name>USBPD_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CC</source>
        <translation>CC</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>資料速率</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>SOP Error</source>
        <translation>SOP 錯誤</translation>
    </message>
    <message>
        <source>EOP Error</source>
        <translation>EOP 錯誤</translation>
    </message>
    <message>
        <source>Chunked bit Error</source>
        <translation>Chunked bit 錯誤</translation>
    </message>
    <message>
        <source>CRC32 Error</source>
        <translation>CRC32 錯誤</translation>
    </message>
</context>
<context>
    <name>VirtualClauseTrig_UI</name>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>False</source>
        <translation>False</translation>
    </message>
    <message>
        <source>True</source>
        <translation>True</translation>
    </message>
    <message>
        <source>Timer %1</source>
        <translation>計時器 %1</translation>
    </message>
    <message>
        <source>Counter %1</source>
        <translation>計數器 %1</translation>
    </message>
    <message>
        <source>State %1</source>
        <translation>狀態 %1</translation>
    </message>
    <message>
        <source>Timer Setting</source>
        <translation>計時器設定</translation>
    </message>
    <message>
        <source>Counter Setting</source>
        <translation>計數器設定</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>&lt;&lt; Advanced Setting</source>
        <translation>&lt;&lt; 進階設定</translation>
    </message>
    <message>
        <source>Advanced Setting &gt;&gt;</source>
        <translation>進階設定 &gt;&gt;</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>執行</translation>
    </message>
    <message>
        <source>State x 1</source>
        <translation>狀態 x 1</translation>
    </message>
    <message>
        <source>Counter x 1</source>
        <translation>計數器 x 1</translation>
    </message>
    <message>
        <source>Timer 1</source>
        <translation>計時器 1</translation>
    </message>
    <message>
        <source>State</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>計數器</translation>
    </message>
    <message>
        <source>Logic AND</source>
        <translation>邏輯 AND</translation>
    </message>
    <message>
        <source>Logic OR</source>
        <translation>邏輯 OR</translation>
    </message>
    <message>
        <source>State x %1</source>
        <translation>狀態 x %1</translation>
    </message>
    <message>
        <source>Counter x %1</source>
        <translation>計數器 x %1</translation>
    </message>
</context>
<context>
    <name>VirtualEVSettings_EV</name>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消選取</translation>
    </message>
</context>
<context>
    <name>VirtualGeneralSettings_EV</name>
    <message>
        <source>(Invalid) DSO Channel %1</source>
        <translation>(無效) DSO 通道 %1</translation>
    </message>
    <message>
        <source>Caution: 50ohm resistance is required</source>
        <translation>注意：需要 50ohm 電阻</translation>
    </message>
</context>
<context>
    <name>VirtualMeasSettings_UI</name>
    <message>
        <source>Customize...</source>
        <translation>自訂...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Input Threshold is Invalid</source>
        <translation>輸入的臨界值無效</translation>
    </message>
</context>
<context>
    <name>WfmDisplayDlg</name>
    <message>
        <source>Zone View</source>
        <translation>區域檢視</translation>
    </message>
</context>
<context>
    <name>WfmSubWnd</name>
    <message>
        <source>untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation>&lt;</translation>
    </message>
    <message>
        <source>Previous row of the active kind</source>
        <translation>目前類型的上一列</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>Click to switch between FAIL and PASS</source>
        <translation>按一下以切換 FAIL 與 PASS</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Next row of the active kind</source>
        <translation>目前類型的下一列</translation>
    </message>
    <message>
        <source>Type a number and press Enter to jump to the Nth match</source>
        <translation>輸入數字並按 Enter 跳至第 N 個符合項</translation>
    </message>
    <message>
        <source>/ 0</source>
        <translation>/ 0</translation>
    </message>
    <message>
        <source>PASS</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>/ %1</source>
        <translation>/ %1</translation>
    </message>
    <message>
        <source>Save EV Report to CSV</source>
        <translation>將 EV 報告儲存為 CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV 檔案 (*.csv)</translation>
    </message>
    <message>
        <source>Save to CSV...</source>
        <translation>儲存為 CSV...</translation>
    </message>
    <message>
        <source>Mark all (%1) measurements to exclude</source>
        <translation>將所有 (%1) 量測標記為排除</translation>
    </message>
    <message>
        <source>Unmark all</source>
        <translation>全部取消標記</translation>
    </message>
    <message>
        <source>Save EV Report</source>
        <translation>儲存 EV 報告</translation>
    </message>
    <message>
        <source>Failed to save the report to CSV.</source>
        <translation>無法將報告儲存為 CSV。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Timestamp (%1)</source>
        <translation>時間戳記 (%1)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>  Time Meas  </source>
        <translation>  時間量測  </translation>
    </message>
    <message>
        <source>  Vertical Meas  </source>
        <translation>  垂直量測  </translation>
    </message>
    <message>
        <source>Reset statistics</source>
        <translation>重設統計</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>Delete the selected measurement items</source>
        <translation>刪除選取的量測項目</translation>
    </message>
    <message>
        <source>Delete all measurement items</source>
        <translation>刪除所有量測項目</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Zoom in Zone View</source>
        <translation>在區域檢視中放大</translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation>另存為 CSV</translation>
    </message>
    <message>
        <source>Save as Image</source>
        <translation>另存為圖片</translation>
    </message>
    <message>
        <source>Save Waveform</source>
        <translation>儲存波形</translation>
    </message>
    <message>
        <source>Failed to save waveform as CSV.</source>
        <translation>無法將波形儲存為 CSV。</translation>
    </message>
    <message>
        <source>Failed to save waveform as image.</source>
        <translation>無法將波形儲存為圖片。</translation>
    </message>
    <message>
        <source>Save Waveform as CSV</source>
        <translation>將波形儲存為 CSV</translation>
    </message>
    <message>
        <source>Save Waveform as Image</source>
        <translation>將波形儲存為圖片</translation>
    </message>
    <message>
        <source>PNG Image (*.png);;BMP Image (*.bmp);;JPEG Image (*.jpg *.jpeg)</source>
        <translation>PNG 圖片 (*.png);;BMP 圖片 (*.bmp);;JPEG 圖片 (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Average Value of Entire Waveform</source>
        <translation>整個波形的平均值</translation>
    </message>
    <message>
        <source>Average Value of All Waveform</source>
        <translation>所有波形的平均值</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>單次</translation>
    </message>
    <message>
        <source>DC</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>HF Reject</source>
        <translation>高頻抑制</translation>
    </message>
    <message>
        <source>LF Reject</source>
        <translation>低頻抑制</translation>
    </message>
    <message>
        <source>Noise Reject</source>
        <translation>雜訊抑制</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升緣</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降緣</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>雙緣</translation>
    </message>
    <message>
        <source>Scan Line</source>
        <translation>掃描線</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>圖場</translation>
    </message>
    <message>
        <source>Odd Field</source>
        <translation>奇數圖場</translation>
    </message>
    <message>
        <source>Even Field</source>
        <translation>偶數圖場</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>負</translation>
    </message>
    <message>
        <source>High</source>
        <translation>高</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>低</translation>
    </message>
    <message>
        <source>B rise %1after A rise</source>
        <translation>A 上升後 %1B 上升</translation>
    </message>
    <message>
        <source>B fall %1after A rise</source>
        <translation>A 上升後 %1B 下降</translation>
    </message>
    <message>
        <source>B rise %1after A fall</source>
        <translation>A 下降後 %1B 上升</translation>
    </message>
    <message>
        <source>B fall %1after A fall</source>
        <translation>A 下降後 %1B 下降</translation>
    </message>
    <message>
        <source>Violation on clock rising edge</source>
        <translation>時脈上升緣違規</translation>
    </message>
    <message>
        <source>Violation on clock falling edge</source>
        <translation>時脈下降緣違規</translation>
    </message>
    <message>
        <source>Violation on clock changing edge</source>
        <translation>時脈轉態違規</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>ns</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>Don&apos;t care</source>
        <translation>不在意</translation>
    </message>
    <message>
        <source>Changing</source>
        <translation>轉態</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>進入</translation>
    </message>
    <message>
        <source>Exited</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>Present &gt;</source>
        <translation>存在 &gt;</translation>
    </message>
    <message>
        <source>Present &lt;</source>
        <translation>存在 &lt;</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>範圍</translation>
    </message>
    <message>
        <source>OR</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>And</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Nand</source>
        <translation>Nand</translation>
    </message>
    <message>
        <source>Exit Window</source>
        <translation>離開視窗</translation>
    </message>
    <message>
        <source>Enter Window</source>
        <translation>進入視窗</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>取樣</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>取樣點</translation>
    </message>
    <message>
        <source>Envelope</source>
        <translation>包絡</translation>
    </message>
    <message>
        <source>Peak Detect</source>
        <translation>峰值檢測</translation>
    </message>
    <message>
        <source>High Resolution</source>
        <translation>高解析度</translation>
    </message>
    <message>
        <source>Enhanced Bits</source>
        <translation>增強位元</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>AC</source>
        <translation>AC</translation>
    </message>
    <message>
        <source>100 MHz</source>
        <translation>100 MHz</translation>
    </message>
    <message>
        <source>20 MHz</source>
        <translation>20 MHz</translation>
    </message>
    <message>
        <source>Full BW</source>
        <translation>全頻寬</translation>
    </message>
</context>
<context>
    <name>WorkDirSelDlg</name>
    <message>
        <source>Working Directory Settings</source>
        <translation>工作目錄設定</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>工作目錄</translation>
    </message>
    <message>
        <source>Disk Free Space</source>
        <translation>磁碟可用空間</translation>
    </message>
    <message>
        <source>Software temporary directory</source>
        <translation>軟體暫存目錄</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Select Working Directory</source>
        <translation>選擇工作目錄</translation>
    </message>
    <message>
        <source>Working Directory Selection</source>
        <translation>工作目錄選擇</translation>
    </message>
    <message>
        <source>The selected directory is not in local HDD, do you wish to continue</source>
        <translation>所選的目錄不在本機硬碟上，是否要繼續</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Working Directory Error</source>
        <translation>工作目錄錯誤</translation>
    </message>
    <message>
        <source>The selected working directory is not accessible, please select another directory</source>
        <translation>無法存取所選的工作目錄，請選擇其他目錄</translation>
    </message>
</context>
<context>
    <name>XBaseT1S_SingleTrigDlg</name>
    <message>
        <source>MII Trigger Settings</source>
        <translation>MII 觸發設定</translation>
    </message>
</context>
<context>
    <name>XBaseT1S_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Destination Address</source>
        <translation>目的位址</translation>
    </message>
    <message>
        <source>Source Address</source>
        <translation>來源位址</translation>
    </message>
    <message>
        <source>Ethertype/Length</source>
        <translation>Ethertype/Length</translation>
    </message>
    <message>
        <source>Byte 1</source>
        <translation>Byte 1</translation>
    </message>
    <message>
        <source>Byte 2</source>
        <translation>Byte 2</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>資料類型</translation>
    </message>
    <message>
        <source>Raw Data</source>
        <translation>原始資料</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation>偏移</translation>
    </message>
    <message>
        <source>IPv4</source>
        <translation>IPv4</translation>
    </message>
    <message>
        <source>IP Destination</source>
        <translation>IP 目的</translation>
    </message>
    <message>
        <source>IP Source</source>
        <translation>IP 來源</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Byte %1</translation>
    </message>
</context>
<context>
    <name>XBaseT1S_Trigger</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>10 BASE-T1S Port</source>
        <translation>10 BASE-T1S 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATA</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Preamble Count</source>
        <translation>Preamble 數</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Minimum</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>Reference Point Adjust</source>
        <translation>參考點調整</translation>
    </message>
    <message>
        <source>1st Position</source>
        <translation>第 1 位置</translation>
    </message>
    <message>
        <source>2nd Position</source>
        <translation>第 2 位置</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>訊框結尾</translation>
    </message>
    <message>
        <source>COMMIT_SYNC</source>
        <translation>COMMIT_SYNC</translation>
    </message>
    <message>
        <source>SSD</source>
        <translation>SSD</translation>
    </message>
    <message>
        <source>BEACON</source>
        <translation>BEACON</translation>
    </message>
    <message>
        <source>ESD HB</source>
        <translation>ESD HB</translation>
    </message>
    <message>
        <source>ESD BRS</source>
        <translation>ESD BRS</translation>
    </message>
    <message>
        <source>ESD JAB</source>
        <translation>ESD JAB</translation>
    </message>
    <message>
        <source>ESD OK</source>
        <translation>ESD OK</translation>
    </message>
    <message>
        <source>ESD ERR</source>
        <translation>ESD ERR</translation>
    </message>
    <message>
        <source>Preamble Error</source>
        <translation>Preamble 錯誤</translation>
    </message>
    <message>
        <source>Symbol Error(NIT)</source>
        <translation>Symbol 錯誤(NIT)</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>訊框錯誤</translation>
    </message>
    <message>
        <source>FCS Error</source>
        <translation>FCS 錯誤</translation>
    </message>
</context>
<context>
    <name>cChkClkCyclesDlg</name>
    <message>
        <source>Check Clock Cycles Settings</source>
        <translation>檢查時脈週期數設定</translation>
    </message>
    <message>
        <source>ACK wait CLK cycles</source>
        <translation>ACK 等待 CLK 週期數</translation>
    </message>
    <message>
        <source>Startup Slave Count</source>
        <translation>啟動 Slave 數</translation>
    </message>
    <message>
        <source>It will check the number of clock cycles 
between SVD END and ACK is equal to
2 x Slave Count if checked.</source>
        <translation>勾選時會檢查 SVD END 與 ACK 
之間的時脈週期數是否等於
2 x Slave 數。</translation>
    </message>
    <message>
        <source>TLM wait CLK cycles</source>
        <translation>TLM 等待 CLK 週期數</translation>
    </message>
    <message>
        <source>It will check the number of clock cycles 
between ACK and Telemetry is less than 
8 if checked.</source>
        <translation>勾選時會檢查 ACK 與 Telemetry 
之間的時脈週期數是否小於 
8。</translation>
    </message>
    <message>
        <source>N SVC_INIT CLK cycles</source>
        <translation>N SVC_INIT CLK 週期數</translation>
    </message>
    <message>
        <source>The Interface disable timeout (t SVC_timeout)</source>
        <translation>介面停用逾時 (t SVC_timeout)</translation>
    </message>
    <message>
        <source>It will check the N SVC_INIT clock cycles 
is less than 8 when timeout if checked.</source>
        <translation>勾選時會檢查逾時時 N SVC_INIT 時脈週期數 
是否小於 8。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>cCnterObjDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>迴圈</translation>
    </message>
    <message>
        <source>Time(s)</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Minimum: 1 time</source>
        <translation>最小：1 次</translation>
    </message>
    <message>
        <source>Maximum: 32767 times</source>
        <translation>最大：32767 次</translation>
    </message>
</context>
<context>
    <name>cMultiDevDlg</name>
    <message>
        <source>Auto Detect</source>
        <translation>自動偵測</translation>
    </message>
    <message>
        <source>not connected</source>
        <translation>未連接</translation>
    </message>
    <message>
        <source>connection incorrect</source>
        <translation>連接不正確</translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation>連接正常</translation>
    </message>
    <message>
        <source>Detecting</source>
        <translation>偵測中</translation>
    </message>
    <message>
        <source>Devices are still under initializing</source>
        <translation>裝置仍在初始化中</translation>
    </message>
    <message>
        <source>REF and TRIG are connected to different devices</source>
        <translation>REF 與 TRIG 連接到不同的裝置</translation>
    </message>
    <message>
        <source>Detecting multiple devices were connected to the same device</source>
        <translation>偵測到多個裝置連接到同一個裝置</translation>
    </message>
    <message>
        <source>REF or TRIG connection was missing</source>
        <translation>缺少 REF 或 TRIG 連接</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select the device for stack</source>
        <translation>選擇要堆疊的裝置</translation>
    </message>
    <message>
        <source>Single Device Mode</source>
        <translation>單一裝置模式</translation>
    </message>
    <message>
        <source>Stack Mode</source>
        <translation>堆疊模式</translation>
    </message>
    <message>
        <source>(Please connect the MCX-MCX cables according to the following picture in order to synchronize the stacked devices)</source>
        <translation>(請依照下圖連接 MCX-MCX 連接線，以同步堆疊的裝置)</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Stack Order</source>
        <translation>堆疊順序</translation>
    </message>
</context>
<context>
    <name>cSetClkStretchingDlg</name>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 設定</translation>
    </message>
    <message>
        <source>Clock stretching</source>
        <translation>Clock stretching</translation>
    </message>
    <message>
        <source>Timeout check (Range: 0 ns ~ 67 ms)</source>
        <translation>逾時檢查 (範圍：0 ns ~ 67 ms)</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>ns</translation>
    </message>
    <message>
        <source>Violation check</source>
        <translation>違規檢查</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>cSetI3CTimingViolationDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Timing Violation (Unit: ns / Range: 5 ns ~ 286.7 us)</source>
        <translation>時序違規 (單位：ns / 範圍：5 ns ~ 286.7 us)</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>cTimerObjDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <translation>延遲時間</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>ns</translation>
    </message>
    <message>
        <source>Minimum 15 ns</source>
        <translation>最小 15 ns</translation>
    </message>
    <message>
        <source>Maximum 8 Days</source>
        <translation>最大 8 天</translation>
    </message>
    <message>
        <source>Step 5 ns</source>
        <translation>步進 5 ns</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Minimum %1 ns</source>
        <translation>最小 %1 ns</translation>
    </message>
    <message>
        <source>Step %1 ns</source>
        <translation>步進 %1 ns</translation>
    </message>
</context>
<context>
    <name>eSPI_SingleTrigDlg</name>
    <message>
        <source>eSPI Trigger Settings</source>
        <translation>eSPI 觸發設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>eSPI_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>回應</translation>
    </message>
    <message>
        <source>Data Dir</source>
        <translation>資料方向</translation>
    </message>
    <message>
        <source>Data Offset</source>
        <translation>資料偏移</translation>
    </message>
    <message>
        <source>Any Ofs</source>
        <translation>任意偏移</translation>
    </message>
</context>
<context>
    <name>eSPI_Trigger</name>
    <message>
        <source>Single Mode</source>
        <translation>單線模式</translation>
    </message>
    <message>
        <source>Dual Mode</source>
        <translation>Dual 模式</translation>
    </message>
    <message>
        <source>Quad Mode</source>
        <translation>Quad 模式</translation>
    </message>
    <message>
        <source>Alert From I/O[1]</source>
        <translation>Alert 來自 I/O[1]</translation>
    </message>
    <message>
        <source>Alert From Alert Pin</source>
        <translation>Alert 來自 Alert 腳位</translation>
    </message>
    <message>
        <source>CRC Check Enable</source>
        <translation>啟用 CRC 檢查</translation>
    </message>
    <message>
        <source>CRC Check Disable</source>
        <translation>停用 CRC 檢查</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CS#</source>
        <translation>CS#</translation>
    </message>
    <message>
        <source>SCLK</source>
        <translation>SCLK</translation>
    </message>
    <message>
        <source>I/O 0</source>
        <translation>I/O 0</translation>
    </message>
    <message>
        <source>I/O 1</source>
        <translation>I/O 1</translation>
    </message>
    <message>
        <source>I/O 2</source>
        <translation>I/O 2</translation>
    </message>
    <message>
        <source>I/O 3</source>
        <translation>I/O 3</translation>
    </message>
    <message>
        <source>Alert</source>
        <translation>Alert</translation>
    </message>
    <message>
        <source>Start up settings</source>
        <translation>啟動設定</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>格式錯誤</translation>
    </message>
    <message>
        <source>OPCode Error</source>
        <translation>OPCode 錯誤</translation>
    </message>
    <message>
        <source>Response Error</source>
        <translation>回應錯誤</translation>
    </message>
    <message>
        <source>Status Error</source>
        <translation>狀態錯誤</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 錯誤</translation>
    </message>
    <message>
        <source>tCLQV - 5ns</source>
        <translation>tCLQV - 5ns</translation>
    </message>
</context>
<context>
    <name>jx::triggers</name>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Clause Trigger</source>
        <translation>條件觸發</translation>
    </message>
</context>
<context>
    <name>vkrEnvSettingModel</name>
    <message>
        <source>Working Directory</source>
        <translation>工作目錄</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>屬性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
</context>
<context>
    <name>vkrEnvSlider</name>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
</context>
</TS>
