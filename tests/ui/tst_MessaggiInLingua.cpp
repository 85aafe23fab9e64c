// SPDX-License-Identifier: GPL-3.0-or-later
// Every message the program can show, in the user's language: under English
// each is English with its values where the Italian has them, under Italian
// each is the text as written; and Qt's own texts follow the same language.

#include "AccessoFile.h"
#include "AmbienteProva.h"
#include "Avvio.h"
#include "CaricaImpostazioni.h"
#include "CartellaFile.h"
#include "EtichettaLink.h"
#include "FonteQuotazioni.h"
#include "FormatoProva.h"
#include "Globale.h"
#include "Lingua.h"
#include "ListaTitoli.h"
#include "RigaComando.h"
#include "Schermo.h"
#include "ServerProva.h"
#include "TestiQuotazione.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <cerrno>
#include <functional>
#include <memory>

namespace {

void TogliTraduzioni() {
    for (QTranslator* traduttore : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(traduttore);
        delete traduttore;
    }
}

// The language as the desktop gives it, for the texts read before the
// application exists, and as the translators installed give it.
void ImpostaLingua(Lingua lingua) {
    TogliTraduzioni();
    qputenv("LANGUAGE", lingua == Lingua::Inglese ? "en" : "it");
    QVERIFY(InstallaTraduzioni(*qApp, lingua));
}

void Scrivi(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
}

// One way to a message: its text in the language installed now, made from
// the real condition in a folder of its own, and the values it names.
struct Fonte {
    const char* Nome;
    std::function<QString(const QDir& cartella, QStringList& valori)> Testo;
};

QString Impostazioni(const QDir& cartella) {
    return Tradotta(
        CaricaImpostazioni(cartella.path().toStdString(), FormatoFissato()).Messaggio());
}

// A lookup of the selector's code from the quote picture, answered by a
// service of this test; the texts once it has ended: the provenance lines
// and the sale price's tooltip, or the message it showed.
QString Ricerca(const QByteArray& corpo, int stato, QStringList& valori,
                const QByteArray& altreChiavi = "valuta=/chart/result/0/meta/currency\r\n") {
    ServerProva servizio;
    servizio.Rispondi(ServerProva::Testa(stato, corpo.size()) + corpo);
    AmbienteProva ambiente(
        AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
        "[QUOTAZIONI]\r\nformato=json\r\nindirizzo=" + servizio.Indirizzo().toUtf8() +
        "/v8/finance/chart/{codice}\r\nprezzo=/chart/result/0/meta/regularMarketPrice\r\n"
        "ora=/chart/result/0/meta/regularMarketTime\r\n" +
        altreChiavi);
    const auto finestra = ambiente.Finestra();
    auto* selettore = finestra->findChild<QComboBox*>(QStringLiteral("cbxTitoli"));
    selettore->setEditText(QStringLiteral("ENI.MI"));
    QMetaObject::invokeMethod(finestra->findChild<QWidget*>(QStringLiteral("imgScaricaQuotazione")),
                              "clicked");
    auto* riga = finestra->findChild<QLabel*>(QStringLiteral("lblProvenienza"));
    auto* ora = finestra->findChild<QLabel*>(QStringLiteral("lblOraQuotazione"));
    if (!QTest::qWaitFor([&] { return !ambiente.Avvisi.isEmpty() || riga->isVisible(); }, 5000)) {
        return {}; // no answer: an empty text, which fails
    }
    if (!ambiente.Avvisi.isEmpty()) {
        return ambiente.Avvisi.last().Testo;
    }
    valori << QUrl(servizio.Indirizzo()).host();
    return riga->text() + u'\n' + ora->text() + u'\n' +
           Campo(*finestra, "txtPrezzoVendita")->toolTip();
}

// The twelve-field format, answered with that status and body.
QString RicercaCsv(int stato, const QByteArray& corpo) {
    ServerProva servizio;
    servizio.Rispondi(ServerProva::Testa(stato, corpo.size()) + corpo);
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
                           "[QUOTAZIONI]\r\nindirizzo=" + servizio.Indirizzo().toUtf8() + "\r\n");
    const auto finestra = ambiente.Finestra();
    finestra->findChild<QComboBox*>(QStringLiteral("cbxTitoli"))
        ->setEditText(QStringLiteral("ENI.MI"));
    QMetaObject::invokeMethod(finestra->findChild<QWidget*>(QStringLiteral("imgScaricaQuotazione")),
                              "clicked");
    // No message within the wait is an empty text, which no row expects.
    if (!QTest::qWaitFor([&] { return !ambiente.Avvisi.isEmpty(); }, 5000)) {
        return {};
    }
    return ambiente.Avvisi.last().Testo;
}

