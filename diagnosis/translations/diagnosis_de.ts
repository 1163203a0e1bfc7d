<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Certificate</name>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Kraftstoffkalibrierung</translation>
    </message>
    <message>
        <source>Registers before and after</source>
        <translation>Register vorher und nachher</translation>
    </message>
    <message>
        <source>Not known: the instrument was not read after the write.</source>
        <translation>Nicht bekannt: Das Gerät wurde nach dem Schreiben nicht gelesen.</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
    <message>
        <source>Reading</source>
        <translation>Messwert</translation>
    </message>
    <message>
        <source>Sensor</source>
        <translation>Sensor</translation>
    </message>
    <message>
        <source>Volume: the steps added up. Reading: the fuel sensor&apos;s, 1/20 V each.</source>
        <translation>Volumen: die Schritte aufsummiert. Messwert: der Wert des Kraftstoffsensors, je 1/20 V.</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Resolution: 1 volume unit</source>
        <translation>Auflösung: 1 Volumeneinheit</translation>
    </message>
    <message>
        <source>Resolution: %1 volume units</source>
        <translation>Auflösung: %1 Volumeneinheiten</translation>
    </message>
    <message>
        <source>THIS WRITE FAILED: the instrument did not take every register. The setup below is what it holds after the write.</source>
        <translation>DIESES SCHREIBEN IST FEHLGESCHLAGEN: Das Gerät hat nicht jedes Register übernommen. Die Konfiguration unten ist das, was es nach dem Schreiben enthält.</translation>
    </message>
    <message>
        <source>THIS WRITE FAILED: the instrument did not take %1. The setup below is what it holds after the write.</source>
        <translation>DIESES SCHREIBEN IST FEHLGESCHLAGEN: Das Gerät hat %1 nicht übernommen. Die Konfiguration unten ist das, was es nach dem Schreiben enthält.</translation>
    </message>
    <message>
        <source>THIS WRITE IS UNFINISHED: it was begun and never completed (the program ended during it). What the instrument holds is not known.</source>
        <translation>DIESES SCHREIBEN IST UNVOLLENDET: Es wurde begonnen und nie abgeschlossen (das Programm endete währenddessen). Was das Gerät enthält, ist nicht bekannt.</translation>
    </message>
    <message>
        <source>THIS WRITE WAS INTERRUPTED: it was stopped before its end; some registers were not written.</source>
        <translation>DIESES SCHREIBEN WURDE UNTERBROCHEN: Es wurde vor seinem Ende angehalten; einige Register wurden nicht geschrieben.</translation>
    </message>
    <message>
        <source>CONTACT WAS LOST DURING THIS WRITE: the instrument stopped answering before its end.</source>
        <translation>DIE VERBINDUNG GING WÄHREND DIESES SCHREIBENS VERLOREN: Das Gerät antwortete vor dem Ende nicht mehr.</translation>
    </message>
    <message>
        <source>THIS WRITE WAS CALLED OFF: nothing was written to the instrument.</source>
        <translation>DIESES SCHREIBEN WURDE ABGEBROCHEN: Es wurde nichts auf das Gerät geschrieben.</translation>
    </message>
    <message>
        <source>Phone %1</source>
        <translation>Telefon %1</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>nicht bekannt</translation>
    </message>
    <message>
        <source>%1 on %2</source>
        <translation>%1 auf %2</translation>
    </message>
    <message>
        <source>Vehicle and instrument</source>
        <translation>Fahrzeug und Gerät</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Fahrzeug</translation>
    </message>
    <message>
        <source>(not named)</source>
        <translation>(nicht benannt)</translation>
    </message>
    <message>
        <source>Identification</source>
        <translation>Kennung</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>no valid unit (code %1)</source>
        <translation>keine gültige Einheit (Code %1)</translation>
    </message>
    <message>
        <source> (register E11 holds %1)</source>
        <translation> (Register E11 enthält %1)</translation>
    </message>
    <message>
        <source>%1 (the default)</source>
        <translation>%1 (Standard)</translation>
    </message>
    <message>
        <source>%1 (not the default %2)</source>
        <translation>%1 (nicht der Standard %2)</translation>
    </message>
    <message>
        <source>all passed</source>
        <translation>alle bestanden</translation>
    </message>
    <message>
        <source>Calibration value</source>
        <translation>Kalibrierwert</translation>
    </message>
    <message>
        <source>%1 (calibration constant for distance)</source>
        <translation>%1 (Kalibrierkonstante für die Strecke)</translation>
    </message>
    <message>
        <source>Unit for distance</source>
        <translation>Einheit für Strecke</translation>
    </message>
    <message>
        <source>Unit for speed</source>
        <translation>Einheit für Geschwindigkeit</translation>
    </message>
    <message>
        <source>Time calibration</source>
        <translation>Zeitkalibrierung</translation>
    </message>
    <message>
        <source>Serial port</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <source>Basic setups</source>
        <translation>Grundeinstellungen</translation>
    </message>
    <message>
        <source>as required</source>
        <translation>in Ordnung</translation>
    </message>
    <message>
        <source>NOT as required</source>
        <translation>NICHT in Ordnung</translation>
    </message>
    <message>
        <source>Checks</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Setup as written</source>
        <translation>Geschriebene Konfiguration</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>not known: the instrument was not read after the write</source>
        <translation>nicht bekannt: Das Gerät wurde nach dem Schreiben nicht gelesen</translation>
    </message>
    <message>
        <source>Clock setting</source>
        <translation>Uhr stellen</translation>
    </message>
    <message>
        <source>Instrument&apos;s time before</source>
        <translation>Zeit des Geräts vorher</translation>
    </message>
    <message>
        <source>Time set</source>
        <translation>Gestellte Zeit</translation>
    </message>
    <message>
        <source>1 register changed (marked %1)</source>
        <translation>1 Register geändert (markiert mit %1)</translation>
    </message>
    <message>
        <source>%1 registers changed (marked %2)</source>
        <translation>%1 Register geändert (markiert mit %2)</translation>
    </message>
    <message>
        <source>The registers after the write are not known</source>
        <translation>Die Register nach dem Schreiben sind nicht bekannt</translation>
    </message>
    <message>
        <source>The registers before the write are not known</source>
        <translation>Die Register vor dem Schreiben sind nicht bekannt</translation>
    </message>
    <message>
        <source>; %1 marks a register not taken</source>
        <translation>; %1 markiert ein nicht übernommenes Register</translation>
    </message>
    <message>
        <source>Setup certificate</source>
        <translation>Konfigurationsnachweis</translation>
    </message>
    <message>
        <source>Outcome: %1</source>
        <translation>Ergebnis: %1</translation>
    </message>
    <message>
        <source>Entry %1 of the workshop&apos;s record</source>
        <translation>Eintrag %1 des Werkstattprotokolls</translation>
    </message>
    <message>
        <source>Installer&apos;s signature</source>
        <translation>Unterschrift des Einbauers</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Tripmeter installation is invalid. Unit will not work properly at speeds over %1</source>
        <translation>Die Installation des Tripmeters ist ungültig. Das Gerät arbeitet bei Geschwindigkeiten über %1 nicht richtig</translation>
    </message>
    <message>
        <source>it holds %1</source>
        <translation>enthält %1</translation>
    </message>
    <message>
        <source>; it holds %1</source>
        <translation>; enthält %1</translation>
    </message>
    <message>
        <source>Verified: the setup was found as in %1; nothing was written</source>
        <translation>Geprüft: Die Konfiguration entsprach %1; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>Verified: the setup was found as before entry %1; nothing was written</source>
        <translation>Geprüft: Die Konfiguration entsprach dem Stand vor Eintrag %1; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>Verified: the setup was found as read; nothing was written</source>
        <translation>Geprüft: Die Konfiguration entsprach dem gelesenen Stand; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>Setup as found</source>
        <translation>Vorgefundene Konfiguration</translation>
    </message>
    <message>
        <source>(workshop not named)</source>
        <translation>(Werkstatt nicht angegeben)</translation>
    </message>
    <message>
        <source>volume %1, reading %2 (%3)</source>
        <translation>Volumen %1, Messwert %2 (%3)</translation>
    </message>
    <message>
        <source>Fuel point %1</source>
        <translation>Kraftstoffpunkt %1</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>Check code: %1</source>
        <translation>Prüfcode: %1</translation>
    </message>
    <message>
        <source>Anyone may check this certificate against the workshop&apos;s record at:</source>
        <translation>Jeder kann diesen Nachweis mit dem Werkstattprotokoll abgleichen unter:</translation>
    </message>
