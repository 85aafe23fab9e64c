// SPDX-License-Identifier: GPL-3.0-or-later
// The quote lookup from the security selector and from the download picture,
// against a quote service on 127.0.0.1 inside the test.

#include "AmbienteProva.h"
#include "ImmagineScarica.h"
#include "ServerProva.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <algorithm>

namespace {

// Percentuale 0.19, Minimo 2.95, Massimo 19, Aliquota 12.5, and the service.
QByteArray Impostazioni(const QString& indirizzo) {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "12,5") +
           "[QUOTAZIONI]\r\nindirizzo=" + indirizzo.toUtf8() + "\r\n";
}

// Twelve fields; the service writes its decimals with ",".
QByteArray Risposta(const QByteArray& codice, const QByteArray& ultimo) {
    return codice + ";" + ultimo + ";1/15/2024;17:35;+0,02;5,9;6,1;5,8;120000;5,99;6,01;5,95";
}

QByteArray Richiesta(const QByteArray& codice) {
    return "GET /d/quotes.csv?s=" + codice + "&f=sl1d1t1c1ohgvbap&e=.csv HTTP/1.1";
}

const QString primaRiga =
    QStringLiteral("E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");

QComboBox* Selettore(const frmMain& finestra) {
    return finestra.findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
}

ImmagineScarica* Immagine(const frmMain& finestra) {
    return finestra.findChild<ImmagineScarica*>(QStringLiteral("imgScaricaQuotazione"));
}

enum class Modo { Clic, Invio };

// Opens the list and chooses the entry in it, as the user does.
void ScegliDallElenco(const frmMain& finestra, int voce, Modo modo) {
    QComboBox* selettore = Selettore(finestra);
    selettore->showPopup();
    QAbstractItemView* vista = selettore->view();
    QVERIFY(QTest::qWaitForWindowExposed(vista->window()));
    const QModelIndex indice = vista->model()->index(voce, 0);
    if (modo == Modo::Clic) {
        const QPoint punto = vista->visualRect(indice).center();
        QTest::mouseMove(vista->viewport(), punto);
        QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, punto);
    } else {
        vista->setCurrentIndex(indice);
        QTest::keyClick(vista, Qt::Key_Return);
    }
    QVERIFY(AttendiRicerca(finestra));
}

// The blocks of the example settings file, each a [QUOTAZIONI] section
// written as comments, with their key lines uncommented.
QList<QByteArray> BlocchiDiEsempio() {
    QFile esempio(QStringLiteral(QUOTALIX_ESEMPIO_IMPOSTAZIONI));
    if (!esempio.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<QByteArray> blocchi;
    bool dentro = false;
    for (QByteArray riga : esempio.readAll().split('\n')) {
        riga = riga.trimmed();
        if (riga == ";[QUOTAZIONI]") {
            blocchi.append("[QUOTAZIONI]\r\n");
            dentro = true;
        } else if (dentro && riga.startsWith(';') && riga.contains('=')) {
            blocchi.last() += riga.mid(1) + "\r\n";
        } else {
            dentro = false;
        }
    }
    return blocchi;
}

QByteArray Chiave(const QByteArray& blocco, const QByteArray& chiave) {
    for (const QByteArray& riga : blocco.split('\n')) {
        if (riga.startsWith(chiave + '=')) {
            return riga.mid(chiave.size() + 1).trimmed();
        }
    }
    return {};
}

} // namespace

