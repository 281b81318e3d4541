<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>UserText</name>
    <message>
        <source>»%1« gehört zu einer anderen Programmversion</source>
        <translation>&quot;%1&quot; belongs to another version of the program</translation>
    </message>
    <message>
        <source>sie liegt weder in »%1« noch in »%2«</source>
        <translation>it is neither in &quot;%1&quot; nor in &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Die Bibliothek »%1« für die Bilder der Mods kann nicht geladen werden: %2</source>
        <translation>The library &quot;%1&quot; for the pictures of the mods cannot be loaded: %2</translation>
    </message>
</context>
<context>
    <name>cli</name>
    <message>
        <source>SCHIFF</source>
        <translation>SHIP</translation>
    </message>
    <message>
        <source>Ein Schiffstyp: seine GUID oder sein deutscher oder englischer Name (Groß- und Kleinschreibung egal); siehe »larkspool-cli ships«</source>
        <translation>A ship type: its GUID or its German or English name (any letter case); see &apos;larkspool-cli ships&apos;</translation>
    </message>
    <message>
        <source>WARE</source>
        <translation>GOOD</translation>
    </message>
    <message>
        <source>Eine Ware: ihre GUID oder ihr deutscher oder englischer Name (Groß- und Kleinschreibung egal); siehe »larkspool-cli goods«</source>
        <translation>A good: its GUID or its German or English name (any letter case); see &apos;larkspool-cli goods&apos;</translation>
    </message>
    <message>
        <source>EINTRAG</source>
        <translation>ENTRY</translation>
    </message>
    <message>
        <source>Ein Flotteneintrag: seine LFNR oder seine Position in der Flotte, ab 1 gezählt; siehe »larkspool-cli fleet«</source>
        <translation>A fleet entry: its LFNR or its position in the fleet, counted from 1; see &apos;larkspool-cli fleet&apos;</translation>
    </message>
    <message>
        <source>Als JSON für Skripte ausgeben, statt als Tabelle</source>
        <translation>Print JSON for scripts instead of a table</translation>
    </message>
    <message>
        <source>Nicht nachfragen</source>
        <translation>Do not ask</translation>
    </message>
    <message>
        <source>Es gibt keinen Schiffstyp »%1« (siehe »larkspool-cli ships«).</source>
        <translation>There is no ship type &apos;%1&apos; (see &apos;larkspool-cli ships&apos;).</translation>
    </message>
    <message>
        <source>Der Name »%1« passt auf mehrere Schiffstypen; geben Sie die GUID an.</source>
        <translation>The name &apos;%1&apos; matches several ship types; name it by its GUID.</translation>
    </message>
    <message>
        <source>Es gibt keine Ware »%1« (siehe »larkspool-cli goods«).</source>
        <translation>There is no good &apos;%1&apos; (see &apos;larkspool-cli goods&apos;).</translation>
    </message>
    <message>
        <source>Der Name »%1« passt auf mehrere Waren; geben Sie die GUID an.</source>
        <translation>The name &apos;%1&apos; matches several goods; name it by its GUID.</translation>
    </message>
    <message>
        <source>Die Flotte ist leer.</source>
        <translation>The fleet is empty.</translation>
    </message>
    <message>
        <source>Es gibt keinen Flotteneintrag »%1«: geben Sie die LFNR oder die Position 1 bis %2 an.</source>
        <translation>There is no fleet entry &apos;%1&apos;: give the LFNR or the position 1 to %2.</translation>
    </message>
    <message>
        <source>%1: Ladekammern %2, Ladekapazität %3, Geschwindigkeit %4</source>
        <translation>%1: cargo slots %2, slot capacity %3, speed %4</translation>
    </message>
    <message>
        <source>, max. Expedition ja</source>
        <translation>, max. expedition yes</translation>
    </message>
    <message>
        <source>, max. Expedition nein</source>
        <translation>, max. expedition no</translation>
    </message>
    <message>
        <source>Kontorlagerkapazität pro Ware</source>
        <translation>Warehouse capacity per good</translation>
    </message>
    <message>
        <source>Startkapital »Normal«</source>
        <translation>Start money &apos;Normal&apos;</translation>
    </message>
    <message>
        <source>Startkapital »Fortgeschritten«</source>
        <translation>Start money &apos;Advanced&apos;</translation>
    </message>
    <message>
        <source>Startkapital »Experte«</source>
        <translation>Start money &apos;Expert&apos;</translation>
    </message>
    <message>
        <source>%1 bis %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Option</source>
        <translation>Option</translation>
    </message>
    <message>
        <source>Einstellung</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Bereich</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>gespeichert</source>
        <translation>stored</translation>
    </message>
    <message>
        <source>%1 muss eine ganze Zahl von %2 bis %3 sein, nicht »%4«</source>
        <translation>%1 must be a whole number from %2 to %3, not &apos;%4&apos;</translation>
    </message>
    <message>
        <source>%1 muss eine ganze Zahl sein, nicht »%2«</source>
        <translation>%1 must be a whole number, not &apos;%2&apos;</translation>
    </message>
    <message>
        <source>%1 nimmt »%2« nicht an; möglich: %3</source>
        <translation>%1 does not take &apos;%2&apos;; possible: %3</translation>
    </message>
    <message>
        <source>unbekannte Option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>die Option %1 nimmt keinen Wert</source>
        <translation>option %1 takes no value</translation>
    </message>
    <message>
        <source>die Option %1 braucht einen Wert</source>
        <translation>option %1 needs a value</translation>
    </message>
    <message>
        <source>Der Ordner, der den Arbeitsordner XMLF enthält (Standard: der Ordner des Programms, bei einer installierten Kopie der Datenordner des Benutzers)</source>
        <translation>The folder that holds the working folder XMLF (default: the program&apos;s own folder, for an installed copy the user&apos;s data folder)</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>DIR</translation>
    </message>
    <message>
        <source>Diesen Spielordner verwenden, statt ihn zu suchen</source>
        <translation>Use this game folder instead of searching for it</translation>
    </message>
    <message>
        <source>Sprache der Ausgabe: de (Deutsch) oder en (Englisch); ohne die Option entscheidet die gespeicherte Einstellung, sonst die Sprache des Systems</source>
        <translation>Language of the output: de (German) or en (English); without the option the stored setting decides, else the system&apos;s language</translation>
    </message>
    <message>
        <source>Die Programmversion ausgeben</source>
        <translation>Print the program version</translation>
    </message>
    <message>
        <source>Diese Hilfe ausgeben</source>
        <translation>Print this help</translation>
    </message>
    <message>
        <source>[globale Optionen]</source>
        <translation>[global options]</translation>
    </message>
    <message>
        <source>es fehlt das Argument %1</source>
        <translation>missing argument %1</translation>
    </message>
    <message>
        <source>unerwartetes Argument »%1«</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>nichts zu tun: nötig ist mindestens eine der Optionen %1</source>
        <translation>nothing to do: give at least one of the options %1</translation>
    </message>
    <message>
        <source>Aufruf:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>Argumente:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>Optionen:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Mindestens eine der Optionen ist nötig.</source>
        <translation>At least one of the options is needed.</translation>
    </message>
    <message>
        <source>Die globalen Optionen (--program-dir, --game-dir, --lang) stehen vor dem Befehl; »larkspool-cli --help« erklärt sie.</source>
        <translation>The global options (--program-dir, --game-dir, --lang) come before the command; &apos;larkspool-cli --help&apos; explains them.</translation>
    </message>
    <message>
        <source>BEFEHL</source>
        <translation>COMMAND</translation>
    </message>
    <message>
        <source>[ARGUMENTE]</source>
        <translation>[ARGUMENTS]</translation>
    </message>
    <message>
        <source>Globale Optionen:</source>
        <translation>Global options:</translation>
    </message>
    <message>
        <source>Befehle:</source>
        <translation>Commands:</translation>
    </message>
    <message>
        <source>»larkspool-cli %1 --help« zeigt die Argumente und Optionen eines Befehls.</source>
        <translation>&apos;larkspool-cli %1 --help&apos; shows the arguments and options of a command.</translation>
    </message>
    <message>
        <source>Mehr dazu: »larkspool-cli %1 --help«</source>
        <translation>More: &apos;larkspool-cli %1 --help&apos;</translation>
    </message>
    <message>
        <source>Die Befehle und Optionen listet »larkspool-cli --help«.</source>
        <translation>&apos;larkspool-cli --help&apos; lists the commands and options.</translation>
    </message>
    <message>
        <source>[j/N]</source>
        <translation>[y/N]</translation>
    </message>
    <message>
        <source>unbekannter Befehl »%1«</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Der Flotte ein Schiff eines Typs hinzufügen; gibt seine LFNR aus</source>
        <translation>Add a ship of a type to the fleet; prints its LFNR</translation>
    </message>
    <message>
        <source>Die Startbedingungen zeigen; mit Optionen diese Werte speichern</source>
        <translation>Show the start conditions; with options store these values</translation>
    </message>
    <message>
        <source>Flotte gespeichert: %1</source>
        <translation>Fleet saved: %1</translation>
    </message>
    <message>
        <source>Flotte, Schiffstypen und Startbedingungen als Vorlage (*.larkspool) speichern</source>
        <translation>Save fleet, ship types and start conditions as a preset (*.larkspool)</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Die Vorlagendatei, die entsteht</source>
        <translation>The preset file to write</translation>
    </message>
    <message>
        <source>Pos</source>
        <translation>Pos</translation>
    </message>
    <message>
        <source>LFNR</source>
        <translation>LFNR</translation>
    </message>
    <message>
        <source>Schiff</source>
        <translation>Ship</translation>
    </message>
    <message>
        <source>GUID</source>
        <translation>GUID</translation>
    </message>
    <message>
        <source>Ladung (Platz:Ware Menge)</source>
        <translation>Cargo (slot:good amount)</translation>
    </message>
    <message>
        <source>Die Flotte und ihre Ladung zeigen</source>
        <translation>Show the fleet and its cargo</translation>
    </message>
    <message>
        <source>formatiert: %1</source>
        <translation>formatted: %1</translation>
    </message>
    <message>
        <source>XML-Dateien im Format des Programms neu schreiben</source>
        <translation>Rewrite XML files in the program&apos;s formatted layout</translation>
    </message>
    <message>
        <source>Eine XML-Datei; mehrere möglich</source>
        <translation>An XML file; several are possible</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Kategorie</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Die Waren auflisten, die geladen werden können</source>
        <translation>List the goods that can be loaded</translation>
    </message>
    <message>
        <source>Nur die Waren dieser Kategorie, mit ihrem deutschen oder englischen Namen oder ihrem Schlüssel</source>
        <translation>Only the goods of this category, by its English or German name or its key</translation>
    </message>
    <message>
        <source>KATEGORIE</source>
        <translation>CATEGORY</translation>
    </message>
    <message>
        <source>Die Flotte »%1« ersetzt die Flotte, die Einstellungen aller Schiffstypen und die Startbedingungen.
