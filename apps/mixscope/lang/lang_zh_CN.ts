<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdvSearchHandler</name>
    <message>
        <source>Searching</source>
        <translation>搜索中</translation>
    </message>
</context>
<context>
    <name>AdvSearchWidget</name>
    <message>
        <source>Search All Fields</source>
        <translation>搜索所有字段</translation>
    </message>
    <message>
        <source>Selected Fields</source>
        <translation>选中的字段</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>初始化中...</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Text is not empty</source>
        <translation>文本不为空</translation>
    </message>
    <message>
        <source>Text is empty</source>
        <translation>文本为空</translation>
    </message>
    <message>
        <source>Text includes</source>
        <translation>文本包含</translation>
    </message>
    <message>
        <source>Text not includes</source>
        <translation>文本不包含</translation>
    </message>
    <message>
        <source>Text matched</source>
        <translation>文本匹配</translation>
    </message>
    <message>
        <source>Text not matched</source>
        <translation>文本不匹配</translation>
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
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Use Regular Expression</source>
        <translation>使用正则表达式</translation>
    </message>
</context>
<context>
    <name>AdvTrigSetting</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Adjust Timer value after each capture</source>
        <translation>每次采集后调整定时器值</translation>
    </message>
    <message>
        <source>Min. Timer Value</source>
        <translation>定时器最小值</translation>
    </message>
    <message>
        <source>Max. Timer Value</source>
        <translation>定时器最大值</translation>
    </message>
    <message>
        <source>Value Inc. Step</source>
        <translation>递增步进值</translation>
    </message>
    <message>
        <source>Select random value with the specified time value range</source>
        <translation>在指定的时间范围内选择随机值</translation>
    </message>
    <message>
        <source>Random Test Count</source>
        <translation>随机测试次数</translation>
    </message>
    <message>
        <source>Adjust Counter value after each capture</source>
        <translation>每次采集后调整计数器值</translation>
    </message>
    <message>
        <source>Min. Counter Value</source>
        <translation>计数器最小值</translation>
    </message>
    <message>
        <source>Max. Counter Value</source>
        <translation>计数器最大值</translation>
    </message>
    <message>
        <source>Select random value within the specified counter value range</source>
        <translation>在指定的计数范围内选择随机值</translation>
    </message>
    <message>
        <source>Manual Stop Only</source>
        <translation>仅手动停止</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>对话框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Voltage Activity Settings</source>
        <translation>电压活动设置</translation>
    </message>
    <message>
        <source>Trigger when voltage changes &gt; </source>
        <translation>电压变化 &gt; 时触发 </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>对话框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Open Template File</source>
        <translation>打开模板文件</translation>
    </message>
    <message>
        <source>Batch Report Save Dialog</source>
        <translation>批量报告保存</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Select File(s)</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Remove Selected</source>
        <translation>移除所选项</translation>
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
        <translation>报告输出目录</translation>
    </message>
    <message>
        <source>Report Save Options</source>
        <translation>报告保存选项</translation>
    </message>
    <message>
        <source>File Ext.:</source>
        <translation>扩展名：</translation>
    </message>
    <message>
        <source>Save decode report using file native decode settings</source>
        <translation>使用文件自身的解码设置保存解码报告</translation>
    </message>
    <message>
        <source>Save decode report using template file decode settings</source>
        <translation>使用模板文件的解码设置保存解码报告</translation>
    </message>
    <message>
        <source>Save all reports in 1 file</source>
        <translation>将所有报告保存为 1 个文件</translation>
    </message>
    <message>
        <source>File Separate by</source>
        <translation>文件分隔方式</translation>
    </message>
    <message>
        <source>Save Timestamp Information</source>
        <translation>保存时间戳信息</translation>
    </message>
    <message>
        <source>Save Header Information</source>
        <translation>保存头信息</translation>
    </message>
    <message>
        <source>Start Convert</source>
        <translation>开始转换</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Processing Decode</source>
        <translation>解码处理中</translation>
    </message>
    <message>
        <source>Saving Decode Report</source>
        <translation>保存解码报告中</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Error While Saving Reports...</source>
        <translation>保存报告时出错...</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conversion Stopped!!</source>
        <translation>转换已停止！！</translation>
    </message>
    <message>
        <source>Conversion Finished!!</source>
        <translation>转换完成！！</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Loading File</source>
        <translation>加载文件</translation>
    </message>
</context>
<context>
    <name>BissCFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address (Hex): </source>
        <translation>地址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Register Write Access</source>
        <translation>寄存器写访问</translation>
    </message>
    <message>
        <source>Register Read Access</source>
        <translation>寄存器读访问</translation>
    </message>
    <message>
        <source>Non-implement</source>
        <translation>未实现</translation>
    </message>
    <message>
        <source>Command (Addressed)</source>
        <translation>命令 (寻址)</translation>
    </message>
    <message>
        <source>Command (Broadcast)</source>
        <translation>命令 (广播)</translation>
    </message>
</context>
<context>
    <name>BissC_TrigObjWidget</name>
    <message>
        <source>Don&apos;t care(Xh)</source>
        <translation>无关(Xh)</translation>
    </message>
    <message>
        <source>Commands(0h)</source>
        <translation>命令(0h)</translation>
    </message>
    <message>
        <source>Register Communication(1h)</source>
        <translation>寄存器通信(1h)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>旁路</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Data Size</source>
        <translation>数据大小</translation>
    </message>
    <message>
        <source>Register Communication</source>
        <translation>寄存器通信</translation>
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
        <translation>选项</translation>
    </message>
    <message>
        <source>Serial data length</source>
        <translation>串行数据长度</translation>
    </message>
    <message>
        <source>Type of data</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>CRC6 Error</source>
        <translation>CRC6 错误</translation>
    </message>
    <message>
        <source>CRC4 Error</source>
        <translation>CRC4 错误</translation>
    </message>
</context>
<context>
    <name>CANFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>长度 </translation>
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
        <translation>错误</translation>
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
        <translation>数据</translation>
    </message>
    <message>
        <source>11 Bits ID + Data</source>
        <translation>11 Bits ID + 数据</translation>
    </message>
    <message>
        <source>29 Bits ID + Data</source>
        <translation>29 Bits ID + 数据</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Data Position Offset</source>
        <translation>数据位置偏移</translation>
    </message>
    <message>
        <source>Data Offset</source>
        <translation>数据偏移</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>字节</translation>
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
        <translation>CAN 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>数据速率</translation>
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
        <translation>数据相位</translation>
    </message>
    <message>
        <source>Sample Point [00%]</source>
        <translation>采样点 [00%]</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Data frame</source>
        <translation>数据帧</translation>
    </message>
    <message>
        <source>Remote frame</source>
        <translation>远程帧</translation>
    </message>
    <message>
        <source>Error frame</source>
        <translation>错误帧</translation>
    </message>
    <message>
        <source>Overload frame</source>
        <translation>过载帧</translation>
    </message>
    <message>
        <source>ACK Error</source>
        <translation>ACK 错误</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 错误</translation>
    </message>
    <message>
        <source>Sample Point [%1%]</source>
        <translation>采样点 [%1%]</translation>
    </message>
</context>
<context>
    <name>ClauseAdvSetting</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Timer Condition</source>
        <translation>定时器条件</translation>
    </message>
    <message>
        <source>AND Timer 1 </source>
        <translation>AND 定时器 1 </translation>
    </message>
    <message>
        <source>AND Timer 2</source>
        <translation>AND 定时器 2</translation>
    </message>
    <message>
        <source>If the condition is true, then...</source>
        <translation>如果条件成立，则...</translation>
    </message>
    <message>
        <source>Reset Counter 1</source>
        <translation>复位计数器 1</translation>
    </message>
    <message>
        <source>Reset Counter 2</source>
        <translation>复位计数器 2</translation>
    </message>
    <message>
        <source>Start Timer 1 from reset</source>
        <translation>从复位启动定时器 1</translation>
    </message>
    <message>
        <source>Start Timer 2 from reset</source>
        <translation>从复位启动定时器 2</translation>
    </message>
</context>
<context>
    <name>DALIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>&lt;= Address byte (Hex) &lt;=</source>
        <translation>&lt;= 地址字节 (Hex) &lt;=</translation>
    </message>
    <message>
        <source>&lt;= Data byte (Hex) &lt;=</source>
        <translation>&lt;= 数据字节 (Hex) &lt;=</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>CMD</translation>
    </message>
    <message>
        <source>Select all</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Clear all</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Short Address</source>
        <translation>短地址</translation>
    </message>
    <message>
        <source>Group Address</source>
        <translation>组地址</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>广播</translation>
    </message>
    <message>
        <source>Special CMD</source>
        <translation>特殊命令</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>响应</translation>
    </message>
</context>
<context>
    <name>DALI_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Custome</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Arc power</source>
        <translation>Arc power</translation>
    </message>
    <message>
        <source>Address byte</source>
        <translation>地址字节</translation>
    </message>
    <message>
        <source>Data byte</source>
        <translation>数据字节</translation>
    </message>
    <message>
        <source>Opcode byte</source>
        <translation>Opcode 字节</translation>
    </message>
    <message>
        <source>Data (8 bits)</source>
        <translation>数据 (8 bits)</translation>
    </message>
    <message>
        <source>Address byte Mask</source>
        <translation>地址字节掩码</translation>
    </message>
    <message>
        <source>Data byte Mask</source>
        <translation>数据字节掩码</translation>
    </message>
    <message>
        <source>Opcode byte mask</source>
        <translation>Opcode 字节掩码</translation>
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
        <translation>短地址 = %1</translation>
    </message>
    <message>
        <source>Any Short Address</source>
        <translation>任意短地址</translation>
    </message>
    <message>
        <source>Group Address = %1</source>
        <translation>组地址 = %1</translation>
    </message>
    <message>
        <source>Any Group Address</source>
        <translation>任意组地址</translation>
    </message>
    <message>
        <source>Any Resp.</source>
        <translation>任意响应</translation>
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
        <translation>数据 = %1</translation>
    </message>
    <message>
        <source>Any data value</source>
        <translation>任意数据值</translation>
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
        <translation>Arc power 等级 = %1</translation>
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
        <translation>数据速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Trig Data</source>
        <translation>触发数据</translation>
    </message>
    <message>
        <source>DaliLow</source>
        <translation>DaliLow</translation>
    </message>
    <message>
        <source>Chk Frame</source>
        <translation>检查帧</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>信源</translation>
    </message>
    <message>
        <source>Sink</source>
        <translation>Sink</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>AUX_PHY_WAKE Signal</source>
        <translation>AUX_PHY_WAKE 信号</translation>
    </message>
    <message>
        <source>AUX_PHY_WAKE_ACK Signal</source>
        <translation>AUX_PHY_WAKE_ACK 信号</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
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
        <translation>请求</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>应答</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Custome</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>CMD</source>
        <translation>CMD</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>长度</translation>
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
        <translation>字节</translation>
    </message>
    <message>
        <source>Any length</source>
        <translation>任意长度</translation>
    </message>
    <message>
        <source>XXXXXh Any address</source>
        <translation>XXXXXh 任意地址</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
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
        <translation>DP_AUX 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
    </message>
    <message>
        <source>DP_Aux</source>
        <translation>DP_Aux</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>数据速率</translation>
    </message>
    <message>
        <source>KHz</source>
        <translation>KHz</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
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
        <translation>无应答</translation>
    </message>
</context>
<context>
    <name>DUZ3FilterSettingDlg</name>
    <message>
        <source>Add Filter Condition</source>
        <translation>添加过滤条件</translation>
    </message>
    <message>
        <source>Packet Type</source>
        <translation>数据包类型</translation>
    </message>
    <message>
        <source>Acknowledgement Type</source>
        <translation>确认类型</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Only show CRC errors</source>
        <translation>仅显示 CRC 错误</translation>
    </message>
    <message>
        <source>Show all errors</source>
        <translation>显示所有错误</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>items that satisfy one of the following conditions.</source>
        <translation>满足以下任一条件的项目。</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>DUZ3_PacketEditor</name>
    <message>
        <source>Packet Types</source>
        <translation>数据包类型</translation>
    </message>
    <message>
        <source>Error Settings</source>
        <translation>错误设置</translation>
    </message>
</context>
<context>
    <name>DUZ3_TrigObjWidget</name>
    <message>
        <source>Trigger on SVD Packet</source>
        <translation>触发于 SVD 数据包</translation>
    </message>
    <message>
        <source>Trigger on SVT Packet</source>
        <translation>触发于 SVT 数据包</translation>
    </message>
</context>
<context>
    <name>DUZ3_TrigSVD</name>
    <message>
        <source>SVD Packet</source>
        <translation>SVD 数据包</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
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
        <translation>制造商</translation>
    </message>
    <message>
        <source>Reg. Offset</source>
        <translation>寄存器偏移</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Reg. Type</source>
        <translation>寄存器类型</translation>
    </message>
    <message>
        <source>Global Cmd</source>
        <translation>全局命令</translation>
    </message>
    <message>
        <source>The Invalid Input of Register Offset!!</source>
        <translation>寄存器偏移输入无效！！</translation>
    </message>
</context>
<context>
    <name>DUZ3_TrigSVT</name>
    <message>
        <source>SVT Packet</source>
        <translation>SVT 数据包</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Reg. Idx</source>
        <translation>寄存器索引</translation>
    </message>
    <message>
        <source>Tele. Data</source>
        <translation>遥测数据</translation>
    </message>
    <message>
        <source>Mfg.</source>
        <translation>制造商</translation>
    </message>
    <message>
        <source>Reg. Offset</source>
        <translation>寄存器偏移</translation>
    </message>
    <message>
        <source>Reg. Data</source>
        <translation>寄存器数据</translation>
    </message>
    <message>
        <source>ACK Resp.</source>
        <translation>ACK 响应</translation>
    </message>
    <message>
        <source>The InValid Input of Register Offset!!</source>
        <translation>寄存器偏移输入无效！！</translation>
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
        <translation>启动设置</translation>
    </message>
    <message>
        <source>Enable CRC Ver.</source>
        <translation>启用 CRC 版本</translation>
    </message>
    <message>
        <source>Voltage Type</source>
        <translation>电压类型</translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation>类型 1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <translation>类型 2</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>SVD Start</source>
        <translation>SVD 开始</translation>
    </message>
    <message>
        <source>SVD End</source>
        <translation>SVD 结束</translation>
    </message>
    <message>
        <source>SVT Start</source>
        <translation>SVT 开始</translation>
    </message>
    <message>
        <source>SVT End</source>
        <translation>SVT 结束</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>SVD Packet Error</source>
        <translation>SVD 数据包错误</translation>
    </message>
    <message>
        <source>SVD CRC Error</source>
        <translation>SVD CRC 错误</translation>
    </message>
    <message>
        <source>SVT Packet Error</source>
        <translation>SVT 数据包错误</translation>
    </message>
    <message>
        <source>SVT CRC Error</source>
        <translation>SVT CRC 错误</translation>
    </message>
    <message>
        <source>Check CLK Cycles</source>
        <translation>检查 CLK 周期数</translation>
    </message>
</context>
<context>
    <name>DecodeRowsControl</name>
    <message>
        <source>Decoder</source>
        <translation>解码器</translation>
    </message>
</context>
<context>
    <name>DpVerDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>解码已被用户暂停</translation>
    </message>
    <message>
        <source>Analysis Error!!</source>
        <translation>分析错误!!</translation>
    </message>
    <message>
        <source>No Waveform!!</source>
        <translation>无波形!!</translation>
    </message>
</context>
<context>
    <name>EnvSettingDlg</name>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Initial Working Directory Setting</source>
        <translation>初始工作目录设置</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Timing Value</source>
        <translation>时间值</translation>
    </message>
    <message>
        <source>Logic Value</source>
        <translation>逻辑值</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Timing Value (Without Unit)</source>
        <translation>时间值 (不含单位)</translation>
    </message>
    <message>
        <source>Same as origin</source>
        <translation>与原始相同</translation>
    </message>
    <message>
        <source>Change by channel</source>
        <translation>按通道更改</translation>
    </message>
    <message>
        <source>No Decode and Waveform Display</source>
        <translation>不解码且不显示波形</translation>
    </message>
    <message>
        <source>Apply Decode and Waveform Display (1s Gap)</source>
        <translation>应用解码和波形显示 (间隔 1s)</translation>
    </message>
    <message>
        <source>Apply Decode and Waveform Display (2s Gap)</source>
        <translation>应用解码和波形显示 (间隔 2s)</translation>
    </message>
    <message>
        <source>Apply Decode and Waveform Display (5s Gap)</source>
        <translation>应用解码和波形显示 (间隔 5s)</translation>
    </message>
    <message>
        <source>Show Timing Info.</source>
        <translation>显示时间信息</translation>
    </message>
    <message>
        <source>Show Timing With Date Time Info.</source>
        <translation>显示含日期时间的时间信息</translation>
    </message>
    <message>
        <source>Show Sample Count</source>
        <translation>显示采样数</translation>
    </message>
    <message>
        <source>Show Timing Info (Begin at 0s)</source>
        <translation>显示时间信息 (从 0s 开始)</translation>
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
        <translation>字体设置</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>字体</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>大小</translation>
    </message>
    <message>
        <source>Period and value display in waveform area</source>
        <translation>在波形区显示周期和数值</translation>
    </message>
    <message>
        <source>Channel label</source>
        <translation>通道标签</translation>
    </message>
    <message>
        <source>User Note</source>
        <translation>用户备注</translation>
    </message>
</context>
<context>
    <name>GetDecoderSettingDlg</name>
    <message>
        <source>Synchronize Settings From Decoder</source>
        <translation>从解码器同步设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Label Name</source>
        <translation>标签名称</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解码</translation>
    </message>
</context>
<context>
    <name>GlitchFilterDlg</name>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Glitch Filter Settings</source>
        <translation>毛刺滤波设置</translation>
    </message>
    <message>
        <source>Filter signal width &lt;</source>
        <translation>滤除信号宽度 &lt;</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>All On</source>
        <translation>全部开启</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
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
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
</context>
<context>
    <name>HIDoverI2C_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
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
        <translation>数据</translation>
    </message>
</context>
<context>
    <name>HIDoverI2C_Trigger</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>I2C Port</source>
        <translation>I2C 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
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
        <translation>条件触发</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>报告标题不能包含“&quot;&quot;&quot;”，设置文件用它包围用户信息。</translation>
    </message>
    <message>
        <source>The report title may not hold a line break.</source>
        <translation>报告标题不能包含换行。</translation>
    </message>
    <message>
        <source>The user information may not hold &quot;&quot;&quot;, which encloses it in the settings file.</source>
        <translation>用户信息不能包含“&quot;&quot;&quot;”，设置文件用它包围用户信息。</translation>
    </message>
    <message>
        <source>The user input file&apos;s path may not hold a line break.</source>
        <translation>用户输入文件的路径不能包含换行。</translation>
    </message>
</context>
<context>
    <name>I2CAddressEditors</name>
    <message>
        <source>7-Bit Addressing</source>
        <translation>7-Bit 寻址</translation>
    </message>
    <message>
        <source>8-Bit Addressing (Include R/W)</source>
        <translation>8-Bit 寻址 (含 R/W)</translation>
    </message>
    <message>
        <source>10-Bit Addressing</source>
        <translation>10-Bit 寻址</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>7-bit Address (Hex): </source>
        <translation>7-bit 地址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>10-bit Address (Hex): </source>
        <translation>10-bit 地址 (Hex)： </translation>
    </message>
    <message>
        <source>Data (Hex, First at most 8 bytes after the Address, e.g., 1A 2B 3C...):</source>
        <translation>数据 (Hex，地址之后最多前 8 个字节，例如 1A 2B 3C...)：</translation>
    </message>
    <message>
        <source>Address ACKed</source>
        <translation>地址已 ACK</translation>
    </message>
    <message>
        <source>Address NACKed</source>
        <translation>地址已 NACK</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
</context>
<context>
    <name>I2C_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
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
        <translation>数据</translation>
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
        <translation>字节</translation>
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
        <translation>I2C 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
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
        <translation>时序违例</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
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
        <translation>条件触发</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Timing Violation Settings</source>
        <translation>时序违例设置</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 设置</translation>
    </message>
