<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutDialog</name>
    <message>
        <source>Dialogue</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Licence information of the software.</source>
        <translation>Lizenzinformationen der Software.</translation>
    </message>
    <message>
        <source>Licence information:</source>
        <translation>Lizenzinformationen:</translation>
    </message>
</context>
<context>
    <name>AboutWidget</name>
    <message>
        <source>Process interface configuration software</source>
        <translation>Prozessschnittstellen-Konfigurationssoftware</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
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
        <source>The segment file %1 could not be written.</source>
        <translation>Die Segmentdatei %1 konnte nicht geschrieben werden.</translation>
    </message>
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
        <translation>Änderungen wirken nach Neustart des Sensors.</translation>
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
<context>
    <name>FormatStringSimple</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Start String</source>
        <translation>Start-Zeichenkette</translation>
    </message>
    <message>
        <source>Stop String</source>
        <translation>Stop-Zeichenkette</translation>
    </message>
    <message>
        <source>Separator</source>
        <translation>Trennzeichen</translation>
    </message>
    <message>
        <source>Intensity Image</source>
        <translation>Intensitätsbild</translation>
    </message>
    <message>
        <source>DistanceImage</source>
        <translation>Abstandsbild</translation>
    </message>
    <message>
        <source>Deactivated</source>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Object details</source>
        <translation>Objektdetails</translation>
    </message>
    <message>
        <source>Overall Processvalue</source>
        <translation>Gesamtprozesswert</translation>
    </message>
    <message>
        <source>Overall minimum process value of all regions of interests</source>
        <translation>Gesamtminimum Prozesswert aller Bildbereiche</translation>
    </message>
    <message>
        <source>Overall maximum process value of all regions of interests</source>
        <translation>Gesamtmaximum Prozesswert aller Bildbereiche</translation>
    </message>
    <message>
        <source>Active application</source>
        <translation>Aktive Anwendung</translation>
    </message>
    <message>
        <source>Number of regions of interests</source>
        <translation>Anzahl Bildbereiche</translation>
    </message>
    <message>
        <source>Results per region of interest</source>
        <translation>Ergebnisse pro Bildbereich</translation>
    </message>
    <message>
        <source>Process value of the region of interest</source>
        <translation>Bildbereich-Prozesswert</translation>
    </message>
    <message>
        <source>Coordinates of the region of interest (ID)</source>
        <translation>Bildbereich-Position</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Anwenden</translation>
    </message>
</context>
<context>
    <name>IpSettings</name>
    <message>
        <source>Each part of the address is a number from 0 to 255.</source>
        <translation>Jeder Teil der Adresse ist eine Zahl von 0 bis 255.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connects to the most recently used sensor</source>
        <translation>Verbindet mit dem zuletzt genutzten Sensor</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Disconnects the currently connected sensor</source>
        <translation>Trennt die aktuelle Verbindung zum Sensor</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>IP address of the sensor you want to connect to. The IP address is given in the following form: 192.168.0.69. If one of the blocks starts with zero and all digits in this block are smaller than 8, the address is interpreted as octal. For example 027 is treated as an octal value which is 23 in the decimal system.</source>
        <translation>IP-Adresse des Sensors, mit dem Sie sich verbinden möchten. Die IP-Adresse wird in folgender Form angegeben: 192.168.0.69. Beginnt einer der Blöcke mit einer Null und sind alle Ziffern dieses Blocks kleiner als 8, wird die Adresse als Oktalzahl gedeutet. So wird zum Beispiel 027 als Oktalwert behandelt, der im Dezimalsystem 23 ist.</translation>
    </message>
    <message>
        <source>IP address:</source>
        <translation>IP-Adresse:</translation>
    </message>
    <message>
        <source>Opens the online help.</source>
        <translation>Öffnet die Online-Hilfe.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>The Xml-Rpc port of the sensor you want to connect to. This can be changed via the PC software. The default value is 8080.</source>
        <translation>Der Xml-Rpc-Port des Sensors, mit dem Sie sich verbinden möchten. Er kann mit der PC-Software geändert werden. Der Standardwert ist 8080.</translation>
    </message>
    <message>
        <source>Xml-Rpc Port:</source>
        <translation>Xml-Rpc-Port:</translation>
    </message>