Mit »larkspool-cli undo« lässt sich das zurücknehmen.
Laden?</source>
        <translation>The fleet &apos;%1&apos; replaces the fleet, the settings of all ship types and the start conditions.
&apos;larkspool-cli undo&apos; takes this back.
Load?</translation>
    </message>
    <message>
        <source>Abgebrochen; nichts wurde geändert.</source>
        <translation>Cancelled; nothing was changed.</translation>
    </message>
    <message>
        <source>Flotte geladen: 1 Schiff</source>
        <translation>Fleet loaded: 1 ship</translation>
    </message>
    <message>
        <source>Flotte geladen: %1 Schiffe</source>
        <translation>Fleet loaded: %1 ships</translation>
    </message>
    <message>
        <source>; die Arbeitsdateien hatten schon diesen Stand.</source>
        <translation>; the working files were in this state already.</translation>
    </message>
    <message>
        <source>; geändert: %1</source>
        <translation>; changed: %1</translation>
    </message>
    <message>
        <source>Flotte, Schiffstypen und Startbedingungen durch eine Vorlage ersetzen (fragt vorher)</source>
        <translation>Replace fleet, ship types and start conditions by a preset (asks first)</translation>
    </message>
    <message>
        <source>Die Vorlagendatei (*.larkspool)</source>
        <translation>The preset file (*.larkspool)</translation>
    </message>
    <message>
        <source>Der Arbeitsordner %1 ist bereits vorhanden.</source>
        <translation>The working folder %1 exists already.</translation>
    </message>
    <message>
        <source>Der Arbeitsordner %1 wurde angelegt.</source>
        <translation>The working folder %1 was created.</translation>
    </message>
    <message>
        <source>Den Arbeitsordner aus dem Datenpaket anlegen, wenn er fehlt</source>
        <translation>Create the working folder from the data pack if it is missing</translation>
    </message>
    <message>
        <source>Das Schiff ist voll: alle %1 Ladekammern (%2) sind belegt; »%3« wurde nicht geladen.</source>
        <translation>The ship is full: all %1 cargo slots (%2) are taken; &apos;%3&apos; was not loaded.</translation>
    </message>
    <message>
        <source>%1 -&gt; Ladekammer %2</source>
        <translation>%1 -&gt; cargo slot %2</translation>
    </message>
    <message>
        <source>Eine Ware in die nächste freie Ladekammer eines Flotteneintrags laden</source>
        <translation>Load a good into the next free cargo slot of a fleet entry</translation>
    </message>
    <message>
        <source>Den Spielordner suchen und ausgeben</source>
        <translation>Find the game folder and print it</translation>
    </message>
    <message>
        <source>Programmordner %1</source>
        <translation>program folder %1</translation>
    </message>
    <message>
        <source>Geschrieben:</source>
        <translation>Written:</translation>
    </message>
    <message>
        <source>Waren: %1</source>
        <translation>Goods: %1</translation>
    </message>
    <message>
        <source>Schiffstypen: %1</source>
        <translation>Ship types: %1</translation>
    </message>
    <message>
        <source>(%1 abgeleitet)</source>
        <translation>(%1 derived)</translation>
    </message>
    <message>
        <source>Startkapital: Normal %1, Fortgeschritten %2, Experte %3</source>
        <translation>Start money: Normal %1, Advanced %2, Expert %3</translation>
    </message>
    <message>
        <source>Die Kataloge in XMLF aus den exportierten Dateien des Spiels neu erzeugen</source>
        <translation>Rebuild the catalogues in XMLF from the game&apos;s exported files</translation>
    </message>
    <message>
        <source>Ordner mit den exportierten Dateien des Spiels (Standard: ORG im Programmordner)</source>
        <translation>Folder with the game&apos;s exported files (default: ORG in the program folder)</translation>
    </message>
    <message>
        <source>Ordner für Zwischenergebnisse (Standard: TMP im Programmordner)</source>
        <translation>Folder for intermediate results (default: TMP in the program folder)</translation>
    </message>
    <message>
        <source>Wiederholt: %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>Die zuletzt zurückgenommene Änderung wiederholen</source>
        <translation>Redo the change undone last</translation>
    </message>
    <message>
        <source>Entfernt: %1 (%2 Schiffe in der Flotte)</source>
        <translation>Removed: %1 (%2 ships in the fleet)</translation>
    </message>
    <message>
        <source>Einen Flotteneintrag entfernen</source>
        <translation>Remove a fleet entry</translation>
    </message>
    <message>
        <source>Diese Aktion setzt das Programm auf die Standardwerte zurück.
