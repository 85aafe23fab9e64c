// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke into the real main window (offscreen), after the inputs have
// been typed with texts from the input: once any search it left running off
// the window's thread has ended, every field that a first run of the trade's
// model reaches for the inputs then on screen shows that run's text and
// colours, every other field still shows what it showed before the key, and
// the sale quantity is the purchase quantity. The window lives across
// inputs, so what it remembers of earlier keys is put to the test too.

#include "Caratteri.h"
#include "Globale.h"
#include "Numeri.h"
#include "Operazione.h"
#include "Verifica.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The format the window is handed: "," decimals, "." grouping.
const FormatoNumeri Formato{",", "."};

// What a byte types: mostly digits and separators, some signs and letters.
constexpr char Alfabeto[] = "0123456789012345678901234567890123456789.,.,-+eE x%";

const char* const Digitati[] = {"txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtImportoObiettivo",
                                "txtPrezzoVendita"};
const char* const Calcolati[NumeroCampiCalcolati] = {
    "txtCommissioniAcquisto", "txtControvaloreAcquisto", "txtValoreParita",
    "txtPrezzoObiettivo",     "txtCommissioniVendita",   "txtControvaloreVendita",
    "txtRisultatoLordo",      "txtRisultatoLordoPerc",   "txtRisultatoNetto",
    "txtRisultatoNettoPerc",  "txtTassazione",           "txtRisultatoAssolutoPerc"};

QApplication* applicazione = nullptr;
frmMain* finestra = nullptr;

QLineEdit* Campo(const char* nome) {
    auto* campo = finestra->findChild<QLineEdit*>(QString::fromLatin1(nome));
    VERIFICA(campo != nullptr);
    return campo;
}

void Premi(QLineEdit* campo, int tasto, const QString& testo) {
    QKeyEvent premuto(QEvent::KeyPress, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(campo, &premuto);
    QKeyEvent rilasciato(QEvent::KeyRelease, tasto, Qt::NoModifier, testo);
    QCoreApplication::sendEvent(campo, &rilasciato);
}

// A search that went on off the window's thread writes its figures when it
// ends.
void AttendiRicerche() {
    while (finestra->RicercheInCorso()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool Perdita(const QLineEdit* campo) {
    const QPalette tavolozza = campo->palette();
    if (tavolozza.color(QPalette::Base) == QColor(255, 0, 0) &&
        tavolozza.color(QPalette::Text) == QColor(255, 255, 255)) {
        return true;
    }
    VERIFICA(tavolozza.color(QPalette::Base) == QColor(0, 255, 0) &&
             tavolozza.color(QPalette::Text) == QColor(0, 0, 0));
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    applicazione = new QApplication(*argc, *argv);
    const QString cartella = QDir::temp().filePath(QStringLiteral("fuzz_tasto"));
    QDir().mkpath(cartella);
    QFile impostazioni(cartella + QStringLiteral("/Quotalix.ini"));
    VERIFICA(impostazioni.open(QIODevice::WriteOnly));
    impostazioni.write("[COMMISSIONI]\r\npercentuale=0,19\r\nminimo=2,95\r\nmassimo=19\r\n"
                       "[TASSAZIONE]\r\naliquota=26\r\n");
    impostazioni.close();
    ImpostaCarattereProgramma();
    Dintorni dintorni;
    dintorni.CartellaFile = cartella.toStdString();
    dintorni.Formato = Formato;
    finestra = new frmMain(nullptr, dintorni);
    VERIFICA(finestra->CaricaFinestra());
    finestra->show();
    return 0;
}

// The first byte picks the option, the last two the field and the key; the
// bytes between are the four inputs' texts, separated by bytes of 0xFF.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    if (dimensione < 3) {
        return 0;
    }
    auto* lordo = finestra->findChild<QRadioButton*>(QStringLiteral("optLordo"));
    auto* netto = finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"));
    (dati[0] & 1 ? lordo : netto)->setChecked(true);

    std::array<QString, 4> testi;
    std::size_t campo = 0;
    for (std::size_t i = 1; i + 2 < dimensione && campo < testi.size(); ++i) {
        if (dati[i] == 0xFF) {
            ++campo;
        } else if (testi[campo].size() < 40) {
            testi[campo] += QLatin1Char(Alfabeto[dati[i] % (sizeof Alfabeto - 1)]);
        }
    }
    for (std::size_t i = 0; i < testi.size(); ++i) {
        Campo(Digitati[i])->setText(testi[i]);
    }

    AttendiRicerche();
    std::array<QString, NumeroCampiCalcolati> prima;
    for (std::size_t i = 0; i < NumeroCampiCalcolati; ++i) {
        prima[i] = Campo(Calcolati[i])->text();
    }
    QLineEdit* bersaglio = Campo(Digitati[dati[dimensione - 2] % 4]);
    bersaglio->setCursorPosition(dati[dimensione - 2] / 4 % 41);
    const std::uint8_t tasto = dati[dimensione - 1];
    if (tasto % 8 == 0) {
        Premi(bersaglio, Qt::Key_Backspace, QString());
    } else {
        const char carattere = Alfabeto[tasto % (sizeof Alfabeto - 1)];
        Premi(bersaglio, Qt::Key_unknown, QString(QLatin1Char(carattere)));
    }

    AttendiRicerche();

    const auto testo = [](const char* nome) { return Campo(nome)->text().toStdString(); };
    VERIFICA(testo("txtQuantitaVendita") == testo("txtQuantitaAcquisto"));
    const IngressiOperazione ingressi{testo("txtQuantitaAcquisto"), testo("txtPrezzoAcquisto"),
                                      testo("txtImportoObiettivo"), testo("txtQuantitaVendita"),
                                      testo("txtPrezzoVendita"),    lordo->isChecked()};
    const EsitoCalcolo intero = Operazione(finestra->Impostazioni(), Formato).Calcola(ingressi);
    VERIFICA(!intero.Interrotto);
    for (std::size_t i = 0; i < NumeroCampiCalcolati; ++i) {
        const QString atteso =
            intero.Testi[i] ? QString::fromStdString(*intero.Testi[i]) : prima[i];
        VERIFICA(Campo(Calcolati[i])->text() == atteso);
    }
    if (intero.ColoreLordo) {
        VERIFICA(Perdita(Campo("txtRisultatoLordo")) ==
                 (*intero.ColoreLordo == ColoreRisultato::Perdita));
    }
    if (intero.ColoreNetto) {
        VERIFICA(Perdita(Campo("txtRisultatoNetto")) ==
                 (*intero.ColoreNetto == ColoreRisultato::Perdita));
    }
    return 0;
}
