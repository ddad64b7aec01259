<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>LaToolBar</name>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>Erfassung</translation>
    </message>
    <message>
        <source>Adv. Capture</source>
        <translation>Erw. Erfassung</translation>
    </message>
    <message>
        <source>Cursor</source>
        <translation>Marken</translation>
    </message>
    <message>
        <source>Glitch Filter</source>
        <translation>Störfilter</translation>
    </message>
    <message>
        <source>SWFilter</source>
        <translation>SW-Filter</translation>
    </message>
    <message>
        <source>Threshold</source>
        <translation>Schwelle</translation>
    </message>
    <message>
        <source>Async. Mode (Default)</source>
        <translation>Asynchron (Standard)</translation>
    </message>
    <message>
        <source>Async. Mode
(Default) </source>
        <translation>Asynchron
(Standard) </translation>
    </message>
    <message>
        <source>Sync. Mode (Latch on Clock Rising)</source>
        <translation>Synchron (steigende Flanke)</translation>
    </message>
    <message>
        <source>Sync. Mode
(Rising) </source>
        <translation>Synchron
(steigend) </translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>4 Labels</source>
        <translation>4 Bezeichner</translation>
    </message>
    <message>
        <source>Overlapped All Waveform</source>
        <translation>Alle überlagert</translation>
    </message>
    <message>
        <source>Report List</source>
        <translation>Berichtsliste</translation>
    </message>
    <message>
        <source>Hide Waveforms </source>
        <translation>Kurven ausblenden </translation>
    </message>
    <message>
        <source>Show Waveforms </source>
        <translation>Kurven zeigen </translation>
    </message>
    <message>
        <source> Protocol Analyzer </source>
        <translation> Protokollanalysator </translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search All Field  </source>
        <translation>Alle Felder  </translation>
    </message>
    <message>
        <source>Go</source>
        <translation>Los</translation>
    </message>
</context>
</TS>