class tst_Quotazione : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void sceltaDallElencoCompletaLaStrada_data();
    void sceltaDallElencoCompletaLaStrada();
    void immagineSuUnCodiceDigitato_data();
    void immagineSuUnCodiceDigitato();
    void fallimentoMostraIlMessaggioENonCambiaNulla_data();
    void fallimentoMostraIlMessaggioENonCambiaNulla();
    void bloccoDiEsempio_data();
    void bloccoDiEsempio();
    void servizioJsonCheFallisce_data();
    void servizioJsonCheFallisce();
    void selettoreVuotoNonFaNulla();
    void invioNelSelettoreCercaIlCodiceMostrato();
    void immagineNominaIlServizio();
    void nessunServizioNelleImpostazioni();
    void provenienzaSottoLaVendita_data();
    void provenienzaSottoLaVendita();

  private:
    std::unique_ptr<ServerProva> server_;
    std::unique_ptr<AmbienteProva> ambiente_;
    std::unique_ptr<frmMain> finestra_;
};

void tst_Quotazione::init() {
    ProvaNeiDueFormati::init();
    server_ = std::make_unique<ServerProva>();
    ambiente_ = std::make_unique<AmbienteProva>(Impostazioni(server_->Indirizzo()));
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"),
                          "ENI.MI;Eni\r\nUCG.MI;UniCredit;banca\r\nABC\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
}

void tst_Quotazione::cleanup() {
    finestra_.reset();
    ambiente_.reset();
    server_.reset();
}

void tst_Quotazione::sceltaDallElencoCompletaLaStrada_data() {
    QTest::addColumn<Modo>("modo");
    QTest::newRow("clic sulla voce") << Modo::Clic;
    QTest::newRow("Invio sulla voce") << Modo::Invio;
}

// 100 bought at 5; the chosen security's last price, 6, becomes the sale
// price and the recalculation fills the sale side and the results. The wait
// cursor shows while the service is asked, and is gone afterwards.
void tst_Quotazione::sceltaDallElencoCompletaLaStrada() {
    QFETCH(Modo, modo);
    Digita(Campo(*finestra_, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra_, "txtPrezzoAcquisto"), QStringLiteral("5"));
    server_->RispondiCorpo(Risposta("UCG.MI", "6,00"));
    Qt::CursorShape cursore = Qt::ArrowCursor;
    server_->AllaRichiesta = [&cursore] {
        if (const QCursor* attuale = QGuiApplication::overrideCursor()) {
            cursore = attuale->shape();
        }
    };

    ScegliDallElenco(*finestra_, 1, modo);

    QCOMPARE(server_->RigheRichiesta(), QList<QByteArray>{Richiesta("UCG.MI")});
    QCOMPARE(cursore, Qt::WaitCursor);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QCOMPARE(Selettore(*finestra_)->currentText(), QStringLiteral("UCG.MI;UniCredit;banca"));
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), QStringLiteral("6"));
    QCOMPARE(Campo(*finestra_, "txtControvaloreVendita")->text(), Nel("597.05"));
    QCOMPARE(Campo(*finestra_, "txtRisultatoLordo")->text(), Nel("94.1"));
    QCOMPARE(Campo(*finestra_, "txtRisultatoNetto")->text(), Nel("82.34"));
    QCOMPARE(Campo(*finestra_, "txtTassazione")->text(), Nel("11.7625"));
    QCOMPARE(Campo(*finestra_, "txtRisultatoAssolutoPerc")->text(), Nel("20%"));
    QVERIFY(ambiente_->Avvisi.isEmpty());
}

void tst_Quotazione::immagineSuUnCodiceDigitato_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QByteArray>("codice");
    QTest::addColumn<bool>("tastiera");
    QTest::newRow("codice e descrizione, clic") << "XYZ;Azioni XYZ" << QByteArray("XYZ") << false;
    QTest::newRow("codice solo, barra spaziatrice") << "ETF1.MI" << QByteArray("ETF1.MI") << true;
}

