<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
<context>
    <name>AccessoFile</name>
    <message>
        <source>%1 byte</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>operazione non permessa</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>il disco è di sola lettura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>spazio esaurito sul disco</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>la cartella non esiste</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>una parte del percorso non è una cartella</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>chi leggeva ha chiuso il canale</source>
        <translation>the reader closed the pipe</translation>
    </message>
    <message>
        <source>quota del disco esaurita</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>è una cartella, non un file</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>non è un file regolare</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>troppi collegamenti simbolici nel percorso</source>
        <translation>too many symbolic links in the path</translation>
    </message>
    <message>
        <source>il percorso o un suo nome è troppo lungo</source>
        <translation>the path, or a name in it, is too long</translation>
    </message>
    <message>
        <source>il sistema rifiuta l&apos;operazione come non valida</source>
        <translation>the system refuses the operation as not valid</translation>
    </message>
    <message>
        <source>il canale non è aperto</source>
        <translation>the stream is not open</translation>
    </message>
    <message>
        <source>errore di lettura o scrittura del dispositivo</source>
        <translation>the device failed to read or write</translation>
    </message>
    <message>
        <source>il programma ha troppi file aperti</source>
        <translation>the program has too many files open</translation>
    </message>
    <message>
        <source>il sistema ha troppi file aperti</source>
        <translation>the system has too many files open</translation>
    </message>
    <message>
        <source>memoria insufficiente</source>
        <translation>not enough memory</translation>
    </message>
    <message>
        <source>il file supera la dimensione ammessa</source>
        <translation>the file exceeds the size allowed</translation>
    </message>
    <message>
        <source>il file è troppo grande per il sistema</source>
        <translation>the file is too large for the system</translation>
    </message>
    <message>
        <source>la risorsa è occupata</source>
        <translation>the resource is busy</translation>
    </message>
    <message>
        <source>il file è in uso</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>risorsa momentaneamente non disponibile</source>
        <translation>resource temporarily unavailable</translation>
    </message>
    <message>
        <source>operazione interrotta</source>
        <translation>operation interrupted</translation>
    </message>
    <message>
        <source>il dispositivo non esiste</source>
        <translation>the device does not exist</translation>
    </message>
    <message>
        <source>esiste già</source>
        <translation>it already exists</translation>
    </message>
    <message>
        <source>la cartella non è vuota</source>
        <translation>the folder is not empty</translation>
    </message>
    <message>
        <source>il file di rete non è più disponibile</source>
        <translation>the network file is no longer available</translation>
    </message>
    <message>
        <source>i file sono su dischi diversi</source>
        <translation>the files are on different disks</translation>
    </message>
    <message>
        <source>troppi collegamenti al file</source>
        <translation>too many links to the file</translation>
    </message>
    <message>
        <source>il disco non ammette l&apos;operazione</source>
        <translation>the disk does not allow the operation</translation>
    </message>
    <message>
        <source>il sistema non ammette l&apos;operazione</source>
        <translation>the system does not allow the operation</translation>
    </message>
    <message>
        <source>il file non si può bloccare</source>
        <translation>the file cannot be locked</translation>
    </message>
    <message>
        <source>tempo scaduto</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>la connessione si è interrotta</source>
        <translation>the connection broke off</translation>
    </message>
    <message>
        <source>errore di sistema numero %1</source>
        <translation>system error number %1</translation>
    </message>
</context>
<context>
    <name>Avvio</name>
    <message>
        <source>Benvenuto in Quotalix.
È stato creato il file delle impostazioni:
%1
Le commissioni e l&apos;aliquota che contiene sono solo un esempio: controllatele e correggetele con quelle del vostro intermediario; le modifiche valgono dal prossimo avvio.</source>
        <translation>Welcome to Quotalix.
The settings file has been created:
%1
The fees and the tax rate it holds are only an example: check them and correct them with your broker&apos;s; changes take effect at the next start.</translation>
    </message>
</context>
<context>
    <name>CaricaImpostazioni</name>
    <message>
        <source> e %1</source>
        <translation> and %1</translation>
    </message>
    <message>
        <source> e altri</source>
        <translation> and others</translation>
    </message>
    <message>
        <source>valore %1 fuori dall&apos;intervallo da 0 a 100</source>
        <translation>value %1 outside the range from 0 to 100</translation>
    </message>
    <message>
        <source>valore %1 negativo</source>
        <translation>value %1 is negative</translation>
    </message>
    <message>
        <source>chiave ripetuta con valori diversi: non è chiaro quale valga</source>
        <translation>key repeated with different values: it is unclear which one holds</translation>
    </message>
    <message>
        <source>valore troppo lungo: se ne leggono solo i primi %1 caratteri</source>
        <translation>value too long: only its first %1 characters are read</translation>
    </message>
    <message>
        <source>Il file non si può leggere: %1</source>
        <translation>The file cannot be read: %1</translation>
    </message>
    <message>
        <source>Il file supera il limite di %1</source>
        <translation>The file exceeds the limit of %1</translation>
    </message>
    <message>
        <source>Il file %1</source>
        <translation>The file %1</translation>
    </message>
    <message>
        <source>chiave mancante</source>
        <translation>key missing</translation>
    </message>
    <message>
        <source>chiave mancante (nel file non c&apos;è la sezione [%1])</source>
        <translation>key missing (the file has no [%1] section)</translation>
    </message>
    <message>
        <source>chiave ripetuta con valori diversi %1: non è chiaro quale valga</source>
        <translation>key repeated with different values %1: it is unclear which one holds</translation>
    </message>
    <message>
        <source>valore vuoto</source>
        <translation>empty value</translation>
    </message>
    <message>
        <source>valore %1 non numerico</source>
        <translation>value %1 is not a number</translation>
    </message>
    <message>
        <source>Impossibile avviare il programma con il file delle impostazioni:
%1</source>
        <translation>The program cannot start with the settings file:
%1</translation>
    </message>
    <message>
        <source>
Il file non esiste: va scritto accanto al programma, con le chiavi percentuale, minimo e massimo nella sezione [COMMISSIONI] e la chiave aliquota nella sezione [TASSAZIONE].</source>
        <translation>
The file does not exist: write it beside the program, with the keys percentuale, minimo and massimo in the [COMMISSIONI] section and the key aliquota in the [TASSAZIONE] section.</translation>
    </message>
</context>
<context>
    <name>CartellaFile</name>
    <message>
        <source>Impossibile avviare il programma: non si può creare il file delle impostazioni
%1
(%2).</source>
        <translation>The program cannot start: the settings file cannot be created
%1
(%2).</translation>
    </message>
    <message>
        <source>Impossibile trovare la cartella delle impostazioni: né XDG_CONFIG_HOME né HOME indicano una cartella.</source>
        <translation>The settings folder cannot be found: neither XDG_CONFIG_HOME nor HOME names a folder.</translation>
    </message>
    <message>
        <source>non esiste.</source>
        <translation>does not exist.</translation>
    </message>
    <message>
        <source>supera il limite di %1.</source>
        <translation>exceeds the limit of %1.</translation>
    </message>
    <message>
        <source>non si può leggere: %1.</source>
        <translation>cannot be read: %1.</translation>
    </message>
    <message>
        <source>Impossibile avviare il programma: non c&apos;è il file delle impostazioni
%1
e l&apos;esempio da cui crearlo
%2
%3</source>
        <translation>The program cannot start: there is no settings file
%1
and the example to create it from
%2
%3</translation>
    </message>
</context>
<context>
    <name>Codifica</name>
    <message>
        <source>è in UTF-16 senza BOM: salvatelo in UTF-8</source>
        <translation>is in UTF-16 without a BOM: save it as UTF-8</translation>
    </message>
    <message>
        <source>contiene byte nulli: non è un file di testo</source>
        <translation>contains null bytes: it is not a text file</translation>
    </message>
</context>
<context>
    <name>FinestraGrafico</name>
    <message>
        <source>Acquisto</source>
        <translation>Purchase</translation>
    </message>
    <message>
        <source>Parità</source>
        <translation>Break-even</translation>
    </message>
    <message>
        <source>Obiettivo lordo</source>
        <translation>Gross target</translation>
    </message>
    <message>
        <source>Obiettivo netto</source>
        <translation>Net target</translation>
    </message>
    <message>
        <source>Vendita</source>
        <translation>Sale</translation>
    </message>
    <message>
        <source>Commissione minima</source>
        <translation>Minimum fee</translation>
    </message>
    <message>
        <source>Commissione massima</source>
        <translation>Maximum fee</translation>
    </message>
    <message>
        <source>Grafico</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Prezzo di vendita</source>
        <translation>Sale price</translation>
    </message>
    <message>
        <source>Risultato</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>Guadagno</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Perdita</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>Risultato lordo</source>
        <translation>Gross result</translation>
    </message>
    <message>
        <source>Risultato netto</source>
        <translation>Net result</translation>
    </message>
    <message>
        <source>Commissione minima o massima</source>
        <translation>Minimum or maximum fee</translation>
    </message>
    <message>
        <source>Cursore</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <source>Grafico del risultato</source>
        <translation>Chart of the result</translation>
    </message>
    <message>
        <source>Esporta &amp;CSV...</source>
        <translation>Export &amp;CSV...</translation>
    </message>
    <message>
        <source>Esporta &amp;PNG...</source>
        <translation>Export &amp;PNG...</translation>
    </message>
    <message>
        <source>Esporta &amp;SVG...</source>
        <translation>Export &amp;SVG...</translation>
    </message>
    <message>
        <source>C&amp;hiudi</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Servono la quantità e il prezzo di acquisto</source>
        <translation>The quantity and the purchase price are needed</translation>
    </message>
    <message>
        <source>Prezzo di vendita %1: risultato lordo %2, risultato netto %3</source>
        <translation>Sale price %1: gross result %2, net result %3</translation>
    </message>
    <message>
        <source>Esporta il grafico in %1</source>
        <translation>Export the chart as %1</translation>
    </message>
    <message>
        <source>Frecce: un passo di prezzo; Pagina su e Pagina giù: dieci passi; Inizio e Fine: gli estremi; Invio: il prezzo va nel prezzo di vendita</source>
        <translation>Arrows: one price step; Page Up and Page Down: ten steps; Home and End: the ends; Enter: the price goes into the sale price</translation>
    </message>
    <message>
        <source>non è stato possibile disegnarlo</source>
        <translation>it could not be drawn</translation>
    </message>
    <message>
        <source>Non è stato possibile scrivere il file %1: %2. Il file che c&apos;era è intatto.</source>
        <translation>The file %1 could not be written: %2. The file that was there is untouched.</translation>
    </message>
    <message>
        <source>Non è stato possibile scrivere il file %1: %2.</source>
        <translation>The file %1 could not be written: %2.</translation>
    </message>