</context>
<context>
    <name>I2SFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Filter channel</source>
        <translation>过滤通道</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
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
        <translation>数据位</translation>
    </message>
    <message>
        <source>Bits</source>
        <translation>位</translation>
    </message>
    <message>
        <source>Full Scale Voltage</source>
        <translation>满量程电压</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>方式</translation>
    </message>
    <message>
        <source>Data Match</source>
        <translation>数据匹配</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Glitch</source>
        <translation>毛刺</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Clip</source>
        <translation>削波</translation>
    </message>
    <message>
        <source>Timing Violation</source>
        <translation>时序违例</translation>
    </message>
    <message>
        <source>Data Trigger</source>
        <translation>数据触发</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>两者</translation>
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
        <translation>码型单位</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>dB</source>
        <translation>dB</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>码型</translation>
    </message>
    <message>
        <source>In Range</source>
        <translation>范围内</translation>
    </message>
    <message>
        <source>Not In Range</source>
        <translation>范围外</translation>
    </message>
    <message>
        <source>Duration (# of frames)</source>
        <translation>持续时间 (帧数)</translation>
    </message>
    <message>
        <source>Timing Violation Check</source>
        <translation>时序违例检查</translation>
    </message>
    <message>
        <source>Default Settings</source>
        <translation>默认设置</translation>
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
        <translation>自定义</translation>
    </message>
    <message>
        <source>SCK Period Min.</source>
        <translation>SCK 周期最小值</translation>
    </message>
    <message>
        <source>SCK Period Max.</source>
        <translation>SCK 周期最大值</translation>
    </message>
    <message>
        <source>SCK High Duty Min.</source>
        <translation>SCK 高电平占空比最小值</translation>
    </message>
    <message>
        <source>SCK Low Duty Min.</source>
        <translation>SCK 低电平占空比最小值</translation>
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
        <translation>通过次数： </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Noise Floor</source>
        <translation>噪底</translation>
    </message>
    <message>
        <source>Clip Level</source>
        <translation>削波电平</translation>
    </message>
    <message>
        <source>Delta Threshold</source>
        <translation>差值阈值</translation>
    </message>
</context>
<context>
    <name>I3CSetDlg</name>
    <message>
        <source>MIPI I3C Settings</source>
        <translation>MIPI I3C 设置</translation>
    </message>
    <message>
        <source>The static addresses could not be saved: %1</source>
        <translation>无法保存静态地址：%1</translation>
    </message>
</context>
<context>
    <name>I3C_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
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
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
    <message>
        <source>Common Command Code / Transition Bit </source>
        <translation>Common Command Code / Transition Bit </translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>字节</translation>
    </message>
    <message>
        <source>HDR Data</source>
        <translation>HDR 数据</translation>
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
        <translation>数据 (ENTDAA)</translation>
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
        <translation>I2C 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
    </message>
    <message>
        <source>Timing Violation</source>
        <translation>时序违例</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>CRC</source>
        <translation>CRC</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>奇偶校验</translation>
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
        <translation>时序违例设置</translation>
    </message>
</context>
<context>
    <name>JxAbout</name>
    <message>
        <source>About </source>
        <translation>关于 </translation>
    </message>
    <message>
        <source>Checking for new updates.</source>
        <translation>正在检查新的更新。</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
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
        <translation>版权所有。</translation>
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
        <translation>软件已是最新版本！</translation>
    </message>
</context>
<context>
    <name>JxBusyDialog</name>
    <message>
        <source>Copying File</source>
        <translation>复制文件中</translation>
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
        <translation>显示名称：</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Enable Peak Annotation</source>
        <translation>启用峰值标注</translation>
    </message>
    <message>
        <source>Max Peak Count:</source>
        <translation>最大峰值数：</translation>
    </message>
    <message>
        <source>Vertical Unit For Peak:</source>
        <translation>峰值垂直单位：</translation>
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
        <translation>参考电平</translation>
    </message>
    <message>
        <source>Scale Unit</source>
        <translation>刻度单位</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Center Freq</source>
        <translation>中心频率</translation>
    </message>
    <message>
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>JxGraphicSettingDlg</name>
    <message>
        <source>View All</source>
        <translation>查看全部</translation>
    </message>
    <message>
        <source>View Last Point(s)</source>
        <translation>查看最后几点</translation>
    </message>
    <message>
        <source>View Last Period</source>
        <translation>查看最后一段时间</translation>
    </message>
    <message>
        <source>View Selected Range</source>
        <translation>查看所选范围</translation>
    </message>
    <message>
        <source>Auto Scale</source>
        <translation>自动缩放</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>用户定义</translation>
    </message>
    <message>
        <source>Graphic Settings</source>
        <translation>图形设置</translation>
    </message>
    <message>
        <source>Line Display Setting</source>
        <translation>线条显示设置</translation>
    </message>
    <message>
        <source>Line Color</source>
        <translation>线条颜色</translation>
    </message>
    <message>
        <source>Line Width</source>
        <translation>线条宽度</translation>
    </message>
    <message>
        <source>X Axis</source>
        <translation>X 轴</translation>
    </message>
    <message>
        <source>Point(s)</source>
        <translation>点</translation>
    </message>
    <message>
        <source>Y Axis</source>
        <translation>Y 轴</translation>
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
        <translation>确定</translation>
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
        <translation>数字数据 - Agilent LA Module CSV 文本文件 (*.csv)</translation>
    </message>
    <message>
        <source>Digital Data - Tektronix TLA Data Exchange Format (*.txt)</source>
        <translation>数字数据 - Tektronix TLA Data Exchange Format (*.txt)</translation>
    </message>
    <message>
        <source>Digital Data - LA Text File (*.txt)</source>
        <translation>数字数据 - LA 文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Analog Data - DSO Text File (*.txt | *.csv)</source>
        <translation>模拟数据 - DSO 文本文件 (*.txt | *.csv)</translation>
    </message>
    <message>
        <source>Digital Data - Other Text File (*.txt)</source>
        <translation>数字数据 - 其他文本文件 (*.txt)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>处理</translation>
    </message>
    <message>
        <source>Select Source File</source>
        <translation>选择源文件</translation>
    </message>
    <message>
        <source>The file path is empty!</source>
        <translation>文件路径为空！</translation>
    </message>
    <message>
        <source>** Analog signal import function is not supported in demo mode **</source>
        <translation>** 演示模式不支持模拟信号导入功能 **</translation>
    </message>
    <message>
        <source>File import failed, please re-verify the source file format.</source>
        <translation>文件导入失败，请重新确认源文件格式。</translation>
    </message>
    <message>
        <source>Input sample rate format error!</source>
        <translation>输入的采样率格式错误！</translation>
    </message>
    <message>
        <source>Source file directory format error!</source>
        <translation>源文件目录格式错误！</translation>
    </message>
    <message>
        <source>Text file convertion fail, please check the file format and try again!</source>
        <translation>文本文件转换失败，请检查文件格式后重试！</translation>
    </message>
    <message>
        <source>Convert setting is empty!!</source>
        <translation>转换设置为空！！</translation>
    </message>
    <message>
        <source>Encounter error while processing file, please check the file format and try again!</source>
        <translation>处理文件时出错，请检查文件格式后重试！</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>The files hold more samples than one capture takes: the first %1 samples were converted.</source>
        <translation>文件的采样点数超过一次采集的容量：已转换前 %1 个采样点。</translation>
    </message>
    <message>
        <source>Exceeded the maximum available channels, please delete some channels before add new one.</source>
        <translation>已超过可用的最大通道数，请先删除部分通道再添加。</translation>
    </message>
    <message>
        <source>Open DSO Text File</source>
        <translation>打开 DSO 文本文件</translation>
    </message>
    <message>
        <source>Only %1 channels can be imported: %2 of the chosen files were left out.</source>
        <translation>只能导入 %1 个通道：已跳过 %2 个所选的文件。</translation>
    </message>
    <message>
        <source>Duplicated Channel Name</source>
        <translation>通道名称重复</translation>
    </message>
    <message>
        <source>Channel name already exist, would you like to rename to</source>
        <translation>通道名称已存在，是否重命名为</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Src File</source>
        <translation>源文件</translation>
    </message>
    <message>
        <source>Sep. by</source>
        <translation>分隔符</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Data Col</source>
        <translation>数据列</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Start Row</source>
        <translation>起始行</translation>
    </message>
    <message>
        <source>Time Ref</source>
        <translation>时间参考</translation>
    </message>
    <message>
        <source>Trig. Pos</source>
        <translation>触发位置</translation>
    </message>
    <message>
        <source>Import Setting Dialog</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>File Format</source>
        <translation>文件格式</translation>
    </message>
    <message>
        <source>Select a file format</source>
        <translation>选择文件格式</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>输入文件名或浏览</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Channel List</source>
        <translation>通道列表</translation>
    </message>
    <message>
        <source>Add New Data</source>
        <translation>添加数据</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Change Source</source>
        <translation>更改源</translation>
    </message>
    <message>
        <source>Data Process Settings</source>
        <translation>数据处理设置</translation>
    </message>
    <message>
        <source>Separate by</source>
        <translation>分隔方式</translation>
    </message>
    <message>
        <source>Comma</source>
        <translation>逗号</translation>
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
        <translation>分号</translation>
    </message>
    <message>
        <source>Other: </source>
        <translation>其他： </translation>
    </message>
    <message>
        <source>Voltage Unit:</source>
        <translation>电压单位：</translation>
    </message>
    <message>
        <source>Single End:</source>
        <translation>单端：</translation>
    </message>
    <message>
        <source>Differential: Data+</source>
        <translation>差分：Data+</translation>
    </message>
    <message>
        <source>Differential: Data-</source>
        <translation>差分：Data-</translation>
    </message>
    <message>
        <source>Data start from row</source>
        <translation>数据起始行</translation>
    </message>
    <message>
        <source>to file end.</source>
        <translation>到文件结尾。</translation>
    </message>
    <message>
        <source>Get data from column</source>
        <translation>获取数据的列</translation>
    </message>
    <message>
        <source>Sampling Interval Settings</source>
        <translation>采样间隔设置</translation>
    </message>
    <message>
        <source>Refering: Row</source>
        <translation>参考：行</translation>
    </message>
    <message>
        <source>, Column</source>
        <translation>，列</translation>
    </message>
    <message>
        <source>Sampling Rate = </source>
        <translation>采样率 = </translation>
    </message>
    <message>
        <source>GHz</source>
        <translation>GHz</translation>
    </message>
    <message>
        <source>Trigger Position Settings</source>
        <translation>触发位置设置</translation>
    </message>
    <message>
        <source>Trigger Position =</source>
        <translation>触发位置 =</translation>
    </message>
    <message>
        <source>File Preview</source>
        <translation>文件预览</translation>
    </message>
    <message>
        <source>Apply current settings to all channels</source>
        <translation>将当前设置应用到所有通道</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Refering: Column</source>
        <translation>参考：列</translation>
    </message>
</context>
<context>
    <name>JxInputDialog</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>数学运算</translation>
    </message>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>Display Name:</source>
        <translation>显示名称：</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source> Stretch</source>
        <translation> 拉伸</translation>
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
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>电压偏移</translation>
    </message>
    <message>
        <source>Input voltage offset value</source>
        <translation>输入电压偏移值</translation>
    </message>
</context>
<context>
    <name>JxMeasAdjustThresUI</name>
    <message>
        <source>Threshold Settings</source>
        <translation>阈值设置</translation>
    </message>
    <message>
        <source>Threshold Value: </source>
        <translation>阈值： </translation>
    </message>
    <message>
        <source>Unit: </source>
        <translation>单位： </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>阈值： </translation>
    </message>
</context>
<context>
    <name>JxMeasCyclePage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
    <message>
        <source>Threshold High:</source>
        <translation>高阈值：</translation>
    </message>
    <message>
        <source>Threshold Low: </source>
        <translation>低阈值： </translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>阈值： </translation>
    </message>
    <message>
        <source>Start Edge</source>
        <translation>起始边沿</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整个波形</translation>
    </message>
</context>
<context>
    <name>JxMeasEdgePage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>阈值： </translation>
    </message>
    <message>
        <source>Edge Type</source>
        <translation>边沿类型</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>两者</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Threshold High:</source>
        <translation>高阈值：</translation>
    </message>
    <message>
        <source>Threshold Low: </source>
        <translation>低阈值： </translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整个波形</translation>
    </message>
    <message>
        <source>Unit:</source>
        <translation>单位：</translation>
    </message>
</context>
<context>
    <name>JxMeasEdit_UI</name>
    <message>
        <source>Edit Measurement</source>
        <translation>编辑测量</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
</context>
<context>
    <name>JxMeasSettings</name>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
    <message>
        <source>Threshold: </source>
        <translation>阈值： </translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整个波形</translation>
    </message>
</context>
<context>
    <name>JxMeasTwoSourcePage</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Edge Pass Count</source>
        <translation>经过边沿数</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一个</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>上一个</translation>
    </message>
    <message>
        <source>Start Edge</source>
        <translation>起始边沿</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Source 2</source>
        <translation>信源 2</translation>
    </message>
    <message>
        <source>Source 1</source>
        <translation>信源 1</translation>
    </message>
    <message>
        <source>Threshold High:</source>
        <translation>高阈值：</translation>
    </message>
    <message>
        <source>Threshold Low: </source>
        <translation>低阈值： </translation>
    </message>
    <message>
        <source>Edge Type:</source>
        <translation>边沿类型：</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>两者</translation>
    </message>
</context>
<context>
    <name>JxTableView</name>
    <message>
        <source>Copy selected row</source>
        <translation>复制所选行</translation>
    </message>
</context>
<context>
    <name>JxVISAMonitorDlg</name>
    <message>
        <source>JxVISA Manager</source>
        <translation>JxVISA 管理器</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>主机</translation>
    </message>
    <message>
        <source>TCP Server</source>
        <translation>TCP 服务器</translation>
    </message>
    <message>
        <source>gRPC</source>
        <translation>gRPC</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>模板</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>查询</translation>
    </message>
    <message>
        <source>Command / Return Data</source>
        <translation>命令 / 返回数据</translation>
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
        <translation>无法在此电脑的指定端口上建立 JxVISA 主机服务器。</translation>
    </message>
    <message>
        <source>JxVISA Error</source>
        <translation>JxVISA 错误</translation>
    </message>
    <message>
        <source>TCP and gRPC clients can read, write and delete files only in the working folder and in the folders chosen for saving.</source>
        <translation>TCP 和 gRPC 客户端只能读取、写入和删除工作文件夹及所选保存文件夹中的文件。</translation>
    </message>
</context>
<context>
    <name>JxVISARPC</name>
    <message>
        <source>Library Version Error</source>
        <translation>库版本错误</translation>
    </message>
    <message>
        <source>Load Library Error</source>
        <translation>加载库错误</translation>
    </message>
    <message>
        <source>Internal Server Error</source>
        <translation>服务器内部错误</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>没有错误</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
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
        <translation>窗体</translation>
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
        <translation>数据</translation>
    </message>
</context>
<context>
    <name>LIN_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>奇偶校验</translation>
    </message>
    <message>
        <source>Data Length</source>
        <translation>数据长度</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>数据速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Data frame</source>
        <translation>数据帧</translation>
    </message>
    <message>
        <source>Wake up frame</source>
        <translation>唤醒帧</translation>
    </message>
    <message>
        <source>Sync frame</source>
        <translation>同步帧</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>Sync error</source>
        <translation>同步错误</translation>
    </message>
    <message>
        <source>Parity error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Stop bit error</source>
        <translation>停止位错误</translation>
    </message>
    <message>
        <source>Checksum error</source>
        <translation>校验和错误</translation>
    </message>
    <message>
        <source>Checksum mode</source>
        <translation>校验和模式</translation>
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
        <translation>LIN 触发</translation>
    </message>
    <message>
        <source>The data rate %1 bit/s is too low for the sample rate: a bit may last at most %2 samples.</source>
        <translation>数据速率 %1 bit/s 相对于采样率过低：一个位最多只能持续 %2 个采样点。</translation>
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
        <translation>带宽</translation>
    </message>
    <message>
        <source>Probe</source>
        <translation>探头</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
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
        <translation>全带宽</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>电流</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Voltage Probe</source>
        <translation>电压探头</translation>
    </message>
    <message>
        <source>Input probe attenuation</source>
        <translation>输入探头衰减</translation>
    </message>
    <message>
        <source>Current Probe</source>
        <translation>电流探头</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Input probe attenuation (mV/A)</source>
        <translation>输入探头衰减 (mV/A)</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>电压偏移</translation>
    </message>
    <message>
        <source>Input Voltage Offset Value</source>
        <translation>输入电压偏移值</translation>
    </message>
</context>
<context>
    <name>LPC_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Cycle Type</source>
        <translation>周期类型</translation>
    </message>
    <message>
        <source>Clk#</source>
        <translation>Clk#</translation>
    </message>
    <message>
        <source>Data Offset</source>
        <translation>数据偏移</translation>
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
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Rising Edge</source>
        <translation>上升沿</translation>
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
        <translation>时钟边沿</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>START Error</source>
        <translation>START 错误</translation>
    </message>
    <message>
        <source>CT/DIR Error</source>
        <translation>CT/DIR 错误</translation>
    </message>
    <message>
        <source>ADDR. Error
(Bus Master)</source>
        <translation>ADDR. 错误
(Bus Master)</translation>
    </message>
    <message>
        <source>Channel Error
(DMA)</source>
        <translation>通道错误
(DMA)</translation>
    </message>
    <message>
        <source>Size Error</source>
        <translation>Size 错误</translation>
    </message>
    <message>
        <source>MSize Error</source>
        <translation>MSize 错误</translation>
    </message>
    <message>
        <source>Sync Error</source>
        <translation>同步错误</translation>
    </message>
</context>
<context>
    <name>LTPIFilterWidget</name>
    <message>
        <source>Tunneled Channels</source>
        <translation>隧道通道</translation>
    </message>
    <message>
        <source>Frame Types</source>
        <translation>帧类型</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Both</source>
        <translation>两者</translation>
    </message>
    <message>
        <source>Tx only</source>
        <translation>仅 Tx</translation>
    </message>
    <message>
        <source>Rx only</source>
        <translation>仅 Rx</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Show only checked</source>
        <translation>仅显示勾选项</translation>
    </message>
    <message>
        <source>Hide checked</source>
        <translation>隐藏勾选项</translation>
    </message>
</context>
<context>
    <name>LTPISetDlg</name>
    <message>
        <source>LTPI Settings</source>
        <translation>LTPI 设置</translation>
    </message>
    <message>
        <source>Probe Connection</source>
        <translation>探头连接</translation>
    </message>
    <message>
        <source>Physical Connection</source>
        <translation>物理连接</translation>
    </message>
    <message>
        <source>OEM / Vendor Parsing</source>
        <translation>OEM / Vendor 解析</translation>
    </message>
    <message>
        <source>Enable OEM/vendor custom-field parsing</source>
        <translation>启用 OEM/vendor 自定义字段解析</translation>
    </message>
    <message>
        <source>Advanced (cross-byte / scale / signed / little-endian)</source>
        <translation>高级 (跨字节 / 比例 / 有符号 / little-endian)</translation>
    </message>
    <message>
        <source>Open / Edit File</source>
        <translation>打开 / 编辑文件</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>File: %1</source>
        <translation>文件：%1</translation>
    </message>
    <message>
        <source>UART Tunnel (Report 2)</source>
        <translation>UART Tunnel (报告 2)</translation>
    </message>
    <message>
        <source>Baud:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>数据位：</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>校验：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇数</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶数</translation>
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
        <translation>停止位：</translation>
    </message>
    <message>
        <source>Polarity:</source>
        <translation>极性：</translation>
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
        <translation>触发于</translation>
    </message>
    <message>
        <source>CRC error</source>
        <translation>CRC 错误</translation>
    </message>
    <message>
        <source>Symbol error</source>
        <translation>Symbol 错误</translation>
    </message>
    <message>
        <source>Disparity error</source>
        <translation>Disparity 错误</translation>
    </message>
    <message>
        <source>Data pattern:</source>
        <translation>数据码型：</translation>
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
        <translation>码型 (hex 字节)：</translation>
    </message>
    <message>
        <source>No program opens the vendor-field file. Edit it as plain text:
%1</source>
        <translation>没有程序可打开 vendor 字段文件。请以纯文本编辑：
%1</translation>
    </message>
</context>
<context>
    <name>LaBusSetting</name>
    <message>
        <source>Bus Settings</source>
        <translation>总线设置</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速设置</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>用户定义</translation>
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
        <translation>交换 MSB/LSB 顺序</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>标签名称</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Value Display Type</source>
        <translation>数值显示类型</translation>
    </message>
    <message>
        <source>Inverse Display</source>
        <translation>反相显示</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Group (Bus)</source>
        <translation>组 (总线)</translation>
    </message>
    <message>
        <source>Bus Decode</source>
        <translation>总线解码</translation>
    </message>
    <message>
        <source>Suspend Decode</source>
        <translation>暂停解码</translation>
    </message>
    <message>
        <source>Sync. with capture settings</source>
        <translation>与采集设置同步</translation>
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
        <translation>自定义</translation>
    </message>
    <message>
        <source>VOLT Div</source>
        <translation>VOLT Div</translation>
    </message>
    <message>
        <source>Input VOLT Div Value</source>
        <translation>输入 VOLT Div 值</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>电压偏移</translation>
    </message>
    <message>
        <source>Input Voltage Offset Value</source>
        <translation>输入电压偏移值</translation>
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
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>双沿</translation>
    </message>
</context>
<context>
    <name>LaCursorMove</name>
    <message>
        <source>By Edge</source>
        <translation>按边沿</translation>
    </message>
    <message>
        <source>By Time</source>
        <translation>按时间</translation>
    </message>
    <message>
        <source>By Value Match</source>
        <translation>按数值匹配</translation>
    </message>
    <message>
        <source>Search Pulse Width</source>
        <translation>搜索脉宽</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>双沿</translation>
    </message>
    <message>
        <source>High Pulse</source>
        <translation>高脉冲</translation>
    </message>
    <message>
        <source>Low Pulse</source>
        <translation>低脉冲</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Cursor </source>
        <translation>光标 </translation>
    </message>
    <message>
        <source>Move x </source>
        <translation>移动 x </translation>
    </message>
    <message>
        <source> Cursor(s)</source>
        <translation> 个光标</translation>
    </message>
</context>
<context>
    <name>LaCustomizeRptSettingDlg</name>
    <message>
        <source>Select the columns for your customized report</source>
        <translation>选择自定义报告的列</translation>
    </message>
    <message>
        <source>Customized Report Settings</source>
        <translation>自定义报告设置</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Column Selected</source>
        <translation>所选列</translation>
    </message>
</context>
<context>
    <name>LaLabelModel</name>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Syntax:<byte value="xd"/>
	nnh for Hexadecimal.<byte value="xd"/>
	nno for Octal.<byte value="xd"/>
	nnb for Binary.<byte value="xd"/>
	nn  for Decimal.<byte value="xd"/>
	&apos;a&apos;  for ASCII.<byte value="xd"/>
Type X for don&apos;t care in Hexadecimal and Binary formats.</source>
        <translation>语法：</translation>
    </message>
</context>
<context>
    <name>LaLogCheck</name>
    <message>
        <source>File contents corrupted!</source>
        <translation>文件内容已损坏！</translation>
    </message>
    <message>
        <source>File contents corruption detected!<byte value="xd"/>
Would you like to repair the log file and save the repaired version as a new file?</source>
        <translation>检测到文件内容损坏！</translation>
    </message>
    <message>
        <source>Repairing...</source>
        <translation>修复中...</translation>
    </message>
    <message>
        <source>File Repair failed</source>
        <translation>文件修复失败</translation>
    </message>
    <message>
        <source>File Repair Failed<byte value="xd"/>
</source>
        <translation>文件修复失败</translation>
    </message>
    <message>
        <source>Select New Log File Save Directory</source>
        <translation>选择新的日志文件保存目录</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The repaired file cannot replace the damaged file. Please choose a new file name.</source>
        <translation>修复后的文件无法替换损坏的文件，请选择新的文件名。</translation>
    </message>
</context>
<context>
    <name>LaLogCvtDlg</name>
    <message>
        <source>Converting</source>
        <translation>转换中</translation>
    </message>
    <message>
        <source>Converting Log File</source>
        <translation>转换日志文件中</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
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
        <translation>转换为 .MSW 文件</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Output directory not found</source>
        <translation>未找到输出目录</translation>
    </message>
    <message>
        <source>Low Disk Space</source>
        <translation>磁盘空间不足</translation>
    </message>
    <message>
        <source>The selected output directory has less than 5GB of available disk space, which may not be sufficient to fully save the file. Do you want to continue?</source>
        <translation>所选输出目录的可用磁盘空间不足 5GB，可能不足以完整保存文件。是否继续？</translation>
    </message>
    <message>
        <source>Available</source>
        <translation>可用</translation>
    </message>
    <message>
        <source>Conversion finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>日志</translation>
    </message>
    <message>
        <source>Converted to</source>
        <translation>已转换为</translation>
    </message>
    <message>
        <source>File(s)</source>
        <translation>个文件</translation>
    </message>
    <message>
        <source>Note: Logger waveform content is too large to be fully converted, the waveform will be truncated for loading. Please adjust the sampling rate appropriately, recommended setting is 5 to 10 times the frequency of the DUT signals.</source>
        <translation>注意：记录器波形内容过大，无法完整转换，加载时波形将被截断。请适当调整采样率，建议设置为被测信号频率的 5 到 10 倍。</translation>
    </message>
    <message>
        <source>Conversion Finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>已完成</translation>
    </message>
    <message>
        <source>Load LA Logger file (*.log)</source>
        <translation>加载 LA 记录器文件 (*.log)</translation>
    </message>
    <message>
        <source>Logger file information</source>
        <translation>记录器文件信息</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Start time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>Record Size</source>
        <translation>记录大小</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Output Directory</source>
        <translation>输出目录</translation>
    </message>
    <message>
        <source>Select conversion range from Logger file (*.log)</source>
        <translation>选择记录器文件 (*.log) 的转换范围</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>加载文件</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>开始时间</translation>
    </message>
    <message>
        <source>End Time</source>
        <translation>结束时间</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消选择</translation>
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
        <translation>设备内存已满，正在读取剩余数据</translation>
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
        <translation>正在读取剩余数据</translation>
    </message>
    <message>
        <source>Stop LA Logger</source>
        <translation>停止 LA 记录器</translation>
    </message>
    <message>
        <source>Do you wish to stop LA Logger and remove all saved .log data?</source>
        <translation>是否停止 LA 记录器并删除所有已保存的 .log 数据？</translation>
    </message>
    <message>
        <source>LA Logger</source>
        <translation>LA 记录器</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>文件大小：</translation>
    </message>
    <message>
        <source>Transfer rate:</source>
        <translation>传输速率：</translation>
    </message>
    <message>
        <source>Device RAM usage:</source>
        <translation>设备内存使用量：</translation>
    </message>
    <message>
        <source>Disk space usage:</source>
        <translation>磁盘空间使用量：</translation>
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
        <translation>标签名称</translation>
    </message>
    <message>
        <source>Measurement Type</source>
        <translation>测量类型</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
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
        <translation>总计</translation>
    </message>
    <message>
        <source>Threshold Voltage</source>
        <translation>阈值电压</translation>
    </message>
    <message>
        <source>User Info</source>
        <translation>用户信息</translation>
    </message>
    <message>
        <source>End</source>
        <translation>结束</translation>
    </message>
    <message>
        <source>Begin</source>
        <translation>开始</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>Click to Add...</source>
        <translation>单击以添加...</translation>
    </message>
    <message>
        <source>Analyzing</source>
        <translation>分析中</translation>
    </message>
    <message>
        <source>(None)</source>
        <translation>(无)</translation>
    </message>
    <message>
        <source>Period Time</source>
        <translation>周期时间</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Edge Count</source>
        <translation>边沿数</translation>
    </message>
    <message>
        <source>Cycle Count</source>
        <translation>周期数</translation>
    </message>
    <message>
        <source>Positive Pulse Count</source>
        <translation>正脉冲数</translation>
    </message>
    <message>
        <source>Negative Pulse Count</source>
        <translation>负脉冲数</translation>
    </message>
    <message>
        <source>Positive Duty Cycle</source>
        <translation>正占空比</translation>
    </message>
    <message>
        <source>Negative Duty Cycle</source>
        <translation>负占空比</translation>
    </message>
    <message>
        <source>Positive Pulse Width</source>
        <translation>正脉宽</translation>
    </message>
    <message>
        <source>Negative Pulse Width</source>
        <translation>负脉宽</translation>
    </message>
    <message>
        <source>Ch to Ch Rise Delay</source>
        <translation>通道间上升延迟</translation>
    </message>
    <message>
        <source>Ch to Ch Fall Delay</source>
        <translation>通道间下降延迟</translation>
    </message>
    <message>
        <source>Ch Rise to Ch Fall Delay</source>
        <translation>通道上升到通道下降延迟</translation>
    </message>
    <message>
        <source>Ch Fall to Ch Rise Delay</source>
        <translation>通道下降到通道上升延迟</translation>
    </message>
    <message>
        <source>Phase Delay</source>
        <translation>相位延迟</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>周期</translation>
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
        <translation>V 峰峰值</translation>
    </message>
    <message>
        <source>V Amplitude</source>
        <translation>V 幅度</translation>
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
        <translation>V 中间值</translation>
    </message>
    <message>
        <source>High Duty</source>
        <translation>高电平占空比</translation>
    </message>
    <message>
        <source>Low Duty</source>
        <translation>低电平占空比</translation>
    </message>
    <message>
        <source>High Period</source>
        <translation>高电平时间</translation>
    </message>
    <message>
        <source>Low Period</source>
        <translation>低电平时间</translation>
    </message>
    <message>
        <source>Rise Time</source>
        <translation>上升时间</translation>
    </message>
    <message>
        <source>Fall Time</source>
        <translation>下降时间</translation>
    </message>
    <message>
        <source>V Pos. Overshoot</source>
        <translation>V 正过冲</translation>
    </message>
    <message>
        <source>V Neg. Overshoot</source>
        <translation>V 负过冲</translation>
    </message>
    <message>
        <source>V Rising Preshoot</source>
        <translation>V 上升预冲</translation>
    </message>
    <message>
        <source>V Falling Preshoot</source>
        <translation>V 下降预冲</translation>
    </message>
    <message>
        <source>Rising Edge Count</source>
        <translation>上升沿数</translation>
    </message>
    <message>
        <source>Falling Edge Count</source>
        <translation>下降沿数</translation>
    </message>
</context>
<context>
    <name>LaMeasReport_Description</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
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
        <translation>注意：CAN、DP Aux、I2C 和 RS485/422 端口的阈值</translation>
    </message>
    <message>
        <source>are fixed according to the protocol specifications.</source>
        <translation>按协议规范固定。</translation>
    </message>
</context>
<context>
    <name>LaSubWindow</name>
    <message>
        <source>Pre-Trigger</source>
        <translation>触发前</translation>
    </message>
    <message>
        <source>Wait For Trigger</source>
        <translation>等待触发</translation>
    </message>
    <message>
        <source>Post-Trigger</source>
        <translation>触发后</translation>
    </message>
    <message>
        <source>Sample Rate can&apos;t be Zero!</source>
        <translation>采样率不能为零！</translation>
    </message>
    <message>
        <source>Waveform is empty!</source>
        <translation>波形为空！</translation>
    </message>
    <message>
        <source>The pattern export is not available in this build.</source>
        <translation>此版本不提供图样导出功能。</translation>
    </message>
    <message>
        <source>The batch conversion is not available in this build.</source>
        <translation>此版本不提供批量转换功能。</translation>
    </message>
    <message>
        <source>Convert Finished</source>
        <translation>转换完成</translation>
    </message>
    <message>
        <source>All Label</source>
        <translation>所有标签</translation>
    </message>
    <message>
        <source>Selected Label</source>
        <translation>选中的标签</translation>
    </message>
    <message>
        <source>The transition report is not available in this build.</source>
        <translation>此版本不提供跳变报告功能。</translation>
    </message>
    <message>
        <source>Another decoder is processing, please try again later</source>
        <translation>另一个解码器正在处理，请稍后再试</translation>
    </message>
    <message>
        <source>Cannot reload full waveform size due to system limitation!!</source>
        <translation>受系统限制，无法重新加载完整波形！！</translation>
    </message>
    <message>
        <source>Unable to allocate minimum required size for display this waveform file!!</source>
        <translation>无法分配显示此波形文件所需的最小内存！！</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>Goto</source>
        <translation>跳转</translation>
    </message>
    <message>
        <source>Go to row number</source>
        <translation>跳转到行号</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>There is no report to save: the report pane shows no report with rows yet.</source>
        <translation>没有可保存的报告：报告窗格中还没有任何数据行。</translation>
    </message>
    <message>
        <source>The report settings were not kept for the next report: %1</source>
        <translation>报告设置未保留到下一份报告：%1</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Stack capture is not supported in Demo mode!</source>
        <translation>演示模式不支持堆叠采集！</translation>
    </message>
    <message>
        <source>Streaming storage feature not supported in Demo mode!</source>
        <translation>演示模式不支持流式存储功能！</translation>
    </message>
    <message>
        <source>Transitional storage feature not supported in Demo mode!</source>
        <translation>演示模式不支持跳变存储功能！</translation>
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
        <translation>设备内存已满，流式采集已停止！</translation>
    </message>
    <message>
        <source>The DUT signal speed is faster than device&apos;s USB data throughput, please use Device RAM mode instead of Streaming mode to avoid unexpected memory full stop!</source>
        <translation>被测信号速度超过设备的 USB 数据吞吐量，请使用设备内存模式代替流式模式，以免内存已满而意外停止！</translation>
    </message>
    <message>
        <source>Device Info</source>
        <translation>设备信息</translation>
    </message>
    <message>
        <source>ZUV</source>
        <translation>ZUV</translation>
    </message>
    <message>
        <source>Save changes to...                                 </source>
        <translation>保存更改到...                                 </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Customized Report</source>
        <translation>自定义报告</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Select Timing Check Config File</source>
        <translation>选择时序检查配置文件</translation>
    </message>
    <message>
        <source>Comma Separated Values (*.csv);;Text File (*.txt);;JSON files (*.json)</source>
        <translation>逗号分隔值 (*.csv);;文本文件 (*.txt);;JSON 文件 (*.json)</translation>
    </message>
    <message>
        <source>No Valid Timing or H/W Strap Setting</source>
        <translation>没有有效的时序或 H/W Strap 设置</translation>
    </message>
    <message>
        <source>File Save Failed!!</source>
        <translation>文件保存失败！！</translation>
    </message>
    <message>
        <source>The selected trigger channel is not included in the recording channels.
Triggering may not work as expected.

</source>
        <translation>所选的触发通道不在记录通道中。
触发可能无法按预期工作。

</translation>
    </message>
    <message>
        <source>Selected Trigger Channels:
	%1

Recording Channels:
	%2

Do you want to continue?</source>
        <translation>所选的触发通道：
	%1

记录通道：
	%2

是否继续？</translation>
    </message>
    <message>
        <source>LA Report</source>
        <translation>LA 报告</translation>
    </message>
    <message>
        <source>New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Refresh Bus Decode</source>
        <translation>刷新总线解码</translation>
    </message>
    <message>
        <source>toolBar</source>
        <translation>toolBar</translation>
    </message>
    <message>
        <source>Logic Analyzer</source>
        <translation>逻辑分析仪</translation>
    </message>
    <message>
        <source>Data Transferring</source>
        <translation>数据传输中</translation>
    </message>
    <message>
        <source>Data Processing..</source>
        <translation>数据处理中..</translation>
    </message>
    <message>
        <source>Wait For DSO Capture..</source>
        <translation>等待 DSO 采集..</translation>
    </message>
    <message>
        <source>Capture Finished!!</source>
        <translation>采集完成!!</translation>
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
        <translation>触发状态</translation>
    </message>
    <message>
        <source>Transitional Storage</source>
        <translation>跳变存储</translation>
    </message>
    <message>
        <source>Force Triggered</source>
        <translation>强制触发</translation>
    </message>
    <message>
        <source>Wait For DSO Initial</source>
        <translation>等待 DSO 初始化</translation>
    </message>
    <message>
        <source>Saving Report</source>
        <translation>报告保存中</translation>
    </message>
    <message>
        <source>Report Save Finished!!</source>
        <translation>报告保存完成!!</translation>
    </message>
    <message>
        <source>Decode Processing</source>
        <translation>解码处理中</translation>
    </message>
    <message>
        <source>Searching Report</source>
        <translation>报告搜索中</translation>
    </message>
    <message>
        <source>Search Finished</source>
        <translation>搜索完成</translation>
    </message>
    <message>
        <source>SWFilter Start</source>
        <translation>软件滤波开始</translation>
    </message>
    <message>
        <source>SWFilter Processing</source>
        <translation>软件滤波处理中</translation>
    </message>
    <message>
        <source>SWFilter Finished</source>
        <translation>软件滤波完成</translation>
    </message>
    <message>
        <source>File Saving</source>
        <translation>文件保存中</translation>
    </message>
    <message>
        <source>File Save Finished!!</source>
        <translation>文件保存完成!!</translation>
    </message>
    <message>
        <source>Capturing</source>
        <translation>采集中</translation>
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
        <translation>信号</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>采样</translation>
    </message>
    <message>
        <source>Sample Edge</source>
        <translation>采样边沿</translation>
    </message>
    <message>
        <source>Design Value</source>
        <translation>设计值</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Label A Rule</source>
        <translation>标签 A 规则</translation>
    </message>
    <message>
        <source>Label B Rule</source>
        <translation>标签 B 规则</translation>
    </message>
    <message>
        <source>Label A Pass Count</source>
        <translation>标签 A 通过次数</translation>
    </message>
    <message>
        <source>Label B Pass Count</source>
        <translation>标签 B 通过次数</translation>
    </message>
    <message>
        <source>Timing Spec.</source>
        <translation>时序规格</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Label Name A</source>
        <translation>标签名称 A</translation>
    </message>
    <message>
        <source>Label Name B</source>
        <translation>标签名称 B</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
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
        <translation>通过/失败</translation>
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
        <translation>阈值</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>存储深度</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>Current Packet</source>
        <translation>当前数据包</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>Waveform Start</source>
        <translation>波形起点</translation>
    </message>
    <message>
        <source>First Transition</source>
        <translation>第一个跳变</translation>
    </message>
    <message>
        <source>First Trans. on Selected Labels</source>
        <translation>所选标签的第一个跳变</translation>
    </message>
    <message>
        <source>Waveform End</source>
        <translation>波形终点</translation>
    </message>
    <message>
        <source>Last Transition</source>
        <translation>最后一个跳变</translation>
    </message>
    <message>
        <source>Last Trans. on Selected Labels</source>
        <translation>所选标签的最后一个跳变</translation>
    </message>
    <message>
        <source>Trigger Position</source>
        <translation>触发位置</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Glitch Filter</source>
        <translation>毛刺滤波</translation>
    </message>
    <message>
        <source>SWFilter</source>
        <translation>软件滤波</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Logger</source>
        <translation>记录器</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>演示</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>禁用</translation>
    </message>
    <message>
        <source>1 Label</source>
        <translation>1 个标签</translation>
    </message>
    <message>
        <source>2 Labels</source>
        <translation>2 个标签</translation>
    </message>
    <message>
        <source>3 Labels</source>
        <translation>3 个标签</translation>
    </message>
    <message>
        <source>4 Labels</source>
        <translation>4 个标签</translation>
    </message>
    <message>
        <source>Selected Labels</source>
        <translation>选中的标签</translation>
    </message>
    <message>
        <source>Overlapped All Waveform</source>
        <translation>叠加所有波形</translation>
    </message>
    <message>
        <source>Reset Phase</source>
        <translation>重置相位</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>打开文件...</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>Search All Field  </source>
        <translation>搜索所有字段  </translation>
    </message>
    <message>
        <source>Hide Waveforms </source>
        <translation>隐藏波形 </translation>
    </message>
    <message>
        <source>Show Waveforms </source>
        <translation>显示波形 </translation>
    </message>
    <message>
        <source>Show All Waveforms </source>
        <translation>显示所有波形 </translation>
    </message>
    <message>
        <source>Show Primary Waveforms </source>
        <translation>显示主波形 </translation>
    </message>
    <message>
        <source>Show Secondary Waveforms </source>
        <translation>显示次波形 </translation>
    </message>
    <message>
        <source>No Support Waveforms </source>
        <translation>不支持波形 </translation>
    </message>
    <message>
        <source> Protocol Analyzer </source>
        <translation> 协议分析仪 </translation>
    </message>
    <message>
        <source> Protocol Logger </source>
        <translation> 协议记录仪 </translation>
    </message>
    <message>
        <source> Protocol Monitor </source>
        <translation> 协议监视器 </translation>
    </message>
    <message>
        <source>Report List</source>
        <translation>报告列表</translation>
    </message>
    <message>
        <source>Show Both Report</source>
        <translation>显示两个报告</translation>
    </message>
    <message>
        <source>Show Main Report</source>
        <translation>显示主报告</translation>
    </message>
    <message>
        <source>Show Secondary Report</source>
        <translation>显示次报告</translation>
    </message>
    <message>
        <source>Default (LA)</source>
        <translation>默认 (LA)</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Protocol (Digital)</source>
        <translation>协议 (数字)</translation>
    </message>
    <message>
        <source>Sync. Mode doesn&apos;t support current trigger function, changed to Async. Mode</source>
        <translation>同步模式不支持当前的触发功能，已切换为异步模式</translation>
    </message>
    <message>
        <source>Previous selected Trigger function doesn&apos;t supported in Sync. Mode, Trigger function will now changed to Free Run</source>
        <translation>同步模式不支持先前选择的触发功能，触发功能将切换为自由运行</translation>
    </message>
    <message>
        <source>Async. Mode (Default)</source>
        <translation>异步模式 (默认)</translation>
    </message>
    <message>
        <source>Async. Mode (Record When Clock = 1)</source>
        <translation>异步模式 (Clock = 1 时记录)</translation>
    </message>
    <message>
        <source>Async. Mode (Record When Clock = 0)</source>
        <translation>异步模式 (Clock = 0 时记录)</translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Rising)</source>
        <translation>同步模式 (Clock 上升沿锁存)</translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Falling)</source>
        <translation>同步模式 (Clock 下降沿锁存)</translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Changing)</source>
        <translation>同步模式 (Clock 跳变锁存)</translation>
    </message>
    <message>
        <source>Async. Mode
