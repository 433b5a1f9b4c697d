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
    <message><source>Write PDF file</source><translation>Zapiši datoteko PDF</translation></message>
    <message><source>Options 'Pages Per Sheet' and 'Page Set' cannot be used together.
Please turn one of those options off.</source><translation>Možnosti »Strani na list« in »Nabor strani« ni mogoče uporabiti hkrati.
Izklopite eno od njiju.</translation></message>
    <message><source>Invalid Pages Definition</source><translation>Neveljaven izbor strani</translation></message>
    <message><source>%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define ranges and make sure ranges do not intersect with each other.</source><translation>»%1« ni pravilno zapisano. Strani in obsege ločite z vejico »,«, obseg zapišite z vezajem »-«, obsegi pa se ne smejo prekrivati.</translation></message>
    <message><source>Duplex Settings Conflicts</source><translation>Nastavitve obojestranskega tiskanja si nasprotujejo</translation></message>
    <message><source>There are conflicts in duplex settings. Do you want to fix them?</source><translation>Nastavitve obojestranskega tiskanja si nasprotujejo. Jih želite popraviti?</translation></message>
</context>
<context>
    <name>QPrintPropertiesDialog</name>
    <message><source>Printer Properties</source><translation>Lastnosti tiskalnika</translation></message>
    <message><source>Job Options</source><translation>Možnosti posla</translation></message>
    <message><source>Page Setup Conflicts</source><translation>Nastavitve strani si nasprotujejo</translation></message>
    <message><source>There are conflicts in page setup options. Do you want to fix them?</source><translation>Nastavitve strani si nasprotujejo. Jih želite popraviti?</translation></message>
    <message><source>Advanced Option Conflicts</source><translation>Napredne možnosti si nasprotujejo</translation></message>
    <message><source>There are conflicts in some advanced options. Do you want to fix them?</source><translation>Nekatere napredne možnosti si nasprotujejo. Jih želite popraviti?</translation></message>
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
    <!-- Unit suffixes of the size and margin fields: a space between number and unit. The
         fields always show decimals, after which Slovenian takes the genitive singular. -->
    <message><source>mm</source><translation> mm</translation></message>
    <message><source>pt</source><translation> pt</translation></message>
    <message><source>in</source><translation> palca</translation></message>
    <message><source>P̸</source><translation> P̸</translation></message>
    <message><source>DD</source><translation> DD</translation></message>
    <message><source>CC</source><translation> CC</translation></message>
