<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="it">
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, indirizzo e-mail dell&apos;autore</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ora della quotazione</source>
        <translation>Time of the quote</translation>
    </message>
</context>
</TS>