// The picture looks up whatever the selector holds, a typed code too, and the
// price shows in the user's format: 12.5 unrounded.
void tst_Quotazione::immagineSuUnCodiceDigitato() {
    QFETCH(QString, testo);
    QFETCH(QByteArray, codice);
    QFETCH(bool, tastiera);
    server_->RispondiCorpo(Risposta(codice, "12,5"));
    QTest::keyClicks(Selettore(*finestra_)->lineEdit(), testo);
    QVERIFY(server_->RigheRichiesta().isEmpty());

    if (tastiera) {
        Immagine(*finestra_)->setFocus();
        QTest::keyClick(Immagine(*finestra_), Qt::Key_Space);
        QVERIFY(AttendiRicerca(*finestra_));
    } else {
        QTest::mouseClick(Immagine(*finestra_), Qt::LeftButton);
        QVERIFY(AttendiRicerca(*finestra_));
    }
    QCOMPARE(server_->RigheRichiesta(), QList<QByteArray>{Richiesta(codice)});
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), Nel("12.5"));
    QCOMPARE(Selettore(*finestra_)->count(), 3);
}

void tst_Quotazione::fallimentoMostraIlMessaggioENonCambiaNulla_data() {
    QTest::addColumn<bool>("dallElenco");
    QTest::addColumn<bool>("rifiuta");
    QTest::addColumn<QString>("testo"); // %1: the address asked

    // The connection keeps the two lines of old, then says what happened;
    // a service without a price for the code blames the code alone.
    const QString elenco =
        QStringLiteral("Verificare la connessione ad Internet e il codice titolo");
    const QString immagine = QStringLiteral("Verificare correttezza codice inserito");
    const QString caduta = QStringLiteral("\r\nNessuna risposta completa da %1/d/quotes.csv");
    const QString mancante =
        QStringLiteral("Il servizio non ha un prezzo per questo codice (N/A)\r\n");
    QTest::newRow("elenco, connessione caduta")
        << true << true << primaRiga + "\r\n" + elenco + caduta;
    QTest::newRow("elenco, prezzo mancante")
        << true << false << mancante + "Verificare il codice titolo nella lista dei titoli";
    QTest::newRow("immagine, connessione caduta")
        << false << true << primaRiga + "\r\n" + immagine + caduta;
    QTest::newRow("immagine, prezzo mancante") << false << false << mancante + immagine;
}