</context>
<context>
    <name>FonteQuotazioni</name>
    <message>
        <source>un JSON Pointer comincia con «/»</source>
        <translation>a JSON Pointer begins with «/»</translation>
    </message>
    <message>
        <source>nel JSON Pointer «~» va seguito da 0 o da 1</source>
        <translation>in a JSON Pointer «~» must be followed by 0 or 1</translation>
    </message>
    <message>
        <source>manca lo schema: l&apos;indirizzo comincia con http:// o https://</source>
        <translation>the scheme is missing: the address begins with http:// or https://</translation>
    </message>
    <message>
        <source>non è un indirizzo valido</source>
        <translation>is not a valid address</translation>
    </message>
    <message>
        <source>lo schema «%1» non è http né https</source>
        <translation>the scheme «%1» is neither http nor https</translation>
    </message>
    <message>
        <source>manca il nome del server</source>
        <translation>the server name is missing</translation>
    </message>
    <message>
        <source>un nome utente nell&apos;indirizzo non è ammesso</source>
        <translation>a user name in the address is not allowed</translation>
    </message>
    <message>
        <source>un «#» nell&apos;indirizzo non è ammesso</source>
        <translation>a «#» in the address is not allowed</translation>
    </message>
    <message>
        <source>per il formato csv l&apos;indirizzo non ha una parte «?»</source>
        <translation>for the csv format the address has no «?» part</translation>
    </message>
    <message>
        <source>«%1» non è un formato conosciuto: csv o json</source>
        <translation>«%1» is not a known format: csv or json</translation>
    </message>
    <message>
        <source>manca: per il formato json va scritto l&apos;indirizzo con {codice}</source>
        <translation>missing: the json format needs the address with {codice}</translation>
    </message>
    <message>
        <source>manca {codice}, il posto del codice del titolo</source>
        <translation>{codice} is missing, the place of the security&apos;s code</translation>
    </message>
    <message>
        <source>manca: per il formato json va scritto il JSON Pointer del prezzo</source>
        <translation>missing: the json format needs the JSON Pointer of the price</translation>
    </message>
    <message>
        <source>manca «:» tra il nome e il valore</source>
        <translation>«:» is missing between the name and the value</translation>
    </message>
    <message>
        <source>il nome prima di «:» non è un nome di intestazione HTTP</source>
        <translation>the name before «:» is not an HTTP header name</translation>
    </message>
    <message>
        <source>il valore contiene caratteri di controllo</source>
        <translation>the value contains control characters</translation>
    </message>
    <message>
        <source>si usa solo con il formato json</source>
        <translation>is used only with the json format</translation>
    </message>
    <message>
        <source>con il formato csv la valuta va scritta per intero, come EUR</source>
        <translation>with the csv format the currency is written in full, like EUR</translation>
    </message>
    <message>
        <source>né un JSON Pointer né un codice di tre lettere come EUR</source>
        <translation>neither a JSON Pointer nor a three-letter code like EUR</translation>
    </message>
    <message>
        <source>non è un codice di tre lettere come EUR</source>
        <translation>is not a three-letter code like EUR</translation>
    </message>
    <message>
        <source>«%1» non è un numero di giorni sopra 0</source>
        <translation>«%1» is not a number of days above 0</translation>
    </message>
    <message>
        <source>nel JSON Pointer «%1» manca un nome dopo una «/»</source>
        <translation>the JSON Pointer «%1» lacks a name after a «/»</translation>
    </message>
    <message>
        <source>«%1» giorni sono meno di un minuto: un&apos;ora è 0,042</source>
        <translation>«%1» days are less than a minute: an hour is 0.042</translation>
    </message>
</context>
<context>
    <name>ListaTitoli</name>
    <message>
        <source>è un collegamento a un file che non esiste</source>
        <translation>it is a link to a file that does not exist</translation>
    </message>
    <message>
        <source>il file supera il limite di %1</source>
        <translation>the file exceeds the limit of %1</translation>
    </message>
    <message>
        <source>il file %1</source>
        <translation>the file %1</translation>
    </message>
    <message>
        <source>Impossibile leggere la lista dei titoli:
%1
Motivo: %2.
Il selettore dei titoli resta vuoto.</source>
        <translation>The securities list cannot be read:
%1
Reason: %2.
The securities selector stays empty.</translation>
    </message>
    <message>
        <source>Impossibile usare la lista dei titoli:
%1
Motivo: %2.</source>
        <translation>The securities list cannot be used:
%1
Reason: %2.</translation>
    </message>
    <message>
        <source>Impossibile creare la lista dei titoli:
%1
Motivo: %2.</source>
        <translation>The securities list cannot be created:
%1
Reason: %2.</translation>
    </message>
    <message>
        <source>La lista dei titoli è stata creata vuota, ma il desktop non ha un&apos;applicazione per aprirla. È il file:
%1
Apritela con un editor di testo: un titolo per riga; le modifiche si vedono al prossimo avvio.</source>
        <translation>The securities list has been created empty, but the desktop has no application to open it. It is the file:
%1
Open it with a text editor: one security per line; changes take effect at the next start.</translation>
    </message>
    <message>
        <source>Il desktop non ha un&apos;applicazione per aprire la lista dei titoli. È il file:
%1
Apritela con un editor di testo: un titolo per riga; le modifiche si vedono al prossimo avvio.</source>
        <translation>The desktop has no application to open the securities list. It is the file:
%1
Open it with a text editor: one security per line; changes take effect at the next start.</translation>
    </message>
