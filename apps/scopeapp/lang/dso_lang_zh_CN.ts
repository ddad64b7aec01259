<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AdditionalChSetting</name>
    <message>
        <source>Signal</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>信源</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Digital Channels are disabled when ADC resolution set to 8 or 12</source>
        <translation>ADC 分辨率设为 8 或 12 时，数字通道将被禁用</translation>
    </message>
    <message>
        <source>Digital Channels</source>
        <translation>数字通道</translation>
    </message>
    <message>
        <source>Disabled in 14~16bit mode</source>
        <translation>14~16bit 模式下禁用</translation>
    </message>
    <message>
        <source>Additional Channel Settings</source>
        <translation>附加通道设置</translation>
    </message>
    <message>
        <source>Enable Digital Channels</source>
        <translation>启用数字通道</translation>
    </message>
    <message>
        <source>Threshold Level</source>
        <translation>阈值电平</translation>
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
        <translation>启用施密特电路</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Adjust Color</source>
        <translation>调整颜色</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Protocol Decode</source>
        <translation>协议解码</translation>
    </message>
    <message>
        <source>Add Analog Decode</source>
        <translation>添加模拟解码</translation>
    </message>
    <message>
        <source>Add Digital Decode</source>
        <translation>添加数字解码</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解码</translation>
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
        <source>Add Channel</source>
        <translation>添加通道</translation>
    </message>
    <message>
        <source>Add Group Bus</source>
        <translation>添加组总线</translation>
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
        <translation>必须启用数字通道才能进行数字协议解码</translation>
    </message>
    <message>
        <source>Do you wish to enable the digital channels and switch to ZUV mode</source>
        <translation>是否启用数字通道并切换到 ZUV 模式</translation>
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
    <name>AutoSaveSettingDlg</name>
    <message>
        <source>DSO Files</source>
        <translation>DSO 文件</translation>
    </message>
    <message>
        <source>Auto Save feature is not supported in Roll mode</source>
        <translation>滚动模式不支持自动保存功能</translation>
    </message>
    <message>
        <source>Auto Save Settings</source>
        <translation>自动保存设置</translation>
    </message>
    <message>
        <source>On Every Trigger</source>
        <translation>每次触发时</translation>
    </message>
    <message>
        <source>By Time Interval</source>
        <translation>按时间间隔</translation>
    </message>
    <message>
        <source>Interval:</source>
        <translation>间隔：</translation>
    </message>
    <message>
        <source>(Range: 0.1 s to 100000 s)</source>
        <translation>(范围：0.1 s 到 100000 s)</translation>
    </message>
    <message>
        <source>Excluding Timeout (Auto) Waveform</source>
        <translation>排除超时 (自动) 波形</translation>
    </message>
    <message>
        <source>Save Directory</source>
        <translation>保存目录</translation>
    </message>
    <message>
        <source>Save Format</source>
        <translation>保存格式</translation>
    </message>
    <message>
        <source>Apply &amp;&amp; Start Auto Save</source>
        <translation>应用并开始自动保存</translation>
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
        <source>Select Auto Save Directory</source>
        <translation>选择自动保存目录</translation>
    </message>
    <message>
        <source>Save directory can&apos;t be empty</source>
        <translation>保存目录不能为空</translation>
    </message>
    <message>
        <source>Save directory is too long</source>
        <translation>保存目录过长</translation>
    </message>
    <message>
        <source>Save directory is inaccessible</source>
        <translation>无法访问保存目录</translation>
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
        <source>Display Position</source>
        <translation>显示位置</translation>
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
        <source>Settings</source>
        <translation>设置</translation>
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
        <source>Input probe attenuation (mV/A)</source>
        <translation>输入探头衰减 (mV/A)</translation>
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
    <name>DataGenSetting</name>
    <message>
        <source>Signal On</source>
        <translation>信号于</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Amplitude</source>
        <translation>幅度</translation>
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
        <translation>解码设置</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Display Value Type</source>
        <translation>显示数值类型</translation>
    </message>
    <message>
        <source>Bus Decode</source>
        <translation>总线解码</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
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
    <name>DvmDlg</name>
    <message>
        <source>Digital Voltmeter / Frequency Counter</source>
        <translation>数字电压表 / 频率计</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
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
        <translation>EV 高级设置</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Clock Count / Bit Rate: </source>
        <translation>时钟数 / 比特率： </translation>
    </message>
    <message>
        <source>500 clocks</source>
        <translation>500 clocks</translation>
    </message>
    <message>
        <source>Duration of a Single Capture:</source>
        <translation>单次采集时间：</translation>
    </message>
    <message>
        <source>5 ms</source>
        <translation>5 ms</translation>
    </message>
    <message>
        <source>Customized</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Clock Count / Bit Rate:</source>
        <translation>时钟数 / 比特率：</translation>
    </message>
    <message>
        <source> clocks</source>
        <translation> clocks</translation>
    </message>
    <message>
        <source>( Range =  50~12000)</source>
        <translation>( 范围 =  50~12000)</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>之前的设置已更改。
是否用默认值覆盖设置？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Address Mode</source>
        <translation>地址模式</translation>
    </message>
    <message>
        <source>7-bit Addressing</source>
        <translation>7-bit 寻址</translation>
    </message>
    <message>
        <source>8-bit Addressing (Including R/W in Address)</source>
        <translation>8-bit 寻址 (地址含 R/W)</translation>
    </message>
    <message>
        <source>10-bit Addressing</source>
        <translation>10-bit 寻址</translation>
    </message>
    <message>
        <source>Enable Clock Stretching</source>
        <translation>启用 Clock Stretching</translation>
    </message>
</context>
<context>
    <name>EVI2C_EVParam</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>之前的设置已更改。
是否用默认值覆盖设置？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Customized EV Parameter:</source>
        <translation>自定义 EV 参数：</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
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
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>SCL:</source>
        <translation>SCL:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>x10</source>
        <translation>x10</translation>
    </message>
    <message>
        <source>Direct-in</source>
        <translation>直接输入</translation>
    </message>
    <message>
        <source>SDA:</source>
        <translation>SDA:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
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
        <translation>HS-Mode 起始保留地址(8-bit 寻址)： </translation>
    </message>
    <message>
        <source>Start value select:</source>
        <translation>起始值选择：</translation>
    </message>
    <message>
        <source>Default (0000 1XXX)</source>
        <translation>默认 (0000 1XXX)</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Value(binary):</source>
        <translation>数值(二进制)：</translation>
    </message>
    <message>
        <source>Ultra Fast Mode ( Max 5Mbit/s )</source>
        <translation>Ultra Fast Mode ( 最高 5Mbit/s )</translation>
    </message>
    <message>
        <source>Customized Speed</source>
        <translation>自定义速度</translation>
    </message>
    <message>
        <source> Kbit/s</source>
        <translation> Kbit/s</translation>
    </message>
    <message>
        <source>Frame Filter:</source>
        <translation>帧过滤：</translation>
    </message>
    <message>
        <source>Write &amp; Read</source>
        <translation>写和读</translation>
    </message>
    <message>
        <source>Write Only</source>
        <translation>仅写</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>仅读</translation>
    </message>
    <message>
        <source>Analysis Targets: </source>
        <translation>分析对象： </translation>
    </message>
    <message>
        <source>All Nodes(Controller &amp; Targets)</source>
        <translation>所有节点(Controller 和 Targets)</translation>
    </message>
    <message>
        <source>Controller Only</source>
        <translation>仅 Controller</translation>
    </message>
    <message>
        <source>All Targets</source>
        <translation>所有 Targets</translation>
    </message>
    <message>
        <source>Single Target</source>
        <translation>单个 Target</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>之前的设置已更改。
是否用默认值覆盖设置？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>数据包触发仅适用于 CH1~CH4(主设备)</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>触发设置</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Write/Read:</source>
        <translation>写/读：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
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
        <source> Bytes</source>
        <translation> Bytes</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
</context>
<context>
    <name>EVI2S_Decode</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>数据格式</translation>
    </message>
    <message>
        <source>Bit Order</source>
        <translation>位序</translation>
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
        <translation>数据位</translation>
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
        <translation>频率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVI2S_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>模式：</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Data Rate</source>
        <translation>数据速率</translation>
    </message>
</context>
<context>
    <name>EVI2S_Trigger</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Pattern</source>
        <translation>码型</translation>
    </message>
    <message>
        <source>Value &lt;</source>
        <translation>数值 &lt;</translation>
    </message>
    <message>
        <source>&lt; Value &lt;</source>
        <translation>&lt; 数值 &lt;</translation>
    </message>
    <message>
        <source> OR  Value &gt;</source>
        <translation> 或  数值 &gt;</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>持续时间</translation>
    </message>
    <message>
        <source> frame(s)</source>
        <translation> 帧</translation>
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
</context>
<context>
    <name>EVI3C_Decode</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Device Configuration</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
<context>
    <name>EVI3C_Device</name>
    <message>
        <source>Device Configuration</source>
        <translation>设备配置</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Device Type</source>
        <translation>设备类型</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>Static Address (h)</source>
        <translation>静态地址 (h)</translation>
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
    <name>EVI3C_EVParam</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>之前的设置已更改。
