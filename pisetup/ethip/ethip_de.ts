<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EthIPParameter</name>
    <message>
        <source>450</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
    <message>
        <source>Consuming assembly size</source>
        <translation>Empfangs-Assembly Größe</translation>
    </message>
    <message>
        <source>Control byte</source>
        <translation>Kontroll-Byte</translation>
    </message>
    <message>
        <source>Creates a new segment.</source>
        <translation>Erstellt ein neues Segment.</translation>
    </message>
    <message>
        <source>Decoding</source>
        <translation>Dekodierung</translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Loads the segmentation data from a file</source>
        <translation>Laden der Segmentdaten aus einer Datei</translation>
    </message>
    <message>
        <source>Reboot Sensor</source>
        <translation>Sensor Neustart</translation>
    </message>
    <message>
        <source>Reply</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Saves the segmentation data from a file</source>
        <translation>Speichern der Segmentdaten aus einer Datei</translation>
    </message>
    <message>
        <source>Segmentation</source>
        <translation>Segmentierung</translation>
    </message>
    <message>
        <source>Segmentation is active</source>
        <translation>Segmentierung aktiv</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>This activates the segmentation of the producing assembly.</source>
        <translation>Dies aktiviert die Segmentierung der Sende-Assembly.</translation>
    </message>
    <message>
        <source>This button moves the currently selected segment one position downwards.</source>
        <translation>Dieser Button verschiebt das aktuell selektierte Segment um eine position nach unten.</translation>
    </message>
    <message>
        <source>This button moves the currently selected segment one position upwards.</source>
        <translation>Dieser Button verschiebt das aktuell selektierte Segment um eine position nach oben.</translation>
    </message>
    <message>
        <source>This button opens the online help.</source>
        <translation>Dieser Button öffnet die Online-Hilfe.</translation>
    </message>
    <message>
        <source>This button reboots the sensor, thus activating the settings made.</source>
        <translation>Dieser Button startet den Sensor neu. Damit werden die getätigten Einstellungen aktiviert.</translation>
    </message>
    <message>
        <source>This button restores the current sensor settings.</source>
        <translation>DieserButton stellt die aktuellen Sensoreinstellungen wieder her.</translation>
    </message>
    <message>
        <source>This defines the size of the consuming assembly (assembly 100). The consuming assembly is the assembly received by the device.</source>
        <translation>Dies stellt die Größe der Empfangs-Assembly (Assembly 100) dar. Die Empfangs-Assembly ist die Assembly, die vom Gerät empfangen wird.</translation>
    </message>
    <message>
        <source>This deletes the currently selected segement.</source>
        <translation>Hiermit wird das aktuell selektierte Segment gelöscht.</translation>
    </message>
    <message>
        <source>This duplicates the currently selected segment.</source>
        <translation>Dies dupliziert das aktuell selektierte Segment.</translation>
    </message>
    <message>
        <source>This is the total size of the producing assembly (assembly 101). The producing assembly is the assembly transmitted by the device to the controller. </source>
        <translation>Hierbei handelt es sich um die Größe der Sende-Assembly (Assembly 101). Die Sende-Assembly ist Assembly, die vom Gerät an die Steuerung gesendet wird.</translation>
    </message>
    <message>
        <source>This status byte is a counter which counts upwards by one element for each change of the decoding message. When the maximum has been reached, this counter starts again at zero.</source>
        <translation>Bei diesem Statusbyte handelt es sich um einen Zähler welcher bei jeder Änderung der Dekodiernachricht um ein Element hochgezählt wird. Beim Erreichen des Maximums fängt dieser Zähler bei Null von vorne an.</translation>
    </message>
    <message>
        <source>This status byte is a counter which counts upwards by one element for each change of the reply message. When the maximum has been reached, this counter starts again at zero.</source>
        <translation>Bei diesem Statusbyte handelt es sich um einen Zähler,  der bei jeder Änderung der Antwortnachricht um ein Element hochgezählt wird. Beim Erreichen des Maximums fängt dieser Zähler bei Null von vorne an.</translation>
    </message>
    <message>
        <source>This status byte is a counter which counts upwards by one element for each change of the status message. When the maximum has been reached, this counter starts again at zero.</source>
        <translation>Bei diesem Statusbyte handelt es sich um einen Zähler, der bei jeder Änderung der Statusnachricht um ein Element hochgezählt wird. Beim Erreichen des Maximums fängt dieser Zähler bei Null von vorne an.</translation>
    </message>
    <message>
        <source>Total size of the producing assembly</source>
        <translation>Gesamtgröße der Sende-Assembly</translation>
    </message>
    <message>
        <source>Transmits the changes to the sensor.</source>
        <translation>Überträgt die Änderungen an den Sensor.</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
</context>
<context>
    <name>EthIPParameterWidget</name>
    <message>
        <source>Assembly size</source>
        <translation>Assembly-Größe</translation>
    </message>
    <message>
        <source>In the previous tab changes were made which have not yet been applied. Shall these settings be applied?</source>
        <translation>Auf dem vorhergehenden Tab wurden Änderungen durchgeführt, die  noch nicht angewendet wurden. Sollen diese Einstellungen angewendet werden?</translation>
    </message>
    <message>
        <source>Invalid file selected</source>
        <translation>Es wurde eine ungültige  Datei ausgewählt</translation>
    </message>
    <message>
        <source>Invalid parameter applied</source>
        <translation>Ein Ungültiger parameter wurde angewandt</translation>
    </message>
    <message>
        <source>Maximum assembly size exeeded!</source>
        <translation>Die maximale Assembly-Größe wurde überschritten!</translation>
    </message>
    <message>
        <source>Oops!!</source>
        <translation>Hoppala!!</translation>
    </message>
    <message>
        <source>Please reboot the sensor to apply these changes.</source>
        <translation>Bitte starten Sie den Sensor neu, damit die Änderungen wirksam werden.</translation>
    </message>
    <message>
        <source>Please select the file with the EtherNet/IP segments to be loaded</source>
        <translation>Bitte wählen Sie die Datei mit den zu ladenden EtherNet/IP-Segmenten</translation>
    </message>
    <message>
        <source>Please select the file with the EtherNet/IP segments to be saved</source>
        <translation>Bitte wählen Sie die Datei mit den zu speichernden EtherNet/IP-Segmenten</translation>
    </message>
    <message>
        <source>Segment Files (*.vxx)</source>
        <translation>Segmentdateien (*.vxx)</translation>
    </message>
</context>
<context>
    <name>EthIPTableModel</name>
    <message>
        <source> bytes).</source>
        <translation> Bytes).</translation>
    </message>
    <message>
        <source>Assembly size</source>
        <translation>Assembly-Größe</translation>
    </message>
    <message>
        <source>Invalid offset applied</source>
        <translation>Ungültiger Offset wurde angewendet</translation>
    </message>
    <message>
        <source>Invalid size applied</source>
        <translation>Ungültige Größe wurde angewendet</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Offset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Segment</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>The maximum assembly limits were exeeded.
</source>
        <translation>Die maximalen Grenzen der Assembly wurden überschritten.
</translation>
    </message>
    <message>
        <source>The maximum assembly size was exeeded</source>
        <translation>Die maximale Assembly Größe wurde überschritten</translation>
    </message>
    <message>
        <source>The sum of offset and size was exeeded. The limit is </source>
        <translation>Die Summe aus Offset und Größe wurde überschritten. Das Limit liegt bei </translation>
    </message>
    <message>
        <source>the maximum assembly limits (</source>
        <translation>die maximale Assembly Grenzen (</translation>
    </message>
</context>
</TS>
