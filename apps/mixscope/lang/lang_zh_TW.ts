<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>AdvSearchHandler</name>
    <message>
        <source>Searching</source>
        <translation>搜尋中</translation>
    </message>
</context>
<context>
    <name>AdvSearchWidget</name>
    <message>
        <source>Search All Fields</source>
        <translation>搜尋所有欄位</translation>
    </message>
    <message>
        <source>Selected Fields</source>
        <translation>選取的欄位</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>初始化中...</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>Text is not empty</source>
        <translation>文字不為空</translation>
    </message>
    <message>
        <source>Text is empty</source>
        <translation>文字為空</translation>
    </message>
    <message>
        <source>Text includes</source>
        <translation>文字包含</translation>
    </message>
    <message>
        <source>Text not includes</source>
        <translation>文字不包含</translation>
    </message>
    <message>
        <source>Text matched</source>
        <translation>文字符合</translation>
    </message>
    <message>
        <source>Text not matched</source>
        <translation>文字不符合</translation>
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
        <source>Match Case</source>
        <translation>大小寫須相符</translation>
    </message>
    <message>
        <source>Use Regular Expression</source>
        <translation>使用規則運算式</translation>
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
    <name>BatchConvertDlg</name>
    <message>
        <source>Open File</source>
        <translation>開啟檔案</translation>
    </message>
    <message>
        <source>Open Template File</source>
        <translation>開啟範本檔</translation>
    </message>
    <message>
        <source>Batch Report Save Dialog</source>
        <translation>批次報告儲存</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>選擇目錄</translation>
    </message>
    <message>
        <source>Select File(s)</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>移除選取項目</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>下移</translation>
    </message>
    <message>
        <source>Report Output Directory</source>
        <translation>報告輸出目錄</translation>
    </message>
    <message>
        <source>Report Save Options</source>
        <translation>報告儲存選項</translation>
    </message>
    <message>
        <source>File Ext.:</source>
        <translation>副檔名：</translation>
    </message>
    <message>
        <source>Save decode report using file native decode settings</source>
        <translation>使用檔案本身的解碼設定儲存解碼報告</translation>
    </message>
    <message>
        <source>Save decode report using template file decode settings</source>
        <translation>使用範本檔的解碼設定儲存解碼報告</translation>
    </message>
    <message>
        <source>Save all reports in 1 file</source>
        <translation>將所有報告存成 1 個檔案</translation>
    </message>
    <message>
        <source>File Separate by</source>
        <translation>檔案分隔方式</translation>
    </message>
    <message>
        <source>Save Timestamp Information</source>
        <translation>儲存時間戳記資訊</translation>
    </message>
    <message>
        <source>Save Header Information</source>
        <translation>儲存標頭資訊</translation>
    </message>
    <message>
        <source>Start Convert</source>
        <translation>開始轉換</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Processing Decode</source>
        <translation>解碼處理中</translation>
    </message>
    <message>
        <source>Saving Decode Report</source>
        <translation>儲存解碼報告中</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Error While Saving Reports...</source>
        <translation>儲存報告時發生錯誤...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conversion Stopped!!</source>
        <translation>轉換已停止！！</translation>
    </message>
    <message>
        <source>Conversion Finished!!</source>
        <translation>轉換完成！！</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Loading File</source>
        <translation>載入檔案</translation>
    </message>
</context>
<context>
    <name>BissCFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address (Hex): </source>
        <translation>位址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Register Write Access</source>
        <translation>暫存器寫入存取</translation>
    </message>
    <message>
        <source>Register Read Access</source>
        <translation>暫存器讀取存取</translation>
    </message>
    <message>
        <source>Non-implement</source>
        <translation>未實作</translation>
    </message>
    <message>
        <source>Command (Addressed)</source>
        <translation>命令 (定址)</translation>
    </message>
    <message>
        <source>Command (Broadcast)</source>
        <translation>命令 (廣播)</translation>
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
    <name>CANFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>ID (Hex) </source>
        <translation>ID (Hex) </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Length </source>
        <translation>長度 </translation>
    </message>
    <message>
        <source>Base Format</source>
        <translation>Base Format</translation>
    </message>
    <message>
        <source>Extend Format</source>
        <translation>Extend Format</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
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
    <name>DALIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>&lt;= Address byte (Hex) &lt;=</source>
        <translation>&lt;= 位址位元組 (Hex) &lt;=</translation>
    </message>
    <message>
        <source>&lt;= Data byte (Hex) &lt;=</source>
        <translation>&lt;= 資料位元組 (Hex) &lt;=</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>CMD</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Short Address</source>
        <translation>短位址</translation>
    </message>
    <message>
        <source>Group Address</source>
        <translation>群組位址</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>廣播</translation>
    </message>
    <message>
        <source>Special CMD</source>
        <translation>特殊命令</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>回應</translation>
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
    <name>DP_AUXFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>來源</translation>
    </message>
    <message>
        <source>Sink</source>
        <translation>Sink</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>AUX_PHY_WAKE Signal</source>
        <translation>AUX_PHY_WAKE 訊號</translation>
    </message>
    <message>
        <source>AUX_PHY_WAKE_ACK Signal</source>
        <translation>AUX_PHY_WAKE_ACK 訊號</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>未知</translation>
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
    <name>DUZ3FilterSettingDlg</name>
    <message>
        <source>Add Filter Condition</source>
        <translation>新增篩選條件</translation>
    </message>
    <message>
        <source>Packet Type</source>
        <translation>封包類型</translation>
    </message>
    <message>
        <source>Acknowledgement Type</source>
        <translation>確認類型</translation>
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
    <name>DUZ3FilterWidget</name>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Only show CRC errors</source>
        <translation>僅顯示 CRC 錯誤</translation>
    </message>
    <message>
        <source>Show all errors</source>
        <translation>顯示所有錯誤</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>items that satisfy one of the following conditions.</source>
        <translation>符合下列任一條件的項目。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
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
    <name>DecodeRowsControl</name>
    <message>
        <source>Decoder</source>
        <translation>解碼器</translation>
    </message>
</context>
<context>
    <name>DpVerDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>DP version</source>
        <translation>DP 版本</translation>
    </message>
    <message>
        <source>DPCD 00108h</source>
        <translation>DPCD 00108h</translation>
    </message>
    <message>
        <source>eDP version</source>
        <translation>eDP 版本</translation>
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
        <source>Initial Working Directory Setting</source>
        <translation>初始工作目錄設定</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>屬性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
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
    <message>
        <source>Period and value display in waveform area</source>
        <translation>在波形區顯示週期與數值</translation>
    </message>
    <message>
        <source>Channel label</source>
        <translation>通道標籤</translation>
    </message>
    <message>
        <source>User Note</source>
        <translation>使用者備註</translation>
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
    <name>GlitchFilterDlg</name>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message>
        <source>Glitch Filter Settings</source>
        <translation>突波濾除設定</translation>
    </message>
    <message>
        <source>Filter signal width &lt;</source>
        <translation>濾除訊號寬度 &lt;</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>All On</source>
        <translation>全部開啟</translation>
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
    <name>HIDOverI2CFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>HID Descriptor</source>
        <translation>HID Descriptor</translation>
    </message>
    <message>
        <source>Not HID Descriptor</source>
        <translation>非 HID Descriptor</translation>
    </message>
    <message>
        <source>Report Descriptor</source>
        <translation>Report Descriptor</translation>
    </message>
    <message>
        <source>Not Report Descriptor</source>
        <translation>非 Report Descriptor</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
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
    <name>HtmlEnvFile</name>
    <message>
        <source>The report title may not hold &quot;&quot;&quot;, which encloses the user information in the settings file.</source>
        <translation>報告標題不可包含「&quot;&quot;&quot;」，設定檔以它包住使用者資訊。</translation>
    </message>
    <message>
        <source>The report title may not hold a line break.</source>
        <translation>報告標題不可包含換行。</translation>
    </message>
    <message>
        <source>The user information may not hold &quot;&quot;&quot;, which encloses it in the settings file.</source>
        <translation>使用者資訊不可包含「&quot;&quot;&quot;」，設定檔以它包住使用者資訊。</translation>
    </message>
    <message>
        <source>The user input file&apos;s path may not hold a line break.</source>
        <translation>使用者輸入檔的路徑不可包含換行。</translation>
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
    <name>I2CFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>7-bit Address (Hex): </source>
        <translation>7-bit 位址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>10-bit Address (Hex): </source>
        <translation>10-bit 位址 (Hex)： </translation>
    </message>
    <message>
        <source>Data (Hex, First at most 8 bytes after the Address, e.g., 1A 2B 3C...):</source>
        <translation>資料 (Hex，位址之後最多前 8 個位元組，例如 1A 2B 3C...)：</translation>
    </message>
    <message>
        <source>Address ACKed</source>
        <translation>位址已 ACK</translation>
    </message>
    <message>
        <source>Address NACKed</source>
        <translation>位址已 NACK</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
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
    <name>I2SFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Filter channel</source>
        <translation>篩選通道</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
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
    <name>I3CSetDlg</name>
    <message>
        <source>MIPI I3C Settings</source>
        <translation>MIPI I3C 設定</translation>
    </message>
    <message>
        <source>The static addresses could not be saved: %1</source>
        <translation>無法儲存靜態位址：%1</translation>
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
        <source>Checking for new updates.</source>
        <translation>正在檢查新的更新。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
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
        <source>ZUV Series</source>
        <translation>ZUV 系列</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>New update available!(%1)</source>
        <translation>有新的更新！(%1)</translation>
    </message>
    <message>
        <source>The Software is the latest version!</source>
        <translation>軟體已是最新版本！</translation>
    </message>
</context>
<context>
    <name>JxBusyDialog</name>
    <message>
        <source>Copying File</source>
        <translation>複製檔案中</translation>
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
    <name>JxGraphicSettingDlg</name>
    <message>
        <source>View All</source>
        <translation>檢視全部</translation>
    </message>
    <message>
        <source>View Last Point(s)</source>
        <translation>檢視最後幾點</translation>
    </message>
    <message>
        <source>View Last Period</source>
        <translation>檢視最後一段期間</translation>
    </message>
    <message>
        <source>View Selected Range</source>
        <translation>檢視選取範圍</translation>
    </message>
    <message>
        <source>Auto Scale</source>
        <translation>自動刻度</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>使用者定義</translation>
    </message>
    <message>
        <source>Graphic Settings</source>
        <translation>圖形設定</translation>
    </message>
    <message>
        <source>Line Display Setting</source>
        <translation>線條顯示設定</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>線條顏色</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>線條寬度</translation>
    </message>
    <message>
        <source>X Axis</source>
        <translation>X 軸</translation>
    </message>
    <message>
        <source>Point(s)</source>
        <translation>點</translation>
    </message>
    <message>
        <source>Y Axis</source>
        <translation>Y 軸</translation>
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
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>JxImportWizardDlg</name>
    <message>
        <source>Digital Data - Agilent LA Module CSV text file (*.csv)</source>
        <translation>數位資料 - Agilent LA Module CSV 文字檔 (*.csv)</translation>
    </message>
    <message>
        <source>Digital Data - Tektronix TLA Data Exchange Format (*.txt)</source>
        <translation>數位資料 - Tektronix TLA Data Exchange Format (*.txt)</translation>
    </message>
    <message>
        <source>Digital Data - LA Text File (*.txt)</source>
        <translation>數位資料 - LA 文字檔 (*.txt)</translation>
    </message>
    <message>
        <source>Analog Data - DSO Text File (*.txt | *.csv)</source>
        <translation>類比資料 - DSO 文字檔 (*.txt | *.csv)</translation>
    </message>
    <message>
        <source>Digital Data - Other Text File (*.txt)</source>
        <translation>數位資料 - 其他文字檔 (*.txt)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>處理</translation>
    </message>
    <message>
        <source>Select Source File</source>
        <translation>選擇來源檔案</translation>
    </message>
    <message>
        <source>The file path is empty!</source>
        <translation>檔案路徑為空！</translation>
    </message>
    <message>
        <source>** Analog signal import function is not supported in demo mode **</source>
        <translation>** 展示模式不支援類比訊號匯入功能 **</translation>
    </message>
    <message>
        <source>File import failed, please re-verify the source file format.</source>
        <translation>檔案匯入失敗，請重新確認來源檔案格式。</translation>
    </message>
    <message>
        <source>Input sample rate format error!</source>
        <translation>輸入的取樣率格式錯誤！</translation>
    </message>
    <message>
        <source>Source file directory format error!</source>
        <translation>來源檔案目錄格式錯誤！</translation>
    </message>
    <message>
        <source>Text file convertion fail, please check the file format and try again!</source>
        <translation>文字檔轉換失敗，請檢查檔案格式後再試一次！</translation>
    </message>
    <message>
        <source>Convert setting is empty!!</source>
        <translation>轉換設定為空！！</translation>
    </message>
    <message>
        <source>Encounter error while processing file, please check the file format and try again!</source>
        <translation>處理檔案時發生錯誤，請檢查檔案格式後再試一次！</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>The files hold more samples than one capture takes: the first %1 samples were converted.</source>
        <translation>檔案的取樣點數超過一次擷取的容量：已轉換前 %1 個取樣點。</translation>
    </message>
    <message>
        <source>Exceeded the maximum available channels, please delete some channels before add new one.</source>
        <translation>已超過可用的最大通道數，請先刪除部分通道再新增。</translation>
    </message>
    <message>
        <source>Open DSO Text File</source>
        <translation>開啟 DSO 文字檔</translation>
    </message>
    <message>
        <source>Only %1 channels can be imported: %2 of the chosen files were left out.</source>
        <translation>只能匯入 %1 個通道：已略過 %2 個所選的檔案。</translation>
    </message>
    <message>
        <source>Duplicated Channel Name</source>
        <translation>通道名稱重複</translation>
    </message>
    <message>
        <source>Channel name already exist, would you like to rename to</source>
        <translation>通道名稱已存在，是否要重新命名為</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Src File</source>
        <translation>來源檔案</translation>
    </message>
    <message>
        <source>Sep. by</source>
        <translation>分隔符號</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>單位</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Data Col</source>
        <translation>資料欄</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>Start Row</source>
        <translation>起始列</translation>
    </message>
    <message>
        <source>Time Ref</source>
        <translation>時間參考</translation>
    </message>
    <message>
        <source>Trig. Pos</source>
        <translation>觸發位置</translation>
    </message>
    <message>
        <source>Import Setting Dialog</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>檔案格式</translation>
    </message>
    <message>
        <source>Select a file format</source>
        <translation>選擇檔案格式</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>輸入檔案名稱或瀏覽</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Channel List</source>
        <translation>通道清單</translation>
    </message>
    <message>
        <source>Add New Data</source>
        <translation>新增資料</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Change Source</source>
        <translation>變更來源</translation>
    </message>
    <message>
        <source>Data Process Settings</source>
        <translation>資料處理設定</translation>
    </message>
    <message>
        <source>Separate by</source>
        <translation>分隔方式</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>逗號</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Semicolon</source>
        <translation>分號</translation>
    </message>
    <message>
        <source>Other: </source>
        <translation>其他： </translation>
    </message>
    <message>
        <source>Voltage Unit:</source>
        <translation>電壓單位：</translation>
    </message>
    <message>
        <source>Single End:</source>
        <translation>單端：</translation>
    </message>
    <message>
        <source>Differential: Data+</source>
        <translation>差動：Data+</translation>
    </message>
    <message>
        <source>Differential: Data-</source>
        <translation>差動：Data-</translation>
    </message>
    <message>
        <source>Data start from row</source>
        <translation>資料起始列</translation>
    </message>
    <message>
        <source>to file end.</source>
        <translation>至檔案結尾。</translation>
    </message>
    <message>
        <source>Get data from column</source>
        <translation>取得資料的欄</translation>
    </message>
    <message>
        <source>Sampling Interval Settings</source>
        <translation>取樣間隔設定</translation>
    </message>
    <message>
        <source>Refering: Row</source>
        <translation>參考：列</translation>
    </message>
    <message>
        <source>, Column</source>
        <translation>，欄</translation>
    </message>
    <message>
        <source>Sampling Rate = </source>
        <translation>取樣率 = </translation>
    </message>
    <message>
        <source>GHz</source>
        <translation>GHz</translation>
    </message>
    <message>
        <source>Trigger Position Settings</source>
        <translation>觸發位置設定</translation>
    </message>
    <message>
        <source>Trigger Position =</source>
        <translation>觸發位置 =</translation>
    </message>
    <message>
        <source>File Preview</source>
        <translation>檔案預覽</translation>
    </message>
    <message>
        <source>Apply current settings to all channels</source>
        <translation>將目前設定套用至所有通道</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Refering: Column</source>
        <translation>參考：欄</translation>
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
    <name>JxTableView</name>
    <message>
        <source>Copy selected row</source>
        <translation>複製選取的列</translation>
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
    <name>LINFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>PID</source>
        <translation>PID</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>資料</translation>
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
    <name>LP4W_ChannelSetting</name>
    <message>
        <source>ON/OFF</source>
        <translation>ON/OFF</translation>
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
        <source>Input probe attenuation</source>
        <translation>輸入探棒衰減</translation>
    </message>
    <message>
        <source>Current Probe</source>
        <translation>電流探棒</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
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
        <source>Input Voltage Offset Value</source>
        <translation>輸入電壓偏移值</translation>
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
    <name>LTPIFilterWidget</name>
    <message>
        <source>Tunneled Channels</source>
        <translation>通道隧道</translation>
    </message>
    <message>
        <source>Frame Types</source>
        <translation>訊框類型</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>兩者</translation>
    </message>
    <message>
        <source>Tx only</source>
        <translation>僅 Tx</translation>
    </message>
    <message>
        <source>Rx only</source>
        <translation>僅 Rx</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Show only checked</source>
        <translation>僅顯示勾選項目</translation>
    </message>
    <message>
        <source>Hide checked</source>
        <translation>隱藏勾選項目</translation>
    </message>
</context>
<context>
    <name>LTPISetDlg</name>
    <message>
        <source>LTPI Settings</source>
        <translation>LTPI 設定</translation>
    </message>
    <message>
        <source>Probe Connection</source>
        <translation>探棒連接</translation>
    </message>
    <message>
        <source>Physical Connection</source>
        <translation>實體連接</translation>
    </message>
    <message>
        <source>OEM / Vendor Parsing</source>
        <translation>OEM / Vendor 解析</translation>
    </message>
    <message>
        <source>Enable OEM/vendor custom-field parsing</source>
        <translation>啟用 OEM/vendor 自訂欄位解析</translation>
    </message>
    <message>
        <source>Advanced (cross-byte / scale / signed / little-endian)</source>
        <translation>進階 (跨位元組 / 比例 / 有號 / little-endian)</translation>
    </message>
    <message>
        <source>Open / Edit File</source>
        <translation>開啟 / 編輯檔案</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新載入</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>檔案：%1</translation>
    </message>
    <message>
        <source>UART Tunnel (Report 2)</source>
        <translation>UART Tunnel (報告 2)</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>鮑率：</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>資料位元：</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>同位元：</translation>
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
        <source>Stop bits:</source>
        <translation>停止位元：</translation>
    </message>
    <message>
        <source>Polarity:</source>
        <translation>極性：</translation>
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
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>CRC error</source>
        <translation>CRC 錯誤</translation>
    </message>
    <message>
        <source>Symbol error</source>
        <translation>Symbol 錯誤</translation>
    </message>
    <message>
        <source>Disparity error</source>
        <translation>Disparity 錯誤</translation>
    </message>
    <message>
        <source>Data pattern:</source>
        <translation>資料圖樣：</translation>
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
        <source>byte0 = K-code value (K28.5=BC, K28.6=DC, K28.7=FC)</source>
        <translation>byte0 = K-code 值 (K28.5=BC, K28.6=DC, K28.7=FC)</translation>
    </message>
    <message>
        <source>Pattern (hex bytes):</source>
        <translation>圖樣 (hex 位元組)：</translation>
    </message>
    <message>
        <source>No program opens the vendor-field file. Edit it as plain text:
%1</source>
        <translation>沒有程式可開啟 vendor 欄位檔。請以純文字編輯：
%1</translation>
    </message>
</context>
<context>
    <name>LaBusSetting</name>
    <message>
        <source>Bus Settings</source>
        <translation>匯流排設定</translation>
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
        <source>MSB</source>
        <translation>MSB</translation>
    </message>
    <message>
        <source>LSB</source>
        <translation>LSB</translation>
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
    <name>LaChannelSetting</name>
    <message>
        <source>Label Name</source>
        <translation>標籤名稱</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Value Display Type</source>
        <translation>數值顯示類型</translation>
    </message>
    <message>
        <source>Inverse Display</source>
        <translation>反相顯示</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>訊號</translation>
    </message>
    <message>
        <source>Group (Bus)</source>
        <translation>群組 (匯流排)</translation>
    </message>
    <message>
        <source>Bus Decode</source>
        <translation>匯流排解碼</translation>
    </message>
    <message>
        <source>Suspend Decode</source>
        <translation>暫停解碼</translation>
    </message>
    <message>
        <source>Sync. with capture settings</source>
        <translation>與擷取設定同步</translation>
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
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>DSO</source>
        <translation>DSO</translation>
    </message>
    <message>
        <source>EXT DSO</source>
        <translation>EXT DSO</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>VOLT Div</source>
        <translation>VOLT Div</translation>
    </message>
    <message>
        <source>Input VOLT Div Value</source>
        <translation>輸入 VOLT Div 值</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>電壓偏移</translation>
    </message>
    <message>
        <source>Input Voltage Offset Value</source>
        <translation>輸入電壓偏移值</translation>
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
    <name>LaCursorMove</name>
    <message>
        <source>By Edge</source>
        <translation>依邊緣</translation>
    </message>
    <message>
        <source>By Time</source>
        <translation>依時間</translation>
    </message>
    <message>
        <source>By Value Match</source>
        <translation>依數值符合</translation>
    </message>
    <message>
        <source>Search Pulse Width</source>
        <translation>搜尋脈寬</translation>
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
        <source>High Pulse</source>
        <translation>高脈衝</translation>
    </message>
    <message>
        <source>Low Pulse</source>
        <translation>低脈衝</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Cursor </source>
        <translation>游標 </translation>
    </message>
    <message>
        <source>Move x </source>
        <translation>移動 x </translation>
    </message>
    <message>
        <source> Cursor(s)</source>
        <translation> 個游標</translation>
    </message>
</context>
<context>
    <name>LaCustomizeRptSettingDlg</name>
    <message>
        <source>Select the columns for your customized report</source>
        <translation>選擇自訂報告的欄位</translation>
    </message>
    <message>
        <source>Customized Report Settings</source>
        <translation>自訂報告設定</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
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
        <source>Column Selected</source>
        <translation>選取的欄位</translation>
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
    <name>LaLogCheck</name>
    <message>
        <source>File contents corrupted!</source>
        <translation>檔案內容已損毀！</translation>
    </message>
    <message>
        <source>File contents corruption detected!<byte value="xd"/>
Would you like to repair the log file and save the repaired version as a new file?</source>
        <translation>偵測到檔案內容損毀！</translation>
    </message>
    <message>
        <source>Repairing...</source>
        <translation>修復中...</translation>
    </message>
    <message>
        <source>File Repair failed</source>
        <translation>檔案修復失敗</translation>
    </message>
    <message>
        <source>File Repair Failed<byte value="xd"/>
</source>
        <translation>檔案修復失敗</translation>
    </message>
    <message>
        <source>Select New Log File Save Directory</source>
        <translation>選擇新的記錄檔儲存目錄</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>The repaired file cannot replace the damaged file. Please choose a new file name.</source>
        <translation>修復後的檔案無法取代損毀的檔案，請選擇新的檔案名稱。</translation>
    </message>
</context>
<context>
    <name>LaLogCvtDlg</name>
    <message>
        <source>Converting</source>
        <translation>轉換中</translation>
    </message>
    <message>
        <source>Converting Log File</source>
        <translation>轉換記錄檔中</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LaLogOpenDlg</name>
    <message>
        <source>Convert to .MSW File</source>
        <translation>轉換為 .MSW 檔</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>選擇目錄</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Output directory not found</source>
        <translation>找不到輸出目錄</translation>
    </message>
    <message>
        <source>Low Disk Space</source>
        <translation>磁碟空間不足</translation>
    </message>
    <message>
        <source>The selected output directory has less than 5GB of available disk space, which may not be sufficient to fully save the file. Do you want to continue?</source>
        <translation>所選輸出目錄的可用磁碟空間不足 5GB，可能不足以完整儲存檔案。是否要繼續？</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>轉換完成</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Converted to</source>
        <translation>已轉換為</translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation>個檔案</translation>
    </message>
    <message>
        <source>Note: Logger waveform content is too large to be fully converted, the waveform will be truncated for loading. Please adjust the sampling rate appropriately, recommended setting is 5 to 10 times the frequency of the DUT signals.</source>
        <translation>注意：記錄器波形內容過大，無法完整轉換，載入時波形將被截斷。請適當調整取樣率，建議設定為待測訊號頻率的 5 至 10 倍。</translation>
    </message>
    <message>
        <source>Conversion Finished</source>
        <translation>轉換完成</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Load LA Logger file (*.log)</source>
        <translation>載入 LA 記錄器檔案 (*.log)</translation>
    </message>
    <message>
        <source>Logger file information</source>
        <translation>記錄器檔案資訊</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>結束時間</translation>
    </message>
    <message>
        <source>Record Size</source>
        <translation>記錄大小</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>輸出目錄</translation>
    </message>
    <message>
        <source>Select conversion range from Logger file (*.log)</source>
        <translation>選擇記錄器檔案 (*.log) 的轉換範圍</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>載入檔案</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>開始時間</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>結束時間</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>檔案名稱</translation>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
</context>
<context>
    <name>LaLogStatus</name>
    <message>
        <source>Device memory full, reading remaining data</source>
        <translation>裝置記憶體已滿，正在讀取剩餘資料</translation>
    </message>
    <message>
        <source>%1 K Bytes</source>
        <translation>%1 K Bytes</translation>
    </message>
    <message>
        <source>%1 KB/S</source>
        <translation>%1 KB/S</translation>
    </message>
    <message>
        <source>%1 GB free of %2 GB</source>
        <translation>%2 GB 中可用 %1 GB</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Reading remaining data</source>
        <translation>正在讀取剩餘資料</translation>
    </message>
    <message>
        <source>Stop LA Logger</source>
        <translation>停止 LA 記錄器</translation>
    </message>
    <message>
        <source>Do you wish to stop LA Logger and remove all saved .log data?</source>
        <translation>是否要停止 LA 記錄器並移除所有已儲存的 .log 資料？</translation>
    </message>
    <message>
        <source>LA Logger</source>
        <translation>LA 記錄器</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>檔案名稱：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>經過時間：</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>檔案大小：</translation>
    </message>
    <message>
        <source>Transfer rate:</source>
        <translation>傳輸速率：</translation>
    </message>
    <message>
        <source>Device RAM usage:</source>
        <translation>裝置記憶體使用量：</translation>
    </message>
    <message>
        <source>Disk space usage:</source>
        <translation>磁碟空間使用量：</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>LaMeasReport</name>
    <message>
        <source>Label Name</source>
        <translation>標籤名稱</translation>
    </message>
    <message>
        <source>Measurement Type</source>
        <translation>量測類型</translation>
    </message>
    <message>
        <source>From</source>
        <translation>從</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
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
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>總計</translation>
    </message>
    <message>
        <source>Threshold Voltage</source>
        <translation>臨界電壓</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>使用者資訊</translation>
    </message>
    <message>
        <source>End</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>游標</translation>
    </message>
    <message>
        <source>Click to Add...</source>
        <translation>按一下以新增...</translation>
    </message>
    <message>
        <source>Analyzing</source>
        <translation>分析中</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(無)</translation>
    </message>
    <message>
        <source>Period Time</source>
        <translation>週期時間</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Edge Count</source>
        <translation>邊緣數</translation>
    </message>
    <message>
        <source>Cycle Count</source>
        <translation>週期數</translation>
    </message>
    <message>
        <source>Positive Pulse Count</source>
        <translation>正脈衝數</translation>
    </message>
    <message>
        <source>Negative Pulse Count</source>
        <translation>負脈衝數</translation>
    </message>
    <message>
        <source>Positive Duty Cycle</source>
        <translation>正工作週期</translation>
    </message>
    <message>
        <source>Negative Duty Cycle</source>
        <translation>負工作週期</translation>
    </message>
    <message>
        <source>Positive Pulse Width</source>
        <translation>正脈寬</translation>
    </message>
    <message>
        <source>Negative Pulse Width</source>
        <translation>負脈寬</translation>
    </message>
    <message>
        <source>Ch to Ch Rise Delay</source>
        <translation>通道間上升延遲</translation>
    </message>
    <message>
        <source>Ch to Ch Fall Delay</source>
        <translation>通道間下降延遲</translation>
    </message>
    <message>
        <source>Ch Rise to Ch Fall Delay</source>
        <translation>通道上升至通道下降延遲</translation>
    </message>
    <message>
        <source>Ch Fall to Ch Rise Delay</source>
        <translation>通道下降至通道上升延遲</translation>
    </message>
    <message>
        <source>Phase Delay</source>
        <translation>相位延遲</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>週期</translation>
    </message>
    <message>
        <source>V Max.</source>
        <translation>V 最大值</translation>
    </message>
    <message>
        <source>V Min.</source>
        <translation>V 最小值</translation>
    </message>
    <message>
        <source>V High</source>
        <translation>V 高值</translation>
    </message>
    <message>
        <source>V Low</source>
        <translation>V 低值</translation>
    </message>
    <message>
        <source>V Peak to Peak</source>
        <translation>V 峰對峰值</translation>
    </message>
    <message>
        <source>V Amplitude</source>
        <translation>V 振幅</translation>
    </message>
    <message>
        <source>V RMS.</source>
        <translation>V RMS.</translation>
    </message>
    <message>
        <source>V Mean</source>
        <translation>V 平均值</translation>
    </message>
    <message>
        <source>V Mid</source>
        <translation>V 中間值</translation>
    </message>
    <message>
        <source>High Duty</source>
        <translation>高電位工作週期</translation>
    </message>
    <message>
        <source>Low Duty</source>
        <translation>低電位工作週期</translation>
    </message>
    <message>
        <source>High Period</source>
        <translation>高電位期間</translation>
    </message>
    <message>
        <source>Low Period</source>
        <translation>低電位期間</translation>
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
        <source>V Pos. Overshoot</source>
        <translation>V 正過衝</translation>
    </message>
    <message>
        <source>V Neg. Overshoot</source>
        <translation>V 負過衝</translation>
    </message>
    <message>
        <source>V Rising Preshoot</source>
        <translation>V 上升預衝</translation>
    </message>
    <message>
        <source>V Falling Preshoot</source>
        <translation>V 下降預衝</translation>
    </message>
    <message>
        <source>Rising Edge Count</source>
        <translation>上升緣數</translation>
    </message>
    <message>
        <source>Falling Edge Count</source>
        <translation>下降緣數</translation>
    </message>
</context>
<context>
    <name>LaMeasReport_Description</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
</context>
<context>
    <name>LaPopupScrollBar</name>
    <message>
        <source>Ch 00-07</source>
        <translation>Ch 00-07</translation>
    </message>
    <message>
        <source>Ch 08-15</source>
        <translation>Ch 08-15</translation>
    </message>
    <message>
        <source>Note:  CAN, DP Aux, I2C and RS485/422 port thresholds</source>
        <translation>注意：CAN、DP Aux、I2C 與 RS485/422 埠的臨界值</translation>
    </message>
    <message>
        <source>are fixed according to the protocol specifications.</source>
        <translation>依協定規格固定。</translation>
    </message>
</context>
<context>
    <name>LaSubWindow</name>
    <message>
        <source>Pre-Trigger</source>
        <translation>觸發前</translation>
    </message>
    <message>
        <source>Wait For Trigger</source>
        <translation>等待觸發</translation>
    </message>
    <message>
        <source>Post-Trigger</source>
        <translation>觸發後</translation>
    </message>
    <message>
        <source>Sample Rate can&apos;t be Zero!</source>
        <translation>取樣率不可為零！</translation>
    </message>
    <message>
        <source>Waveform is empty!</source>
        <translation>波形是空的！</translation>
    </message>
    <message>
        <source>The pattern export is not available in this build.</source>
        <translation>此版本不提供圖樣匯出功能。</translation>
    </message>
    <message>
        <source>The batch conversion is not available in this build.</source>
        <translation>此版本不提供批次轉換功能。</translation>
    </message>
    <message>
        <source>Convert Finished</source>
        <translation>轉換完成</translation>
    </message>
    <message>
        <source>All Label</source>
        <translation>所有標籤</translation>
    </message>
    <message>
        <source>Selected Label</source>
        <translation>選取的標籤</translation>
    </message>
    <message>
        <source>The transition report is not available in this build.</source>
        <translation>此版本不提供轉態報告功能。</translation>
    </message>
    <message>
        <source>Another decoder is processing, please try again later</source>
        <translation>另一個解碼器正在處理中，請稍後再試</translation>
    </message>
    <message>
        <source>Cannot reload full waveform size due to system limitation!!</source>
        <translation>受系統限制，無法重新載入完整波形！！</translation>
    </message>
    <message>
        <source>Unable to allocate minimum required size for display this waveform file!!</source>
        <translation>無法配置顯示此波形檔所需的最小記憶體！！</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Goto</source>
        <translation>跳至</translation>
    </message>
    <message>
        <source>Go to row number</source>
        <translation>跳至列號</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>儲存報告</translation>
    </message>
    <message>
        <source>There is no report to save: the report pane shows no report with rows yet.</source>
        <translation>沒有可儲存的報告：報告窗格尚未顯示任何資料列。</translation>
    </message>
    <message>
        <source>The report settings were not kept for the next report: %1</source>
        <translation>報告設定未保留至下一份報告：%1</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>展示模式</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Stack capture is not supported in Demo mode!</source>
        <translation>展示模式不支援堆疊擷取！</translation>
    </message>
    <message>
        <source>Streaming storage feature not supported in Demo mode!</source>
        <translation>展示模式不支援串流儲存功能！</translation>
    </message>
    <message>
        <source>Transitional storage feature not supported in Demo mode!</source>
        <translation>展示模式不支援轉態儲存功能！</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Streaming capture stopped on device memory full!</source>
        <translation>裝置記憶體已滿，串流擷取已停止！</translation>
    </message>
    <message>
        <source>The DUT signal speed is faster than device&apos;s USB data throughput, please use Device RAM mode instead of Streaming mode to avoid unexpected memory full stop!</source>
        <translation>待測物訊號速度超過裝置的 USB 資料傳輸量，請改用裝置記憶體模式而非串流模式，以免記憶體滿載而意外停止！</translation>
    </message>
    <message>
        <source>Device Info</source>
        <translation>裝置資訊</translation>
    </message>
    <message>
        <source>ZUV</source>
        <translation>ZUV</translation>
    </message>
    <message>
        <source>Save changes to...                                 </source>
        <translation>儲存變更至...                                 </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Customized Report</source>
        <translation>自訂報告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Select Timing Check Config File</source>
        <translation>選擇時序檢查設定檔</translation>
    </message>
    <message>
        <source>Comma Separated Values (*.csv);;Text File (*.txt);;JSON files (*.json)</source>
        <translation>逗號分隔值 (*.csv);;文字檔 (*.txt);;JSON 檔案 (*.json)</translation>
    </message>
    <message>
        <source>No Valid Timing or H/W Strap Setting</source>
        <translation>沒有有效的時序或 H/W Strap 設定</translation>
    </message>
    <message>
        <source>File Save Failed!!</source>
        <translation>檔案儲存失敗！！</translation>
    </message>
    <message>
        <source>The selected trigger channel is not included in the recording channels.
Triggering may not work as expected.

</source>
        <translation>選擇的觸發通道不在記錄通道中。
觸發可能無法如預期運作。

</translation>
    </message>
    <message>
        <source>Selected Trigger Channels:
	%1

Recording Channels:
	%2

Do you want to continue?</source>
        <translation>選擇的觸發通道：
	%1

記錄通道：
	%2

是否要繼續？</translation>
    </message>
    <message>
        <source>LA Report</source>
        <translation>LA 報告</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部關閉</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Refresh Bus Decode</source>
        <translation>重新整理匯流排解碼</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>Logic Analyzer</source>
        <translation>邏輯分析儀</translation>
    </message>
    <message>
        <source>Data Transferring</source>
        <translation>資料傳輸中</translation>
    </message>
    <message>
        <source>Data Processing..</source>
        <translation>資料處理中..</translation>
    </message>
    <message>
        <source>Wait For DSO Capture..</source>
        <translation>等待 DSO 擷取..</translation>
    </message>
    <message>
        <source>Capture Finished!!</source>
        <translation>擷取完成!!</translation>
    </message>
    <message>
        <source>Analyzing</source>
        <translation>分析中</translation>
    </message>
    <message>
        <source>Analysis Finished!!</source>
        <translation>分析完成!!</translation>
    </message>
    <message>
        <source>Trigger State</source>
        <translation>觸發狀態</translation>
    </message>
    <message>
        <source>Transitional Storage</source>
        <translation>轉態儲存</translation>
    </message>
    <message>
        <source>Force Triggered</source>
        <translation>強制觸發</translation>
    </message>
    <message>
        <source>Wait For DSO Initial</source>
        <translation>等待 DSO 初始化</translation>
    </message>
    <message>
        <source>Saving Report</source>
        <translation>報告儲存中</translation>
    </message>
    <message>
        <source>Report Save Finished!!</source>
        <translation>報告儲存完成!!</translation>
    </message>
    <message>
        <source>Decode Processing</source>
        <translation>解碼處理中</translation>
    </message>
    <message>
        <source>Searching Report</source>
        <translation>報告搜尋中</translation>
    </message>
    <message>
        <source>Search Finished</source>
        <translation>搜尋完成</translation>
    </message>
    <message>
        <source>SWFilter Start</source>
        <translation>軟體濾波開始</translation>
    </message>
    <message>
        <source>SWFilter Processing</source>
        <translation>軟體濾波處理中</translation>
    </message>
    <message>
        <source>SWFilter Finished</source>
        <translation>軟體濾波完成</translation>
    </message>
    <message>
        <source>File Saving</source>
        <translation>檔案儲存中</translation>
    </message>
    <message>
        <source>File Save Finished!!</source>
        <translation>檔案儲存完成!!</translation>
    </message>
    <message>
        <source>Capturing</source>
        <translation>擷取中</translation>
    </message>
