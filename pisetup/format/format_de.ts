<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>FormatStringSimple</name>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Start String</source>
        <translation>Start-Zeichenkette</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Stop String</source>
        <translation>Stop-Zeichenkette</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Intensity Image</source>
        <translation>Intensitätsbild</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>DistanceImage</source>
        <translation>Abstandsbild</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Deactivated</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Object details</source>
        <translation>Objektdetails</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Overall Processvalue</source>
        <translation>Gesamtprozesswert</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Overall minimum process value of all regions of interests</source>
        <translation>Gesamtminimum Prozesswert aller Bildbereiche</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Overall maximum process value of all regions of interests</source>
        <translation>Gesamtmaximum Prozesswert aller Bildbereiche</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Active application</source>
        <translation>Aktive Anwendung</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Number of regions of interests</source>
        <translation>Anzahl Bildbereiche</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Results per region of interest</source>
        <translation>Ergebnisse pro Bildbereich</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Process value of the region of interest</source>
        <translation>Bildbereich-Prozesswert</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Coordinates of the region of interest (ID)</source>
        <translation>Bildbereich-Position</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <location filename="FormatStringSimple.ui"/>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
</TS>
