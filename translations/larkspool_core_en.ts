<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>UserText</name>
    <message>
        <source>»%1« ist kein Dateiname im Arbeitsordner.</source>
        <translation>&quot;%1&quot; is not a file name in the working folder.</translation>
    </message>
    <message>
        <source>Der Ordner »%1« kann nicht angelegt werden.</source>
        <translation>The folder &quot;%1&quot; cannot be created.</translation>
    </message>
    <message>
        <source>rückgängig gemacht</source>
        <translation>undone</translation>
    </message>
    <message>
        <source>wiederholt</source>
        <translation>redone</translation>
    </message>
    <message>
        <source>die Datei »%1« ist unvollständig</source>
        <translation>the file &quot;%1&quot; is incomplete</translation>
    </message>
    <message>
        <source>Der gespeicherte Schritt Nr. %1 ist beschädigt: %2
Er kann nicht %3 werden; die Arbeitsdateien bleiben, wie sie sind.</source>
        <translation>The saved step no. %1 is damaged: %2
It cannot be %3; the working files stay as they are.</translation>
    </message>
    <message>
        <source>Der gespeicherte Stand von »%1« für den Schritt »%2« ist beschädigt: %3
Der Schritt kann nicht %4 werden; die Arbeitsdateien bleiben, wie sie sind.</source>
        <translation>The saved copy of &quot;%1&quot; for the step &quot;%2&quot; is damaged: %3
