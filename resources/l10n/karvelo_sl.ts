<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Slovenian for the texts of Qt's own dialogs and menus that Qt's catalogue qt_sl.qm
     does not carry (it predates Qt 6 in places). Compiled by lrelease at build time. -->
<TS version="2.1" language="sl_SI">
<context>
    <name>QPlatformTheme</name>
    <message><source>OK</source><translation>V redu</translation></message>
    <message><source>Save</source><translation>Shrani</translation></message>
    <message><source>Save All</source><translation>Shrani vse</translation></message>
    <message><source>Open</source><translation>Odpri</translation></message>
    <message><source>&amp;Yes</source><translation>&amp;Da</translation></message>
    <message><source>Yes to &amp;All</source><translation>Da za &amp;vse</translation></message>
    <message><source>&amp;No</source><translation>&amp;Ne</translation></message>
    <message><source>N&amp;o to All</source><translation>N&amp;e za vse</translation></message>
    <message><source>Abort</source><translation>Prekini</translation></message>
    <message><source>Retry</source><translation>Poskusi znova</translation></message>
    <message><source>Ignore</source><translation>Prezri</translation></message>
    <message><source>Close</source><translation>Zapri</translation></message>
    <message><source>Cancel</source><translation>Prekliči</translation></message>
    <message><source>Discard</source><translation>Zavrzi</translation></message>
    <message><source>Help</source><translation>Pomoč</translation></message>
    <message><source>Apply</source><translation>Uporabi</translation></message>
    <message><source>Reset</source><translation>Ponastavi</translation></message>
    <message><source>Restore Defaults</source><translation>Obnovi privzete</translation></message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message><source>&amp;Undo</source><translation>&amp;Razveljavi</translation></message>
    <message><source>&amp;Redo</source><translation>&amp;Uveljavi</translation></message>
    <message><source>Cu&amp;t</source><translation>&amp;Izreži</translation></message>
    <message><source>&amp;Copy</source><translation>S&amp;kopiraj</translation></message>
    <message><source>Copy &amp;Link Location</source><translation>Kopiraj &amp;naslov povezave</translation></message>
    <message><source>&amp;Paste</source><translation>Pri&amp;lepi</translation></message>
    <message><source>Delete</source><translation>Izbriši</translation></message>
    <message><source>Select All</source><translation>Izberi vse</translation></message>
</context>
<context>
    <name>QColorDialog</name>
    <message><source>&amp;Pick Screen Color</source><translation>&amp;Izberi barvo z zaslona</translation></message>
    <message><source>Cursor at %1, %2
Press ESC to cancel</source><translation>Kazalec na %1, %2
Za preklic pritisnite Esc</translation></message>
</context>
<context>
    <name>QFileDialog</name>
    <message><source>Files</source><translation>Datoteke</translation></message>
    <message><source>Sidebar</source><translation>Stranska vrstica</translation></message>
    <message><source>List of places and bookmarks</source><translation>Seznam mest in zaznamkov</translation></message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message><source>Drive</source><translation>Pogon</translation></message>
    <message><source>Folder</source><comment>All other platforms</comment><translation>Mapa</translation></message>
</context>
<context>
    <name>QPrintSettingsOutput</name>
    <message><source>Double Sided Printing</source><translation>Obojestransko tiskanje</translation></message>
    <message><source>Off</source><translation>Izklopljeno</translation></message>
    <message><source>Long side binding</source><translation>Vezava po daljši stranici</translation></message>
    <message><source>Short side binding</source><translation>Vezava po krajši stranici</translation></message>
    <message><source>Pages</source><translation>Strani</translation></message>
    <message><source>Page Set:</source><translation>Nabor strani:</translation></message>
    <message><source>Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.</source><translation>Vpišite strani ali obsege strani, ločene z vejicami. Obseg sta dve števili z vezajem med njima. Npr. 3,5-7,9 natisne strani 3, 5, 6, 7 in 9.</translation></message>
</context>
<context>
    <name>QPrintDialog</name>
    <message><source>All Pages</source><translation>Vse strani</translation></message>
    <message><source>Odd Pages</source><translation>Lihe strani</translation></message>
    <message><source>Even Pages</source><translation>Sode strani</translation></message>
    <message><source>Left to Right, Top to Bottom</source><translation>Od leve proti desni, od zgoraj navzdol</translation></message>
    <message><source>Left to Right, Bottom to Top</source><translation>Od leve proti desni, od spodaj navzgor</translation></message>
    <message><source>Right to Left, Bottom to Top</source><translation>Od desne proti levi, od spodaj navzgor</translation></message>
    <message><source>Right to Left, Top to Bottom</source><translation>Od desne proti levi, od zgoraj navzdol</translation></message>
    <message><source>Bottom to Top, Left to Right</source><translation>Od spodaj navzgor, od leve proti desni</translation></message>
    <message><source>Bottom to Top, Right to Left</source><translation>Od spodaj navzgor, od desne proti levi</translation></message>
    <message><source>Top to Bottom, Left to Right</source><translation>Od zgoraj navzdol, od leve proti desni</translation></message>
    <message><source>Top to Bottom, Right to Left</source><translation>Od zgoraj navzdol, od desne proti levi</translation></message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message><source>Printer Properties</source><translation>Lastnosti tiskalnika</translation></message>
    <message><source>Job Options</source><translation>Možnosti posla</translation></message>
</context>
<context>
    <name>QPrintPropertiesWidget</name>
    <message><source>There are conflicts in some options. Please fix them.</source><translation>Nekatere možnosti si nasprotujejo. Popravite jih.</translation></message>
</context>
<context>
    <name>QPageSetupWidget</name>
    <message><source>Custom</source><translation>Po meri</translation></message>
    <message><source>Page Layout</source><translation>Postavitev strani</translation></message>
    <message><source>Page order:</source><translation>Vrstni red strani:</translation></message>
    <message><source>Pages per sheet:</source><translation>Strani na list:</translation></message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message><source>Job</source><translation>Posel</translation></message>
    <message><source>Job Control</source><translation>Nadzor posla</translation></message>
    <message><source>Scheduled printing:</source><translation>Načrtovano tiskanje:</translation></message>
    <message><source>Print Immediately</source><translation>Natisni takoj</translation></message>
    <message><source>Hold Indefinitely</source><translation>Zadrži do nadaljnjega</translation></message>
    <message><source>Specific Time</source><translation>Ob določenem času</translation></message>
    <message><source>Billing information:</source><translation>Podatki za obračun:</translation></message>
    <message><source>Job priority:</source><translation>Prednost posla:</translation></message>
    <message><source>Banner Pages</source><translation>Naslovne strani</translation></message>
    <message><source>Start:</source><comment>Banner page at start</comment><translation>Začetek:</translation></message>
    <message><source>End:</source><comment>Banner page at end</comment><translation>Konec:</translation></message>
    <message><source>None</source><comment>CUPS Banner page</comment><translation>Brez</translation></message>
</context>
</TS>