void tst_Quotazione::fallimentoMostraIlMessaggioENonCambiaNulla() {
    QFETCH(bool, dallElenco);
    QFETCH(bool, rifiuta);
    QFETCH(QString, testo);
    Digita(Campo(*finestra_, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra_, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("7"));
    if (rifiuta) {
        server_->Rifiuta();
    } else {
        server_->RispondiCorpo(Risposta("ENI.MI", "N/A"));
    }
    const QMap<QString, QString> prima = Testi(*finestra_);

    if (dallElenco) {
        ScegliDallElenco(*finestra_, 0, Modo::Clic);
    } else {
        QTest::keyClicks(Selettore(*finestra_)->lineEdit(), QStringLiteral("ENI.MI"));
        QTest::mouseClick(Immagine(*finestra_), Qt::LeftButton);
        QVERIFY(AttendiRicerca(*finestra_));
    }
    // A dropped connection may be tried once more by the HTTP client.
    QVERIFY(!server_->RigheRichiesta().isEmpty());
    for (const QByteArray& richiesta : server_->RigheRichiesta()) {
        QCOMPARE(richiesta, Richiesta("ENI.MI"));
    }
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    const AvvisoRicevuto& avviso = ambiente_->Avvisi.first();
    QCOMPARE(avviso.Tipo, Avvisi::Tipo::Errore);
    QCOMPARE(avviso.Titolo, QStringLiteral("Quotalix"));
    QCOMPARE(avviso.Proprietario, finestra_.get());
    QCOMPARE(avviso.Testo, testo.arg(server_->Indirizzo()));
    QCOMPARE(Testi(*finestra_), prima);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void tst_Quotazione::bloccoDiEsempio_data() {
    QTest::addColumn<QByteArray>("blocco");
    QTest::addColumn<QByteArray>("risposta"); // the body, in the service's shape
    QTest::addColumn<QByteArray>("valuta");   // of the trade, for the markets the block covers

    // What each service answers for 6.25, as its documentation shows it.
    const QMap<QByteArray, QByteArray> risposte = {
        {"127.0.0.1:8080", "ENI.MI;6,25;12/22/2026;17:35;+0,02;6,2;6,3;6,1;120000;6,24;6,26;6,23"},
        {"eodhd.com", R"({"code":"ENI.MI","timestamp":1766420100,"gmtoffset":0,"open":6.2,)"
                      R"("high":6.3,"low":6.1,"close":6.25,"volume":120000,"previousClose":6.23,)"
                      R"("change":0.02,"change_p":0.321})"},
        {"www.alphavantage.co",
         R"({"Global Quote":{"01. symbol":"ENI.MI","05. price":"6.2500","07. latest trading day":)"
         R"("2026-12-22"}})"},
        {"api.twelvedata.com",
         R"({"symbol":"AAPL","name":"Apple Inc","exchange":"NASDAQ","currency":"USD",)"
         R"("datetime":"2026-12-22","timestamp":1766385000,"open":"6.2","close":"6.25",)"
         R"("previous_close":"6.23","is_market_open":false})"},
        {"finnhub.io", R"({"c":6.25,"d":0.02,"dp":0.321,"h":6.3,"l":6.1,"o":6.2,"pc":6.23,)"
                       R"("t":1766420100})"},
        {"query1.finance.yahoo.com",
         R"({"chart":{"result":[{"meta":{"currency":"EUR","symbol":"ENI.MI",)"
         R"("regularMarketPrice":6.25}}],"error":null}})"},
    };
    QList<QByteArray> servizi;
    for (const QByteArray& blocco : BlocchiDiEsempio()) {
        const QByteArray servizio =
            QUrl(QString::fromUtf8(Chiave(blocco, "indirizzo"))).authority().toUtf8();
        servizi.append(servizio);
        // The blocks of services whose free plans cover US markets only, or
        // mostly, give dollars: they are for trades in dollars.
        const bool dollari = servizio == "www.alphavantage.co" ||
                             servizio == "api.twelvedata.com" || servizio == "finnhub.io";
        QTest::newRow(servizio.constData())
            << blocco << risposte.value(servizio) << QByteArray(dollari ? "USD" : "");
    }
    // Every block the example file offers has its row, and no other.
    std::sort(servizi.begin(), servizi.end());
    QCOMPARE(servizi, risposte.keys());
}

// Each block of the example file, pasted into the settings with its address
// pointed at a server on 127.0.0.1 that answers in that service's shape:
// choosing a security fills the sale price, and the server sees the
// service's own request and header.
void tst_Quotazione::bloccoDiEsempio() {
    QFETCH(QByteArray, blocco);
    QFETCH(QByteArray, risposta);
    QFETCH(QByteArray, valuta);
    ServerProva servizio;
    servizio.Rispondi(ServerProva::Testa(200, risposta.size()) + risposta);
    const QByteArray indirizzo = Chiave(blocco, "indirizzo");
    const QRegularExpression radice(QStringLiteral("^https?://[^/?]+"));
    const QByteArray locale =
        QString::fromUtf8(indirizzo).replace(radice, servizio.Indirizzo()).toUtf8();
    QByteArray impostazioni = blocco;
    impostazioni.replace(indirizzo, locale);
    if (!valuta.isEmpty()) {
        impostazioni += "valuta_operazione=" + valuta + "\r\n";
    }

    // The old recorders go before the new ones are put in place.
    finestra_.reset();
    ambiente_.reset();
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "12,5") + impostazioni);
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    Digita(Campo(*finestra_, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra_, "txtPrezzoAcquisto"), QStringLiteral("5"));

    ScegliDallElenco(*finestra_, 0, Modo::Clic);

    QVERIFY2(ambiente_->Avvisi.isEmpty(),
             qPrintable(ambiente_->Avvisi.isEmpty() ? QString() : ambiente_->Avvisi[0].Testo));
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), Nel("6.25"));
    QCOMPARE(Campo(*finestra_, "txtControvaloreVendita")->text(), Nel("622.05"));
    QCOMPARE(Campo(*finestra_, "txtRisultatoLordo")->text(), Nel("119.1"));

    QByteArray atteso = QUrl(QString::fromUtf8(indirizzo).replace(QStringLiteral("{codice}"),
                                                                  QStringLiteral("ENI.MI")))
                            .toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    if (Chiave(blocco, "formato") == "csv") {
        atteso += "/d/quotes.csv?s=ENI.MI&f=sl1d1t1c1ohgvbap&e=.csv";
    }
    QCOMPARE(servizio.RigheRichiesta(), QList<QByteArray>{"GET " + atteso + " HTTP/1.1"});
    const QByteArray intestazione = Chiave(blocco, "intestazione");
    if (!intestazione.isEmpty()) {
        QVERIFY2(servizio.UltimaTesta().contains("\r\n" + intestazione + "\r\n"),
                 servizio.UltimaTesta().constData());
    }
}