是否用默认值覆盖设置？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Customized EV Parameter:</source>
        <translation>自定义 EV 参数：</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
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
        <source>Time (When Communicating With I2C Legacy Devices)</source>
        <translation>时间 (与 I2C Legacy 设备通信时)</translation>
    </message>
    <message>
        <source>Time (Open Drain)</source>
        <translation>时间 (Open Drain)</translation>
    </message>
    <message>
        <source>Time (Push-Pull)</source>
        <translation>时间 (Push-Pull)</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>说明</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Working Voltage(V&lt;span style=&quot; vertical-align:sub;&quot;&gt;DD&lt;/span&gt;):&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;工作电压(V&lt;span style=&quot; vertical-align:sub;&quot;&gt;DD&lt;/span&gt;)：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Frame Filter:</source>
        <translation>帧过滤：</translation>
    </message>
    <message>
        <source>Write &amp; Read</source>
        <translation>写和读</translation>
    </message>
    <message>
        <source>Write Only</source>
        <translation>仅写</translation>
    </message>
    <message>
        <source>Read Only</source>
        <translation>仅读</translation>
    </message>
    <message>
        <source>Speed Mode</source>
        <translation>速度模式</translation>
    </message>
    <message>
        <source>Customized Speed</source>
        <translation>自定义速度</translation>
    </message>
    <message>
        <source> Kbps</source>
        <translation> Kbps</translation>
    </message>
    <message>
        <source>Bus Configuration</source>
        <translation>总线配置</translation>
    </message>
    <message>
        <source>Communicating with I2C Legacy Device</source>
        <translation>与 I2C Legacy 设备通信</translation>
    </message>
</context>
<context>
    <name>EVI3C_Trigger</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>数据包触发仅适用于 CH1~CH4(主设备)</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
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
        <translation>频率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVPDM_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>PDM Clock Speed: </source>
        <translation>PDM 时钟速度： </translation>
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
        <translation>频率</translation>
    </message>
    <message>
        <source>Time (Full-Speed Operations)</source>
        <translation>时间 (全速操作)</translation>
    </message>
    <message>
        <source>Time (Half-Speed Data Response Operations)</source>
        <translation>时间 (半速数据响应操作)</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVRFFE_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>SCLK:</source>
        <translation>SCLK:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>SDATA:</source>
        <translation>SDATA:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Frequency Range</source>
        <translation>频率范围</translation>
    </message>
    <message>
        <source>Standard Frequency Range (32 kHz - 26 MHz)</source>
        <translation>标准频率范围 (32 kHz - 26 MHz)</translation>
    </message>
    <message>
        <source>Standard Frequency Range - 1/2 Sub-Rate  (32 kHz - 13 MHz)</source>
        <translation>标准频率范围 - 1/2 Sub-Rate  (32 kHz - 13 MHz)</translation>
    </message>
    <message>
        <source>Extended Frequency Range (26 MHz - 52 MHz)</source>
        <translation>扩展频率范围 (26 MHz - 52 MHz)</translation>
    </message>
    <message>
        <source>Extended Frequency Range - 1/2 Sub-Rate (26 MHz - 39 MHz)</source>
        <translation>扩展频率范围 - 1/2 Sub-Rate (26 MHz - 39 MHz)</translation>
    </message>
    <message>
        <source>Test Point</source>
        <translation>测试点</translation>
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
        <translation>读操作</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读</translation>
    </message>
    <message>
        <source>sRead - Synchronous Read</source>
        <translation>sRead - 同步读</translation>
    </message>
</context>
<context>
    <name>EVRFFE_Trigger</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Command Sequence</source>
        <translation>命令序列</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Slave Address:</source>
        <translation>Slave 地址：</translation>
    </message>
    <message>
        <source>Register Address (Lower):</source>
        <translation>寄存器地址 (低)：</translation>
    </message>
    <message>
        <source>Register Address (Upper):</source>
        <translation>寄存器地址 (高)：</translation>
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
    <name>EVSMBUS_Decode</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Address Mode</source>
        <translation>地址模式</translation>
    </message>
    <message>
        <source>7-bit Addressing</source>
        <translation>7-bit 寻址</translation>
    </message>
    <message>
        <source>8-bit Addressing (Including R/W in Address)</source>
        <translation>8-bit 寻址 (地址含 R/W)</translation>
    </message>
    <message>
        <source>Startup Settings</source>
        <translation>启动设置</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>SMBUS CLK:</source>
        <translation>SMBUS CLK:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>SMBUS DAT:</source>
        <translation>SMBUS DAT:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>SMBus Specification:</source>
        <translation>SMBus 规范：</translation>
    </message>
    <message>
        <source>Selects the electrical timing and voltage thresholds used for validation.</source>
        <translation>选择验证所用的电气时序和电压阈值。</translation>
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
        <translation>自定义速度</translation>
    </message>
</context>
<context>
    <name>EVSMBUS_Trigger</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>数据包触发仅适用于 CH1~CH4(主设备)</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>触发设置</translation>
    </message>
    <message>
        <source>7-bit Address:</source>
        <translation>7-bit 地址：</translation>
    </message>
    <message>
        <source>Write/Read:</source>
        <translation>写/读：</translation>
    </message>
    <message>
        <source>7-bit Address</source>
        <translation>7-bit 地址</translation>
    </message>
    <message>
        <source>8-bit Address(Include R/W)</source>
        <translation>8-bit 地址(含 R/W)</translation>
    </message>
</context>
<context>
    <name>EVSPI_Decode</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Chip Select Edge</source>
        <translation>片选边沿</translation>
    </message>
    <message>
        <source>SDI Edge</source>
        <translation>SDI 边沿</translation>
    </message>
    <message>
        <source>SDO Edge</source>
        <translation>SDO 边沿</translation>
    </message>
    <message>
        <source>Frame Guard Time</source>
        <translation>帧保护时间</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>数据格式</translation>
    </message>
    <message>
        <source>Bit Order</source>
        <translation>位序</translation>
    </message>
    <message>
        <source>Word Size</source>
        <translation>字长</translation>
    </message>
    <message>
        <source> bits</source>
        <translation> bits</translation>
    </message>
    <message>
        <source>Data Valid From SCLK</source>
        <translation>SCLK 后数据有效</translation>
    </message>
    <message>
        <source>S/R Clock</source>
        <translation>S/R 时钟</translation>
    </message>
</context>
<context>
    <name>EVSPI_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVSPI_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <source>Clock Speed:</source>
        <translation>时钟速度：</translation>
    </message>
    <message>
        <source> kHz</source>
        <translation> kHz</translation>
    </message>
    <message>
        <source>Threshold Settings</source>
        <translation>阈值设置</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>Referenced Voltage Value (Rise/Fall Edge Only]):</source>
        <translation>参考电压值 (仅上升/下降沿])：</translation>
    </message>
    <message>
        <source>High Voltage Percent</source>
        <translation>高电压百分比</translation>
    </message>
    <message>
        <source>Low Voltage Percent</source>
        <translation>低电压百分比</translation>
    </message>
    <message>
        <source>Referenced Voltage Value:</source>
        <translation>参考电压值：</translation>
    </message>
</context>
<context>
    <name>EVSPI_Trigger</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>数据包触发仅适用于 CH1~CH4(主设备)</translation>
    </message>
    <message>
        <source>Trigger on</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Data Pin:</source>
        <translation>数据引脚：</translation>
    </message>
    <message>
        <source>Data Output Delay:</source>
        <translation>数据输出延迟：</translation>
    </message>
    <message>
        <source> ns</source>
        <translation> ns</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>数据</translation>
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
    <name>EVSPMI_Decode</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>4-wire SPI</source>
        <translation>4 线 SPI</translation>
    </message>
    <message>
        <source>Data Format</source>
        <translation>数据格式</translation>
    </message>