QByteArray Quotazione(const char* valuta, qint64 eta) {
    QByteArray meta = R"("symbol":"ENI.MI","regularMarketPrice":6.25)";
    if (*valuta != 0) {
        meta += R"(,"currency":")" + QByteArray(valuta) + '"';
    }
    if (eta != -1) { // -1: no time; below it, ahead of the clock
        meta += R"(,"regularMarketTime":)" +
                QByteArray::number(QDateTime::currentSecsSinceEpoch() - eta);
    }
    return R"({"chart":{"result":[{"meta":{)" + meta + "}}],\"error\":null}}";
}

const Fonte Fonti[] = {
    {"quote provenance, old",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("EUR");
         return Ricerca(Quotazione("EUR", 6 * 86400), 200, valori);
     }},
    {"quote provenance, one day old",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("EUR");
         return Ricerca(Quotazione("EUR", 86400 + 3600), 200, valori);
     }},
    {"quote in another currency",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("USD") << QStringLiteral("EUR");
         return Ricerca(Quotazione("USD", 60), 200, valori);
     }},
    {"quote provenance, no time nor currency",
     [](const QDir&, QStringList& valori) { return Ricerca(Quotazione("", -1), 200, valori, {}); }},
    {"quote provenance, hours old",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("EUR") << QStringLiteral("13");
         return Ricerca(Quotazione("EUR", 13 * 3600 + 60), 200, valori,
                        "valuta=/chart/result/0/meta/currency\r\neta_massima=0,5\r\n");
     }},
    {"quote provenance, minutes old",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("EUR") << QStringLiteral("5");
         return Ricerca(Quotazione("EUR", 5 * 60 + 10), 200, valori,
                        "valuta=/chart/result/0/meta/currency\r\neta_massima=0,0007\r\n");
     }},
    {"quote from the future",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("EUR");
         return Ricerca(Quotazione("EUR", -30 * 86400), 200, valori);
     }},
    {"quote time not readable",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("EUR") << QStringLiteral("«1766400000000»");
         return Ricerca(
             R"({"chart":{"result":[{"meta":{"currency":"EUR","regularMarketPrice":6.25,)"
             R"("regularMarketTime":1766400000000}}],"error":null}})",
             200, valori);
     }},
    {"quote currency not said",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("/chart/result/0/meta/currency");
         return Ricerca(Quotazione("", 60), 200, valori);
     }},
    {"quote twelve-field error page",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("404");
         return RicercaCsv(404, "ENI.MI;99,99;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A");
     }},
    {"quote twelve fields, no price",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("N/A");
         return RicercaCsv(200, "ENI.MI;N/A;;;;N/A;N/A;N/A;N/A;N/A;N/A;N/A");
     }},
    {"quote price a thousand times off",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("1E+300") << QStringLiteral("5");
         return DomandaPrezzoImprobabile(1e300, 5.0, FormatoFissato()).value_or(QString());
     }},
    {"system error by number",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("4321");
         return Tradotta(DescrizioneErrore(4321));
     }},
    {"system error, symbolic links",
     [](const QDir&, QStringList&) { return Tradotta(DescrizioneErrore(ELOOP)); }},
    {"quote service refuses",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("429");
         return Ricerca("{}", 429, valori);
     }},
    {"quote answer no JSON",
     [](const QDir&, QStringList& valori) { return Ricerca("<html>", 200, valori); }},
    {"settings file missing",
     [](const QDir& cartella, QStringList& valori) {
         valori << cartella.filePath(QStringLiteral("Quotalix.ini"));
         return Impostazioni(cartella);
     }},
    {"settings values unusable",
     [](const QDir& cartella, QStringList& valori) {
         Scrivi(cartella.filePath(QStringLiteral("Quotalix.ini")),
                "[COMMISSIONI]\npercentuale=abc\nminimo=-1\nmassimo=1\nmassimo=2\nmassimo=3\n");
         valori << QStringLiteral("«abc»") << QStringLiteral("«-1»") << QStringLiteral("«1»")
                << QStringLiteral("«3»") << QStringLiteral("[TASSAZIONE]");
         return Impostazioni(cartella);
     }},
    {"settings value empty or out of range",
     [](const QDir& cartella, QStringList& valori) {
         Scrivi(cartella.filePath(QStringLiteral("Quotalix.ini")),
                "[COMMISSIONI]\npercentuale=101\nminimo=\nmassimo=19\n[TASSAZIONE]\n");
         valori << QStringLiteral("«101»") << QStringLiteral("[COMMISSIONI] minimo");
         return Impostazioni(cartella);
     }},
    {"settings file no text",
     [](const QDir& cartella, QStringList& valori) {
         Scrivi(cartella.filePath(QStringLiteral("Quotalix.ini")),
                QByteArray("[\0C\0O\0M\0]\0\n\0", 12));
         valori << cartella.filePath(QStringLiteral("Quotalix.ini"));
         return Impostazioni(cartella);
     }},
    {"settings file unreadable",
     [](const QDir& cartella, QStringList& valori) {
         // A folder where the file should be: no reading it.
         cartella.mkdir(QStringLiteral("Quotalix.ini"));
         valori << cartella.filePath(QStringLiteral("Quotalix.ini"));
         return Impostazioni(cartella);
     }},
    {"settings quote key repeated",
     [](const QDir& cartella, QStringList& valori) {
         Scrivi(cartella.filePath(QStringLiteral("Quotalix.ini")),
                AmbienteProva::Impostazioni("0,19", "2,95", "19", "26") +
                    "[QUOTAZIONI]\nindirizzo=https://a.example/{codice}\n"
                    "indirizzo=https://b.example/{codice}\n");
         valori << QStringLiteral("[QUOTAZIONI] indirizzo: ");
         return Tradotta(CaricaImpostazioni(cartella.path().toStdString(), FormatoFissato())
                             .Quotazioni.Problema);
     }},
    {"no settings folder",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("XDG_CONFIG_HOME") << QStringLiteral("HOME");
         return Tradotta(TrovaLuogoFile("/non/esiste", "", {"", ""}).Errore);
     }},
    {"no example to copy",
     [](const QDir& cartella, QStringList& valori) {
         LuogoFile luogo;
         luogo.Cartella = cartella.filePath(QStringLiteral("utente")).toStdString();
         luogo.Esempio = cartella.filePath(QStringLiteral("esempio.ini")).toStdString();
         valori << cartella.filePath(QStringLiteral("utente/Quotalix.ini"))
                << cartella.filePath(QStringLiteral("esempio.ini"));
         return Tradotta(PreparaFileUtente(luogo).Errore);
     }},
    {"settings folder cannot be made",
     [](const QDir& cartella, QStringList& valori) {
         // A file where the user's folder should go.
         Scrivi(cartella.filePath(QStringLiteral("utente")), "x");
         Scrivi(cartella.filePath(QStringLiteral("esempio.ini")), "[COMMISSIONI]\n");
         LuogoFile luogo;
         luogo.Cartella = cartella.filePath(QStringLiteral("utente")).toStdString();
         luogo.Esempio = cartella.filePath(QStringLiteral("esempio.ini")).toStdString();
         valori << cartella.filePath(QStringLiteral("utente/Quotalix.ini"));
         return Tradotta(PreparaFileUtente(luogo).Errore);
     }},
    {"list unreadable",
     [](const QDir& cartella, QStringList& valori) {
         Scrivi(cartella.filePath(QStringLiteral("listatitoli.txt")), QByteArray("A\0B", 3));
         valori << cartella.filePath(QStringLiteral("listatitoli.txt"));
         return Tradotta(AvvisoListaIlleggibile(LeggiListaTitoli(cartella.path().toStdString())));
     }},
    {"list too large",
     [](const QDir& cartella, QStringList& valori) {
         Scrivi(cartella.filePath(QStringLiteral("listatitoli.txt")),
                QByteArray(LimiteListaTitoli + 1, 'A'));
         valori << cartella.filePath(QStringLiteral("listatitoli.txt")) << QStringLiteral("64 KB");
         return Tradotta(AvvisoListaIlleggibile(LeggiListaTitoli(cartella.path().toStdString())));
     }},
    {"list cannot be created",
     [](const QDir& cartella, QStringList& valori) {
         const QString manca = cartella.filePath(QStringLiteral("manca"));
         valori << manca + QStringLiteral("/listaTitoli.txt");
         return Tradotta(CreaListaTitoliSeAssente(manca.toStdString()).Errore);
     }},
    {"list is a folder",
     [](const QDir& cartella, QStringList& valori) {
         cartella.mkdir(QStringLiteral("listatitoli.txt"));
         valori << cartella.filePath(QStringLiteral("listatitoli.txt"));
         return Tradotta(CreaListaTitoliSeAssente(cartella.path().toStdString()).Errore);
     }},
    {"list opener failure",
     [](const QDir&, QStringList& valori) {
         AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
         ambiente.DesktopApre = false;
         const auto finestra = ambiente.Finestra();
         finestra->findChild<QPushButton*>(QStringLiteral("btnTitoli"))->click();
         valori << ambiente.Percorso(QStringLiteral("listaTitoli.txt"));
         return ambiente.Avvisi.isEmpty() ? QString() : ambiente.Avvisi.last().Testo;
     }},
    {"list created, opener failure",
     [](const QDir& cartella, QStringList& valori) {
         CreazioneListaTitoli lista;
         lista.Percorso = cartella.filePath(QStringLiteral("listaTitoli.txt")).toStdString();
         lista.Creato = true;
         valori << cartella.filePath(QStringLiteral("listaTitoli.txt"));
         return Tradotta(AvvisoListaNonAperta(lista));
     }},
    {"link opener failure",
     [](const QDir&, QStringList& valori) {
         AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
         ambiente.DesktopApre = false;
         const Dintorni dintorni = ambiente.Registratori();
         frmAbout finestra(nullptr, dintorni.ApriSulDesktop, dintorni.MostraAvviso);
         auto* sito = finestra.findChild<EtichettaLink*>(QStringLiteral("lnkSito"));
         sito->Clic();
         valori << sito->text();
         return ambiente.Avvisi.isEmpty() ? QString() : ambiente.Avvisi.last().Testo;
     }},
    {"first start",
     [](const QDir& cartella, QStringList& valori) {
         valori << cartella.filePath(QStringLiteral("Quotalix.ini"));
         return TestoPrimoAvvio(cartella.filePath(QStringLiteral("Quotalix.ini")));
     }},
    {"quote lookup failed, no service",
     [](const QDir& cartella, QStringList& valori) {
         FonteQuotazioni fonte;
         fonte.Configurata = false;
         fonte.FileImpostazioni = cartella.filePath(QStringLiteral("Quotalix.ini"));
         valori << fonte.FileImpostazioni << QStringLiteral("[QUOTAZIONI]");
         return MessaggioErroreQuotazione(OrigineRicerca::Elenco, MotivoNonConfigurata(fonte));
     }},
    {"quote lookup failed, picture",
     [](const QDir&, QStringList&) { return MessaggioErroreQuotazione(OrigineRicerca::Immagine); }},
    {"quote settings unusable",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("«xml»") << QStringLiteral("[QUOTAZIONI] formato: ");
         return DescriviFonte({QStringLiteral("xml"), {}, {}, {}, {}}).Problema;
     }},
    {"quote address unusable",
     [](const QDir&, QStringList& valori) {
         valori << QStringLiteral("«ftp»") << QStringLiteral("[QUOTAZIONI] indirizzo: ");
         return DescriviFonte({QStringLiteral("json"),
                               QStringLiteral("ftp://a.example/{codice}"),
                               QStringLiteral("/prezzo"),
                               {},
                               {}})
             .Problema;
     }},
    {"unknown option",
     [](const QDir& cartella, QStringList& valori) {
         valori << QStringLiteral("«--nessuna»") << QStringLiteral("«quotalix --help»");
         return LeggiRigaComando({QStringLiteral("quotalix"), QStringLiteral("--nessuna")},
                                 cartella.path())
             .Errore;
     }},
    {"option with a value",
     [](const QDir& cartella, QStringList& valori) {
         valori << QStringLiteral("«--help»") << QStringLiteral("«--help=1»");
         return LeggiRigaComando({QStringLiteral("quotalix"), QStringLiteral("--help=1")},
                                 cartella.path())
             .Errore;
     }},
    {"unknown letter",
     [](const QDir& cartella, QStringList& valori) {
         valori << QStringLiteral("«-hx»");
         return LeggiRigaComando({QStringLiteral("quotalix"), QStringLiteral("-hx")},
                                 cartella.path())
             .Errore;
     }},
    {"argument",
     [](const QDir& cartella, QStringList& valori) {
         valori << QStringLiteral("«lista.txt»");
         return LeggiRigaComando({QStringLiteral("quotalix"), QStringLiteral("lista.txt")},
                                 cartella.path())
             .Errore;
     }},
    {"help",
     [](const QDir& cartella, QStringList& valori) {
         valori << QStringLiteral("--help") << QStringLiteral("--version") << cartella.path()
                << QStringLiteral("$XDG_CONFIG_HOME/quotalix");
         return LeggiRigaComando({QStringLiteral("quotalix"), QStringLiteral("--help")},
                                 cartella.path())
             .Testo;
     }},
    {"version",
     [](const QDir& cartella, QStringList& valori) {
         valori << QString::fromStdString(Globale::Versione());
         return LeggiRigaComando({QStringLiteral("quotalix"), QStringLiteral("-v")},
                                 cartella.path())
             .Testo;
     }},
    {"no display",
     [](const QDir&, QStringList& valori) {
         const QByteArray prima = qgetenv("QT_QPA_PLATFORM");
         qputenv("QT_QPA_PLATFORM", "nulla");
         const QString testo = MotivoSenzaSchermo();
         qputenv("QT_QPA_PLATFORM", prima);
         valori << QStringLiteral("«nulla»");
         return testo;
     }},
};