</context>
<context>
    <name>LaTimingMeasReport</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>訊號</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>取樣</translation>
    </message>
    <message>
        <source>Sample Edge</source>
        <translation>取樣邊緣</translation>
    </message>
    <message>
        <source>Design Value</source>
        <translation>設計值</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>數值</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>結果</translation>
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
        <source>Pass/Fail</source>
        <translation>通過/失敗</translation>
    </message>
    <message>
        <source>Analyzing</source>
        <translation>分析中</translation>
    </message>
    <message>
        <source>time(s)</source>
        <translation>次</translation>
    </message>
</context>
<context>
    <name>LaToolBar</name>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>記憶體</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>組態</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>Current Packet</source>
        <translation>目前封包</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部刪除</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>游標</translation>
    </message>
    <message>
        <source>Waveform Start</source>
        <translation>波形起點</translation>
    </message>
    <message>
        <source>First Transition</source>
        <translation>第一個轉態</translation>
    </message>
    <message>
        <source>First Trans. on Selected Labels</source>
        <translation>選取標籤的第一個轉態</translation>
    </message>
    <message>
        <source>Waveform End</source>
        <translation>波形終點</translation>
    </message>
    <message>
        <source>Last Transition</source>
        <translation>最後一個轉態</translation>
    </message>
    <message>
        <source>Last Trans. on Selected Labels</source>
        <translation>選取標籤的最後一個轉態</translation>
    </message>
    <message>
        <source>Trigger Position</source>
        <translation>觸發位置</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Glitch Filter</source>
        <translation>突波濾除</translation>
    </message>
    <message>
        <source>SWFilter</source>
        <translation>軟體濾波</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Logger</source>
        <translation>記錄器</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>展示</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>停用</translation>
    </message>
    <message>
        <source>1 Label</source>
        <translation>1 個標籤</translation>
    </message>
    <message>
        <source>2 Labels</source>
        <translation>2 個標籤</translation>
    </message>
    <message>
        <source>3 Labels</source>
        <translation>3 個標籤</translation>
    </message>
    <message>
        <source>4 Labels</source>
        <translation>4 個標籤</translation>
    </message>
    <message>
        <source>Selected Labels</source>
        <translation>選取的標籤</translation>
    </message>
    <message>
        <source>Overlapped All Waveform</source>
        <translation>重疊所有波形</translation>
    </message>
    <message>
        <source>Reset Phase</source>
        <translation>重設相位</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>開啟檔案...</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近的檔案</translation>
    </message>
    <message>
        <source>Search All Field  </source>
        <translation>搜尋所有欄位  </translation>
    </message>
    <message>
        <source>Hide Waveforms </source>
        <translation>隱藏波形 </translation>
    </message>
    <message>
        <source>Show Waveforms </source>
        <translation>顯示波形 </translation>
    </message>
    <message>
        <source>Show All Waveforms </source>
        <translation>顯示所有波形 </translation>
    </message>
    <message>
        <source>Show Primary Waveforms </source>
        <translation>顯示主要波形 </translation>
    </message>
    <message>
        <source>Show Secondary Waveforms </source>
        <translation>顯示次要波形 </translation>
    </message>
    <message>
        <source>No Support Waveforms </source>
        <translation>不支援波形 </translation>
    </message>
    <message>
        <source> Protocol Analyzer </source>
        <translation> 協定分析儀 </translation>
    </message>
    <message>
        <source> Protocol Logger </source>
        <translation> 協定記錄器 </translation>
    </message>
    <message>
        <source> Protocol Monitor </source>
        <translation> 協定監視器 </translation>
    </message>
    <message>
        <source>Report List</source>
        <translation>報告清單</translation>
    </message>
    <message>
        <source>Show Both Report</source>
        <translation>顯示兩份報告</translation>
    </message>
    <message>
        <source>Show Main Report</source>
        <translation>顯示主報告</translation>
    </message>
    <message>
        <source>Show Secondary Report</source>
        <translation>顯示次報告</translation>
    </message>
    <message>
        <source>Default (LA)</source>
        <translation>預設 (LA)</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>類比</translation>
    </message>
    <message>
        <source>Protocol (Digital)</source>
        <translation>協定 (數位)</translation>
    </message>
    <message>
        <source>Sync. Mode doesn&apos;t support current trigger function, changed to Async. Mode</source>
        <translation>同步模式不支援目前的觸發功能，已改為非同步模式</translation>
    </message>
    <message>
        <source>Previous selected Trigger function doesn&apos;t supported in Sync. Mode, Trigger function will now changed to Free Run</source>
        <translation>同步模式不支援先前選擇的觸發功能，觸發功能將改為自由執行</translation>
    </message>
    <message>
        <source>Async. Mode (Default)</source>
        <translation>非同步模式 (預設)</translation>
    </message>
    <message>
        <source>Async. Mode (Record When Clock = 1)</source>
        <translation>非同步模式 (Clock = 1 時記錄)</translation>
    </message>
    <message>
        <source>Async. Mode (Record When Clock = 0)</source>
        <translation>非同步模式 (Clock = 0 時記錄)</translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Rising)</source>
        <translation>同步模式 (Clock 上升緣鎖存)</translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Falling)</source>
        <translation>同步模式 (Clock 下降緣鎖存)</translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Changing)</source>
        <translation>同步模式 (Clock 轉態鎖存)</translation>
    </message>
    <message>
        <source>Async. Mode
(Default) </source>
        <translation>非同步模式
(預設) </translation>
    </message>
    <message>
        <source>Async. Mode
(Clock = 1) </source>
        <translation>非同步模式
(Clock = 1) </translation>
    </message>
    <message>
        <source>Async. Mode
(Clock = 0) </source>
        <translation>非同步模式
(Clock = 0) </translation>
    </message>
    <message>
        <source>Sync. Mode
(Rising) </source>
        <translation>同步模式
(上升緣) </translation>
    </message>
    <message>
        <source>Sync. Mode
(Falling) </source>
        <translation>同步模式
(下降緣) </translation>
    </message>
    <message>
        <source>Sync. Mode
(Changing) </source>
        <translation>同步模式
(轉態) </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存新檔...</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部儲存</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>儲存報告</translation>
    </message>
    <message>
        <source>Save Analog Data</source>
        <translation>儲存類比資料</translation>
    </message>
    <message>
        <source>Save DG File</source>
        <translation>儲存 DG 檔</translation>
    </message>
    <message>
        <source>Convert to a Data Generator File</source>
        <translation>轉換為 Data Generator 檔</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>匯入 CSV</translation>
    </message>
    <message>
        <source>Batch Rpt. Save</source>
        <translation>批次報告儲存</translation>
    </message>
    <message>
        <source>Batch Report Save</source>
        <translation>批次報告儲存</translation>
    </message>
    <message>
        <source>Add PA</source>
        <translation>新增 PA</translation>
    </message>
    <message>
        <source>Add Protocol Analyzer Page</source>
        <translation>新增協定分析儀頁面</translation>
    </message>
    <message>
        <source>Add LA</source>
        <translation>新增 LA</translation>
    </message>
    <message>
        <source>Add Logic Analyzer Page</source>
        <translation>新增邏輯分析儀頁面</translation>
    </message>
    <message>
        <source>Convert to LA</source>
        <translation>轉換為 LA</translation>
    </message>
    <message>
        <source>Convert to Logic Analyzer</source>
        <translation>轉換為邏輯分析儀</translation>
    </message>
    <message>
        <source>Stack DSO</source>
        <translation>堆疊 DSO</translation>
    </message>
    <message>
        <source>Convert to Logic Analyzer to stack with DSO</source>
        <translation>轉換為邏輯分析儀以與 DSO 堆疊</translation>
    </message>
    <message>
        <source>DeZUZIVO
Manager</source>
        <translation>DeZUZIVO
管理員</translation>
    </message>
    <message>
        <source>DeZUZIVO Manager</source>
        <translation>DeZUZIVO 管理員</translation>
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
        <source>About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>協定</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>執行</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Find previous</source>
        <translation>尋找上一個</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>尋找下一個</translation>
    </message>
    <message>
        <source>To bottom</source>
        <translation>至底端</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Save to text</source>
        <translation>儲存為文字</translation>
    </message>
    <message>
        <source>Save as PCAP</source>
        <translation>另存為 PCAP</translation>
    </message>
    <message>
        <source>Stack
EXT DSO</source>
        <translation>堆疊
外部 DSO</translation>
    </message>
    <message>
        <source>Tunning</source>
        <translation>調校</translation>
    </message>
    <message>
        <source>Quick Settings</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>重複</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>縮放</translation>
    </message>
    <message>
        <source>Channel Deskew</source>
        <translation>通道延遲校正</translation>
    </message>
    <message>
        <source>Glitch filter</source>
        <translation>突波濾除</translation>
    </message>
    <message>
        <source>Glitch filter by software</source>
        <translation>軟體突波濾除</translation>
    </message>
    <message>
        <source>Timing Check</source>
        <translation>時序檢查</translation>
    </message>
    <message>
        <source>Import timing check specificiation</source>
        <translation>匯入時序檢查規格</translation>
    </message>
    <message>
        <source>Add Cursor</source>
        <translation>新增游標</translation>
    </message>
    <message>
        <source>Delete Cursor </source>
        <translation>刪除游標 </translation>
    </message>
    <message>
        <source>Delete Cursor</source>
        <translation>刪除游標</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>移至</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>新增註解</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Select field to find</source>
        <translation>選擇要搜尋的欄位</translation>
    </message>
    <message>
        <source>Search string to find</source>
        <translation>要搜尋的字串</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>Phase Delay</source>
        <translation>相位延遲</translation>
    </message>
    <message>
        <source>Configure asynchronous mode</source>
        <translation>設定非同步模式</translation>
    </message>
    <message>
        <source>Ext. CLK. Speed</source>
        <translation>外部時脈速度</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>擷取</translation>
    </message>
    <message>
        <source>Adv. Capture</source>
        <translation>進階擷取</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>擷取設定</translation>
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
    <name>LaUserComment</name>
    <message>
        <source>Pin</source>
        <translation>釘選</translation>
    </message>
    <message>
        <source>Pin to time</source>
        <translation>釘選至時間</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>已釘選</translation>
    </message>
    <message>
        <source>Unpin from time</source>
        <translation>取消釘選時間</translation>
    </message>
</context>
<context>
    <name>LaUserComment_Pic</name>
    <message>
        <source>Choose a picture</source>
        <translation>選擇圖片</translation>
    </message>
    <message>
        <source>Select a Picture File</source>
        <translation>選擇圖片檔</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>圖片 (*.png *.xpm *.jpg)</translation>
    </message>
</context>
<context>
    <name>Lp4wConfigDlg</name>
    <message>
        <source>Capture Parameter Settings</source>
        <translation>擷取參數設定</translation>
    </message>
    <message>
        <source>Digital Channel</source>
        <translation>數位通道</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>CH 08 - 15</source>
        <translation>CH 08 - 15</translation>
    </message>
    <message>
        <source>CH 00 - 07</source>
        <translation>CH 00 - 07</translation>
    </message>
    <message>
        <source>Enable Schmitt circuit</source>
        <translation>啟用施密特電路</translation>
    </message>
    <message>
        <source>Analog Channel</source>
        <translation>類比通道</translation>
    </message>
    <message>
        <source>Disabled in Sync. Mode</source>
        <translation>同步模式下停用</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部停用</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>類比</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
    <message>
        <source>Transitional Storage Disabled When Selected Analog Channel</source>
        <translation>選取類比通道時停用轉態儲存</translation>
    </message>
    <message>
        <source>Enable Transitional Storage (Long Time Recording)</source>
        <translation>啟用轉態儲存 (長時間記錄)</translation>
    </message>
</context>
<context>
    <name>MCTPFilterSettingDlg</name>
    <message>
        <source>Frame</source>
        <translation>訊框</translation>
    </message>
    <message>
        <source>Command(h)</source>
        <translation>命令(h)</translation>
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
    <name>MCTPFilterWidget</name>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>條件符合時的項目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>刪除選取項目</translation>
    </message>
    <message>
        <source>MsgType</source>
        <translation>MsgType</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Show Items Settings</source>
        <translation>顯示項目設定</translation>
    </message>
    <message>
        <source>Hide Items Settings</source>
        <translation>隱藏項目設定</translation>
    </message>
</context>
<context>
    <name>MCTPSetDlg</name>
    <message>
        <source>Decode Address</source>
        <translation>解碼位址</translation>
    </message>
    <message>
        <source>Address Config...</source>
        <translation>位址設定...</translation>
    </message>
    <message>
        <source>OEM Field Config...</source>
        <translation>OEM 欄位設定...</translation>
    </message>
    <message>
        <source>自定義 OEM/vendor 訊息的位元欄位;寫入 working dir 的 mctp_oem.txt,PA 與 decoder 共用</source>
        <translation>自定義 OEM/vendor 訊息的位元欄位;寫入 working dir 的 mctp_oem.txt,PA 與 decoder 共用</translation>
    </message>
    <message>
        <source>SPDM Startup Setting</source>
        <translation>SPDM 啟動設定</translation>
    </message>
    <message>
        <source>Input Validation Error</source>
        <translation>輸入驗證錯誤</translation>
    </message>
    <message>
        <source>%1 device(s) configured.</source>
        <translation>已設定 %1 個裝置。</translation>
    </message>
    <message>
        <source>No devices configured — decoder uses MCTP spec defaults.</source>
        <translation>未設定任何裝置 — 解碼器使用 MCTP 規格預設值。</translation>
    </message>
    <message>
        <source>Address Configuration</source>
        <translation>位址設定</translation>
    </message>
    <message>
        <source>Address List</source>
        <translation>位址清單</translation>
    </message>
    <message>
        <source>+ Add</source>
        <translation>+ 新增</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>類型</translation>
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
        <source>選碼:hex(如 0x51)或 *(該類型全部)</source>
        <translation>選碼:hex(如 0x51)或 *(該類型全部)</translation>
    </message>
    <message>
        <source>body 起始 byte(MsgType byte 之後)</source>
        <translation>body 起始 byte(MsgType byte 之後)</translation>
    </message>
    <message>
        <source>欄位最低位元(LSB)在起始 byte 內的位置 0..7</source>
        <translation>欄位最低位元(LSB)在起始 byte 內的位置 0..7</translation>
    </message>
    <message>
        <source>欄位寬度(bit;可 &gt;8 跨 byte)</source>
        <translation>欄位寬度(bit;可 &gt;8 跨 byte)</translation>
    </message>
    <message>
        <source>多 byte 組合:LE=小端(起始 byte 為最低位)、BE=大端</source>
        <translation>多 byte 組合:LE=小端(起始 byte 為最低位)、BE=大端</translation>
    </message>
    <message>
        <source>OEM Field Configuration</source>
        <translation>OEM 欄位設定</translation>
    </message>
    <message>
        <source>vendor-defined 訊息 (0x7E PCI / 0x7F IANA) 自定義位元欄位 (can span bytes):