Die Modifikationen aus dem Spielordner werden entfernt.

Der Vorgang kann nicht rückgängig gemacht werden.
Zurücksetzen?</source>
        <translation>This resets the program to its standard values.
The mods are removed from the game folder.

This cannot be undone.
Reset?</translation>
    </message>
    <message>
        <source>Die Arbeitsdateien konnten nicht wiederhergestellt werden; nichts wurde geändert.</source>
        <translation>The working files could not be restored; nothing was changed.</translation>
    </message>
    <message>
        <source>Entfernt: %1</source>
        <translation>Removed: %1</translation>
    </message>
    <message>
        <source>Die Arbeitsdateien sind wieder im Auslieferungszustand.</source>
        <translation>The working files are as delivered again.</translation>
    </message>
    <message>
        <source>Alles zurücksetzen: Arbeitsdateien wie ausgeliefert, die [StartShips]-Ordner der Modifikationen entfernt (fragt vorher)</source>
        <translation>Full reset: working files as delivered, the [StartShips] mod folders removed (asks first)</translation>
    </message>
    <message>
        <source>Die Standardwerte der Startbedingungen herstellen (alle vier, wenn keine genannt ist)</source>
        <translation>Restore the standard start conditions (all four when none is named)</translation>
    </message>
    <message>
        <source>Die Standardwerte eines Schiffstyps herstellen (alle drei, wenn keiner genannt ist)</source>
        <translation>Restore a ship type&apos;s standard values (all three when none is named)</translation>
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
        <source>Der Arbeitsordner %1 wurde aus dem Datenpaket wiederhergestellt.</source>
        <translation>The working folder %1 was restored from the data pack.</translation>
    </message>
    <message>
        <source>%1 hat keine Expeditionswerte; nichts wurde geändert.</source>
        <translation>%1 has no expedition values; nothing was changed.</translation>
    </message>
    <message>
        <source>Die Einstellungen eines Schiffstyps ändern (die Ladung der Flotte folgt)</source>
        <translation>Change a ship type&apos;s settings (the fleet&apos;s cargo follows)</translation>
    </message>
    <message>
        <source>%1 (Standard %2)</source>
        <translation>%1 (standard %2)</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>nein</source>
        <translation>no</translation>
    </message>
    <message>
        <source>max. Expedition</source>
        <translation>max. expedition</translation>
    </message>
    <message>
        <source>Die Schiffstypen und ihre Einstellungen auflisten</source>
        <translation>List the ship types and their settings</translation>
    </message>
    <message>
        <source>Zeigen, ob die Modifikationen im Spiel dem Stand der Arbeitsdateien entsprechen</source>
        <translation>Show whether the mods in the game match the working files</translation>
    </message>
    <message>
        <source>Rückgängig gemacht: %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Die letzte Änderung zurücknehmen (bis zu 50 Schritte)</source>
        <translation>Take the last change back (up to 50 steps)</translation>
    </message>
    <message>
        <source>Ladekammer %1 von %2 ist leer.</source>
        <translation>Cargo slot %1 of %2 is empty.</translation>
    </message>
    <message>
        <source>Eine Ladekammer leeren</source>
        <translation>Empty a cargo slot</translation>
    </message>
    <message>
        <source>PLATZ</source>
        <translation>SLOT</translation>
    </message>
    <message>
        <source>Die Ladekammer</source>
        <translation>The cargo slot</translation>
    </message>
    <message>
        <source>Die Flotte und die Startbedingungen als Modifikationen in den mods-Ordner des Spiels schreiben</source>
        <translation>Write the fleet and the start conditions as mods into the game&apos;s mods folder</translation>
    </message>
    <message>
        <source>Maximale Expeditionstauglichkeit</source>
        <translation>Maximum expedition fitness</translation>
    </message>
    <message>
        <source>Gegenstand</source>
        <translation>Item</translation>
    </message>
    <message>
        <source>Ware</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>(nicht gespeichert)</source>
        <translation>(not stored)</translation>
    </message>
    <message>
        <source>»config %1« braucht genau einen Wert.</source>
        <translation>&quot;config %1&quot; takes exactly one value.</translation>
    </message>
    <message>
        <source>Gespeichert: Sprache %1 (gilt für das Fenster und die Befehlszeile).</source>
        <translation>Stored: language %1 (for the window and the command line).</translation>
    </message>
    <message>
        <source>Gespeichert: Spielordner %1</source>
        <translation>Stored: game folder %1</translation>
    </message>
    <message>
        <source>Die Einstellungen des Fensters zeigen oder speichern (Sprache, Spielordner)</source>
        <translation>Show or store the window&apos;s settings (language, game folder)</translation>
    </message>
    <message>
        <source>SCHLÜSSEL</source>
        <translation>KEY</translation>
    </message>
    <message>
        <source>»language« (de oder en) oder »game-dir« (der Spielordner)</source>
        <translation>&quot;language&quot; (de or en) or &quot;game-dir&quot; (the game folder)</translation>
    </message>
    <message>
        <source>WERT</source>
        <translation>VALUE</translation>
    </message>
    <message>
        <source>Der neue Wert</source>
        <translation>The new value</translation>
    </message>
    <message>
        <source>Die Ausgabe kann nicht geschrieben werden.</source>
        <translation>The output cannot be written.</translation>
    </message>
    <message>
        <source>»%1« gibt es schon. Ersetzen?</source>
        <translation>&apos;%1&apos; exists already. Replace it?</translation>
    </message>
    <message>
        <source>Eine vorhandene Datei ohne Nachfrage ersetzen</source>
        <translation>Replace an existing file without asking</translation>
    </message>
    <message>
        <source>Die Arbeitsdateien in %1 sind schon im Auslieferungszustand; nichts wurde geändert.</source>
        <translation>The working files in %1 are already as delivered; nothing was changed.</translation>
    </message>
    <message>
        <source>Ohne Terminal kann nicht nachgefragt werden; mit --yes wird ohne Rückfrage wiederhergestellt. Nichts wurde geändert.</source>
        <translation>Without a terminal there is no one to ask; with --yes the files are restored without asking. Nothing was changed.</translation>
    </message>
    <message>
        <source>Diese Dateien in %1 werden durch die ausgelieferte Fassung ersetzt: %2</source>
        <translation>These files in %1 are replaced by the delivered version: %2</translation>
    </message>
    <message>
        <source>Mit »larkspool-cli undo« lässt sich das zurücknehmen.</source>
        <translation>&quot;larkspool-cli undo&quot; takes this back.</translation>
    </message>
    <message>
        <source>Weil Dateien fehlen, kann das nicht rückgängig gemacht werden; der Verlauf wird verworfen.</source>
        <translation>Since files are missing, this cannot be undone; the history is discarded.</translation>
    </message>
    <message>
        <source>Wiederherstellen?</source>
        <translation>Restore?</translation>
    </message>
    <message>
        <source>Der Arbeitsordner %1 wurde aus dem Datenpaket wiederhergestellt; ersetzt: %2</source>
        <translation>The working folder %1 was restored from the data pack; replaced: %2</translation>
    </message>
    <message>
        <source>Der Verlauf wurde verworfen, weil Dateien fehlten.</source>
        <translation>The history was discarded because files were missing.</translation>
    </message>
    <message>
        <source>Die Arbeitsdateien aus dem Datenpaket wiederherstellen (fragt vorher; mit undo zurückzunehmen)</source>
        <translation>Restore the working files from the data pack (asks first; undo takes it back)</translation>
    </message>
    <message>
        <source>»%1« wurde aus dem mods-Ordner genommen, aber nicht vollständig gelöscht.</source>
        <translation>&apos;%1&apos; was taken out of the mods folder but not deleted completely.</translation>
    </message>
    <message>
        <source>Was nicht gelöscht werden konnte, liegt in %1; das Spiel liest diesen Ordner nicht.</source>
        <translation>What could not be deleted lies in %1; the game does not read this folder.</translation>
    </message>
    <message>
        <source>Der Arbeitsordner %1 wurde aus dem Datenpaket angelegt.</source>
        <translation>The working folder %1 was created from the data pack.</translation>
    </message>
    <message>
        <source>schreiben: %1</source>
        <translation>write: %1</translation>
    </message>
    <message>
        <source>unverändert: %1</source>
        <translation>unchanged: %1</translation>
    </message>
    <message>
        <source>entfernen: %1</source>
        <translation>remove: %1</translation>
    </message>
    <message>
        <source>Dateien:</source>
        <translation>Files:</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>added</translation>
    </message>
    <message>
        <source>entfernt</source>
        <translation>removed</translation>
    </message>
    <message>
        <source>geändert</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>unbekannte Option %1; meinten Sie %2?</source>
        <translation>unknown option %1; did you mean %2?</translation>
    </message>
    <message>
        <source>Befehle für Entwickler:</source>
        <translation>Developer commands:</translation>
    </message>
    <message>
        <source>unbekannter Befehl »%1«; meinten Sie »%2«?</source>
        <translation>unknown command &apos;%1&apos;; did you mean &apos;%2&apos;?</translation>
    </message>
    <message>
        <source>Das Skript für die Vervollständigung in bash oder zsh ausgeben</source>
        <translation>Print the completion script for bash or zsh</translation>
    </message>
    <message>
        <source>SHELL</source>
        <translation>SHELL</translation>
    </message>
    <message>
        <source>bash oder zsh</source>
        <translation>bash or zsh</translation>
    </message>
    <message>
        <source>Die Übersicht ausgeben, oder die Hilfe eines Befehls</source>
        <translation>Print the overview, or the help of one command</translation>
    </message>
    <message>
        <source>Der Befehl, dessen Hilfe erscheint</source>
        <translation>The command whose help is shown</translation>
    </message>
    <message>
        <source>Ladekammer %1 von %2 ist schon leer; nichts wurde geändert.</source>
        <translation>Cargo slot %1 of %2 is already empty; nothing was changed.</translation>
    </message>
    <message>
        <source>%1 hat nur %2 Ladekammern; nichts wurde geändert.</source>
        <translation>%1 has only %2 cargo slots; nothing was changed.</translation>
    </message>
    <message>
        <source>Nur zeigen, welche Ordner und Dateien sich ändern würden; nichts schreiben</source>
        <translation>Only show which folders and files would change; write nothing</translation>
    </message>
    <message>
        <source>Nichts zu tun: die Modifikationen sind aktuell.</source>
        <translation>Nothing to do: the mods are up to date.</translation>
    </message>
</context>
</TS>