</context>
<context>
    <name>KLPXSettingsWidget</name>
    <message>
        <source>Activate the process interface</source>
        <translation>Prozessschnittstelle aktivieren</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Defines the TCP/IP port of the Process Interface. This is only applicable for TCP/IP connections. </source>
        <translation>Legt den TCP/IP-Port der Prozessschnittstelle fest. Dies gilt nur für TCP/IP-Verbindungen. </translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>In the previous tab changes were made which have not yet been applied. Shall these settings be applied?</source>
        <translation>Auf dem vorhergehenden Tab wurden Änderungen durchgeführt, die  noch nicht angewendet wurden. Sollen diese Einstellungen angewendet werden?</translation>
    </message>
    <message>
        <source>Oops!!</source>
        <translation>Hoppla!!</translation>
    </message>
    <message>
        <source>Please reboot the sensor to apply the changes!</source>
        <translation>Zum Übernehmen den Sensor neu starten!</translation>
    </message>
    <message>
        <source>Protocol variant</source>
        <translation>Protokollvariante</translation>
    </message>
    <message>
        <source>Protocoll version</source>
        <translation>Protokollversion</translation>
    </message>
    <message>
        <source>Reboot Sensor</source>
        <translation>Sensor Neustart</translation>
    </message>
    <message>
        <source>Selection of the interface.</source>
        <translation>Auswahl der Schnittstelle.</translation>
    </message>
    <message>
        <source>Selection of the protocol version.</source>
        <translation>Auswahl der Protokollversion.</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>TCP/IP port:</source>
        <translation>TCP/IP-Port:</translation>
    </message>
    <message>
        <source>This button reboots the sensor, thus activating the settings made.</source>
        <translation>Dieser Button startet den Sensor neu. Damit werden die getätigten Einstellungen aktiviert.</translation>
    </message>
    <message>
        <source>This button restores the current sensor settings.</source>
        <translation>Dieser Button stellt die aktuellen Sensoreinstellungen wieder her.</translation>
    </message>
    <message>
        <source>This opens the online help browser.</source>
        <translation>Dies öffnet den Browser der Online-Hilfe.</translation>
    </message>
    <message>
        <source>Transmits the changes to the sensor.</source>
        <translation>Überträgt die Änderungen zum Sensor.</translation>
    </message>