void tst_Quotazione::servizioJsonCheFallisce_data() {
    QTest::addColumn<QByteArray>("chiavi");
    QTest::addColumn<QByteArray>("risposta");
    QTest::addColumn<bool>("dallElenco");
    QTest::addColumn<QString>("messaggio");

    const QByteArray finnhub = "formato=json\r\nindirizzo=%1/quote?symbol={codice}&token=SEGRETO"
                               "\r\nprezzo=/c\r\n";
    QTest::newRow("429 dall'elenco")
        << finnhub << ServerProva::Testa(429, 2) + "{}" << true
        << "Il servizio ha risposto 429: troppe richieste: riprova tra poco";
    QTest::newRow("null dall'immagine") << finnhub << ServerProva::Testa(200, 10) + R"({"c":null})"
                                        << false << "Il valore in /c non è un prezzo";
    QTest::newRow("chiave senza {codice}")
        << QByteArray("formato=json\r\nindirizzo=%1/quote\r\nprezzo=/c\r\n")
        << ServerProva::Testa(10, 10) + R"({"c":1.5})" << true
        << "Impostazione non utilizzabile: [QUOTAZIONI] indirizzo: manca {codice}, il posto "
           "del codice del titolo";
}

// The message opens with why, as neither the connection nor the code is to
// blame, never shows the key written in the address, and nothing in the
// window changes.
void tst_Quotazione::servizioJsonCheFallisce() {
    QFETCH(QByteArray, chiavi);
    QFETCH(QByteArray, risposta);
    QFETCH(bool, dallElenco);
    QFETCH(QString, messaggio);
    ServerProva servizio;
    servizio.Rispondi(risposta);
    // The old recorders go before the new ones are put in place.
    finestra_.reset();
    ambiente_.reset();
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "12,5") + "[QUOTAZIONI]\r\n" +
        chiavi.replace("%1", servizio.Indirizzo().toUtf8()));
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    Digita(Campo(*finestra_, "txtQuantitaAcquisto"), QStringLiteral("100"));
    Digita(Campo(*finestra_, "txtPrezzoAcquisto"), QStringLiteral("5"));
    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("7"));
    const QMap<QString, QString> prima = Testi(*finestra_);

    if (dallElenco) {
        ScegliDallElenco(*finestra_, 0, Modo::Clic);
    } else {
        QTest::keyClicks(Selettore(*finestra_)->lineEdit(), QStringLiteral("ENI.MI"));
        QTest::mouseClick(Immagine(*finestra_), Qt::LeftButton);
        QVERIFY(AttendiRicerca(*finestra_));
    }
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QCOMPARE(ambiente_->Avvisi.first().Testo, messaggio);
    QVERIFY(!ambiente_->Avvisi.first().Testo.contains(u"SEGRETO"));
    QCOMPARE(Testi(*finestra_), prima);
}