</context>
<context>
    <name>ModuloQuotazioni</name>
    <message>
        <source>Impostazione non utilizzabile: </source>
        <translation>Unusable setting: </translation>
    </message>
    <message>
        <source>Il modulo delle quotazioni %1 non si trova accanto al programma o non si può caricare</source>
        <translation>The quotes module %1 is not beside the program or cannot be loaded</translation>
    </message>
</context>
<context>
    <name>Pagina</name>
    <message>
        <source>Il file %1 non è stato importato:</source>
        <translation>The file %1 was not imported:</translation>
    </message>
    <message>
        <source>Importato: %1</source>
        <translation>Imported: %1</translation>
    </message>
    <message>
        <source>Impostazioni</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Lingua</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Un passo su</source>
        <translation>One step up</translation>
    </message>
    <message>
        <source>Un passo giù</source>
        <translation>One step down</translation>
    </message>
    <message>
        <source>Commissioni e tassazione</source>
        <translation>Fees and tax</translation>
    </message>
    <message>
        <source>Commissione in percentuale del controvalore</source>
        <translation>Fee as a percentage of the counter-value</translation>
    </message>
    <message>
        <source>Commissione minima</source>
        <translation>Lowest fee</translation>
    </message>
    <message>
        <source>Commissione massima</source>
        <translation>Highest fee</translation>
    </message>
    <message>
        <source>Aliquota in percentuale</source>
        <translation>Tax rate in percent</translation>
    </message>
    <message>
        <source>Colori ad alto contrasto</source>
        <translation>High-contrast colours</translation>
    </message>
    <message>
        <source>Formato dei numeri</source>
        <translation>Number format</translation>
    </message>
    <message>
        <source>Come il browser</source>
        <translation>As the browser&apos;s</translation>
    </message>
    <message>
        <source>Quotazioni</source>
        <translation>Quotes</translation>
    </message>
    <message>
        <source>Cerca le quotazioni in rete</source>
        <translation>Look quotes up on the Internet</translation>
    </message>
    <message>
        <source>Servizio</source>
        <translation>Service</translation>
    </message>
    <message>
        <source>Chiave del servizio</source>
        <translation>Service key</translation>
    </message>
    <message>
        <source>Solo servizi che rispondono alle richieste dei browser. La chiave resta in questo browser e non entra mai nell&apos;indirizzo della pagina.</source>
        <translation>Only services that answer a browser&apos;s requests. The key stays in this browser and never goes into the page&apos;s address.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Importa Quotalix.ini...</source>
        <translation>Import Quotalix.ini...</translation>
    </message>
    <message>
        <source>Esporta Quotalix.ini...</source>
        <translation>Export Quotalix.ini...</translation>
    </message>
    <message>
        <source>Importa listatitoli.txt...</source>
        <translation>Import listatitoli.txt...</translation>
    </message>
    <message>
        <source>Esporta listatitoli.txt...</source>
        <translation>Export listatitoli.txt...</translation>
    </message>
    <message>
        <source>Salva</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Annulla</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Lista dei titoli</source>
        <translation>Securities list</translation>
    </message>
    <message>
        <source>Un titolo per riga: il codice, poi facoltativamente ; e una descrizione</source>
        <translation>One security a line: the code, then optionally ; and a description</translation>
    </message>
    <message>
        <source>Le impostazioni conservate non si possono usare; valgono quelle d&apos;esempio:</source>
        <translation>The kept settings cannot be used; the example ones apply:</translation>
    </message>
    <message>
        <source>Benvenuto in Quotalix.
Le commissioni e l&apos;aliquota impostate sono solo un esempio: controllatele e correggetele con quelle del vostro intermediario in «Impostazioni».</source>
        <translation>Welcome to Quotalix.