</context>
<context>
    <name>QPageSize</name>
    <!-- The paper sizes of the print setup's list when output goes into a PDF file (a
         printer's own list comes from its driver). ISO, JIS, ANSI and PRC codes and the
         North-American names without a Slovenian word stay as they are; inch sizes take
         the decimal comma. -->
    <message><source>Executive (7.5 x 10 in)</source><translation>Executive (7,5 × 10 palcev)</translation></message>
    <message><source>Executive (7.25 x 10.5 in)</source><translation>Executive (7,25 × 10,5 palca)</translation></message>
    <message><source>Folio (8.27 x 13 in)</source><translation>Folio (8,27 × 13 palcev)</translation></message>
    <message><source>Custom</source><translation>Po meri</translation></message>
    <message><source>A3 Extra</source><translation>A3 povečan</translation></message>
    <message><source>A4 Extra</source><translation>A4 povečan</translation></message>
    <message><source>A4 Plus</source><translation>A4 podaljšan</translation></message>
    <message><source>A4 Small</source><translation>A4 pomanjšan</translation></message>
    <message><source>A5 Extra</source><translation>A5 povečan</translation></message>
    <message><source>B5 Extra</source><translation>B5 povečan</translation></message>
    <message><source>Legal Extra</source><translation>Legal povečan</translation></message>
    <message><source>Letter Extra</source><translation>Letter povečan</translation></message>
    <message><source>Letter Plus</source><translation>Letter podaljšan</translation></message>
    <message><source>Letter Small</source><translation>Letter pomanjšan</translation></message>
    <message><source>Tabloid Extra</source><translation>Tabloid povečan</translation></message>
    <message><source>Architect A</source><translation>Arhitekturni A</translation></message>
    <message><source>Architect B</source><translation>Arhitekturni B</translation></message>
    <message><source>Architect C</source><translation>Arhitekturni C</translation></message>
    <message><source>Architect D</source><translation>Arhitekturni D</translation></message>
    <message><source>Architect E</source><translation>Arhitekturni E</translation></message>
    <message><source>%1 x %2 in</source><translation>%1 × %2 palcev</translation></message>
    <message><source>Postcard</source><translation>Dopisnica</translation></message>
    <message><source>Double Postcard</source><translation>Dvojna dopisnica</translation></message>
    <message><source>PRC 32K Big</source><translation>PRC 32K velik</translation></message>
    <message><source>Fan-fold US (14.875 x 11 in)</source><translation>Neskončni papir, ameriški (14,875 × 11 palcev)</translation></message>
    <message><source>Fan-fold German (8.5 x 12 in)</source><translation>Neskončni papir, nemški (8,5 × 12 palcev)</translation></message>
    <message><source>Fan-fold German Legal (8.5 x 13 in)</source><translation>Neskončni papir, nemški Legal (8,5 × 13 palcev)</translation></message>
    <message><source>Envelope B4</source><translation>Kuverta B4</translation></message>
    <message><source>Envelope B5</source><translation>Kuverta B5</translation></message>
    <message><source>Envelope B6</source><translation>Kuverta B6</translation></message>
    <message><source>Envelope C0</source><translation>Kuverta C0</translation></message>
    <message><source>Envelope C1</source><translation>Kuverta C1</translation></message>
    <message><source>Envelope C2</source><translation>Kuverta C2</translation></message>
    <message><source>Envelope C3</source><translation>Kuverta C3</translation></message>
    <message><source>Envelope C4</source><translation>Kuverta C4</translation></message>
    <message><source>Envelope C5</source><translation>Kuverta C5</translation></message>
    <message><source>Envelope C6</source><translation>Kuverta C6</translation></message>
    <message><source>Envelope C65</source><translation>Kuverta C65</translation></message>
    <message><source>Envelope C7</source><translation>Kuverta C7</translation></message>
    <message><source>Envelope DL</source><translation>Kuverta DL</translation></message>
    <message><source>Envelope US 9</source><translation>Kuverta US 9</translation></message>
    <message><source>Envelope US 10</source><translation>Kuverta US 10</translation></message>
    <message><source>Envelope US 11</source><translation>Kuverta US 11</translation></message>
    <message><source>Envelope US 12</source><translation>Kuverta US 12</translation></message>
    <message><source>Envelope US 14</source><translation>Kuverta US 14</translation></message>
    <message><source>Envelope Monarch</source><translation>Kuverta Monarch</translation></message>
    <message><source>Envelope Personal</source><translation>Kuverta osebna</translation></message>
    <message><source>Envelope Chou 3</source><translation>Kuverta Chou 3</translation></message>
    <message><source>Envelope Chou 4</source><translation>Kuverta Chou 4</translation></message>
    <message><source>Envelope Invite</source><translation>Kuverta za vabila</translation></message>
    <message><source>Envelope Italian</source><translation>Kuverta italijanska</translation></message>
    <message><source>Envelope Kaku 2</source><translation>Kuverta Kaku 2</translation></message>
    <message><source>Envelope Kaku 3</source><translation>Kuverta Kaku 3</translation></message>
    <message><source>Envelope PRC 1</source><translation>Kuverta PRC 1</translation></message>
    <message><source>Envelope PRC 2</source><translation>Kuverta PRC 2</translation></message>
    <message><source>Envelope PRC 3</source><translation>Kuverta PRC 3</translation></message>
    <message><source>Envelope PRC 4</source><translation>Kuverta PRC 4</translation></message>
    <message><source>Envelope PRC 5</source><translation>Kuverta PRC 5</translation></message>
    <message><source>Envelope PRC 6</source><translation>Kuverta PRC 6</translation></message>
    <message><source>Envelope PRC 7</source><translation>Kuverta PRC 7</translation></message>
    <message><source>Envelope PRC 8</source><translation>Kuverta PRC 8</translation></message>
    <message><source>Envelope PRC 9</source><translation>Kuverta PRC 9</translation></message>
    <message><source>Envelope PRC 10</source><translation>Kuverta PRC 10</translation></message>
    <message><source>Envelope You 4</source><translation>Kuverta You 4</translation></message>
    <!-- %L: the number in the program's (Slovenian) form, with the decimal comma. -->
    <message><source>Custom (%1mm x %2mm)</source><translation>Po meri (%L1 × %L2 mm)</translation></message>
    <message><source>Custom (%1pt x %2pt)</source><translation>Po meri (%L1 × %L2 pt)</translation></message>
    <message><source>Custom (%1in x %2in)</source><translation>Po meri (%L1 × %L2 palca)</translation></message>
    <message><source>Custom (%1pc x %2pc)</source><translation>Po meri (%L1 × %L2 pc)</translation></message>
    <message><source>Custom (%1DD x %2DD)</source><translation>Po meri (%L1 × %L2 DD)</translation></message>
    <message><source>Custom (%1CC x %2CC)</source><translation>Po meri (%L1 × %L2 CC)</translation></message>
