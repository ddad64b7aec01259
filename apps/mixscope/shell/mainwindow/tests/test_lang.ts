<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>VKRMainWindow</name>
    <message>
        <source>Demo mode</source>
        <translation>Demo mode (test)</translation>
    </message>
</context>
</TS>