void tst_Quotazione::selettoreVuotoNonFaNulla() {
    server_->RispondiCorpo(Risposta("", "1"));
    QTest::mouseClick(Immagine(*finestra_), Qt::LeftButton);
    QVERIFY(AttendiRicerca(*finestra_));
    QVERIFY(server_->RigheRichiesta().isEmpty());
    QVERIFY(ambiente_->Avvisi.isEmpty());
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), QString());
}

// Return in the selector's text looks up the code it shows, as the arrow
// does, with the arrow's message on failure; leaving the text with one that
// matches an entry chooses nothing. The code typed never becomes an entry.
// Typed as the window system delivers keys: to the window, which hands each
// to the control that has the focus.
namespace {
void ScriviNellaFinestra(QWindow* finestra, const char* testo) {
    for (const char* c = testo; *c != 0; ++c) {
        QTest::keyClick(finestra, *c);
    }
}
} // namespace

// The keys go through the window, as the window system delivers them: to the
// control that has the focus, the selector, which hands them to its text.
void tst_Quotazione::invioNelSelettoreCercaIlCodiceMostrato() {
    QComboBox* selettore = Selettore(*finestra_);
    QWindow* finestra = finestra_->windowHandle();
    QVERIFY(finestra);
    server_->RispondiCorpo(Risposta("XYZ.MI", "9,25"));
    selettore->setFocus();
    ScriviNellaFinestra(finestra, "XYZ.MI;Azioni XYZ");
    QCOMPARE(selettore->currentText(), QStringLiteral("XYZ.MI;Azioni XYZ"));
    QTest::keyClick(finestra, Qt::Key_Tab);
    QVERIFY(server_->RigheRichiesta().isEmpty());

    selettore->setFocus();
    QTest::keyClick(finestra, Qt::Key_Return);
    QVERIFY(AttendiRicerca(*finestra_));
    QCOMPARE(server_->RigheRichiesta(), QList<QByteArray>{Richiesta("XYZ.MI")});
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), Nel("9.25"));

    // A code that the list completes inline: Return takes the completion and
    // looks up what the selector then shows, once.
    server_->RispondiCorpo(Risposta("ENI.MI", "N/A"));
    selettore->lineEdit()->selectAll();
    ScriviNellaFinestra(finestra, "ENI");
    QTest::keyClick(finestra, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(AttendiRicerca(*finestra_));
    QCOMPARE(server_->RigheRichiesta().size(), 2);
    QCOMPARE(server_->RigheRichiesta().last(), Richiesta("ENI.MI"));
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QCOMPARE(ambiente_->Avvisi.first().Testo,
             QStringLiteral("Il servizio non ha un prezzo per questo codice (N/A)\r\nVerificare "
                            "correttezza codice inserito"));
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), Nel("9.25"));
    QCOMPARE(selettore->count(), 3);
}

// The picture's tooltip names the host the settings point at.
void tst_Quotazione::immagineNominaIlServizio() {
    QCOMPARE(Immagine(*finestra_)->toolTip(),
             QStringLiteral("Scarica l'ultimo prezzo disponibile per il titolo selezionato da "
                            "127.0.0.1"));
}