// Words that only an Italian text holds.
const QRegularExpression Italiane(
    QStringLiteral(
        "(?<!\\p{L})(il|lo|la|gli|le|di|del|della|dei|non|è|che|una|con|nel|"
        "nella|sono|va|né|ed|esce|versione|Impossibile|Motivo|chiave|valore|manca|servizio|"
        "opzione|titoli|impostazioni|programma|Verificare|errore|da|fa|ora|valuta|"
        "quotazione|attenzione)(?!\\p{L})"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

} // namespace

class tst_MessaggiInLingua : public QObject {
    Q_OBJECT

  private slots:
    void cleanup();
    void messaggi_data();
    void messaggi();
    void testiDiQtInInglese();
    void valoriDopoLaTraduzione();
};

void tst_MessaggiInLingua::cleanup() {
    TogliTraduzioni();
    qunsetenv("LANGUAGE");
}

void tst_MessaggiInLingua::messaggi_data() {
    QTest::addColumn<int>("fonte");
    for (int i = 0; i < int(std::size(Fonti)); ++i) {
        QTest::newRow(Fonti[i].Nome) << i;
    }
}

// Each message three times, each from a fresh folder: as written, under
// Italian and under English. Italian leaves the text as written; English
// changes it, keeps no Italian word, and names the same values.
void tst_MessaggiInLingua::messaggi() {
    QFETCH(int, fonte);
    const auto testo = [fonte](QStringList& valori) {
        QTemporaryDir cartella;
        return Fonti[fonte].Testo(QDir(cartella.path()), valori);
    };
    QStringList valoriScritti;
    TogliTraduzioni();
    qputenv("LANGUAGE", "it");
    const QString scritto = testo(valoriScritti);
    QVERIFY(!scritto.isEmpty());
    QVERIFY2(scritto.contains(Italiane), qPrintable(scritto));

    ImpostaLingua(Lingua::Italiano);
    QStringList valoriItaliani;
    const QString italiano = testo(valoriItaliani);
    // The folder differs from run to run: the texts are compared without it.
    QCOMPARE(italiano.size() - valoriItaliani.join(QString()).size(),
             scritto.size() - valoriScritti.join(QString()).size());
    for (const QString& valore : valoriItaliani) {
        QVERIFY2(italiano.contains(valore), qPrintable(valore + " in " + italiano));
    }

    ImpostaLingua(Lingua::Inglese);
    QStringList valori;
    const QString inglese = testo(valori);
    QString senzaValori = inglese;
    for (const QString& valore : valori) {
        QVERIFY2(inglese.contains(valore), qPrintable(valore + " in " + inglese));
        senzaValori.remove(valore);
    }
    const QRegularExpressionMatch parola = Italiane.match(senzaValori);
    QVERIFY2(!parola.hasMatch(), qPrintable(parola.captured() + " in " + inglese));
    QVERIFY(!inglese.contains(QLatin1String("%1")));
}

// Under English Qt's own texts stay Qt's English, with no Italian of the
// system's translations left over from another language.
void tst_MessaggiInLingua::testiDiQtInInglese() {
    ImpostaLingua(Lingua::Italiano);
    ImpostaLingua(Lingua::Inglese);
    QLineEdit campo;
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    const QStringList voci = VociMenu(*menu);
    for (const char* voce : {"&Undo", "&Copy", "&Paste", "Select All"}) {
        QVERIFY2(voci.contains(QString::fromUtf8(voce)), qPrintable(voci.join(", ")));
    }
    QMessageBox messaggio(QMessageBox::Question, QStringLiteral("Quotalix"), QStringLiteral("?"),
                          QMessageBox::Yes | QMessageBox::Cancel);
    QCOMPARE(messaggio.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
    QCOMPARE(messaggio.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancel"));
}

// The values go in after the translation, in the translation's places: a
// value that holds "%1" or a text of the translation stays as it is.
void tst_MessaggiInLingua::valoriDopoLaTraduzione() {
    ImpostaLingua(Lingua::Inglese);
    QTemporaryDir cartella;
    const QString manca = cartella.filePath(QStringLiteral("permesso negato %1"));
    QCOMPARE(Tradotta(CreaListaTitoliSeAssente(manca.toStdString()).Errore),
             QStringLiteral("The securities list cannot be created:\n") + manca +
                 QStringLiteral("/listaTitoli.txt\nReason: the folder does not exist."));
    Frase frase = Frase::DaTradurre("CaricaImpostazioni", "valore %1 negativo");
    frase.Arg(std::string("%1 e %2"));
    QCOMPARE(Tradotta(frase), QStringLiteral("value %1 e %2 is negative"));
    QCOMPARE(frase.Italiano(), std::string("valore %1 e %2 negativo"));
}

int main(int argc, char* argv[]) {
    QApplication programma(argc, argv);
    FissaFormato(QStringLiteral(","));
    tst_MessaggiInLingua prova;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&prova, argc, argv);
}

#include "tst_MessaggiInLingua.moc"