</context>
<context>
    <name>MainWidget</name>
    <message>
        <source>The address %1 is not valid: each part is 0 to 255.</source>
        <translation>Die Adresse %1 ist ungültig: jeder Teil liegt zwischen 0 und 255.</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connection Error</source>
        <translation>Verbindungsfehler</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>ERROR</source>
        <translation>FEHLER</translation>
    </message>
    <message>
        <source>EtherNet/IP</source>
        <translation>EtherNet/IP</translation>
    </message>
    <message>
        <source>Invalid Sensor Type</source>
        <translation>Ungültiger Sensor-Typ</translation>
    </message>
    <message>
        <source>Network connection</source>
        <translation>Netzwerkverbindung</translation>
    </message>
    <message>
        <source>OFFLINE</source>
        <translation>GETRENNT</translation>
    </message>
    <message>
        <source>ONLINE</source>
        <translation>VERBUNDEN</translation>
    </message>
    <message>
        <source>Output format</source>
        <translation>Ausgabeformat</translation>
    </message>
    <message>
        <source>Process Interface</source>
        <translation>Prozessschnittstelle</translation>
    </message>
    <message>
        <source>The sensor type</source>
        <translation>Der Sensor Typ</translation>
    </message>
    <message>
        <source>does not support the process interface!</source>
        <translation>bietet keine Unterstüzung für die Prozessschnittstelle!</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Connects to the most recently used sensor</source>
        <translation>Verbindet mit dem zuletzt genutzten Sensor</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Trennen</translation>
    </message>
    <message>
        <source>Disconnects the currently connected sensor</source>
        <translation>Trennt die aktuelle Verbindung zum Sensor</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Englisch</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>IP address</source>
        <translation>IP-Adresse</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>connect</source>
        <translation>verbinden</translation>
    </message>
    <message>
        <source>vantor - Help</source>
        <translation>vantor - Hilfe</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&lt;p&gt;This software is provided by velbor electronic gmbh to configure the process interface of its sensors. It may be used and passed on free of charge together with the sensors.&lt;/p&gt;&lt;p&gt;The software is provided &quot;as is&quot;, without warranty of any kind, express or implied, including but not limited to the warranties of merchantability, fitness for a particular purpose and non-infringement.&lt;/p&gt;&lt;p&gt;In no event shall velbor electronic gmbh be liable for any claim, damages or other liability, whether in an action of contract, tort or otherwise, arising from, out of or in connection with the software or the use of or other dealings in the software, except where the law makes such liability mandatory.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Diese Software wird von der velbor electronic gmbh zur Konfiguration der Prozessschnittstelle ihrer Sensoren bereitgestellt. Sie darf zusammen mit den Sensoren kostenlos genutzt und weitergegeben werden.&lt;/p&gt;&lt;p&gt;Die Software wird „wie besehen“ bereitgestellt, ohne ausdrückliche oder stillschweigende Gewährleistung jeglicher Art, einschließlich, aber nicht beschränkt auf die Gewährleistung der Marktgängigkeit, der Eignung für einen bestimmten Zweck und der Nichtverletzung von Rechten Dritter.&lt;/p&gt;&lt;p&gt;In keinem Fall haftet die velbor electronic gmbh für Ansprüche, Schäden oder sonstige Haftung, ob aus Vertrag, unerlaubter Handlung oder anderweitig, die aus der Software, ihrer Nutzung oder dem sonstigen Umgang mit ihr entstehen, soweit das Gesetz eine solche Haftung nicht zwingend vorschreibt.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>VXXDeviceConnectionManager</name>
    <message>
        <source>the TCP/IP port is the sensor's XML-RPC port</source>
        <translation>der TCP/IP-Port ist der XML-RPC-Port des Sensors</translation>
    </message>
    <message>
        <source>the TCP/IP port must be 1 to 65535</source>
        <translation>der TCP/IP-Port muss zwischen 1 und 65535 liegen</translation>
    </message>
    <message>
        <source>the sensor did not answer the call</source>
        <translation>der Sensor hat den Aufruf nicht beantwortet</translation>
    </message>
    <message>
        <source>the sensor's answer could not be read</source>
        <translation>die Antwort des Sensors war nicht lesbar</translation>
    </message>
    <message>
        <source>the sensor refused the call with code %1</source>
        <translation>der Sensor hat den Aufruf mit dem Code %1 abgelehnt</translation>
    </message>
    <message>
        <source>The sensor took only part of these settings; the tabs show what it holds now.</source>
        <translation>Der Sensor hat nur einen Teil dieser Einstellungen übernommen; die Tabs zeigen, was er jetzt hält.</translation>
    </message>
    <message>
        <source>The sensor may hold only part of these settings; connect again to see what it holds.</source>
        <translation>Der Sensor hält womöglich nur einen Teil dieser Einstellungen; verbinden Sie erneut, um zu sehen, was er hält.</translation>
    </message>
    <message>
        <source>The sensor now works with the new process interface settings but still with its previous output format: connect again and apply the output format.</source>
        <translation>Der Sensor arbeitet jetzt mit den neuen Einstellungen der Prozessschnittstelle, aber noch mit seinem bisherigen Ausgabeformat: verbinden Sie erneut und wenden Sie das Ausgabeformat an.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Invalid Firmware version: </source>
        <translation>Ungültige Firmware-Version: </translation>
    </message>
    <message>
        <source>[100] Connection to the device could not be established</source>
        <translation>[100] Die Verbindung zum Gerät konnte nicht hergestellt werden</translation>
    </message>
    <message>
        <source>[200] Not connected</source>
        <translation>[200] Nicht verbunden</translation>
    </message>
    <message>
        <source>[300] Connection to the device lost.</source>
        <translation>[300] Die Verbindung zum Gerät ist verloren.</translation>
    </message>
    <message>
        <source>[301] No connection</source>
        <translation>[301] Keine Verbindung</translation>
    </message>
    <message>
        <source>[400] Not connected</source>
        <translation>[400] Nicht verbunden</translation>
    </message>
    <message>
        <source>[401] Problems while applying the process interface settings:</source>
        <translation>[401] Probleme beim Übernehmen der Einstellungen der Prozessschnittstelle:</translation>
    </message>
    <message>
        <source>[500] Error while reading the process interface settings</source>
        <translation>[500] Fehler beim Lesen der Einstellungen der Prozessschnittstelle</translation>
    </message>
    <message>
        <source>[600] The device is not connected</source>
        <translation>[600] Das Gerät ist nicht verbunden</translation>
    </message>
    <message>
        <source>[700] Error while reading the process interface format definition</source>
        <translation>[700] Fehler beim Lesen der Formatdefinition der Prozessschnittstelle</translation>
    </message>
    <message>
        <source>[800] Error while trying to reboot the sensor</source>
        <translation>[800] Fehler beim Versuch, den Sensor neu zu starten</translation>
    </message>
    <message>
        <source>[900] Problem while setting the process interface format definition </source>
        <translation>[900] Problem beim Setzen der Formatdefinition der Prozessschnittstelle </translation>
    </message>
</context>
</TS>