// Settings without [QUOTAZIONI]: the picture keeps its old wording, nothing
// is asked of anybody, and the message, blaming neither the connection nor
// the code, sends the user to the section and names the settings file on a
// line of its own.
void tst_Quotazione::nessunServizioNelleImpostazioni() {
    finestra_.reset();
    ambiente_.reset();
    ambiente_ =
        std::make_unique<AmbienteProva>(AmbienteProva::Impostazioni("0,19", "2,95", "19", "12,5"));
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    QCOMPARE(Immagine(*finestra_)->toolTip(),
             QStringLiteral(
                 "Scarica l'ultimo prezzo disponibile per il titolo selezionato da Yahoo!Finanza"));
    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("7"));
    const QMap<QString, QString> prima = Testi(*finestra_);

    ScegliDallElenco(*finestra_, 0, Modo::Clic);
    QCOMPARE(server_->Connessioni(), 0);
    QCOMPARE(ambiente_->Avvisi.size(), 1);
    QCOMPARE(ambiente_->Avvisi.first().Testo,
             QStringLiteral("Nessun servizio di quotazioni impostato: va descritto nella "
                            "sezione [QUOTAZIONI] del file delle impostazioni\r\n") +
                 QDir::toNativeSeparators(ambiente_->Percorso(QStringLiteral("Quotalix.ini"))));
    QCOMPARE(Testi(*finestra_), prima);
}

void tst_Quotazione::provenienzaSottoLaVendita_data() {
    QTest::addColumn<QByteArray>("corpo"); // the chart endpoint's shape
    QTest::addColumn<qint64>("ora");       // Unix seconds; < 0: no time
    QTest::addColumn<QString>("valuta");   // in the answer; empty: none
    QTest::addColumn<bool>("vecchia");

    const auto chart = [](const char* valuta, qint64 ora) {
        QByteArray meta = R"("symbol":"ENI.MI","regularMarketPrice":6.25)";
        if (*valuta != 0) {
            meta += R"(,"currency":")" + QByteArray(valuta) + '"';
        }
        if (ora >= 0) {
            meta += R"(,"regularMarketTime":)" + QByteArray::number(ora);
        }
        return R"({"chart":{"result":[{"meta":{)" + meta + "}}],\"error\":null}}";
    };
    const qint64 adesso = QDateTime::currentSecsSinceEpoch();
    QTest::newRow("in euro, un'ora fa")
        << chart("EUR", adesso - 3600) << adesso - 3600 << "EUR" << false;
    QTest::newRow("in euro, sei giorni fa")
        << chart("EUR", adesso - 6 * 86400) << adesso - 6 * 86400 << "EUR" << true;
    QTest::newRow("senza ora né valuta") << chart("", -1) << qint64(-1) << "" << false;
}

