<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainWindow</name>
    <message><source>Open File</source><translation>Datei öffnen</translation></message>
    <message><source>Display</source><translation>Anzeige</translation></message>
    <message><source>Line</source><translation>Linie</translation></message>
    <message><source>Measurement &amp;&amp; Analysis</source><translation>Messung &amp;&amp; Analyse</translation></message>
    <message><source>Measurement &amp; Analysis</source><translation>Messung &amp; Analyse</translation></message>
    <message><source>Font
Settings</source><translation>Schrift-
einstellungen</translation></message>
    <message><source>Acquisition Mode</source><translation>Erfassungsmodus</translation></message>
    <message><source>Horizontal</source><translation>Horizontal-Ablenkung</translation></message>
    <message><source>Trigger</source><translation>Auslöser</translation></message>
    <message><source>Rising</source><translation>Steigend</translation></message>
</context>
</TS>