</context>
<context>
    <name>EVSPMI_EVParam</name>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVSPMI_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>SCLK:</source>
        <translation>SCLK:</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>SDATA:</source>
        <translation>SDATA:</translation>
    </message>
    <message>
        <source>Working Voltage(V&lt;sub&gt;DD&lt;/sub&gt;):</source>
        <translation>工作电压(V&lt;sub&gt;DD&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>设备</translation>
    </message>
    <message>
        <source>High Speed (HS) Device</source>
        <translation>High Speed (HS) 设备</translation>
    </message>
    <message>
        <source>Low Speed (LS) Device</source>
        <translation>Low Speed (LS) 设备</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>版本：</translation>
    </message>
    <message>
        <source>Analysis Scope</source>
        <translation>分析范围</translation>
    </message>
    <message>
        <source>Test Signals:</source>
        <translation>测试信号：</translation>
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
        <translation>仅显示 Slave 地址：</translation>
    </message>
    <message>
        <source>SA value:</source>
        <translation>SA 值：</translation>
    </message>
    <message>
        <source>Target Slave Address (SA)</source>
        <translation>目标 Slave 地址 (SA)</translation>
    </message>
    <message>
        <source>The address filter uses the command target SA, not the arbitration SA.</source>
        <translation>地址过滤使用命令的目标 SA，而不是仲裁 SA。</translation>
    </message>
    <message>
        <source>Only transactions for this target Slave Address are shown in Detail and HTML reports. Clear the check box to show all addresses.</source>
        <translation>详情和 HTML 报告只显示此目标 Slave 地址的事务。取消勾选即可显示所有地址。</translation>
    </message>
    <message>
        <source>Register value:</source>
        <translation>寄存器值：</translation>
    </message>
</context>
<context>
    <name>EVSPMI_Trigger</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Command Sequence</source>
        <translation>命令序列</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Slave Address:</source>
        <translation>Slave 地址：</translation>
    </message>
    <message>
        <source>Register Address:</source>
        <translation>寄存器地址：</translation>
    </message>
    <message>
        <source>Register Address (Upper):</source>
        <translation>寄存器地址 (高)：</translation>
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
    <name>EVSettings_UI</name>
    <message>
        <source>Electrical Validation</source>
        <translation>电气验证</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>General</source>
        <translation>常规</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解码</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>验证</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高级</translation>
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
        <translation>应用</translation>
    </message>
    <message>
        <source>Mirel EV Files</source>
        <translation>Mirel EV 文件</translation>
    </message>
    <message>
        <source>JSON Files</source>
        <translation>JSON 文件</translation>
    </message>
    <message>
        <source>Import EV Settings</source>
        <translation>导入 EV 设置</translation>
    </message>
    <message>
        <source>Load File Error</source>
        <translation>加载文件错误</translation>
    </message>
    <message>
        <source>File format Error!</source>
        <translation>文件格式错误！</translation>
    </message>
    <message>
        <source>Export EV Settings</source>
        <translation>导出 EV 设置</translation>
    </message>
    <message>
        <source>Unable to export the EV settings to &quot;%1&quot;.
%2</source>
        <translation>无法将 EV 设置导出到“%1”。
%2</translation>
    </message>
</context>
<context>
    <name>EVUART_Decode</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>之前的设置已更改。
是否用默认值覆盖设置？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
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
        <translation>数据位</translation>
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
        <source>Parity</source>
        <translation>奇偶校验</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Old</source>
        <translation>旧版</translation>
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
        <source>Stop Bits</source>
        <translation>停止位</translation>
    </message>
    <message>
        <source>MSB First</source>
        <translation>MSB First</translation>
    </message>
    <message>
        <source>Invert Bits</source>
        <translation>位反相</translation>
    </message>
    <message>
        <source>Report Size:</source>
        <translation>报告大小：</translation>
    </message>
</context>
<context>
    <name>EVUART_EVParam</name>
    <message>
        <source>Baud Rate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
</context>
<context>
    <name>EVUART_General</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Channel Settings</source>
        <translation>通道设置</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>数据：</translation>
    </message>
    <message>
        <source>Probe Settings:</source>
        <translation>探头设置：</translation>
    </message>
    <message>
        <source>Voltage High(V&lt;sub&gt;High&lt;/sub&gt;):</source>
        <translation>高电压(V&lt;sub&gt;High&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Voltage Low(V&lt;sub&gt;Low&lt;/sub&gt;):</source>
        <translation>低电压(V&lt;sub&gt;Low&lt;/sub&gt;)：</translation>
    </message>
    <message>
        <source>Sample Rate: </source>
        <translation>采样率： </translation>
    </message>
    <message>
        <source>Auto Detect</source>
        <translation>自动检测</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>波特率</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>The previous settings have been changed. 
Do you want to overwrite the settings to default?</source>
        <translation>之前的设置已更改。
是否用默认值覆盖设置？</translation>
    </message>
    <message>
        <source>Overwrite</source>
        <translation>覆盖</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Packet Trigger is only for CH1~CH4(Main Device)</source>
        <translation>数据包触发仅适用于 CH1~CH4(主设备)</translation>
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
        <source>Shortcut</source>
        <translation>快捷键</translation>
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
    <name>FFTReport</name>
    <message>
        <source>Frequence</source>
        <translation>频率</translation>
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
        <source>Device Infomation:</source>
        <translation>设备信息：</translation>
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
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>JxEVDetailDialog</name>
    <message>
        <source>Detail</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Detail Name:</source>
        <translation>详情名称：</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Volt</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>Save to CSV...</source>
        <translation>保存为 CSV...</translation>
    </message>
    <message>
        <source>Mark to exclude</source>
        <translation>标记为排除</translation>
    </message>
    <message>
        <source>Unmark</source>
        <translation>取消标记</translation>
    </message>
    <message>
        <source>Save EV Detail Report</source>
        <translation>保存 EV 详细报告</translation>
    </message>
    <message>
        <source>Failed to save the report to CSV.</source>
        <translation>无法将报告保存为 CSV。</translation>
    </message>
    <message>
        <source>Save EV Detail Report to CSV</source>
        <translation>将 EV 详细报告保存为 CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
</context>
<context>
    <name>JxEVHtmlReport</name>
    <message>
        <source>Save as Html</source>
        <translation>另存为 Html</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>报告标题</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Save Html as:</source>
        <translation>Html 保存为：</translation>
    </message>
    <message>
        <source>Uncombined</source>
        <translation>不合并</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>设置用户徽标</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他用户信息</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Electrical Validation Report</source>
        <translation>电气验证报告</translation>
    </message>
    <message>
        <source>Export Modified report (after Re-Analysis)</source>
        <translation>导出修改后的报告 (重新分析后)</translation>
    </message>
    <message>
        <source>Save as Html Report</source>
        <translation>另存为 Html 报告</translation>
    </message>
    <message>
        <source>Html Files(*.html)</source>
        <translation>Html 文件(*.html)</translation>
    </message>
    <message>
        <source>Load User Image</source>
        <translation>加载用户图片</translation>
    </message>
    <message>
        <source>JPEG File(*.jpg);;PNG File(*.png)</source>
        <translation>JPEG 文件(*.jpg);;PNG 文件(*.png)</translation>
    </message>
</context>
<context>
    <name>JxEVHtmlReport_Adv</name>
    <message>
        <source>Advance Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>User-Defined Name</source>
        <translation>用户定义名称</translation>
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
        <translation>设置</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation>选择：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
    <message>
        <source>User Defined Name:</source>
        <translation>用户定义名称：</translation>
    </message>
    <message>
        <source>Magnification Minimum Image:</source>
        <translation>最小放大图：</translation>
    </message>
    <message>
        <source>Magnification Maximum Image:</source>
        <translation>最大放大图：</translation>
    </message>
</context>
<context>
    <name>JxEVHtmlReport_Detail</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>报告标题</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Save Html as:</source>
        <translation>Html 保存为：</translation>
    </message>
    <message>
        <source>Uncombined</source>
        <translation>不合并</translation>
    </message>
    <message>
        <source>Combined</source>
        <translation>合并</translation>
    </message>
    <message>
        <source>Set User Logo</source>
        <translation>设置用户徽标</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他用户信息</translation>
    </message>
    <message>
        <source>Select Waveform: </source>
        <translation>选择波形： </translation>
    </message>
    <message>
        <source>Enter Numbers 1,2-5,6</source>
        <translation>输入编号 1,2-5,6</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Select Pass</source>
        <translation>选择通过</translation>
    </message>
    <message>
        <source>Select Fail</source>
        <translation>选择失败</translation>
    </message>
    <message>
        <source>Save as Html Report</source>
        <translation>另存为 Html 报告</translation>
    </message>
    <message>
        <source>Html Files(*.html)</source>
        <translation>Html 文件(*.html)</translation>
    </message>
    <message>
        <source>Load User Logo</source>
        <translation>加载用户徽标</translation>
    </message>
    <message>
        <source>Image(*.jpg *.png)</source>
        <translation>图片(*.jpg *.png)</translation>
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
        <translation>将电源时序另存为 Html </translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>浏览</translation>
    </message>
    <message>
        <source>Report Title</source>
        <translation>报告标题</translation>
    </message>
    <message>
        <source>Power Sequence Report</source>
        <translation>电源时序报告</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Save Html as:</source>
        <translation>Html 保存为：</translation>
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
        <source>Set User Logo</source>
        <translation>设置用户徽标</translation>
    </message>
    <message>
        <source>Include all waveform</source>
        <translation>包含所有波形</translation>
    </message>
    <message>
        <source>Save Range</source>
        <translation>保存范围</translation>
    </message>
    <message>
        <source>All Acquisition Waveform</source>
        <translation>所有采集波形</translation>
    </message>
    <message>
        <source>Select Acquisition Waveform (ex: 1,3,4~7,8):</source>
        <translation>选择采集波形 (例：1,3,4~7,8)：</translation>
    </message>
    <message>
        <source>Additional User Info</source>
        <translation>其他用户信息</translation>
    </message>
    <message>
        <source>Advance</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>选择目录</translation>
    </message>
    <message>
        <source>Load User Image</source>
        <translation>加载用户图片</translation>
    </message>
    <message>
        <source>JPEG File(*.jpg);;PNG File(*.png)</source>
        <translation>JPEG 文件(*.jpg);;PNG 文件(*.png)</translation>
    </message>
    <message>
        <source>Range Error</source>
        <translation>范围错误</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Invalid Input Range: Extra &quot;~&quot; Symbol </source>
        <translation>输入范围无效：多余的“~”符号 </translation>
    </message>
    <message>
        <source>Invalid Input Range: Symbol Invalid</source>
        <translation>输入范围无效：符号无效</translation>
    </message>
    <message>
        <source>Invalid Input Range: Out of Range</source>
        <translation>输入范围无效：超出范围</translation>
    </message>
    <message>
        <source>Test Instrument Model</source>
        <translation>测试仪器型号</translation>
    </message>
    <message>
        <source>Test Instruments Serial Number</source>
        <translation>测试仪器序列号</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>测试日期</translation>
    </message>
    <message>
        <source>S/W Version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Reference File Name</source>
        <translation>参考文件名</translation>
    </message>
    <message>
        <source>Waveform Index</source>
        <translation>波形索引</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>说明：</translation>
    </message>
</context>
<context>
    <name>JxPwrSeqHtmlReportDlg_Adv</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Magnification</source>
        <translation>放大倍率</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Select:</source>
        <translation>选择：</translation>
    </message>
    <message>
        <source>Magnification of Image:</source>
        <translation>图片放大倍率：</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>应用</translation>
    </message>
</context>
<context>
    <name>JxSaveLoadWaitDlg</name>
    <message>
        <source>Processing...</source>
        <translation>处理中...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Saving</source>
        <translation>保存中</translation>
    </message>
    <message>
        <source>Loading</source>
        <translation>加载中</translation>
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
    <name>LaChSetting</name>
    <message>
        <source>Digital Channel Settings</source>
        <translation>数字通道设置</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>Display Value Type</source>
        <translation>显示数值类型</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Group Bus</source>
        <translation>组总线</translation>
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
    <name>MINILED_TrigObjWidget</name>
    <message>
        <source>Command (LE high)</source>
        <translation>命令 (LE high)</translation>
    </message>
    <message>
        <source>DCLK edge count</source>
        <translation>DCLK 边沿数</translation>
    </message>
    <message>
        <source>Data (LE low)</source>
        <translation>数据 (LE low)</translation>
    </message>
    <message>
        <source>Word size</source>
        <translation>字长</translation>
    </message>
    <message>
        <source>bits</source>
        <translation>bits</translation>
    </message>
    <message>
        <source>Data Shift</source>
        <translation>数据移位</translation>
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
        <translation>数据</translation>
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
        <translation>选项 (GCLK)</translation>
    </message>
    <message>
        <source>Magnification</source>
        <translation>放大倍率</translation>
    </message>
    <message>
        <source>Latch data</source>
        <translation>锁存数据</translation>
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
        <source>DDR mode</source>
        <translation>DDR 模式</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>采样点</translation>
    </message>
    <message>
        <source>Simple Trigger</source>
        <translation>简单触发</translation>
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
    <name>MainWindow</name>
    <message>
        <source>Open File</source>
        <translation>打开文件</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Auto Save</source>
        <translation>自动保存</translation>
    </message>
    <message>
        <source>Online Update</source>
        <translation>在线更新</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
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
        <source>Font
Settings</source>
        <translation>字体
设置</translation>
    </message>
    <message>
        <source>File / Settings</source>
        <translation>文件 / 设置</translation>
    </message>
    <message>
        <source>Draw Type</source>
        <translation>绘图方式</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>线</translation>
    </message>
    <message>
        <source>Interpolation</source>
        <translation>插值</translation>
    </message>
    <message>
        <source>Sin(x)/x</source>
        <translation>Sin(x)/x</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Reference Waveform</source>
        <translation>参考波形</translation>
    </message>
    <message>
        <source>Open Reference Waveform File</source>
        <translation>打开参考波形文件</translation>
    </message>
    <message>
        <source>Open REF</source>
        <translation>打开 REF</translation>
    </message>
    <message>
        <source>Zoom View</source>
        <translation>缩放视图</translation>
    </message>
    <message>
        <source>Display</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Math</source>
        <translation>数学运算</translation>
    </message>
    <message>
        <source>Decode</source>
        <translation>解码</translation>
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
        <translation>测量</translation>
    </message>
    <message>
        <source>Timing Sequence Analysis</source>
        <translation>时序分析</translation>
    </message>
    <message>
        <source>Timing Sequence
Analysis</source>
        <translation>时序
分析</translation>
    </message>
    <message>
        <source>Measurement &amp;&amp; Analysis</source>
        <translation>测量与分析</translation>
    </message>
    <message>
        <source>Measurement &amp; Analysis</source>
        <translation>测量与分析</translation>
    </message>
    <message>
        <source>Electrical Validation</source>
        <translation>电气验证</translation>
    </message>
    <message>
        <source>Electrical
Validation</source>
        <translation>电气
验证</translation>
    </message>
    <message>
        <source>Open EV File</source>
        <translation>打开 EV 文件</translation>
    </message>
    <message>
        <source>Open
EV File</source>
        <translation>打开
EV 文件</translation>
    </message>
    <message>
        <source>Load EVWorkFile.bin capture log and replay each record through EV decode</source>
        <translation>加载 EVWorkFile.bin 采集记录，并通过 EV 解码回放每条记录</translation>
    </message>
    <message>
        <source>Replay
Capture</source>
        <translation>回放
采集</translation>
    </message>
    <message>
        <source>Tracking</source>
        <translation>跟踪</translation>
    </message>
    <message>
        <source>Independent</source>
        <translation>独立</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Horizontal Info.</source>
        <translation>水平信息</translation>
    </message>
    <message>
        <source>Vertical Info.</source>
        <translation>垂直信息</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>光标</translation>
    </message>
    <message>
        <source>Target Channel</source>
        <translation>目标通道</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Clock Source</source>
        <translation>时钟源</translation>
    </message>
    <message>
        <source>Acquisition Mode</source>
        <translation>采集模式</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>采样</translation>
    </message>
    <message>
        <source>ADC Bits</source>
        <translation>ADC 位数</translation>
    </message>
    <message>
        <source>8 bits</source>
        <translation>8 bits</translation>
    </message>
    <message>
        <source>Roll Mode</source>
        <translation>滚动模式</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Acquire</source>
        <translation>采集</translation>
    </message>
    <message>
        <source>Self Test</source>
        <translation>自检</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校准</translation>
    </message>
    <message>
        <source>Trigger Launcher</source>
        <translation>触发启动器</translation>
    </message>
    <message>
        <source>JxVISA Manager</source>
        <translation>JxVISA 管理器</translation>
    </message>
    <message>
        <source>JxVISA
Manager</source>
        <translation>JxVISA
管理器</translation>
    </message>
    <message>
        <source>Pass/Fail</source>
        <translation>通过/失败</translation>
    </message>
    <message>
        <source>Logger</source>
        <translation>记录器</translation>
    </message>
    <message>
        <source>Utility</source>
        <translation>工具</translation>
    </message>
    <message>
        <source>Demo Signals</source>
        <translation>演示信号</translation>
    </message>
    <message>
        <source>Signals</source>
        <translation>信号</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>演示</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>Sample Rate</source>
        <translation>采样率</translation>
    </message>
    <message>
        <source>Rec. Length</source>
        <translation>记录长度</translation>
    </message>
    <message>
        <source>Horz. Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Time Div</source>
        <translation>时基</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>触发</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>阈值</translation>
    </message>
    <message>
        <source>Threshold B</source>
        <translation>阈值 B</translation>
    </message>
    <message>
        <source>Source B</source>
        <translation>信源 B</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>信源</translation>
    </message>
    <message>
        <source>Rising</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Scan Line</source>
        <translation>扫描线</translation>
    </message>
    <message>
        <source>Trigger On</source>
        <translation>触发于</translation>
    </message>
    <message>
        <source>Width Time</source>
        <translation>宽度时间</translation>
    </message>
    <message>
        <source>Slope</source>
        <translation>斜率</translation>
    </message>
    <message>
        <source>Event Count</source>
        <translation>事件计数</translation>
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
        <translation>CH4 阈值 </translation>
    </message>
    <message>
        <source>When Pattern</source>
        <translation>当码型</translation>
    </message>
    <message>
        <source>1.6 V</source>
        <translation>1.6 V</translation>
    </message>
    <message>
        <source>CH2 Threshold </source>
        <translation>CH2 阈值 </translation>
    </message>
    <message>
        <source>CH1 Threshold </source>
        <translation>CH1 阈值 </translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>进入</translation>
    </message>
    <message>
        <source>CH3 Threshold </source>
        <translation>CH3 阈值 </translation>
    </message>
    <message>
        <source>&gt; Time</source>
        <translation>&gt; 时间</translation>
    </message>
    <message>
        <source>0 ns</source>
        <translation>0 ns</translation>
    </message>
    <message>
        <source>Trigger Point</source>
        <translation>触发点</translation>
    </message>
    <message>
        <source>Pattern exits</source>
        <translation>码型退出</translation>
    </message>
    <message>
        <source>&lt; Time</source>
        <translation>&lt; 时间</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>模式</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>more...</source>
        <translation>更多...</translation>
    </message>
    <message>
        <source>Edge</source>
        <translation>边沿</translation>
    </message>
    <message>
        <source>Trigger Settings</source>
        <translation>触发设置</translation>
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
        <translation>测量</translation>
    </message>
    <message>
        <source>Digital Channels</source>
        <translation>数字通道</translation>
    </message>
    <message>
        <source>Digital</source>
        <translation>数字</translation>
    </message>
    <message>
        <source>Stop conditions</source>
        <translation>停止条件</translation>
    </message>
    <message>
        <source>Stop when acquired</source>
        <translation>采集次数达到时停止</translation>
    </message>
    <message>
        <source>time(s)</source>
        <translation>次</translation>
    </message>
    <message>
        <source>Stop when Result Fail &gt;</source>
        <translation>失败次数 &gt; 时停止</translation>
    </message>
    <message>
        <source>Information:</source>
        <translation>信息：</translation>
    </message>
    <message>
        <source>---</source>
        <translation>---</translation>
    </message>
    <message>
        <source>First Waveform</source>
        <translation>第一个波形</translation>
    </message>
    <message>
        <source>&lt;&lt;</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>Previous Waveform</source>
        <translation>上一个波形</translation>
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
        <translation>下一个波形</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Last Waveform</source>
        <translation>最后一个波形</translation>
    </message>
    <message>
        <source>&gt;&gt;</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>Clear EV Result</source>
        <translation>清除 EV 结果</translation>
    </message>
    <message>
        <source>Clear Validation Result</source>
        <translation>清除验证结果</translation>
    </message>
    <message>
        <source>Save EV HTML Report</source>
        <translation>保存 EV HTML 报告</translation>
    </message>
    <message>
        <source>Save HTML</source>
        <translation>保存 HTML</translation>
    </message>
    <message>
        <source>Save Detail</source>
        <translation>保存详细信息</translation>
    </message>
    <message>
        <source>Save EV Project</source>
        <translation>保存 EV 工程</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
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
        <translation>应用</translation>
    </message>
    <message>
        <source>EV Settings</source>
        <translation>EV 设置</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>EV Exclude List - open the side panel listing right-clicked points to exclude on next Re-Analysis</source>
        <translation>EV 排除列表 - 打开侧边面板，列出右键选中、将在下次重新分析时排除的点</translation>
    </message>
    <message>
        <source>Exclude List</source>
        <translation>排除列表</translation>
    </message>
    <message>
        <source>Import Settings</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Preparing Environment</source>
        <translation>正在准备环境</translation>
    </message>
    <message>
        <source>Loading Environment Settings</source>
        <translation>正在加载环境设置</translation>
    </message>
    <message>
        <source>Detecting H/W Connection</source>
        <translation>正在检测硬件连接</translation>
    </message>
    <message>
        <source>Initializing H/W</source>
        <translation>正在初始化硬件</translation>
    </message>
    <message>
        <source>Initializing Environment Components</source>
        <translation>正在初始化环境组件</translation>
    </message>
    <message>
        <source>USB connection</source>
        <translation>USB 连接</translation>
    </message>
    <message>
        <source>For the best experience, please use a USB 3.0 cable and port.</source>
        <translation>为获得最佳体验，请使用 USB 3.0 线缆和端口。</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Another</source>
        <translation>检测到另一个</translation>
    </message>
    <message>
        <source>process detected, this program will continue in DEMO mode to avoid device ownership conflict!</source>
        <translation>进程，为避免设备所有权冲突，本程序将以演示模式继续运行！</translation>
    </message>
    <message>
        <source>Demo Mode</source>
        <translation>演示模式</translation>
    </message>
    <message>
        <source>Instrument not found, this program will continue in DEMO mode</source>
        <translation>未找到仪器，本程序将以演示模式继续运行</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Unable to connect to the selected device(s)</source>
        <translation>无法连接所选的设备</translation>
    </message>
    <message>
        <source>Program terminated</source>
        <translation>程序已终止</translation>
    </message>
    <message>
        <source>Calibration data corrupted, please restore calibration data back to factory settings to solve this issue, if the problem still exist, please contact your local distributor for further information</source>
        <translation>校准数据已损坏，请将校准数据恢复为出厂设置以解决此问题；如果问题仍然存在，请联系当地经销商获取更多信息</translation>
    </message>
    <message>
        <source>Loading Last User Settings....</source>
        <translation>正在加载上次的用户设置....</translation>
    </message>
    <message>
        <source>Infinite</source>
        <translation>无限</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开启</translation>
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
        <translation>线性</translation>
    </message>
    <message>
        <source>Dot</source>
        <translation>点</translation>
    </message>
    <message>
        <source>High Update Rate Mode</source>
        <translation>高刷新率模式</translation>
    </message>
    <message>
        <source>The following settings are changed by enabling the High Update Rate mode:</source>
        <translation>启用高刷新率模式后，以下设置已更改：</translation>
    </message>
    <message>
        <source>The following settings are restored to previous settings:</source>
        <translation>以下设置已恢复为之前的设置：</translation>
    </message>
    <message>
        <source>Settings changed</source>
        <translation>设置已更改</translation>
    </message>
    <message>
        <source>Horizontal Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>Record Length</source>
        <translation>记录长度</translation>
    </message>
    <message>
        <source>Trigger Type</source>
        <translation>触发类型</translation>
    </message>
    <message>
        <source>Digital Channel</source>
        <translation>数字通道</translation>
    </message>
    <message>
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
    </message>
    <message>
        <source>Vertical</source>
        <translation>垂直</translation>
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
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Mirel EV Files</source>
        <translation>Mirel EV 文件</translation>
    </message>
    <message>
        <source>JSON Files</source>
        <translation>JSON 文件</translation>
    </message>
    <message>
        <source>Select EV File</source>
        <translation>选择 EV 文件</translation>
    </message>
    <message>
        <source>Unable to load the selected file!</source>
        <translation>无法加载所选的文件！</translation>
    </message>
    <message>
        <source>Invalid EV Value</source>
        <translation>无效的 EV 值</translation>
    </message>
    <message>
        <source>EV settings channel value is invalid</source>
        <translation>EV 设置的通道值无效</translation>
    </message>
    <message>
        <source>These EV settings are for %1,
which the EV settings wizard cannot show.
Replace them with new settings for another bus?</source>
        <translation>这些 EV 设置属于 %1，
EV 设置向导无法显示。
是否用其他总线的新设置替换它们？</translation>
    </message>
    <message>
        <source>Exit Software</source>
        <translation>退出软件</translation>
    </message>
    <message>
        <source>Input F/W Debug</source>
        <translation>输入 F/W 调试</translation>
    </message>
    <message>
        <source>Input 32bit value (Hex)</source>
        <translation>输入 32 位值 (十六进制)</translation>
    </message>
    <message>
        <source>Exclude List (0)</source>
        <translation>排除列表 (0)</translation>
    </message>
    <message>
        <source>Tab %1 (stale)</source>
        <translation>标签页 %1 (已过期)</translation>
    </message>
    <message>
        <source>Exclude List (%1)</source>
        <translation>排除列表 (%1)</translation>
    </message>
    <message>
        <source>Re-Analysis</source>
        <translation>重新分析</translation>
    </message>
    <message>
        <source>DSO / EV Files</source>
        <translation>DSO / EV 文件</translation>
    </message>
    <message>
        <source>DSO Files</source>
        <translation>DSO 文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>File format invalid!</source>
        <translation>文件格式无效！</translation>
    </message>
    <message>
        <source>This file was saved by Mirel ZUV (Logic Analyzer / Protocol Analyzer).</source>
        <translation>此文件由 Mirel ZUV (逻辑分析仪 / 协议分析仪) 保存。</translation>
    </message>
    <message>
        <source>This file was saved by software with higher version, please update the software to open this file.</source>
        <translation>此文件由更高版本的软件保存，请更新软件后再打开此文件。</translation>
    </message>
    <message>
        <source>The file may be corrupted, truncated, or in an unexpected format, please contact your file provider.</source>
        <translation>文件可能已损坏、被截断或格式不符，请联系文件提供者。</translation>
    </message>
    <message>
        <source>Unable to open new file since there are too many subwindows.</source>
        <translation>子窗口过多，无法打开新文件。</translation>
    </message>
    <message>
        <source>Unknown Error!</source>
        <translation>未知错误！</translation>
    </message>
    <message>
        <source>File Load Error</source>
        <translation>文件加载错误</translation>
    </message>
    <message>
        <source>Acquisition Count: %1
Fail Count: %2</source>
        <translation>采集次数：%1
失败次数：%2</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>To Center</source>
        <translation>居中</translation>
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
        <translation>峰值检测</translation>
    </message>
    <message>
        <source>High Resolution</source>
        <translation>高分辨率</translation>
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
        <translation>包络</translation>
    </message>
    <message>
        <source>HiRes</source>
        <translation>高分辨</translation>
    </message>
    <message>
        <source>ADC Resolution</source>
        <translation>ADC 分辨率</translation>
    </message>
    <message>
        <source>ADC resolution is limited to 8 and 12 bits when digital channels are enabled</source>
        <translation>启用数字通道时，ADC 分辨率仅限 8 和 12 bits</translation>
    </message>
    <message>
        <source>ADC resolution is limited to 8 bits in High Update Rate mode</source>
        <translation>高刷新率模式下 ADC 分辨率仅限 8 bits</translation>
    </message>
    <message>
        <source>Please input sample rate (range from %1 to %2)</source>
        <translation>请输入采样率 (范围 %1 到 %2)</translation>
    </message>
    <message>
        <source>Sample Rate Settings</source>
        <translation>采样率设置</translation>
    </message>
    <message>
        <source>Input sample rate is invalid</source>
        <translation>输入的采样率无效</translation>
    </message>
    <message>
        <source>Please input record length (range from %1 to %2)</source>
        <translation>请输入记录长度 (范围 %1 到 %2)</translation>
    </message>
    <message>
        <source>Record Length Settings</source>
        <translation>记录长度设置</translation>
    </message>
    <message>
        <source>Input record length is invalid</source>
        <translation>输入的记录长度无效</translation>
    </message>
    <message>
        <source>Please input time div (Range from %1 to %2)</source>
        <translation>请输入时基 (范围 %1 到 %2)</translation>
    </message>
    <message>
        <source>Time Division Settings</source>
        <translation>时基设置</translation>
    </message>
    <message>
        <source>Input time division is invalid</source>
        <translation>输入的时基无效</translation>
    </message>
    <message>
        <source>Please input horizontal position (range from %1 to %2)</source>
        <translation>请输入水平位置 (范围 %1 到 %2)</translation>
    </message>
    <message>
        <source>Horizontal Position Settings</source>
        <translation>水平位置设置</translation>
    </message>
    <message>
        <source>untitled</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program? All unsaved changes will be lost.</source>
        <translation>确定要退出程序吗？所有未保存的更改都将丢失。</translation>
    </message>
    <message>
        <source>Are you sure you want to exit the program?</source>
        <translation>确定要退出程序吗？</translation>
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
        <source>And</source>
        <translation>And</translation>
    </message>
    <message>
        <source>Nand</source>
        <translation>Nand</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>超时</translation>
    </message>
    <message>
        <source>Comma Separated Values Files</source>
        <translation>逗号分隔值文件</translation>
    </message>
    <message>
        <source>Text Files</source>
        <translation>文本文件</translation>
    </message>
    <message>
        <source>Select Timing Check Config File</source>
        <translation>选择时序检查配置文件</translation>
    </message>
    <message>
        <source>Test Overview</source>
        <translation>测试概览</translation>
    </message>
    <message>
        <source>Spec. Overview</source>
        <translation>规格概览</translation>
    </message>
    <message>
        <source>Test Detail</source>
        <translation>测试详情</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>显示</translation>
    </message>
    <message>
        <source>Test Instrument Model</source>
        <translation>测试仪器型号</translation>
    </message>
    <message>
        <source>Test Instruments Serial Number</source>
        <translation>测试仪器序列号</translation>
    </message>
    <message>
        <source>Test Date</source>
        <translation>测试日期</translation>
    </message>
    <message>
        <source>S/W Version</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>协议</translation>
    </message>
    <message>
        <source>Not Support</source>
        <translation>不支持</translation>
    </message>
    <message>
        <source>Report Type Not Support</source>
        <translation>不支持的报告类型</translation>
    </message>
    <message>
        <source>[Modified - not original]</source>
        <translation>[已修改 - 非原始数据]</translation>
    </message>
    <message>
        <source>Save EV Report</source>
        <translation>保存 EV 报告</translation>
    </message>
    <message>
        <source>No EV report data to export.</source>
        <translation>没有可导出的 EV 报告数据。</translation>
    </message>
    <message>
        <source>Margin Max</source>
        <translation>最大裕量</translation>
    </message>
    <message>
        <source>Margin Min</source>
        <translation>最小裕量</translation>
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
        <translation>标准差</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>次数</translation>
    </message>
    <message>
        <source>Save as Html Report Process</source>
        <translation>正在保存 Html 报告</translation>
    </message>
    <message>
        <source>Auto setting...Please wait...
Or press stop button to stop auto set</source>
        <translation>自动设置中...请稍候...
或按停止按钮停止自动设置</translation>
    </message>
    <message>
        <source>Restore Default Settings</source>
        <translation>恢复默认设置</translation>
    </message>
    <message>
        <source>Do you wish to restore all settings to default settings</source>
        <translation>是否将所有设置恢复为默认设置</translation>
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
        <translation>校准参数在容差范围内。</translation>
    </message>
    <message>
        <source>The calibration parameters are out of tolerance.</source>
        <translation>校准参数超出容差范围。</translation>
    </message>
    <message>
        <source>File saving failed. Please check your permission or close the opening file</source>
        <translation>文件保存失败，请检查权限或关闭已打开的文件</translation>
    </message>
    <message>
        <source>Select Save File Path</source>
        <translation>选择保存路径</translation>
    </message>
    <message>
        <source>Signal path compensation (SPC)</source>
        <translation>信号路径补偿 (SPC)</translation>
    </message>
    <message>
        <source>ADC Fine Gain compensation</source>
        <translation>ADC 精细增益补偿</translation>
    </message>
    <message>
        <source>Restore to factory settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Pod</source>
        <translation>Pod</translation>
    </message>
    <message>
        <source>Ext Clock</source>
        <translation>外部时钟</translation>
    </message>
    <message>
        <source>Re-Analysis Mode</source>
        <translation>重新分析模式</translation>
    </message>
    <message>
        <source>Modified - not original</source>
        <translation>已修改 - 非原始数据</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Runt</source>
        <translation>欠幅</translation>
    </message>
    <message>
        <source>Pattern / State</source>
        <translation>码型 / 状态</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>跳变</translation>
    </message>
    <message>
        <source>Setup / Hold</source>
        <translation>Setup / Hold</translation>
    </message>
    <message>
        <source>B-Trigger</source>
        <translation>B 触发</translation>
    </message>
    <message>
        <source>B-Event</source>
        <translation>B 事件</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>窗口</translation>
    </message>
    <message>
        <source>Edge (LA)</source>
        <translation>边沿 (LA)</translation>
    </message>
    <message>
        <source>Source From DSO</source>
        <translation>信源：DSO</translation>
    </message>
    <message>
        <source>Source From LA</source>
        <translation>信源：LA</translation>
    </message>
    <message>
        <source>LA POD Not Connected!</source>
        <translation>LA POD 未连接！</translation>
    </message>
    <message>
        <source>To receive trigger signal from LA POD, the Digital channels must be enabled</source>
        <translation>要接收 LA POD 的触发信号，必须启用数字通道</translation>
    </message>
    <message>
        <source>Do you wish to enable the digital channels and switch to ZUV mode</source>
        <translation>是否启用数字通道并切换到 ZUV 模式</translation>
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
        <translation>下降沿</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>双沿</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>场</translation>
    </message>
    <message>
        <source>Odd Field</source>
        <translation>奇数场</translation>
    </message>
    <message>
        <source>Even Field</source>
        <translation>偶数场</translation>
    </message>
    <message>
        <source>B after A</source>
        <translation>A 之后的 B</translation>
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
        <translation>需要设备</translation>
    </message>
    <message>
        <source>EV analysis requires a connected DSO device.
Without a device, the analysis cannot be run or re-run, even on imported waveforms.
Saved EV files can still be opened for viewing.</source>
        <translation>EV 分析需要连接 DSO 设备。
没有设备时无法运行或重新运行分析，即使是导入的波形也一样。
已保存的 EV 文件仍可打开查看。</translation>
    </message>
    <message>
        <source>Validation Not Available</source>
        <translation>无法进行验证</translation>
    </message>
    <message>
        <source>No electrical-validation test is available for %1.
The run is not started.</source>
        <translation>%1 没有可用的电气验证测试。
未开始运行。</translation>
    </message>
    <message>
        <source>Stopping - waiting for background analysis to finish...</source>
        <translation>正在停止 - 等待后台分析完成...</translation>
    </message>
    <message>
        <source>Stopping...</source>
        <translation>正在停止...</translation>
    </message>
    <message>
        <source>All unsaved result will be lost when start new EV analysis, do you wish to save current EV result?</source>
        <translation>开始新的 EV 分析时，所有未保存的结果都将丢失，是否保存当前的 EV 结果？</translation>
    </message>
    <message>
        <source>Exit Electrical Validation</source>
        <translation>退出电气验证</translation>
    </message>
    <message>
        <source>Select EV Capture Log</source>
        <translation>选择 EV 采集记录</translation>
    </message>
    <message>
        <source>EV Capture Log (*.bin);;All Files (*)</source>
        <translation>EV 采集记录 (*.bin);;所有文件 (*)</translation>
    </message>
    <message>
        <source>Unable to open the selected file!</source>
        <translation>无法打开所选的文件！</translation>
    </message>
    <message>
        <source>Invalid or unsupported EV Capture Log file.</source>
        <translation>EV 采集记录文件无效或不受支持。</translation>
    </message>
    <message>
        <source>Replaying EV capture log...</source>
        <translation>正在回放 EV 采集记录...</translation>
    </message>
    <message>
        <source>Processing...</source>
        <translation>处理中...</translation>
    </message>
    <message>
        <source>Decoding record %1 (%2%)...</source>
        <translation>正在解码记录 %1 (%2%)...</translation>
    </message>
    <message>
        <source>Refreshing reports...</source>
        <translation>正在刷新报告...</translation>
    </message>
    <message>
        <source>Updating panel state...</source>
        <translation>正在更新面板状态...</translation>
    </message>
    <message>
        <source>Repainting waveform...</source>
        <translation>正在重绘波形...</translation>
    </message>
    <message>
        <source>Resuming display...</source>
        <translation>正在恢复显示...</translation>
    </message>
    <message>
        <source>Replay Canceled</source>
        <translation>回放已取消</translation>
    </message>
    <message>
        <source>Replay Complete</source>
        <translation>回放完成</translation>
    </message>
    <message>
        <source>Records read: %1
Records decoded: %2
Cached for browsing: %3
Skipped (protocol switch failed): %4

Use the wave-browse spinner to navigate each replayed waveform; Detail panel will update for the selected wave.
To re-decode with different thresholds, open the EV Settings dialog and click Apply -- this file stays loaded until you exit EV mode.</source>
        <translation>已读取记录：%1
已解码记录：%2
已缓存供浏览：%3
已跳过 (切换协议失败)：%4

使用波形浏览微调框逐一查看回放的波形；详情面板会随所选波形更新。
如需以不同的阈值重新解码，请打开 EV 设置对话框并点击“应用”-- 此文件会保持加载，直到退出 EV 模式。</translation>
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
        <translation>直流电压</translation>
    </message>
    <message>
        <source>Compensating Signal Path</source>
        <translation>正在补偿信号路径</translation>
    </message>
    <message>
        <source>Compensating ADC Fine Gain</source>
        <translation>正在补偿 ADC 精细增益</translation>
    </message>
    <message>
        <source>Please wait</source>
        <translation>请稍候</translation>
    </message>
    <message>
        <source>Or press stop button to stop compensation.</source>
        <translation>或按停止按钮停止补偿。</translation>
    </message>
    <message>
        <source>Restore Factory Settings</source>
        <translation>恢复出厂设置</translation>
    </message>
    <message>
        <source>Do you wish to discard all user calibration data and restore to factory settings</source>
        <translation>是否放弃所有用户校准数据并恢复为出厂设置</translation>
    </message>
    <message>
        <source>Factory settings</source>
        <translation>出厂设置</translation>
    </message>
    <message>
        <source>Factory settings restored successfully</source>
        <translation>已成功恢复出厂设置</translation>
    </message>
    <message>
        <source>Factory settings Error</source>
        <translation>出厂设置错误</translation>
    </message>
    <message>
        <source>Unable to load factory settings from device</source>
        <translation>无法从设备加载出厂设置</translation>
    </message>
    <message>
        <source>(%1 bits @ %2 Ch, Max %3)</source>
        <translation>(%1 位 @ %2 通道, 最大 %3)</translation>
    </message>
</context>
<context>
    <name>MeasHeaderProxy</name>
    <message>
        <source>Type</source>
        <translation>类型</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>当前值</translation>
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
        <translation>标准差</translation>
    </message>
    <message>
        <source>Ref. Counter</source>
        <translation>参考计数</translation>
    </message>
    <message>
        <source>Acq. Counter</source>
        <translation>采集计数</translation>
    </message>
    <message>
        <source>Ref. Count</source>
        <translation>参考计数</translation>
    </message>
    <message>
        <source>Acq. Count</source>
        <translation>采集计数</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>频率</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>周期</translation>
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
        <translation>峰峰值</translation>
    </message>
    <message>
        <source>VAmplitude</source>
        <translation>幅值</translation>
    </message>
    <message>
        <source>VMid</source>
        <translation>中间值</translation>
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
        <translation>正占空比</translation>
    </message>
    <message>
        <source>Low Duty</source>
        <translation>负占空比</translation>
    </message>
    <message>
        <source>High Period</source>
        <translation>正脉宽</translation>
    </message>
    <message>
        <source>Low Period</source>
        <translation>负脉宽</translation>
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
        <source>+Overshoot</source>
        <translation>正过冲</translation>
    </message>
    <message>
        <source>-Overshoot</source>
        <translation>负过冲</translation>
    </message>
    <message>
        <source>Cycle Vrms</source>
        <translation>周期均方根值</translation>
    </message>
    <message>
        <source>Cycle VMean</source>
        <translation>周期平均值</translation>
    </message>
    <message>
        <source>Delay</source>
        <translation>延迟</translation>
    </message>
    <message>
        <source>Rise Preshoot</source>
        <translation>上升预冲</translation>
    </message>
    <message>
        <source>Fall Preshoot</source>
        <translation>下降预冲</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>相位</translation>
    </message>
    <message>
        <source>Edge Count</source>
        <translation>边沿计数</translation>
    </message>
    <message>
        <source>Pulse High Count</source>
        <translation>正脉冲计数</translation>
    </message>
    <message>
        <source>Pulse Low Count</source>
        <translation>负脉冲计数</translation>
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
        <translation>边沿: %1</translation>
    </message>
    <message>
        <source>Rise</source>
        <translation>上升沿</translation>
    </message>
    <message>
        <source>Fall</source>
        <translation>下降沿</translation>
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
    <name>OpenRefChDlg</name>
    <message>
        <source>REF %1</source>
        <translation>REF %1</translation>
    </message>
    <message>
        <source>Open File for REF</source>
        <translation>打开文件作为 REF</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>加载设置</translation>
    </message>
    <message>
        <source>Source Channel</source>
        <translation>源通道</translation>
    </message>
    <message>
        <source>Destination REF</source>
        <translation>目标 REF</translation>
    </message>
    <message>
        <source>Load File</source>
        <translation>加载文件</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>Unable to open EV file as REF</source>
        <translation>无法将 EV 文件打开为 REF</translation>
    </message>
    <message>
        <source>CH %1</source>
        <translation>CH %1</translation>
    </message>
    <message>
        <source>File Size</source>
        <translation>文件大小</translation>
    </message>
    <message>
        <source>Record Length</source>
        <translation>记录长度</translation>
    </message>
    <message>
        <source>Channel Available</source>
        <translation>可用通道</translation>
    </message>
    <message>
        <source>File not exist</source>
        <translation>文件不存在</translation>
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
    <name>PowerSeqSettingsImport</name>
    <message>
        <source>Unable to process settings at line %1!
&quot;%2&quot;</source>
        <translation>无法处理第 %1 行的设置！
“%2”</translation>
    </message>
    <message>
        <source>Can&apos;t open file!</source>
        <translation>无法打开文件！</translation>
    </message>
    <message>
        <source>Unable to process settings at line %1!
&quot;%2&quot;<byte value="xd"/>
Channel name is duplicated!</source>
        <translation>无法处理第 %1 行的设置！
“%2”</translation>
    </message>
    <message>
        <source>Format Error!</source>
        <translation>格式错误！</translation>
    </message>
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
    <name>QMessageBox</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>The file could not be written.</source>
        <translation>无法写入文件。</translation>
    </message>
    <message>
        <source>The settings could not be written as JSON (error %1).</source>
        <translation>无法将设置写为 JSON (错误 %1)。</translation>
    </message>
    <message>
        <source>Pass</source>
        <translation>通过</translation>
    </message>
    <message>
        <source>Fail</source>
        <translation>失败</translation>
    </message>
    <message>
        <source>Disabled</source>
        <translation>已禁用</translation>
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
    <name>RefChannelSetting</name>
    <message>
        <source>ON / OFF</source>
        <translation>ON / OFF</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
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
        <source>Display Position</source>
        <translation>显示位置</translation>
    </message>
    <message>
        <source>Horz. Position</source>
        <translation>水平位置</translation>
    </message>
    <message>
        <source>To Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Div</source>
        <translation>格</translation>
    </message>
    <message>
        <source>Voltage Offset</source>
        <translation>电压偏移</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Input voltage offset value</source>
        <translation>输入电压偏移值</translation>
    </message>
    <message>
        <source>Please input horizontal position (range from %1 to %2)</source>
        <translation>请输入水平位置 (范围 %1 到 %2)</translation>
    </message>
    <message>
        <source>Horizontal Position Settings</source>
        <translation>水平位置设置</translation>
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
    <name>SPCSetupDlg</name>
    <message>
        <source>Calibration (Signal Path Compensation)</source>
        <translation>校准 (信号路径补偿)</translation>
    </message>
    <message>
        <source>1. Connect both of probes to Probe Comp. Pin.</source>
        <translation>1. 将两个探头连接到探头补偿端子。</translation>
    </message>
    <message>
        <source>2. Switch probes to &quot;REF&quot;.</source>
        <translation>2. 将探头切换到“REF”。</translation>
    </message>
    <message>
        <source>3. Don&apos;t unplug the USB connector or turn off your PC during calibration.</source>
        <translation>3. 校准期间请勿拔出 USB 连接器或关闭电脑。</translation>
    </message>
    <message>
        <source>4. You can terminate the calibration any time by pressing the Run/Stop button.</source>
        <translation>4. 您可以随时按 Run/Stop 按钮终止校准。</translation>
    </message>
    <message>
        <source>5. Press the &quot;OK&quot; button to start calibration.</source>
        <translation>5. 按“确定”按钮开始校准。</translation>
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
    <name>SaveAsSettingDlg</name>
    <message>
        <source>DSO Files</source>
        <translation>DSO 文件</translation>
    </message>
    <message>
        <source>Entire Waveform</source>
        <translation>整个波形</translation>
    </message>
    <message>
        <source>Screen Range</source>
        <translation>屏幕范围</translation>
    </message>
    <message>
        <source>Cursor Range</source>
        <translation>光标范围</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>另存为</translation>
    </message>
    <message>
        <source>Select a file format</source>
        <translation>选择文件格式</translation>
    </message>
    <message>
        <source>Estimated file size:</source>
        <translation>预计文件大小：</translation>
    </message>
    <message>
        <source>Enter a file name or browse</source>
        <translation>输入文件名或浏览</translation>
    </message>
    <message>
        <source>Save settings only (without waveform data)</source>
        <translation>仅保存设置 (不含波形数据)</translation>
    </message>
    <message>
        <source>Waveform source</source>
        <translation>波形源</translation>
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
        <source>Save range</source>
        <translation>保存范围</translation>
    </message>
    <message>
        <source>Save options</source>
        <translation>保存选项</translation>
    </message>
    <message>
        <source>Include timestamp</source>
        <translation>包含时间戳</translation>
    </message>
    <message>
        <source>Include information header</source>
        <translation>包含信息头</translation>
    </message>
    <message>
        <source>Include unit text</source>
        <translation>包含单位文字</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Waveforms only</source>
        <translation>仅波形</translation>
    </message>
    <message>
        <source>Inverted background color</source>
        <translation>反转背景颜色</translation>
    </message>
    <message>
        <source>Include options</source>
        <translation>包含选项</translation>
    </message>
    <message>
        <source>Math Channel</source>
        <translation>数学通道</translation>
    </message>
    <message>
        <source>Decode report</source>
        <translation>解码报告</translation>
    </message>
    <message>
        <source>Select Report:</source>
        <translation>选择报告：</translation>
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
        <source>Select Save File Path</source>
        <translation>选择保存路径</translation>
    </message>
    <message>
        <source>already exists.</source>
        <translation>已存在。</translation>
    </message>
    <message>
        <source>Do you want to replace it</source>
        <translation>是否替换</translation>
    </message>
    <message>
        <source>Confirm Save As</source>
        <translation>确认另存为</translation>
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
        <translation>保存路径错误</translation>
    </message>
    <message>
        <source>The save path does not exist</source>
        <translation>保存路径不存在</translation>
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
    <name>ShortcutSettingModel</name>
    <message>
        <source>Action</source>
        <translation>动作</translation>
    </message>
    <message>
        <source>Keyboard Shortcut</source>
        <translation>键盘快捷键</translation>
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
    <name>TrigAdvSetting</name>
    <message>
        <source>Hold off</source>
        <translation>触发释抑</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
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
        <translation>低频抑制</translation>
    </message>
    <message>
        <source>HF Reject</source>
        <translation>高频抑制</translation>
    </message>
    <message>
        <source>Noise Reject</source>
        <translation>噪声抑制</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Please input trigger hold off time (range from %1 to %2)</source>
        <translation>请输入触发释抑时间 (范围 %1 到 %2)</translation>
    </message>
    <message>
        <source>Trigger Hold Off Settings</source>
        <translation>触发释抑设置</translation>
    </message>
</context>
<context>
    <name>TrigAdvSetting_Delay</name>
    <message>
        <source>Event Count</source>
        <translation>事件计数</translation>
    </message>
    <message>
        <source>Delay Time:</source>
        <translation>延迟时间：</translation>
    </message>
    <message>
        <source>The Max. Delay : 50 S</source>
        <translation>最大延迟：50 S</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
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
        <source>Event Count:</source>
        <translation>事件计数：</translation>
    </message>
    <message>
        <source>The Max. Event Count is 1024.</source>
        <translation>最大事件计数为 1024。</translation>
    </message>
</context>
<context>
    <name>TrigAdvSetting_Width</name>
    <message>
        <source>Pulse Width Settings</source>
        <translation>脉宽设置</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>匹配</translation>
    </message>
    <message>
        <source>Either</source>
        <translation>双沿</translation>
    </message>
    <message>
        <source>Match Time</source>
        <translation>匹配时间</translation>
    </message>
    <message>
        <source>Time &lt;=</source>
        <translation>时间 &lt;=</translation>
    </message>
    <message>
        <source>Time &gt;</source>
        <translation>时间 &gt;</translation>
    </message>
    <message>
        <source>Time =</source>
        <translation>时间 =</translation>
    </message>
    <message>
        <source>Time !=</source>
        <translation>时间 !=</translation>
    </message>
    <message>
        <source>T1 &lt; Time &lt;= T2</source>
        <translation>T1 &lt; 时间 &lt;= T2</translation>
    </message>
    <message>
        <source>Time &lt;= T1 or Time &gt; T2</source>
        <translation>时间 &lt;= T1 或 时间 &gt; T2</translation>
    </message>
    <message>
        <source>Basic Unit: 2 ns</source>
        <translation>基本单位：2 ns</translation>
    </message>
    <message>
        <source>Maximum Pulse Width: 10 s</source>
        <translation>最大脉宽：10 s</translation>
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
        <source>Basic Unit : %1 ns</source>
        <translation>基本单位：%1 ns</translation>
    </message>
    <message>
        <source>Max Pulse Width : %1 s</source>
        <translation>最大脉宽：%1 s</translation>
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
    <name>VirtualEVSettings_EV</name>
    <message>
        <source>Select All</source>
        <translation>全选</translation>
    </message>
    <message>
        <source>Deselect All</source>
        <translation>全部取消选择</translation>
    </message>
</context>
<context>
    <name>VirtualGeneralSettings_EV</name>
    <message>
        <source>(Invalid) DSO Channel %1</source>
        <translation>(无效) DSO 通道 %1</translation>
    </message>
    <message>
        <source>Caution: 50ohm resistance is required</source>
        <translation>注意：需要 50ohm 电阻</translation>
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
    <name>WfmDisplayDlg</name>
    <message>
        <source>Zone View</source>
        <translation>区域视图</translation>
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
        <translation>当前类型的上一行</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>Click to switch between FAIL and PASS</source>
        <translation>单击以在 FAIL 和 PASS 之间切换</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation>&gt;</translation>
    </message>
    <message>
        <source>Next row of the active kind</source>
        <translation>当前类型的下一行</translation>
    </message>
    <message>
        <source>Type a number and press Enter to jump to the Nth match</source>
        <translation>输入数字并按 Enter 跳转到第 N 个匹配项</translation>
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
        <translation>将 EV 报告保存为 CSV</translation>
    </message>
    <message>
        <source>CSV Files (*.csv)</source>
        <translation>CSV 文件 (*.csv)</translation>
    </message>
    <message>
        <source>Save to CSV...</source>
        <translation>保存为 CSV...</translation>
    </message>
    <message>
        <source>Mark all (%1) measurements to exclude</source>
        <translation>将所有 (%1) 测量标记为排除</translation>
    </message>
    <message>
        <source>Unmark all</source>
        <translation>全部取消标记</translation>
    </message>
    <message>
        <source>Save EV Report</source>
        <translation>保存 EV 报告</translation>
    </message>
    <message>
        <source>Failed to save the report to CSV.</source>
        <translation>无法将报告保存为 CSV。</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Timestamp (%1)</source>
        <translation>时间戳 (%1)</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>  Time Meas  </source>
        <translation>  时间测量  </translation>
    </message>
    <message>
        <source>  Vertical Meas  </source>
        <translation>  垂直测量  </translation>
    </message>
    <message>
        <source>Reset statistics</source>
        <translation>重置统计</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>Delete the selected measurement items</source>
        <translation>删除选中的测量项</translation>
    </message>
    <message>
        <source>Delete all measurement items</source>
        <translation>删除所有测量项</translation>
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
        <translation>在区域视图中放大</translation>
    </message>
    <message>
        <source>Save as CSV</source>
        <translation>另存为 CSV</translation>
    </message>
    <message>
        <source>Save as Image</source>
        <translation>另存为图片</translation>
    </message>
    <message>
        <source>Save Waveform</source>
        <translation>保存波形</translation>
    </message>
    <message>
        <source>Failed to save waveform as CSV.</source>
        <translation>无法将波形保存为 CSV。</translation>
    </message>
    <message>
        <source>Failed to save waveform as image.</source>
        <translation>无法将波形保存为图片。</translation>
    </message>
    <message>
        <source>Save Waveform as CSV</source>
        <translation>将波形保存为 CSV</translation>
    </message>
    <message>
        <source>Save Waveform as Image</source>
        <translation>将波形保存为图片</translation>
    </message>
    <message>
        <source>PNG Image (*.png);;BMP Image (*.bmp);;JPEG Image (*.jpg *.jpeg)</source>
        <translation>PNG 图片 (*.png);;BMP 图片 (*.bmp);;JPEG 图片 (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Average Value of Entire Waveform</source>
        <translation>整个波形的平均值</translation>
    </message>
    <message>
        <source>Average Value of All Waveform</source>
        <translation>所有波形的平均值</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Single</source>
        <translation>单次</translation>
    </message>
    <message>
        <source>DC</source>
        <translation>DC</translation>
    </message>
    <message>
        <source>HF Reject</source>
        <translation>高频抑制</translation>
    </message>
    <message>
        <source>LF Reject</source>
        <translation>低频抑制</translation>
    </message>
    <message>
        <source>Noise Reject</source>
        <translation>噪声抑制</translation>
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
        <source>Scan Line</source>
        <translation>扫描线</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>场</translation>
    </message>
    <message>
        <source>Odd Field</source>
        <translation>奇数场</translation>
    </message>
    <message>
        <source>Even Field</source>
        <translation>偶数场</translation>
    </message>
    <message>
        <source>Positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>Negative</source>
        <translation>负</translation>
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
        <translation>A 上升后 %1B 上升</translation>
    </message>
    <message>
        <source>B fall %1after A rise</source>
        <translation>A 上升后 %1B 下降</translation>
    </message>
    <message>
        <source>B rise %1after A fall</source>
        <translation>A 下降后 %1B 上升</translation>
    </message>
    <message>
        <source>B fall %1after A fall</source>
        <translation>A 下降后 %1B 下降</translation>
    </message>
    <message>
        <source>Violation on clock rising edge</source>
        <translation>时钟上升沿违例</translation>
    </message>
    <message>
        <source>Violation on clock falling edge</source>
        <translation>时钟下降沿违例</translation>
    </message>
    <message>
        <source>Violation on clock changing edge</source>
        <translation>时钟跳变违例</translation>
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
        <translation>无关</translation>
    </message>
    <message>
        <source>Changing</source>
        <translation>跳变</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>进入</translation>
    </message>
    <message>
        <source>Exited</source>
        <translation>退出</translation>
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
        <translation>范围</translation>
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
        <translation>退出窗口</translation>
    </message>
    <message>
        <source>Enter Window</source>
        <translation>进入窗口</translation>
    </message>
    <message>
        <source>Sample</source>
        <translation>采样</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Samples</source>
        <translation>采样点</translation>
    </message>
    <message>
        <source>Envelope</source>
        <translation>包络</translation>
    </message>
    <message>
        <source>Peak Detect</source>
        <translation>峰值检测</translation>
    </message>
    <message>
        <source>High Resolution</source>
        <translation>高分辨率</translation>
    </message>
    <message>
        <source>Enhanced Bits</source>
        <translation>增强位</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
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
        <translation>全带宽</translation>
    </message>
</context>
<context>
    <name>WorkDirSelDlg</name>
    <message>
        <source>Working Directory Settings</source>
        <translation>工作目录设置</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>工作目录</translation>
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
        <source>%1 GB</source>
        <translation>%1 GB</translation>
    </message>
    <message>
        <source>Select Working Directory</source>
        <translation>选择工作目录</translation>
    </message>
    <message>
        <source>Working Directory Selection</source>
        <translation>工作目录选择</translation>
    </message>
    <message>
        <source>The selected directory is not in local HDD, do you wish to continue</source>
        <translation>所选的目录不在本地硬盘上，是否继续</translation>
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
        <translation>工作目录错误</translation>
    </message>
    <message>
        <source>The selected working directory is not accessible, please select another directory</source>
        <translation>无法访问所选的工作目录，请选择其他目录</translation>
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
    <name>cMultiDevDlg</name>
    <message>
        <source>Auto Detect</source>
        <translation>自动检测</translation>
    </message>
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
        <source>Devices are still under initializing</source>
        <translation>设备仍在初始化中</translation>
    </message>
    <message>
        <source>REF and TRIG are connected to different devices</source>
        <translation>REF 和 TRIG 连接到不同的设备</translation>
    </message>
    <message>
        <source>Detecting multiple devices were connected to the same device</source>
        <translation>检测到多个设备连接到同一个设备</translation>
    </message>
    <message>
        <source>REF or TRIG connection was missing</source>
        <translation>缺少 REF 或 TRIG 连接</translation>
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
    <name>vkrEnvSettingModel</name>
    <message>
        <source>Working Directory</source>
        <translation>工作目录</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>数值</translation>
    </message>
</context>
<context>
    <name>vkrEnvSlider</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
</context>
</TS>