The step cannot be %4; the working files stay as they are.</translation>
    </message>
    <message>
        <source>»%1« wurde geändert, ohne dass der Verlauf es festgehalten hat (von Hand oder durch ein anderes Programm). Der Schritt »%2« kann daher nicht %3 werden; der Verlauf wurde verworfen. Die Arbeitsdateien bleiben, wie sie sind.</source>
        <translation>&quot;%1&quot; was changed without the history recording it (by hand or by another program). The step &quot;%2&quot; therefore cannot be %3; the history was discarded. The working files stay as they are.</translation>
    </message>
    <message>
        <source>Es gibt keinen Schritt, der rückgängig gemacht werden kann.</source>
        <translation>There is no step that can be undone.</translation>
    </message>
    <message>
        <source>Es gibt keinen zurückgenommenen Schritt, der wiederholt werden kann.</source>
        <translation>There is no undone step that can be redone.</translation>
    </message>
    <message>
        <source>»%1« auf Schiff %2 (»%3«) geladen</source>
        <translation>&quot;%1&quot; loaded onto ship %2 (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>Ladeplatz %1 von Schiff %2 (»%3«) geleert</source>
        <translation>Cargo slot %1 of ship %2 (&quot;%3&quot;) emptied</translation>
    </message>
    <message>
        <source>Schiff »%1« eingefügt</source>
        <translation>Ship &quot;%1&quot; added</translation>
    </message>
    <message>
        <source>Schiff %1 (»%2«) entfernt</source>
        <translation>Ship %1 (&quot;%2&quot;) removed</translation>
    </message>
    <message>
        <source>Schiffstyp »%1«: %2 geändert</source>
        <translation>Ship type &quot;%1&quot;: %2 changed</translation>
    </message>
    <message>
        <source>Startbedingungen auf die Standardwerte gesetzt</source>
        <translation>Start conditions reset to their standard values</translation>
    </message>
    <message>
        <source>Startbedingungen geändert</source>
        <translation>Start conditions changed</translation>
    </message>
    <message>
        <source>Flotte »%1« geladen</source>
        <translation>Fleet &quot;%1&quot; loaded</translation>
    </message>
    <message>
        <source>%1 auf den Standardwert gesetzt</source>
        <translation>%1 reset to its standard value</translation>
    </message>
    <message>
        <source>%1 geändert</source>
        <translation>%1 changed</translation>
    </message>
    <message>
        <source>kein Fehler</source>
        <translation>no error</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr</source>
        <translation>There is no space left on the disk</translation>
    </message>
    <message>
        <source>Das Speicherkontingent auf dem Datenträger ist erschöpft</source>
        <translation>The disk quota is exhausted</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>Access denied</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt</source>
        <translation>The disk is write-protected</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>Die Datei oder der Ordner fehlt</source>
        <translation>The file or folder is missing</translation>
    </message>
    <message>
        <source>An dieser Stelle liegt bereits eine Datei oder ein Ordner</source>
        <translation>A file or folder is already in this place</translation>
    </message>
    <message>
        <source>An dieser Stelle liegt ein Ordner</source>
        <translation>A folder is in this place</translation>
    </message>
    <message>
        <source>Ein Teil des Pfades ist kein Ordner</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>Die Datei wird von einem anderen Programm benutzt</source>
        <translation>The file is in use by another program</translation>
    </message>
    <message>
        <source>Der Pfad ist zu lang</source>
        <translation>The path is too long</translation>
    </message>
    <message>
        <source>Zu viele geöffnete Dateien</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>Der Ordner ist nicht leer</source>
        <translation>The folder is not empty</translation>
    </message>
    <message>
        <source>Verschieben auf ein anderes Laufwerk ist nicht möglich</source>
        <translation>Moving to another drive is not possible</translation>
    </message>
    <message>
        <source>Die Datei ist zu groß</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>Nach dem Schreiben von %1 Bytes enthält die Datei %2 Bytes</source>
        <translation>After writing %1 bytes the file holds %2 bytes</translation>
    </message>
    <message>
        <source>Systemfehler Nr. %1</source>
        <translation>System error no. %1</translation>
    </message>
    <message>
        <source>ersetzt</source>
        <translation>replaced</translation>
    </message>
    <message>
        <source>geschrieben</source>
        <translation>written</translation>
    </message>
    <message>
        <source>Die Datei »%1« kann nicht %2 werden: %3.</source>
        <translation>The file &quot;%1&quot; cannot be %2: %3.</translation>
    </message>
    <message>
        <source>Die Datei »%1« fehlt.</source>
        <translation>The file &quot;%1&quot; is missing.</translation>
    </message>
    <message>
        <source>Die Datei »%1« kann nicht gelesen werden: %2</source>
        <translation>The file &quot;%1&quot; cannot be read: %2</translation>
    </message>
    <message>
        <source>»%1« kann nicht geprüft werden: %2.</source>
        <translation>&quot;%1&quot; cannot be checked: %2.</translation>
    </message>
    <message>
        <source>Das Protokoll »%1« einer unterbrochenen Änderung ist beschädigt; die Änderung kann nicht abgeschlossen werden.</source>
        <translation>The journal &quot;%1&quot; of an interrupted change is damaged; the change cannot be completed.</translation>
    </message>
    <message>
        <source>»%1« kann nicht nach »%2« verschoben werden: %3.</source>
        <translation>&quot;%1&quot; cannot be moved to &quot;%2&quot;: %3.</translation>
    </message>
    <message>
        <source>Die Datei »%1« kann nicht gelöscht werden: %2.</source>
        <translation>The file &quot;%1&quot; cannot be deleted: %2.</translation>
    </message>
    <message>
        <source>Unbekannte Ausnahme.</source>
        <translation>Unknown exception.</translation>
    </message>
    <message>
        <source>Die Datei »%1« kann nicht ersetzt werden: %2.</source>
        <translation>The file &quot;%1&quot; cannot be replaced: %2.</translation>
    </message>
    <message>
        <source>
Die Änderung kann weder zurückgenommen noch abgeschlossen werden (%1). Sie wird beim nächsten Start von Larkspool abgeschlossen.</source>
        <translation>
The change can be neither undone nor completed (%1). It will be completed at the next start of Larkspool.</translation>
    </message>
    <message>
        <source>
Die Änderung konnte nur teilweise zurückgenommen werden (%1). Das Zurücknehmen wird beim nächsten Start von Larkspool abgeschlossen.</source>
        <translation>
The change could be undone only in part (%1). Undoing it will be completed at the next start of Larkspool.</translation>
    </message>
    <message>
        <source>Das Protokoll »%1« einer abgeschlossenen Änderung kann nicht gelöscht werden: %2.</source>
        <translation>The journal &quot;%1&quot; of a completed change cannot be deleted: %2.</translation>
    </message>
    <message>
        <source>Die Datei »%1« ist kein gültiges XML: %2 (Zeile %3)</source>
        <translation>The file &quot;%1&quot; is not valid XML: %2 (line %3)</translation>
    </message>
    <message>
        <source>die Datei wurde nicht gefunden</source>
        <translation>the file was not found</translation>
    </message>
    <message>
        <source>die Datei kann nicht gelesen werden</source>
        <translation>the file cannot be read</translation>
    </message>
    <message>
        <source>nicht genug Arbeitsspeicher</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>interner Fehler beim Lesen</source>
        <translation>internal error while reading</translation>
    </message>
    <message>
        <source>ein Tag ist nicht lesbar</source>
        <translation>a tag cannot be read</translation>
    </message>
    <message>
        <source>eine Verarbeitungsanweisung oder Deklaration ist fehlerhaft</source>
        <translation>a processing instruction or declaration is faulty</translation>
    </message>
    <message>
        <source>ein Kommentar ist fehlerhaft</source>
        <translation>a comment is faulty</translation>
    </message>
    <message>
        <source>ein CDATA-Abschnitt ist fehlerhaft</source>
        <translation>a CDATA section is faulty</translation>
    </message>
    <message>
        <source>die Dokumenttyp-Deklaration ist fehlerhaft</source>
        <translation>the document type declaration is faulty</translation>
    </message>
    <message>
        <source>ein Text ist fehlerhaft</source>
        <translation>a text is faulty</translation>
    </message>
    <message>
        <source>ein Start-Tag ist fehlerhaft</source>
        <translation>a start tag is faulty</translation>
    </message>
    <message>
        <source>ein Attribut ist fehlerhaft</source>
        <translation>an attribute is faulty</translation>
    </message>
    <message>
        <source>ein End-Tag ist fehlerhaft</source>
        <translation>an end tag is faulty</translation>
    </message>
    <message>
        <source>ein End-Tag passt nicht zum Start-Tag, oder ein Element ist nicht geschlossen</source>
        <translation>an end tag does not match its start tag, or an element is not closed</translation>
    </message>
    <message>
        <source>ungültiges Wurzelelement</source>
        <translation>invalid root element</translation>
    </message>
    <message>
        <source>die Datei enthält kein Wurzelelement</source>
        <translation>the file holds no root element</translation>
    </message>
    <message>
        <source>unbekannter Fehler</source>
        <translation>unknown error</translation>
    </message>
    <message>
        <source>Die Datei »%1« enthält kein Wurzelelement.</source>
        <translation>The file &quot;%1&quot; holds no root element.</translation>
    </message>
    <message>
        <source>Zu wenig Speicher für die Datei »%1«.</source>
        <translation>Not enough memory for the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Interner Fehler: Abfrage erwartet %1 Werte, erhielt %2</source>
        <translation>Internal error: query expects %1 values, got %2</translation>
    </message>
    <message>
        <source> (Zeile %1)</source>
        <translation> (line %1)</translation>
    </message>
    <message>
        <source>Das XML-Dokument</source>
        <translation>The XML document</translation>
    </message>
    <message>
        <source>Die Datei »%1«</source>
        <translation>The file &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 ist zu tief verschachtelt: das Element »%2«%3 liegt tiefer als %4 Ebenen.</source>
        <translation>%1 is nested too deeply: the element &quot;%2&quot;%3 lies deeper than %4 levels.</translation>
    </message>
    <message>
        <source>%1: das Element »%2« fehlt.</source>
        <translation>%1: the element &quot;%2&quot; is missing.</translation>
    </message>
    <message>
        <source>Systemfehler %1</source>
        <translation>System error %1</translation>
    </message>
    <message>
        <source>Das eingebettete Datenpaket fehlt: %1</source>
        <translation>The embedded data pack is missing: %1</translation>
    </message>
    <message>
        <source>Die Bibliothek »%1« zum Lesen des Datenpakets kann nicht geladen werden: %2</source>
        <translation>The library &quot;%1&quot; that reads the data pack cannot be loaded: %2</translation>
    </message>
    <message>
        <source>Das Datenpaket kann nicht geöffnet werden: %1</source>
        <translation>The data pack cannot be opened: %1</translation>
    </message>
    <message>
        <source>Das Datenpaket enthält den unzulässigen Eintrag »%1«.</source>
        <translation>The data pack holds the inadmissible entry &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Der Eintrag »%1« des Datenpakets ist nicht lesbar.</source>
        <translation>The entry &quot;%1&quot; of the data pack cannot be read.</translation>
    </message>
    <message>
        <source>Der Eintrag »%1« des Datenpakets ist nicht lesbar: %2</source>
        <translation>The entry &quot;%1&quot; of the data pack cannot be read: %2</translation>
    </message>
    <message>
        <source>Der Eintrag »%1« des Datenpakets ist beschädigt: %2</source>
        <translation>The entry &quot;%1&quot; of the data pack is damaged: %2</translation>
    </message>
    <message>
        <source>Der Ordner »%1« enthält das Spiel Anno 1800 nicht (%2 fehlt).</source>
        <translation>The folder &quot;%1&quot; does not hold the game Anno 1800 (%2 is missing).</translation>
    </message>
    <message>
        <source>Das Spiel Anno 1800 wurde nicht gefunden. Geben Sie das Spieleverzeichnis mit --game-dir an.</source>
        <translation>The game Anno 1800 was not found. Name the game folder with --game-dir.</translation>
    </message>
    <message>
        <source>Programmstartfehler</source>
        <translation>Program start error</translation>
    </message>
    <message>
        <source>Das Programm &lt;Larkspool&gt; läuft bereits!</source>
        <translation>The program &lt;Larkspool&gt; is already running!</translation>
    </message>
    <message>
        <source>Das Spiel Anno 1800 kann nicht gefunden werden<byte value="xd"/>Wählen Sie aus der Liste das Hauptverzeichnis des Spiels Anno 1800 aus.<byte value="xd"/></source>
        <translation>The game Anno 1800 cannot be found<byte value="xd"/>Choose the main folder of the game Anno 1800 from the list.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Das angegebene Verzeichnis ist nicht das Spieleverzeichnis.<byte value="xd"/><byte value="xd"/>Starten Sie das Programm erneut und wählen Sie<byte value="xd"/>einen anderen Pfad aus</source>
        <translation>The folder you chose is not the game folder.<byte value="xd"/><byte value="xd"/>Start the program again and choose<byte value="xd"/>a different path</translation>
    </message>
    <message>
        <source>Eine unterbrochene Änderung im Arbeitsordner »%1« kann nicht abgeschlossen werden: %2</source>
        <translation>An interrupted change in the working folder &quot;%1&quot; cannot be completed: %2</translation>
    </message>
    <message>
        <source>Unbekannte Sprache »%1«: erlaubt sind »de« und »en«.</source>
        <translation>Unknown language &quot;%1&quot;: use &quot;de&quot; or &quot;en&quot;.</translation>
    </message>
    <message>
        <source>Der Registrierungsschlüssel HKEY_CURRENT_USER\%1 kann nicht angelegt werden: %2</source>
        <translation>The registry key HKEY_CURRENT_USER\%1 cannot be created: %2</translation>
    </message>
    <message>
        <source>Der Wert %1 kann nicht gespeichert werden: %2</source>
        <translation>The value %1 cannot be stored: %2</translation>
    </message>
    <message>
        <source>Das Datenpaket enthält keine Datei »%1«.</source>
        <translation>The data pack holds no file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die beschädigte Datei »%1« kann nicht beiseitegelegt werden: %2</source>
        <translation>The damaged file &quot;%1&quot; cannot be put aside: %2</translation>
    </message>
    <message>
        <source>%1: die Ware »%2« fehlt.</source>
        <translation>%1: the good &quot;%2&quot; is missing.</translation>
    </message>
    <message>
        <source>Schiffstyp »%1«</source>
        <translation>ship type &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Ladeplatz %1 gibt es nicht; erlaubt sind 1 bis 8.</source>
        <translation>There is no cargo slot %1; the cargo slots are numbered 1 to 8.</translation>
    </message>
    <message>
        <source>Einstellungen für : </source>
        <translation>Settings for: </translation>
    </message>
    <message>
        <source>Ihre Einstellungen für : </source>
        <translation>Your settings for: </translation>
    </message>
    <message>
        <source>»%1«</source>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: der Schiffstyp »%2« fehlt.</source>
        <translation>%1: the ship type &quot;%2&quot; is missing.</translation>
    </message>
    <message>
        <source>%1: das Element »%2« enthält keine ganze Zahl, sondern »%3«.</source>
        <translation>%1: the element &quot;%2&quot; holds &quot;%3&quot;, not a whole number.</translation>
    </message>
    <message>
        <source>%1: der Flotteneintrag »%2« fehlt.</source>
        <translation>%1: the fleet entry &quot;%2&quot; is missing.</translation>
    </message>
    <message>
        <source>Flotteneintrag »%1«</source>
        <translation>fleet entry &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1: »ShipLoad« enthält %2 statt 8 Ladeplätze (»Item«).</source>
        <translation>%1: &quot;ShipLoad&quot; holds %2 cargo slots (&quot;Item&quot;) instead of 8.</translation>
    </message>
    <message>
        <source>%1: »ItemContainer/SlotCount« ist %2, erlaubt sind 1 bis 8.</source>
        <translation>%1: &quot;ItemContainer/SlotCount&quot; is %2; it must be 1 to 8.</translation>
    </message>
    <message>
        <source>Für den neuen Flotteneintrag konnte keine Kennung (LFNR) erzeugt werden.</source>
        <translation>No identifier (LFNR) could be made for the new fleet entry.</translation>
    </message>
    <message>
        <source>Schiff %1</source>
        <translation>Ship %1</translation>
    </message>
    <message>
        <source>Es können nicht mehr als 10 Schiffe zugeordnet werden!</source>
        <translation>No more than 10 ships can be assigned!</translation>
    </message>
    <message>
        <source>Jede Ware kann nur einmal pro Schiff zugeordnet werden!</source>
        <translation>Each good can be assigned only once per ship!</translation>
    </message>
    <message>
        <source>%1: »%2« ist keine ganze Zahl.</source>
        <translation>%1: &quot;%2&quot; is not a whole number.</translation>
    </message>
    <message>
        <source>»%1« fehlt</source>
        <translation>&quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>»%1« muss eine GUID sein, nicht »%2«</source>
        <translation>&quot;%1&quot; must be a GUID, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>»%1« muss eine ganze Zahl sein, nicht »%2«</source>
        <translation>&quot;%1&quot; must be a whole number, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>»%1« ist %2; erlaubt sind %3 bis %4</source>
        <translation>&quot;%1&quot; is %2; it must be %3 to %4</translation>
    </message>
    <message>
        <source>»%1« muss true oder false sein, nicht »%2«</source>
        <translation>&quot;%1&quot; must be true or false, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Die Datei ist keine Larkspool-Flotte: der Eintrag »format« mit dem Wert »%1« fehlt.</source>
        <translation>The file is not a Larkspool fleet: the entry &quot;format&quot; with the value &quot;%1&quot; is missing.</translation>
    </message>
    <message>
        <source>»version« muss eine ganze Zahl ab 1 sein, nicht »%1«.</source>
        <translation>&quot;version&quot; must be a whole number of 1 or more, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Die Datei hat die Formatversion %1 und stammt von einer neueren Fassung von Larkspool; diese Fassung liest Formatversion %2. Bitte aktualisieren Sie Larkspool.</source>
        <translation>The file has format version %1 and comes from a newer release of Larkspool; this release reads format version %2. Please update Larkspool.</translation>
    </message>
    <message>
        <source>Schiffstypen</source>
        <translation>Ship types</translation>
    </message>
    <message>
        <source>»shipTypes« muss eine Liste sein</source>
        <translation>&quot;shipTypes&quot; must be a list</translation>
    </message>
    <message>
        <source>Schiffstypen, Eintrag %1</source>
        <translation>Ship types, entry %1</translation>
    </message>
    <message>
        <source>der Eintrag muss ein Objekt sein, nicht »%1«</source>
        <translation>the entry must be an object, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>den Schiffstyp »%1« gibt es nicht</source>
        <translation>there is no ship type &quot;%1&quot;</translation>
    </message>
    <message>
        <source> (»%1«)</source>
        <translation> (&quot;%1&quot;)</translation>
    </message>
    <message>
        <source>der Schiffstyp steht schon in Eintrag %1</source>
        <translation>the ship type is in entry %1 already</translation>
    </message>
    <message>
        <source>der Schiffstyp hat keine Expeditionswerte; »expedition« kann nicht true sein</source>
        <translation>the ship type has no expedition values; &quot;expedition&quot; cannot be true</translation>
    </message>
    <message>
        <source>Startbedingungen</source>
        <translation>Start conditions</translation>
    </message>
    <message>
        <source>»startConditions« muss ein Objekt sein</source>
        <translation>&quot;startConditions&quot; must be an object</translation>
    </message>
    <message>
        <source>Startbedingungen, %1</source>
        <translation>Start conditions, %1</translation>
    </message>
    <message>
        <source>Flotte</source>
        <translation>Fleet</translation>
    </message>
    <message>
        <source>der Eintrag »fleet« fehlt</source>
        <translation>the entry &quot;fleet&quot; is missing</translation>
    </message>
    <message>
        <source>»fleet« muss eine Liste sein</source>
        <translation>&quot;fleet&quot; must be a list</translation>
    </message>
    <message>
        <source>%1 Schiffe; erlaubt sind höchstens %2</source>
        <translation>%1 ships; at most %2 are allowed</translation>
    </message>
    <message>
        <source>Flotte, Schiff %1</source>
        <translation>Fleet, ship %1</translation>
    </message>
    <message>
        <source>die Kennung »%1« ist keine achtstellige Hexadezimalzahl</source>
        <translation>the identifier &quot;%1&quot; is not an eight-digit hexadecimal number</translation>
    </message>
    <message>
        <source>die Kennung »%1« hat schon Schiff %2</source>
        <translation>ship %2 has the identifier &quot;%1&quot; already</translation>
    </message>
    <message>
        <source>»cargo« muss eine Liste sein</source>
        <translation>&quot;cargo&quot; must be a list</translation>
    </message>
    <message>
        <source>%1 Ladeplätze; ein Schiff hat %2</source>
        <translation>%1 cargo slots; a ship has %2</translation>
    </message>
    <message>
        <source>, Ladeplatz %1</source>
        <translation>, cargo slot %1</translation>
    </message>
    <message>
        <source>ein Ladeplatz ist null, eine GUID oder ein Objekt, nicht »%1«</source>
        <translation>a cargo slot is null, a GUID or an object, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>»amount« muss als Text wie in den Arbeitsdateien stehen, nicht »%1«</source>
        <translation>&quot;amount&quot; must be text as in the working files, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>ein leerer Ladeplatz hat die Menge »%1«; erlaubt sind »0« oder nichts</source>
        <translation>an empty cargo slot has the amount &quot;%1&quot;; it must be &quot;0&quot; or empty</translation>
    </message>
    <message>
        <source>die Ware »%1« gibt es nicht</source>
        <translation>there is no good &quot;%1&quot;</translation>
    </message>
    <message>
        <source>»%1« liegt schon in Ladeplatz %2. %3</source>
        <translation>&quot;%1&quot; is in cargo slot %2 already. %3</translation>
    </message>
    <message>
        <source>»%1« hat in dieser Flotte %2 Ladekammer%3; der Ladeplatz kann keine Ware tragen</source>
        <translation>&quot;%1&quot; has %2 cargo slot%3 in this fleet; this cargo slot cannot carry a good</translation>
    </message>
    <message>
        <source>n</source>
        <comment>Pluralendung von »Ladekammer«</comment>
        <translation>s</translation>
    </message>
    <message>
        <source>die Menge »%1« von »%2« passt nicht zur Ladekapazität %3 des Schiffstyps; es wären »%4«</source>
        <translation>the amount &quot;%1&quot; of &quot;%2&quot; does not match the ship type&apos;s slot capacity %3; it would be &quot;%4&quot;</translation>
    </message>
    <message>
        <source>Die Datei ist kein gültiges JSON (Fehler in Zeile %1 bei Zeichen %2).</source>
        <translation>The file is not valid JSON (error in line %1 at character %2).</translation>
    </message>
    <message>
        <source>Die Datei ist keine Larkspool-Flotte: sie enthält kein JSON-Objekt.</source>
        <translation>The file is not a Larkspool fleet: it holds no JSON object.</translation>
    </message>
    <message>
        <source>Für einen Flotteneintrag konnte keine Kennung (LFNR) erzeugt werden.</source>
        <translation>No identifier (LFNR) could be made for a fleet entry.</translation>
    </message>
    <message>
        <source>Die Flotte »%1« kann nicht geladen werden; es wurde nichts geändert.
%2</source>
        <translation>The fleet &quot;%1&quot; cannot be loaded; nothing was changed.
%2</translation>
    </message>
    <message>
        <source>Ladekammern</source>
        <translation>cargo slots</translation>
    </message>
    <message>
        <source>Ladekapazität</source>
        <translation>slot capacity</translation>
    </message>
    <message>
        <source>Geschwindigkeit</source>
        <translation>speed</translation>
    </message>
    <message>
        <source>max. Expeditionseignung</source>
        <translation>max. expedition fitness</translation>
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
        <source>»%1«: %2 liegt außerhalb von %3 bis %4.</source>
        <translation>&quot;%1&quot;: %2 lies outside %3 to %4.</translation>
    </message>
    <message>
        <source>%1 ist kein lesbares Bild.</source>
        <translation>%1 is not a readable picture.</translation>
    </message>
    <message>
        <source>%1 kann nicht als PNG-Bild gespeichert werden.</source>
        <translation>%1 cannot be saved as a PNG picture.</translation>
    </message>
    <message>
        <source>Das Bild »Star« der Bildersammlung</source>
        <translation>The picture &quot;Star&quot; of the picture collection</translation>
    </message>
    <message>
        <source>die Flotte</source>
        <translation>the fleet</translation>
    </message>
    <message>
        <source>ein Schiffstyp</source>
        <translation>a ship type</translation>
    </message>
    <message>
        <source>die Startwerte</source>
        <translation>the start values</translation>
    </message>
    <message>
        <source>die Programmversion</source>
        <translation>the program version</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Die Aufzeichnung »%1« des letzten Laufs ist beschädigt oder stammt von einer anderen Fassung.</source>
        <translation>The record &quot;%1&quot; of the last run is damaged or comes from another release.</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: Stand unbekannt.</source>
        <translation>Mods in the game: state unknown.</translation>
    </message>
    <message>
        <source>Es wurde noch keine Modifikation erzeugt.</source>
        <translation>No mod has been created yet.</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: noch keine erzeugt.</source>
        <translation>Mods in the game: none created yet.</translation>
    </message>
    <message>
        <source>Stand unbekannt: Für die Modifikationen im Spiel gibt es keine Aufzeichnung des letzten Laufs.</source>
        <translation>State unknown: there is no record of the last run for the mods in the game.</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: Stand unbekannt (kein Protokoll des letzten Laufs).</source>
        <translation>Mods in the game: state unknown (no record of the last run).</translation>
    </message>
    <message>
        <source>%1 fehlt</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 wurde verändert</source>
        <translation>%1 was changed</translation>
    </message>
    <message>
        <source>%1 stammt nicht vom letzten Lauf</source>
        <translation>%1 is not from the last run</translation>
    </message>
    <message>
        <source>Die Modifikationen im Spiel wurden von Hand geändert oder entfernt (%1).</source>
        <translation>The mods in the game were changed or removed by hand (%1).</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: von Hand geändert oder entfernt.</source>
        <translation>Mods in the game: changed or removed by hand.</translation>
    </message>
    <message>
        <source>Die Modifikationen im Spiel sind aktuell.</source>
        <translation>The mods in the game are up to date.</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: aktuell.</source>
        <translation>Mods in the game: up to date.</translation>
    </message>
    <message>
        <source>Die Modifikationen im Spiel sind veraltet: %1 %2 seit dem letzten Erzeugen geändert.</source>
        <translation>The mods in the game are out of date: %1 %2 changed since they were last created.</translation>
    </message>
    <message>
        <source>wurde</source>
        <translation>has</translation>
    </message>
    <message>
        <source>wurden</source>
        <translation>have</translation>
    </message>
    <message>
        <source>Modifikationen im Spiel: veraltet – %1 %2 seit dem letzten Erzeugen geändert.</source>
        <translation>Mods in the game: out of date – %1 %2 changed since they were last created.</translation>
    </message>
    <message>
        <source>Der Wert »%1« für %2 ist keine ganze Zahl.</source>
        <translation>The value &quot;%1&quot; for %2 is not a whole number.</translation>
    </message>
    <message>
        <source>StartShips.xml, Schiff %1 (LFNR »%2«)</source>
        <translation>StartShips.xml, ship %1 (LFNR &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>StartShips.xml enthält mehr als %1 Schiffe; erlaubt sind höchstens %1.</source>
        <translation>StartShips.xml holds more than %1 ships; at most %1 are allowed.</translation>
    </message>
    <message>
        <source>%1, Ladeplatz %2</source>
        <translation>%1, cargo slot %2</translation>
    </message>
    <message>
        <source>%1: die Ware mit der GUID »%2« gibt es im Warenkatalog »Products.xml« nicht.</source>
        <translation>%1: the goods catalogue &quot;Products.xml&quot; has no good with the GUID &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>%1: das Element »Amount« fehlt.</source>
        <translation>%1: the element &quot;Amount&quot; is missing.</translation>
    </message>
    <message>
        <source>%1, Element »Amount«: der Wert »%2« ist keine ganze Zahl von 0 bis %3.</source>
        <translation>%1, element &quot;Amount&quot;: the value &quot;%2&quot; is not a whole number from 0 to %3.</translation>
    </message>
    <message>
        <source>Die Flotte enthält kein Schiff; fügen Sie zuerst ein Schiff hinzu.</source>
        <translation>The fleet holds no ship; add a ship first.</translation>
    </message>
    <message>
        <source>%1, Element »%2«: der Wert »%3« ist keine ganze Zahl von %4 bis %5.</source>
        <translation>%1, element &quot;%2&quot;: the value &quot;%3&quot; is not a whole number from %4 to %5.</translation>
    </message>
    <message>
        <source>%1, Element »Standard/%2«: der Name »%3« enthält ein Steuerzeichen.</source>
        <translation>%1, element &quot;Standard/%2&quot;: the name &quot;%3&quot; holds a control character.</translation>
    </message>
    <message>
        <source>Der Schiffstyp mit der GUID %1 fehlt in »Ships.xml«.</source>
        <translation>The ship type with the GUID %1 is missing from &quot;Ships.xml&quot;.</translation>
    </message>
    <message>
        <source>Ships.xml, Schiffstyp %1</source>
        <translation>Ships.xml, ship type %1</translation>
    </message>
    <message>
        <source>Der Name »%1« des Schiffstyps %2 kann nicht als Ordner- und Dateiname verwendet werden: %3.</source>
        <translation>The name &quot;%1&quot; of the ship type %2 cannot be used as a folder and file name: %3.</translation>
    </message>
    <message>
        <source>Das Bild »%1« des Schiffstyps »%2« (GUID %3)</source>
        <translation>The picture &quot;%1&quot; of the ship type &quot;%2&quot; (GUID %3)</translation>
    </message>
    <message>
        <source>%1 fehlt in der Bildersammlung.</source>
        <translation>%1 is missing from the picture collection.</translation>
    </message>
    <message>
        <source>Der Schiffstyp %1 heißt »%2«; sein Ordner wäre der Ordner der Startwerte.</source>
        <translation>The ship type %1 is called &quot;%2&quot;; its folder would be the folder of the start values.</translation>
    </message>
    <message>
        <source>Die Schiffstypen %1 und %2 der Flotte heißen beide »%3«; ihre Modifikationen würden in denselben Ordner geschrieben.</source>
        <translation>The ship types %1 and %2 of the fleet are both called &quot;%3&quot;; their mods would be written into the same folder.</translation>
    </message>
    <message>
        <source>Die Prüfung der erzeugten Modifikation »%1« ist fehlgeschlagen: %2 %3</source>
        <translation>The check of the created mod &quot;%1&quot; failed: %2 %3</translation>
    </message>
    <message>
        <source>Es ist kein Spielordner bekannt. Wählen Sie den Hauptordner von Anno 1800 aus.</source>
        <translation>No game folder is known. Choose the main folder of Anno 1800.</translation>
    </message>
    <message>
        <source>Der Spielordner »%1« existiert nicht. Wählen Sie den Hauptordner von Anno 1800 erneut aus.</source>
        <translation>The game folder &quot;%1&quot; does not exist. Choose the main folder of Anno 1800 again.</translation>
    </message>
    <message>
        <source>Der Ordner »%1« enthält das Spiel nicht (es fehlt »%2«). Wählen Sie den Hauptordner von Anno 1800 erneut aus.</source>
        <translation>The folder &quot;%1&quot; does not hold the game (&quot;%2&quot; is missing). Choose the main folder of Anno 1800 again.</translation>
    </message>
    <message>
        <source>An der Stelle des Mod-Ordners »%1« liegt eine Datei. Benennen Sie die Datei um oder entfernen Sie sie; der Ordner wird dann beim nächsten Lauf angelegt.</source>
        <translation>A file is in the place of the mods folder &quot;%1&quot;. Rename or remove the file; the folder is then created at the next run.</translation>
    </message>
    <message>
        <source>die Kontorlagerkapazität pro Ware</source>
        <translation>the warehouse capacity per good</translation>
    </message>
    <message>
        <source>das Startkapital »Normal«</source>
        <translation>the start money &quot;Normal&quot;</translation>
    </message>
    <message>
        <source>das Startkapital »Fortgeschritten«</source>
        <translation>the start money &quot;Advanced&quot;</translation>
    </message>
    <message>
        <source>das Startkapital »Experte«</source>
        <translation>the start money &quot;Expert&quot;</translation>
    </message>
    <message>
        <source>Das Bild »Star« fehlt in der Bildersammlung.</source>
        <translation>The picture &quot;Star&quot; is missing from the picture collection.</translation>
    </message>
    <message>
        <source>Das Bild »%1«</source>
        <translation>The picture &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Im Mod-Ordner »%1« kann nicht geschrieben werden: der Ordner »%2« kann nicht angelegt werden.</source>
        <translation>Nothing can be written in the mods folder &quot;%1&quot;: the folder &quot;%2&quot; cannot be created.</translation>
    </message>
    <message>
        <source>Im Mod-Ordner liegt die Datei »%1« an der Stelle des Ordners, der geschrieben werden soll.</source>
        <translation>The mods folder holds the file &quot;%1&quot; in the place of the folder to be written.</translation>
    </message>
    <message>
        <source>1 Schiffstyp</source>
        <translation>1 ship type</translation>
    </message>
    <message>
        <source>%1 Schiffstypen</source>
        <translation>%1 ship types</translation>
    </message>
    <message>
        <source>Modifikation erzeugt: %1 (%2) und die Startwerte, im Ordner »%3«.</source>
        <translation>Mod created: %1 (%2) and the start values, in the folder &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Der Ordner »%1« einer früheren Ausgabe kann nicht gelöscht werden.</source>
        <translation>The folder &quot;%1&quot; of an earlier output cannot be deleted.</translation>
    </message>
    <message>
        <source>der Name ist leer</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>er enthält »..«</source>
        <translation>it holds &quot;..&quot;</translation>
    </message>
    <message>
        <source>er enthält ein Steuerzeichen</source>
        <translation>it holds a control character</translation>
    </message>
    <message>
        <source>er enthält das Zeichen »%1«</source>
        <translation>it holds the character &quot;%1&quot;</translation>
    </message>
    <message>
        <source>er endet mit einem Punkt oder Leerzeichen</source>
        <translation>it ends with a full stop or a space</translation>
    </message>
    <message>
        <source>ist kein PNG-Bild mit 128 × 128 Bildpunkten.</source>
        <translation>is not a PNG picture of 128 × 128 pixels.</translation>
    </message>
    <message>
        <source>ist keine Mod-Beschreibung mit den erwarteten Einträgen.</source>
        <translation>is not a mod description with the expected entries.</translation>
    </message>
    <message>
        <source>enthält kein PNG-Bild mit 128 × 128 Bildpunkten.</source>
        <translation>holds no PNG picture of 128 × 128 pixels.</translation>
    </message>
    <message>
        <source>fehlt.</source>
        <translation>is missing.</translation>
    </message>
    <message>
        <source>Die Modifikation wurde nur teilweise übernommen.
</source>
        <translation>The mod was applied only in part.
</translation>
    </message>
    <message>
        <source>Die Modifikation wurde nicht erzeugt.
</source>
        <translation>The mod was not created.
</translation>
    </message>
    <message>
        <source>
Die bisherigen Modifikationen und die Arbeitsdateien bleiben unverändert.</source>
        <translation>
The earlier mods and the working files stay unchanged.</translation>
    </message>
    <message>
        <source>Die Datei »%1« hat eine ungültige Zeichenkodierung.</source>
        <translation>The file &quot;%1&quot; has an invalid character encoding.</translation>
    </message>
    <message>
        <source>Interner Fehler: »%1« ist nicht mehr geladen.</source>
        <translation>Internal error: &quot;%1&quot; is no longer loaded.</translation>
    </message>
    <message>
        <source>unvollständiges Tag am Dateiende</source>
        <translation>incomplete tag at the end of the file</translation>
    </message>
    <message>
        <source>Kommentar ohne Ende</source>
        <translation>comment without end</translation>
    </message>
    <message>
        <source>CDATA-Abschnitt ohne Ende</source>
        <translation>CDATA section without end</translation>
    </message>
    <message>
        <source>DOCTYPE ohne Ende</source>
        <translation>DOCTYPE without end</translation>
    </message>
    <message>
        <source>unbekannte Auszeichnung »&lt;!«</source>
        <translation>unknown markup &quot;&lt;!&quot;</translation>
    </message>
    <message>
        <source>Verarbeitungsanweisung ohne Ende</source>
        <translation>processing instruction without end</translation>
    </message>
    <message>
        <source>fehlerhaftes End-Tag</source>
        <translation>faulty end tag</translation>
    </message>
    <message>
        <source>End-Tag »&lt;/%1&gt;« ohne Start-Tag</source>
        <translation>end tag &quot;&lt;/%1&gt;&quot; without start tag</translation>
    </message>
    <message>
        <source>End-Tag »&lt;/%1&gt;« passt nicht zu »&lt;%2&gt;«</source>
        <translation>end tag &quot;&lt;/%1&gt;&quot; does not match &quot;&lt;%2&gt;&quot;</translation>
    </message>
    <message>
        <source>ungültiges Zeichen nach »&lt;«</source>
        <translation>invalid character after &quot;&lt;&quot;</translation>
    </message>
    <message>
        <source>Start-Tag ohne Ende</source>
        <translation>start tag without end</translation>
    </message>
    <message>
        <source>fehlerhaftes Start-Tag</source>
        <translation>faulty start tag</translation>
    </message>
    <message>
        <source>fehlerhaftes Attribut</source>
        <translation>faulty attribute</translation>
    </message>
    <message>
        <source>Attribut ohne »=«</source>
        <translation>attribute without &quot;=&quot;</translation>
    </message>
    <message>
        <source>Attributwert ohne Anführungszeichen</source>
        <translation>attribute value without quotation marks</translation>
    </message>
    <message>
        <source>Attributwert ohne Ende</source>
        <translation>attribute value without end</translation>
    </message>
    <message>
        <source>das Element »&lt;%1&gt;« wird nicht geschlossen</source>
        <translation>the element &quot;&lt;%1&gt;&quot; is not closed</translation>
    </message>
    <message>
        <source>kein Wurzelelement</source>
        <translation>no root element</translation>
    </message>
    <message>
        <source>… und %1 weitere</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>Die Daten können nicht aufbereitet werden; keine Datei wurde geändert.
%1</source>
        <translation>The data cannot be prepared; no file was changed.
%1</translation>
    </message>
    <message>
        <source>%1, Asset %2 (Zeile %3)</source>
        <translation>%1, asset %2 (line %3)</translation>
    </message>
    <message>
        <source>ohne GUID</source>
        <translation>without GUID</translation>
    </message>
    <message>
        <source>Interner Fehler: die Datei »%1« wurde nicht erzeugt.</source>
        <translation>Internal error: the file &quot;%1&quot; was not made.</translation>
    </message>
    <message>
        <source>Es fehlen Eingabedateien; keine Datei wurde geändert:
%1</source>
        <translation>Input files are missing; no file was changed:
%1</translation>
    </message>
    <message>
        <source>Lese %1</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>Durchsuche %1</source>
        <translation>Scanning %1</translation>
    </message>
    <message>
        <source>%1: texts_german.xml hat keinen Text für die Kategorie %2 (Element »Values/Product/ProductCategory«).</source>
        <translation>%1: texts_german.xml has no text for the category %2 (element &quot;Values/Product/ProductCategory&quot;).</translation>
    </message>
    <message>
        <source>(ohne Kategorie)</source>
        <translation>(without category)</translation>
    </message>
    <message>
        <source>CreateProductList: Warenkatalog</source>
        <translation>CreateProductList: goods catalogue</translation>
    </message>
    <message>
        <source>%1: »%2« in »%3« ist keine Zahl.</source>
        <translation>%1: &quot;%2&quot; in &quot;%3&quot; is not a number.</translation>
    </message>
    <message>
        <source>CreateShipList: Schiffskatalog</source>
        <translation>CreateShipList: ship catalogue</translation>
    </message>
    <message>
        <source>CreateShipList: abgeleitete Schiffe</source>
        <translation>CreateShipList: derived ships</translation>
    </message>
    <message>
        <source>SetNewGUID: eigene GUIDs</source>
        <translation>SetNewGUID: own GUIDs</translation>
    </message>
    <message>
        <source>%1: das Element »Values/Standard/GUID« fehlt.</source>
        <translation>%1: the element &quot;Values/Standard/GUID&quot; is missing.</translation>
    </message>
    <message>
        <source>SetExpeditionValues: Expeditionswerte</source>
        <translation>SetExpeditionValues: expedition values</translation>
    </message>
    <message>
        <source>%1, Schiffstyp %2%3: das Element »Values/ExpeditionAttribute/ExpeditionAttributes« fehlt.</source>
        <translation>%1, ship type %2%3: the element &quot;Values/ExpeditionAttribute/ExpeditionAttributes&quot; is missing.</translation>
    </message>
    <message>
        <source> »%1«</source>
        <translation> &quot;%1&quot;</translation>
    </message>
    <message>
        <source>CreateProperties: Startbedingungen</source>
        <translation>CreateProperties: start conditions</translation>
    </message>
    <message>
        <source>%1, Asset %2: das Element »Values/%3« fehlt.</source>
        <translation>%1, asset %2: the element &quot;Values/%3&quot; is missing.</translation>
    </message>
    <message>
        <source>Der Arbeitsordner »%1« fehlt.</source>
        <translation>The working folder &quot;%1&quot; is missing.</translation>
    </message>
    <message>
        <source>Schreibe %1 Dateien</source>
        <translation>Writing %1 files</translation>
    </message>
    <message>
        <source>Programmabbruch</source>
        <translation>Program stopped</translation>
    </message>
    <message>
        <source>Die Einträge des Ordners »%1« können nicht auf den Datenträger geschrieben werden: %2.</source>
        <translation>The entries of the folder &quot;%1&quot; cannot be written to the disk: %2.</translation>
    </message>
    <message>
        <source>%1 fehlen</source>
        <translation>%1 are missing</translation>
    </message>
    <message>
        <source>%1 wurden verändert</source>
        <translation>%1 were changed</translation>
    </message>
    <message>
        <source>%1 stammen nicht vom letzten Lauf</source>
        <translation>%1 are not from the last run</translation>
    </message>
    <message>
        <source>Das Protokoll einer unterbrochenen Änderung nennt Orte außerhalb des Arbeitsordners und des Mod-Ordners; es wurde nicht ausgeführt und liegt jetzt als »%1«. Nichts wurde geändert.</source>
        <translation>The journal of an interrupted change names places outside the working folder and the mods folder; it was not carried out and is now kept as &quot;%1&quot;. Nothing was changed.</translation>
    </message>
    <message>
        <source>Die Sperrdatei »%1« kann nicht geöffnet werden: %2.</source>
        <translation>The lock file “%1” cannot be opened: %2.</translation>
    </message>
    <message>
        <source>Die Sperrdatei »%1« kann nicht gesperrt werden: %2.</source>
        <translation>The lock file “%1” cannot be locked: %2.</translation>
    </message>
    <message>
        <source>Ein anderes Larkspool-Programm (das Fenster oder die Befehlszeile) ändert gerade die Arbeitsdateien in »%1«; es wurde %2 Sekunden lang gewartet. Nichts wurde geändert; bitte später noch einmal versuchen.</source>
        <translation>Another Larkspool program (the window or the command line) is changing the working files in “%1”; waited %2 seconds. Nothing was changed; please try again later.</translation>
    </message>
    <message>
        <source>Die Datei »%1« wurde zwischenzeitlich von einem anderen Programm geändert; nichts wurde geändert. Bitte den Befehl noch einmal ausführen.</source>
        <translation>The file “%1” was changed meanwhile by another program; nothing was changed. Please run the command again.</translation>
    </message>
    <message>
        <source>Die Vorlage kann nicht nach »%1« gespeichert werden: %2.</source>
        <translation>The preset cannot be saved to &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>die Verknüpfung führt ins Leere</source>
        <translation>the link leads nowhere</translation>
    </message>
    <message>
        <source>die Verknüpfung führt nicht zu einer gewöhnlichen Datei</source>
        <translation>the link does not lead to a regular file</translation>
    </message>
    <message>
        <source>dort liegt ein Ordner</source>
        <translation>a folder is there</translation>
    </message>
    <message>
        <source>dort liegt keine gewöhnliche Datei</source>
        <translation>no regular file is there</translation>
    </message>
    <message>
        <source>»%1«: nicht von Larkspool geschrieben, nicht entfernt</source>
        <translation>“%1”: not written by Larkspool, not removed</translation>
    </message>
    <message>
        <source>Ladekammer %1: leer</source>
        <translation>Cargo slot %1: empty</translation>
    </message>
    <message>
        <source>Ladekammer %1: %2</source>
        <translation>Cargo slot %1: %2</translation>
    </message>
    <message>
        <source>Ladekammer %1: %2, %3</source>
        <translation>Cargo slot %1: %2, %3</translation>
    </message>
    <message>
        <source>Nichts zu tun: die Modifikation im Ordner »%3« ist aktuell (%1: %2, und die Startwerte).</source>
        <translation>Nothing to do: the mod in the folder &quot;%3&quot; is up to date (%1: %2, and the start values).</translation>
    </message>
    <message>
        <source>Arbeitsdateien auf den Auslieferungszustand zurückgesetzt</source>
        <translation>Working files restored to their delivered state</translation>
    </message>
    <message>
        <source>die Datei »%1« wurde verändert, nachdem das Programm sie geschrieben hat (ihre Prüfsumme stimmt nicht mehr)</source>
        <translation>the file &quot;%1&quot; was changed after the program wrote it (its checksum no longer matches)</translation>
    </message>
    <message>
        <source>die Datei »%1« stammt aus einer älteren Programmversion und hat keine Prüfsumme, mit der sie sich prüfen ließe</source>
        <translation>the file &quot;%1&quot; comes from an older version of the program and has no checksum to check it by</translation>
    </message>
    <message>
        <source>Die Datei »%1« ist %2 MiB groß; eine Arbeitsdatei darf höchstens %3 MiB groß sein.</source>
        <translation>The file &quot;%1&quot; is %2 MiB large; a working file may be at most %3 MiB.</translation>
    </message>
    <message>
        <source>Die Datei »%1« enthält im Element »%2« einen Namen mit %3 Zeichen; ein Name darf höchstens %4 Zeichen lang sein.</source>
        <translation>The file &quot;%1&quot; holds a name of %3 characters in the element &quot;%2&quot;; a name may be at most %4 characters long.</translation>
    </message>
    <message>
        <source>Das Datenpaket hat %1 Einträge; erlaubt sind höchstens %2.</source>
        <translation>The data pack has %1 entries; at most %2 are allowed.</translation>
    </message>
    <message>
        <source>Der Eintrag »%1« des Datenpakets ist entpackt %2 MiB groß; erlaubt sind höchstens %3 MiB je Eintrag.</source>
        <translation>The entry &quot;%1&quot; of the data pack is %2 MiB unpacked; at most %3 MiB per entry are allowed.</translation>
    </message>
    <message>
        <source>Das Datenpaket ist entpackt größer als %1 MiB (beim Eintrag »%2«); erlaubt sind höchstens %1 MiB.</source>
        <translation>The data pack unpacks to more than %1 MiB (at the entry &quot;%2&quot;); at most %1 MiB are allowed.</translation>
    </message>
    <message>
        <source>Die Datei »%1« ist größer als %2 MiB und kann kein Datenpaket sein.</source>
        <translation>The file &quot;%1&quot; is larger than %2 MiB and cannot be a data pack.</translation>
    </message>
    <message>
        <source>Die Datei ist %1 KiB groß; eine Flottenvorlage darf höchstens %2 KiB groß sein.</source>
        <translation>The file is %1 KiB large; a fleet preset may be at most %2 KiB.</translation>
    </message>
    <message>
        <source>das Bild der Startwerte (Values.png)</source>
        <translation>the picture of the start values (Values.png)</translation>
    </message>
</context>
</TS>