(Default) </source>
        <translation>异步模式
(默认) </translation>
    </message>
    <message>
        <source>Async. Mode
(Clock = 1) </source>
        <translation>异步模式
(Clock = 1) </translation>
    </message>
    <message>
        <source>Async. Mode
(Clock = 0) </source>
        <translation>异步模式
(Clock = 0) </translation>
    </message>
    <message>
        <source>Sync. Mode
(Rising) </source>
        <translation>同步模式
(上升沿) </translation>
    </message>
    <message>
        <source>Sync. Mode
(Falling) </source>
        <translation>同步模式
(下降沿) </translation>
    </message>
    <message>
        <source>Sync. Mode
(Changing) </source>
        <translation>同步模式
(跳变) </translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部保存</translation>
    </message>
    <message>
        <source>Save Report</source>
        <translation>保存报告</translation>
    </message>
    <message>
        <source>Save Analog Data</source>
        <translation>保存模拟数据</translation>
    </message>
    <message>
        <source>Save DG File</source>
        <translation>保存 DG 文件</translation>
    </message>
    <message>
        <source>Convert to a Data Generator File</source>
        <translation>转换为 Data Generator 文件</translation>
    </message>
    <message>
        <source>Import CSV</source>
        <translation>导入 CSV</translation>
    </message>
    <message>
        <source>Batch Rpt. Save</source>
        <translation>批量报告保存</translation>
    </message>
    <message>
        <source>Batch Report Save</source>
        <translation>批量报告保存</translation>
    </message>
    <message>
        <source>Add PA</source>
        <translation>添加 PA</translation>
    </message>
    <message>
        <source>Add Protocol Analyzer Page</source>
        <translation>添加协议分析仪页面</translation>
    </message>
    <message>
        <source>Add LA</source>
        <translation>添加 LA</translation>
    </message>
    <message>
        <source>Add Logic Analyzer Page</source>
        <translation>添加逻辑分析仪页面</translation>
    </message>
    <message>
        <source>Convert to LA</source>
        <translation>转换为 LA</translation>
    </message>
    <message>
        <source>Convert to Logic Analyzer</source>
        <translation>转换为逻辑分析仪</translation>
    </message>
    <message>
        <source>Stack DSO</source>
        <translation>堆叠 DSO</translation>
    </message>
    <message>
        <source>Convert to Logic Analyzer to stack with DSO</source>
        <translation>转换为逻辑分析仪以与 DSO 堆叠</translation>
    </message>
    <message>
        <source>DeZUZIVO
Manager</source>
        <translation>DeZUZIVO
管理器</translation>
    </message>
    <message>
        <source>DeZUZIVO Manager</source>
        <translation>DeZUZIVO 管理器</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Font Settings</source>
        <translation>字体设置</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Waveform</source>
        <translation>波形</translation>
    </message>
    <message>
        <source>Go</source>
        <translation>运行</translation>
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
        <translation>查找上一个</translation>
    </message>
    <message>
        <source>Find next</source>
        <translation>查找下一个</translation>
    </message>
    <message>
        <source>To bottom</source>
        <translation>到底部</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Save to text</source>
        <translation>保存为文本</translation>
    </message>
    <message>
        <source>Save as PCAP</source>
        <translation>另存为 PCAP</translation>
    </message>
    <message>
        <source>Stack
EXT DSO</source>
        <translation>堆叠
外部 DSO</translation>
    </message>
    <message>
        <source>Tunning</source>
        <translation>调校</translation>
    </message>
    <message>
        <source>Quick Settings</source>
        <translation>快速设置</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>重复</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>缩放</translation>
    </message>
    <message>
        <source>Channel Deskew</source>
        <translation>通道去偏斜</translation>
    </message>
    <message>
        <source>Glitch filter</source>
        <translation>毛刺滤波</translation>
    </message>
    <message>
        <source>Glitch filter by software</source>
        <translation>软件毛刺滤波</translation>
    </message>
    <message>
        <source>Timing Check</source>
        <translation>时序检查</translation>
    </message>
    <message>
        <source>Import timing check specificiation</source>
        <translation>导入时序检查规格</translation>
    </message>
    <message>
        <source>Add Cursor</source>
        <translation>添加光标</translation>
    </message>
    <message>
        <source>Delete Cursor </source>
        <translation>删除光标 </translation>
    </message>
    <message>
        <source>Delete Cursor</source>
        <translation>删除光标</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>移到</translation>
    </message>
    <message>
        <source>Add Comment</source>
        <translation>添加注释</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Select field to find</source>
        <translation>选择要查找的字段</translation>
    </message>
    <message>
        <source>Search string to find</source>
        <translation>要查找的字符串</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Phase Delay</source>
        <translation>相位延迟</translation>
    </message>
    <message>
        <source>Configure asynchronous mode</source>
        <translation>设置异步模式</translation>
    </message>
    <message>
        <source>Ext. CLK. Speed</source>
        <translation>外部时钟速度</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Adv. Capture</source>
        <translation>高级采集</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>采集设置</translation>
    </message>
</context>
<context>
    <name>LaTrigSingle</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Trigger Delay</source>
        <translation>触发延迟</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通过次数</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>对话框</translation>
    </message>
    <message>
        <source>Channel Label</source>
        <translation>通道标签</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>匹配</translation>
    </message>
    <message>
        <source>Match Time &gt; </source>
        <translation>匹配时间 &gt; </translation>
    </message>
    <message>
        <source>Range: 1us to 5min</source>
        <translation>范围：1us 到 5min</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通过次数</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>范围</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>The time must be at least 1 us.</source>
        <translation>时间至少应为 1 us。</translation>
    </message>
    <message>
        <source>The trigger cannot be set: a timeout watches at most 40 channels, and the time must fit the counter at this sample rate.</source>
        <translation>无法设置触发：超时最多只能监视 40 个通道，且时间必须在此采样率下的计数器范围内。</translation>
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
        <translation>对话框</translation>
    </message>
    <message>
        <source>Channel Label</source>
        <translation>通道标签</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>匹配</translation>
    </message>
    <message>
        <source>Match Time </source>
        <translation>匹配时间 </translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通过次数</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The trigger cannot be set: the times must be positive and fit the counters at this sample rate, and a pulse of a few samples may span at most 16 levels.</source>
        <translation>无法设置触发：时间必须为正值且在此采样率下的计数器范围内，而只有几个采样点的脉冲最多只能跨越 16 级。</translation>
    </message>
</context>
<context>
    <name>LaUserComment</name>
    <message>
        <source>Pin</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Pin to time</source>
        <translation>固定到时间</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>已固定</translation>
    </message>
    <message>
        <source>Unpin from time</source>
        <translation>取消固定时间</translation>
    </message>
</context>
<context>
    <name>LaUserComment_Pic</name>
    <message>
        <source>Choose a picture</source>
        <translation>选择图片</translation>
    </message>
    <message>
        <source>Select a Picture File</source>
        <translation>选择图片文件</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>图片 (*.png *.xpm *.jpg)</translation>
    </message>
</context>
<context>
    <name>Lp4wConfigDlg</name>
    <message>
        <source>Capture Parameter Settings</source>
        <translation>采集参数设置</translation>
    </message>
    <message>
        <source>Digital Channel</source>
        <translation>数字通道</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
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
        <translation>启用施密特电路</translation>
    </message>
    <message>
        <source>Analog Channel</source>
        <translation>模拟通道</translation>
    </message>
    <message>
        <source>Disabled in Sync. Mode</source>
        <translation>同步模式下禁用</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速设置</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部禁用</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Transitional Storage Disabled When Selected Analog Channel</source>
        <translation>选择模拟通道时禁用跳变存储</translation>
    </message>
    <message>
        <source>Enable Transitional Storage (Long Time Recording)</source>
        <translation>启用跳变存储 (长时间记录)</translation>
    </message>
</context>
<context>
    <name>MCTPFilterSettingDlg</name>
    <message>
        <source>Frame</source>
        <translation>帧</translation>
    </message>
    <message>
        <source>Command(h)</source>
        <translation>命令(h)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>条件匹配时的项目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>删除所选项</translation>
    </message>
    <message>
        <source>MsgType</source>
        <translation>MsgType</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Show Items Settings</source>
        <translation>显示项目设置</translation>
    </message>
    <message>
        <source>Hide Items Settings</source>
        <translation>隐藏项目设置</translation>
    </message>
</context>
<context>
    <name>MCTPSetDlg</name>
    <message>
        <source>Decode Address</source>
        <translation>解码地址</translation>
    </message>
    <message>
        <source>Address Config...</source>
        <translation>地址配置...</translation>
    </message>
    <message>
        <source>OEM Field Config...</source>
        <translation>OEM 字段配置...</translation>
    </message>
    <message>
        <source>自定義 OEM/vendor 訊息的位元欄位;寫入 working dir 的 mctp_oem.txt,PA 與 decoder 共用</source>
        <translation>自定义 OEM/vendor 消息的位字段;写入 working dir 的 mctp_oem.txt,PA 与 decoder 共用</translation>
    </message>
    <message>
        <source>SPDM Startup Setting</source>
        <translation>SPDM 启动设置</translation>
    </message>
    <message>
        <source>Input Validation Error</source>
        <translation>输入验证错误</translation>
    </message>
    <message>
        <source>%1 device(s) configured.</source>
        <translation>已配置 %1 个设备。</translation>
    </message>
    <message>
        <source>No devices configured — decoder uses MCTP spec defaults.</source>
        <translation>未配置任何设备 — 解码器使用 MCTP 规范默认值。</translation>
    </message>
    <message>
        <source>Address Configuration</source>
        <translation>地址配置</translation>
    </message>
    <message>
        <source>Address List</source>
        <translation>地址列表</translation>
    </message>
    <message>
        <source>+ Add</source>
        <translation>+ 添加</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>選碼:hex(如 0x51)或 *(該類型全部)</source>
        <translation>选码:hex(如 0x51)或 *(该类型全部)</translation>
    </message>
    <message>
        <source>body 起始 byte(MsgType byte 之後)</source>
        <translation>body 起始 byte(MsgType byte 之后)</translation>
    </message>
    <message>
        <source>欄位最低位元(LSB)在起始 byte 內的位置 0..7</source>
        <translation>字段最低位(LSB)在起始 byte 内的位置 0..7</translation>
    </message>
    <message>
        <source>欄位寬度(bit;可 &gt;8 跨 byte)</source>
        <translation>字段宽度(bit;可 &gt;8 跨 byte)</translation>
    </message>
    <message>
        <source>多 byte 組合:LE=小端(起始 byte 為最低位)、BE=大端</source>
        <translation>多 byte 组合:LE=小端(起始 byte 为最低位)、BE=大端</translation>
    </message>
    <message>
        <source>OEM Field Configuration</source>
        <translation>OEM 字段配置</translation>
    </message>
    <message>
        <source>vendor-defined 訊息 (0x7E PCI / 0x7F IANA) 自定義位元欄位 (can span bytes):
