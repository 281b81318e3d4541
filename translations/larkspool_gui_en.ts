<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>WindowText</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Seite nicht gefunden&lt;/h2&gt;&lt;p&gt;Die Datei %1 ist nicht vorhanden.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;body&gt;&lt;h2&gt;Page not found&lt;/h2&gt;&lt;p&gt;The file %1 does not exist.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Schiffstypauswahl</source>
        <translation>Ship types</translation>
    </message>
    <message>
        <source>Standardladekammern</source>
        <translation>Standard cargo slots</translation>
    </message>
    <message>
        <source>Standardladekapazität</source>
        <translation>Standard slot capacity</translation>
    </message>
    <message>
        <source>Standardgeschwindigkeit</source>
        <translation>Standard speed</translation>
    </message>
    <message>
        <source>Schiffsliste</source>
        <translation>Fleet</translation>
    </message>
    <message>
        <source>Schiffstyp</source>
        <translation>Ship type</translation>
    </message>
    <message>
        <source>Warenauswahl</source>
        <translation>Goods</translation>
    </message>
    <message>
        <source>Alles zurücksetzen</source>
        <translation>Reset everything</translation>
    </message>
    <message>
        <source>Ladungsübersicht</source>
        <translation>Cargo overview</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Kontorlagerkapazität pro Ware</source>
        <translation>Warehouse capacity per good</translation>
    </message>
    <message>
        <source>Startkapital »Normal«</source>
        <translation>Start money &quot;Normal&quot;</translation>
    </message>
    <message>
        <source>Startkapital »Fortgeschritten«</source>
        <translation>Start money &quot;Advanced&quot;</translation>
    </message>
    <message>
        <source>Startkapital »Experte«</source>
        <translation>Start money &quot;Expert&quot;</translation>
    </message>
    <message>
        <source>Schiff einfügen &gt;</source>
        <translation>Add ship &gt;</translation>
    </message>
    <message>
        <source>&lt; Schiff entfernen</source>
        <translation>&lt; Remove ship</translation>
    </message>
    <message>
        <source>Standard setzen</source>
        <translation>Set the standard value</translation>
    </message>
    <message>
        <source>Ladekammern</source>
        <translation>Cargo slots</translation>
    </message>
    <message>
        <source>Ladekapazität</source>
        <translation>Slot capacity</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>max. Expeditionseignung</source>
        <translation>max. expedition fitness</translation>
    </message>
    <message>
        <source>Modifikation erzeugen</source>
        <translation>Create mod</translation>
    </message>
    <message>
        <source>Flotte speichern …</source>
        <translation>Save fleet …</translation>
    </message>
    <message>
        <source>Flotte, Schiffstypen und Startbedingungen in einer Datei speichern</source>
        <translation>Save the fleet, the ship types and the start conditions in a file</translation>
    </message>
    <message>
        <source>Flotte laden …</source>
        <translation>Load fleet …</translation>
    </message>
    <message>
        <source>Flotte, Schiffstypen und Startbedingungen aus einer Datei laden</source>
        <translation>Load the fleet, the ship types and the start conditions from a file</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Programmabbruch</source>
        <translation>Program stopped</translation>
    </message>
    <message>
        <source>Die Arbeitsdateien können auch nach dem Wiederherstellen nicht gelesen werden:<byte value="xd"/>%1<byte value="xd"/></source>
        <translation>The working files cannot be read even after restoring them:<byte value="xd"/>%1<byte value="xd"/></translation>
    </message>
    <message>
        <source>Arbeitsdateien</source>
        <translation>Working files</translation>
    </message>
    <message>
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Hinweis</source>
        <translation>Note</translation>
    </message>
    <message>
        <source><byte value="xd"/>Diese Aktion setzt das Programm auf die Standardwerte zurück.<byte value="xd"/>Die Modifikationen aus dem Spielordner werden entfernt.<byte value="xd"/><byte value="xd"/>Der Vorgang kann nicht rückgängig gemacht werden.<byte value="xd"/></source>
        <translation><byte value="xd"/>This resets the program to its standard values.<byte value="xd"/>The mods are removed from the game folder.<byte value="xd"/><byte value="xd"/>This cannot be undone.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Sicherheitsabfrage vor Reset</source>
        <translation>Confirm the reset</translation>
    </message>
    <message>
        <source>Larkspool-Flotte (*.larkspool)</source>
        <translation>Larkspool fleet (*.larkspool)</translation>
    </message>
    <message>
        <source>Flotte speichern</source>
        <translation>Save fleet</translation>
    </message>
    <message>
        <source>Flotte</source>
        <translation>Fleet</translation>
    </message>
    <message>
        <source>Flotte laden</source>
        <translation>Load fleet</translation>
    </message>
    <message>
        <source><byte value="xd"/>Die Flotte »%1« ersetzt die Flotte, die Einstellungen aller Schiffstypen<byte value="xd"/>und die Startbedingungen.<byte value="xd"/><byte value="xd"/>Mit Strg+Z lässt sich das zurücknehmen.<byte value="xd"/></source>
        <translation><byte value="xd"/>The fleet &quot;%1&quot; replaces the fleet, the settings of all ship types<byte value="xd"/>and the start conditions.<byte value="xd"/><byte value="xd"/>Ctrl+Z takes it back.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Laden</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Rückgängig</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Wiederholen</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: Stand unbekannt.</source>
        <translation>Mods in the game: state unknown.</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sprache des Programms</source>
        <translation>Program language</translation>
    </message>
    <message>
        <source>Pfeiltasten wählen eine Ware, die Eingabetaste lädt sie auf das gezeigte Schiff</source>
        <translation>Arrow keys choose a good, Enter loads it onto the ship shown</translation>
    </message>
    <message>
        <source>%1: Standard setzen</source>
        <translation>%1: set to standard</translation>
    </message>
    <message>
        <source>Setzt den Wert auf seinen Standardwert</source>
        <translation>Sets the value to its standard value</translation>
    </message>
    <message>
        <source>Verzierung</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>Schiffsansicht</source>
        <translation>Ship view</translation>
    </message>
    <message>
        <source>Kein Schiff gewählt</source>
        <translation>No ship selected</translation>
    </message>
    <message>
        <source>Setzt nach einer Rückfrage alles auf die Standardwerte zurück und entfernt die Modifikationen</source>
        <translation>After asking, resets everything to the standard values and removes the mods</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Zeigt das Informationsfenster</source>
        <translation>Shows the information window</translation>
    </message>
    <message>
        <source>Klick schaltet die maximale Expeditionseignung um</source>
        <translation>A click switches the maximum expedition fitness</translation>
    </message>
    <message>
        <source>Klick leert die Ladekammer</source>
        <translation>A click empties the cargo slot</translation>
    </message>
    <message>
        <source>max. Expeditionseignung: %1</source>
        <translation>max. expedition fitness: %1</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Schiff %1: %2</source>
        <translation>Ship %1: %2</translation>
    </message>
    <message>
        <source>Ladekapazität: %1</source>
        <translation>Slot capacity: %1</translation>
    </message>
    <message>
        <source>Ware: ein Klick lädt sie auf das gezeigte Schiff</source>
        <translation>Good: a click loads it onto the ship shown</translation>
    </message>
    <message>
        <source><byte value="xd"/>Die Startwerte in den Feldern unter »Einstellungen« sind nicht gespeichert.<byte value="xd"/>Sollen sie gespeichert werden?<byte value="xd"/></source>
        <translation><byte value="xd"/>The start values in the boxes under »Settings« are not stored.<byte value="xd"/>Store them?<byte value="xd"/></translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Store</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Rückgängig gemacht: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Wiederholt: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>%1: der letzte gute Stand aus dem Verlauf</source>
        <translation>%1: the last good state from the history</translation>
    </message>
    <message>
        <source>%1: die ausgelieferte Fassung</source>
        <translation>%1: the delivered version</translation>
    </message>
    <message>
        <source>Eine Arbeitsdatei fehlt oder ist beschädigt:<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>»Wiederherstellen« schreibt zurück:<byte value="xd"/>%2<byte value="xd"/>Eine beschädigte Datei bleibt daneben als »&lt;Name&gt;.defekt-&lt;Zeitpunkt&gt;« erhalten.<byte value="xd"/>»Abbrechen« beendet das Programm.<byte value="xd"/></source>
        <translation>A working file is missing or damaged:<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>&quot;Restore&quot; writes back:<byte value="xd"/>%2<byte value="xd"/>A damaged file stays beside it as &quot;&lt;name&gt;.defekt-&lt;time&gt;&quot;.<byte value="xd"/>&quot;Cancel&quot; ends the program.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source><byte value="xd"/>Diese Ordner wurden aus dem mods-Ordner genommen, aber nicht vollständig gelöscht:<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>Was übrig ist, liegt in »%2«; das Spiel liest diesen Ordner nicht.<byte value="xd"/></source>
        <translation><byte value="xd"/>These folders were taken out of the mods folder but not deleted completely:<byte value="xd"/>%1<byte value="xd"/><byte value="xd"/>What is left lies in &quot;%2&quot;; the game does not read this folder.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Bild der Modbeschreibung</source>
        <translation>Picture of the mod description</translation>
    </message>
</context>
</TS>