</context>
<context>
    <name>CertificateDialogs</name>
    <message>
        <source>Setup certificate, entry %1</source>
        <translation>Konfigurationsnachweis, Eintrag %1</translation>
    </message>
    <message>
        <source>Save as &amp;PDF...</source>
        <translation>Als &amp;PDF speichern...</translation>
    </message>
    <message>
        <source>Save setup certificate as PDF</source>
        <translation>Konfigurationsnachweis als PDF speichern</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)|*.pdf</source>
        <translation>PDF-Dokument (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Werkstatt</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>&amp;Adresse:</translation>
    </message>
    <message>
        <source>&amp;Phone:</source>
        <translation>&amp;Telefon:</translation>
    </message>
    <message>
        <source>Record &amp;server:</source>
        <translation>Protokoll&amp;server:</translation>
    </message>
    <message>
        <source>The PostgreSQL server that keeps the record of all the workshop&apos;s PCs; empty: this PC&apos;s record only. The password goes into ~/.pgpass.</source>
        <translation>Der PostgreSQL-Server, der das Protokoll aller PCs der Werkstatt führt; leer: nur das Protokoll dieses PCs. Das Passwort gehört in ~/.pgpass.</translation>
    </message>
    <message>
        <source>Record&apos;s &amp;web address:</source>
        <translation>&amp;Webadresse des Protokolls:</translation>
    </message>
    <message>
        <source>Where anyone holding a certificate can check it against the record; certificates of entries on the record server print it with their check code, also as a QR code. Empty: no address is printed.</source>
        <translation>Wo jeder, der einen Nachweis hat, ihn mit dem Protokoll abgleichen kann; Nachweise von Einträgen auf dem Protokollserver drucken sie mit ihrem Prüfcode, auch als QR-Code. Leer: Es wird keine Adresse gedruckt.</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
</context>
<context>
    <name>Checks</name>
    <message>
        <source>Basic setups not default</source>
        <translation>Grundeinstellungen nicht Standard</translation>
    </message>
    <message>
        <source>1:st basic setup has been changed</source>
        <translation>1. Grundeinstellung wurde geändert</translation>
    </message>
    <message>
        <source>Failed to do 1:st basic setup</source>
        <translation>1. Grundeinstellung fehlgeschlagen</translation>
    </message>
    <message>
        <source>2:nd basic setup has been changed</source>
        <translation>2. Grundeinstellung wurde geändert</translation>
    </message>
    <message>
        <source>Failed to do 2:nd basic setup</source>
        <translation>2. Grundeinstellung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Calibration constant not consistent</source>
        <translation>Kalibrierkonstante nicht stimmig</translation>
    </message>
    <message>
        <source>Calibration constant has been set to default</source>
        <translation>Kalibrierkonstante wurde auf Standard gesetzt</translation>
    </message>
    <message>
        <source>Failed to set calibration constant to default</source>
        <translation>Kalibrierkonstante konnte nicht auf Standard gesetzt werden</translation>
    </message>
    <message>
        <source>Fuel calibration invalid</source>
        <translation>Kraftstoffkalibrierung ungültig</translation>
    </message>
    <message>
        <source>Fuel calibration has been set to default</source>
        <translation>Kraftstoffkalibrierung wurde auf Standard gesetzt</translation>
    </message>
    <message>
        <source>Failed to set fuel calibration to default</source>
        <translation>Kraftstoffkalibrierung konnte nicht auf Standard gesetzt werden</translation>
    </message>
    <message>
        <source>Serial port configuration not default</source>
        <translation>Konfiguration der seriellen Schnittstelle nicht Standard</translation>
    </message>
    <message>
        <source>Serial port configuration has been set to default</source>
        <translation>Konfiguration der seriellen Schnittstelle wurde auf Standard gesetzt</translation>
    </message>
    <message>
        <source>Failed to set serial port configuration to default</source>
        <translation>Konfiguration der seriellen Schnittstelle konnte nicht auf Standard gesetzt werden</translation>
    </message>
    <message>
        <source>Time calibration not default</source>
        <translation>Zeitkalibrierung nicht Standard</translation>
    </message>
    <message>
        <source>Time calibration has been set to default</source>
        <translation>Zeitkalibrierung wurde auf Standard gesetzt</translation>
    </message>
    <message>
        <source>Failed to set time calibration to default</source>
        <translation>Zeitkalibrierung konnte nicht auf Standard gesetzt werden</translation>
    </message>
    <message>
        <source>Measuring units not default</source>
        <translation>Maßeinheiten nicht Standard</translation>
    </message>
    <message>
        <source>Units have been set to default</source>
        <translation>Einheiten wurden auf Standard gesetzt</translation>
    </message>
    <message>
        <source>Failed to set units to default</source>
        <translation>Einheiten konnten nicht auf Standard gesetzt werden</translation>
    </message>
    <message>
        <source>Basic setups</source>
        <translation>Grundeinstellungen</translation>
    </message>
    <message>
        <source>Calibration constant</source>
        <translation>Kalibrierkonstante</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Kraftstoffkalibrierung</translation>
    </message>
    <message>
        <source>Serial port configuration</source>
        <translation>Konfiguration der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>Time calibration</source>
        <translation>Zeitkalibrierung</translation>
    </message>
    <message>
        <source>Measuring units</source>
        <translation>Maßeinheiten</translation>
    </message>
</context>
<context>
    <name>CoreError</name>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
    <message>
        <source>A name of %1 characters cannot be stored; at most %2 are allowed</source>
        <translation>Ein Name mit %1 Zeichen kann nicht gespeichert werden; höchstens %2 sind erlaubt</translation>
    </message>
    <message>
        <source>A name holding a line break cannot be stored</source>
        <translation>Ein Name mit Zeilenumbruch kann nicht gespeichert werden</translation>
    </message>
    <message>
        <source>There is no entry %1</source>
        <translation>Es gibt keinen Eintrag %1</translation>
    </message>
    <message>
        <source>Entry %1 cannot be deleted</source>
        <translation>Eintrag %1 kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>The user&apos;s data folder for the setup store is unknown (HOME is not set)</source>
        <translation>Der Datenordner des Benutzers für die Ablage ist unbekannt (HOME ist nicht gesetzt)</translation>
    </message>
    <message>
        <source>%1 is too short to be a set-up file (%2 bytes)</source>
        <translation>%1 ist zu kurz für eine Konfigurationsdatei (%2 Bytes)</translation>
    </message>
    <message>
        <source>%1 gives a name of %2 characters; at most %3 are allowed</source>
        <translation>%1 nennt einen Namen mit %2 Zeichen; höchstens %3 sind erlaubt</translation>
    </message>
    <message>
        <source>%1 is too short: it has %2 bytes, its name and registers need %3</source>
        <translation>%1 ist zu kurz: Die Datei hat %2 Bytes, Name und Register brauchen %3</translation>
    </message>
    <message>
        <source>%1 gives a name holding a line break</source>
        <translation>%1 nennt einen Namen mit Zeilenumbruch</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: %2</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it cannot be read</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: Die Datei ist nicht lesbar</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the value cannot be set</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: Der Wert lässt sich nicht setzen</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the contents cannot be formed</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: Der Inhalt lässt sich nicht bilden</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it would grow to %2 bytes, more than the %3 this program reads; %4 is not remembered and the file is left as it is</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: Die Datei würde auf %2 Bytes wachsen, mehr als die %3, die dieses Programm liest; %4 wird nicht gespeichert, und die Datei bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: the value of %2 holds a line break, which the file cannot keep; it is not remembered</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: Der Wert von %2 enthält einen Zeilenumbruch, den die Datei nicht aufnehmen kann; er wird nicht gespeichert</translation>
    </message>
    <message>
        <source>Cannot write the configuration file %1: it is not a regular file (a folder, a pipe or a device); it is left as it is</source>
        <translation>Die Einstellungsdatei %1 kann nicht geschrieben werden: Der Pfad ist keine normale Datei (ein Ordner, eine Pipe oder ein Gerät); er bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>%1: the history cannot be read: access to the file or the folder was denied (%2)</source>
        <translation>%1: Die Historie kann nicht gelesen werden: Der Zugriff auf die Datei oder den Ordner wurde verweigert (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be read: the disk is full (reading needs room beside the file) (%2)</source>
        <translation>%1: Die Historie kann nicht gelesen werden: Die Festplatte ist voll (das Lesen braucht Platz neben der Datei) (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the folder or the file is read-only (%2)</source>
        <translation>%1: Die Historie kann nicht geschrieben werden: Der Ordner oder die Datei ist schreibgeschützt (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the disk is full (%2)</source>
        <translation>%1: Die Historie kann nicht geschrieben werden: Die Festplatte ist voll (%2)</translation>
    </message>
    <message>
        <source>%1: the history is locked by another program, longer than this program waits (%2)</source>
        <translation>%1: Die Historie ist von einem anderen Programm gesperrt, länger als dieses Programm wartet (%2)</translation>
    </message>
    <message>
        <source>%1: the history file is damaged or is not a history; it was left as it is (%2)</source>
        <translation>%1: Die Historiendatei ist beschädigt oder keine Historie; sie bleibt, wie sie ist (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be used (%2)</source>
        <translation>%1: Die Historie kann nicht verwendet werden (%2)</translation>
    </message>
    <message>
        <source>%1: the file is not a history; it was left as it is</source>
        <translation>%1: Die Datei ist keine Historie; sie bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>%1: the history was written by a later version (schema %2); this version writes schema %3</source>
        <translation>%1: Die Historie wurde von einer neueren Version geschrieben (Schema %2); diese Version schreibt Schema %3</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1 holds no history (%2)</source>
        <translation>%1 enthält keine Historie (%2)</translation>
    </message>
    <message>
        <source>%1: the history cannot be written: the folder is read-only (%2)</source>
        <translation>%1: Die Historie kann nicht geschrieben werden: Der Ordner ist schreibgeschützt (%2)</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot replace %1: %2</source>
        <translation>%1 kann nicht ersetzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Cannot create %1: %2</source>
        <translation>%1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot seek in %1: %2</source>
        <translation>In %1 kann nicht positioniert werden: %2</translation>
    </message>
    <message>
        <source>Cannot lock %1: %2</source>
        <translation>%1 kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>Cannot cut back %1: %2</source>
        <translation>%1 kann nicht auf die alte Größe gekürzt werden: %2</translation>
    </message>
    <message>
        <source>Cannot look for %1: %2</source>
        <translation>Nach %1 kann nicht gesucht werden: %2</translation>
    </message>
    <message>
        <source>Cannot create folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>%1 kann nicht gelesen werden: Der Pfad ist keine normale Datei (ein Ordner, eine Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <source>Cannot write %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>%1 kann nicht geschrieben werden: Der Pfad ist keine normale Datei (ein Ordner, eine Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>%1 kann nicht ersetzt werden: Der Pfad ist keine normale Datei (ein Ordner, eine Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <source>Cannot create %1: it is not a regular file (a folder, a pipe or a device)</source>
        <translation>%1 kann nicht angelegt werden: Der Pfad ist keine normale Datei (ein Ordner, eine Pipe oder ein Gerät)</translation>
    </message>
    <message>
        <source>Cannot replace %1: it is a link to %2, which does not exist</source>
        <translation>%1 kann nicht ersetzt werden: Die Datei ist eine Verknüpfung auf %2, das es nicht gibt</translation>
    </message>
    <message>
        <source>Cannot read %1: the file ends before byte %2</source>
        <translation>%1 kann nicht gelesen werden: Die Datei endet vor Byte %2</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than the names of a setup store can be (%3 bytes)</source>
        <translation>%1 kann nicht gelesen werden: Die Datei ist größer (%2 Bytes), als die Namen einer Ablage sein können (%3 Bytes)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than the names of %4 records and one more can be (%3 bytes)</source>
        <translation>%1 kann nicht gelesen werden: Die Datei ist größer (%2 Bytes), als die Namen von %4 Datensätzen und einem weiteren sein können (%3 Bytes)</translation>
    </message>
    <message>
        <source>Cannot read %1: it is larger (%2 bytes) than a configuration file can be (%3 bytes)</source>
        <translation>%1 kann nicht gelesen werden: Die Datei ist größer (%2 Bytes), als eine Einstellungsdatei sein kann (%3 Bytes)</translation>
    </message>
    <message>
        <source>%1 is held by %2 (process %3)</source>
        <translation>%1 ist von %2 belegt (Prozess %3)</translation>
    </message>
    <message>
        <source>%1 is held by another process</source>
        <translation>%1 ist von einem anderen Prozess belegt</translation>
    </message>
    <message>
        <source>The setup store cannot be changed now: %1</source>
        <translation>Die Ablage kann jetzt nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>The setup store cannot be read now: %1</source>
        <translation>Die Ablage kann jetzt nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>; no store was created</source>
        <translation>; es wurde keine Ablage angelegt</translation>
    </message>
    <message>
        <source>; nothing was saved</source>
        <translation>; es wurde nichts gespeichert</translation>
    </message>
    <message>
        <source>; nothing was deleted</source>
        <translation>; es wurde nichts gelöscht</translation>
    </message>
    <message>
        <source>The workshop&apos;s details cannot hold a line break: %1</source>
        <translation>Die Angaben der Werkstatt dürfen keinen Zeilenumbruch enthalten: %1</translation>
    </message>
    <message>
        <source>A set-up file cannot carry a name of %1 characters; at most %2 are allowed</source>
        <translation>Eine Konfigurationsdatei kann keinen Namen mit %1 Zeichen aufnehmen; höchstens %2 sind erlaubt</translation>
    </message>
    <message>
        <source>A set-up file cannot carry a name holding a line break</source>
        <translation>Eine Konfigurationsdatei kann keinen Namen mit Zeilenumbruch aufnehmen</translation>
    </message>
    <message>
        <source>Entry %1 cannot be exported: it has a name of %2 characters; at most %3 are allowed, which a set-up file cannot carry</source>
        <translation>Eintrag %1 kann nicht exportiert werden: Sein Name hat %2 Zeichen; höchstens %3 sind erlaubt, mehr kann eine Konfigurationsdatei nicht aufnehmen</translation>
    </message>
    <message>
        <source>Entry %1 cannot be exported: it has a name holding a line break, which a set-up file cannot carry</source>
        <translation>Eintrag %1 kann nicht exportiert werden: Sein Name enthält einen Zeilenumbruch, den eine Konfigurationsdatei nicht aufnehmen kann</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 holds %3 records but there is no %4 with their names; it is left as it is</source>
        <translation>Die Ablage in %1 ist unvollständig: %2 enthält %3 Datensätze, aber es gibt kein %4 mit ihren Namen; sie bleibt, wie sie ist</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 holds %3 records but %4 is empty, without even &quot;%5&quot; for entry 0; it is left as it is</source>
        <translation>Die Ablage in %1 ist unvollständig: %2 enthält %3 Datensätze, aber %4 ist leer, ohne auch nur „%5“ für Eintrag 0; sie bleibt, wie sie ist</translation>
    </message>
    <message>
        <source> (it was probably cut short while it was made: removing setup.rnd and setup.txt lets the next start make it anew)</source>
        <translation> (sie wurde wahrscheinlich beim Anlegen abgebrochen: Wenn Sie setup.rnd und setup.txt entfernen, legt der nächste Start sie neu an)</translation>
    </message>
    <message>
        <source>The setup store in %1 is incomplete: %2 is empty, without even &quot;%3&quot; for entry 0; nothing was saved</source>
        <translation>Die Ablage in %1 ist unvollständig: %2 ist leer, ohne auch nur „%3“ für Eintrag 0; es wurde nichts gespeichert</translation>
    </message>
    <message>
        <source>; putting back the old contents of %1 failed as well (%2), so it may hold part of the new record</source>
        <translation>; das Zurückschreiben des alten Inhalts von %1 ist ebenfalls fehlgeschlagen (%2), die Datei kann also einen Teil des neuen Datensatzes enthalten</translation>
    </message>
    <message>
        <source>; cutting %1 back failed as well (%2), so it may end in part of the new name</source>
        <translation>; das Kürzen von %1 auf die alte Größe ist ebenfalls fehlgeschlagen (%2), die Datei kann also mit einem Teil des neuen Namens enden</translation>
    </message>
    <message>
        <source>; %1 was put back, so nothing was deleted</source>
        <translation>; %1 wurde zurückgeschrieben, es wurde also nichts gelöscht</translation>
    </message>
    <message>
        <source>; putting back %1 failed as well (%4): it has lost entry %2 while %3 still holds it, so the two are out of step</source>
        <translation>; das Zurückschreiben von %1 ist ebenfalls fehlgeschlagen (%4): Die Datei hat Eintrag %2 verloren, während %3 ihn noch enthält, die beiden passen also nicht mehr zusammen</translation>
    </message>
    <message>
        <source>Neither %1 nor the user&apos;s data folder can hold the setup store</source>
        <translation>Weder %1 noch der Datenordner des Benutzers kann die Ablage aufnehmen</translation>
    </message>
    <message>
        <source>%1 holds %2 records but %3 has %4 names; nothing was saved</source>
        <translation>%1 enthält %2 Datensätze, aber %3 hat %4 Namen; es wurde nichts gespeichert</translation>
    </message>
</context>
<context>
    <name>Diagnosis</name>
    <message>
        <source>The configuration file %1 is not a regular file (it is a folder, a pipe or a device), so it is not read: the windows open at their default places. It is left as it is; remove it to have the places remembered again.</source>
        <translation>Die Einstellungsdatei %1 ist keine normale Datei (sie ist ein Ordner, eine Pipe oder ein Gerät) und wird daher nicht gelesen: Die Fenster öffnen sich an ihren Standardplätzen. Sie bleibt, wie sie ist; entfernen Sie sie, damit die Plätze wieder gespeichert werden.</translation>
    </message>
    <message>
        <source>The configuration file %1 is larger than %2 KiB, more than this program ever writes, so it is not read: the windows open at their default places. The file is left as it is; remove or shorten it to have the places remembered again.</source>
        <translation>Die Einstellungsdatei %1 ist größer als %2 KiB, mehr als dieses Programm je schreibt, und wird daher nicht gelesen: Die Fenster öffnen sich an ihren Standardplätzen. Die Datei bleibt, wie sie ist; entfernen oder kürzen Sie sie, damit die Plätze wieder gespeichert werden.</translation>
    </message>
    <message>
        <source>Diagnostics for Hexor</source>
        <translation>Diagnose für Hexor</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>FuelDrawing</name>
    <message>
        <source> Volt</source>
        <translation> Volt</translation>
    </message>
    <message>
        <source>Fuel</source>
        <translation>Kraftstoff</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>en</source>
        <extracomment>The code of this translation&apos;s language, as in its file&apos;s name: de, fr, es.</extracomment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>Outcome</name>
    <message>
        <source>set</source>
        <translation>eingestellt</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>unfinished</source>
        <translation>unvollendet</translation>
    </message>
    <message>
        <source>interrupted</source>
        <translation>unterbrochen</translation>
    </message>
    <message>
        <source>contact lost</source>
        <translation>Verbindung verloren</translation>
    </message>
    <message>
        <source>called off</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>verified</source>
        <translation>geprüft</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message numerus="yes">
        <source>The box takes at most %n characters; the rest was cut.</source>
        <translation>
            <numerusform>Das Feld nimmt höchstens %n Zeichen auf; der Rest wurde abgeschnitten.</numerusform>
            <numerusform>Das Feld nimmt höchstens %n Zeichen auf; der Rest wurde abgeschnitten.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RecordStatus</name>
    <message numerus="yes">
        <source>Record: %n entries refused by the server, %1 not yet on it</source>
        <translation>
            <numerusform>Protokoll: %n Eintrag vom Server abgelehnt, %1 noch nicht auf dem Server</numerusform>
            <numerusform>Protokoll: %n Einträge vom Server abgelehnt, %1 noch nicht auf dem Server</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record: %n entries refused by the server</source>
        <translation>
            <numerusform>Protokoll: %n Eintrag vom Server abgelehnt</numerusform>
            <numerusform>Protokoll: %n Einträge vom Server abgelehnt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Record: %n entries not yet on the server</source>
        <translation>
            <numerusform>Protokoll: %n Eintrag noch nicht auf dem Server</numerusform>
            <numerusform>Protokoll: %n Einträge noch nicht auf dem Server</numerusform>
        </translation>
    </message>
    <message>
        <source>Record: the connection to the server is not encrypted</source>
        <translation>Protokoll: Die Verbindung zum Server ist nicht verschlüsselt</translation>
    </message>
    <message>
        <source>Record server: %1</source>
        <translation>Protokollserver: %1</translation>
    </message>
    <message>
        <source>The connection is not encrypted.</source>
        <translation>Die Verbindung ist nicht verschlüsselt.</translation>
    </message>
    <message>
        <source>Entry %1 belongs to another PC</source>
        <translation>Eintrag %1 gehört einem anderen PC</translation>
    </message>
    <message>
        <source>Entry %1 has no valid UUID</source>
        <translation>Eintrag %1 hat keine gültige UUID</translation>
    </message>
    <message>
        <source>Entry %1: %2</source>
        <translation>Eintrag %1: %2</translation>
    </message>
</context>
<context>
    <name>RecordWeb</name>
    <message>
        <source>Sign out</source>
        <translation>Abmelden</translation>
    </message>
    <message>
        <source>Workshop record</source>
        <translation>Werkstattprotokoll</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Finden</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Sign in</source>
        <translation>Anmelden</translation>
    </message>
    <message>
        <source>No vehicles found.</source>
        <translation>Keine Fahrzeuge gefunden.</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Fahrzeug</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>Last entry</source>
        <translation>Letzter Eintrag</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>PC</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>Days since</source>
        <translation>Tage seitdem</translation>
    </message>
    <message>
        <source>Vehicles</source>
        <translation>Fahrzeuge</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>Newer entries</source>
        <translation>Neuere Einträge</translation>
    </message>
    <message>
        <source>Older entries</source>
        <translation>Ältere Einträge</translation>
    </message>
    <message>
        <source>Registers before and after</source>
        <translation>Register vorher und nachher</translation>
    </message>
    <message>
        <source>Certificate (PDF)</source>
        <translation>Nachweis (PDF)</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>No such certificate</source>
        <translation>Diesen Nachweis gibt es nicht</translation>
    </message>
    <message>
        <source>Certificates are not checked here</source>
        <translation>Nachweise werden hier nicht geprüft</translation>
    </message>
    <message>
        <source>The record changed on %1.</source>
        <translation>Das Protokoll wurde am %1 geändert.</translation>
    </message>
    <message>
        <source>This certificate does not match the record</source>
        <translation>Dieser Nachweis stimmt nicht mit dem Protokoll überein</translation>
    </message>
    <message>
        <source>Workshop</source>
        <translation>Werkstatt</translation>
    </message>
    <message>
        <source>This certificate matches the record</source>
        <translation>Dieser Nachweis stimmt mit dem Protokoll überein</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
    <message>
        <source>There is nothing to show here.</source>
        <translation>Hier gibt es nichts anzuzeigen.</translation>
    </message>
    <message>
        <source>The record server failed</source>
        <translation>Der Protokollserver hat versagt</translation>
    </message>
    <message>
        <source>Please try again later.</source>
        <translation>Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The sign-in form had expired. Please sign in again.</source>
        <translation>Das Anmeldeformular ist nicht mehr gültig. Bitte melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>Too many failed sign-ins. Please wait %1 s.</source>
        <translation>Zu viele fehlgeschlagene Anmeldungen. Bitte warten Sie %1 s.</translation>
    </message>
    <message>
        <source>Wrong user or password.</source>
        <translation>Falscher Benutzer oder falsches Passwort.</translation>
    </message>
    <message>
        <source>The record server cannot be reached.</source>
        <translation>Der Protokollserver ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Refused</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>The form had expired.</source>
        <translation>Das Formular ist nicht mehr gültig.</translation>
    </message>
    <message>
        <source>The certificate could not be made</source>
        <translation>Der Nachweis konnte nicht erstellt werden</translation>
    </message>
    <message>
        <source>Checked at</source>
        <translation>Prüfbar unter</translation>
    </message>
</context>
<context>
    <name>Registers</name>
    <message>
        <source>Calibration constant for distance</source>
        <translation>Kalibrierkonstante für die Strecke</translation>
    </message>
    <message>
        <source>1:st basic setup</source>
        <translation>1. Grundeinstellung</translation>
    </message>
    <message>
        <source>Properties for serial port</source>
        <translation>Serielle Schnittstelle</translation>
    </message>
    <message>
        <source>Calibration constant for time</source>
        <translation>Kalibrierkonstante für die Zeit</translation>
    </message>
    <message>
        <source>Units for distance and speed</source>
        <translation>Strecken- und Geschwindigkeitseinheiten</translation>
    </message>
    <message>
        <source>2:nd basic setup</source>
        <translation>2. Grundeinstellung</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Kraftstoffkalibrierung</translation>
    </message>
    <message>
        <source>Not interpreted; sent only with the whole setup</source>
        <translation>Nicht ausgewertet; nur mit der ganzen Konfiguration gesendet</translation>
    </message>
    <message>
        <source>Not interpreted; must hold its default</source>
        <translation>Nicht ausgewertet; muss seinen Standardwert enthalten</translation>
    </message>
    <message>
        <source>High byte of the main part (first copy)</source>
        <translation>High-Byte des Hauptteils (erste Kopie)</translation>
    </message>
    <message>
        <source>Low byte of the main part (first copy)</source>
        <translation>Low-Byte des Hauptteils (erste Kopie)</translation>
    </message>
    <message>
        <source>High byte (second copy)</source>
        <translation>High-Byte (zweite Kopie)</translation>
    </message>
    <message>
        <source>Low byte (second copy)</source>
        <translation>Low-Byte (zweite Kopie)</translation>
    </message>
    <message>
        <source>High byte (third copy)</source>
        <translation>High-Byte (dritte Kopie)</translation>
    </message>
    <message>
        <source>Low byte (third copy)</source>
        <translation>Low-Byte (dritte Kopie)</translation>
    </message>
    <message>
        <source>Last decimal digit, in both halves of the byte (digit x 17)</source>
        <translation>Letzte Dezimalstelle, in beiden Hälften des Bytes (Ziffer x 17)</translation>
    </message>
    <message>
        <source>The instrument&apos;s serial-port properties (not decoded)</source>
        <translation>Eigenschaften der seriellen Schnittstelle des Geräts (nicht entschlüsselt)</translation>
    </message>
    <message>
        <source>Clock correction in seconds per 24 hours (signed, encoded)</source>
        <translation>Uhrkorrektur in Sekunden pro 24 Stunden (mit Vorzeichen, codiert)</translation>
    </message>
    <message>
        <source>Low half: distance unit; div 16: speed unit</source>
        <translation>Untere Hälfte: Streckeneinheit; div 16: Geschwindigkeitseinheit</translation>
    </message>
    <message>
        <source>Not interpreted; not compared with its default</source>
        <translation>Nicht ausgewertet; nicht mit dem Standard verglichen</translation>
    </message>
    <message>
        <source>Volume at the first calibration point</source>
        <translation>Volumen am ersten Kalibrierpunkt</translation>
    </message>
    <message>
        <source>Fuel-sensor reading at the first point</source>
        <translation>Kraftstoffsensor-Messwert am ersten Punkt</translation>
    </message>
    <message>
        <source>Volume added up to the second point</source>
        <translation>Volumen aufsummiert bis zum zweiten Punkt</translation>
    </message>
    <message>
        <source>Sensor reading at the second point</source>
        <translation>Sensor-Messwert am zweiten Punkt</translation>
    </message>
    <message>
        <source>Volume added up to the third point</source>
        <translation>Volumen aufsummiert bis zum dritten Punkt</translation>
    </message>
    <message>
        <source>Sensor reading at the third point</source>
        <translation>Sensor-Messwert am dritten Punkt</translation>
    </message>
    <message>
        <source>Volume added up to the fourth point</source>
        <translation>Volumen aufsummiert bis zum vierten Punkt</translation>
    </message>
    <message>
        <source>Sensor reading at the fourth point</source>
        <translation>Sensor-Messwert am vierten Punkt</translation>
    </message>
    <message>
        <source>Volume added up to the fifth point</source>
        <translation>Volumen aufsummiert bis zum fünften Punkt</translation>
    </message>
    <message>
        <source>Sensor reading at the fifth point</source>
        <translation>Sensor-Messwert am fünften Punkt</translation>
    </message>
</context>
<context>
    <name>Request</name>
    <message>
        <source>Send complete setup from memory to Hexor</source>
        <translation>Komplette Konfiguration aus Speicher an Hexor senden</translation>
    </message>
    <message>
        <source>Send all default factory settings to Hexor</source>
        <translation>Alle Werkseinstellungen an Hexor senden</translation>
    </message>
    <message>
        <source>Send selective setup from memory to Hexor &gt; %1</source>
        <translation>Teilkonfiguration aus Speicher an Hexor senden &gt; %1</translation>
    </message>
    <message>
        <source>Set time</source>
        <translation>Uhrzeit stellen</translation>
    </message>
    <message>
        <source>Apply fleet reference</source>
        <translation>Flottenreferenz anwenden</translation>
    </message>
    <message>
        <source>Reset to default values: %1</source>
        <translation>Auf Standardwerte zurücksetzen: %1</translation>
    </message>
    <message>
        <source>No contact, &quot;Is Hexor connected?&quot; Yes: 1:st basic setup written blind</source>
        <translation>Kein Kontakt, „Ist Hexor angeschlossen?“ Ja: 1. Grundeinstellung blind geschrieben</translation>
    </message>
    <message>
        <source>Record the instrument as it is</source>
        <translation>Gerät im Ist-Zustand protokollieren</translation>
    </message>
</context>
<context>
    <name>SendMessage</name>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, part of %2</source>
        <translation>%1 (Teil: %2)</translation>
    </message>
    <message>
        <source>The calibration constant&apos;s copies may now disagree: plug the Hexor in and send again.</source>
        <translation>Die Kopien der Kalibrierkonstante stimmen jetzt womöglich nicht überein: Schließen Sie den Hexor an und senden Sie erneut.</translation>
    </message>
    <message>
        <source>The calibration constant&apos;s copies now disagree: plug the Hexor in and send again.</source>
        <translation>Die Kopien der Kalibrierkonstante stimmen jetzt nicht überein: Schließen Sie den Hexor an und senden Sie erneut.</translation>
    </message>
    <message>
        <source>%1, %2, may now be written in part: plug the Hexor in and send again.</source>
        <translation>%1 (%2) ist jetzt womöglich nur zum Teil geschrieben: Schließen Sie den Hexor an und senden Sie erneut.</translation>
    </message>
    <message>
        <source>%1, %2, is now written in part: plug the Hexor in and send again.</source>
        <translation>%1 (%2) ist jetzt nur zum Teil geschrieben: Schließen Sie den Hexor an und senden Sie erneut.</translation>
    </message>
    <message>
        <source>the calibration constant for distance</source>
        <translation>Kalibrierkonstante für die Strecke</translation>
    </message>
    <message>
        <source>the 1:st basic setup</source>
        <translation>1. Grundeinstellung</translation>
    </message>
    <message>
        <source>the serial port configuration</source>
        <translation>Konfiguration der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>the calibration constant for time</source>
        <translation>Kalibrierkonstante für die Zeit</translation>
    </message>
    <message>
        <source>the units for distance and speed</source>
        <translation>Einheiten für Strecke und Geschwindigkeit</translation>
    </message>
    <message>
        <source>the 2:nd basic setup</source>
        <translation>2. Grundeinstellung</translation>
    </message>
    <message>
        <source>the settings sent with the whole setup only</source>
        <translation>nur mit der ganzen Konfiguration gesendete Einstellungen</translation>
    </message>
    <message>
        <source>the fuel calibration</source>
        <translation>Kraftstoffkalibrierung</translation>
    </message>
    <message>
        <source>a register of no group</source>
        <translation>Register ohne Gruppe</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>Contact with Hexor lost at %1.</source>
        <translation>Verbindung zu Hexor bei %1 verloren.</translation>
    </message>
    <message>
        <source>Written: %1.</source>
        <translation>Geschrieben: %1.</translation>
    </message>
    <message>
        <source>Written: none.</source>
        <translation>Geschrieben: keines.</translation>
    </message>
    <message>
        <source>Not confirmed, so perhaps written: %1.</source>
        <translation>Nicht bestätigt, also vielleicht geschrieben: %1.</translation>
    </message>
    <message>
        <source>Not written: %1.</source>
        <translation>Nicht geschrieben: %1.</translation>
    </message>
    <message>
        <source>Not written: none.</source>
        <translation>Nicht geschrieben: keines.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Called off. Every register was written.</source>
        <translation>Abgebrochen. Jedes Register wurde geschrieben.</translation>
    </message>
    <message>
        <source> Not confirmed, so perhaps written: register %1.</source>
        <translation> Nicht bestätigt, also vielleicht geschrieben: Register %1.</translation>
    </message>
    <message>
        <source> Not confirmed, so perhaps written: registers %1.</source>
        <translation> Nicht bestätigt, also vielleicht geschrieben: Register %1.</translation>
    </message>
    <message>
        <source> Not written: register %1.</source>
        <translation> Nicht geschrieben: Register %1.</translation>
    </message>
    <message>
        <source> Not written: registers %1.</source>
        <translation> Nicht geschrieben: Register %1.</translation>
    </message>
    <message>
        <source>Called off.%1%2</source>
        <translation>Abgebrochen.%1%2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>registers and what they hold</comment>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>SetupTable</name>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Meaning</source>
        <translation>Bedeutung</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
    <message>
        <source>Instrument</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Abweichung</translation>
    </message>
    <message>
        <source>Memory value</source>
        <translation>Speicherwert</translation>
    </message>
    <message>
        <source>Instrument value</source>
        <translation>Gerätewert</translation>
    </message>
    <message>
        <source>Default value</source>
        <translation>Standardwert</translation>
    </message>
    <message>
        <source>Failed checks</source>
        <translation>Prüffehler</translation>
    </message>
    <message>
        <source>The instrument has not been read yet</source>
        <translation>Das Gerät wurde noch nicht gelesen</translation>
    </message>
    <message>
        <source>Installation invalid over %1</source>
        <translation>Installation ungültig über %1</translation>
    </message>
    <message>
        <source>Basic setup not default</source>
        <translation>Grundeinstellung nicht Standard</translation>
    </message>
    <message>
        <source>Calibration copies differ</source>
        <translation>Kalibrierkopien weichen ab</translation>
    </message>
    <message>
        <source>Fuel calibration not valid</source>
        <translation>Kraftstoffkalibrierung ungültig</translation>
    </message>
    <message>
        <source>Serial port not default</source>
        <translation>Serielle Schnittstelle nicht Standard</translation>
    </message>
    <message>
        <source>Time calibration not default</source>
        <translation>Zeitkalibrierung nicht Standard</translation>
    </message>
    <message>
        <source>Units not default</source>
        <translation>Einheiten nicht Standard</translation>
    </message>
    <message>
        <source>no valid distance unit</source>
        <translation>keine gültige Streckeneinheit</translation>
    </message>
    <message>
        <source>no valid speed unit</source>
        <translation>keine gültige Geschwindigkeitseinheit</translation>
    </message>
    <message>
        <source>Point %1: volume %2 at reading %3</source>
        <translation>Punkt %1: Volumen %2 bei Messwert %3</translation>
    </message>
    <message>
        <source>%1 s/24 hrs</source>
        <translation>%1 s/24 h</translation>
    </message>
    <message>
        <source>%1: as in %2</source>
        <translation>%1: wie in %2</translation>
    </message>
    <message>
        <source>Register %1: %2</source>
        <translation>Register %1: %2</translation>
    </message>
    <message>
        <source>Register %1, %2: %3</source>
        <translation>Register %1, %2: %3</translation>
    </message>
</context>
<context>
    <name>TConnectionReportWindow</name>
    <message>
        <source>A tripmeter with firmware this program does not support: version 3.0 is needed.</source>
        <translation>Ein Tripmeter mit einer Firmware, die dieses Programm nicht unterstützt: Version 3.0 wird benötigt.</translation>
    </message>
    <message>
        <source>This tripmeter has firmware version %1; version 3.0 is needed.</source>
        <translation>Dieses Tripmeter hat die Firmware-Version %1; Version 3.0 wird benötigt.</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Anschluss</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerätedatei</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>What to do</source>
        <translation>Was zu tun ist</translation>
    </message>
    <message>
        <source>Hexor found on %1</source>
        <translation>Hexor gefunden an %1</translation>
    </message>
    <message>
        <source>No tripmeter on 1 port</source>
        <translation>Kein Tripmeter an 1 Anschluss</translation>
    </message>
    <message>
        <source>No tripmeter on %1 ports</source>
        <translation>Kein Tripmeter an %1 Anschlüssen</translation>
    </message>
    <message>
        <source>Connection report</source>
        <translation>Verbindungsbericht</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Put the whole report on the clipboard as text</source>
        <translation>Legt den ganzen Bericht als Text in die Zwischenablage</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>No search has run yet.</source>
        <translation>Es wurde noch keine Suche ausgeführt.</translation>
    </message>
    <message>
        <source>Last search: time not known</source>
        <translation>Letzte Suche: Zeit nicht bekannt</translation>
    </message>
    <message>
        <source>Last search: %1</source>
        <translation>Letzte Suche: %1</translation>
    </message>
    <message>
        <source>Searching COM%1</source>
        <translation>Suche an COM%1</translation>
    </message>
    <message>
        <source>Searching COM%1 (%2)</source>
        <translation>Suche an COM%1 (%2)</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Call off the search under way</source>
        <translation>Bricht die laufende Suche ab</translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation>&amp;Erneut suchen</translation>
    </message>
    <message>
        <source>Search the ports for Hexor anew</source>
        <translation>Durchsucht die Anschlüsse erneut nach Hexor</translation>
    </message>
    <message>
        <source>No such device: check the cable and the adapter.</source>
        <translation>Schnittstelle nicht vorhanden: Prüfen Sie Kabel und Adapter.</translation>
    </message>
    <message>
        <source>Another program holds the port: close it and search again.</source>
        <translation>Ein anderes Programm belegt den Anschluss: Schließen Sie es und suchen Sie erneut.</translation>
    </message>
    <message>
        <source>Join the group the device belongs to (dialout on Debian), then log in again.</source>
        <translation>Treten Sie der Gruppe der Gerätedatei bei (dialout unter Debian) und melden Sie sich neu an.</translation>
    </message>
    <message>
        <source>Nothing answers: is Hexor switched on and the cable plugged in at both ends?</source>
        <translation>Keine Antwort: Ist Hexor eingeschaltet und das Kabel an beiden Enden eingesteckt?</translation>
    </message>
    <message>
        <source>Something answers, but not a tripmeter: another device or the wrong cable.</source>
        <translation>Etwas antwortet, aber kein Tripmeter: ein anderes Gerät oder das falsche Kabel.</translation>
    </message>
    <message>
        <source>The path is a file or a folder, not a serial device: correct the port list (TRIP_PORTS).</source>
        <translation>Der Pfad ist eine Datei oder ein Ordner, keine serielle Schnittstelle: Korrigieren Sie die Anschlussliste (TRIP_PORTS).</translation>
    </message>
    <message>
        <source>A device answers, but every answer arrives damaged: check the cable, the baud rate and sources of electrical noise.</source>
        <translation>Etwas antwortet, aber jede Antwort kommt beschädigt an: Prüfen Sie Kabel, Baudrate und elektrische Störquellen.</translation>
    </message>
    <message>
        <source>A tripmeter of a model this program does not know.</source>
        <translation>Ein Tripmeter eines Modells, das dieses Programm nicht kennt.</translation>
    </message>
    <message>
        <source>Contact.</source>
        <translation>Kontakt.</translation>
    </message>
    <message>
        <source>The tripmeter lacks a register that was asked for.</source>
        <translation>Dem Tripmeter fehlt ein angefragtes Register.</translation>
    </message>
    <message>
        <source>The device went away during the search (adapter pulled?): plug it in firmly and search again.</source>
        <translation>Die Schnittstelle verschwand während der Suche (Adapter abgezogen?): Stecken Sie ihn fest ein und suchen Sie erneut.</translation>
    </message>
    <message>
        <source>The search was called off before this port was finished: search again.</source>
        <translation>Die Suche wurde abgebrochen, bevor dieser Anschluss fertig war: Suchen Sie erneut.</translation>
    </message>
    <message>
        <source>absent</source>
        <translation>nicht vorhanden</translation>
    </message>
    <message>
        <source>busy</source>
        <translation>belegt</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>not a tripmeter</source>
        <translation>kein Tripmeter</translation>
    </message>
    <message>
        <source>not a serial device</source>
        <translation>keine serielle Schnittstelle</translation>
    </message>
    <message>
        <source>garbled answers</source>
        <translation>beschädigte Antworten</translation>
    </message>
    <message>
        <source>tripmeter found</source>
        <translation>Tripmeter gefunden</translation>
    </message>
    <message>
        <source>register not available</source>
        <translation>Register nicht vorhanden</translation>
    </message>
    <message>
        <source>hung up</source>
        <translation>getrennt</translation>
    </message>
    <message>
        <source>called off</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <source>version not supported</source>
        <translation>Version nicht unterstützt</translation>
    </message>
    <message>
        <source>searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>busy (held by %1, process %2)</source>
        <translation>belegt (von %1, Prozess %2)</translation>
    </message>
    <message>
        <source>no permission (join the group %1)</source>
        <translation>keine Berechtigung (treten Sie der Gruppe %1 bei)</translation>
    </message>
    <message>
        <source>version not supported (%1)</source>
        <translation>Version nicht unterstützt (%1)</translation>
    </message>
    <message>
        <source>unknown model %1</source>
        <translation>unbekanntes Modell %1</translation>
    </message>
</context>
<context>
    <name>TFrmFuel</name>
    <message>
        <source>Fuel calibration (computer memory)</source>
        <translation>Kraftstoffkalibrierung (Computerspeicher)</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>Bad</source>
        <translation>Schlecht</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>Gut</translation>
    </message>
    <message>
        <source>Point %1: volume %2 at reading %3 (%4 V)</source>
        <translation>Punkt %1: Volumen %2 bei Messwert %3 (%4 V)</translation>
    </message>
    <message>
        <source>Fuel calibration drawing. %1.</source>
        <translation>Zeichnung der Kraftstoffkalibrierung. %1.</translation>
    </message>
    <message>
        <source>Resolution of the fuel calibration</source>
        <translation>Auflösung der Kraftstoffkalibrierung</translation>
    </message>
    <message>
        <source>Rating of the resolution, from bad to good</source>
        <translation>Bewertung der Auflösung, von schlecht bis gut</translation>
    </message>
    <message>
        <source>Resolution: 1 volume unit</source>
        <translation>Auflösung: 1 Volumeneinheit</translation>
    </message>
    <message>
        <source>Resolution: %1 volume units</source>
        <translation>Auflösung: %1 Volumeneinheiten</translation>
    </message>
</context>
<context>
    <name>TFrmMain</name>
    <message>
        <source>  Serial port not default  </source>
        <translation>  Serielle Schnittst. nicht Standard  </translation>
    </message>
    <message>
        <source>  Units not default  </source>
        <translation>  Einheiten nicht Standard  </translation>
    </message>
    <message>
        <source>  Clock calibr not default  </source>
        <translation>  Uhrkalibr. nicht Standard  </translation>
    </message>
    <message>
        <source>  Fuel cal not valid  </source>
        <translation>  Kraftstoffkal. ungültig  </translation>
    </message>
    <message>
        <source>Current fuel level:</source>
        <translation>Kraftstoffstand:</translation>
    </message>
    <message>
        <source>Click an item to select it</source>
        <translation>Klicken Sie auf einen Eintrag, um ihn zu wählen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Info</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Read setup from file into memory</source>
        <translation>Konfiguration aus Datei in Speicher &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Save setup from memory on file</source>
        <translation>Konfiguration aus Speicher in Datei &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Delete setup from file</source>
        <translation>Konfiguration aus Datei lösch&amp;en</translation>
    </message>
    <message>
        <source>Export one set of data</source>
        <translation>Einen Datensatz exportieren</translation>
    </message>
    <message>
        <source>Import one set of data</source>
        <translation>Einen Datensatz importieren</translation>
    </message>
    <message>
        <source>Setup &amp;certificate...</source>
        <translation>Konfigurations&amp;nachweis...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Communicate with Hexor</source>
        <translation>&amp;Kommunikation mit Hexor</translation>
    </message>
    <message>
        <source>&amp;Read setup from Hexor into memory </source>
        <translation>Konfiguration aus Hexor in Speicher &amp;lesen </translation>
    </message>
    <message>
        <source>Send &amp; all &amp;default factory settings to Hexor</source>
        <translation>Alle &amp;Werkseinstellungen an Hexor senden</translation>
    </message>
    <message>
        <source>Send &amp;complete setup from memory to Hexor</source>
        <translation>&amp;Komplette Konfiguration aus Speicher an Hexor senden</translation>
    </message>
    <message>
        <source>Send &amp;selective setup from memory to Hexor</source>
        <translation>&amp;Teilkonfiguration aus Speicher an Hexor senden</translation>
    </message>
    <message>
        <source>Calibration constant for distance</source>
        <translation>Kalibrierkonstante für die Strecke</translation>
    </message>
    <message>
        <source>Calibration constant for time</source>
        <translation>Kalibrierkonstante für die Zeit</translation>
    </message>
    <message>
        <source>Fuel calibration</source>
        <translation>Kraftstoffkalibrierung</translation>
    </message>
    <message>
        <source>Units for distance and speed</source>
        <translation>Einheiten für Strecke und Geschwindigkeit</translation>
    </message>
    <message>
        <source>Properties for serial port</source>
        <translation>Eigenschaften der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>Set &amp;time</source>
        <translation>&amp;Uhrzeit stellen</translation>
    </message>
    <message>
        <source>&amp;Workshop...</source>
        <translation>Werk&amp;statt...</translation>
    </message>
    <message>
        <source>  Wait..  </source>
        <translation>  Bitte warten..  </translation>
    </message>
    <message>
        <source> No contact with Hexor  </source>
        <translation> Kein Kontakt zu Hexor  </translation>
    </message>
    <message>
        <source>Default values</source>
        <translation>Standardwerte</translation>
    </message>
    <message>
        <source>Click setup to delete</source>
        <translation>Klicken Sie auf die zu löschende Konfiguration</translation>
    </message>
    <message>
        <source>Click set of data to export</source>
        <translation>Klicken Sie auf den zu exportierenden Datensatz</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft...</translation>
    </message>
    <message>
        <source>No contact with Hexor - View &gt; Connection report</source>
        <translation>Kein Kontakt zu Hexor - Ansicht &gt; Verbindungsbericht</translation>
    </message>
    <message>
        <source>No contact with Hexor. The clock was not set.</source>
        <translation>Kein Kontakt zu Hexor. Die Uhr wurde nicht gestellt.</translation>
    </message>
    <message>
        <source>View, Connection report... tells why there is no contact</source>
        <translation>Ansicht, Verbindungsbericht... sagt, warum kein Kontakt besteht</translation>
    </message>
    <message>
        <source>Rel 2.7, Jan 15th 2007. Hexor tools team, support via the project&apos;s issue tracker</source>
        <translation>Rel 2.7, 15. Jan. 2007. Hexor-Tools-Team, Unterstützung über den Issue-Tracker des Projekts</translation>
    </message>
    <message>
        <source>A setup certificate is made for the instrument connected, and no instrument is connected.</source>
        <translation>Ein Konfigurationsnachweis wird für das angeschlossene Gerät erstellt, und es ist kein Gerät angeschlossen.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record holds no write to the instrument on %1.</source>
        <translation>Das Werkstattprotokoll enthält kein Schreiben auf das Gerät an %1.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record holds no entry %1.</source>
        <translation>Das Werkstattprotokoll enthält keinen Eintrag %1.</translation>
    </message>
    <message>
        <source>New calibration value</source>
        <translation>Neuer Kalibrierwert</translation>
    </message>
    <message>
        <source>Enter calibration value: </source>
        <translation>Kalibrierwert eingeben: </translation>
    </message>
    <message>
        <source>New time calibration constant</source>
        <translation>Neue Zeitkalibrierkonstante</translation>
    </message>
    <message>
        <source>Enter time calibration constant (s/24 hrs): </source>
        <translation>Zeitkalibrierkonstante eingeben (s/24 h): </translation>
    </message>
    <message>
        <source>The workshop&apos;s record cannot be written, so nothing has been sent to Hexor:

%1

Send without a record?</source>
        <translation>Das Werkstattprotokoll kann nicht geschrieben werden, daher wurde nichts an Hexor gesendet:

%1

Ohne Protokoll senden?</translation>
    </message>
    <message>
        <source>The workshop&apos;s record could not note how the command ended; its entry stays unfinished:

%1</source>
        <translation>Das Werkstattprotokoll konnte nicht vermerken, wie der Befehl endete; sein Eintrag bleibt unvollendet:

%1</translation>
    </message>
    <message>
        <source>The vehicle the workshop&apos;s record notes (Communicate &gt; Vehicle...)</source>
        <translation>Das Fahrzeug, das das Werkstattprotokoll vermerkt (Kommunikation mit Hexor &gt; Fahrzeug...)</translation>
    </message>
    <message>
        <source>&amp;Vehicle...</source>
        <translation>&amp;Fahrzeug...</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historie...</translation>
    </message>
    <message>
        <source>Vehicle: </source>
        <translation>Fahrzeug: </translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Fahrzeug</translation>
    </message>
    <message>
        <source>The vehicle Hexor sits in (registration, VIN or fleet number):</source>
        <translation>Das Fahrzeug, in dem Hexor sitzt (Kennzeichen, FIN oder Flottennummer):</translation>
    </message>
    <message>
        <source>No contact, &quot;Is Hexor connected?&quot; Yes: 1:st basic setup written blind</source>
        <translation>Kein Kontakt, „Ist Hexor angeschlossen?“ Ja: 1. Grundeinstellung blind geschrieben</translation>
    </message>
    <message>
        <source>Current fuel level: </source>
        <translation>Kraftstoffstand: </translation>
    </message>
    <message>
        <source>No contact with Hexor.  Is Hexor connected?</source>
        <translation>Kein Kontakt zu Hexor.  Ist Hexor angeschlossen?</translation>
    </message>
    <message>
        <source> Wait. . . 60 sec  </source>
        <translation> Warten. . . 60 s  </translation>
    </message>
    <message>
        <source> Wait. . 40 sec  </source>
        <translation> Warten. . 40 s  </translation>
    </message>
    <message>
        <source> Wait. 20 sec  </source>
        <translation> Warten. 20 s  </translation>
    </message>
    <message>
        <source>Press BREAK on tripmeter. Then restart program</source>
        <translation>Drücken Sie BREAK am Tripmeter. Starten Sie dann das Programm neu</translation>
    </message>
    <message>
        <source>Time is out. Set time?</source>
        <translation>Uhrzeit des Geräts weicht ab. Uhrzeit stellen?</translation>
    </message>
    <message>
        <source>Stored</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Factory values have been set</source>
        <translation>Werkseinstellungen wurden übertragen</translation>
    </message>
    <message>
        <source>Failed to set defaults</source>
        <translation>Werkseinstellungen konnten nicht übertragen werden</translation>
    </message>
    <message>
        <source>Failed to set time

Called off. The clock may not show the PC&apos;s time.</source>
        <translation>Uhrzeit konnte nicht gestellt werden

Abgebrochen. Die Uhr zeigt womöglich nicht die Zeit des PCs.</translation>
    </message>
    <message>
        <source>Failed to set time</source>
        <translation>Uhrzeit konnte nicht gestellt werden</translation>
    </message>
    <message>
        <source>Clock set to </source>
        <translation>Uhr gestellt auf </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Call off the search for Hexor (Esc)</source>
        <translation>Bricht die Suche nach Hexor ab (Esc)</translation>
    </message>
    <message>
        <source>Instrument not read</source>
        <translation>Gerät nicht gelesen</translation>
    </message>
    <message>
        <source>Memory was kept when this instrument was found: F7 reads its setup, and until then or a complete send every send writes all registers of its part</source>
        <translation>Der Speicher wurde behalten, als dieses Gerät gefunden wurde: F7 liest seine Konfiguration, und bis dahin oder bis zu einem kompletten Senden schreibt jedes Senden alle Register seines Teils</translation>
    </message>
    <message>
        <source>Searching COM%1 (%2)...</source>
        <translation>Suche an COM%1 (%2)...</translation>
    </message>
    <message>
        <source>%1 on COM%2 (%3)</source>
        <translation>%1 an COM%2 (%3)</translation>
    </message>
    <message>
        <source>Hexor lost at %1 - values as read at %2</source>
        <translation>Hexor verloren um %1 - Werte wie gelesen um %2</translation>
    </message>
    <message>
        <source>End the command after the write under way (Esc)</source>
        <translation>Beendet den Befehl nach dem laufenden Schreiben (Esc)</translation>
    </message>
    <message>
        <source>Hexor is gone: the value as it was read</source>
        <translation>Verbindung getrennt: Wert wie zuletzt gelesen</translation>
    </message>
    <message>
        <source>A Hexor is connected on COM%1 - memory kept; F7 reads its setup</source>
        <translation>Ein Hexor ist an COM%1 angeschlossen - Speicher behalten; F7 liest seine Konfiguration</translation>
    </message>
    <message>
        <source>Input Box</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Set a name to this setup</source>
        <translation>Geben Sie dieser Konfiguration einen Namen</translation>
    </message>
    <message>
        <source>Saved as </source>
        <translation>Gespeichert als </translation>
    </message>
    <message>
        <source>Memory has been changed but not stored</source>
        <translation>Der Speicher wurde geändert, aber nicht gespeichert</translation>
    </message>
    <message>
        <source>Not Changed</source>
        <translation>Nicht geändert</translation>
    </message>
    <message>
        <source>Press BREAK on your Hexor to restart</source>
        <translation>Drücken Sie BREAK an Ihrem Hexor, um neu zu starten</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Setup &amp;table...</source>
        <translation>Konfigurations&amp;tabelle...</translation>
    </message>
    <message>
        <source>&amp;Connection report...</source>
        <translation>&amp;Verbindungsbericht...</translation>
    </message>
    <message>
        <source>Unit for distance</source>
        <translation>Einheit für Strecke</translation>
    </message>
    <message>
        <source>Enter or Space changes the units for distance and speed.</source>
        <translation>Eingabe oder Leertaste ändert die Einheiten für Strecke und Geschwindigkeit.</translation>
    </message>
    <message>
        <source>Unit for speed</source>
        <translation>Einheit für Geschwindigkeit</translation>
    </message>
    <message>
        <source>Calibration value</source>
        <translation>Kalibrierwert</translation>
    </message>
    <message>
        <source>Enter or Space opens the input box of the calibration value.</source>
        <translation>Eingabe oder Leertaste öffnet das Eingabefeld des Kalibrierwerts.</translation>
    </message>
    <message>
        <source>Time calibration constant</source>
        <translation>Zeitkalibrierkonstante</translation>
    </message>
    <message>
        <source>Enter or Space opens the input box of the time calibration constant.</source>
        <translation>Eingabe oder Leertaste öffnet das Eingabefeld der Zeitkalibrierkonstante.</translation>
    </message>
    <message>
        <source>Picture of Hexor</source>
        <translation>Bild von Hexor</translation>
    </message>
    <message>
        <source>Stored setups</source>
        <translation>Gespeicherte Konfigurationen</translation>
    </message>
    <message>
        <source>Read from Hexor every half second</source>
        <translation>Jede halbe Sekunde von Hexor gelesen</translation>
    </message>
    <message>
        <source>Warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>A warning, shown highlighted in yellow on the picture</source>
        <translation>Eine Warnung, gelb hervorgehoben auf dem Bild</translation>
    </message>
    <message>
        <source>&amp;System language</source>
        <translation>&amp;Systemsprache</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>Diagnosis shows the language chosen from its next start on.</source>
        <translation>Diagnosis zeigt die gewählte Sprache ab dem nächsten Start.</translation>
    </message>
    <message>
        <source>  No valid unit for distance!!  </source>
        <translation>  Keine gültige Streckeneinheit!!  </translation>
    </message>
    <message>
        <source>Unit for distance:  %1</source>
        <translation>Einheit für Strecke:  %1</translation>
    </message>
    <message>
        <source>  No valid unit for speed!!  </source>
        <translation>  Keine gültige Geschwindigkeitseinheit!!  </translation>
    </message>
    <message>
        <source>Unit for speed:  %1</source>
        <translation>Einheit für Geschwindigkeit:  %1</translation>
    </message>
    <message>
        <source>%1. Set to default?</source>
        <translation>%1. Auf Standard setzen?</translation>
    </message>
    <message>
        <source>Calibration value:   %1</source>
        <translation>Kalibrierwert:   %1</translation>
    </message>
    <message>
        <source>Time calibration constant:   %1 (s/24 hrs)</source>
        <translation>Zeitkalibrierkonstante:   %1 (s/24 h)</translation>
    </message>
    <message>
        <source>The instrument&apos;s front panel, shown as a picture; its keys cannot be pressed here.</source>
        <translation>Die Vorderseite des Geräts als Bild; seine Tasten lassen sich hier nicht drücken.</translation>
    </message>
    <message>
        <source>Tripmeter installation is invalid. Unit will not work properly at speeds over %1</source>
        <translation>Die Installation des Tripmeters ist ungültig. Das Gerät arbeitet bei Geschwindigkeiten über %1 nicht richtig</translation>
    </message>
    <message>
        <source>The certificate names no workshop. Enter the workshop&apos;s name, address and phone in Communicate &gt; Workshop...</source>
        <translation>Der Konfigurationsnachweis nennt keine Werkstatt. Geben Sie Name, Adresse und Telefon der Werkstatt unter Kommunikation mit Hexor &gt; Werkstatt... ein.</translation>
    </message>
    <message>
        <source>Fleet reference</source>
        <translation>Flottenreferenz</translation>
    </message>
    <message>
        <source>&amp;Fleet reference...</source>
        <translation>&amp;Flottenreferenz...</translation>
    </message>
    <message>
        <source>Fleet reference: None</source>
        <translation>Flottenreferenz: &amp;keine</translation>
    </message>
    <message>
        <source>&amp;Apply fleet reference</source>
        <translation>Flottenreferenz &amp;anwenden</translation>
    </message>
    <message>
        <source>Fleet reference: %1 cannot be read</source>
        <translation>Flottenreferenz: %1 nicht lesbar</translation>
    </message>
    <message>
        <source>Fleet reference: %1</source>
        <translation>Flottenreferenz: %1</translation>
    </message>
    <message>
        <source>The fleet reference was not changed:

%1</source>
        <translation>Die Flottenreferenz wurde nicht geändert:

%1</translation>
    </message>
    <message>
        <source>Nothing was written: the fleet reference cannot be read:

%1</source>
        <translation>Es wurde nichts geschrieben: Die Flottenreferenz ist nicht lesbar:

%1</translation>
    </message>
    <message>
        <source>Choose a fleet reference first: File &gt; Fleet reference...</source>
        <translation>Wählen Sie zuerst eine Flottenreferenz: Datei &gt; Flottenreferenz...</translation>
    </message>
    <message>
        <source>Read the setup from Hexor first: only the registers that differ from the fleet reference are written.</source>
        <translation>Lesen Sie zuerst die Konfiguration aus Hexor: Es werden nur die Register geschrieben, die von der Flottenreferenz abweichen.</translation>
    </message>
    <message>
        <source>Hexor holds the fleet reference %1; nothing was written. Recorded as verified in entry %2.</source>
        <translation>Hexor enthält die Flottenreferenz %1; es wurde nichts geschrieben. Als geprüft protokolliert in Eintrag %2.</translation>
    </message>
    <message>
        <source>Hexor has been set as in %1</source>
        <translation>Hexor wurde wie in %1 eingestellt</translation>
    </message>
    <message>
        <source>Failed to set Hexor as in %1</source>
        <translation>Hexor konnte nicht wie in %1 eingestellt werden</translation>
    </message>
    <message>
        <source>The vehicle&apos;s name was not taken: %1.</source>
        <translation>Der Fahrzeugname wurde nicht übernommen: %1.</translation>
    </message>
    <message>
        <source>The workshop&apos;s record cannot be written, so the instrument was not recorded:

%1</source>
        <translation>Das Werkstattprotokoll kann nicht geschrieben werden, daher wurde das Gerät nicht protokolliert:

%1</translation>
    </message>
    <message>
        <source>Read the setup from Hexor first: the record notes the setup read from the instrument connected.</source>
        <translation>Lesen Sie zuerst die Konfiguration aus Hexor: Das Protokoll vermerkt die aus dem angeschlossenen Gerät gelesene Konfiguration.</translation>
    </message>
    <message>
        <source>Recorded as verified in entry %1: %2 holds the setup read; nothing was written.</source>
        <translation>Als geprüft protokolliert in Eintrag %1: %2 enthält die gelesene Konfiguration; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Unit for distance: -</source>
        <translation>Einheit für Strecke: -</translation>
    </message>
    <message>
        <source>Unit for speed: -</source>
        <translation>Einheit für Geschwindigkeit: -</translation>
    </message>
    <message>
        <source>Calibration value: -</source>
        <translation>Kalibrierwert: -</translation>
    </message>
    <message>
        <source>Time calibration constant: -</source>
        <translation>Zeitkalibrierkonstante: -</translation>
    </message>
    <message>
        <source>Current fuel level: -</source>
        <translation>Kraftstoffstand: -</translation>
    </message>
    <message>
        <source>Unit for distance: Unknown</source>
        <translation>Einheit für Strecke: Unbekannt</translation>
    </message>
    <message>
        <source>Unit for speed: Unknown</source>
        <translation>Einheit für Geschwindigkeit: Unbekannt</translation>
    </message>
    <message>
        <source>Calibration value: Unknown</source>
        <translation>Kalibrierwert: Unbekannt</translation>
    </message>
    <message>
        <source>Time calibration constant: Unknown</source>
        <translation>Zeitkalibrierkonstante: Unbekannt</translation>
    </message>
    <message>
        <source>Current fuel level: Unknown</source>
        <translation>Kraftstoffstand: Unbekannt</translation>
    </message>
    <message>
        <source>Create a new file</source>
        <translation>Neue Datei anlegen</translation>
    </message>
    <message>
        <source>Value must be min -127 and max 128</source>
        <translation>Der Wert muss mindestens -127 und höchstens 128 sein</translation>
    </message>
    <message>
        <source>Sending E%1 (%2 of %3) to Hexor on COM%4...</source>
        <translation>Sende E%1 (%2 von %3) an Hexor an COM%4...</translation>
    </message>
    <message>
        <source>Sending E%1 (%2 of %3) to Hexor...</source>
        <translation>Sende E%1 (%2 von %3) an Hexor...</translation>
    </message>
    <message>
        <source>Vehicle: %1 (fleet %2)</source>
        <translation>Fahrzeug: %1 (Flotte %2)</translation>
    </message>
    <message>
        <source>Its fleet (the owner, the workshop&apos;s customer; may stay empty):</source>
        <translation>Seine Flotte (der Halter, der Kunde der Werkstatt; darf leer bleiben):</translation>
    </message>
    <message>
        <source>The fleet&apos;s name was not taken: %1.</source>
        <translation>Der Flottenname wurde nicht übernommen: %1.</translation>
    </message>
    <message>
        <source>A fleet is recorded with its vehicle: name the vehicle too.</source>
        <translation>Eine Flotte wird mit ihrem Fahrzeug protokolliert: Bitte nennen Sie auch das Fahrzeug.</translation>
    </message>
    <message>
        <source>Delete the setup &quot;%1&quot; from the store? This cannot be undone.</source>
        <translation>Die Konfiguration „%1“ aus der Datei löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>%1 (s/24 hrs)</source>
        <translation>%1 (s/24 h)</translation>
    </message>
    <message>
        <source>configuration %1</source>
        <translation>Konfiguration %1</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>the fleet&apos;s fuel calibration</source>
        <translation>die Kraftstoffkalibrierung der Flotte</translation>
    </message>
    <message>
        <source>%1: not as in the fleet reference %2. Set to %3?</source>
        <translation>%1: nicht wie in der Flottenreferenz %2. Auf %3 setzen?</translation>
    </message>
    <message>
        <source>%1 has been set as in %2</source>
        <translation>%1 wurde wie in %2 eingestellt</translation>
    </message>
    <message>
        <source>%1: failed to set as in %2</source>
        <translation>%1: konnte nicht wie in %2 eingestellt werden</translation>
    </message>
    <message>
        <source>Hexor has been set</source>
        <translation>Hexor wurde eingestellt</translation>
    </message>
    <message>
        <source>Failed to set Hexor</source>
        <translation>Hexor konnte nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Calibration constant has been set</source>
        <translation>Die Kalibrierkonstante wurde eingestellt</translation>
    </message>
    <message>
        <source>Failed to set calibration constant</source>
        <translation>Die Kalibrierkonstante konnte nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Time calibration constant has been set</source>
        <translation>Die Zeitkalibrierkonstante wurde eingestellt</translation>
    </message>
    <message>
        <source>Failed to set time calibration constant</source>
        <translation>Die Zeitkalibrierkonstante konnte nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Fuel calibration has been set</source>
        <translation>Die Kraftstoffkalibrierung wurde eingestellt</translation>
    </message>
    <message>
        <source>Failed to set fuel calibration</source>
        <translation>Die Kraftstoffkalibrierung konnte nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Units for distance/speed has been set</source>
        <translation>Die Einheiten für Strecke und Geschwindigkeit wurden eingestellt</translation>
    </message>
    <message>
        <source>Failed to set units for distance/speed</source>
        <translation>Die Einheiten für Strecke und Geschwindigkeit konnten nicht eingestellt werden</translation>
    </message>
    <message>
        <source>Serial port has been set</source>
        <translation>Die serielle Schnittstelle wurde eingestellt</translation>
    </message>
    <message>
        <source>Failed to set serial port</source>
        <translation>Die serielle Schnittstelle konnte nicht eingestellt werden</translation>
    </message>
</context>
<context>
    <name>TFrmSetupTable</name>
    <message>
        <source>&lt;b&gt;Bold&lt;/b&gt;: memory differs from the factory default. &amp;nbsp; &lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Colour&amp;nbsp;&lt;/span&gt; and * in &quot;Differs&quot;: memory differs from the instrument. &amp;nbsp; &lt;span style=&quot;color:%2&quot;&gt;Red&lt;/span&gt;: checks the value in memory fails.</source>
        <translation>&lt;b&gt;Fett&lt;/b&gt;: Der Speicher weicht vom Werksstandard ab. &amp;nbsp; &lt;span style=&quot;background-color:%1&quot;&gt;&amp;nbsp;Farbe&amp;nbsp;&lt;/span&gt; und * in „Abweichung“: Der Speicher weicht vom Gerät ab. &amp;nbsp; &lt;span style=&quot;color:%2&quot;&gt;Rot&lt;/span&gt;: Der Wert im Speicher hat Prüffehler.</translation>
    </message>
    <message>
        <source>Setup table</source>
        <translation>Konfigurationstabelle</translation>
    </message>
    <message>
        <source>Show only &amp;differences</source>
        <translation>Nur &amp;Abweichungen zeigen</translation>
    </message>
    <message>
        <source>Hide the registers whose memory value equals the instrument&apos;s</source>
        <translation>Blendet die Register aus, deren Speicherwert dem des Geräts gleicht</translation>
    </message>
    <message>
        <source>Compared</source>
        <translation>Verglichen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Put the table on the clipboard as tab-separated text (Ctrl+C: the selected rows)</source>
        <translation>Legt die Tabelle als tabulatorgetrennten Text in die Zwischenablage (Strg+C: die gewählten Zeilen)</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>CSV &amp;exportieren...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>
(not read)</source>
        <translation>
(nicht gelesen)</translation>
    </message>
    <message>
        <source>The instrument has not been read since it was connected</source>
        <translation>Das Gerät wurde seit dem Anschließen nicht gelesen</translation>
    </message>
    <message>
        <source>
(sent %1)</source>
        <translation>
(gesendet %1)</translation>
    </message>
    <message>
        <source>What the instrument holds since the send on %1: the values written, the others as read or written before</source>
        <translation>Was das Gerät seit dem Senden am %1 enthält: die geschriebenen Werte, die anderen wie zuvor gelesen oder geschrieben</translation>
    </message>
    <message>
        <source>
(read %1)</source>
        <translation>
(gelesen %1)</translation>
    </message>
    <message>
        <source>Read from the instrument on %1</source>
        <translation>Vom Gerät gelesen am %1</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>Compare &amp;with...</source>
        <translation>&amp;Vergleichen mit...</translation>
    </message>
    <message>
        <source>Show a set-up file, a store entry or an entry of the history beside memory</source>
        <translation>Zeigt eine Konfigurationsdatei, einen Ablageeintrag oder einen Eintrag der Historie neben dem Speicher</translation>
    </message>
    <message>
        <source>Copy &amp;ticked to memory</source>
        <translation>&amp;Markierte in den Speicher kopieren</translation>
    </message>
    <message>
        <source>Set-up &amp;file...</source>
        <translation>Konfigurations&amp;datei...</translation>
    </message>
    <message>
        <source>&amp;Store entry</source>
        <translation>&amp;Ablageeintrag</translation>
    </message>
    <message>
        <source>History entry, &amp;before</source>
        <translation>Historieneintrag, &amp;vorher</translation>
    </message>
    <message>
        <source>History entry, &amp;after</source>
        <translation>Historieneintrag, &amp;nachher</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>The set-up file holds registers outside 0 to 255, which Hexor cannot take: %1</source>
        <translation>Die Konfigurationsdatei enthält Register außerhalb von 0 bis 255, die Hexor nicht annehmen kann: %1</translation>
    </message>
    <message>
        <source>Store #%1 %2</source>
        <translation>Ablage #%1 %2</translation>
    </message>
    <message>
        <source>Memory holds %1</source>
        <translation>Speicher enthält %1</translation>
    </message>
    <message>
        <source>1 register differs from the instrument</source>
        <translation>1 Register weicht vom Gerät ab</translation>
    </message>
    <message>
        <source>%1 registers differ from the instrument</source>
        <translation>%1 Register weichen vom Gerät ab</translation>
    </message>
    <message>
        <source>The history holds no setup after for entry %1</source>
        <translation>Die Historie enthält keine Konfiguration nachher für Eintrag %1</translation>
    </message>
    <message>
        <source>The history holds no setup before for entry %1</source>
        <translation>Die Historie enthält keine Konfiguration vorher für Eintrag %1</translation>
    </message>
    <message>
        <source>History #%1 after</source>
        <translation>Historie #%1 nachher</translation>
    </message>
    <message>
        <source>History #%1 before</source>
        <translation>Historie #%1 vorher</translation>
    </message>
</context>
<context>
    <name>THistoryWindow</name>
    <message>
        <source>History</source>
        <translation>Historie</translation>
    </message>
    <message>
        <source>&amp;Vehicle:</source>
        <translation>&amp;Fahrzeug:</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Vehicle</source>
        <translation>Fahrzeug</translation>
    </message>
    <message>
        <source>Request</source>
        <translation>Auftrag</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Register</source>
        <translation>Register</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>Changed</source>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Load &amp;before into memory</source>
        <translation>&amp;Vorher in den Speicher laden</translation>
    </message>
    <message>
        <source>Load &amp;after into memory</source>
        <translation>&amp;Nachher in den Speicher laden</translation>
    </message>
    <message>
        <source>Setup &amp;certificate...</source>
        <translation>Konfigurations&amp;nachweis...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>No entries yet</source>
        <translation>Noch keine Einträge</translation>
    </message>
    <message>
        <source>Entry %1, %2 (UTC %3): %4 %5, %6@%7, COM port %8 %9, %10</source>
        <translation>Eintrag %1, %2 (UTC %3): %4 %5, %6@%7, COM-Anschluss %8 %9, %10</translation>
    </message>
    <message>
        <source>the vehicle&apos;s name, any case; * for any text</source>
        <translation>Name des Fahrzeugs, Groß-/Kleinschreibung egal; * für beliebigen Text</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Setup</source>
        <translation>Konfiguration</translation>
    </message>
    <message>
        <source>Record the instrument as it &amp;is</source>
        <translation>Gerät im &amp;Ist-Zustand protokollieren</translation>
    </message>
    <message>
        <source>Adds an entry &quot;verified&quot; of the setup read, for the vehicle named; nothing is written to Hexor</source>
        <translation>Fügt einen Eintrag „geprüft“ mit der gelesenen Konfiguration für das angegebene Fahrzeug hinzu; nichts wird auf Hexor geschrieben</translation>
    </message>
    <message>
        <source>This PC</source>
        <translation>Dieser PC</translation>
    </message>
    <message>
        <source>All PCs</source>
        <translation>Alle PCs</translation>
    </message>
    <message>
        <source>This PC&apos;s record, or the record server&apos;s entries of all PCs</source>
        <translation>Das Protokoll dieses PCs oder die Einträge aller PCs auf dem Protokollserver</translation>
    </message>
    <message>
        <source>Reading the record server...</source>
        <translation>Protokollserver wird gelesen...</translation>
    </message>
    <message>
        <source>Fleet</source>
        <translation>Flotte</translation>
    </message>
    <message>
        <source>%1 (refused by the record server)</source>
        <translation>%1 (vom Protokollserver abgelehnt)</translation>
    </message>
    <message numerus="yes">
        <source>The newest %n entries</source>
        <translation>
            <numerusform>Der neueste Eintrag</numerusform>
            <numerusform>Die neuesten %n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The newest %n entries of all PCs</source>
        <translation>
            <numerusform>Der neueste Eintrag aller PCs</numerusform>
            <numerusform>Die neuesten %n Einträge aller PCs</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries</source>
        <translation>
            <numerusform>%n Eintrag</numerusform>
            <numerusform>%n Einträge</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n entries of all PCs</source>
        <translation>
            <numerusform>%n Eintrag aller PCs</numerusform>
            <numerusform>%n Einträge aller PCs</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TZEL_Trip</name>
    <message>
        <source>no error</source>
        <translation>kein Fehler</translation>
    </message>
    <message>
        <source>Invalid procedure call or argument</source>
        <translation>Ungültiger Prozeduraufruf oder ungültiges Argument</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>Component failure</source>
        <translation>Komponentenfehler</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source> (not found)</source>
        <translation> (nicht gefunden)</translation>
    </message>
    <message>
        <source>The trip component library %1 lacks the function %2</source>
        <translation>Der Trip-Komponentenbibliothek %1 fehlt die Funktion %2</translation>
    </message>
    <message>
        <source>Cannot create the trip component object: %1 (status %2)</source>
        <translation>Das Trip-Komponentenobjekt kann nicht erstellt werden: %1 (Status %2)</translation>
    </message>
</context>
<context>
    <name>Units</name>
    <message>
        <source>Meter</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>Miles</source>
        <translation>Meilen</translation>
    </message>
    <message>
        <source>Miles/Yards</source>
        <translation>Meilen/Yards</translation>
    </message>
    <message>
        <source>Feet</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>Nautical miles</source>
        <translation>Seemeilen</translation>
    </message>
    <message>
        <source>Miles/Feet</source>
        <translation>Meilen/Fuß</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>MPH</source>
        <translation>MPH</translation>
    </message>
    <message>
        <source>m/min</source>
        <translation>m/min</translation>
    </message>
    <message>
        <source>Feet/min</source>
        <translation>Fuß/min</translation>
    </message>
    <message>
        <source>Knots</source>
        <translation>Knoten</translation>
    </message>
    <message>
        <source>m/sec</source>
        <translation>m/s</translation>
    </message>
</context>
<context>
    <name>diag::TRecordUploader</name>
    <message>
        <source>the record server&apos;s URL %1 holds a password and is not used: put the password in ~/.pgpass (or the file PGPASSFILE names) and leave it out of the URL</source>
        <translation>Die URL des Protokollservers %1 enthält ein Passwort und wird nicht verwendet: Legen Sie das Passwort in ~/.pgpass (oder der Datei, die PGPASSFILE nennt) ab und lassen Sie es aus der URL weg</translation>
    </message>
    <message>
        <source>the record server %1 cannot be reached: no answer within %2 s</source>
        <translation>Der Protokollserver %1 ist nicht erreichbar: keine Antwort innerhalb von %2 s</translation>
    </message>
    <message>
        <source>the record server %1 cannot be reached: %2</source>
        <translation>Der Protokollserver %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>the record server %1 refused the connection: %2</source>
        <translation>Der Protokollserver %1 hat die Verbindung abgelehnt: %2</translation>
    </message>
    <message>
        <source>the record server %1 cannot be trusted: %2</source>
        <translation>Dem Protokollserver %1 kann nicht vertraut werden: %2</translation>
    </message>
    <message>
        <source>the record server %1 did not answer within %2 s</source>
        <translation>Der Protokollserver %1 hat nicht innerhalb von %2 s geantwortet</translation>
    </message>
    <message>
        <source>the record server %1 did not answer within %2 ms</source>
        <translation>Der Protokollserver %1 hat nicht innerhalb von %2 ms geantwortet</translation>
    </message>
    <message>
        <source>the record server %1 was lost: %2</source>
        <translation>Die Verbindung zum Protokollserver %1 ist abgebrochen: %2</translation>
    </message>
    <message>
        <source>the record server %1 was given up</source>
        <translation>Die Verbindung zum Protokollserver %1 wurde aufgegeben</translation>
    </message>
    <message>
        <source>the record server %1 failed: %2</source>
        <translation>Der Protokollserver %1 meldet einen Fehler: %2</translation>
    </message>
    <message>
        <source>the record server %1: out of memory</source>
        <translation>Protokollserver %1: nicht genug Speicher</translation>
    </message>
    <message>
        <source>the record server %1 keeps a record made by a later version (schema %2); this version writes schema %3</source>
        <translation>Der Protokollserver %1 führt ein Protokoll einer neueren Version (Schema %2); diese Version schreibt Schema %3</translation>
    </message>
    <message>
        <source>the record server %1 holds no record: its owner sets it up with &apos;tripctl --record-server URL record-server-setup&apos;</source>
        <translation>Der Protokollserver %1 führt kein Protokoll: Sein Eigentümer richtet es mit „tripctl --record-server URL record-server-setup“ ein</translation>
    </message>
    <message>
        <source>the record server %1 keeps a record of an earlier version: its owner sets it up with &apos;tripctl --record-server URL record-server-setup&apos;</source>
        <translation>Der Protokollserver %1 führt ein Protokoll einer älteren Version: Sein Eigentümer richtet es mit „tripctl --record-server URL record-server-setup“ ein</translation>
    </message>
</context>
</TS>