</context>
<context>
    <name>QCupsJobWidget</name>
    <message><source>Job</source><translation>Posel</translation></message>
    <message><source>Job Control</source><translation>Nadzor posla</translation></message>
    <message><source>Scheduled printing:</source><translation>Načrtovano tiskanje:</translation></message>
    <message><source>Print Immediately</source><translation>Natisni takoj</translation></message>
    <message><source>Hold Indefinitely</source><translation>Zadrži do nadaljnjega</translation></message>
    <message><source>Day (06:00 to 17:59)</source><translation>Podnevi (od 06:00 do 17:59)</translation></message>
    <message><source>Night (18:00 to 05:59)</source><translation>Ponoči (od 18:00 do 05:59)</translation></message>
    <message><source>Second Shift (16:00 to 23:59)</source><translation>Druga izmena (od 16:00 do 23:59)</translation></message>
    <message><source>Third Shift (00:00 to 07:59)</source><translation>Tretja izmena (od 00:00 do 07:59)</translation></message>
    <message><source>Weekend (Saturday to Sunday)</source><translation>Konec tedna (od sobote do nedelje)</translation></message>
    <message><source>Specific Time</source><translation>Ob določenem času</translation></message>
    <message><source>Billing information:</source><translation>Podatki za obračun:</translation></message>
    <message><source>Job priority:</source><translation>Prednost posla:</translation></message>
    <message><source>Banner Pages</source><translation>Naslovne strani</translation></message>
    <message><source>Start:</source><comment>Banner page at start</comment><translation>Začetek:</translation></message>
    <message><source>End:</source><comment>Banner page at end</comment><translation>Konec:</translation></message>
    <message><source>None</source><comment>CUPS Banner page</comment><translation>Brez</translation></message>
    <!-- The banner pages' names; the pages themselves are CUPS's and print their own words. -->
    <message><source>Standard</source><comment>CUPS Banner page</comment><translation>Običajna</translation></message>
    <message><source>Unclassified</source><comment>CUPS Banner page</comment><translation>Ni tajno</translation></message>
    <message><source>Confidential</source><comment>CUPS Banner page</comment><translation>Zaupno</translation></message>
    <message><source>Classified</source><comment>CUPS Banner page</comment><translation>Interno</translation></message>
    <message><source>Secret</source><comment>CUPS Banner page</comment><translation>Tajno</translation></message>
    <message><source>Top Secret</source><comment>CUPS Banner page</comment><translation>Strogo tajno</translation></message>
</context>
</TS>