The fees and the tax rate set are only an example: check them and correct them with your broker&apos;s in «Settings».</translation>
    </message>
    <message>
        <source>Le quotazioni sono spente: si accendono in «Impostazioni»</source>
        <translation>Quotes are off: turn them on in «Settings»</translation>
    </message>
    <message>
        <source>Sì</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>No</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>QuotazioneJson</name>
    <message>
        <source>Il servizio ha risposto %1</source>
        <translation>The service answered %1</translation>
    </message>
    <message>
        <source>: questo servizio senza chiave rifiuta le richieste dei programmi</source>
        <translation>: this service refuses programs&apos; requests without a key</translation>
    </message>
    <message>
        <source>: troppe richieste: riprova tra poco</source>
        <translation>: too many requests: try again shortly</translation>
    </message>
    <message>
        <source>: chiave non valida o dati non inclusi nel piano</source>
        <translation>: invalid key or data not included in the plan</translation>
    </message>
    <message>
        <source>: limite del piano esaurito</source>
        <translation>: the plan&apos;s limit is used up</translation>
    </message>
    <message>
        <source>: indirizzo o codice sconosciuto</source>
        <translation>: unknown address or code</translation>
    </message>
    <message>
        <source>: errore del servizio</source>
        <translation>: service error</translation>
    </message>
    <message>
        <source>Il servizio non ha dati per questo codice: %1 è vuoto</source>
        <translation>The service has no data for this code: %1 is empty</translation>
    </message>
    <message>
        <source>Nella risposta non c&apos;è un valore in %1</source>
        <translation>The answer has no value at %1</translation>
    </message>
    <message>
        <source>Il servizio rimanda la richiesta a un altro server, %1: non seguito, perché la chiave resti al servizio</source>
        <translation>The service redirects the request to another server, %1: not followed, so that the key stays with the service</translation>
    </message>
    <message>
        <source>Il codice «%1» non si può mandare nel percorso dell&apos;indirizzo: cambierebbe l&apos;indirizzo</source>
        <translation>The code «%1» cannot be sent in the address&apos;s path: it would change the address</translation>
    </message>
    <message>
        <source>1 secondo</source>
        <translation>1 second</translation>
    </message>
    <message>
        <source>%1 secondi</source>
        <translation>%1 seconds</translation>
    </message>
    <message>
        <source>Nella risposta c&apos;è un numero troppo grande o troppo piccolo per un prezzo</source>
        <translation>The answer holds a number too large or too small for a price</translation>
    </message>
    <message>
        <source>La risposta del servizio non è JSON</source>
        <translation>The service&apos;s answer is not JSON</translation>
    </message>
    <message>
        <source>Il servizio risponde: «%1»</source>
        <translation>The service answers: «%1»</translation>
    </message>
    <message>
        <source>Il servizio non ha dati per questo codice: ogni campo vale «NA»</source>
        <translation>The service has no data for this code: every field is «NA»</translation>
    </message>
    <message>
        <source>Il valore in %1 non è un prezzo</source>
        <translation>The value at %1 is not a price</translation>
    </message>
    <message>
        <source>Impostazione non utilizzabile: [QUOTAZIONI] indirizzo: </source>
        <translation>Unusable setting: [QUOTAZIONI] indirizzo: </translation>
    </message>
    <message>
        <source>Nessuna risposta entro %1</source>
        <translation>No answer within %1</translation>
    </message>
    <message>
        <source>La risposta del servizio supera %1 KiB</source>
        <translation>The service&apos;s answer exceeds %1 KiB</translation>
    </message>
    <message>
        <source>Il certificato TLS del servizio non è valido</source>
        <translation>The service&apos;s TLS certificate is not valid</translation>
    </message>
    <message>
        <source>Nessuna risposta completa da %1</source>
        <translation>No complete answer from %1</translation>
    </message>
    <message>
        <source>Il servizio rimanda la richiesta troppe volte: nessuna risposta dopo %1 rimandi</source>
        <translation>The service redirects the request too many times: no answer after %1 redirects</translation>
    </message>
    <message>
        <source>Il certificato TLS del servizio è di un altro server, non di %1</source>
        <translation>The service&apos;s TLS certificate is for another server, not for %1</translation>
    </message>
    <message>
        <source>Il certificato TLS del servizio è scaduto</source>
        <translation>The service&apos;s TLS certificate has expired</translation>
    </message>
    <message>
        <source>Il certificato TLS del servizio non è ancora valido</source>
        <translation>The service&apos;s TLS certificate is not valid yet</translation>
    </message>
    <message>
        <source>Il certificato TLS del servizio non è firmato da un&apos;autorità riconosciuta</source>
        <translation>The service&apos;s TLS certificate is not signed by a trusted authority</translation>
    </message>
    <message>
        <source>Il servizio rimanda la richiesta a un altro indirizzo: non seguito, perché la chiave resti al servizio</source>
        <translation>The service redirects the request to another address: not followed, so that the key stays with the service</translation>
    </message>
</context>
<context>
    <name>RicercaQuotazione</name>
    <message>
        <source> (pence di sterlina)</source>
        <translation> (pence sterling)</translation>
    </message>
    <message>
        <source>Il prezzo %1 è in %2, non in %3: non è stato scritto</source>
        <translation>The price %1 is in %2, not in %3: it was not written</translation>
    </message>
    <message>
        <source>Il prezzo %1 non è stato scritto: la risposta non dice in che valuta è (in %2 non c&apos;è un codice di valuta)</source>
        <translation>The price %1 was not written: the answer does not say its currency (there is no currency code at %2)</translation>
    </message>
    <message>
        <source>La risposta del servizio non è una quotazione di dodici campi separati da «;»</source>
        <translation>The service&apos;s answer is not a quote of twelve fields separated by «;»</translation>
    </message>
    <message>
        <source>Il servizio non ha un prezzo per questo codice (N/A)</source>
        <translation>The service has no price for this code (N/A)</translation>
    </message>
    <message>
        <source>Nella risposta del servizio il campo %1 di 12 non è un numero valido</source>
        <translation>In the service&apos;s answer, field %1 of 12 is not a valid number</translation>
    </message>
    <message>
        <source>L&apos;ultimo prezzo nella risposta del servizio non è sopra 0</source>
        <translation>The last price in the service&apos;s answer is not above 0</translation>
    </message>
    <message>
        <source>Il codice «%1» non si può mandare nell&apos;indirizzo</source>
        <translation>The code «%1» cannot be sent in the address</translation>
    </message>
</context>
<context>
    <name>RigaComando</name>
    <message>
        <source>Uso: quotalix [opzione]

Calcolatrice per una compravendita di titoli: commissioni, controvalori, prezzo
di parità, risultato lordo e netto con la tassazione, prezzo obiettivo e
suddivisione della tassazione di un ETF. Senza opzioni apre la finestra.

Opzioni:
  -h, --help       mostra questo aiuto ed esce
  -v, --version    mostra la versione ed esce

File:
  Quotalix.ini e listatitoli.txt stanno accanto al programma se lì c&apos;è
  Quotalix.ini (cartella portabile); altrimenti in $XDG_CONFIG_HOME/quotalix,
  di norma ~/.config/quotalix, dove il primo avvio copia un esempio.
  In questo avvio: %1
</source>
        <translation>Usage: quotalix [option]