Type=VPCI/VIANA, Sel=vendor id (hex/*), Byte=body 起始位移, Bit=LSB(0-7), Width=位元寬(1-32), Endian=LE/BE.
其他標準協定 (NCSI/PLDM/CTRL...) 照 spec 內建解碼. 存檔寫 mctp_oem.txt, 下次 capture 生效.</source>
        <translation>vendor-defined 訊息 (0x7E PCI / 0x7F IANA) 自定義位元欄位 (can span bytes):
Type=VPCI/VIANA, Sel=vendor id (hex/*), Byte=body 起始位移, Bit=LSB(0-7), Width=位元寬(1-32), Endian=LE/BE.
其他標準協定 (NCSI/PLDM/CTRL...) 照 spec 內建解碼. 存檔寫 mctp_oem.txt, 下次 capture 生效.</translation>
    </message>
    <message>
        <source>OEM Field List</source>
        <translation>OEM 欄位清單</translation>
    </message>
    <message>
        <source>Sel</source>
        <translation>Sel</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>圖場</translation>
    </message>
    <message>
        <source>Byte</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Bit</source>
        <translation>Bit</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Endian</source>
        <translation>Endian</translation>
    </message>
</context>
<context>
    <name>MDIOFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>PHY Address (Hex): </source>
        <translation>PHY 位址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>REG Address (Hex): </source>
        <translation>REG 位址 (Hex)： </translation>
    </message>
    <message>
        <source>Data / Address  (Hex): </source>
        <translation>資料 / 位址  (Hex)： </translation>
    </message>
    <message>
        <source>Operation:</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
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
        <source>Read Inc.</source>
        <translation>Read Inc.</translation>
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
    <name>MIIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Destination Address (Hex, e.g.,1A 2B 3C 4D 5E 6F):</source>
        <translation>目的位址 (Hex，例如 1A 2B 3C 4D 5E 6F)：</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Source Address (Hex, e.g.,1A 2B 3C 4D 5E 6F): </source>
        <translation>來源位址 (Hex，例如 1A 2B 3C 4D 5E 6F)： </translation>
    </message>
    <message>
        <source>EtherType/Length (Hex, e.g.,1A2B): </source>
        <translation>EtherType/Length (Hex，例如 1A2B)： </translation>
    </message>
    <message>
        <source>Data (Hex, First at most 8 bytes after the Address, e.g., 1A 2B 3C...):</source>
        <translation>資料 (Hex，位址之後最多前 8 個位元組，例如 1A 2B 3C...)：</translation>
    </message>
    <message>
        <source>Transmit/Receive: </source>
        <translation>傳送/接收： </translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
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
    <name>MODBUSFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>功能</translation>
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
    <name>MultipleVRTableView</name>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>PWM Spec.</source>
        <translation>PWM 規格</translation>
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
    <name>PAAboutDlg</name>
    <message>
        <source>About Protocol Analyzer</source>
        <translation>關於協定分析儀</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>協定分析儀</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Copyright (C) Mirel. All rights reserved.</source>
        <translation>Copyright (C) Mirel. 版權所有。</translation>
    </message>
</context>
<context>
    <name>PACapture</name>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Data Processing...</source>
        <translation>資料處理中...</translation>
    </message>
    <message>
        <source>Data Transferring...</source>
        <translation>資料傳輸中...</translation>
    </message>
</context>
<context>
    <name>PAConfigDlg</name>
    <message>
        <source>Configuration</source>
        <translation>組態</translation>
    </message>
    <message>
        <source>Operating mode</source>
        <translation>操作模式</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>協定分析儀</translation>
    </message>
    <message>
        <source>Protocol Logger</source>
        <translation>協定記錄器</translation>
    </message>
    <message>
        <source>Protocol Monitor</source>
        <translation>協定監視器</translation>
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
    <name>PADeviceDlg</name>
    <message>
        <source>Device List</source>
        <translation>裝置清單</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>裝置</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>狀態</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就緒</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>This device is in use by another window.</source>
        <translation>此裝置正由另一個視窗使用。</translation>
    </message>
</context>
<context>
    <name>PAInitDlg</name>
    <message>
        <source>VKR Startup </source>
        <translation>VKR 啟動 </translation>
    </message>
    <message>
        <source>Initialize...</source>
        <translation>初始化...</translation>
    </message>
</context>
<context>
    <name>PASearch</name>
    <message>
        <source>Search text &apos;%1&apos; not found!</source>
        <translation>找不到搜尋文字「%1」！</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2 Packet%3 found</source>
        <translation>找到「%1」%2 個封包%3</translation>
    </message>
</context>
<context>
    <name>PASubWindow</name>
    <message>
        <source>Search List</source>
        <translation>搜尋清單</translation>
    </message>
    <message>
        <source>Trigger List</source>
        <translation>觸發清單</translation>
    </message>
    <message>
        <source>Statistics List</source>
        <translation>統計清單</translation>
    </message>
    <message>
        <source>Bookmark List</source>
        <translation>書籤清單</translation>
    </message>
    <message>
        <source>Display range</source>
        <translation>顯示範圍</translation>
    </message>
    <message>
        <source>start of line</source>
        <translation>行首</translation>
    </message>
    <message>
        <source>end of line</source>
        <translation>行尾</translation>
    </message>
    <message>
        <source>Packet:---</source>
        <translation>封包:---</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>協定分析儀</translation>
    </message>
    <message>
        <source>Save changes to...</source>
        <translation>儲存變更至...</translation>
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
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Probe not detected</source>
        <translation>未偵測到探棒</translation>
    </message>
    <message>
        <source>Unable to detect probe connection, please connect probe before running acquisition!</source>
        <translation>無法偵測到探棒連接，請在擷取前連接探棒！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Log completed</source>
        <translation>記錄完成</translation>
    </message>
    <message>
        <source>File name:
</source>
        <translation>檔案名稱：
</translation>
    </message>
    <message>
        <source>
 Show the file in folder ?</source>
        <translation>
 是否在資料夾中顯示此檔案？</translation>
    </message>
    <message>
        <source>Packet: %1</source>
        <translation>封包: %1</translation>
    </message>
    <message>
        <source> (E:%1)</source>
        <translation> (E:%1)</translation>
    </message>
    <message>
        <source>Buffering </source>
        <translation>緩衝中 </translation>
    </message>
    <message>
        <source>Device memory </source>
        <translation>裝置記憶體 </translation>
    </message>
    <message>
        <source>Device memory is full!!</source>
        <translation>裝置記憶體已滿！！</translation>
    </message>
    <message>
        <source>Hide Items: </source>
        <translation>隱藏項目： </translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>圓餅圖</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>直方圖</translation>
    </message>
    <message>
        <source>Measurement List</source>
        <translation>量測清單</translation>
    </message>
    <message>
        <source>Save as PCAP</source>
        <translation>另存為 PCAP</translation>
    </message>
    <message>
        <source>Save as PCAP is only supported for protocols with PCAP support.</source>
        <translation>只有支援 PCAP 的協定才能另存為 PCAP。</translation>
    </message>
    <message>
        <source>PCAP files (*.pcap)</source>
        <translation>PCAP 檔案 (*.pcap)</translation>
    </message>
    <message>
        <source>Save as PCAP/PCAPNG</source>
        <translation>另存為 PCAP/PCAPNG</translation>
    </message>
    <message>
        <source>PCAP files (*.pcap);;PCAPNG files (*.pcapng)</source>
        <translation>PCAP 檔案 (*.pcap);;PCAPNG 檔案 (*.pcapng)</translation>
    </message>
    <message>
        <source>Failed to save packet file!</source>
        <translation>封包檔儲存失敗！</translation>
    </message>
    <message>
        <source> - Save CSV file</source>
        <translation> - 儲存 CSV 檔</translation>
    </message>
    <message>
        <source>Process %1 lines
  Save to %2</source>
        <translation>處理 %1 行
  儲存至 %2</translation>
    </message>
    <message>
        <source>Process %1 lines</source>
        <translation>處理 %1 行</translation>
    </message>
    <message>
        <source>Save to TXT/CSV file</source>
        <translation>儲存為 TXT/CSV 檔</translation>
    </message>
    <message>
        <source>Failed to open file!</source>
        <translation>開啟檔案失敗！</translation>
    </message>
    <message>
        <source>Failed to write %1!</source>
        <translation>寫入 %1 失敗！</translation>
    </message>
    <message>
        <source>Less than 10 MB free on the disk: %1 was cut short.</source>
        <translation>磁碟可用空間不足 10 MB：%1 未完整寫入。</translation>
    </message>
    <message>
        <source>Save CSV file</source>
        <translation>儲存 CSV 檔</translation>
    </message>
    <message>
        <source>CSV files (*.CSV)</source>
        <translation>CSV 檔案 (*.CSV)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>複製</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>新增書籤</translation>
    </message>
    <message>
        <source>Delete Bookmark</source>
        <translation>刪除書籤</translation>
    </message>
    <message>
        <source>Delele All Bookmarks</source>
        <translation>刪除所有書籤</translation>
    </message>
    <message>
        <source>PA_Report</source>
        <translation>PA_Report</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>詳細資料</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>導覽</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Txns</source>
        <translation>交易</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>統計</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>Hide Items</source>
        <translation>隱藏項目</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
</context>
<context>
    <name>PAWaitStopDlg</name>
    <message>
        <source>Processing</source>
        <translation>處理中</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>System Resumed from suspend, reconnecting USB device</source>
        <translation>系統已從暫停恢復，正在重新連接 USB 裝置</translation>
    </message>
    <message>
        <source>Preparing the Logic Analyzer...</source>
        <translation>正在準備邏輯分析儀...</translation>
    </message>
    <message>
        <source>Preparing the Protocol Analyzer...</source>
        <translation>正在準備協定分析儀...</translation>
    </message>
    <message>
        <source>Converting Protocol Analyzer to Logic Analyzer...</source>
        <translation>正在將協定分析儀轉換為邏輯分析儀...</translation>
    </message>
    <message>
        <source>Loading: </source>
        <translation>載入中： </translation>
    </message>
    <message>
        <source>Saving: </source>
        <translation>儲存中： </translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>檔案儲存</translation>
    </message>
    <message>
        <source>Do you want to keep the unfinished file?</source>
        <translation>是否要保留未完成的檔案？</translation>
    </message>
</context>
<context>
    <name>PGVExpWizard</name>
    <message>
        <source>DG/PG File Export Setting Wizard</source>
        <translation>DG/PG 檔案匯出設定精靈</translation>
    </message>
    <message>
        <source>Select DG/PG Model</source>
        <translation>選擇 DG/PG 型號</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>輸入檔案名稱或瀏覽</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>儲存範圍</translation>
    </message>
    <message>
        <source>From</source>
        <translation>從</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Channel Remapping</source>
        <translation>通道重新對應</translation>
    </message>
    <message>
        <source>Repeat output</source>
        <translation>重複輸出</translation>
    </message>
    <message>
        <source>DG/PG Working Frequency</source>
        <translation>DG/PG 工作頻率</translation>
    </message>
    <message>
        <source>Current LA Sampling Rate</source>
        <translation>目前 LA 取樣率</translation>
    </message>
    <message>
        <source>Idle Convert Method</source>
        <translation>閒置轉換方式</translation>
    </message>
    <message>
        <source>Conventional format</source>
        <translation>傳統格式</translation>
    </message>
    <message>
        <source>Timestamped format</source>
        <translation>時間戳記格式</translation>
    </message>
    <message>
        <source>Convert to LOOP when idle time &gt;=</source>
        <translation>閒置時間 &gt;= 時轉換為 LOOP</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>Command resource limitation: 8000 resources</source>
        <translation>命令資源限制：8000 個資源</translation>
    </message>
    <message>
        <source>Waveform Convert Method</source>
        <translation>波形轉換方式</translation>
    </message>
    <message>
        <source>Real time sampling by Working Frequency</source>
        <translation>依工作頻率即時取樣</translation>
    </message>
    <message>
        <source>Convert waveform to slower speed</source>
        <translation>將波形轉換為較慢速度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cursor T</source>
        <translation>游標 T</translation>
    </message>
    <message>
        <source>Cursor A</source>
        <translation>游標 A</translation>
    </message>
    <message>
        <source>Cursor B</source>
        <translation>游標 B</translation>
    </message>
    <message>
        <source>Cursor C</source>
        <translation>游標 C</translation>
    </message>
    <message>
        <source>Cursor D</source>
        <translation>游標 D</translation>
    </message>
    <message>
        <source>Cursor E</source>
        <translation>游標 E</translation>
    </message>
    <message>
        <source>Buffer Start</source>
        <translation>緩衝區開頭</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>緩衝區結尾</translation>
    </message>
    <message>
        <source>Device Limitation</source>
        <translation>裝置限制</translation>
    </message>
    <message>
        <source>Max. Operating Clock: %1
Memory Depth: %2k</source>
        <translation>最大操作時脈：%1
記憶體深度：%2k</translation>
    </message>
    <message>
        <source>Convert to Hold Command when idle time &gt;=</source>
        <translation>閒置時間 &gt;= 時轉換為 Hold 命令</translation>
    </message>
    <message>
        <source>Convert to Loop when idle time &gt;=</source>
        <translation>閒置時間 &gt;= 時轉換為 Loop</translation>
    </message>
    <message>
        <source>Convert ratio:    1/%1 speed to origin signals</source>
        <translation>轉換比例：    原始訊號的 1/%1 速度</translation>
    </message>
    <message>
        <source>Signals smaller than %1 might be lost during the convertion!</source>
        <translation>小於 %1 的訊號在轉換時可能遺失！</translation>
    </message>
    <message>
        <source>PG Vector Files(.PGV)</source>
        <translation>PG Vector 檔案(.PGV)</translation>
    </message>
    <message>
        <source>DG Vector Files(.DGV)</source>
        <translation>DG Vector 檔案(.DGV)</translation>
    </message>
    <message>
        <source>DG Waveform Files(.DGW)</source>
        <translation>DG Waveform 檔案(.DGW)</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>File directory is empty!</source>
        <translation>檔案目錄為空！</translation>
    </message>
</context>
<context>
    <name>PMBusFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>7-bit Address (Hex): </source>
        <translation>7-bit 位址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Command (Hex):</source>
        <translation>命令 (Hex)：</translation>
    </message>
    <message>
        <source>Valid PEC</source>
        <translation>有效 PEC</translation>
    </message>
    <message>
        <source>Invalid PEC</source>
        <translation>無效 PEC</translation>
    </message>
    <message>
        <source>Address ACKed</source>
        <translation>位址已 ACK</translation>
    </message>
    <message>
        <source>Address NACKed</source>
        <translation>位址已 NACK</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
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
    <name>PWMFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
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
    <name>ProfiBusFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>SD1 Packet</source>
        <translation>SD1 封包</translation>
    </message>
    <message>
        <source>Not SD1 Packet</source>
        <translation>非 SD1 封包</translation>
    </message>
    <message>
        <source>SD2 Packet</source>
        <translation>SD2 封包</translation>
    </message>
    <message>
        <source>Not SD2 Packet</source>
        <translation>非 SD2 封包</translation>
    </message>
    <message>
        <source>SD3 Packet</source>
        <translation>SD3 封包</translation>
    </message>
    <message>
        <source>Not SD3 Packet</source>
        <translation>非 SD3 封包</translation>
    </message>
    <message>
        <source>SD4 Packet</source>
        <translation>SD4 封包</translation>
    </message>
    <message>
        <source>Not SD4 Packet</source>
        <translation>非 SD4 封包</translation>
    </message>
    <message>
        <source>SC Packet</source>
        <translation>SC 封包</translation>
    </message>
    <message>
        <source>Not SC Packet</source>
        <translation>非 SC 封包</translation>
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
    <name>QObject</name>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部刪除</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 設定</translation>
    </message>
    <message>
        <source>… %1 more rows … (展開全部 to see all)</source>
        <translation>… 還有 %1 列 … (展開全部 以檢視全部)</translation>
    </message>
    <message>
        <source>[ -- 收合 -- ]</source>
        <translation>[ -- 收合 -- ]</translation>
    </message>
    <message>
        <source>[ -- 展開全部 -- ]</source>
        <translation>[ -- 展開全部 -- ]</translation>
    </message>
    <message>
        <source>ClearAll</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>DSO Stack Connection Information</source>
        <translation>DSO 堆疊連接資訊</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已停用</translation>
    </message>
</context>
<context>
    <name>QuickSetConfirmDialog</name>
    <message>
        <source>Overwrite</source>
        <translation>覆寫</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>附加</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Sampling Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>(8x to 10x the DUT signal frequency)</source>
        <translation>(待測訊號頻率的 8 至 10 倍)</translation>
    </message>
    <message>
        <source>Voltage Threshold</source>
        <translation>電壓臨界值</translation>
    </message>
    <message>
        <source>(Half of the DUT working voltage)</source>
        <translation>(待測物工作電壓的一半)</translation>
    </message>
    <message>
        <source>QuickSet Parameter Settings</source>
        <translation>QuickSet 參數設定</translation>
    </message>
    <message>
        <source>Recommended capture settings for:</source>
        <translation>建議的擷取設定：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Recommanded</source>
        <translation>建議</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>電流</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>觸發類型</translation>
    </message>
    <message>
        <source>Slot Select</source>
        <translation>插槽選擇</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道設定</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>擷取設定</translation>
    </message>
    <message>
        <source>Enable Transitional Storage</source>
        <translation>啟用轉態儲存</translation>
    </message>
    <message>
        <source>Enable Channel Analog Recording</source>
        <translation>啟用通道類比記錄</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>RFFEFilterSettingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Slave Address(h)</source>
        <translation>Slave 位址(h)</translation>
    </message>
    <message>
        <source>Command(h)</source>
        <translation>命令(h)</translation>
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
    <name>RFFEFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>條件符合時的項目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>刪除選取項目</translation>
    </message>
    <message>
        <source>Slave Address</source>
        <translation>Slave 位址</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Hide Items Settings</source>
        <translation>隱藏項目設定</translation>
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
    <name>RQT_PAProtocolDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>協定設定</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>套用</translation>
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
        <source>Recent Settings</source>
        <translation>最近的設定</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>協定分析儀</translation>
    </message>
    <message>
        <source>The record has been modified.

Do you want to save your changes?</source>
        <translation>記錄已修改。

是否要儲存變更？</translation>
    </message>
</context>
<context>
    <name>RemoteControlSettings</name>
    <message>
        <source>DeZUZIVO Manager</source>
        <translation>DeZUZIVO 管理員</translation>
    </message>
</context>
<context>
    <name>ReportToMirelDlg</name>
    <message>
        <source>Program Crash Report</source>
        <translation>程式當機報告</translation>
    </message>
    <message>
        <source>Report this issue to Mirel by e-mail</source>
        <translation>以電子郵件向 Mirel 回報此問題</translation>
    </message>
    <message>
        <source>Retry and load this file again</source>
        <translation>重試並再次載入此檔案</translation>
    </message>
    <message>
        <source>Skip this file</source>
        <translation>略過此檔案</translation>
    </message>
    <message>
        <source>Program crashed while loading:</source>
        <translation>載入時程式當機：</translation>
    </message>
</context>
<context>
    <name>RuntimeLibraryLoader</name>
    <message>
        <source>The Program can&apos;t start because libacqlink.so is missing from your computer. Try reinstalling the program to fix this problem. </source>
        <translation>您的電腦缺少 libacqlink.so，因此程式無法啟動。請嘗試重新安裝程式以修正此問題。 </translation>
    </message>
    <message>
        <source>This program can&apos;t start because the USB 2.0 port is connected, please change to a USB 3.0 port and try again. </source>
        <translation>目前連接的是 USB 2.0 連接埠，程式無法啟動，請改接 USB 3.0 連接埠後再試一次。 </translation>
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
    <name>SMBusFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>7-bit Address (Hex): </source>
        <translation>7-bit 位址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Command (Hex, the limited amount is 8, separate each value with a blank space)</source>
        <translation>命令 (Hex，最多 8 個，各值以空格分隔)</translation>
    </message>
    <message>
        <source>Not SPD devices</source>
        <translation>非 SPD 裝置</translation>
    </message>
    <message>
        <source>Valid PEC</source>
        <translation>有效 PEC</translation>
    </message>
    <message>
        <source>Invalid PEC</source>
        <translation>無效 PEC</translation>
    </message>
    <message>
        <source>Address ACKed</source>
        <translation>位址已 ACK</translation>
    </message>
    <message>
        <source>Address NACKed</source>
        <translation>位址已 NACK</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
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
    <name>SPIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Data: (xxh xxh xxh...)</source>
        <translation>資料：(xxh xxh xxh...)</translation>
    </message>
    <message>
        <source>Not SDI</source>
        <translation>非 SDI</translation>
    </message>
    <message>
        <source>Not SDO</source>
        <translation>非 SDO</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>SDI</source>
        <translation>SDI</translation>
    </message>
    <message>
        <source>SDO</source>
        <translation>SDO</translation>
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
    <name>SVIDFilterSettingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Address(h)</source>
        <translation>位址(h)</translation>
    </message>
    <message>
        <source>Command(h)</source>
        <translation>命令(h)</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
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
    <name>SVIDFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>條件符合時的項目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>刪除選取項目</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>ACK</source>
        <translation>ACK</translation>
    </message>
    <message>
        <source>Hide Items Settings</source>
        <translation>隱藏項目設定</translation>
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
    <name>SWFilterThread</name>
    <message>
        <source>The glitch filter is still working on the capture; its settings cannot change now.</source>
        <translation>突波濾除仍在處理擷取資料，目前無法變更其設定。</translation>
    </message>
    <message>
        <source>The glitch filter is still working on the capture.</source>
        <translation>突波濾除仍在處理擷取資料。</translation>
    </message>
    <message>
        <source>The glitch filter is still working on the capture; a new run cannot start now.</source>
        <translation>突波濾除仍在處理擷取資料，目前無法開始新的執行。</translation>
    </message>
    <message>
        <source>There is no capture to filter.</source>
        <translation>沒有可濾除的擷取資料。</translation>
    </message>
    <message>
        <source>Not enough memory for the glitch filter&apos;s buffers.</source>
        <translation>記憶體不足，無法配置突波濾除的緩衝區。</translation>
    </message>
    <message>
        <source>The capture has no sample bytes.</source>
        <translation>擷取資料沒有取樣位元組。</translation>
    </message>
    <message>
        <source>The capture&apos;s sample list is shorter than its time-stamp list.</source>
        <translation>擷取資料的取樣清單比時間戳記清單短。</translation>
    </message>
    <message>
        <source>The glitch filter cannot create its folder %1.</source>
        <translation>突波濾除無法建立資料夾 %1。</translation>
    </message>
    <message>
        <source>The glitch filter was stopped.</source>
        <translation>突波濾除已停止。</translation>
    </message>
    <message>
        <source>The filtered block file %1 is missing or incomplete; the capture was left unfiltered.</source>
        <translation>濾除後的區塊檔 %1 遺失或不完整，擷取資料維持未濾除。</translation>
    </message>
    <message>
        <source>The glitch filter cannot write %1; the capture was left unfiltered.</source>
        <translation>突波濾除無法寫入 %1，擷取資料維持未濾除。</translation>
    </message>
    <message>
        <source>The glitch filter cannot read %1; the capture was left as it is.</source>
        <translation>突波濾除無法讀取 %1，擷取資料維持原狀。</translation>
    </message>
    <message>
        <source>The glitch filter cannot rewrite %1; the capture was left unfiltered.</source>
        <translation>突波濾除無法重寫 %1，擷取資料維持未濾除。</translation>
    </message>
    <message>
        <source>The filtered block file %1 could not be read back; the capture holds only the blocks before it.</source>
        <translation>無法讀回濾除後的區塊檔 %1，擷取資料只保留其之前的區塊。</translation>
    </message>
    <message>
        <source>The filtered capture did not fit in memory or in its temporary files; it is incomplete.</source>
        <translation>濾除後的擷取資料超出記憶體或暫存檔容量，資料不完整。</translation>
    </message>
</context>
<context>
    <name>SWGlitchFilter</name>
    <message>
        <source>SWFilter</source>
        <translation>軟體濾波</translation>
    </message>
    <message>
        <source>Filter signal width &lt;</source>
        <translation>濾除訊號寬度 &lt;</translation>
    </message>
    <message>
        <source>samples</source>
        <translation>取樣點</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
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
        <source>Max. Filter Width: 1 ms</source>
        <translation>最大濾除寬度：1 ms</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>All On</source>
        <translation>全部開啟</translation>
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
        <source>Ch </source>
        <translation>Ch </translation>
    </message>
    <message>
        <source>Device #%1</source>
        <translation>裝置 #%1</translation>
    </message>
</context>
<context>
    <name>SaveAnalogDataDlg</name>
    <message>
        <source>Save Analog Data</source>
        <translation>儲存類比資料</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>輸入檔案名稱或瀏覽</translation>
    </message>
    <message>
        <source>Select channel and save option</source>
        <translation>選擇通道與儲存選項</translation>
    </message>
    <message>
        <source>Save selected channel data in 1 file</source>
        <translation>將選取的通道資料存成 1 個檔案</translation>
    </message>
    <message>
        <source>Save selected channel data in multiple files</source>
        <translation>將選取的通道資料存成多個檔案</translation>
    </message>
    <message>
        <source>Include Timestamp information</source>
        <translation>包含時間戳記資訊</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全選</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>儲存範圍</translation>
    </message>
    <message>
        <source>Buffer Start</source>
        <translation>緩衝區開頭</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>緩衝區結尾</translation>
    </message>
    <message>
        <source>Cursor T</source>
        <translation>游標 T</translation>
    </message>
    <message>
        <source>Cursor %1</source>
        <translation>游標 %1</translation>
    </message>
    <message>
        <source>From</source>
        <translation>從</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>摘要</translation>
    </message>
    <message>
        <source>Data column count</source>
        <translation>資料欄數</translation>
    </message>
    <message>
        <source>Time unit: s</source>
        <translation>時間單位：s</translation>
    </message>
    <message>
        <source>Voltage unit: V</source>
        <translation>電壓單位：V</translation>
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
        <source>The file name is too long: at most %1 bytes are kept.</source>
        <translation>檔案名稱過長：最多保留 %1 個位元組。</translation>
    </message>
    <message>
        <source>Select Save File Name</source>
        <translation>選擇儲存檔案名稱</translation>
    </message>
    <message>
        <source>TEXT files (*.TXT);; CSV files (*.CSV)</source>
        <translation>TEXT 檔案 (*.TXT);; CSV 檔案 (*.CSV)</translation>
    </message>
    <message>
        <source>Data Column</source>
        <translation>資料欄</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
</context>
<context>
    <name>SaveAsSettingDlg</name>
    <message>
        <source>ZUV files (*.MSW)</source>
        <translation>ZUV 檔案 (*.MSW)</translation>
    </message>
    <message>
        <source>ZUV files + Report file (*.MSW + *.TXT)</source>
        <translation>ZUV 檔案 + 報告檔 (*.MSW + *.TXT)</translation>
    </message>
    <message>
        <source>Buffer Start</source>
        <translation>緩衝區開頭</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>緩衝區結尾</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>游標</translation>
    </message>
    <message>
        <source>Save Waveform</source>
        <translation>儲存波形</translation>
    </message>
    <message>
        <source>Select a file format</source>
        <translation>選擇檔案格式</translation>
    </message>
    <message>
        <source>Estimate File Size:</source>
        <translation>預估檔案大小：</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>輸入檔案名稱或瀏覽</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>儲存範圍</translation>
    </message>
    <message>
        <source>From</source>
        <translation>從</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Save option</source>
        <translation>儲存選項</translation>
    </message>
    <message>
        <source>Include information header</source>
        <translation>包含資訊標頭</translation>
    </message>
    <message>
        <source>Include timestamp column</source>
        <translation>包含時間戳記欄</translation>
    </message>
    <message>
        <source>Use S as time unit</source>
        <translation>使用 S 作為時間單位</translation>
    </message>
    <message>
        <source>Include time unit text</source>
        <translation>包含時間單位文字</translation>
    </message>
    <message>
        <source>Save settings only (without waveform data)</source>
        <translation>僅儲存設定 (不含波形資料)</translation>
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
        <source>Save file</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Save path not exist</source>
        <translation>儲存路徑不存在</translation>
    </message>
    <message>
        <source>The save path does not exist!</source>
        <translation>儲存路徑不存在！</translation>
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
    <name>SearchColSelWidget</name>
    <message>
        <source>Report Column</source>
        <translation>報告欄位</translation>
    </message>
</context>
<context>
    <name>SearchOptionWidget</name>
    <message>
        <source>Text Compare</source>
        <translation>文字比對</translation>
    </message>
    <message>
        <source>Use Regular Expression</source>
        <translation>使用規則運算式</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>區分大小寫</translation>
    </message>
    <message>
        <source>Value Compare</source>
        <translation>數值比對</translation>
    </message>
    <message>
        <source>Multi-Column Compare</source>
        <translation>多欄比對</translation>
    </message>
    <message>
        <source>Logic Between Columns</source>
        <translation>欄位間邏輯</translation>
    </message>
    <message>
        <source>Column Separate by</source>
        <translation>欄位分隔方式</translation>
    </message>
    <message>
        <source>Include text</source>
        <translation>包含文字</translation>
    </message>
    <message>
        <source>Not include text</source>
        <translation>不包含文字</translation>
    </message>
    <message>
        <source>Whole text matched</source>
        <translation>全文符合</translation>
    </message>
    <message>
        <source>Not whole text matched</source>
        <translation>全文不符合</translation>
    </message>
    <message>
        <source>Text is empty</source>
        <translation>文字為空</translation>
    </message>
    <message>
        <source>Text is not empry</source>
        <translation>文字不為空</translation>
    </message>
    <message>
        <source>Logic AND</source>
        <translation>邏輯 AND</translation>
    </message>
    <message>
        <source>Logic OR</source>
        <translation>邏輯 OR</translation>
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
    <name>StandardMessages</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>捨棄</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部儲存</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>全部否</translation>
    </message>
    <message>
        <source>The record has been modified.

Do you want to save your changes?</source>
        <translation>記錄已修改。

是否要儲存變更？</translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation>檔案已存在</translation>
    </message>
    <message>
        <source>already exists, do you wish to overwrite?</source>
        <translation>已存在，是否要覆寫？</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>沒有錯誤</translation>
    </message>
    <message>
        <source>File open error</source>
        <translation>檔案開啟錯誤</translation>
    </message>
    <message>
        <source>Data is empty</source>
        <translation>資料是空的</translation>
    </message>
    <message>
        <source>Data model is empty</source>
        <translation>資料模型是空的</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知的錯誤</translation>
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
    <name>TimingCheckSettings</name>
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
    <name>TimingFuncSelDlg</name>
    <message>
        <source>Use Timing Check features</source>
        <translation>使用時序檢查功能</translation>
    </message>
    <message>
        <source>Use H/W Strap features</source>
        <translation>使用 H/W Strap 功能</translation>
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
        <source>Feature select</source>
        <translation>功能選擇</translation>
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
    <name>UARTFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Hide channel</source>
        <translation>隱藏通道</translation>
    </message>
    <message>
        <source>None</source>
        <translation>無</translation>
    </message>
    <message>
        <source>Tx</source>
        <translation>Tx</translation>
    </message>
    <message>
        <source>Rx</source>
        <translation>Rx</translation>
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
    <name>USB11FilterWidget</name>
    <message>
        <source>SOF Packet</source>
        <translation>SOF 封包</translation>
    </message>
    <message>
        <source>IN Packet</source>
        <translation>IN 封包</translation>
    </message>
    <message>
        <source>OUT Packet</source>
        <translation>OUT 封包</translation>
    </message>
    <message>
        <source>SETUP Packet</source>
        <translation>SETUP 封包</translation>
    </message>
    <message>
        <source>DATA0 Packet</source>
        <translation>DATA0 封包</translation>
    </message>
    <message>
        <source>DATA1 Packet</source>
        <translation>DATA1 封包</translation>
    </message>
    <message>
        <source>ACK Packet</source>
        <translation>ACK 封包</translation>
    </message>
    <message>
        <source>NACK Packet</source>
        <translation>NACK 封包</translation>
    </message>
    <message>
        <source>STALL Packet</source>
        <translation>STALL 封包</translation>
    </message>
    <message>
        <source>PRE Packet</source>
        <translation>PRE 封包</translation>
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
    <name>VKRMainWindow</name>
    <message>
        <source>Waveform is empty!</source>
        <translation>波形是空的！</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開啟</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>關於</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>執行</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部關閉</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>協定</translation>
    </message>
    <message>
        <source>Protocol Configuration</source>
        <translation>協定設定</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暫停</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Add windows</source>
        <translation>新增視窗</translation>
    </message>
    <message>
        <source> Maximum numbers of windows open. Please close some windows!</source>
        <translation> 已開啟最多的視窗數量，請關閉部分視窗！</translation>
    </message>
    <message>
        <source>Demo mode</source>
        <translation>展示模式</translation>
    </message>
    <message>
        <source>Feature Not Supported!</source>
        <translation>不支援此功能！</translation>
    </message>
    <message>
        <source>Protocol Analyzer mode is currently NOT supported in this product model!</source>
        <translation>此產品型號目前不支援協定分析儀模式！</translation>
    </message>
    <message>
        <source>LA-pod not detected</source>
        <translation>未偵測到 LA-pod</translation>
    </message>
    <message>
        <source>Please connect the LA-pod in order to run the Protocol Analyzer feature</source>
        <translation>請連接 LA-pod 以執行協定分析儀功能</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>File Access Error</source>
        <translation>檔案存取錯誤</translation>
    </message>
    <message>
        <source>Unable to remove temporary file or directory, please check your environment settings and make sure the working directory is accessible!</source>
        <translation>無法移除暫存檔或目錄，請檢查環境設定並確認工作目錄可以存取！</translation>
    </message>
    <message>
        <source>ZUV Startup</source>
        <translation>ZUV 啟動</translation>
    </message>
    <message>
        <source>Load System Environment...</source>
        <translation>載入系統環境...</translation>
    </message>
    <message>
        <source>Load File...</source>
        <translation>載入檔案...</translation>
    </message>
    <message>
        <source>System resumed, reconnecting USB device</source>
        <translation>系統已恢復，正在重新連接 USB 裝置</translation>
    </message>
    <message>
        <source>System resumed</source>
        <translation>系統已恢復</translation>
    </message>
    <message>
        <source>Unable to re-initialize USB connection after system resume, please replug the USB connection and press ok to continue</source>
        <translation>系統恢復後無法重新初始化 USB 連線，請重新插拔 USB 連接線後按確定繼續</translation>
    </message>
    <message>
        <source>Detecting Low Disk Space</source>
        <translation>偵測到磁碟空間不足</translation>
    </message>
    <message>
        <source>Working directory not accessible</source>
        <translation>無法存取工作目錄</translation>
    </message>
    <message>
        <source>The selected disk drive space for the working directory is lower than minimum suggested value, do you wish to change the working directory?</source>
        <translation>工作目錄所在磁碟的可用空間低於建議的最小值，是否要變更工作目錄？</translation>
    </message>
    <message>
        <source>The selected working directory is not accessible, do you wish to change the working directory?</source>
        <translation>無法存取所選的工作目錄，是否要變更工作目錄？</translation>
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
        <source>Unable to open file!</source>
        <translation>無法開啟檔案！</translation>
    </message>
    <message>
        <source>The file is not validated.</source>
        <translation>檔案未通過驗證。</translation>
    </message>
    <message>
        <source>This device does not support the protocol which in the file.
 If you want to open this file, please re-execute the software after offline.</source>
        <translation>此裝置不支援檔案中的協定。
 若要開啟此檔案，請在離線後重新執行軟體。</translation>
    </message>
    <message>
        <source>Unable to open the file due to data corruption.</source>
        <translation>資料損毀，無法開啟檔案。</translation>
    </message>
    <message>
        <source>Settings Format Changed</source>
        <translation>設定格式已變更</translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>檔案儲存</translation>
    </message>
    <message>
        <source>Keep the unfinished file?</source>
        <translation>是否保留未完成的檔案？</translation>
    </message>
    <message>
        <source>Load file</source>
        <translation>載入檔案</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>處理中</translation>
    </message>
    <message>
        <source>File Save Error!</source>
        <translation>檔案儲存錯誤！</translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation>無法使用</translation>
    </message>
    <message>
        <source>%1 is not available in this version of the program.</source>
        <translation>此版本的程式不提供 %1。</translation>
    </message>
    <message>
        <source>Opening logger files</source>
        <translation>正在開啟記錄器檔案</translation>
    </message>
    <message>
        <source>File format incorrect</source>
        <translation>檔案格式不正確</translation>
    </message>
    <message>
        <source>Target logger file is recorded by different product</source>
        <translation>目標記錄器檔案是由其他產品記錄的</translation>
    </message>
    <message>
        <source>Please use the corresponding software to open this file</source>
        <translation>請使用對應的軟體開啟此檔案</translation>
    </message>
    <message>
        <source>File is recorded by</source>
        <translation>檔案記錄者</translation>
    </message>
    <message>
        <source>Please update the Settings before running new capture!!</source>
        <translation>請在執行新的擷取前更新設定！！</translation>
    </message>
    <message>
        <source>300MHz sampling mode was removed and replaced with 250MHz sampling mode, please check the Settings before running new capture!!</source>
        <translation>300MHz 取樣模式已移除並由 250MHz 取樣模式取代，請在執行新的擷取前檢查設定！！</translation>
    </message>
    <message>
        <source>Converting old waveform files</source>
        <translation>正在轉換舊的波形檔</translation>
    </message>
    <message>
        <source>Select a file to open</source>
        <translation>選擇要開啟的檔案</translation>
    </message>
    <message>
        <source>Target File Already Opened!</source>
        <translation>目標檔案已開啟！</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>ZUV files (*.MSW)</source>
        <translation>ZUV 檔案 (*.MSW)</translation>
    </message>
    <message>
        <source>Save changes to...</source>
        <translation>儲存變更至...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存新檔</translation>
    </message>
    <message>
        <source>Saving analog data</source>
        <translation>正在儲存類比資料</translation>
    </message>
    <message>
        <source>Save Analog Data</source>
        <translation>儲存類比資料</translation>
    </message>
    <message>
        <source>The analog data could not be saved!</source>
        <translation>無法儲存類比資料！</translation>
    </message>
    <message>
        <source>Importing settings</source>
        <translation>正在匯入設定</translation>
    </message>
    <message>
        <source>File Convertion</source>
        <translation>檔案轉換</translation>
    </message>
    <message>
        <source>DSO stacking function is not supported in Protocol Analyzer mode, save current settings to Logic Analyzer mode and continue?</source>
        <translation>協定分析儀模式不支援 DSO 堆疊功能，是否將目前設定儲存為邏輯分析儀模式並繼續？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Converting to a logic-analyser project</source>
        <translation>正在轉換為邏輯分析儀專案</translation>
    </message>
    <message>
        <source>File open error!!</source>
        <translation>檔案開啟錯誤！！</translation>
    </message>
    <message>
        <source>Load Last Setting</source>
        <translation>載入上次設定</translation>
    </message>
    <message>
        <source>There is no last setting to load yet: the settings of the open windows are kept when the program closes.</source>
        <translation>尚無可載入的上次設定：程式關閉時會保留已開啟視窗的設定。</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>裝置清單</translation>
    </message>
    <message>
        <source>This device is in use by another window.</source>
        <translation>此裝置正由另一個視窗使用。</translation>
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
    <name>VirtualSubWindow</name>
    <message>
        <source>Free Run</source>
        <translation>自由執行</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Single Level</source>
        <translation>單層</translation>
    </message>
    <message>
        <source>Multi Level</source>
        <translation>多層</translation>
    </message>
    <message>
        <source>Parallel Clause</source>
        <translation>平行條件</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>逾時</translation>
    </message>
    <message>
        <source>External</source>
        <translation>外部</translation>
    </message>
    <message>
        <source>Analog - Edge</source>
        <translation>類比 - 邊緣</translation>
    </message>
    <message>
        <source>Setup/Hold Violation</source>
        <translation>Setup/Hold 違規</translation>
    </message>
    <message>
        <source>Analog - Activity</source>
        <translation>類比 - 活動</translation>
    </message>
    <message>
        <source>&amp;Show Toolbar</source>
        <translation>顯示工具列</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已連線</translation>
    </message>
    <message>
        <source>Demo mode-</source>
        <translation>展示模式-</translation>
    </message>
    <message>
        <source>Device not found</source>
        <translation>找不到裝置</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已中斷連線</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>展示模式</translation>
    </message>
    <message>
        <source>Attention! Capturing waveform in Demo mode, all the waveforms are generated by software for demonstration purpose!</source>
        <translation>注意！目前在展示模式下擷取波形，所有波形皆由軟體產生，僅供展示用途！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Unable to detect probe connection, please connect probe before running acquisition!</source>
        <translation>無法偵測到探棒連接，請在擷取前連接探棒！</translation>
    </message>
    <message>
        <source>Unable to detect probe connection on device %1, please connect probe before running acquisition!</source>
        <translation>無法偵測到裝置 %1 的探棒連接，請在擷取前連接探棒！</translation>
    </message>
    <message>
        <source>Probe not detected</source>
        <translation>未偵測到探棒</translation>
    </message>
    <message>
        <source>Device Information
</source>
        <translation>裝置資訊
</translation>
    </message>
    <message>
        <source>    Model: %1
</source>
        <translation>    型號：%1
</translation>
    </message>
    <message>
        <source>    Max RAM: %1MB
</source>
        <translation>    最大記憶體：%1MB
</translation>
    </message>
    <message>
        <source>    Available Slot Count: %1
</source>
        <translation>    可用插槽數：%1
</translation>
    </message>
    <message>
        <source>    DDR Status: OK
</source>
        <translation>    DDR 狀態：OK
</translation>
    </message>
    <message>
        <source>    DDR Status: NG
</source>
        <translation>    DDR 狀態：NG
</translation>
    </message>
    <message>
        <source>    Clock Source: Ref-Clock
</source>
        <translation>    時脈來源：參考時脈
</translation>
    </message>
    <message>
        <source>    Clock Source: Internal
</source>
        <translation>    時脈來源：內部
</translation>
    </message>
    <message>
        <source>    DDR Status: Retry
</source>
        <translation>    DDR 狀態：重試
</translation>
    </message>
    <message>
        <source>    Clock Source: Unknown
</source>
        <translation>    時脈來源：未知
</translation>
    </message>
    <message>
        <source>    Internal Temperature: %1</source>
        <translation>    內部溫度：%1</translation>
    </message>
    <message>
        <source>    Internal Temperature: ---
</source>
        <translation>    內部溫度：---
</translation>
    </message>
    <message>
        <source>
Probe Connection
</source>
        <translation>
探棒連接
</translation>
    </message>
    <message>
        <source>    Slot %1: %2
</source>
        <translation>    插槽 %1：%2
</translation>
    </message>
</context>
<context>
    <name>WaveFileLoader</name>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No conversion was requested.</source>
        <translation>未要求轉換。</translation>
    </message>
    <message>
        <source>The waveform file was converted.</source>
        <translation>波形檔已轉換。</translation>
    </message>
    <message>
        <source>The waveform file cannot be read, or the project cannot be written.</source>
        <translation>無法讀取波形檔，或無法寫入專案。</translation>
    </message>
    <message>
        <source>The waveform file is too large to be read.</source>
        <translation>波形檔過大，無法讀取。</translation>
    </message>
    <message>
        <source>The waveform file is empty.</source>
        <translation>波形檔為空。</translation>
    </message>
    <message>
        <source>The waveform file is not a LAW file of version 2.00 to 3.02, or it is damaged.</source>
        <translation>波形檔不是 2.00 至 3.02 版的 LAW 檔，或已損毀。</translation>
    </message>
    <message>
        <source>The waveform file&apos;s sample data hold no samples.</source>
        <translation>波形檔的取樣資料中沒有取樣點。</translation>
    </message>
    <message>
        <source>The waveform file stores no samples, or stores them in an unknown form.</source>
        <translation>波形檔未儲存取樣點，或以未知格式儲存。</translation>
    </message>
    <message>
        <source>The waveform file&apos;s sample data are damaged; the samples before the damage were converted.</source>
        <translation>波形檔的取樣資料已損毀，已轉換損毀處之前的取樣點。</translation>
    </message>
    <message>
        <source>Unknown conversion status %1.</source>
        <translation>未知的轉換狀態 %1。</translation>
    </message>
</context>
<context>
    <name>WaveformArea</name>
    <message>
        <source>Err</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Error Wait Time out</source>
        <translation>錯誤等待逾時</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>未連接</translation>
    </message>
    <message>
        <source>Not Included in Setting</source>
        <translation>未包含在設定中</translation>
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
        <source>Trigger</source>
        <translation>觸發</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>活動</translation>
    </message>
    <message>
        <source>Channel Not Operating</source>
        <translation>通道未運作</translation>
    </message>
    <message>
        <source>CSV format error, unable to find valid label name and channel settings!</source>
        <translation>CSV 格式錯誤，找不到有效的標籤名稱與通道設定！</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Stop Decoding</source>
        <translation>停止解碼</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解碼</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>註解</translation>
    </message>
    <message>
        <source>Add Label</source>
        <translation>新增標籤</translation>
    </message>
    <message>
        <source> x %1</source>
        <translation> x %1</translation>
    </message>
    <message>
        <source>Add Parallel Bus</source>
        <translation>新增並列匯流排</translation>
    </message>
    <message>
        <source>Add Protocol Decode</source>
        <translation>新增協定解碼</translation>
    </message>
    <message>
        <source>Label Save/Recall</source>
        <translation>標籤儲存/叫出</translation>
    </message>
    <message>
        <source>Import from CSV</source>
        <translation>從 CSV 匯入</translation>
    </message>
    <message>
        <source>Previous captured waveform display disabled due to windows size changed</source>
        <translation>視窗大小已變更，已停用先前擷取波形的顯示</translation>
    </message>
    <message>
        <source>User Notes</source>
        <translation>使用者備註</translation>
    </message>
    <message>
        <source>Remove all the User Notes?</source>
        <translation>是否移除所有使用者備註？</translation>
    </message>
    <message>
        <source>Detecting waveform acquisition timeout error</source>
        <translation>偵測到波形擷取逾時錯誤</translation>
    </message>
    <message>
        <source>Please see waveform at Cursor</source>
        <translation>請查看游標處的波形</translation>
    </message>
    <message>
        <source>Acquisition Error</source>
        <translation>擷取錯誤</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>備註 %1</translation>
    </message>
    <message>
        <source>Picture %1</source>
        <translation>圖片 %1</translation>
    </message>
    <message>
        <source>Add Text Note</source>
        <translation>新增文字備註</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>新增圖片</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Move to mark area</source>
        <translation>移至標記區域</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>顏色</translation>
    </message>
    <message>
        <source>Remove all notes</source>
        <translation>移除所有備註</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>檔案格式錯誤</translation>
    </message>
    <message>
        <source>Detect %1 rows. The maximum limit is %2</source>
        <translation>偵測到 %1 列，最大上限為 %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you wish to remove all exist labels?</source>
        <translation>是否要移除所有現有標籤？</translation>
    </message>
    <message>
        <source>Yes (Remove)</source>
        <translation>是 (移除)</translation>
    </message>
    <message>
        <source>No (Append)</source>
        <translation>否 (附加)</translation>
    </message>
    <message>
        <source>File format errors, in row %1</source>
        <translation>檔案格式錯誤，位於第 %1 列</translation>
    </message>
    <message>
        <source>Add All Labels</source>
        <translation>新增所有標籤</translation>
    </message>
    <message>
        <source>Delete Label</source>
        <translation>刪除標籤</translation>
    </message>
    <message>
        <source>Delete All Labels</source>
        <translation>刪除所有標籤</translation>
    </message>
    <message>
        <source>Combine Selected Labels</source>
        <translation>合併選取的標籤</translation>
    </message>
    <message>
        <source>Decompose Selected Label</source>
        <translation>拆解選取的標籤</translation>
    </message>
    <message>
        <source>Add a Copy of Selected Label(s)</source>
        <translation>新增選取標籤的複本</translation>
    </message>
    <message>
        <source>Import channel label from CSV</source>
        <translation>從 CSV 匯入通道標籤</translation>
    </message>
    <message>
        <source>Zoom Area</source>
        <translation>縮放區域</translation>
    </message>
    <message>
        <source>Show/Hide Channel</source>
        <translation>顯示/隱藏通道</translation>
    </message>
    <message>
        <source>Show/Hide Value</source>
        <translation>顯示/隱藏數值</translation>
    </message>
    <message>
        <source>Show/Hide Trigger</source>
        <translation>顯示/隱藏觸發</translation>
    </message>
    <message>
        <source>Show/Hide Activity</source>
        <translation>顯示/隱藏活動</translation>
    </message>
    <message>
        <source>Do you wish to delete all labels?</source>
        <translation>是否要刪除所有標籤？</translation>
    </message>
    <message>
        <source>Waveform is empty!</source>
        <translation>波形是空的！</translation>
    </message>
    <message>
        <source>Search reached the end of waveform!</source>
        <translation>搜尋已到達波形結尾！</translation>
    </message>
    <message>
        <source>Search reached the beginning of waveform!</source>
        <translation>搜尋已到達波形開頭！</translation>
    </message>
    <message>
        <source>Decoder is not available!</source>
        <translation>無法使用解碼器！</translation>
    </message>
    <message>
        <source>No more search result in the waveform!</source>
        <translation>波形中沒有更多搜尋結果！</translation>
    </message>
    <message>
        <source>No Channel Label Selected!</source>
        <translation>未選取通道標籤！</translation>
    </message>
    <message>
        <source>Measure All Pulse?</source>
        <translation>量測所有脈衝？</translation>
    </message>
    <message>
        <source>Measure High Pulse?</source>
        <translation>量測高脈衝？</translation>
    </message>
    <message>
        <source>Measure Low Pulse?</source>
        <translation>量測低脈衝？</translation>
    </message>
    <message>
        <source>Start Pulse Calculation</source>
        <translation>開始脈衝計算</translation>
    </message>
    <message>
        <source>Input Label Index</source>
        <translation>輸入標籤索引</translation>
    </message>
    <message>
        <source>Label Index = ?</source>
        <translation>標籤索引 = ?</translation>
    </message>
    <message>
        <source>Input Pulse Type</source>
        <translation>輸入脈衝類型</translation>
    </message>
    <message>
        <source>Pulse Type = ?</source>
        <translation>脈衝類型 = ?</translation>
    </message>
    <message>
        <source>Input Pulse Width</source>
        <translation>輸入脈寬</translation>
    </message>
    <message>
        <source>Pulse Width &lt; ? (ps)</source>
        <translation>脈寬 &lt; ? (ps)</translation>
    </message>
    <message>
        <source>Transition=</source>
        <translation>轉態=</translation>
    </message>
    <message>
        <source>Interval=</source>
        <translation>間隔=</translation>
    </message>
    <message>
        <source>Freq.(avg)=</source>
        <translation>頻率(平均)=</translation>
    </message>
    <message>
        <source>Label Merge</source>
        <translation>標籤合併</translation>
    </message>
    <message>
        <source>Can&apos;t merge Decode or DSO channels</source>
        <translation>無法合併解碼或 DSO 通道</translation>
    </message>
    <message>
        <source>Do you wish to combine the selected labels?</source>
        <translation>是否要合併選取的標籤？</translation>
    </message>
    <message>
        <source>Label Decompose</source>
        <translation>標籤拆解</translation>
    </message>
    <message>
        <source>Can&apos;t decompose Channel, Protocol or DSO labels</source>
        <translation>無法拆解通道、協定或 DSO 標籤</translation>
    </message>
    <message>
        <source>Exceeded maximum Label count!</source>
        <translation>已超過最大標籤數！</translation>
    </message>
    <message>
        <source>Channel mapping option changed, hiding preious captured waveform!</source>
        <translation>通道對應選項已變更，隱藏先前擷取的波形！</translation>
    </message>
    <message>
        <source>Save Slot Full</source>
        <translation>儲存槽已滿</translation>
    </message>
    <message>
        <source>Save Label Settings</source>
        <translation>儲存標籤設定</translation>
    </message>
    <message>
        <source>Delete Label Settings</source>
        <translation>刪除標籤設定</translation>
    </message>
    <message>
        <source>Clear All Settings</source>
        <translation>清除所有設定</translation>
    </message>
    <message>
        <source>Label Save Name</source>
        <translation>標籤儲存名稱</translation>
    </message>
    <message>
        <source>Overwrite ?</source>
        <translation>覆寫？</translation>
    </message>
    <message>
        <source>Clear All Settings ?</source>
        <translation>清除所有設定？</translation>
    </message>
    <message>
        <source>Do you wish to delete all selected labels?</source>
        <translation>是否要刪除所有選取的標籤？</translation>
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
        <source>Analyzing...</source>
        <translation>分析中...</translation>
    </message>
    <message>
        <source>Decoder suspended by user</source>
        <translation>解碼已由使用者暫停</translation>
    </message>
    <message>
        <source>No Waveform!!</source>
        <translation>無波形!!</translation>
    </message>
    <message>
        <source>Analysis Error!!</source>
        <translation>分析錯誤!!</translation>
    </message>
    <message>
        <source>Volt Overrange!</source>
        <translation>電壓超出範圍!</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>標籤</translation>
    </message>
</context>
<context>
    <name>WorkDirSelDlg</name>
    <message>
        <source>Working Directory Setting</source>
        <translation>工作目錄設定</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>工作目錄</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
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
        <source>Disk %1</source>
        <translation>磁碟 %1</translation>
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
        <source>Working Directory Select</source>
        <translation>工作目錄選擇</translation>
    </message>
    <message>
        <source>The selected directory is not in local HDD, do you wish to continue?</source>
        <translation>所選的目錄不在本機硬碟上，是否要繼續？</translation>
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
        <source>Working directory not accessible</source>
        <translation>無法存取工作目錄</translation>
    </message>
    <message>
        <source>The selected working directory is not accessible, please select other directory!</source>
        <translation>無法存取所選的工作目錄，請選擇其他目錄！</translation>
    </message>
</context>
<context>
    <name>XBaseT1SFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Destination Address (Hex, e.g.,1A 2B 3C 4D 5E 6F):</source>
        <translation>目的位址 (Hex，例如 1A 2B 3C 4D 5E 6F)：</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Source Address (Hex, e.g.,1A 2B 3C 4D 5E 6F): </source>
        <translation>來源位址 (Hex，例如 1A 2B 3C 4D 5E 6F)： </translation>
    </message>
    <message>
        <source>EtherType/Length (Hex, e.g.,1A2B): </source>
        <translation>EtherType/Length (Hex，例如 1A2B)： </translation>
    </message>
    <message>
        <source>Data (Hex, First at most 8 bytes after the Address, e.g., 1A 2B 3C...):</source>
        <translation>資料 (Hex，位址之後最多前 8 個位元組，例如 1A 2B 3C...)：</translation>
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
    <name>ZUV_AutoThresDlg</name>
    <message>
        <source>Auto Detect</source>
        <translation>自動偵測</translation>
    </message>
    <message>
        <source>Recommended Threshold</source>
        <translation>建議臨界值</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Detectable Signal Rate: 100Hz to 40MHz</source>
        <translation>可偵測訊號速率：100Hz 至 40MHz</translation>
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
        <source>V Pk-Pk</source>
        <translation>V 峰對峰</translation>
    </message>
    <message>
        <source>V Amplitude</source>
        <translation>V 振幅</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>開/關</translation>
    </message>
</context>
<context>
    <name>ZUV_LaCapture</name>
    <message>
        <source>Device ADC status failed, please restart the software and try again, if this issue still exist, please contact your local technical support for further assistance!</source>
        <translation>裝置 ADC 狀態異常，請重新啟動軟體後再試一次；若問題仍然存在，請聯絡當地技術支援以取得進一步協助！</translation>
    </message>
    <message>
        <source>Device H/W Failed</source>
        <translation>裝置硬體故障</translation>
    </message>
    <message>
        <source>Device failed</source>
        <translation>裝置故障</translation>
    </message>
    <message>
        <source>Detecting device memory status failed, please contact your sales for detail information!</source>
        <translation>偵測裝置記憶體狀態失敗，請聯絡業務人員以取得詳細資訊！</translation>
    </message>
    <message>
        <source>Threshold detected successful</source>
        <translation>臨界值偵測成功</translation>
    </message>
    <message>
        <source>Group 1</source>
        <translation>群組 1</translation>
    </message>
    <message>
        <source>Group 2</source>
        <translation>群組 2</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>觸發設定</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>手動觸發</translation>
    </message>
    <message>
        <source>Do you wish to change the Trigger Position setting to 99% to maximize the Pre-Trigger memory size?</source>
        <translation>是否要將觸發位置設為 99%，以取得最大的觸發前記憶體？</translation>
    </message>
    <message>
        <source>Stream to PC HDD (Logger)</source>
        <translation>串流至電腦硬碟（記錄器）</translation>
    </message>
    <message>
        <source>Demo mode has no logger data: streaming to the PC&apos;s disk needs a connected instrument.</source>
        <translation>展示模式沒有記錄器資料：串流至電腦硬碟需要連接儀器。</translation>
    </message>
</context>
<context>
    <name>ZUV_MeasThresDlg</name>
    <message>
        <source>Threshold Settings</source>
        <translation>臨界值設定</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>臨界值：</translation>
    </message>
    <message>
        <source>Source A</source>
        <translation>來源 A</translation>
    </message>
    <message>
        <source>Source B</source>
        <translation>來源 B</translation>
    </message>
    <message>
        <source>Source A High:</source>
        <translation>來源 A 高：</translation>
    </message>
    <message>
        <source>Source A Low:</source>
        <translation>來源 A 低：</translation>
    </message>
    <message>
        <source>Source A:</source>
        <translation>來源 A：</translation>
    </message>
    <message>
        <source>Source B:</source>
        <translation>來源 B：</translation>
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
    <name>ZUV_ThresInputDlg</name>
    <message>
        <source>Threshold Voltage</source>
        <translation>臨界電壓</translation>
    </message>
    <message>
        <source>Support Format:</source>
        <translation>支援的格式：</translation>
    </message>
    <message>
        <source>Percentage: 1~99% (Ex: 10%, 90%)</source>
        <translation>百分比：1~99% (例：10%, 90%)</translation>
    </message>
    <message>
        <source>Voltage:  +50V ~ -50V (Ex: 1V, 1.25V)</source>
        <translation>電壓：  +50V ~ -50V (例：1V, 1.25V)</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>數值：</translation>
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
    <name>ZuvConfigDlg</name>
    <message>
        <source>Capture Parameter Settings</source>
        <translation>擷取參數設定</translation>
    </message>
    <message>
        <source>Digital Channel</source>
        <translation>數位通道</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>CH 00 - 07</source>
        <translation>CH 00 - 07</translation>
    </message>
    <message>
        <source>CH 08 - 15</source>
        <translation>CH 08 - 15</translation>
    </message>
    <message>
        <source>Enable Extra Hysteresis</source>
        <translation>啟用額外遲滯</translation>
    </message>
    <message>
        <source>Analog Channel</source>
        <translation>類比通道</translation>
    </message>
    <message>
        <source>Disabled in Sync. Mode</source>
        <translation>同步模式下停用</translation>
    </message>
    <message>
        <source>Disabled when Sampling Rate &gt; 200MHz</source>
        <translation>取樣率 &gt; 200MHz 時停用</translation>
    </message>
    <message>
        <source>Input Sensitivity</source>
        <translation>輸入靈敏度</translation>
    </message>
    <message>
        <source>Enable extra hysteresis on threshold to eliminate glitches on signal transitions, will also reduce the threshold sensitivity</source>
        <translation>在臨界值上啟用額外遲滯以消除訊號轉態時的突波，同時也會降低臨界值靈敏度</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部停用</translation>
    </message>
    <message>
        <source>Digitial</source>
        <translation>數位</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>類比</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Transitional Storage Disabled When Selected Analog Channel</source>
        <translation>選取類比通道時停用轉態儲存</translation>
    </message>
    <message>
        <source>Enable Transitional Storage (Long Time Recording)</source>
        <translation>啟用轉態儲存 (長時間記錄)</translation>
    </message>
</context>
<context>
    <name>cBissCSetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Serial data length (bits)</source>
        <translation>序列資料長度 (bits)</translation>
    </message>
</context>
<context>
    <name>cCANSetDlg</name>
    <message>
        <source>CAN Settings</source>
        <translation>CAN 設定</translation>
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
        <source>Data phase</source>
        <translation>資料相位</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbps</translation>
    </message>
    <message>
        <source>Sample Point [00%]</source>
        <translation>取樣點 [00%]</translation>
    </message>
    <message>
        <source>CAN Port</source>
        <translation>CAN 埠</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>資料速率：</translation>
    </message>
    <message>
        <source>Sample Point [%1%]</source>
        <translation>取樣點 [%1%]</translation>
    </message>
</context>
<context>
    <name>cChannelWidget</name>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>-CAN Port</source>
        <translation>-CAN 埠</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 埠</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>資料速率：</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbps</translation>
    </message>
    <message>
        <source>--- KHz</source>
        <translation>--- KHz</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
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
    <name>cDALISetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>極性</translation>
    </message>
    <message>
        <source>D+</source>
        <translation>D+</translation>
    </message>
    <message>
        <source>D-</source>
        <translation>D-</translation>
    </message>
    <message>
        <source>RS485 Tx Port</source>
        <translation>RS485 Tx 埠</translation>
    </message>
</context>
<context>
    <name>cDP_AUXSetDlg</name>
    <message>
        <source>Show detail in Main Report</source>
        <translation>在主報告中顯示詳細資料</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>資料速率：</translation>
    </message>
</context>
<context>
    <name>cDUZ3SetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>Revision</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Revision 1</source>
        <translation>版本 1</translation>
    </message>
    <message>
        <source>Revision 2</source>
        <translation>版本 2</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>Enable CRC Verification</source>
        <translation>啟用 CRC 驗證</translation>
    </message>
    <message>
        <source>Selected Address</source>
        <translation>選取的位址</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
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
        <source>Error Types</source>
        <translation>錯誤類型</translation>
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
    <message>
        <source>DUZ3 Packet</source>
        <translation>DUZ3 封包</translation>
    </message>
    <message>
        <source>Packet Setup</source>
        <translation>封包設定</translation>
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
        <source>200 MHz</source>
        <translation>200 MHz</translation>
    </message>
    <message>
        <source>250 MHz</source>
        <translation>250 MHz</translation>
    </message>
    <message>
        <source>500 MHz</source>
        <translation>500 MHz</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>觸發設定</translation>
    </message>
</context>
<context>
    <name>cDeviceManager</name>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Instrument not found, this program will continue in DEMO mode!</source>
        <translation>找不到儀器，本程式將以展示模式繼續執行！</translation>
    </message>
</context>
<context>
    <name>cHIDOverI2CSetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>HID Over I2C Options</source>
        <translation>HID Over I2C 選項</translation>
    </message>
    <message>
        <source>7-bit addressing</source>
        <translation>7-bit 定址</translation>
    </message>
    <message>
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 定址 (位址含 R/W)</translation>
    </message>
    <message>
        <source>10-bit addressing</source>
        <translation>10-bit 定址</translation>
    </message>
</context>
<context>
    <name>cI2CSetDlg</name>
    <message>
        <source>I2C Settings</source>
        <translation>I2C 設定</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>1MHz</source>
        <translation>1MHz</translation>
    </message>
    <message>
        <source>2MHz</source>
        <translation>2MHz</translation>
    </message>
    <message>
        <source>5MHz</source>
        <translation>5MHz</translation>
    </message>
    <message>
        <source>10MHz</source>
        <translation>10MHz</translation>
    </message>
    <message>
        <source>20MHz</source>
        <translation>20MHz</translation>
    </message>
    <message>
        <source>50MHz</source>
        <translation>50MHz</translation>
    </message>
    <message>
        <source>Address Mode</source>
        <translation>位址模式</translation>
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
        <source>7-bit addressing</source>
        <translation>7-bit 定址</translation>
    </message>
    <message>
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 定址 (位址含 R/W)</translation>
    </message>
</context>
<context>
    <name>cI2SSetDlg</name>
    <message>
        <source>I2S Settings</source>
        <translation>I2S 設定</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>時脈</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source>Frequnecy</source>
        <translation>頻率</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>資料格式</translation>
    </message>
    <message>
        <source>Bits Shift</source>
        <translation>位元位移</translation>
    </message>
    <message>
        <source>MSB</source>
        <translation>MSB</translation>
    </message>
    <message>
        <source>LSB</source>
        <translation>LSB</translation>
    </message>
    <message>
        <source>Rising Latch</source>
        <translation>上升緣鎖存</translation>
    </message>
    <message>
        <source>Falling Latch</source>
        <translation>下降緣鎖存</translation>
    </message>
    <message>
        <source>I2S</source>
        <translation>I2S</translation>
    </message>
    <message>
        <source>Left justified</source>
        <translation>靠左對齊</translation>
    </message>
    <message>
        <source>TDM</source>
        <translation>TDM</translation>
    </message>
    <message>
        <source>PCM</source>
        <translation>PCM</translation>
    </message>
</context>
<context>
    <name>cLINSetDlg</name>
    <message>
        <source>LIN Settings</source>
        <translation>LIN 設定</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>極性</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>Checksum</translation>
    </message>
    <message>
        <source>LIN version</source>
        <translation>LIN 版本</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Enhanced</source>
        <translation>Enhanced</translation>
    </message>
    <message>
        <source>LIN 2.2/2.1</source>
        <translation>LIN 2.2/2.1</translation>
    </message>
    <message>
        <source>LIN 2.0</source>
        <translation>LIN 2.0</translation>
    </message>
    <message>
        <source>LIN 1.3</source>
        <translation>LIN 1.3</translation>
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
        <source>Baud Rate:</source>
        <translation>鮑率：</translation>
    </message>
</context>
<context>
    <name>cLaSetDsoStackDlg</name>
    <message>
        <source>Stack External DSO Settings</source>
        <translation>堆疊外部 DSO 設定</translation>
    </message>
    <message>
        <source>Select the DSO</source>
        <translation>選擇 DSO</translation>
    </message>
    <message>
        <source>Select DSO Brand</source>
        <translation>選擇 DSO 品牌</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>連線類型</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>TCP / IP</source>
        <translation>TCP / IP</translation>
    </message>
    <message>
        <source>Connect IP:</source>
        <translation>連線 IP：</translation>
    </message>
    <message>
        <source>Connection Status</source>
        <translation>連線狀態</translation>
    </message>
    <message>
        <source>Connection:</source>
        <translation>連線：</translation>
    </message>
    <message>
        <source>Emulation</source>
        <translation>模擬</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>測試連線</translation>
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
        <source>Stack</source>
        <translation>堆疊</translation>
    </message>
    <message>
        <source>Can&apos;t find the DSO!!</source>
        <translation>找不到 DSO！！</translation>
    </message>
    <message>
        <source>Can&apos;t find the VISA!!</source>
        <translation>找不到 VISA！！</translation>
    </message>
</context>
<context>
    <name>cMDIOSetDlg</name>
    <message>
        <source>MDIO Settings</source>
        <translation>MDIO 設定</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Bypass TA (Turnaround) error</source>
        <translation>略過 TA (Turnaround) 錯誤</translation>
    </message>
    <message>
        <source>Sampling Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>Preamble Bits</source>
        <translation>Preamble 位元</translation>
    </message>
    <message>
        <source>50 MHz</source>
        <translation>50 MHz</translation>
    </message>
    <message>
        <source>200 MHz</source>
        <translation>200 MHz</translation>
    </message>
</context>
<context>
    <name>cMIISetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>Startup settings</source>
        <translation>啟動設定</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>Clock Latch:</source>
        <translation>時脈鎖存：</translation>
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
        <source>RMII Clk Frequency</source>
        <translation>RMII Clk 頻率</translation>
    </message>
    <message>
        <source>Normal Latch</source>
        <translation>一般鎖存</translation>
    </message>
    <message>
        <source>Frequence Clk x10</source>
        <translation>頻率 Clk x10</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>background-color: rgb(170, 255, 127)</source>
        <translation>background-color: rgb(170, 255, 127)</translation>
    </message>
    <message>
        <source>Transmit(TX)</source>
        <translation>傳送(TX)</translation>
    </message>
    <message>
        <source>CLK</source>
        <translation>CLK</translation>
    </message>
    <message>
        <source>D0</source>
        <translation>D0</translation>
    </message>
    <message>
        <source>D1</source>
        <translation>D1</translation>
    </message>
    <message>
        <source>D2</source>
        <translation>D2</translation>
    </message>
    <message>
        <source>D3</source>
        <translation>D3</translation>
    </message>
    <message>
        <source>D4</source>
        <translation>D4</translation>
    </message>
    <message>
        <source>D5</source>
        <translation>D5</translation>
    </message>
    <message>
        <source>D6</source>
        <translation>D6</translation>
    </message>
    <message>
        <source>D7</source>
        <translation>D7</translation>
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
        <source>background-color: rgb(255, 255, 127)</source>
        <translation>background-color: rgb(255, 255, 127)</translation>
    </message>
    <message>
        <source>Receive(RX)</source>
        <translation>接收(RX)</translation>
    </message>
    <message>
        <source>DV</source>
        <translation>DV</translation>
    </message>
    <message>
        <source>Quick Setting</source>
        <translation>快速設定</translation>
    </message>
    <message>
        <source>Simplex Mode</source>
        <translation>單工模式</translation>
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
        <source>Trigger on</source>
        <translation>觸發於</translation>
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
        <source>False Indication</source>
        <translation>False Indication</translation>
    </message>
    <message>
        <source>MII Packet</source>
        <translation>MII 封包</translation>
    </message>
</context>
<context>
    <name>cMODBUSSetDlg</name>
    <message>
        <source>RS485 Settings</source>
        <translation>RS485 設定</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>RTU</source>
        <translation>RTU</translation>
    </message>
    <message>
        <source>RTU N-8-1</source>
        <translation>RTU N-8-1</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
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
        <source>Data Bits</source>
        <translation>資料位元</translation>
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
        <source>Parity</source>
        <translation>同位元</translation>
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
        <source>RS485 Interface</source>
        <translation>RS485 介面</translation>
    </message>
    <message>
        <source>If the frame gap &gt; </source>
        <translation>若訊框間隔 &gt; </translation>
    </message>
    <message>
        <source>ms,</source>
        <translation>ms，</translation>
    </message>
    <message>
        <source>return to TX state</source>
        <translation>回到 TX 狀態</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>停止位元</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>1.5</source>
        <translation>1.5</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>RS485 Port</source>
        <translation>RS485 埠</translation>
    </message>
    <message>
        <source>Two-Wire</source>
        <translation>二線式</translation>
    </message>
    <message>
        <source>Four-Wire</source>
        <translation>四線式</translation>
    </message>
    <message>
        <source>return to TX state. (when Channel TX = RX)</source>
        <translation>回到 TX 狀態。(當通道 TX = RX 時)</translation>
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
        <source>Baud Rate:</source>
        <translation>鮑率：</translation>
    </message>
</context>
<context>
    <name>cMultiDevDlg</name>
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
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>This device is in use by another window.</source>
        <translation>此裝置正由另一個視窗使用。</translation>
    </message>
</context>
<context>
    <name>cPACfgLog</name>
    <message>
        <source>Split file size is </source>
        <translation>分割檔案大小為 </translation>
    </message>
    <message>
        <source>Process data after capture stopped</source>
        <translation>擷取停止後處理資料</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>無限制</translation>
    </message>
</context>
<context>
    <name>cPACfgMT</name>
    <message>
        <source>Wait for Stop</source>
        <translation>等待停止</translation>
    </message>
    <message>
        <source>Wait for Trigger</source>
        <translation>等待觸發</translation>
    </message>
    <message>
        <source>Trigger Position</source>
        <translation>觸發位置</translation>
    </message>
    <message>
        <source>When Triggered</source>
        <translation>觸發時</translation>
    </message>
    <message>
        <source>Fill device memory then stop</source>
        <translation>填滿裝置記憶體後停止</translation>
    </message>
    <message>
        <source>Stop immediately</source>
        <translation>立即停止</translation>
    </message>
    <message>
        <source>Wait for </source>
        <translation>等待 </translation>
    </message>
    <message>
        <source>seconds then stop</source>
        <translation>秒後停止</translation>
    </message>
    <message>
        <source>Repetitive Times</source>
        <translation>重複次數</translation>
    </message>
    <message>
        <source>(0 is Infinite)</source>
        <translation>(0 為無限)</translation>
    </message>
    <message>
        <source>Maximum Device memory limit</source>
        <translation>最大裝置記憶體限制</translation>
    </message>
    <message>
        <source>memory limitation</source>
        <translation>記憶體限制</translation>
    </message>
</context>
<context>
    <name>cPACfgRT</name>
    <message>
        <source>Repetitive Times</source>
        <translation>重複次數</translation>
    </message>
    <message>
        <source>(0 is Infinite)</source>
        <translation>(0 為無限)</translation>
    </message>
    <message>
        <source>Stop Conditions</source>
        <translation>停止條件</translation>
    </message>
    <message>
        <source>Number of Data Lines</source>
        <translation>資料行數</translation>
    </message>
    <message>
        <source>Maximum 17,000,000 </source>
        <translation>最大 17,000,000 </translation>
    </message>
    <message>
        <source>Minimum 10,000</source>
        <translation>最小 10,000</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Maximum Device memory limit</source>
        <translation>最大裝置記憶體限制</translation>
    </message>
    <message>
        <source>Maximum PC RAM limit</source>
        <translation>最大電腦記憶體限制</translation>
    </message>
    <message>
        <source>Available Memory:</source>
        <translation>可用記憶體：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>memory limitation</source>
        <translation>記憶體限制</translation>
    </message>
</context>
<context>
    <name>cPALogger</name>
    <message>
        <source>Protocol Logger</source>
        <translation>協定記錄器</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>經過時間：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>檔案大小：</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>檔案名稱：</translation>
    </message>
    <message>
        <source>Transfer rate:</source>
        <translation>傳輸速率：</translation>
    </message>
    <message>
        <source>Disk space usage:</source>
        <translation>磁碟空間使用量：</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>協定：</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>%1 GB free of %2 GB</source>
        <translation>%2 GB 中可用 %1 GB</translation>
    </message>
</context>
<context>
    <name>cPAMonitor</name>
    <message>
        <source>Protocol Monitor</source>
        <translation>協定監視器</translation>
    </message>
    <message>
        <source>Device Memory:</source>
        <translation>裝置記憶體：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>經過時間：</translation>
    </message>
    <message>
        <source>Repetitive Times:</source>
        <translation>重複次數：</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>協定：</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>準備中...</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Capturing...</source>
        <translation>擷取中...</translation>
    </message>
    <message>
        <source>Post-Trigger...</source>
        <translation>觸發後...</translation>
    </message>
    <message>
        <source>Pre-Trigger...</source>
        <translation>觸發前...</translation>
    </message>
    <message>
        <source>Device memory full...</source>
        <translation>裝置記憶體已滿...</translation>
    </message>
</context>
<context>
    <name>cPASaveCSV</name>
    <message>
        <source>Save to TXT/CSV</source>
        <translation>儲存為 TXT/CSV</translation>
    </message>
    <message>
        <source>Save File Type:</source>
        <translation>儲存檔案類型：</translation>
    </message>
    <message>
        <source>Html</source>
        <translation>Html</translation>
    </message>
    <message>
        <source>Csv/Txt</source>
        <translation>Csv/Txt</translation>
    </message>
    <message>
        <source>Total number of lines:</source>
        <translation>總行數：</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>QGroupBox#gbNormal{padding-top:15px; margin-top:-15px}</source>
        <translation>QGroupBox#gbNormal{padding-top:15px; margin-top:-15px}</translation>
    </message>
    <message>
        <source>Save all in one file</source>
        <translation>全部存成一個檔案</translation>
    </message>
    <message>
        <source>Save each file within</source>
        <translation>每個檔案儲存</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Save selected range</source>
        <translation>儲存選取範圍</translation>
    </message>
    <message>
        <source>Select Range/Row</source>
        <translation>選擇範圍/列</translation>
    </message>
    <message>
        <source>From</source>
        <translation>從</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Select Column Number</source>
        <translation>選擇欄號</translation>
    </message>
    <message>
        <source>Advance report</source>
        <translation>進階報告</translation>
    </message>
    <message>
        <source>Include row number</source>
        <translation>包含列號</translation>
    </message>
    <message>
        <source>Include timestamp information</source>
        <translation>包含時間戳記資訊</translation>
    </message>
    <message>
        <source>Use S as time unit</source>
        <translation>使用 S 作為時間單位</translation>
    </message>
    <message>
        <source>Use nanosecond(ns) as duration unit</source>
        <translation>使用奈秒(ns)作為持續時間單位</translation>
    </message>
    <message>
        <source>Include time unit text</source>
        <translation>包含時間單位文字</translation>
    </message>
    <message>
        <source>Splitting timestamp into separate timestamp and duration columns</source>
        <translation>將時間戳記拆成時間戳記與持續時間兩欄</translation>
    </message>
    <message>
        <source>Maximum saving byte per column</source>
        <translation>每欄最大儲存位元組</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>位元組</translation>
    </message>
    <message>
        <source>Save Location</source>
        <translation>儲存位置</translation>
    </message>
    <message>
        <source>Report Information</source>
        <translation>報告資訊</translation>
    </message>
    <message>
        <source>Simple settings</source>
        <translation>簡易設定</translation>
    </message>
    <message>
        <source>QGroupBox#gbSimple{padding-top:15px; margin-top:-15px}</source>
        <translation>QGroupBox#gbSimple{padding-top:15px; margin-top:-15px}</translation>
    </message>
    <message>
        <source>Save Report:</source>
        <translation>儲存報告：</translation>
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
        <source>Report Title:</source>
        <translation>報告標題：</translation>
    </message>
    <message>
        <source>Open Html Report After Created</source>
        <translation>建立後開啟 Html 報告</translation>
    </message>
    <message>
        <source>Add User Image:</source>
        <translation>新增使用者圖片：</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>瀏覽</translation>
    </message>
    <message>
        <source>Include all waveform</source>
        <translation>包含所有波形</translation>
    </message>
    <message>
        <source>Include overlapping waveform</source>
        <translation>包含重疊波形</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他使用者資訊</translation>
    </message>
    <message>
        <source>color: rgb(0, 128, 0);</source>
        <translation>color: rgb(0, 128, 0);</translation>
    </message>
    <message>
        <source>Load advanced settings from csv file</source>
        <translation>從 csv 檔載入進階設定</translation>
    </message>
    <message>
        <source>QGroupBox#gbUserDefine{padding-top:15px; margin-top:-15px}</source>
        <translation>QGroupBox#gbUserDefine{padding-top:15px; margin-top:-15px}</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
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
        <source>Buffer Head</source>
        <translation>緩衝區開頭</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>緩衝區結尾</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>游標</translation>
    </message>
    <message>
        <source>Save as Html/CSV</source>
        <translation>另存為 Html/CSV</translation>
    </message>
    <message>
        <source>Select Row Number</source>
        <translation>選擇列號</translation>
    </message>
    <message>
        <source>Select Range</source>
        <translation>選擇範圍</translation>
    </message>
    <message>
        <source>Select User Image</source>
        <translation>選擇使用者圖片</translation>
    </message>
    <message>
        <source>Image files (*.png | *.jpg)</source>
        <translation>圖片檔 (*.png | *.jpg)</translation>
    </message>
    <message>
        <source>Load Html Report Settings(.csv)</source>
        <translation>載入 Html 報告設定(.csv)</translation>
    </message>
    <message>
        <source>(*.csv)</source>
        <translation>(*.csv)</translation>
    </message>
    <message>
        <source>Save Text file</source>
        <translation>儲存文字檔</translation>
    </message>
    <message>
        <source>TEXT files (*.TXT);; CSV files (*.CSV)</source>
        <translation>TEXT 檔案 (*.TXT);; CSV 檔案 (*.CSV)</translation>
    </message>
    <message>
        <source>Html files (*.html)</source>
        <translation>Html 檔案 (*.html)</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>檔案錯誤</translation>
    </message>
    <message>
        <source>Cannot create default file. Please check your permission</source>
        <translation>無法建立預設檔案，請檢查權限</translation>
    </message>
    <message>
        <source>File Not Exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>Select File does not exist.</source>
        <translation>所選的檔案不存在。</translation>
    </message>
    <message>
        <source>Save to Html</source>
        <translation>儲存為 Html</translation>
    </message>
    <message>
        <source>Report title cannot be left blank!</source>
        <translation>報告標題不可空白！</translation>
    </message>
    <message>
        <source>User Image Not Found</source>
        <translation>找不到使用者圖片</translation>
    </message>
    <message>
        <source>Select Image does not exist.</source>
        <translation>所選的圖片不存在。</translation>
    </message>
    <message>
        <source>Select row range error!

The validate row range is 1-%1</source>
        <translation>選擇的列範圍錯誤！

有效的列範圍為 1-%1</translation>
    </message>
    <message>
        <source>Select column range error!

The validate column range is 1-%1</source>
        <translation>選擇的欄範圍錯誤！

有效的欄範圍為 1-%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The report will be saved as %1 files, do you wish to continue?</source>
        <translation>報告將儲存為 %1 個檔案，是否要繼續？</translation>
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
        <source>Confirm File Save</source>
        <translation>確認儲存檔案</translation>
    </message>
    <message>
        <source>already exists.
Do you want to replace it?</source>
        <translation>已存在。
是否要取代？</translation>
    </message>
    <message>
        <source>Save path not exist</source>
        <translation>儲存路徑不存在</translation>
    </message>
    <message>
        <source>The save path does not exist!</source>
        <translation>儲存路徑不存在！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Invalid Input(Index: %1)</source>
        <translation>輸入無效(索引：%1)</translation>
    </message>
    <message>
        <source>[MEASUREMENT] Input Error(Index: %1)</source>
        <translation>[MEASUREMENT] 輸入錯誤(索引：%1)</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>輸入無效</translation>
    </message>
    <message>
        <source>Html Save Type Format Error.</source>
        <translation>Html 儲存類型格式錯誤。</translation>
    </message>
    <message>
        <source>File Not Exist!</source>
        <translation>檔案不存在！</translation>
    </message>
    <message>
        <source>Invalid input timestamp format.</source>
        <translation>輸入的時間戳記格式無效。</translation>
    </message>
    <message>
        <source>Invalid height value(70~200)!</source>
        <translation>高度值無效(70~200)！</translation>
    </message>
    <message>
        <source>Invalid weight value(500~3000)!</source>
        <translation>寬度值無效(500~3000)！</translation>
    </message>
</context>
<context>
    <name>cPMBusSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>7-bit addressing</source>
        <translation>7-bit 定址</translation>
    </message>
    <message>
        <source>7-bit addressing (Include R/W in Address)</source>
        <translation>7-bit 定址 (位址含 R/W)</translation>
    </message>
    <message>
        <source>PMBus PEC</source>
        <translation>PMBus PEC</translation>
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
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 定址 (位址含 R/W)</translation>
    </message>
</context>
<context>
    <name>cPWMSetDlg</name>
    <message>
        <source>High(1): Positive</source>
        <translation>High(1)：正</translation>
    </message>
    <message>
        <source>Low(0): Positive</source>
        <translation>Low(0)：正</translation>
    </message>
    <message>
        <source>PWM Settings</source>
        <translation>PWM 設定</translation>
    </message>
    <message>
        <source>Channels</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>PWM #%1</source>
        <translation>PWM #%1</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation>脈衝</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Direction Message</source>
        <translation>方向訊息</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Time(X)-Duty(Y)</source>
        <translation>時間(X)-工作週期(Y)</translation>
    </message>
    <message>
        <source>Time(X)-Freq.(Y)</source>
        <translation>時間(X)-頻率(Y)</translation>
    </message>
    <message>
        <source>Time(X)-RPM(Y)</source>
        <translation>時間(X)-RPM(Y)</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>RS485 port - TX</source>
        <translation>RS485 埠 - TX</translation>
    </message>
    <message>
        <source>RS485 port - RX</source>
        <translation>RS485 埠 - RX</translation>
    </message>
</context>
<context>
    <name>cProfiBusSetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>RS485 Tx Port</source>
        <translation>RS485 Tx 埠</translation>
    </message>
    <message>
        <source>ProfiBus</source>
        <translation>ProfiBus</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>鮑率：</translation>
    </message>
    <message>
        <source>Start bit is Low</source>
        <translation>起始位元為低</translation>
    </message>
    <message>
        <source>Start bit is High</source>
        <translation>起始位元為高</translation>
    </message>
</context>
<context>
    <name>cRFFESetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>取樣率：</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>RFFE Packet</source>
        <translation>RFFE 封包</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Bus Park Cycle Error</source>
        <translation>Bus Park Cycle 錯誤</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>訊框錯誤</translation>
    </message>
    <message>
        <source>200 MHz</source>
        <translation>200 MHz</translation>
    </message>
    <message>
        <source>250 MHz</source>
        <translation>250 MHz</translation>
    </message>
    <message>
        <source>500 MHz</source>
        <translation>500 MHz</translation>
    </message>
    <message>
        <source>1 GHz</source>
        <translation>1 GHz</translation>
    </message>
    <message>
        <source>MIPI RFFE Trigger Settings</source>
        <translation>MIPI RFFE 觸發設定</translation>
    </message>
</context>
<context>
    <name>cRecDataModel</name>
    <message>
        <source>Line No.</source>
        <translation>行號</translation>
    </message>
</context>
<context>
    <name>cRecordListToolbar</name>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>/ 0</source>
        <translation>/ 0</translation>
    </message>
    <message>
        <source>Go to Top</source>
        <translation>移至頂端</translation>
    </message>
    <message>
        <source>Go to Previous</source>
        <translation>移至上一個</translation>
    </message>
    <message>
        <source>Current Packet</source>
        <translation>目前封包</translation>
    </message>
    <message>
        <source>Go to Next</source>
        <translation>移至下一個</translation>
    </message>
    <message>
        <source>Go to Bottom</source>
        <translation>移至底端</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>新增書籤</translation>
    </message>
    <message>
        <source>Delete Bookmark</source>
        <translation>刪除書籤</translation>
    </message>
    <message>
        <source>Bookmark All</source>
        <translation>全部加入書籤</translation>
    </message>
    <message>
        <source>Delete All Bookmark</source>
        <translation>刪除所有書籤</translation>
    </message>
    <message>
        <source>Save to text</source>
        <translation>儲存為文字</translation>
    </message>
</context>
<context>
    <name>cSMBusSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>7-bit addressing</source>
        <translation>7-bit 定址</translation>
    </message>
    <message>
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 定址 (位址含 R/W)</translation>
    </message>
    <message>
        <source>SMBus PEC</source>
        <translation>SMBus PEC</translation>
    </message>
    <message>
        <source>Clock Stretching</source>
        <translation>Clock Stretching</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>cSPISetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Clock Latch</source>
        <translation>時脈鎖存</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>資料位元</translation>
    </message>
    <message>
        <source>Bit Order</source>
        <translation>位元順序</translation>
    </message>
    <message>
        <source>Chip Select</source>
        <translation>晶片選擇</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>自動換行</translation>
    </message>
    <message>
        <source>Idle Time</source>
        <translation>閒置時間</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>ns</translation>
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
        <source>MSB</source>
        <translation>MSB</translation>
    </message>
    <message>
        <source>LSB</source>
        <translation>LSB</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>低電位有效</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>高電位有效</translation>
    </message>
</context>
<context>
    <name>cSPMIFilterSettingDlg</name>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Address (h)</source>
        <translation>位址 (h)</translation>
    </message>
    <message>
        <source>Xh</source>
        <translation>Xh</translation>
    </message>
    <message>
        <source>Register Address (h)</source>
        <translation>暫存器位址 (h)</translation>
    </message>
    <message>
        <source>XXXXh</source>
        <translation>XXXXh</translation>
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
</context>
<context>
    <name>cSPMIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>條件符合時的項目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>刪除選取項目</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Addr. (h)</source>
        <translation>位址 (h)</translation>
    </message>
    <message>
        <source>Reg. Addr. (h)</source>
        <translation>暫存器位址 (h)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
</context>
<context>
    <name>cSPMISetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話框</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>SPMI Packet</source>
        <translation>SPMI 封包</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>Data Frame Parity</source>
        <translation>資料訊框同位元</translation>
    </message>
    <message>
        <source>Data Addr. Parity</source>
        <translation>資料位址同位元</translation>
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
        <source>Bus Park / Bus Handover </source>
        <translation>Bus Park / Bus Handover </translation>
    </message>
    <message>
        <source>Non ACK</source>
        <translation>Non ACK</translation>
    </message>
    <message>
        <source>Aribitration Format</source>
        <translation>仲裁格式</translation>
    </message>
    <message>
        <source>Aribitration OFF</source>
        <translation>仲裁關閉</translation>
    </message>
    <message>
        <source>Bus Timeout</source>
        <translation>匯流排逾時</translation>
    </message>
    <message>
        <source>96 us</source>
        <translation>96 us</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>MIPI SPMI Trigger Settings</source>
        <translation>MIPI SPMI 觸發設定</translation>
    </message>
</context>
<context>
    <name>cSVIDSetDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>同位元錯誤</translation>
    </message>
    <message>
        <source>Stop Error</source>
        <translation>Stop 錯誤</translation>
    </message>
    <message>
        <source>SVID Packet</source>
        <translation>SVID 封包</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>VCC1(A0) Drop</source>
        <translation>VCC1(A0) 下降</translation>
    </message>
    <message>
        <source>VCC2(A1) Drop</source>
        <translation>VCC2(A1) 下降</translation>
    </message>
    <message>
        <source>VR Controller</source>
        <translation>VR 控制器</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>單次</translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation>多個</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>取樣率：</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>啟動</translation>
    </message>
    <message>
        <source>Fast slew rate</source>
        <translation>快速迴轉率</translation>
    </message>
    <message>
        <source>mV/us</source>
        <translation>mV/us</translation>
    </message>
    <message>
        <source>Slow slew rate</source>
        <translation>慢速迴轉率</translation>
    </message>
    <message>
        <source>PWM Spec.</source>
        <translation>PWM 規格</translation>
    </message>
    <message>
        <source>SVID Trigger Settings</source>
        <translation>SVID 觸發設定</translation>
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
    <name>cStackConnectReportDlg</name>
    <message>
        <source>VISA Function Call</source>
        <translation>VISA 函式呼叫</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>回傳</translation>
    </message>
</context>
<context>
    <name>cStartupThread</name>
    <message>
        <source>Demo mode</source>
        <translation>展示模式</translation>
    </message>
    <message>
        <source>Device#%1 %2-%3</source>
        <translation>裝置#%1 %2-%3</translation>
    </message>
</context>
<context>
    <name>cThresWidget</name>
    <message>
        <source>Vcc 5 V   (Threshold 2.5 V)</source>
        <translation>Vcc 5 V   (臨界值 2.5 V)</translation>
    </message>
    <message>
        <source>Vcc 3.3 V (Threshold 1.6 V)</source>
        <translation>Vcc 3.3 V (臨界值 1.6 V)</translation>
    </message>
    <message>
        <source>Vcc 1.8 V (Threshold 0.9 V)</source>
        <translation>Vcc 1.8 V (臨界值 0.9 V)</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>臨界值</translation>
    </message>
    <message>
        <source>Schmitt</source>
        <translation>施密特</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速設定</translation>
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
    <name>cUARTSetDlg</name>
    <message>
        <source>RS485 Settings</source>
        <translation>RS485 設定</translation>
    </message>
    <message>
        <source>Options</source>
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
        <source>Stop Bits</source>
        <translation>停止位元</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>極性</translation>
    </message>
    <message>
        <source>Line Wrap</source>
        <translation>換行</translation>
    </message>
    <message>
        <source>Data Length &gt; </source>
        <translation>資料長度 &gt; </translation>
    </message>
    <message>
        <source>16 bytes</source>
        <translation>16 bytes</translation>
    </message>
    <message>
        <source>Idle, Break</source>
        <translation>Idle, Break</translation>
    </message>
    <message>
        <source>Data pattern</source>
        <translation>資料圖樣</translation>
    </message>
    <message>
        <source>1st</source>
        <translation>第 1</translation>
    </message>
    <message>
        <source>h</source>
        <translation>h</translation>
    </message>
    <message>
        <source>2nd</source>
        <translation>第 2</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>RS485 Port</source>
        <translation>RS485 埠</translation>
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
        <source>Baud Rate:</source>
        <translation>鮑率：</translation>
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
</context>
<context>
    <name>cUSB11SetDlg</name>
    <message>
        <source>Dp</source>
        <translation>Dp</translation>
    </message>
    <message>
        <source>Dn</source>
        <translation>Dn</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>資料速率：</translation>
    </message>
</context>
<context>
    <name>cUSB_PDFilterWidget</name>
    <message>
        <source>SOP_Sequence</source>
        <translation>SOP_Sequence</translation>
    </message>
    <message>
        <source>Message Type</source>
        <translation>Message Type</translation>
    </message>
</context>
<context>
    <name>cUSB_PDSetDlg</name>
    <message>
        <source>USB PD Ver. 1.0, Rev. 3.1</source>
        <translation>USB PD Ver. 1.0, Rev. 3.1</translation>
    </message>
    <message>
        <source>CC1</source>
        <translation>CC1</translation>
    </message>
    <message>
        <source>CC2</source>
        <translation>CC2</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>資料速率：</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>VDM</source>
        <translation>VDM</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>編輯...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Show 5b value</source>
        <translation>顯示 5b 值</translation>
    </message>
</context>
<context>
    <name>cVoltChk</name>
    <message>
        <source>Voltage Range Settings</source>
        <translation>電壓範圍設定</translation>
    </message>
    <message>
        <source>Voltage Check Range: </source>
        <translation>電壓檢查範圍： </translation>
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
    <name>cXBaseT1SSetDlg</name>
    <message>
        <source>10BASE-T1S Settings</source>
        <translation>10BASE-T1S 設定</translation>
    </message>
    <message>
        <source>Startup Settings</source>
        <translation>啟動設定</translation>
    </message>
    <message>
        <source>Preamble Count</source>
        <translation>Preamble 數</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>~</source>
        <translation>~</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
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
        <source> ns</source>
        <translation> ns</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>觸發設定</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>錯誤觸發</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>訊框錯誤</translation>
    </message>
    <message>
        <source>Not In Table</source>
        <translation>不在表中</translation>
    </message>
    <message>
        <source>Preamble Error</source>
        <translation>Preamble 錯誤</translation>
    </message>
    <message>
        <source>FCS Error</source>
        <translation>FCS 錯誤</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>簡易觸發</translation>
    </message>
    <message>
        <source>BEACON(08h)</source>
        <translation>BEACON(08h)</translation>
    </message>
    <message>
        <source>SYNC/COMMIT(18h)</source>
        <translation>SYNC/COMMIT(18h)</translation>
    </message>
    <message>
        <source>SSD(04h)</source>
        <translation>SSD(04h)</translation>
    </message>
    <message>
        <source>ESDHB(0Dh)</source>
        <translation>ESDHB(0Dh)</translation>
    </message>
    <message>
        <source>ESDBRS(07h)</source>
        <translation>ESDBRS(07h)</translation>
    </message>
    <message>
        <source>ESDOK(07h)</source>
        <translation>ESDOK(07h)</translation>
    </message>
    <message>
        <source>ESDERR(11h)</source>
        <translation>ESDERR(11h)</translation>
    </message>
    <message>
        <source>ESDJAB(19h)</source>
        <translation>ESDJAB(19h)</translation>
    </message>
    <message>
        <source>Start of Frame</source>
        <translation>訊框開始</translation>
    </message>
    <message>
        <source>End of Frame</source>
        <translation>訊框結束</translation>
    </message>
    <message>
        <source>Event Trigger</source>
        <translation>事件觸發</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
<context>
    <name>ceSPISetDlg</name>
    <message>
        <source>eSPI Settings</source>
        <translation>eSPI 設定</translation>
    </message>
    <message>
        <source>Startup settings</source>
        <translation>啟動設定</translation>
    </message>
    <message>
        <source>I/O Mode</source>
        <translation>I/O 模式</translation>
    </message>
    <message>
        <source>Alert Mode</source>
        <translation>Alert 模式</translation>
    </message>
    <message>
        <source>Timing settings</source>
        <translation>時序設定</translation>
    </message>
    <message>
        <source>tSHSL</source>
        <translation>tSHSL</translation>
    </message>
    <message>
        <source> ns</source>
        <translation> ns</translation>
    </message>
    <message>
        <source>Auto-select protocol timing</source>
        <translation>自動選擇協定時序</translation>
    </message>
    <message>
        <source>tCLQV</source>
        <translation>tCLQV</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>觸發於</translation>
    </message>
    <message>
        <source>Format Length error</source>
        <translation>格式長度錯誤</translation>
    </message>
    <message>
        <source>OPCode error</source>
        <translation>OPCode 錯誤</translation>
    </message>
    <message>
        <source>Response error</source>
        <translation>回應錯誤</translation>
    </message>
    <message>
        <source>Status error</source>
        <translation>狀態錯誤</translation>
    </message>
    <message>
        <source>CRC error</source>
        <translation>CRC 錯誤</translation>
    </message>
    <message>
        <source>eSPI Packet</source>
        <translation>eSPI 封包</translation>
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
        <source>SCK</source>
        <translation>SCK</translation>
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
        <source>Alert#</source>
        <translation>Alert#</translation>
    </message>
    <message>
        <source>Reset#</source>
        <translation>Reset#</translation>
    </message>
    <message>
        <source>2nd eSPI Channel</source>
        <translation>第 2 個 eSPI 通道</translation>
    </message>
    <message>
        <source>3rd eSPI Channel</source>
        <translation>第 3 個 eSPI 通道</translation>
    </message>
    <message>
        <source>4th eSPI Channel</source>
        <translation>第 4 個 eSPI 通道</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>取樣率</translation>
    </message>
</context>
<context>
    <name>eSPIFilterSettingDlg</name>
    <message>
        <source>Hide Items Settings</source>
        <translation>隱藏項目設定</translation>
    </message>
    <message>
        <source>OP Code / Cycle Type (Command)</source>
        <translation>OP Code / Cycle Type (命令)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>位址</translation>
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
    <name>eSPIFilterWidget</name>
    <message>
        <source>Hide Detail Display</source>
        <translation>隱藏詳細資料顯示</translation>
    </message>
    <message>
        <source>Hide Alert</source>
        <translation>隱藏 Alert</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>顯示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>條件符合時的項目。</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Addr. Condition</source>
        <translation>位址條件</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>新增條件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>刪除選取項目</translation>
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
    <name>jXMessageBox</name>
    <message>
        <source>Don&apos;t show this message again for this session</source>
        <translation>本次工作階段不再顯示此訊息</translation>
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
    <name>vkrEnvSlider</name>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
</context>
<context>
    <name>vkrNewPageWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
</context>
<context>
    <name>vkrStartMenu</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Add Protocol Analyzer</source>
        <translation>新增協定分析儀</translation>
    </message>
    <message>
        <source>Add Logic Analyzer</source>
        <translation>新增邏輯分析儀</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>開啟檔案...</translation>
    </message>
    <message>
        <source>Load Last Setting</source>
        <translation>載入上次設定</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近的檔案</translation>
    </message>
    <message>
        <source>File Not Exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>Do you wish to remove this index from recent file list?</source>
        <translation>是否要從最近的檔案清單中移除此項目？</translation>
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
</TS>