Type=VPCI/VIANA, Sel=vendor id (hex/*), Byte=body 起始位移, Bit=LSB(0-7), Width=位元寬(1-32), Endian=LE/BE.
其他標準協定 (NCSI/PLDM/CTRL...) 照 spec 內建解碼. 存檔寫 mctp_oem.txt, 下次 capture 生效.</source>
        <translation>vendor-defined 消息 (0x7E PCI / 0x7F IANA) 自定义位字段 (可跨字节):
Type=VPCI/VIANA, Sel=vendor id (hex/*), Byte=body 起始偏移, Bit=LSB(0-7), Width=位宽(1-32), Endian=LE/BE.
其他标准协议 (NCSI/PLDM/CTRL...) 按规范内置解码. 保存写入 mctp_oem.txt, 下次 capture 生效.</translation>
    </message>
    <message>
        <source>OEM Field List</source>
        <translation>OEM 字段列表</translation>
    </message>
    <message>
        <source>Sel</source>
        <translation>Sel</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>场</translation>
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
        <translation>宽度</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>PHY Address (Hex): </source>
        <translation>PHY 地址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>REG Address (Hex): </source>
        <translation>REG 地址 (Hex)： </translation>
    </message>
    <message>
        <source>Data / Address  (Hex): </source>
        <translation>数据 / 地址  (Hex)： </translation>
    </message>
    <message>
        <source>Operation:</source>
        <translation>操作：</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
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
        <translation>窗体</translation>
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
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降沿</translation>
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
        <translation>时钟锁存于</translation>
    </message>
    <message>
        <source>Preamble</source>
        <translation>Preamble</translation>
    </message>
    <message>
        <source>bit(s)</source>
        <translation>位</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
    </message>
    <message>
        <source>TA Error</source>
        <translation>TA 错误</translation>
    </message>
</context>
<context>
    <name>MIIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Destination Address (Hex, e.g.,1A 2B 3C 4D 5E 6F):</source>
        <translation>目的地址 (Hex，例如 1A 2B 3C 4D 5E 6F)：</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Source Address (Hex, e.g.,1A 2B 3C 4D 5E 6F): </source>
        <translation>源地址 (Hex，例如 1A 2B 3C 4D 5E 6F)： </translation>
    </message>
    <message>
        <source>EtherType/Length (Hex, e.g.,1A2B): </source>
        <translation>EtherType/Length (Hex，例如 1A2B)： </translation>
    </message>
    <message>
        <source>Data (Hex, First at most 8 bytes after the Address, e.g., 1A 2B 3C...):</source>
        <translation>数据 (Hex，地址之后最多前 8 个字节，例如 1A 2B 3C...)：</translation>
    </message>
    <message>
        <source>Transmit/Receive: </source>
        <translation>发送/接收： </translation>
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
        <translation>I/O 通道设置</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>MII 触发设置</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Byte %1</translation>
    </message>
    <message>
        <source>Destination Address</source>
        <translation>目的地址</translation>
    </message>
    <message>
        <source>Source Address</source>
        <translation>源地址</translation>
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
        <translation>数据</translation>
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
        <translation>标准设置</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Clk Latch</source>
        <translation>时钟锁存</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>帧错误</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 错误</translation>
    </message>
    <message>
        <source>Rising Error Pin</source>
        <translation>Rising Error Pin</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>冲突</translation>
    </message>
    <message>
        <source>Carrier Extend Error</source>
        <translation>Carrier Extend 错误</translation>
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
        <translation>数据设置：</translation>
    </message>
    <message>
        <source>Phase Delay = %1 sample(s)</source>
        <translation>相位延迟 = %1 个采样点</translation>
    </message>
</context>
<context>
    <name>MODBUSFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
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
        <translation>时间范围：</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>从：</translation>
    </message>
    <message>
        <source> Sample(s)</source>
        <translation> 采样点</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>到：</translation>
    </message>
    <message>
        <source>(Unit: ns/S)</source>
        <translation>(单位：ns/S)</translation>
    </message>
</context>
<context>
    <name>ModBus_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>旁路</translation>
    </message>
    <message>
        <source>Data(s) after Break</source>
        <translation>Break 之后的数据</translation>
    </message>
    <message>
        <source>Data (ASCII)</source>
        <translation>数据 (ASCII)</translation>
    </message>
    <message>
        <source>Data (Hex)</source>
        <translation>数据 (Hex)</translation>
    </message>
    <message>
        <source>Data Size</source>
        <translation>数据大小</translation>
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
        <translation>UART 端口</translation>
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
        <translation>波特率</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>奇偶校验</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Break/Idle frame</source>
        <translation>Break/Idle 帧</translation>
    </message>
</context>
<context>
    <name>MultiTrigDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>OR IF</source>
        <translation>OR IF</translation>
    </message>
    <message>
        <source>Sequence by</source>
        <translation>按顺序</translation>
    </message>
    <message>
        <source>on</source>
        <translation>于</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Trigger Delay</source>
        <translation>触发延迟</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通过次数</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Sample Clock</source>
        <translation>采样时钟</translation>
    </message>
    <message>
        <source>Custom Rising</source>
        <translation>自定义上升沿</translation>
    </message>
    <message>
        <source>Custom Falling</source>
        <translation>自定义下降沿</translation>
    </message>
    <message>
        <source>Custom Changing</source>
        <translation>自定义跳变</translation>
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
        <translation>添加 Next IF</translation>
    </message>
    <message>
        <source>Add Then IF</source>
        <translation>添加 Then IF</translation>
    </message>
    <message>
        <source>The trigger delay is too long: it must stay below 18446744 s.</source>
        <translation>触发延迟过长：必须小于 18446744 s。</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>码型</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>State
Condition</source>
        <translation>状态
条件</translation>
    </message>
    <message>
        <source>Sample
Clock</source>
        <translation>采样
时钟</translation>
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
        <translation>地址</translation>
    </message>
    <message>
        <source>PWM Spec.</source>
        <translation>PWM 规格</translation>
    </message>
</context>
<context>
    <name>OnePacketDialog</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>关于协议分析仪</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>协议分析仪</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>Copyright (C) Mirel. All rights reserved.</source>
        <translation>Copyright (C) Mirel. 版权所有。</translation>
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
        <translation>数据处理中...</translation>
    </message>
    <message>
        <source>Data Transferring...</source>
        <translation>数据传输中...</translation>
    </message>
</context>
<context>
    <name>PAConfigDlg</name>
    <message>
        <source>Configuration</source>
        <translation>配置</translation>
    </message>
    <message>
        <source>Operating mode</source>
        <translation>操作模式</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>协议分析仪</translation>
    </message>
    <message>
        <source>Protocol Logger</source>
        <translation>协议记录仪</translation>
    </message>
    <message>
        <source>Protocol Monitor</source>
        <translation>协议监视器</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>设备列表</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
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
        <translation>就绪</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>This device is in use by another window.</source>
        <translation>此设备正被另一个窗口使用。</translation>
    </message>
</context>
<context>
    <name>PAInitDlg</name>
    <message>
        <source>VKR Startup </source>
        <translation>VKR 启动 </translation>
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
        <translation>未找到搜索文本“%1”！</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2 Packet%3 found</source>
        <translation>找到“%1”%2 个数据包%3</translation>
    </message>
</context>
<context>
    <name>PASubWindow</name>
    <message>
        <source>Search List</source>
        <translation>搜索列表</translation>
    </message>
    <message>
        <source>Trigger List</source>
        <translation>触发列表</translation>
    </message>
    <message>
        <source>Statistics List</source>
        <translation>统计列表</translation>
    </message>
    <message>
        <source>Bookmark List</source>
        <translation>书签列表</translation>
    </message>
    <message>
        <source>Display range</source>
        <translation>显示范围</translation>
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
        <translation>数据包:---</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>协议分析仪</translation>
    </message>
    <message>
        <source>Save changes to...</source>
        <translation>保存更改到...</translation>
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
        <translation>未检测到探头</translation>
    </message>
    <message>
        <source>Unable to detect probe connection, please connect probe before running acquisition!</source>
        <translation>无法检测到探头连接，请在采集前连接探头！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Log completed</source>
        <translation>记录完成</translation>
    </message>
    <message>
        <source>File name:
</source>
        <translation>文件名：
</translation>
    </message>
    <message>
        <source>
 Show the file in folder ?</source>
        <translation>
 是否在文件夹中显示此文件？</translation>
    </message>
    <message>
        <source>Packet: %1</source>
        <translation>数据包: %1</translation>
    </message>
    <message>
        <source> (E:%1)</source>
        <translation> (E:%1)</translation>
    </message>
    <message>
        <source>Buffering </source>
        <translation>缓冲中 </translation>
    </message>
    <message>
        <source>Device memory </source>
        <translation>设备内存 </translation>
    </message>
    <message>
        <source>Device memory is full!!</source>
        <translation>设备内存已满！！</translation>
    </message>
    <message>
        <source>Hide Items: </source>
        <translation>隐藏项目： </translation>
    </message>
    <message>
        <source>Pie</source>
        <translation>饼图</translation>
    </message>
    <message>
        <source>Histogram</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>Measurement List</source>
        <translation>测量列表</translation>
    </message>
    <message>
        <source>Save as PCAP</source>
        <translation>另存为 PCAP</translation>
    </message>
    <message>
        <source>Save as PCAP is only supported for protocols with PCAP support.</source>
        <translation>只有支持 PCAP 的协议才能另存为 PCAP。</translation>
    </message>
    <message>
        <source>PCAP files (*.pcap)</source>
        <translation>PCAP 文件 (*.pcap)</translation>
    </message>
    <message>
        <source>Save as PCAP/PCAPNG</source>
        <translation>另存为 PCAP/PCAPNG</translation>
    </message>
    <message>
        <source>PCAP files (*.pcap);;PCAPNG files (*.pcapng)</source>
        <translation>PCAP 文件 (*.pcap);;PCAPNG 文件 (*.pcapng)</translation>
    </message>
    <message>
        <source>Failed to save packet file!</source>
        <translation>数据包文件保存失败！</translation>
    </message>
    <message>
        <source> - Save CSV file</source>
        <translation> - 保存 CSV 文件</translation>
    </message>
    <message>
        <source>Process %1 lines
  Save to %2</source>
        <translation>处理 %1 行
  保存到 %2</translation>
    </message>
    <message>
        <source>Process %1 lines</source>
        <translation>处理 %1 行</translation>
    </message>
    <message>
        <source>Save to TXT/CSV file</source>
        <translation>保存为 TXT/CSV 文件</translation>
    </message>
    <message>
        <source>Failed to open file!</source>
        <translation>打开文件失败！</translation>
    </message>
    <message>
        <source>Failed to write %1!</source>
        <translation>写入 %1 失败！</translation>
    </message>
    <message>
        <source>Less than 10 MB free on the disk: %1 was cut short.</source>
        <translation>磁盘可用空间不足 10 MB：%1 未完整写入。</translation>
    </message>
    <message>
        <source>Save CSV file</source>
        <translation>保存 CSV 文件</translation>
    </message>
    <message>
        <source>CSV files (*.CSV)</source>
        <translation>CSV 文件 (*.CSV)</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>添加书签</translation>
    </message>
    <message>
        <source>Delete Bookmark</source>
        <translation>删除书签</translation>
    </message>
    <message>
        <source>Delele All Bookmarks</source>
        <translation>删除所有书签</translation>
    </message>
    <message>
        <source>PA_Report</source>
        <translation>PA_Report</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>导航</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Txns</source>
        <translation>事务</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>统计</translation>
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
        <translation>隐藏项目</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>PAWaitStopDlg</name>
    <message>
        <source>Processing</source>
        <translation>处理中</translation>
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
        <translation>系统已从挂起恢复，正在重新连接 USB 设备</translation>
    </message>
    <message>
        <source>Preparing the Logic Analyzer...</source>
        <translation>正在准备逻辑分析仪...</translation>
    </message>
    <message>
        <source>Preparing the Protocol Analyzer...</source>
        <translation>正在准备协议分析仪...</translation>
    </message>
    <message>
        <source>Converting Protocol Analyzer to Logic Analyzer...</source>
        <translation>正在将协议分析仪转换为逻辑分析仪...</translation>
    </message>
    <message>
        <source>Loading: </source>
        <translation>加载中： </translation>
    </message>
    <message>
        <source>Saving: </source>
        <translation>保存中： </translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>文件保存</translation>
    </message>
    <message>
        <source>Do you want to keep the unfinished file?</source>
        <translation>是否保留未完成的文件？</translation>
    </message>
</context>
<context>
    <name>PGVExpWizard</name>
    <message>
        <source>DG/PG File Export Setting Wizard</source>
        <translation>DG/PG 文件导出设置向导</translation>
    </message>
    <message>
        <source>Select DG/PG Model</source>
        <translation>选择 DG/PG 型号</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>输入文件名或浏览</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>保存范围</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Channel Remapping</source>
        <translation>通道重映射</translation>
    </message>
    <message>
        <source>Repeat output</source>
        <translation>重复输出</translation>
    </message>
    <message>
        <source>DG/PG Working Frequency</source>
        <translation>DG/PG 工作频率</translation>
    </message>
    <message>
        <source>Current LA Sampling Rate</source>
        <translation>当前 LA 采样率</translation>
    </message>
    <message>
        <source>Idle Convert Method</source>
        <translation>空闲转换方式</translation>
    </message>
    <message>
        <source>Conventional format</source>
        <translation>常规格式</translation>
    </message>
    <message>
        <source>Timestamped format</source>
        <translation>时间戳格式</translation>
    </message>
    <message>
        <source>Convert to LOOP when idle time &gt;=</source>
        <translation>空闲时间 &gt;= 时转换为 LOOP</translation>
    </message>
    <message>
        <source>us</source>
        <translation>us</translation>
    </message>
    <message>
        <source>Command resource limitation: 8000 resources</source>
        <translation>命令资源限制：8000 个资源</translation>
    </message>
    <message>
        <source>Waveform Convert Method</source>
        <translation>波形转换方式</translation>
    </message>
    <message>
        <source>Real time sampling by Working Frequency</source>
        <translation>按工作频率实时采样</translation>
    </message>
    <message>
        <source>Convert waveform to slower speed</source>
        <translation>将波形转换为较慢速度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cursor T</source>
        <translation>光标 T</translation>
    </message>
    <message>
        <source>Cursor A</source>
        <translation>光标 A</translation>
    </message>
    <message>
        <source>Cursor B</source>
        <translation>光标 B</translation>
    </message>
    <message>
        <source>Cursor C</source>
        <translation>光标 C</translation>
    </message>
    <message>
        <source>Cursor D</source>
        <translation>光标 D</translation>
    </message>
    <message>
        <source>Cursor E</source>
        <translation>光标 E</translation>
    </message>
    <message>
        <source>Buffer Start</source>
        <translation>缓冲区开头</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>缓冲区结尾</translation>
    </message>
    <message>
        <source>Device Limitation</source>
        <translation>设备限制</translation>
    </message>
    <message>
        <source>Max. Operating Clock: %1
Memory Depth: %2k</source>
        <translation>最大工作时钟：%1
存储深度：%2k</translation>
    </message>
    <message>
        <source>Convert to Hold Command when idle time &gt;=</source>
        <translation>空闲时间 &gt;= 时转换为 Hold 命令</translation>
    </message>
    <message>
        <source>Convert to Loop when idle time &gt;=</source>
        <translation>空闲时间 &gt;= 时转换为 Loop</translation>
    </message>
    <message>
        <source>Convert ratio:    1/%1 speed to origin signals</source>
        <translation>转换比例：    原始信号的 1/%1 速度</translation>
    </message>
    <message>
        <source>Signals smaller than %1 might be lost during the convertion!</source>
        <translation>小于 %1 的信号在转换时可能丢失！</translation>
    </message>
    <message>
        <source>PG Vector Files(.PGV)</source>
        <translation>PG Vector 文件(.PGV)</translation>
    </message>
    <message>
        <source>DG Vector Files(.DGV)</source>
        <translation>DG Vector 文件(.DGV)</translation>
    </message>
    <message>
        <source>DG Waveform Files(.DGW)</source>
        <translation>DG Waveform 文件(.DGW)</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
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
        <translation>错误</translation>
    </message>
    <message>
        <source>File directory is empty!</source>
        <translation>文件目录为空！</translation>
    </message>
</context>
<context>
    <name>PMBusFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>7-bit Address (Hex): </source>
        <translation>7-bit 地址 (Hex)： </translation>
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
        <translation>无效 PEC</translation>
    </message>
    <message>
        <source>Address ACKed</source>
        <translation>地址已 ACK</translation>
    </message>
    <message>
        <source>Address NACKed</source>
        <translation>地址已 NACK</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
</context>
<context>
    <name>PMBus_TrigObjWidget</name>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address(7b)</source>
        <translation>地址(7b)</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Extended</source>
        <translation>扩展</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>字节</translation>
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
        <translation>I2C 端口</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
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
        <translation>检查 PEC</translation>
    </message>
    <message>
        <source>Group Command</source>
        <translation>组命令</translation>
    </message>
    <message>
        <source>None Group CMD</source>
        <translation>非组命令</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 设置</translation>
    </message>
</context>
<context>
    <name>PWMFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>PowerSeqTest</name>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Error Spec.</source>
        <translation>错误规格</translation>
    </message>
    <message>
        <source>Spec.</source>
        <translation>规格</translation>
    </message>
    <message>
        <source>Pass Count</source>
        <translation>通过次数</translation>
    </message>
    <message>
        <source>Fail Count</source>
        <translation>失败次数</translation>
    </message>
</context>
<context>
    <name>ProfiBusFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>SD1 Packet</source>
        <translation>SD1 数据包</translation>
    </message>
    <message>
        <source>Not SD1 Packet</source>
        <translation>非 SD1 数据包</translation>
    </message>
    <message>
        <source>SD2 Packet</source>
        <translation>SD2 数据包</translation>
    </message>
    <message>
        <source>Not SD2 Packet</source>
        <translation>非 SD2 数据包</translation>
    </message>
    <message>
        <source>SD3 Packet</source>
        <translation>SD3 数据包</translation>
    </message>
    <message>
        <source>Not SD3 Packet</source>
        <translation>非 SD3 数据包</translation>
    </message>
    <message>
        <source>SD4 Packet</source>
        <translation>SD4 数据包</translation>
    </message>
    <message>
        <source>Not SD4 Packet</source>
        <translation>非 SD4 数据包</translation>
    </message>
    <message>
        <source>SC Packet</source>
        <translation>SC 数据包</translation>
    </message>
    <message>
        <source>Not SC Packet</source>
        <translation>非 SC 数据包</translation>
    </message>
</context>
<context>
    <name>ProfiBus_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>起始位为低</translation>
    </message>
    <message>
        <source>Start bit is High</source>
        <translation>起始位为高</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶数</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇数</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>UART TX Port</source>
        <translation>UART TX 端口</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>数据速率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Chksum Error</source>
        <translation>Chksum 错误</translation>
    </message>
    <message>
        <source>SD Error</source>
        <translation>SD 错误</translation>
    </message>
    <message>
        <source>ED Error</source>
        <translation>ED 错误</translation>
    </message>
    <message>
        <source>LE Error</source>
        <translation>LE 错误</translation>
    </message>
    <message>
        <source>DA/SA Error</source>
        <translation>DA/SA 错误</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Parity Setting</source>
        <translation>奇偶校验设置</translation>
    </message>
</context>
<context>
    <name>QAbstractTableModel</name>
    <message>
        <source>Timing Spec.</source>
        <translation>时序规格</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
    <message>
        <source>Label Name A</source>
        <translation>标签名称 A</translation>
    </message>
    <message>
        <source>Label Name B</source>
        <translation>标签名称 B</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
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
        <translation>数值</translation>
    </message>
    <message>
        <source>Pass/Fail</source>
        <translation>通过/失败</translation>
    </message>
    <message>
        <source>Label A Rule</source>
        <translation>标签 A 规则</translation>
    </message>
    <message>
        <source>Label B Rule</source>
        <translation>标签 B 规则</translation>
    </message>
    <message>
        <source>Label A Pass Count</source>
        <translation>标签 A 通过次数</translation>
    </message>
    <message>
        <source>Label B Pass Count</source>
        <translation>标签 B 通过次数</translation>
    </message>
    <message>
        <source>Waveform Index</source>
        <translation>波形索引</translation>
    </message>
    <message>
        <source>CH A Rise to CH B Rise</source>
        <translation>CH A 上升到 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to CH B Fall</source>
        <translation>CH A 上升到 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to CH B Rise</source>
        <translation>CH A 下降到 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to CH B Fall</source>
        <translation>CH A 下降到 CH B 下降</translation>
    </message>
    <message>
        <source>CH A High Time</source>
        <translation>CH A 高电平时间</translation>
    </message>
    <message>
        <source>CH A Low Time</source>
        <translation>CH A 低电平时间</translation>
    </message>
    <message>
        <source>CH A High Pulse Count</source>
        <translation>CH A 高脉冲数</translation>
    </message>
    <message>
        <source>CH A Low Pulse Count</source>
        <translation>CH A 低脉冲数</translation>
    </message>
    <message>
        <source>CH A Rise Edge Count</source>
        <translation>CH A 上升沿数</translation>
    </message>
    <message>
        <source>CH A Fall Edge Count</source>
        <translation>CH A 下降沿数</translation>
    </message>
    <message>
        <source>CH A Edge Count</source>
        <translation>CH A 边沿数</translation>
    </message>
    <message>
        <source>CH A Slew Rate</source>
        <translation>CH A 压摆率</translation>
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
        <translation>CH A V 幅度</translation>
    </message>
    <message>
        <source>CH A V Mean</source>
        <translation>CH A V 平均值</translation>
    </message>
    <message>
        <source>CH A Rise Time</source>
        <translation>CH A 上升时间</translation>
    </message>
    <message>
        <source>CH A Fall Time</source>
        <translation>CH A 下降时间</translation>
    </message>
    <message>
        <source>CH A Rise to Next CH B Rise</source>
        <translation>CH A 上升到下一个 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to Next CH B Fall</source>
        <translation>CH A 上升到下一个 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to Next CH B Rise</source>
        <translation>CH A 下降到下一个 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to Next CH B Fall</source>
        <translation>CH A 下降到下一个 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Rise to Prev CH B Rise</source>
        <translation>CH A 上升到上一个 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to Prev CH B Fall</source>
        <translation>CH A 上升到上一个 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to Prev CH B Rise</source>
        <translation>CH A 下降到上一个 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to Prev CH B Fall</source>
        <translation>CH A 下降到上一个 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Rise to Farest CH B Rise</source>
        <translation>CH A 上升到最远的 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Rise to Farest CH B Fall</source>
        <translation>CH A 上升到最远的 CH B 下降</translation>
    </message>
    <message>
        <source>CH A Fall to Farest CH B Rise</source>
        <translation>CH A 下降到最远的 CH B 上升</translation>
    </message>
    <message>
        <source>CH A Fall to Farest CH B Fall</source>
        <translation>CH A 下降到最远的 CH B 下降</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Delete All</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 设置</translation>
    </message>
    <message>
        <source>… %1 more rows … (展開全部 to see all)</source>
        <translation>… 还有 %1 行 … (展开全部 以查看全部)</translation>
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
        <translation>DSO 堆叠连接信息</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
</context>
<context>
    <name>QuickSetConfirmDialog</name>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>Sampling Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>(8x to 10x the DUT signal frequency)</source>
        <translation>(被测信号频率的 8 到 10 倍)</translation>
    </message>
    <message>
        <source>Voltage Threshold</source>
        <translation>电压阈值</translation>
    </message>
    <message>
        <source>(Half of the DUT working voltage)</source>
        <translation>(被测设备工作电压的一半)</translation>
    </message>
    <message>
        <source>QuickSet Parameter Settings</source>
        <translation>QuickSet 参数设置</translation>
    </message>
    <message>
        <source>Recommended capture settings for:</source>
        <translation>推荐的采集设置：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Recommanded</source>
        <translation>推荐</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>电流</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>触发类型</translation>
    </message>
    <message>
        <source>Slot Select</source>
        <translation>插槽选择</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>Capture Settings</source>
        <translation>采集设置</translation>
    </message>
    <message>
        <source>Enable Transitional Storage</source>
        <translation>启用跳变存储</translation>
    </message>
    <message>
        <source>Enable Channel Analog Recording</source>
        <translation>启用通道模拟记录</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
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
        <translation>对话框</translation>
    </message>
    <message>
        <source>Slave Address(h)</source>
        <translation>Slave 地址(h)</translation>
    </message>
    <message>
        <source>Command(h)</source>
        <translation>命令(h)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>条件匹配时的项目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>删除所选项</translation>
    </message>
    <message>
        <source>Slave Address</source>
        <translation>Slave 地址</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Hide Items Settings</source>
        <translation>隐藏项目设置</translation>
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
        <translation>地址</translation>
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
        <translation>数据</translation>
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
        <translation>字节</translation>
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
        <translation>错误触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Bus Park Cycle</source>
        <translation>Bus Park Cycle</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>帧错误</translation>
    </message>
</context>
<context>
    <name>RQT_PAProtocolDlg</name>
    <message>
        <source>Protocol Settings</source>
        <translation>协议设置</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Recent Settings</source>
        <translation>最近的设置</translation>
    </message>
    <message>
        <source>Protocol Analyzer</source>
        <translation>协议分析仪</translation>
    </message>
    <message>
        <source>The record has been modified.

Do you want to save your changes?</source>
        <translation>记录已修改。

是否保存更改？</translation>
    </message>
</context>
<context>
    <name>RemoteControlSettings</name>
    <message>
        <source>DeZUZIVO Manager</source>
        <translation>DeZUZIVO 管理器</translation>
    </message>
</context>
<context>
    <name>ReportToMirelDlg</name>
    <message>
        <source>Program Crash Report</source>
        <translation>程序崩溃报告</translation>
    </message>
    <message>
        <source>Report this issue to Mirel by e-mail</source>
        <translation>通过电子邮件向 Mirel 报告此问题</translation>
    </message>
    <message>
        <source>Retry and load this file again</source>
        <translation>重试并再次加载此文件</translation>
    </message>
    <message>
        <source>Skip this file</source>
        <translation>跳过此文件</translation>
    </message>
    <message>
        <source>Program crashed while loading:</source>
        <translation>加载时程序崩溃：</translation>
    </message>
</context>
<context>
    <name>RuntimeLibraryLoader</name>
    <message>
        <source>The Program can&apos;t start because libacqlink.so is missing from your computer. Try reinstalling the program to fix this problem. </source>
        <translation>您的计算机缺少 libacqlink.so，因此程序无法启动。请尝试重新安装程序以解决此问题。 </translation>
    </message>
    <message>
        <source>This program can&apos;t start because the USB 2.0 port is connected, please change to a USB 3.0 port and try again. </source>
        <translation>当前连接的是 USB 2.0 端口，程序无法启动，请改接 USB 3.0 端口后重试。 </translation>
    </message>
</context>
<context>
    <name>SD_ErrorSettingDlg</name>
    <message>
        <source>SD Error Trigger Settings</source>
        <translation>SD 错误触发设置</translation>
    </message>
    <message>
        <source>Accept CMD13 as a valid command while waiting for DATA starting</source>
        <translation>等待 DATA 开始时将 CMD13 视为有效命令</translation>
    </message>
    <message>
        <source>Disable CRC check when AUX is low</source>
        <translation>AUX 为低时禁用 CRC 检查</translation>
    </message>
    <message>
        <source>Trigger on CMD (CRC7) error</source>
        <translation>CMD (CRC7) 错误时触发</translation>
    </message>
    <message>
        <source>Trigger on DATA (CRC16) error</source>
        <translation>DATA (CRC16) 错误时触发</translation>
    </message>
    <message>
        <source>Read CMD list for CRC check</source>
        <translation>CRC 检查的读 CMD 列表</translation>
    </message>
    <message>
        <source>Write CMD list for CRC check</source>
        <translation>CRC 检查的写 CMD 列表</translation>
    </message>
    <message>
        <source>CRC Error Trigger</source>
        <translation>CRC 错误触发</translation>
    </message>
    <message>
        <source>Enable Timeout Trigger</source>
        <translation>启用超时触发</translation>
    </message>
    <message>
        <source>Trigger when</source>
        <translation>触发条件</translation>
    </message>
    <message>
        <source>Trigger on Data timeout after CMD/DATA</source>
        <translation>CMD/DATA 之后数据超时时触发</translation>
    </message>
    <message>
        <source>wait Data time &gt;</source>
        <translation>等待数据时间 &gt;</translation>
    </message>
    <message>
        <source>Trigger on Busy timeout After CMD</source>
        <translation>CMD 之后 Busy 超时时触发</translation>
    </message>
    <message>
        <source>Busy time &gt;</source>
        <translation>Busy 时间 &gt;</translation>
    </message>
    <message>
        <source>Trigger on Data IDLE timeout before CRC status</source>
        <translation>CRC status 之前数据 IDLE 超时时触发</translation>
    </message>
    <message>
        <source>wait CRC Status time &gt;</source>
        <translation>等待 CRC Status 时间 &gt;</translation>
    </message>
    <message>
        <source>Trigger on Busy timeout after CRC Status</source>
        <translation>CRC Status 之后 Busy 超时时触发</translation>
    </message>
    <message>
        <source>The trigger function will be turned on only after receiving the following command</source>
        <translation>收到以下命令后才会开启触发功能</translation>
    </message>
    <message>
        <source>Timeout Trigger</source>
        <translation>超时触发</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>响应</translation>
    </message>
    <message>
        <source>DATA0 = </source>
        <translation>DATA0 = </translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>用户定义</translation>
    </message>
    <message>
        <source>(Description)</source>
        <translation>(说明)</translation>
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
        <translation>从解码同步设置</translation>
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
        <translation>协议</translation>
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
        <translation>仅 CMD</translation>
    </message>
    <message>
        <source>CMD + RESP</source>
        <translation>CMD + RESP</translation>
    </message>
    <message>
        <source>CMD Gap Time</source>
        <translation>CMD 间隔时间</translation>
    </message>
    <message>
        <source>tODLY Settings</source>
        <translation>tODLY 设置</translation>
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
        <translation>协议设置</translation>
    </message>
    <message>
        <source>8-bit Data</source>
        <translation>8-bit 数据</translation>
    </message>
    <message>
        <source>4-bit Data</source>
        <translation>4-bit 数据</translation>
    </message>
    <message>
        <source>1-bit Data</source>
        <translation>1-bit 数据</translation>
    </message>
    <message>
        <source>DDR Mode</source>
        <translation>DDR 模式</translation>
    </message>
    <message>
        <source>Data Length (Byte)</source>
        <translation>数据长度 (Byte)</translation>
    </message>
    <message>
        <source>DATA Settings</source>
        <translation>DATA 设置</translation>
    </message>
    <message>
        <source>Error Check Settings</source>
        <translation>错误检查设置</translation>
    </message>
</context>
<context>
    <name>SD_UserDefCmdDlg</name>
    <message>
        <source>User Defined Command Setting</source>
        <translation>用户定义命令设置</translation>
    </message>
    <message>
        <source>Reset All</source>
        <translation>全部复位</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The user-defined commands could not be saved to &quot;%1&quot;.</source>
        <translation>无法将用户定义命令保存到“%1”。</translation>
    </message>
</context>
<context>
    <name>SD_UserDefCmdModel</name>
    <message>
        <source>Click To Edit...</source>
        <translation>单击以编辑...</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
    </message>
</context>
<context>
    <name>SENT_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>数据</translation>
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
        <translation>触发的 Nibble 数</translation>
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
        <translation>关闭</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开启</translation>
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
        <translation>启动</translation>
    </message>
    <message>
        <source>Clock Tick</source>
        <translation>Clock Tick</translation>
    </message>
    <message>
        <source># of Nibbles</source>
        <translation>Nibble 数</translation>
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
        <translation>消息</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of Fast</source>
        <translation>Fast 开始</translation>
    </message>
    <message>
        <source>Start of Short</source>
        <translation>Short 开始</translation>
    </message>
    <message>
        <source>Start of Enhanced</source>
        <translation>Enhanced 开始</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>Sync Pulse Error</source>
        <translation>同步脉冲错误</translation>
    </message>
    <message>
        <source>Pulse Period Error</source>
        <translation>脉冲周期错误</translation>
    </message>
    <message>
        <source>Enhanc. CRC Error</source>
        <translation>Enhanc. CRC 错误</translation>
    </message>
    <message>
        <source>Short CRC Error</source>
        <translation>Short CRC 错误</translation>
    </message>
    <message>
        <source>Fast CRC Error</source>
        <translation>Fast CRC 错误</translation>
    </message>
</context>
<context>
    <name>SFlash_TrigObjWidget</name>
    <message>
        <source>Single Mode</source>
        <translation>单线模式</translation>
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
        <translation>地址</translation>
    </message>
    <message>
        <source>Dummy cycles</source>
        <translation>Dummy 周期</translation>
    </message>
    <message>
        <source>Dummy cycle(s)</source>
        <translation>Dummy 周期</translation>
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
        <translation>数据</translation>
    </message>
    <message>
        <source>Fix Offset</source>
        <translation>固定偏移</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>%1 cycles</source>
        <translation>%1 cycles</translation>
    </message>
    <message>
        <source>%1 I/O Data</source>
        <translation>%1 I/O 数据</translation>
    </message>
</context>
<context>
    <name>SFlash_Trigger</name>
    <message>
        <source>None</source>
        <translation>无</translation>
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
        <translation>双沿</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>CS# Glitch Trigger</source>
        <translation>CS# 毛刺触发</translation>
    </message>
    <message>
        <source>Width &lt; 10 ns</source>
        <translation>宽度 &lt; 10 ns</translation>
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
        <translation>宽度 &lt; </translation>
    </message>
</context>
<context>
    <name>SMBusFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>7-bit Address (Hex): </source>
        <translation>7-bit 地址 (Hex)： </translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Command (Hex, the limited amount is 8, separate each value with a blank space)</source>
        <translation>命令 (Hex，最多 8 个，各值以空格分隔)</translation>
    </message>
    <message>
        <source>Not SPD devices</source>
        <translation>非 SPD 设备</translation>
    </message>
    <message>
        <source>Valid PEC</source>
        <translation>有效 PEC</translation>
    </message>
    <message>
        <source>Invalid PEC</source>
        <translation>无效 PEC</translation>
    </message>
    <message>
        <source>Address ACKed</source>
        <translation>地址已 ACK</translation>
    </message>
    <message>
        <source>Address NACKed</source>
        <translation>地址已 NACK</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
</context>
<context>
    <name>SMBus_TrigObjWidget</name>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address(7b)</source>
        <translation>地址(7b)</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>字节</translation>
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
        <translation>I2C 端口</translation>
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
        <translation>协议选择</translation>
    </message>
    <message>
        <source>Clock Stretching</source>
        <translation>Clock Stretching</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>Repeat Start</source>
        <translation>Repeat Start</translation>
    </message>
    <message>
        <source>Stop of frame</source>
        <translation>帧结束</translation>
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
        <translation>检查 PEC</translation>
    </message>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 设置</translation>
    </message>
</context>
<context>
    <name>SPIFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Data: (xxh xxh xxh...)</source>
        <translation>数据：(xxh xxh xxh...)</translation>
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
        <translation>无</translation>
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
        <translation>Data Out - MISO (参考输出延迟)</translation>
    </message>
    <message>
        <source>Dual Data</source>
        <translation>Dual Data</translation>
    </message>
    <message>
        <source>Dual Data (Ref. Output Delay)</source>
        <translation>Dual Data (参考输出延迟)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>字节</translation>
    </message>
    <message>
        <source>Data %1</source>
        <translation>数据 %1</translation>
    </message>
</context>
<context>
    <name>SPI_Trigger</name>
    <message>
        <source>Rising Edge</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling Edge</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Active Low</source>
        <translation>低电平有效</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>高电平有效</translation>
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
        <translation>时钟</translation>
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
        <translation>帧保护时间</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Clock latch data on</source>
        <translation>时钟锁存数据于</translation>
    </message>
    <message>
        <source>Chip select</source>
        <translation>片选</translation>
    </message>
    <message>
        <source>Data output delay</source>
        <translation>数据输出延迟</translation>
    </message>
    <message>
        <source>bit(s)</source>
        <translation>位</translation>
    </message>
    <message>
        <source>Word size</source>
        <translation>字长</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Device Address</source>
        <translation>设备地址</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Data Address</source>
        <translation>数据地址</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>仲裁关闭</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>SSC</source>
        <translation>SSC</translation>
    </message>
    <message>
        <source>Bus Timeout</source>
        <translation>总线超时</translation>
    </message>
    <message>
        <source>No Resp. Frame</source>
        <translation>无响应帧</translation>
    </message>
    <message>
        <source>Data Frame</source>
        <translation>数据帧</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>CMD Frame Format</source>
        <translation>CMD 帧格式</translation>
    </message>
    <message>
        <source>CMD Parity</source>
        <translation>CMD 奇偶校验</translation>
    </message>
    <message>
        <source>Data Addr. Parity</source>
        <translation>数据地址奇偶校验</translation>
    </message>
    <message>
        <source>Data Frame Parity</source>
        <translation>数据帧奇偶校验</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>SVD Packet</source>
        <translation>SVD 数据包</translation>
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
        <translation>SVT 数据包</translation>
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
        <translation>VDD 电压</translation>
    </message>
    <message>
        <source>VDDNB Voltage</source>
        <translation>VDDNB 电压</translation>
    </message>
    <message>
        <source>AUX</source>
        <translation>AUX</translation>
    </message>
    <message>
        <source>VDDNB Current</source>
        <translation>VDDNB 电流</translation>
    </message>
    <message>
        <source>VDD Current</source>
        <translation>VDD 电流</translation>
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
        <translation>错误触发</translation>
    </message>
    <message>
        <source>SVD Packet Error</source>
        <translation>SVD 数据包错误</translation>
    </message>
    <message>
        <source>SVT Packet Error</source>
        <translation>SVT 数据包错误</translation>
    </message>
</context>
<context>
    <name>SVIDFilterSettingDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Address(h)</source>
        <translation>地址(h)</translation>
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
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>条件匹配时的项目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>删除所选项</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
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
        <translation>隐藏项目设置</translation>
    </message>
</context>
<context>
    <name>SVID_TrigObjWidget</name>
    <message>
        <source>Address</source>
        <translation>地址</translation>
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
        <translation>Alert 时</translation>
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
        <translation>AUX 时</translation>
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
        <translation>错误触发</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
</context>
<context>
    <name>SWFilterThread</name>
    <message>
        <source>The glitch filter is still working on the capture; its settings cannot change now.</source>
        <translation>毛刺滤波仍在处理采集数据，目前无法更改其设置。</translation>
    </message>
    <message>
        <source>The glitch filter is still working on the capture.</source>
        <translation>毛刺滤波仍在处理采集数据。</translation>
    </message>
    <message>
        <source>The glitch filter is still working on the capture; a new run cannot start now.</source>
        <translation>毛刺滤波仍在处理采集数据，目前无法开始新的运行。</translation>
    </message>
    <message>
        <source>There is no capture to filter.</source>
        <translation>没有可滤波的采集数据。</translation>
    </message>
    <message>
        <source>Not enough memory for the glitch filter&apos;s buffers.</source>
        <translation>内存不足，无法分配毛刺滤波的缓冲区。</translation>
    </message>
    <message>
        <source>The capture has no sample bytes.</source>
        <translation>采集数据没有采样字节。</translation>
    </message>
    <message>
        <source>The capture&apos;s sample list is shorter than its time-stamp list.</source>
        <translation>采集数据的采样列表比时间戳列表短。</translation>
    </message>
    <message>
        <source>The glitch filter cannot create its folder %1.</source>
        <translation>毛刺滤波无法创建文件夹 %1。</translation>
    </message>
    <message>
        <source>The glitch filter was stopped.</source>
        <translation>毛刺滤波已停止。</translation>
    </message>
    <message>
        <source>The filtered block file %1 is missing or incomplete; the capture was left unfiltered.</source>
        <translation>滤波后的块文件 %1 丢失或不完整，采集数据保持未滤波。</translation>
    </message>
    <message>
        <source>The glitch filter cannot write %1; the capture was left unfiltered.</source>
        <translation>毛刺滤波无法写入 %1，采集数据保持未滤波。</translation>
    </message>
    <message>
        <source>The glitch filter cannot read %1; the capture was left as it is.</source>
        <translation>毛刺滤波无法读取 %1，采集数据保持原样。</translation>
    </message>
    <message>
        <source>The glitch filter cannot rewrite %1; the capture was left unfiltered.</source>
        <translation>毛刺滤波无法重写 %1，采集数据保持未滤波。</translation>
    </message>
    <message>
        <source>The filtered block file %1 could not be read back; the capture holds only the blocks before it.</source>
        <translation>无法读回滤波后的块文件 %1，采集数据只保留其之前的块。</translation>
    </message>
    <message>
        <source>The filtered capture did not fit in memory or in its temporary files; it is incomplete.</source>
        <translation>滤波后的采集数据超出内存或临时文件容量，数据不完整。</translation>
    </message>
</context>
<context>
    <name>SWGlitchFilter</name>
    <message>
        <source>SWFilter</source>
        <translation>软件滤波</translation>
    </message>
    <message>
        <source>Filter signal width &lt;</source>
        <translation>滤除信号宽度 &lt;</translation>
    </message>
    <message>
        <source>samples</source>
        <translation>采样点</translation>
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
        <translation>最大滤波宽度：1 ms</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>All On</source>
        <translation>全部开启</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>设备 #%1</translation>
    </message>
</context>
<context>
    <name>SaveAnalogDataDlg</name>
    <message>
        <source>Save Analog Data</source>
        <translation>保存模拟数据</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>输入文件名或浏览</translation>
    </message>
    <message>
        <source>Select channel and save option</source>
        <translation>选择通道和保存选项</translation>
    </message>
    <message>
        <source>Save selected channel data in 1 file</source>
        <translation>将所选通道数据保存为 1 个文件</translation>
    </message>
    <message>
        <source>Save selected channel data in multiple files</source>
        <translation>将所选通道数据保存为多个文件</translation>
    </message>
    <message>
        <source>Include Timestamp information</source>
        <translation>包含时间戳信息</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>保存范围</translation>
    </message>
    <message>
        <source>Buffer Start</source>
        <translation>缓冲区开头</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>缓冲区结尾</translation>
    </message>
    <message>
        <source>Cursor T</source>
        <translation>光标 T</translation>
    </message>
    <message>
        <source>Cursor %1</source>
        <translation>光标 %1</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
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
        <translation>数据列数</translation>
    </message>
    <message>
        <source>Time unit: s</source>
        <translation>时间单位：s</translation>
    </message>
    <message>
        <source>Voltage unit: V</source>
        <translation>电压单位：V</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>The file name is too long: at most %1 bytes are kept.</source>
        <translation>文件名过长：最多保留 %1 个字节。</translation>
    </message>
    <message>
        <source>Select Save File Name</source>
        <translation>选择保存文件名</translation>
    </message>
    <message>
        <source>TEXT files (*.TXT);; CSV files (*.CSV)</source>
        <translation>TEXT 文件 (*.TXT);; CSV 文件 (*.CSV)</translation>
    </message>
    <message>
        <source>Data Column</source>
        <translation>数据列</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
</context>
<context>
    <name>SaveAsSettingDlg</name>
    <message>
        <source>ZUV files (*.MSW)</source>
        <translation>ZUV 文件 (*.MSW)</translation>
    </message>
    <message>
        <source>ZUV files + Report file (*.MSW + *.TXT)</source>
        <translation>ZUV 文件 + 报告文件 (*.MSW + *.TXT)</translation>
    </message>
    <message>
        <source>Buffer Start</source>
        <translation>缓冲区开头</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>缓冲区结尾</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>Save Waveform</source>
        <translation>保存波形</translation>
    </message>
    <message>
        <source>Select a file format</source>
        <translation>选择文件格式</translation>
    </message>
    <message>
        <source>Estimate File Size:</source>
        <translation>预计文件大小：</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>输入文件名或浏览</translation>
    </message>
    <message>
        <source>Save range</source>
        <translation>保存范围</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Save option</source>
        <translation>保存选项</translation>
    </message>
    <message>
        <source>Include information header</source>
        <translation>包含信息头</translation>
    </message>
    <message>
        <source>Include timestamp column</source>
        <translation>包含时间戳列</translation>
    </message>
    <message>
        <source>Use S as time unit</source>
        <translation>使用 S 作为时间单位</translation>
    </message>
    <message>
        <source>Include time unit text</source>
        <translation>包含时间单位文字</translation>
    </message>
    <message>
        <source>Save settings only (without waveform data)</source>
        <translation>仅保存设置 (不含波形数据)</translation>
    </message>
    <message>
        <source>Restore Last Settings</source>
        <translation>恢复上次设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Save path not exist</source>
        <translation>保存路径不存在</translation>
    </message>
    <message>
        <source>The save path does not exist!</source>
        <translation>保存路径不存在！</translation>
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
        <translation>报告列</translation>
    </message>
</context>
<context>
    <name>SearchOptionWidget</name>
    <message>
        <source>Text Compare</source>
        <translation>文本比较</translation>
    </message>
    <message>
        <source>Use Regular Expression</source>
        <translation>使用正则表达式</translation>
    </message>
    <message>
        <source>Case Sensitive</source>
        <translation>区分大小写</translation>
    </message>
    <message>
        <source>Value Compare</source>
        <translation>数值比较</translation>
    </message>
    <message>
        <source>Multi-Column Compare</source>
        <translation>多列比较</translation>
    </message>
    <message>
        <source>Logic Between Columns</source>
        <translation>列间逻辑</translation>
    </message>
    <message>
        <source>Column Separate by</source>
        <translation>列分隔方式</translation>
    </message>
    <message>
        <source>Include text</source>
        <translation>包含文本</translation>
    </message>
    <message>
        <source>Not include text</source>
        <translation>不包含文本</translation>
    </message>
    <message>
        <source>Whole text matched</source>
        <translation>全文匹配</translation>
    </message>
    <message>
        <source>Not whole text matched</source>
        <translation>全文不匹配</translation>
    </message>
    <message>
        <source>Text is empty</source>
        <translation>文本为空</translation>
    </message>
    <message>
        <source>Text is not empry</source>
        <translation>文本不为空</translation>
    </message>
    <message>
        <source>Logic AND</source>
        <translation>逻辑 AND</translation>
    </message>
    <message>
        <source>Logic OR</source>
        <translation>逻辑 OR</translation>
    </message>
</context>
<context>
    <name>SetI2CTimingViolationDlg</name>
    <message>
        <source>Timing Violation Settings</source>
        <translation>时序违例设置</translation>
    </message>
    <message>
        <source>Timing Violation (Unit: ns / Range: 5 ns ~ 286.7 us)</source>
        <translation>时序违例 (单位：ns / 范围：5 ns ~ 286.7 us)</translation>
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
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>Setup 和 Hold 违例通道设置</translation>
    </message>
    <message>
        <source>Set All</source>
        <translation>全部设置</translation>
    </message>
    <message>
        <source>Clear All</source>
        <translation>全部清除</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>Setup / Hold 违例</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>双沿</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速设置</translation>
    </message>
    <message>
        <source>to</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Manual Setup</source>
        <translation>手动设置</translation>
    </message>
    <message>
        <source>Setup and Hold Violation Check Timing Setup</source>
        <translation>Setup 和 Hold 违例检查时序设置</translation>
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
        <translation>预览</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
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
        <translation>触发区域</translation>
    </message>
</context>
<context>
    <name>SingleApplication</name>
    <message>
        <source>Another</source>
        <translation>检测到另一个</translation>
    </message>
    <message>
        <source>process detected, this program will continue in DEMO mode to avoid device ownership conflict!</source>
        <translation>进程，为避免设备所有权冲突，本程序将以演示模式继续运行！</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>放弃</translation>
    </message>
    <message>
        <source>Save All</source>
        <translation>全部保存</translation>
    </message>
    <message>
        <source>No to All</source>
        <translation>全部否</translation>
    </message>
    <message>
        <source>The record has been modified.

Do you want to save your changes?</source>
        <translation>记录已修改。

是否保存更改？</translation>
    </message>
    <message>
        <source>File Exists</source>
        <translation>文件已存在</translation>
    </message>
    <message>
        <source>already exists, do you wish to overwrite?</source>
        <translation>已存在，是否覆盖？</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>没有错误</translation>
    </message>
    <message>
        <source>File open error</source>
        <translation>文件打开错误</translation>
    </message>
    <message>
        <source>Data is empty</source>
        <translation>数据为空</translation>
    </message>
    <message>
        <source>Data model is empty</source>
        <translation>数据模型为空</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
</context>
<context>
    <name>SystemConfig</name>
    <message>
        <source>Config File Read Failed!</source>
        <translation>配置文件读取失败！</translation>
    </message>
    <message>
        <source>Assigned directory not reachable!!</source>
        <translation>无法访问指定的目录！！</translation>
    </message>
    <message>
        <source>Directory not found</source>
        <translation>未找到目录</translation>
    </message>
    <message>
        <source>Unable to access doucment folder, software environment settings might fail or not working normally</source>
        <translation>无法访问文档文件夹，软件环境设置可能失败或无法正常工作</translation>
    </message>
</context>
<context>
    <name>TimingCheckSettings</name>
    <message>
        <source>Sample rate setting invalid!</source>
        <translation>采样率设置无效！</translation>
    </message>
    <message>
        <source>Channel number setting invalid!</source>
        <translation>通道数设置无效！</translation>
    </message>
    <message>
        <source>Record length setting invalid!</source>
        <translation>记录长度设置无效！</translation>
    </message>
    <message>
        <source>Threshold settings invalid!</source>
        <translation>阈值设置无效！</translation>
    </message>
    <message>
        <source>Channel label settings invalid!</source>
        <translation>通道标签设置无效！</translation>
    </message>
    <message>
        <source>Trigger settings invalid!</source>
        <translation>触发设置无效！</translation>
    </message>
    <message>
        <source>Timing check settings invalid!</source>
        <translation>时序检查设置无效！</translation>
    </message>
    <message>
        <source>Transitional storage mode setting invalid!</source>
        <translation>跳变存储模式设置无效！</translation>
    </message>
    <message>
        <source>Schmitt circuit setting invalid!</source>
        <translation>施密特电路设置无效！</translation>
    </message>
    <message>
        <source>Analog Sample rate setting invalid!</source>
        <translation>模拟采样率设置无效！</translation>
    </message>
    <message>
        <source>Digital Sample rate setting invalid!</source>
        <translation>数字采样率设置无效！</translation>
    </message>
    <message>
        <source>Analog Channel label settings invalid!</source>
        <translation>模拟通道标签设置无效！</translation>
    </message>
    <message>
        <source>Unknown error!</source>
        <translation>未知错误！</translation>
    </message>
</context>
<context>
    <name>TimingFuncSelDlg</name>
    <message>
        <source>Use Timing Check features</source>
        <translation>使用时序检查功能</translation>
    </message>
    <message>
        <source>Use H/W Strap features</source>
        <translation>使用 H/W Strap 功能</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Feature select</source>
        <translation>功能选择</translation>
    </message>
</context>
<context>
    <name>TrStateWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>State 1</source>
        <translation>状态 1</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>UARTFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Hide channel</source>
        <translation>隐藏通道</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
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
        <translation>窗体</translation>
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
        <translation>十六进制值</translation>
    </message>
    <message>
        <source>ASCII</source>
        <translation>ASCII</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>旁路</translation>
    </message>
    <message>
        <source>Data(s) after Break</source>
        <translation>Break 之后的数据</translation>
    </message>
    <message>
        <source>Data (ASCII)</source>
        <translation>数据 (ASCII)</translation>
    </message>
    <message>
        <source>Data (Hex)</source>
        <translation>数据 (Hex)</translation>
    </message>
    <message>
        <source>Data Size</source>
        <translation>数据大小</translation>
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
        <translation>无</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇数</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶数</translation>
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
        <translation>空闲为高</translation>
    </message>
    <message>
        <source>Idle Low</source>
        <translation>空闲为低</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>UART Port</source>
        <translation>UART 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>bps</source>
        <translation>bps</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>停止位</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>奇偶校验</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Break/Idle frame</source>
        <translation>Break/Idle 帧</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Stop bit Error</source>
        <translation>停止位错误</translation>
    </message>
</context>
<context>
    <name>USB11FilterWidget</name>
    <message>
        <source>SOF Packet</source>
        <translation>SOF 数据包</translation>
    </message>
    <message>
        <source>IN Packet</source>
        <translation>IN 数据包</translation>
    </message>
    <message>
        <source>OUT Packet</source>
        <translation>OUT 数据包</translation>
    </message>
    <message>
        <source>SETUP Packet</source>
        <translation>SETUP 数据包</translation>
    </message>
    <message>
        <source>DATA0 Packet</source>
        <translation>DATA0 数据包</translation>
    </message>
    <message>
        <source>DATA1 Packet</source>
        <translation>DATA1 数据包</translation>
    </message>
    <message>
        <source>ACK Packet</source>
        <translation>ACK 数据包</translation>
    </message>
    <message>
        <source>NACK Packet</source>
        <translation>NACK 数据包</translation>
    </message>
    <message>
        <source>STALL Packet</source>
        <translation>STALL 数据包</translation>
    </message>
    <message>
        <source>PRE Packet</source>
        <translation>PRE 数据包</translation>
    </message>
</context>
<context>
    <name>USB11_TrigObjWidget</name>
    <message>
        <source>In Range</source>
        <translation>范围内</translation>
    </message>
    <message>
        <source>Not In Range</source>
        <translation>范围外</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>PID</source>
        <translation>PID</translation>
    </message>
    <message>
        <source>Frame Number</source>
        <translation>帧号</translation>
    </message>
    <message>
        <source>Address (A)</source>
        <translation>地址 (A)</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
        <translation>字节</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>SE0</source>
        <translation>SE0</translation>
    </message>
    <message>
        <source>Bus Idle</source>
        <translation>总线空闲</translation>
    </message>
    <message>
        <source>Idle State</source>
        <translation>空闲状态</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>PID Error</source>
        <translation>PID 错误</translation>
    </message>
    <message>
        <source>CRC5 Error</source>
        <translation>CRC5 错误</translation>
    </message>
    <message>
        <source>CRC16 Error</source>
        <translation>CRC16 错误</translation>
    </message>
    <message>
        <source>EOP Error</source>
        <translation>EOP 错误</translation>
    </message>
    <message>
        <source>Bit Stuff Error</source>
        <translation>Bit Stuff 错误</translation>
    </message>
</context>
<context>
    <name>USBPD_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>数据 (8 bits)</translation>
    </message>
    <message>
        <source>Fix Pos.</source>
        <translation>固定位置</translation>
    </message>
    <message>
        <source>Byte(s)</source>
        <translation>字节</translation>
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
        <translation>数据速率</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbps</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>SOP Error</source>
        <translation>SOP 错误</translation>
    </message>
    <message>
        <source>EOP Error</source>
        <translation>EOP 错误</translation>
    </message>
    <message>
        <source>Chunked bit Error</source>
        <translation>Chunked bit 错误</translation>
    </message>
    <message>
        <source>CRC32 Error</source>
        <translation>CRC32 错误</translation>
    </message>
</context>
<context>
    <name>VKRMainWindow</name>
    <message>
        <source>Waveform is empty!</source>
        <translation>波形为空！</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>C&amp;lear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Close All</source>
        <translation>全部关闭</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Protocol Configuration</source>
        <translation>协议配置</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Add windows</source>
        <translation>添加窗口</translation>
    </message>
    <message>
        <source> Maximum numbers of windows open. Please close some windows!</source>
        <translation> 已打开最大数量的窗口，请关闭部分窗口！</translation>
    </message>
    <message>
        <source>Demo mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>Feature Not Supported!</source>
        <translation>不支持此功能！</translation>
    </message>
    <message>
        <source>Protocol Analyzer mode is currently NOT supported in this product model!</source>
        <translation>此产品型号当前不支持协议分析仪模式！</translation>
    </message>
    <message>
        <source>LA-pod not detected</source>
        <translation>未检测到 LA-pod</translation>
    </message>
    <message>
        <source>Please connect the LA-pod in order to run the Protocol Analyzer feature</source>
        <translation>请连接 LA-pod 以运行协议分析仪功能</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>File Access Error</source>
        <translation>文件访问错误</translation>
    </message>
    <message>
        <source>Unable to remove temporary file or directory, please check your environment settings and make sure the working directory is accessible!</source>
        <translation>无法删除临时文件或目录，请检查环境设置并确认工作目录可以访问！</translation>
    </message>
    <message>
        <source>ZUV Startup</source>
        <translation>ZUV 启动</translation>
    </message>
    <message>
        <source>Load System Environment...</source>
        <translation>加载系统环境...</translation>
    </message>
    <message>
        <source>Load File...</source>
        <translation>加载文件...</translation>
    </message>
    <message>
        <source>System resumed, reconnecting USB device</source>
        <translation>系统已恢复，正在重新连接 USB 设备</translation>
    </message>
    <message>
        <source>System resumed</source>
        <translation>系统已恢复</translation>
    </message>
    <message>
        <source>Unable to re-initialize USB connection after system resume, please replug the USB connection and press ok to continue</source>
        <translation>系统恢复后无法重新初始化 USB 连接，请重新插拔 USB 连接后按确定继续</translation>
    </message>
    <message>
        <source>Detecting Low Disk Space</source>
        <translation>检测到磁盘空间不足</translation>
    </message>
    <message>
        <source>Working directory not accessible</source>
        <translation>无法访问工作目录</translation>
    </message>
    <message>
        <source>The selected disk drive space for the working directory is lower than minimum suggested value, do you wish to change the working directory?</source>
        <translation>工作目录所在磁盘的可用空间低于建议的最小值，是否更改工作目录？</translation>
    </message>
    <message>
        <source>The selected working directory is not accessible, do you wish to change the working directory?</source>
        <translation>无法访问所选的工作目录，是否更改工作目录？</translation>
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
        <translation>无法打开文件！</translation>
    </message>
    <message>
        <source>The file is not validated.</source>
        <translation>文件未通过验证。</translation>
    </message>
    <message>
        <source>This device does not support the protocol which in the file.
 If you want to open this file, please re-execute the software after offline.</source>
        <translation>此设备不支持文件中的协议。
 如需打开此文件，请在脱机后重新运行软件。</translation>
    </message>
    <message>
        <source>Unable to open the file due to data corruption.</source>
        <translation>数据损坏，无法打开文件。</translation>
    </message>
    <message>
        <source>Settings Format Changed</source>
        <translation>设置格式已更改</translation>
    </message>
    <message>
        <source>File Save</source>
        <translation>文件保存</translation>
    </message>
    <message>
        <source>Keep the unfinished file?</source>
        <translation>是否保留未完成的文件？</translation>
    </message>
    <message>
        <source>Load file</source>
        <translation>加载文件</translation>
    </message>
    <message>
        <source>Processing</source>
        <translation>处理中</translation>
    </message>
    <message>
        <source>File Save Error!</source>
        <translation>文件保存错误！</translation>
    </message>
    <message>
        <source>Not Available</source>
        <translation>不可用</translation>
    </message>
    <message>
        <source>%1 is not available in this version of the program.</source>
        <translation>此版本的程序不提供 %1。</translation>
    </message>
    <message>
        <source>Opening logger files</source>
        <translation>正在打开记录器文件</translation>
    </message>
    <message>
        <source>File format incorrect</source>
        <translation>文件格式不正确</translation>
    </message>
    <message>
        <source>Target logger file is recorded by different product</source>
        <translation>目标记录器文件由其他产品记录</translation>
    </message>
    <message>
        <source>Please use the corresponding software to open this file</source>
        <translation>请使用对应的软件打开此文件</translation>
    </message>
    <message>
        <source>File is recorded by</source>
        <translation>文件记录者</translation>
    </message>
    <message>
        <source>Please update the Settings before running new capture!!</source>
        <translation>请在运行新的采集前更新设置！！</translation>
    </message>
    <message>
        <source>300MHz sampling mode was removed and replaced with 250MHz sampling mode, please check the Settings before running new capture!!</source>
        <translation>300MHz 采样模式已移除并由 250MHz 采样模式替代，请在运行新的采集前检查设置！！</translation>
    </message>
    <message>
        <source>Converting old waveform files</source>
        <translation>正在转换旧的波形文件</translation>
    </message>
    <message>
        <source>Select a file to open</source>
        <translation>选择要打开的文件</translation>
    </message>
    <message>
        <source>Target File Already Opened!</source>
        <translation>目标文件已打开！</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>ZUV files (*.MSW)</source>
        <translation>ZUV 文件 (*.MSW)</translation>
    </message>
    <message>
        <source>Save changes to...</source>
        <translation>保存更改到...</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Saving analog data</source>
        <translation>正在保存模拟数据</translation>
    </message>
    <message>
        <source>Save Analog Data</source>
        <translation>保存模拟数据</translation>
    </message>
    <message>
        <source>The analog data could not be saved!</source>
        <translation>无法保存模拟数据！</translation>
    </message>
    <message>
        <source>Importing settings</source>
        <translation>正在导入设置</translation>
    </message>
    <message>
        <source>File Convertion</source>
        <translation>文件转换</translation>
    </message>
    <message>
        <source>DSO stacking function is not supported in Protocol Analyzer mode, save current settings to Logic Analyzer mode and continue?</source>
        <translation>协议分析仪模式不支持 DSO 堆叠功能，是否将当前设置保存为逻辑分析仪模式并继续？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Converting to a logic-analyser project</source>
        <translation>正在转换为逻辑分析仪工程</translation>
    </message>
    <message>
        <source>File open error!!</source>
        <translation>文件打开错误！！</translation>
    </message>
    <message>
        <source>Load Last Setting</source>
        <translation>加载上次设置</translation>
    </message>
    <message>
        <source>There is no last setting to load yet: the settings of the open windows are kept when the program closes.</source>
        <translation>还没有可加载的上次设置：程序关闭时会保留已打开窗口的设置。</translation>
    </message>
    <message>
        <source>Device List</source>
        <translation>设备列表</translation>
    </message>
    <message>
        <source>This device is in use by another window.</source>
        <translation>此设备正被另一个窗口使用。</translation>
    </message>
</context>
<context>
    <name>VirtualClauseTrig_UI</name>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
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
        <translation>定时器 %1</translation>
    </message>
    <message>
        <source>Counter %1</source>
        <translation>计数器 %1</translation>
    </message>
    <message>
        <source>State %1</source>
        <translation>状态 %1</translation>
    </message>
    <message>
        <source>Timer Setting</source>
        <translation>定时器设置</translation>
    </message>
    <message>
        <source>Counter Setting</source>
        <translation>计数器设置</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>事件</translation>
    </message>
    <message>
        <source>Advanced Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>&lt;&lt; Advanced Setting</source>
        <translation>&lt;&lt; 高级设置</translation>
    </message>
    <message>
        <source>Advanced Setting &gt;&gt;</source>
        <translation>高级设置 &gt;&gt;</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>运行</translation>
    </message>
    <message>
        <source>State x 1</source>
        <translation>状态 x 1</translation>
    </message>
    <message>
        <source>Counter x 1</source>
        <translation>计数器 x 1</translation>
    </message>
    <message>
        <source>Timer 1</source>
        <translation>定时器 1</translation>
    </message>
    <message>
        <source>State</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Counter</source>
        <translation>计数器</translation>
    </message>
    <message>
        <source>Logic AND</source>
        <translation>逻辑 AND</translation>
    </message>
    <message>
        <source>Logic OR</source>
        <translation>逻辑 OR</translation>
    </message>
    <message>
        <source>State x %1</source>
        <translation>状态 x %1</translation>
    </message>
    <message>
        <source>Counter x %1</source>
        <translation>计数器 x %1</translation>
    </message>
</context>
<context>
    <name>VirtualMeasSettings_UI</name>
    <message>
        <source>Customize...</source>
        <translation>自定义...</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Input Threshold is Invalid</source>
        <translation>输入的阈值无效</translation>
    </message>
</context>
<context>
    <name>VirtualSubWindow</name>
    <message>
        <source>Free Run</source>
        <translation>自由运行</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Single Level</source>
        <translation>单级</translation>
    </message>
    <message>
        <source>Multi Level</source>
        <translation>多级</translation>
    </message>
    <message>
        <source>Parallel Clause</source>
        <translation>并行条件</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>External</source>
        <translation>外部</translation>
    </message>
    <message>
        <source>Analog - Edge</source>
        <translation>模拟 - 边沿</translation>
    </message>
    <message>
        <source>Setup/Hold Violation</source>
        <translation>Setup/Hold 违例</translation>
    </message>
    <message>
        <source>Analog - Activity</source>
        <translation>模拟 - 活动</translation>
    </message>
    <message>
        <source>&amp;Show Toolbar</source>
        <translation>显示工具栏</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>已连接</translation>
    </message>
    <message>
        <source>Demo mode-</source>
        <translation>演示模式-</translation>
    </message>
    <message>
        <source>Device not found</source>
        <translation>未找到设备</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>已断开连接</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>Attention! Capturing waveform in Demo mode, all the waveforms are generated by software for demonstration purpose!</source>
        <translation>注意！当前在演示模式下采集波形，所有波形均由软件生成，仅用于演示！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Unable to detect probe connection, please connect probe before running acquisition!</source>
        <translation>无法检测到探头连接，请在采集前连接探头！</translation>
    </message>
    <message>
        <source>Unable to detect probe connection on device %1, please connect probe before running acquisition!</source>
        <translation>无法检测到设备 %1 的探头连接，请在采集前连接探头！</translation>
    </message>
    <message>
        <source>Probe not detected</source>
        <translation>未检测到探头</translation>
    </message>
    <message>
        <source>Device Information
</source>
        <translation>设备信息
</translation>
    </message>
    <message>
        <source>    Model: %1
</source>
        <translation>    型号：%1
</translation>
    </message>
    <message>
        <source>    Max RAM: %1MB
</source>
        <translation>    最大内存：%1MB
</translation>
    </message>
    <message>
        <source>    Available Slot Count: %1
</source>
        <translation>    可用插槽数：%1
</translation>
    </message>
    <message>
        <source>    DDR Status: OK
</source>
        <translation>    DDR 状态：OK
</translation>
    </message>
    <message>
        <source>    DDR Status: NG
</source>
        <translation>    DDR 状态：NG
</translation>
    </message>
    <message>
        <source>    Clock Source: Ref-Clock
</source>
        <translation>    时钟源：参考时钟
</translation>
    </message>
    <message>
        <source>    Clock Source: Internal
</source>
        <translation>    时钟源：内部
</translation>
    </message>
    <message>
        <source>    DDR Status: Retry
</source>
        <translation>    DDR 状态：重试
</translation>
    </message>
    <message>
        <source>    Clock Source: Unknown
</source>
        <translation>    时钟源：未知
</translation>
    </message>
    <message>
        <source>    Internal Temperature: %1</source>
        <translation>    内部温度：%1</translation>
    </message>
    <message>
        <source>    Internal Temperature: ---
</source>
        <translation>    内部温度：---
</translation>
    </message>
    <message>
        <source>
Probe Connection
</source>
        <translation>
探头连接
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
        <translation>错误</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>No conversion was requested.</source>
        <translation>未请求转换。</translation>
    </message>
    <message>
        <source>The waveform file was converted.</source>
        <translation>波形文件已转换。</translation>
    </message>
    <message>
        <source>The waveform file cannot be read, or the project cannot be written.</source>
        <translation>无法读取波形文件，或无法写入工程。</translation>
    </message>
    <message>
        <source>The waveform file is too large to be read.</source>
        <translation>波形文件过大，无法读取。</translation>
    </message>
    <message>
        <source>The waveform file is empty.</source>
        <translation>波形文件为空。</translation>
    </message>
    <message>
        <source>The waveform file is not a LAW file of version 2.00 to 3.02, or it is damaged.</source>
        <translation>波形文件不是 2.00 到 3.02 版的 LAW 文件，或已损坏。</translation>
    </message>
    <message>
        <source>The waveform file&apos;s sample data hold no samples.</source>
        <translation>波形文件的采样数据中没有采样点。</translation>
    </message>
    <message>
        <source>The waveform file stores no samples, or stores them in an unknown form.</source>
        <translation>波形文件未存储采样点，或以未知格式存储。</translation>
    </message>
    <message>
        <source>The waveform file&apos;s sample data are damaged; the samples before the damage were converted.</source>
        <translation>波形文件的采样数据已损坏，已转换损坏处之前的采样点。</translation>
    </message>
    <message>
        <source>Unknown conversion status %1.</source>
        <translation>未知的转换状态 %1。</translation>
    </message>
</context>
<context>
    <name>WaveformArea</name>
    <message>
        <source>Err</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Error Wait Time out</source>
        <translation>错误等待超时</translation>
    </message>
    <message>
        <source>Not Connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>Not Included in Setting</source>
        <translation>未包含在设置中</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Activity</source>
        <translation>活动</translation>
    </message>
    <message>
        <source>Channel Not Operating</source>
        <translation>通道未工作</translation>
    </message>
    <message>
        <source>CSV format error, unable to find valid label name and channel settings!</source>
        <translation>CSV 格式错误，找不到有效的标签名称和通道设置！</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>放大</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>缩小</translation>
    </message>
    <message>
        <source>Stop Decoding</source>
        <translation>停止解码</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解码</translation>
    </message>
    <message>
        <source>Comment</source>
        <translation>注释</translation>
    </message>
    <message>
        <source>Add Label</source>
        <translation>添加标签</translation>
    </message>
    <message>
        <source> x %1</source>
        <translation> x %1</translation>
    </message>
    <message>
        <source>Add Parallel Bus</source>
        <translation>添加并行总线</translation>
    </message>
    <message>
        <source>Add Protocol Decode</source>
        <translation>添加协议解码</translation>
    </message>
    <message>
        <source>Label Save/Recall</source>
        <translation>标签保存/调用</translation>
    </message>
    <message>
        <source>Import from CSV</source>
        <translation>从 CSV 导入</translation>
    </message>
    <message>
        <source>Previous captured waveform display disabled due to windows size changed</source>
        <translation>窗口大小已更改，已禁用先前采集波形的显示</translation>
    </message>
    <message>
        <source>User Notes</source>
        <translation>用户备注</translation>
    </message>
    <message>
        <source>Remove all the User Notes?</source>
        <translation>是否删除所有用户备注？</translation>
    </message>
    <message>
        <source>Detecting waveform acquisition timeout error</source>
        <translation>检测到波形采集超时错误</translation>
    </message>
    <message>
        <source>Please see waveform at Cursor</source>
        <translation>请查看光标处的波形</translation>
    </message>
    <message>
        <source>Acquisition Error</source>
        <translation>采集错误</translation>
    </message>
    <message>
        <source>Note %1</source>
        <translation>备注 %1</translation>
    </message>
    <message>
        <source>Picture %1</source>
        <translation>图片 %1</translation>
    </message>
    <message>
        <source>Add Text Note</source>
        <translation>添加文字备注</translation>
    </message>
    <message>
        <source>Add Picture</source>
        <translation>添加图片</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>移除</translation>
    </message>
    <message>
        <source>Move to mark area</source>
        <translation>移到标记区域</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Remove all notes</source>
        <translation>删除所有备注</translation>
    </message>
    <message>
        <source>File format error</source>
        <translation>文件格式错误</translation>
    </message>
    <message>
        <source>Detect %1 rows. The maximum limit is %2</source>
        <translation>检测到 %1 行，最大上限为 %2</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Do you wish to remove all exist labels?</source>
        <translation>是否删除所有现有标签？</translation>
    </message>
    <message>
        <source>Yes (Remove)</source>
        <translation>是 (删除)</translation>
    </message>
    <message>
        <source>No (Append)</source>
        <translation>否 (追加)</translation>
    </message>
    <message>
        <source>File format errors, in row %1</source>
        <translation>文件格式错误，位于第 %1 行</translation>
    </message>
    <message>
        <source>Add All Labels</source>
        <translation>添加所有标签</translation>
    </message>
    <message>
        <source>Delete Label</source>
        <translation>删除标签</translation>
    </message>
    <message>
        <source>Delete All Labels</source>
        <translation>删除所有标签</translation>
    </message>
    <message>
        <source>Combine Selected Labels</source>
        <translation>合并所选标签</translation>
    </message>
    <message>
        <source>Decompose Selected Label</source>
        <translation>拆分所选标签</translation>
    </message>
    <message>
        <source>Add a Copy of Selected Label(s)</source>
        <translation>添加所选标签的副本</translation>
    </message>
    <message>
        <source>Import channel label from CSV</source>
        <translation>从 CSV 导入通道标签</translation>
    </message>
    <message>
        <source>Zoom Area</source>
        <translation>缩放区域</translation>
    </message>
    <message>
        <source>Show/Hide Channel</source>
        <translation>显示/隐藏通道</translation>
    </message>
    <message>
        <source>Show/Hide Value</source>
        <translation>显示/隐藏数值</translation>
    </message>
    <message>
        <source>Show/Hide Trigger</source>
        <translation>显示/隐藏触发</translation>
    </message>
    <message>
        <source>Show/Hide Activity</source>
        <translation>显示/隐藏活动</translation>
    </message>
    <message>
        <source>Do you wish to delete all labels?</source>
        <translation>是否删除所有标签？</translation>
    </message>
    <message>
        <source>Waveform is empty!</source>
        <translation>波形为空！</translation>
    </message>
    <message>
        <source>Search reached the end of waveform!</source>
        <translation>搜索已到达波形结尾！</translation>
    </message>
    <message>
        <source>Search reached the beginning of waveform!</source>
        <translation>搜索已到达波形开头！</translation>
    </message>
    <message>
        <source>Decoder is not available!</source>
        <translation>解码器不可用！</translation>
    </message>
    <message>
        <source>No more search result in the waveform!</source>
        <translation>波形中没有更多搜索结果！</translation>
    </message>
    <message>
        <source>No Channel Label Selected!</source>
        <translation>未选择通道标签！</translation>
    </message>
    <message>
        <source>Measure All Pulse?</source>
        <translation>测量所有脉冲？</translation>
    </message>
    <message>
        <source>Measure High Pulse?</source>
        <translation>测量高脉冲？</translation>
    </message>
    <message>
        <source>Measure Low Pulse?</source>
        <translation>测量低脉冲？</translation>
    </message>
    <message>
        <source>Start Pulse Calculation</source>
        <translation>开始脉冲计算</translation>
    </message>
    <message>
        <source>Input Label Index</source>
        <translation>输入标签索引</translation>
    </message>
    <message>
        <source>Label Index = ?</source>
        <translation>标签索引 = ?</translation>
    </message>
    <message>
        <source>Input Pulse Type</source>
        <translation>输入脉冲类型</translation>
    </message>
    <message>
        <source>Pulse Type = ?</source>
        <translation>脉冲类型 = ?</translation>
    </message>
    <message>
        <source>Input Pulse Width</source>
        <translation>输入脉宽</translation>
    </message>
    <message>
        <source>Pulse Width &lt; ? (ps)</source>
        <translation>脉宽 &lt; ? (ps)</translation>
    </message>
    <message>
        <source>Transition=</source>
        <translation>跳变=</translation>
    </message>
    <message>
        <source>Interval=</source>
        <translation>间隔=</translation>
    </message>
    <message>
        <source>Freq.(avg)=</source>
        <translation>频率(平均)=</translation>
    </message>
    <message>
        <source>Label Merge</source>
        <translation>标签合并</translation>
    </message>
    <message>
        <source>Can&apos;t merge Decode or DSO channels</source>
        <translation>无法合并解码或 DSO 通道</translation>
    </message>
    <message>
        <source>Do you wish to combine the selected labels?</source>
        <translation>是否合并所选标签？</translation>
    </message>
    <message>
        <source>Label Decompose</source>
        <translation>标签拆分</translation>
    </message>
    <message>
        <source>Can&apos;t decompose Channel, Protocol or DSO labels</source>
        <translation>无法拆分通道、协议或 DSO 标签</translation>
    </message>
    <message>
        <source>Exceeded maximum Label count!</source>
        <translation>已超过最大标签数！</translation>
    </message>
    <message>
        <source>Channel mapping option changed, hiding preious captured waveform!</source>
        <translation>通道映射选项已更改，隐藏先前采集的波形！</translation>
    </message>
    <message>
        <source>Save Slot Full</source>
        <translation>保存槽已满</translation>
    </message>
    <message>
        <source>Save Label Settings</source>
        <translation>保存标签设置</translation>
    </message>
    <message>
        <source>Delete Label Settings</source>
        <translation>删除标签设置</translation>
    </message>
    <message>
        <source>Clear All Settings</source>
        <translation>清除所有设置</translation>
    </message>
    <message>
        <source>Label Save Name</source>
        <translation>标签保存名称</translation>
    </message>
    <message>
        <source>Overwrite ?</source>
        <translation>覆盖？</translation>
    </message>
    <message>
        <source>Clear All Settings ?</source>
        <translation>清除所有设置？</translation>
    </message>
    <message>
        <source>Do you wish to delete all selected labels?</source>
        <translation>是否删除所有所选标签？</translation>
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
        <translation>解码已被用户暂停</translation>
    </message>
    <message>
        <source>No Waveform!!</source>
        <translation>无波形!!</translation>
    </message>
    <message>
        <source>Analysis Error!!</source>
        <translation>分析错误!!</translation>
    </message>
    <message>
        <source>Volt Overrange!</source>
        <translation>电压超出范围!</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>标签</translation>
    </message>
</context>
<context>
    <name>WorkDirSelDlg</name>
    <message>
        <source>Working Directory Setting</source>
        <translation>工作目录设置</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>工作目录</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Disk Free Space</source>
        <translation>磁盘可用空间</translation>
    </message>
    <message>
        <source>Software temporary directory</source>
        <translation>软件临时目录</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Disk %1</source>
        <translation>磁盘 %1</translation>
    </message>
    <message>
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Select Working Directory</source>
        <translation>选择工作目录</translation>
    </message>
    <message>
        <source>Working Directory Select</source>
        <translation>工作目录选择</translation>
    </message>
    <message>
        <source>The selected directory is not in local HDD, do you wish to continue?</source>
        <translation>所选的目录不在本地硬盘上，是否继续？</translation>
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
        <translation>无法访问工作目录</translation>
    </message>
    <message>
        <source>The selected working directory is not accessible, please select other directory!</source>
        <translation>无法访问所选的工作目录，请选择其他目录！</translation>
    </message>
</context>
<context>
    <name>XBaseT1SFilterWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Destination Address (Hex, e.g.,1A 2B 3C 4D 5E 6F):</source>
        <translation>目的地址 (Hex，例如 1A 2B 3C 4D 5E 6F)：</translation>
    </message>
    <message>
        <source>Not</source>
        <translation>Not</translation>
    </message>
    <message>
        <source>Source Address (Hex, e.g.,1A 2B 3C 4D 5E 6F): </source>
        <translation>源地址 (Hex，例如 1A 2B 3C 4D 5E 6F)： </translation>
    </message>
    <message>
        <source>EtherType/Length (Hex, e.g.,1A2B): </source>
        <translation>EtherType/Length (Hex，例如 1A2B)： </translation>
    </message>
    <message>
        <source>Data (Hex, First at most 8 bytes after the Address, e.g., 1A 2B 3C...):</source>
        <translation>数据 (Hex，地址之后最多前 8 个字节，例如 1A 2B 3C...)：</translation>
    </message>
</context>
<context>
    <name>XBaseT1S_SingleTrigDlg</name>
    <message>
        <source>MII Trigger Settings</source>
        <translation>MII 触发设置</translation>
    </message>
</context>
<context>
    <name>XBaseT1S_TrigObjWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Destination Address</source>
        <translation>目的地址</translation>
    </message>
    <message>
        <source>Source Address</source>
        <translation>源地址</translation>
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
        <translation>数据</translation>
    </message>
    <message>
        <source>Data Type</source>
        <translation>数据类型</translation>
    </message>
    <message>
        <source>Raw Data</source>
        <translation>原始数据</translation>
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
        <translation>IP 源</translation>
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
        <translation>10 BASE-T1S 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
    </message>
    <message>
        <source>DATA</source>
        <translation>DATA</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Preamble Count</source>
        <translation>Preamble 数</translation>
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
        <translation>参考点调整</translation>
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
        <translation>简单触发</translation>
    </message>
    <message>
        <source>Start of frame</source>
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of frame</source>
        <translation>帧结尾</translation>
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
        <translation>Preamble 错误</translation>
    </message>
    <message>
        <source>Symbol Error(NIT)</source>
        <translation>Symbol 错误(NIT)</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>帧错误</translation>
    </message>
    <message>
        <source>FCS Error</source>
        <translation>FCS 错误</translation>
    </message>
</context>
<context>
    <name>ZUV_AutoThresDlg</name>
    <message>
        <source>Auto Detect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>Recommended Threshold</source>
        <translation>推荐阈值</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Detectable Signal Rate: 100Hz to 40MHz</source>
        <translation>可检测信号速率：100Hz 到 40MHz</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>V Pk-Pk</source>
        <translation>V 峰峰</translation>
    </message>
    <message>
        <source>V Amplitude</source>
        <translation>V 幅度</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>开/关</translation>
    </message>
</context>
<context>
    <name>ZUV_LaCapture</name>
    <message>
        <source>Device ADC status failed, please restart the software and try again, if this issue still exist, please contact your local technical support for further assistance!</source>
        <translation>设备 ADC 状态异常，请重启软件后重试；如果问题仍然存在，请联系当地技术支持获取进一步帮助！</translation>
    </message>
    <message>
        <source>Device H/W Failed</source>
        <translation>设备硬件故障</translation>
    </message>
    <message>
        <source>Device failed</source>
        <translation>设备故障</translation>
    </message>
    <message>
        <source>Detecting device memory status failed, please contact your sales for detail information!</source>
        <translation>检测设备内存状态失败，请联系销售人员获取详细信息！</translation>
    </message>
    <message>
        <source>Threshold detected successful</source>
        <translation>阈值检测成功</translation>
    </message>
    <message>
        <source>Group 1</source>
        <translation>组 1</translation>
    </message>
    <message>
        <source>Group 2</source>
        <translation>组 2</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>触发设置</translation>
    </message>
    <message>
        <source>Manual Trigger</source>
        <translation>手动触发</translation>
    </message>
    <message>
        <source>Do you wish to change the Trigger Position setting to 99% to maximize the Pre-Trigger memory size?</source>
        <translation>是否将触发位置设为 99%，以获得最大的触发前存储空间？</translation>
    </message>
    <message>
        <source>Stream to PC HDD (Logger)</source>
        <translation>流式存储至电脑硬盘（记录器）</translation>
    </message>
    <message>
        <source>Demo mode has no logger data: streaming to the PC&apos;s disk needs a connected instrument.</source>
        <translation>演示模式没有记录器数据：流式存储至电脑硬盘需要连接仪器。</translation>
    </message>
</context>
<context>
    <name>ZUV_MeasThresDlg</name>
    <message>
        <source>Threshold Settings</source>
        <translation>阈值设置</translation>
    </message>
    <message>
        <source>Threshold:</source>
        <translation>阈值：</translation>
    </message>
    <message>
        <source>Source A</source>
        <translation>信源 A</translation>
    </message>
    <message>
        <source>Source B</source>
        <translation>信源 B</translation>
    </message>
    <message>
        <source>Source A High:</source>
        <translation>信源 A 高：</translation>
    </message>
    <message>
        <source>Source A Low:</source>
        <translation>信源 A 低：</translation>
    </message>
    <message>
        <source>Source A:</source>
        <translation>信源 A：</translation>
    </message>
    <message>
        <source>Source B:</source>
        <translation>信源 B：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Input Threshold is Invalid</source>
        <translation>输入的阈值无效</translation>
    </message>
</context>
<context>
    <name>ZUV_ThresInputDlg</name>
    <message>
        <source>Threshold Voltage</source>
        <translation>阈值电压</translation>
    </message>
    <message>
        <source>Support Format:</source>
        <translation>支持的格式：</translation>
    </message>
    <message>
        <source>Percentage: 1~99% (Ex: 10%, 90%)</source>
        <translation>百分比：1~99% (例：10%, 90%)</translation>
    </message>
    <message>
        <source>Voltage:  +50V ~ -50V (Ex: 1V, 1.25V)</source>
        <translation>电压：  +50V ~ -50V (例：1V, 1.25V)</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>数值：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>采集参数设置</translation>
    </message>
    <message>
        <source>Digital Channel</source>
        <translation>数字通道</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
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
        <translation>启用额外迟滞</translation>
    </message>
    <message>
        <source>Analog Channel</source>
        <translation>模拟通道</translation>
    </message>
    <message>
        <source>Disabled in Sync. Mode</source>
        <translation>同步模式下禁用</translation>
    </message>
    <message>
        <source>Disabled when Sampling Rate &gt; 200MHz</source>
        <translation>采样率 &gt; 200MHz 时禁用</translation>
    </message>
    <message>
        <source>Input Sensitivity</source>
        <translation>输入灵敏度</translation>
    </message>
    <message>
        <source>Enable extra hysteresis on threshold to eliminate glitches on signal transitions, will also reduce the threshold sensitivity</source>
        <translation>在阈值上启用额外迟滞以消除信号跳变时的毛刺，同时也会降低阈值灵敏度</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速设置</translation>
    </message>
    <message>
        <source>Disable All</source>
        <translation>全部禁用</translation>
    </message>
    <message>
        <source>Digitial</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Transitional Storage Disabled When Selected Analog Channel</source>
        <translation>选择模拟通道时禁用跳变存储</translation>
    </message>
    <message>
        <source>Enable Transitional Storage (Long Time Recording)</source>
        <translation>启用跳变存储 (长时间记录)</translation>
    </message>
</context>
<context>
    <name>cBissCSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Serial data length (bits)</source>
        <translation>串行数据长度 (bits)</translation>
    </message>
</context>
<context>
    <name>cCANSetDlg</name>
    <message>
        <source>CAN Settings</source>
        <translation>CAN 设置</translation>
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
        <translation>数据相位</translation>
    </message>
    <message>
        <source>Kbps</source>
        <translation>Kbps</translation>
    </message>
    <message>
        <source>Sample Point [00%]</source>
        <translation>采样点 [00%]</translation>
    </message>
    <message>
        <source>CAN Port</source>
        <translation>CAN 端口</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>数据速率：</translation>
    </message>
    <message>
        <source>Sample Point [%1%]</source>
        <translation>采样点 [%1%]</translation>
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
        <translation>-CAN 端口</translation>
    </message>
    <message>
        <source>LA Port</source>
        <translation>LA 端口</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>数据速率：</translation>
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
        <translation>检查时钟周期数设置</translation>
    </message>
    <message>
        <source>ACK wait CLK cycles</source>
        <translation>ACK 等待 CLK 周期数</translation>
    </message>
    <message>
        <source>Startup Slave Count</source>
        <translation>启动 Slave 数</translation>
    </message>
    <message>
        <source>It will check the number of clock cycles 
between SVD END and ACK is equal to
2 x Slave Count if checked.</source>
        <translation>勾选时将检查 SVD END 和 ACK 
之间的时钟周期数是否等于
2 x Slave 数。</translation>
    </message>
    <message>
        <source>TLM wait CLK cycles</source>
        <translation>TLM 等待 CLK 周期数</translation>
    </message>
    <message>
        <source>It will check the number of clock cycles 
between ACK and Telemetry is less than 
8 if checked.</source>
        <translation>勾选时将检查 ACK 和 Telemetry 
之间的时钟周期数是否小于 
8。</translation>
    </message>
    <message>
        <source>N SVC_INIT CLK cycles</source>
        <translation>N SVC_INIT CLK 周期数</translation>
    </message>
    <message>
        <source>The Interface disable timeout (t SVC_timeout)</source>
        <translation>接口禁用超时 (t SVC_timeout)</translation>
    </message>
    <message>
        <source>It will check the N SVC_INIT clock cycles 
is less than 8 when timeout if checked.</source>
        <translation>勾选时将检查超时时 N SVC_INIT 时钟周期数 
是否小于 8。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>循环</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>极性</translation>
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
        <translation>RS485 Tx 端口</translation>
    </message>
</context>
<context>
    <name>cDP_AUXSetDlg</name>
    <message>
        <source>Show detail in Main Report</source>
        <translation>在主报告中显示详情</translation>
    </message>
    <message>
        <source>Data Rate:</source>
        <translation>数据速率：</translation>
    </message>
</context>
<context>
    <name>cDUZ3SetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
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
        <translation>启动</translation>
    </message>
    <message>
        <source>Enable CRC Verification</source>
        <translation>启用 CRC 校验</translation>
    </message>
    <message>
        <source>Selected Address</source>
        <translation>所选地址</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Voltage Type</source>
        <translation>电压类型</translation>
    </message>
    <message>
        <source>Type 1</source>
        <translation>类型 1</translation>
    </message>
    <message>
        <source>Type 2</source>
        <translation>类型 2</translation>
    </message>
    <message>
        <source>Error Types</source>
        <translation>错误类型</translation>
    </message>
    <message>
        <source>SVD Packet Error</source>
        <translation>SVD 数据包错误</translation>
    </message>
    <message>
        <source>SVD CRC Error</source>
        <translation>SVD CRC 错误</translation>
    </message>
    <message>
        <source>SVT Packet Error</source>
        <translation>SVT 数据包错误</translation>
    </message>
    <message>
        <source>SVT CRC Error</source>
        <translation>SVT CRC 错误</translation>
    </message>
    <message>
        <source>Check CLK Cycles</source>
        <translation>检查 CLK 周期数</translation>
    </message>
    <message>
        <source>DUZ3 Packet</source>
        <translation>DUZ3 数据包</translation>
    </message>
    <message>
        <source>Packet Setup</source>
        <translation>数据包设置</translation>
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
        <translation>触发设置</translation>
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
        <translation>未找到仪器，本程序将以演示模式继续运行！</translation>
    </message>
</context>
<context>
    <name>cHIDOverI2CSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>HID Over I2C Options</source>
        <translation>HID Over I2C 选项</translation>
    </message>
    <message>
        <source>7-bit addressing</source>
        <translation>7-bit 寻址</translation>
    </message>
    <message>
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 寻址 (地址含 R/W)</translation>
    </message>
    <message>
        <source>10-bit addressing</source>
        <translation>10-bit 寻址</translation>
    </message>
</context>
<context>
    <name>cI2CSetDlg</name>
    <message>
        <source>I2C Settings</source>
        <translation>I2C 设置</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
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
        <translation>地址模式</translation>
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
        <translation>7-bit 寻址</translation>
    </message>
    <message>
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 寻址 (地址含 R/W)</translation>
    </message>
</context>
<context>
    <name>cI2SSetDlg</name>
    <message>
        <source>I2S Settings</source>
        <translation>I2S 设置</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Clock</source>
        <translation>时钟</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Frequnecy</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>数据格式</translation>
    </message>
    <message>
        <source>Bits Shift</source>
        <translation>位移位</translation>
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
        <translation>上升沿锁存</translation>
    </message>
    <message>
        <source>Falling Latch</source>
        <translation>下降沿锁存</translation>
    </message>
    <message>
        <source>I2S</source>
        <translation>I2S</translation>
    </message>
    <message>
        <source>Left justified</source>
        <translation>左对齐</translation>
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
        <translation>LIN 设置</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>极性</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>校验和</translation>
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
        <translation>空闲为高</translation>
    </message>
    <message>
        <source>Idle Low</source>
        <translation>空闲为低</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>波特率：</translation>
    </message>
</context>
<context>
    <name>cLaSetDsoStackDlg</name>
    <message>
        <source>Stack External DSO Settings</source>
        <translation>堆叠外部 DSO 设置</translation>
    </message>
    <message>
        <source>Select the DSO</source>
        <translation>选择 DSO</translation>
    </message>
    <message>
        <source>Select DSO Brand</source>
        <translation>选择 DSO 品牌</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>连接类型</translation>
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
        <translation>连接 IP：</translation>
    </message>
    <message>
        <source>Connection Status</source>
        <translation>连接状态</translation>
    </message>
    <message>
        <source>Connection:</source>
        <translation>连接：</translation>
    </message>
    <message>
        <source>Emulation</source>
        <translation>仿真</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>测试连接</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>堆叠</translation>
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
        <translation>MDIO 设置</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Bypass TA (Turnaround) error</source>
        <translation>忽略 TA (Turnaround) 错误</translation>
    </message>
    <message>
        <source>Sampling Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Preamble Bits</source>
        <translation>Preamble 位</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Startup settings</source>
        <translation>启动设置</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Clock Latch:</source>
        <translation>时钟锁存：</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
    </message>
    <message>
        <source>RMII Clk Frequency</source>
        <translation>RMII Clk 频率</translation>
    </message>
    <message>
        <source>Normal Latch</source>
        <translation>普通锁存</translation>
    </message>
    <message>
        <source>Frequence Clk x10</source>
        <translation>频率 Clk x10</translation>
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
        <translation>发送(TX)</translation>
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
        <translation>快速设置</translation>
    </message>
    <message>
        <source>Simplex Mode</source>
        <translation>单工模式</translation>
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
        <translation>触发于</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>帧错误</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 错误</translation>
    </message>
    <message>
        <source>Rising Error Pin</source>
        <translation>Rising Error Pin</translation>
    </message>
    <message>
        <source>Collision</source>
        <translation>冲突</translation>
    </message>
    <message>
        <source>Carrier Extend Error</source>
        <translation>Carrier Extend 错误</translation>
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
        <translation>MII 数据包</translation>
    </message>
</context>
<context>
    <name>cMODBUSSetDlg</name>
    <message>
        <source>RS485 Settings</source>
        <translation>RS485 设置</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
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
        <translation>极性</translation>
    </message>
    <message>
        <source>Idle High</source>
        <translation>空闲为高</translation>
    </message>
    <message>
        <source>Idle Low</source>
        <translation>空闲为低</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>数据位</translation>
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
        <translation>奇偶校验</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇数</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶数</translation>
    </message>
    <message>
        <source>RS485 Interface</source>
        <translation>RS485 接口</translation>
    </message>
    <message>
        <source>If the frame gap &gt; </source>
        <translation>如果帧间隔 &gt; </translation>
    </message>
    <message>
        <source>ms,</source>
        <translation>ms，</translation>
    </message>
    <message>
        <source>return to TX state</source>
        <translation>返回 TX 状态</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>停止位</translation>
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
        <translation>RS485 端口</translation>
    </message>
    <message>
        <source>Two-Wire</source>
        <translation>两线制</translation>
    </message>
    <message>
        <source>Four-Wire</source>
        <translation>四线制</translation>
    </message>
    <message>
        <source>return to TX state. (when Channel TX = RX)</source>
        <translation>返回 TX 状态。(当通道 TX = RX 时)</translation>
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
        <translation>波特率：</translation>
    </message>
</context>
<context>
    <name>cMultiDevDlg</name>
    <message>
        <source>not connected</source>
        <translation>未连接</translation>
    </message>
    <message>
        <source>connection incorrect</source>
        <translation>连接不正确</translation>
    </message>
    <message>
        <source>Connection OK</source>
        <translation>连接正常</translation>
    </message>
    <message>
        <source>Detecting</source>
        <translation>检测中</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Select the device for stack</source>
        <translation>选择要堆叠的设备</translation>
    </message>
    <message>
        <source>Single Device Mode</source>
        <translation>单设备模式</translation>
    </message>
    <message>
        <source>Stack Mode</source>
        <translation>堆叠模式</translation>
    </message>
    <message>
        <source>(Please connect the MCX-MCX cables according to the following picture in order to synchronize the stacked devices)</source>
        <translation>(请按照下图连接 MCX-MCX 线缆，以同步堆叠的设备)</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Stack Order</source>
        <translation>堆叠顺序</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>This device is in use by another window.</source>
        <translation>此设备正被另一个窗口使用。</translation>
    </message>
</context>
<context>
    <name>cPACfgLog</name>
    <message>
        <source>Split file size is </source>
        <translation>分割文件大小为 </translation>
    </message>
    <message>
        <source>Process data after capture stopped</source>
        <translation>采集停止后处理数据</translation>
    </message>
    <message>
        <source>Unlimited</source>
        <translation>无限制</translation>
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
        <translation>等待触发</translation>
    </message>
    <message>
        <source>Trigger Position</source>
        <translation>触发位置</translation>
    </message>
    <message>
        <source>When Triggered</source>
        <translation>触发时</translation>
    </message>
    <message>
        <source>Fill device memory then stop</source>
        <translation>填满设备内存后停止</translation>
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
        <translation>秒后停止</translation>
    </message>
    <message>
        <source>Repetitive Times</source>
        <translation>重复次数</translation>
    </message>
    <message>
        <source>(0 is Infinite)</source>
        <translation>(0 为无限)</translation>
    </message>
    <message>
        <source>Maximum Device memory limit</source>
        <translation>最大设备内存限制</translation>
    </message>
    <message>
        <source>memory limitation</source>
        <translation>内存限制</translation>
    </message>
</context>
<context>
    <name>cPACfgRT</name>
    <message>
        <source>Repetitive Times</source>
        <translation>重复次数</translation>
    </message>
    <message>
        <source>(0 is Infinite)</source>
        <translation>(0 为无限)</translation>
    </message>
    <message>
        <source>Stop Conditions</source>
        <translation>停止条件</translation>
    </message>
    <message>
        <source>Number of Data Lines</source>
        <translation>数据行数</translation>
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
        <translation>自定义</translation>
    </message>
    <message>
        <source>Maximum Device memory limit</source>
        <translation>最大设备内存限制</translation>
    </message>
    <message>
        <source>Maximum PC RAM limit</source>
        <translation>最大电脑内存限制</translation>
    </message>
    <message>
        <source>Available Memory:</source>
        <translation>可用内存：</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>memory limitation</source>
        <translation>内存限制</translation>
    </message>
</context>
<context>
    <name>cPALogger</name>
    <message>
        <source>Protocol Logger</source>
        <translation>协议记录仪</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>File size:</source>
        <translation>文件大小：</translation>
    </message>
    <message>
        <source>File name:</source>
        <translation>文件名：</translation>
    </message>
    <message>
        <source>Transfer rate:</source>
        <translation>传输速率：</translation>
    </message>
    <message>
        <source>Disk space usage:</source>
        <translation>磁盘空间使用量：</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>协议：</translation>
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
        <translation>协议监视器</translation>
    </message>
    <message>
        <source>Device Memory:</source>
        <translation>设备内存：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <translation>已用时间：</translation>
    </message>
    <message>
        <source>Repetitive Times:</source>
        <translation>重复次数：</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>协议：</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>停止</translation>
    </message>
    <message>
        <source>Preparing...</source>
        <translation>准备中...</translation>
    </message>
    <message>
        <source>Waiting...</source>
        <translation>等待中...</translation>
    </message>
    <message>
        <source>Capturing...</source>
        <translation>采集中...</translation>
    </message>
    <message>
        <source>Post-Trigger...</source>
        <translation>触发后...</translation>
    </message>
    <message>
        <source>Pre-Trigger...</source>
        <translation>触发前...</translation>
    </message>
    <message>
        <source>Device memory full...</source>
        <translation>设备内存已满...</translation>
    </message>
</context>
<context>
    <name>cPASaveCSV</name>
    <message>
        <source>Save to TXT/CSV</source>
        <translation>保存为 TXT/CSV</translation>
    </message>
    <message>
        <source>Save File Type:</source>
        <translation>保存文件类型：</translation>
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
        <translation>总行数：</translation>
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
        <translation>全部保存为一个文件</translation>
    </message>
    <message>
        <source>Save each file within</source>
        <translation>每个文件保存</translation>
    </message>
    <message>
        <source>lines</source>
        <translation>行</translation>
    </message>
    <message>
        <source>Save selected range</source>
        <translation>保存所选范围</translation>
    </message>
    <message>
        <source>Select Range/Row</source>
        <translation>选择范围/行</translation>
    </message>
    <message>
        <source>From</source>
        <translation>从</translation>
    </message>
    <message>
        <source>To</source>
        <translation>到</translation>
    </message>
    <message>
        <source>Select Column Number</source>
        <translation>选择列号</translation>
    </message>
    <message>
        <source>Advance report</source>
        <translation>高级报告</translation>
    </message>
    <message>
        <source>Include row number</source>
        <translation>包含行号</translation>
    </message>
    <message>
        <source>Include timestamp information</source>
        <translation>包含时间戳信息</translation>
    </message>
    <message>
        <source>Use S as time unit</source>
        <translation>使用 S 作为时间单位</translation>
    </message>
    <message>
        <source>Use nanosecond(ns) as duration unit</source>
        <translation>使用纳秒(ns)作为持续时间单位</translation>
    </message>
    <message>
        <source>Include time unit text</source>
        <translation>包含时间单位文字</translation>
    </message>
    <message>
        <source>Splitting timestamp into separate timestamp and duration columns</source>
        <translation>将时间戳拆分为时间戳和持续时间两列</translation>
    </message>
    <message>
        <source>Maximum saving byte per column</source>
        <translation>每列最大保存字节</translation>
    </message>
    <message>
        <source>byte(s)</source>
        <translation>字节</translation>
    </message>
    <message>
        <source>Save Location</source>
        <translation>保存位置</translation>
    </message>
    <message>
        <source>Report Information</source>
        <translation>报告信息</translation>
    </message>
    <message>
        <source>Simple settings</source>
        <translation>简易设置</translation>
    </message>
    <message>
        <source>QGroupBox#gbSimple{padding-top:15px; margin-top:-15px}</source>
        <translation>QGroupBox#gbSimple{padding-top:15px; margin-top:-15px}</translation>
    </message>
    <message>
        <source>Save Report:</source>
        <translation>保存报告：</translation>
    </message>
    <message>
        <source>As uncombined files</source>
        <translation>不合并的文件</translation>
    </message>
    <message>
        <source>As combined html file</source>
        <translation>合并的 html 文件</translation>
    </message>
    <message>
        <source>Report Title:</source>
        <translation>报告标题：</translation>
    </message>
    <message>
        <source>Open Html Report After Created</source>
        <translation>创建后打开 Html 报告</translation>
    </message>
    <message>
        <source>Add User Image:</source>
        <translation>添加用户图片：</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Include all waveform</source>
        <translation>包含所有波形</translation>
    </message>
    <message>
        <source>Include overlapping waveform</source>
        <translation>包含叠加波形</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他用户信息</translation>
    </message>
    <message>
        <source>color: rgb(0, 128, 0);</source>
        <translation>color: rgb(0, 128, 0);</translation>
    </message>
    <message>
        <source>Load advanced settings from csv file</source>
        <translation>从 csv 文件加载高级设置</translation>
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
        <translation>保存</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Buffer Head</source>
        <translation>缓冲区开头</translation>
    </message>
    <message>
        <source>Buffer End</source>
        <translation>缓冲区结尾</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>Save as Html/CSV</source>
        <translation>另存为 Html/CSV</translation>
    </message>
    <message>
        <source>Select Row Number</source>
        <translation>选择行号</translation>
    </message>
    <message>
        <source>Select Range</source>
        <translation>选择范围</translation>
    </message>
    <message>
        <source>Select User Image</source>
        <translation>选择用户图片</translation>
    </message>
    <message>
        <source>Image files (*.png | *.jpg)</source>
        <translation>图片文件 (*.png | *.jpg)</translation>
    </message>
    <message>
        <source>Load Html Report Settings(.csv)</source>
        <translation>加载 Html 报告设置(.csv)</translation>
    </message>
    <message>
        <source>(*.csv)</source>
        <translation>(*.csv)</translation>
    </message>
    <message>
        <source>Save Text file</source>
        <translation>保存文本文件</translation>
    </message>
    <message>
        <source>TEXT files (*.TXT);; CSV files (*.CSV)</source>
        <translation>TEXT 文件 (*.TXT);; CSV 文件 (*.CSV)</translation>
    </message>
    <message>
        <source>Html files (*.html)</source>
        <translation>Html 文件 (*.html)</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>文件错误</translation>
    </message>
    <message>
        <source>Cannot create default file. Please check your permission</source>
        <translation>无法创建默认文件，请检查权限</translation>
    </message>
    <message>
        <source>File Not Exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>Select File does not exist.</source>
        <translation>所选的文件不存在。</translation>
    </message>
    <message>
        <source>Save to Html</source>
        <translation>保存为 Html</translation>
    </message>
    <message>
        <source>Report title cannot be left blank!</source>
        <translation>报告标题不能为空！</translation>
    </message>
    <message>
        <source>User Image Not Found</source>
        <translation>未找到用户图片</translation>
    </message>
    <message>
        <source>Select Image does not exist.</source>
        <translation>所选的图片不存在。</translation>
    </message>
    <message>
        <source>Select row range error!

The validate row range is 1-%1</source>
        <translation>选择的行范围错误！

有效的行范围为 1-%1</translation>
    </message>
    <message>
        <source>Select column range error!

The validate column range is 1-%1</source>
        <translation>选择的列范围错误！

有效的列范围为 1-%1</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>The report will be saved as %1 files, do you wish to continue?</source>
        <translation>报告将保存为 %1 个文件，是否继续？</translation>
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
        <translation>确认保存文件</translation>
    </message>
    <message>
        <source>already exists.
Do you want to replace it?</source>
        <translation>已存在。
是否替换？</translation>
    </message>
    <message>
        <source>Save path not exist</source>
        <translation>保存路径不存在</translation>
    </message>
    <message>
        <source>The save path does not exist!</source>
        <translation>保存路径不存在！</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Invalid Input(Index: %1)</source>
        <translation>输入无效(索引：%1)</translation>
    </message>
    <message>
        <source>[MEASUREMENT] Input Error(Index: %1)</source>
        <translation>[MEASUREMENT] 输入错误(索引：%1)</translation>
    </message>
    <message>
        <source>Invalid Input</source>
        <translation>输入无效</translation>
    </message>
    <message>
        <source>Html Save Type Format Error.</source>
        <translation>Html 保存类型格式错误。</translation>
    </message>
    <message>
        <source>File Not Exist!</source>
        <translation>文件不存在！</translation>
    </message>
    <message>
        <source>Invalid input timestamp format.</source>
        <translation>输入的时间戳格式无效。</translation>
    </message>
    <message>
        <source>Invalid height value(70~200)!</source>
        <translation>高度值无效(70~200)！</translation>
    </message>
    <message>
        <source>Invalid weight value(500~3000)!</source>
        <translation>宽度值无效(500~3000)！</translation>
    </message>
</context>
<context>
    <name>cPMBusSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>7-bit addressing</source>
        <translation>7-bit 寻址</translation>
    </message>
    <message>
        <source>7-bit addressing (Include R/W in Address)</source>
        <translation>7-bit 寻址 (地址含 R/W)</translation>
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
        <translation>8-bit 寻址 (地址含 R/W)</translation>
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
        <translation>PWM 设置</translation>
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
        <translation>脉冲</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Direction Message</source>
        <translation>方向消息</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Time(X)-Duty(Y)</source>
        <translation>时间(X)-占空比(Y)</translation>
    </message>
    <message>
        <source>Time(X)-Freq.(Y)</source>
        <translation>时间(X)-频率(Y)</translation>
    </message>
    <message>
        <source>Time(X)-RPM(Y)</source>
        <translation>时间(X)-RPM(Y)</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>RS485 port - TX</source>
        <translation>RS485 端口 - TX</translation>
    </message>
    <message>
        <source>RS485 port - RX</source>
        <translation>RS485 端口 - RX</translation>
    </message>
</context>
<context>
    <name>cProfiBusSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>RS485 Tx Port</source>
        <translation>RS485 Tx 端口</translation>
    </message>
    <message>
        <source>ProfiBus</source>
        <translation>ProfiBus</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>波特率：</translation>
    </message>
    <message>
        <source>Start bit is Low</source>
        <translation>起始位为低</translation>
    </message>
    <message>
        <source>Start bit is High</source>
        <translation>起始位为高</translation>
    </message>
</context>
<context>
    <name>cRFFESetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>RFFE Packet</source>
        <translation>RFFE 数据包</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Bus Park Cycle Error</source>
        <translation>Bus Park Cycle 错误</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>帧错误</translation>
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
        <translation>MIPI RFFE 触发设置</translation>
    </message>
</context>
<context>
    <name>cRecDataModel</name>
    <message>
        <source>Line No.</source>
        <translation>行号</translation>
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
        <translation>转到顶部</translation>
    </message>
    <message>
        <source>Go to Previous</source>
        <translation>转到上一个</translation>
    </message>
    <message>
        <source>Current Packet</source>
        <translation>当前数据包</translation>
    </message>
    <message>
        <source>Go to Next</source>
        <translation>转到下一个</translation>
    </message>
    <message>
        <source>Go to Bottom</source>
        <translation>转到底部</translation>
    </message>
    <message>
        <source>Add Bookmark</source>
        <translation>添加书签</translation>
    </message>
    <message>
        <source>Delete Bookmark</source>
        <translation>删除书签</translation>
    </message>
    <message>
        <source>Bookmark All</source>
        <translation>全部加入书签</translation>
    </message>
    <message>
        <source>Delete All Bookmark</source>
        <translation>删除所有书签</translation>
    </message>
    <message>
        <source>Save to text</source>
        <translation>保存为文本</translation>
    </message>
</context>
<context>
    <name>cSMBusSetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>7-bit addressing</source>
        <translation>7-bit 寻址</translation>
    </message>
    <message>
        <source>8-bit addressing (Include R/W in Address)</source>
        <translation>8-bit 寻址 (地址含 R/W)</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Clock Latch</source>
        <translation>时钟锁存</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Bit Order</source>
        <translation>位序</translation>
    </message>
    <message>
        <source>Chip Select</source>
        <translation>片选</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Word Wrap</source>
        <translation>自动换行</translation>
    </message>
    <message>
        <source>Idle Time</source>
        <translation>空闲时间</translation>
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
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Falling</source>
        <translation>下降沿</translation>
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
        <translation>低电平有效</translation>
    </message>
    <message>
        <source>Active High</source>
        <translation>高电平有效</translation>
    </message>
</context>
<context>
    <name>cSPMIFilterSettingDlg</name>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Address (h)</source>
        <translation>地址 (h)</translation>
    </message>
    <message>
        <source>Xh</source>
        <translation>Xh</translation>
    </message>
    <message>
        <source>Register Address (h)</source>
        <translation>寄存器地址 (h)</translation>
    </message>
    <message>
        <source>XXXXh</source>
        <translation>XXXXh</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>条件匹配时的项目。</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>删除所选项</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Addr. (h)</source>
        <translation>地址 (h)</translation>
    </message>
    <message>
        <source>Reg. Addr. (h)</source>
        <translation>寄存器地址 (h)</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
</context>
<context>
    <name>cSPMISetDlg</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>SPMI Packet</source>
        <translation>SPMI 数据包</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>Data Frame Parity</source>
        <translation>数据帧奇偶校验</translation>
    </message>
    <message>
        <source>Data Addr. Parity</source>
        <translation>数据地址奇偶校验</translation>
    </message>
    <message>
        <source>CMD Frame Format</source>
        <translation>CMD 帧格式</translation>
    </message>
    <message>
        <source>CMD Parity</source>
        <translation>CMD 奇偶校验</translation>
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
        <translation>仲裁关闭</translation>
    </message>
    <message>
        <source>Bus Timeout</source>
        <translation>总线超时</translation>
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
        <translation>MIPI SPMI 触发设置</translation>
    </message>
</context>
<context>
    <name>cSVIDSetDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Parity Error</source>
        <translation>奇偶校验错误</translation>
    </message>
    <message>
        <source>Stop Error</source>
        <translation>Stop 错误</translation>
    </message>
    <message>
        <source>SVID Packet</source>
        <translation>SVID 数据包</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>VCC1(A0) Drop</source>
        <translation>VCC1(A0) 跌落</translation>
    </message>
    <message>
        <source>VCC2(A1) Drop</source>
        <translation>VCC2(A1) 跌落</translation>
    </message>
    <message>
        <source>VR Controller</source>
        <translation>VR 控制器</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>Multiple</source>
        <translation>多个</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>采样率：</translation>
    </message>
    <message>
        <source>Startup</source>
        <translation>启动</translation>
    </message>
    <message>
        <source>Fast slew rate</source>
        <translation>快压摆率</translation>
    </message>
    <message>
        <source>mV/us</source>
        <translation>mV/us</translation>
    </message>
    <message>
        <source>Slow slew rate</source>
        <translation>慢压摆率</translation>
    </message>
    <message>
        <source>PWM Spec.</source>
        <translation>PWM 规格</translation>
    </message>
    <message>
        <source>SVID Trigger Settings</source>
        <translation>SVID 触发设置</translation>
    </message>
</context>
<context>
    <name>cSetClkStretchingDlg</name>
    <message>
        <source>Clock Stretching Settings</source>
        <translation>Clock Stretching 设置</translation>
    </message>
    <message>
        <source>Clock stretching</source>
        <translation>Clock stretching</translation>
    </message>
    <message>
        <source>Timeout check (Range: 0 ns ~ 67 ms)</source>
        <translation>超时检查 (范围：0 ns ~ 67 ms)</translation>
    </message>
    <message>
        <source>ns</source>
        <translation>ns</translation>
    </message>
    <message>
        <source>Violation check</source>
        <translation>违例检查</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>对话框</translation>
    </message>
    <message>
        <source>Timing Violation (Unit: ns / Range: 5 ns ~ 286.7 us)</source>
        <translation>时序违例 (单位：ns / 范围：5 ns ~ 286.7 us)</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>VISA 函数调用</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>返回</translation>
    </message>
</context>
<context>
    <name>cStartupThread</name>
    <message>
        <source>Demo mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>Device#%1 %2-%3</source>
        <translation>设备#%1 %2-%3</translation>
    </message>
</context>
<context>
    <name>cThresWidget</name>
    <message>
        <source>Vcc 5 V   (Threshold 2.5 V)</source>
        <translation>Vcc 5 V   (阈值 2.5 V)</translation>
    </message>
    <message>
        <source>Vcc 3.3 V (Threshold 1.6 V)</source>
        <translation>Vcc 3.3 V (阈值 1.6 V)</translation>
    </message>
    <message>
        <source>Vcc 1.8 V (Threshold 0.9 V)</source>
        <translation>Vcc 1.8 V (阈值 0.9 V)</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Schmitt</source>
        <translation>施密特</translation>
    </message>
    <message>
        <source>Quick Setup</source>
        <translation>快速设置</translation>
    </message>
</context>
<context>
    <name>cTimerObjDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Delay Time</source>
        <translation>延迟时间</translation>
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
        <translation>步进 5 ns</translation>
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
        <translation>步进 %1 ns</translation>
    </message>
</context>
<context>
    <name>cUARTSetDlg</name>
    <message>
        <source>RS485 Settings</source>
        <translation>RS485 设置</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Data Bits</source>
        <translation>数据位</translation>
    </message>
    <message>
        <source>Parity</source>
        <translation>奇偶校验</translation>
    </message>
    <message>
        <source>Stop Bits</source>
        <translation>停止位</translation>
    </message>
    <message>
        <source>Polarity</source>
        <translation>极性</translation>
    </message>
    <message>
        <source>Line Wrap</source>
        <translation>换行</translation>
    </message>
    <message>
        <source>Data Length &gt; </source>
        <translation>数据长度 &gt; </translation>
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
        <translation>数据码型</translation>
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
        <translation>RS485 端口</translation>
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
        <translation>波特率：</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>奇数</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>偶数</translation>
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
        <translation>空闲为高</translation>
    </message>
    <message>
        <source>Idle Low</source>
        <translation>空闲为低</translation>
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
        <translation>数据速率：</translation>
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
        <translation>数据速率：</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>VDM</source>
        <translation>VDM</translation>
    </message>
    <message>
        <source>Edit...</source>
        <translation>编辑...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Show 5b value</source>
        <translation>显示 5b 值</translation>
    </message>
</context>
<context>
    <name>cVoltChk</name>
    <message>
        <source>Voltage Range Settings</source>
        <translation>电压范围设置</translation>
    </message>
    <message>
        <source>Voltage Check Range: </source>
        <translation>电压检查范围： </translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>10BASE-T1S 设置</translation>
    </message>
    <message>
        <source>Startup Settings</source>
        <translation>启动设置</translation>
    </message>
    <message>
        <source>Preamble Count</source>
        <translation>Preamble 数</translation>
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
        <translation>采样率</translation>
    </message>
    <message>
        <source>Reference Point Adjust</source>
        <translation>参考点调整</translation>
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
        <translation>触发设置</translation>
    </message>
    <message>
        <source>Error Trigger</source>
        <translation>错误触发</translation>
    </message>
    <message>
        <source>Frame Error</source>
        <translation>帧错误</translation>
    </message>
    <message>
        <source>Not In Table</source>
        <translation>不在表中</translation>
    </message>
    <message>
        <source>Preamble Error</source>
        <translation>Preamble 错误</translation>
    </message>
    <message>
        <source>FCS Error</source>
        <translation>FCS 错误</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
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
        <translation>帧开始</translation>
    </message>
    <message>
        <source>End of Frame</source>
        <translation>帧结束</translation>
    </message>
    <message>
        <source>Event Trigger</source>
        <translation>事件触发</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
</context>
<context>
    <name>ceSPISetDlg</name>
    <message>
        <source>eSPI Settings</source>
        <translation>eSPI 设置</translation>
    </message>
    <message>
        <source>Startup settings</source>
        <translation>启动设置</translation>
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
        <translation>时序设置</translation>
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
        <translation>自动选择协议时序</translation>
    </message>
    <message>
        <source>tCLQV</source>
        <translation>tCLQV</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Format Length error</source>
        <translation>格式长度错误</translation>
    </message>
    <message>
        <source>OPCode error</source>
        <translation>OPCode 错误</translation>
    </message>
    <message>
        <source>Response error</source>
        <translation>响应错误</translation>
    </message>
    <message>
        <source>Status error</source>
        <translation>状态错误</translation>
    </message>
    <message>
        <source>CRC error</source>
        <translation>CRC 错误</translation>
    </message>
    <message>
        <source>eSPI Packet</source>
        <translation>eSPI 数据包</translation>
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
        <translation>第 2 个 eSPI 通道</translation>
    </message>
    <message>
        <source>3rd eSPI Channel</source>
        <translation>第 3 个 eSPI 通道</translation>
    </message>
    <message>
        <source>4th eSPI Channel</source>
        <translation>第 4 个 eSPI 通道</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
</context>
<context>
    <name>eSPIFilterSettingDlg</name>
    <message>
        <source>Hide Items Settings</source>
        <translation>隐藏项目设置</translation>
    </message>
    <message>
        <source>OP Code / Cycle Type (Command)</source>
        <translation>OP Code / Cycle Type (命令)</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>隐藏详情显示</translation>
    </message>
    <message>
        <source>Hide Alert</source>
        <translation>隐藏 Alert</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>items when condition matched.</source>
        <translation>条件匹配时的项目。</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Addr. Condition</source>
        <translation>地址条件</translation>
    </message>
    <message>
        <source>Add Condition</source>
        <translation>添加条件</translation>
    </message>
    <message>
        <source>Delete Select</source>
        <translation>删除所选项</translation>
    </message>
</context>
<context>
    <name>eSPI_SingleTrigDlg</name>
    <message>
        <source>eSPI Trigger Settings</source>
        <translation>eSPI 触发设置</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Command</source>
        <translation>命令</translation>
    </message>
    <message>
        <source>Response</source>
        <translation>响应</translation>
    </message>
    <message>
        <source>Data Dir</source>
        <translation>数据方向</translation>
    </message>
    <message>
        <source>Data Offset</source>
        <translation>数据偏移</translation>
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
        <translation>单线模式</translation>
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
        <translation>Alert 来自 I/O[1]</translation>
    </message>
    <message>
        <source>Alert From Alert Pin</source>
        <translation>Alert 来自 Alert 引脚</translation>
    </message>
    <message>
        <source>CRC Check Enable</source>
        <translation>启用 CRC 检查</translation>
    </message>
    <message>
        <source>CRC Check Disable</source>
        <translation>禁用 CRC 检查</translation>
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
        <translation>启动设置</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Format Error</source>
        <translation>格式错误</translation>
    </message>
    <message>
        <source>OPCode Error</source>
        <translation>OPCode 错误</translation>
    </message>
    <message>
        <source>Response Error</source>
        <translation>响应错误</translation>
    </message>
    <message>
        <source>Status Error</source>
        <translation>状态错误</translation>
    </message>
    <message>
        <source>CRC Error</source>
        <translation>CRC 错误</translation>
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
        <translation>本次会话不再显示此消息</translation>
    </message>
</context>
<context>
    <name>jx::triggers</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Clause Trigger</source>
        <translation>条件触发</translation>
    </message>
</context>
<context>
    <name>vkrEnvSlider</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
<context>
    <name>vkrNewPageWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Add Protocol Analyzer</source>
        <translation>添加协议分析仪</translation>
    </message>
    <message>
        <source>Add Logic Analyzer</source>
        <translation>添加逻辑分析仪</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>打开文件...</translation>
    </message>
    <message>
        <source>Load Last Setting</source>
        <translation>加载上次设置</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>最近的文件</translation>
    </message>
    <message>
        <source>File Not Exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>Do you wish to remove this index from recent file list?</source>
        <translation>是否从最近的文件列表中删除此项？</translation>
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