Calculator for one securities trade: fees, counter-values, break-even price,
gross and net result with the tax, target price and the tax split of an ETF.
Without options it opens the window.

Options:
  -h, --help       show this help and exit
  -v, --version    show the version and exit

Files:
  Quotalix.ini and listatitoli.txt stand beside the program if Quotalix.ini
  is there (portable folder); otherwise in $XDG_CONFIG_HOME/quotalix,
  usually ~/.config/quotalix, where the first start copies an example.
  In this run: %1
</translation>
    </message>
    <message>
        <source>Quotalix versione %1
</source>
        <translation>Quotalix version %1
</translation>
    </message>
    <message>
        <source>opzione sconosciuta «%1»</source>
        <translation>unknown option «%1»</translation>
    </message>
    <message>
        <source>l&apos;opzione «--%1» non accetta valori: «%2»</source>
        <translation>the option «--%1» takes no value: «%2»</translation>
    </message>
    <message>
        <source>mostra questo aiuto ed esce</source>
        <translation>show this help and exit</translation>
    </message>
    <message>
        <source>mostra la versione ed esce</source>
        <translation>show the version and exit</translation>
    </message>
    <message>
        <source>; «quotalix --help» elenca le opzioni.
</source>
        <translation>; «quotalix --help» lists the options.
</translation>
    </message>
    <message>
        <source>riga di comando non valida</source>
        <translation>invalid command line</translation>
    </message>
    <message>
        <source>quotalix: argomento inatteso «%1»: il programma non apre file</source>
        <translation>quotalix: unexpected argument «%1»: the program opens no files</translation>
    </message>
    <message>
        <source>quotalix: impossibile scrivere sull&apos;uscita standard: %1
</source>
        <translation>quotalix: cannot write to standard output: %1
</translation>
    </message>
</context>
<context>
    <name>Schermo</name>
    <message>
        <source>quotalix: impossibile aprire la finestra con la piattaforma grafica «%1» (QT_QPA_PLATFORM).
</source>
        <translation>quotalix: cannot open the window with the graphics platform «%1» (QT_QPA_PLATFORM).
</translation>
    </message>
    <message>
        <source>quotalix: nessuno schermo su cui aprire la finestra (DISPLAY e WAYLAND_DISPLAY non sono impostate): avviare Quotalix da una sessione grafica.
</source>
        <translation>quotalix: no screen to open the window on (DISPLAY and WAYLAND_DISPLAY are not set): start Quotalix from a graphical session.
</translation>
    </message>
    <message>
        <source>quotalix: impossibile collegarsi allo schermo «%1» per aprire la finestra.
</source>
        <translation>quotalix: cannot connect to the screen «%1» to open the window.
</translation>
    </message>
</context>
<context>
    <name>ScritturaFile</name>
    <message>
        <source>spazio esaurito sul disco</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>quota del disco esaurita</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>il file supera la dimensione consentita</source>
        <translation>the file exceeds the size allowed</translation>
    </message>
    <message>
        <source>permesso negato</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>il disco è di sola lettura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>la cartella non esiste</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>è una cartella, non un file</source>
        <translation>it is a folder, not a file</translation>
    </message>
</context>
<context>
    <name>TestiQuotazione</name>
    <message>
        <source>E&apos; stato riscontrato un errore durante l&apos;acquisizione dei dati via Internet</source>
        <translation>An error occurred while fetching the data over the Internet</translation>
    </message>
    <message>
        <source>Nessun servizio di quotazioni impostato: va descritto nella sezione [QUOTAZIONI] del file delle impostazioni</source>
        <translation>No quote service is set: describe one in the [QUOTAZIONI] section of the settings file</translation>
    </message>
    <message>
        <source>Verificare la connessione ad Internet e il codice titolo</source>
        <translation>Check the Internet connection and the security&apos;s code</translation>
    </message>
    <message>
        <source>Verificare correttezza codice inserito</source>
        <translation>Check that the code entered is correct</translation>
    </message>
    <message>
        <source>di 1 minuto fa</source>
        <translation>1 minute old</translation>
    </message>
    <message>
        <source>di %1 minuti fa</source>
        <translation>%1 minutes old</translation>
    </message>
    <message>
        <source>di 1 ora fa</source>
        <translation>1 hour old</translation>
    </message>
    <message>
        <source>di %1 ore fa</source>
        <translation>%1 hours old</translation>
    </message>
    <message>
        <source>di 1 giorno fa</source>
        <translation>1 day old</translation>
    </message>
    <message>
        <source>di %1 giorni fa</source>
        <translation>%1 days old</translation>
    </message>
    <message>
        <source>Verificare il codice titolo nella lista dei titoli</source>
        <translation>Check the security&apos;s code in the securities list</translation>
    </message>
    <message>
        <source>valuta non indicata</source>
        <translation>currency not given</translation>
    </message>
    <message>
        <source>ora non indicata</source>
        <translation>time not given</translation>
    </message>
    <message>
        <source>ora non leggibile: «%1»</source>
        <translation>time not readable: «%1»</translation>
    </message>
    <message>
        <source>ora non leggibile</source>
        <translation>time not readable</translation>
    </message>
    <message>
        <source>del %1</source>
        <translation>as of %1</translation>
    </message>
    <message>
        <source>Da %1</source>
        <translation>From %1</translation>
    </message>
    <message>
        <source>Prezzo da %1, %2, quotazione %3</source>
        <translation>Price from %1, %2, quote %3</translation>
    </message>
    <message>
        <source>%1, del %2, nel futuro</source>
        <translation>%1, as of %2, in the future</translation>
    </message>
    <message>
        <source>: attenzione, quotazione nel futuro</source>
        <translation>: warning, quote from the future</translation>
    </message>
    <message>
        <source>%1, del %2, %3</source>
        <translation>%1, as of %2, %3</translation>
    </message>
    <message>
        <source>: attenzione, quotazione %1</source>
        <translation>: warning, quote %1</translation>
    </message>
    <message>
        <source>Il prezzo scaricato, %1, è più di mille volte il prezzo di acquisto, %2.</source>
        <translation>The price fetched, %1, is more than a thousand times the purchase price, %2.</translation>
    </message>
    <message>
        <source>Il prezzo scaricato, %1, è meno di un millesimo del prezzo di acquisto, %2.</source>
        <translation>The price fetched, %1, is less than a thousandth of the purchase price, %2.</translation>
    </message>
    <message>
        <source>Scriverlo come prezzo di vendita?</source>
        <translation>Write it as the sale price?</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Su</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Giù</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>nessun prezzo</source>
        <translation>no price</translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>Per segnalazione di anomalie, suggerimenti o insulti vi prego di contattarmi al seguente indirizzo e-mail:</source>
        <translation>To report faults, make suggestions or hurl insults, please write to me at this e-mail address:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Informazioni su %1</source>
        <translation>About %1</translation>
    </message>
    <message>
        <source>Versione %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Il presente programma calcola il profitto o la perdita derivanti da un operazione di compravendita titoli; se il titolo in questione è un ETF permette di calcolare la scomposizione dell&apos;imposta da pagare</source>
        <translation>This program works out the profit or loss of a securities trade; when the security is an ETF it also splits the tax to be paid</translation>
    </message>
    <message>
        <source>Apre %1 nel browser</source>
        <translation>Opens %1 in the browser</translation>
    </message>
    <message>
        <source>Scrive a %1 con il programma di posta</source>
        <translation>Writes to %1 with the mail program</translation>
    </message>
    <message>
        <source>%1, sito del programma</source>
        <translation>%1, the program&apos;s website</translation>
    </message>
    <message>
        <source>%1, indirizzo e-mail dell&apos;autore</source>
        <translation>%1, the author&apos;s e-mail address</translation>
    </message>
    <message>
        <source>Il desktop non ha un&apos;applicazione per aprire l&apos;indirizzo:
%1
Copiatelo nel browser.</source>
        <translation>The desktop has no application to open the address:
%1
Copy it into the browser.</translation>
    </message>
    <message>
        <source>Il desktop non ha un&apos;applicazione per aprire l&apos;indirizzo:
%1
Copiatelo nel programma di posta.</source>
        <translation>The desktop has no application to open the address:
%1
Copy it into the mail program.</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>the program&apos;s title, then its version</comment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Dati operazione di acquisto</source>
        <translation>Purchase details</translation>
    </message>
    <message>
        <source>Quantità</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Quantità, acquisto</source>
        <translation>Quantity, purchase</translation>
    </message>
    <message>
        <source>Prezzo</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Prezzo, acquisto</source>
        <translation>Price, purchase</translation>
    </message>
    <message>
        <source>Commissioni</source>
        <translation>Fees</translation>
    </message>
    <message>
        <source>Commissioni, acquisto</source>
        <translation>Fees, purchase</translation>
    </message>
    <message>
        <source>Controvalore</source>
        <translation>Counter-value</translation>
    </message>
    <message>
        <source>Controvalore, acquisto</source>
        <translation>Counter-value, purchase</translation>
    </message>
    <message>
        <source>Valore di parità</source>
        <translation>Break-even</translation>
    </message>
    <message>
        <source>Obiettivo</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Guadagno </source>
        <translation>Gain </translation>
    </message>
    <message>
        <source>Guadagno, obiettivo</source>
        <translation>Gain, target</translation>
    </message>
    <message>
        <source>Prezzo </source>
        <translation>Price </translation>
    </message>
    <message>
        <source>Prezzo, obiettivo</source>
        <translation>Price, target</translation>
    </message>
    <message>
        <source>Lordo, obiettivo</source>
        <translation>Gross, target</translation>
    </message>
    <message>
        <source>Lordo</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Netto, obiettivo</source>
        <translation>Net, target</translation>
    </message>
    <message>
        <source>Netto</source>
        <translation>Net</translation>
    </message>
    <message>
        <source>Dati operazione di vendita</source>
        <translation>Sale details</translation>
    </message>
    <message>
        <source>Quantità, vendita</source>
        <translation>Quantity, sale</translation>
    </message>
    <message>
        <source>Prezzo, vendita</source>
        <translation>Price, sale</translation>
    </message>
    <message>
        <source>Passo del prezzo, vendita</source>
        <translation>Price step, sale</translation>
    </message>
    <message>
        <source>Le frecce su e giù alzano o abbassano il prezzo di vendita di un passo</source>
        <translation>The up and down arrows raise or lower the sale price by one step</translation>
    </message>
    <message>
        <source>Commissioni, vendita</source>
        <translation>Fees, sale</translation>
    </message>
    <message>
        <source>Controvalore, vendita</source>
        <translation>Counter-value, sale</translation>
    </message>
    <message>
        <source>Titolo</source>
        <translation>Ticker</translation>
    </message>
    <message>
        <source>Scarica l&apos;ultimo prezzo</source>
        <translation>Fetch the last price</translation>
    </message>
    <message>
        <source>Scarica l&apos;ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza</source>
        <translation>Fetches the last price available for the selected security from Yahoo!Finance</translation>
    </message>
    <message>
        <source>&amp;Modifica lista titoli</source>
        <translation>&amp;Edit securities list</translation>
    </message>
    <message>
        <source>Modifica la lista dei titoli salvati; in caso di cambiamento è necessario riavviare l&apos;applicazione</source>
        <translation>Edits the list of saved securities; after a change the program must be restarted</translation>
    </message>
    <message>
        <source>Profitti e perdite</source>
        <translation>Profit and loss</translation>
    </message>
    <message>
        <source>Risultato operazione</source>
        <translation>Trade result</translation>
    </message>
    <message>
        <source>Risultato operazione, percentuale</source>
        <translation>Trade result, percentage</translation>
    </message>
    <message>
        <source>Tassazione</source>
        <translation>Tax</translation>
    </message>
    <message>
        <source>Risultato netto operazione</source>
        <translation>Net trade result</translation>
    </message>
    <message>
        <source>Risultato netto operazione, percentuale</source>
        <translation>Net trade result, percentage</translation>
    </message>
    <message>
        <source>Variazione assoluta</source>
        <translation>Absolute change</translation>
    </message>
    <message>
        <source>&amp;Informazioni su ...</source>
        <translation>&amp;About ...</translation>
    </message>
    <message>
        <source>Separatore del pannello ETF</source>
        <translation>ETF panel separator</translation>
    </message>
    <message>
        <source>Valore NAV</source>
        <translation>NAV</translation>
    </message>
    <message>
        <source>Valore NAV, acquisto</source>
        <translation>NAV, purchase</translation>
    </message>
    <message>
        <source>Dati operazioni di vendita</source>
        <translation>Sale details</translation>
    </message>
    <message>
        <source>Valore NAV, vendita</source>
        <translation>NAV, sale</translation>
    </message>
    <message>
        <source>Suddivisione tassazione ETF</source>
        <translation>ETF tax split</translation>
    </message>
    <message>
        <source>Tassazione redditi da capitali(importo NON compensabile con eventuali minusvalenze residue</source>
        <translation>Tax on capital income (amount NOT offsettable against any remaining losses</translation>
    </message>
    <message>
        <source>Tassazione redditi da capitali</source>
        <translation>Tax on capital income</translation>
    </message>
    <message>
        <source>Importo non compensabile con eventuali minusvalenze residue</source>
        <translation>Amount not offsettable against any remaining losses</translation>
    </message>
    <message>
        <source>Tassazione redditi diversi(importo compensabile con eventuali minusvalenze residue</source>
        <translation>Tax on other income (amount offsettable against any remaining losses</translation>
    </message>
    <message>
        <source>Tassazione redditi diversi</source>
        <translation>Tax on other income</translation>
    </message>
    <message>
        <source>Importo compensabile con eventuali minusvalenze residue</source>
        <translation>Amount offsettable against any remaining losses</translation>
    </message>
    <message>
        <source>Calcola la suddivisione della tassazione ETF</source>
        <translation>Computes the ETF tax split</translation>
    </message>
    <message>
        <source>&amp;Calcola</source>
        <translation>&amp;Calculate</translation>
    </message>
    <message>
        <source>Chiude il pannello della tassazione ETF</source>
        <translation>Closes the ETF tax panel</translation>
    </message>
    <message>
        <source>C&amp;hiudi</source>
        <translation>C&amp;lose</translation>
    </message>
    <message>
        <source>Mostra la suddivisione della tassazione ETF (%1)</source>
        <translation>Shows the ETF tax split (%1)</translation>
    </message>
    <message>
        <source>Operazione di compravendita</source>
        <translation>Securities trade</translation>
    </message>
    <message>
        <source>Ricerca del prezzo in corso… Esc per annullare</source>
        <translation>Looking up the price… Esc to cancel</translation>
    </message>
    <message>
        <source>Ricerca del prezzo in corso</source>
        <translation>Looking up the price</translation>
    </message>
    <message>
        <source>Elenco dei titoli</source>
        <translation>Securities list</translation>
    </message>
    <message>
        <source>Provenienza della quotazione</source>
        <translation>Source of the quote</translation>
    </message>
    <message>
        <source>&amp;Grafico</source>
        <translation>C&amp;hart</translation>
    </message>
    <message>
        <source>Mostra il risultato al variare del prezzo di vendita</source>
        <translation>Shows the result as the sale price varies</translation>
    </message>
    <message>
        <source>Scarica l&apos;ultimo prezzo disponibile per il titolo selezionato da %1</source>
        <translation>Fetches the last price available for the selected security from %1</translation>
    </message>
    <message>
        <source>Il grafico non è installato: il modulo %1 manca o non si può caricare. Installate il pacchetto quotalix-grafico (sudo apt install quotalix-grafico); in una cartella portabile il modulo sta accanto al programma.</source>
        <translation>The chart is not installed: its module %1 is missing or cannot be loaded. Install the package quotalix-grafico (sudo apt install quotalix-grafico); in a portable folder the module stands beside the program.</translation>
    </message>
    <message>
        <source>Ora della quotazione</source>
        <translation>Time of the quote</translation>
    </message>
    <message>
        <source>Tassazione redditi diversi: %1</source>
        <translation>Tax on other income: %1</translation>
    </message>
    <message>
        <source>Il testo «%1» non è stato inserito: nel campo si leggerebbe come il numero %2.</source>
        <translation>The text «%1» was not entered: in the field it would read as the number %2.</translation>
    </message>
</context>
</TS>