// After a lookup the room under the sale frame says where the price came
// from, when and in what currency, without hovering; the sale price's
// tooltip and description say the same; it stays inside the window's
// collapsed height and clear of every other control, and it goes as soon as
// the sale price is typed over.
void tst_Quotazione::provenienzaSottoLaVendita() {
    QFETCH(QByteArray, corpo);
    QFETCH(qint64, ora);
    QFETCH(QString, valuta);
    QFETCH(bool, vecchia);
    ServerProva servizio;
    servizio.Rispondi(ServerProva::Testa(200, corpo.size()) + corpo);
    finestra_.reset();
    ambiente_.reset();
    ambiente_ = std::make_unique<AmbienteProva>(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "12,5") +
        "[QUOTAZIONI]\r\nformato=json\r\nindirizzo=" + servizio.Indirizzo().toUtf8() +
        "/v8/finance/chart/{codice}\r\nprezzo=/chart/result/0/meta/regularMarketPrice\r\n"
        "ora=/chart/result/0/meta/regularMarketTime\r\n" +
        // An answer without the currency its settings point at is not
        // taken: "valuta non indicata" is for settings that point at none.
        (valuta.isEmpty() ? QByteArray() : "valuta=/chart/result/0/meta/currency\r\n"));
    ambiente_->ScriviFile(QStringLiteral("listatitoli.txt"), "ENI.MI;Eni\r\n");
    finestra_ = ambiente_->Finestra();
    QVERIFY(finestra_);
    // The service on one line, the currency and the time of the quote on the next.
    auto* etichetta = finestra_->findChild<QLabel*>(QStringLiteral("lblProvenienza"));
    auto* etichettaOra = finestra_->findChild<QLabel*>(QStringLiteral("lblOraQuotazione"));
    QVERIFY(etichetta);
    QVERIFY(etichettaOra);
    QVERIFY(!etichetta->isVisible());
    QVERIFY(!etichettaOra->isVisible());

    ScegliDallElenco(*finestra_, 0, Modo::Clic);
    QVERIFY2(ambiente_->Avvisi.isEmpty(),
             qPrintable(ambiente_->Avvisi.isEmpty() ? QString() : ambiente_->Avvisi[0].Testo));
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->text(), Nel("6.25"));

    const QLocale locale;
    const QDateTime quando = QDateTime::fromSecsSinceEpoch(std::max<qint64>(ora, 0));
    const QString testoOra =
        ora < 0 ? QStringLiteral("ora non indicata")
                : QStringLiteral("del ") + locale.toString(quando, QLocale::ShortFormat);
    const QString nomeValuta = valuta.isEmpty() ? QStringLiteral("valuta non indicata") : valuta;
    const QString giorni =
        QStringLiteral("di %1 giorni fa").arg(quando.secsTo(QDateTime::currentDateTime()) / 86400);
    QVERIFY(etichetta->isVisible());
    QVERIFY(etichettaOra->isVisible());
    // An old quote's line gives its day and its age; the time of day stays
    // in the tooltip.
    const QString servizioConPorta = QStringLiteral("127.0.0.1:%1").arg(servizio.Porta());
    QCOMPARE(etichetta->text(), QStringLiteral("Da ") + servizioConPorta);
    QCOMPARE(etichettaOra->text(),
             nomeValuta + QStringLiteral(", ") +
                 (vecchia ? QStringLiteral("del %1, %2")
                                .arg(locale.toString(quando.date(), QLocale::ShortFormat), giorni)
                          : testoOra));
    const QString descrizione =
        QStringLiteral("Prezzo da %1, %2, quotazione %3")
            .arg(servizioConPorta, nomeValuta, testoOra) +
        (vecchia ? QStringLiteral(": attenzione, quotazione ") + giorni : QString());
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->toolTip(), descrizione);
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->accessibleDescription(), descrizione);
    // The warning reads darker than the results' pure red, and the plain
    // provenance keeps the window's text colour.
    for (const QLabel* riga : {etichetta, etichettaOra}) {
        QCOMPARE(riga->palette().color(QPalette::WindowText),
                 vecchia ? QColor(170, 0, 0) : finestra_->palette().color(QPalette::WindowText));

        // Its room: inside the collapsed window, over no other control, its
        // text within its width and its height.
        const QRect posto(riga->mapTo(finestra_.get(), QPoint(0, 0)), riga->size());
        QVERIFY(finestra_->rect().contains(posto));
        for (const QWidget* altro : finestra_->findChildren<QWidget*>()) {
            if (altro == riga || !altro->isVisible() || altro->isAncestorOf(riga) ||
                altro->isWindow()) {
                continue;
            }
            const QRect suo(altro->mapTo(finestra_.get(), QPoint(0, 0)), altro->size());
            QVERIFY2(!posto.intersects(suo), qPrintable(altro->objectName()));
        }
        const QFontMetrics metrica(riga->font());
        QVERIFY2(metrica.horizontalAdvance(riga->text()) <= riga->width(),
                 qPrintable(riga->text()));
        QVERIFY(metrica.height() <= riga->height());
    }

    Digita(Campo(*finestra_, "txtPrezzoVendita"), QStringLiteral("7"));
    QVERIFY(!etichetta->isVisible());
    QVERIFY(!etichettaOra->isVisible());
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->toolTip(), QString());
    QCOMPARE(Campo(*finestra_, "txtPrezzoVendita")->accessibleDescription(), QString());
}

QTEST_MAIN(tst_Quotazione)
#include "tst_Quotazione.moc"
