// SPDX-License-Identifier: GPL-3.0-or-later
// Ten thousand seeded random keystrokes into the real window's number
// fields, with clicks on the target options, the spin arrows and the ETF
// panel in between. After every one: no field the program writes shows
// "nan" or "inf", each of them is empty or a number in the user's format, the
// result colours agree with their figures, and the window still answers.

#include "AmbienteProva.h"
#include "FormatoProva.h"
#include "Numeri.h"
#include "UpDown.h"
#include "frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int Tasti = 10000;
constexpr quint32 Seme = 20240615;

const char* const CampiDigitati[] = {"txtQuantitaAcquisto", "txtPrezzoAcquisto",
                                     "txtImportoObiettivo", "txtPrezzoVendita",
                                     "txtNAVAcquisto",      "txtNAVVendita"};

// The fields only the program writes; the last three carry a "%".
const char* const CampiScritti[] = {"txtCommissioniAcquisto",
                                    "txtControvaloreAcquisto",
                                    "txtValoreParita",
                                    "txtPrezzoObiettivo",
                                    "txtCommissioniVendita",
                                    "txtControvaloreVendita",
                                    "txtRisultatoLordo",
                                    "txtTassazione",
                                    "txtRisultatoNetto",
                                    "txtTassazioneRedditiCapitali",
                                    "txtTassazioneRedditiDiversi",
                                    "txtRisultatoLordoPerc",
                                    "txtRisultatoNettoPerc",
                                    "txtRisultatoAssolutoPerc"};
constexpr std::size_t PrimoPercentuale = 11;

// Numbers typed a key at a time, over what the field holds or after it:
// ordinary figures, negatives, and the edges of binary64.
const char* const Numeri[] = {"100",       "5",
                              "7,5",       "0.25",
                              "1000",      "9.91",
                              "10,59",     "2",
                              "50",        "0,001",
                              "-3",        "-0,001",
                              "-0",        "0",
                              "1e308",     "-1e308",
                              "1.797e308", "1.7976931348623157e308",
                              "1e309",     "4.9e-324",
                              "1e-320",    "123456789012345678901234567890",
                              "1e15",      "999999999999999",
                              "0,0001"};

const char Lettere[] = "abcdefghijklmnopqrstuvwxyzAEINF";
const char Segni[] = "%/*#'= ";

QString Descrizione(const QWidget& finestra) {
    QStringList testi;
    for (const char* nome : CampiDigitati) {
        testi << QStringLiteral("%1=«%2»").arg(QLatin1String(nome), Campo(finestra, nome)->text());
    }
    return testi.join(u' ');
}

} // namespace

class tst_TastiCasuali : public ProvaNeiDueFormati {
    Q_OBJECT

  private slots:
    void diecimilaTasti();

  private:
    // Every rule that must hold after any keystroke or click; "" when all do.
    static QString Violazione(const frmMain& finestra);
};

QString tst_TastiCasuali::Violazione(const frmMain& finestra) {
    for (std::size_t i = 0; i < std::size(CampiScritti); ++i) {
        const QString testo = Campo(finestra, CampiScritti[i])->text();
        if (testo.contains(QLatin1String("nan"), Qt::CaseInsensitive) ||
            testo.contains(QLatin1String("inf"), Qt::CaseInsensitive)) {
            return QStringLiteral("%1 shows «%2»").arg(QLatin1String(CampiScritti[i]), testo);
        }
        if (testo.isEmpty()) {
            continue;
        }
        QString numero = testo;
        if (i >= PrimoPercentuale) {
            if (!numero.endsWith(u'%')) {
                return QStringLiteral("%1 shows «%2» without its %")
                    .arg(QLatin1String(CampiScritti[i]), testo);
            }
            numero.chop(1);
        }
        if (!TestoInNumero(numero.toStdString(), FormatoFissato())) {
            return QStringLiteral("%1 shows «%2», which is no number")
                .arg(QLatin1String(CampiScritti[i]), testo);
        }
    }
    if (Campo(finestra, "txtQuantitaVendita")->text() !=
        Campo(finestra, "txtQuantitaAcquisto")->text()) {
        return QStringLiteral("the sale quantity is not the purchase quantity");
    }
    // Green with black text from 0 up, red with white text below 0.
    for (const char* nome : {"txtRisultatoLordo", "txtRisultatoNetto"}) {
        const QLineEdit* campo = Campo(finestra, nome);
        const auto valore = TestoInNumero(campo->text().toStdString(), FormatoFissato());
        if (!valore) {
            continue;
        }
        const QPalette tavolozza = campo->palette();
        const bool perdita = *valore < 0;
        if (tavolozza.color(QPalette::Base) != (perdita ? QColor(255, 0, 0) : QColor(0, 255, 0)) ||
            tavolozza.color(QPalette::Text) !=
                (perdita ? QColor(255, 255, 255) : QColor(0, 0, 0))) {
            return QStringLiteral("%1 shows «%2» in %3 on %4")
                .arg(QLatin1String(nome), campo->text(), tavolozza.color(QPalette::Text).name(),
                     tavolozza.color(QPalette::Base).name());
        }
    }
    return {};
}

void tst_TastiCasuali::diecimilaTasti() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    auto* updown = finestra->findChild<UpDown*>(QStringLiteral("spnPassoPrezzo"));
    const QList<QPair<QString, QWidget*>> bottoni = {
        {QStringLiteral("Lordo"), finestra->findChild<QRadioButton*>(QStringLiteral("optLordo"))},
        {QStringLiteral("Netto"), finestra->findChild<QRadioButton*>(QStringLiteral("optNetto"))},
        {QStringLiteral("the upper arrow"), updown->FrecciaSu()},
        {QStringLiteral("the lower arrow"), updown->FrecciaGiu()},
        {QStringLiteral("Tassazione"),
         finestra->findChild<QLabel*>(QStringLiteral("lnkTassazione"))},
        // Twice: the split needs the panel open and both NAV fields numbers.
        {QStringLiteral("Calcola"),
         finestra->findChild<QPushButton*>(QStringLiteral("btnCalcolaETF"))},
        {QStringLiteral("Calcola"),
         finestra->findChild<QPushButton*>(QStringLiteral("btnCalcolaETF"))},
        {QStringLiteral("Chiudi"),
         finestra->findChild<QPushButton*>(QStringLiteral("btnChiudiETF"))},
    };
    QLineEdit* prezzoAcquisto = Campo(*finestra, "txtPrezzoAcquisto");
    QLineEdit* prezzoVendita = Campo(*finestra, "txtPrezzoVendita");
    ContaDipinti conta(finestra.get());

    QRandomGenerator caso(Seme);
    int tasti = 0;
    int clic = 0;
    // How often the walk reached the states worth checking.
    int conRisultati = 0;
    int conSuddivisione = 0;

    // One keystroke, then every rule checked.
    const auto premi = [&](QLineEdit* campo, Qt::Key tasto, char carattere) {
        const QString azione = tasto == Qt::Key_Backspace
                                   ? QStringLiteral("Backspace in %1").arg(campo->objectName())
                                   : QStringLiteral("«%1» in %2")
                                         .arg(QChar::fromLatin1(carattere))
                                         .arg(campo->objectName());
        if (tasto == Qt::Key_Backspace) {
            QTest::keyClick(campo, tasto);
        } else {
            QTest::keyClick(campo, carattere);
        }
        ++tasti;
        const QString violazione = Violazione(*finestra);
        QVERIFY2(violazione.isEmpty(),
                 qPrintable(QStringLiteral("keystroke %1, %2: %3; %4")
                                .arg(tasti)
                                .arg(azione, violazione, Descrizione(*finestra))));
    };

    QLineEdit* campo = Campo(*finestra, CampiDigitati[0]);
    int azioni = 0;
    while (tasti < Tasti) {
        ++azioni;
        const int tipo = static_cast<int>(caso.bounded(100));
        if (tipo < 6) {
            // A click between the keystrokes. An arrow steps a sale price that
            // is a number, or starts from the purchase price's text.
            const auto& [nome, bottone] = bottoni.at(caso.bounded(qsizetype(bottoni.size())));
            const QString acquisto = prezzoAcquisto->text();
            QTest::mouseClick(bottone, Qt::LeftButton);
            ++clic;
            const QString vendita = prezzoVendita->text();
            if (nome.endsWith(QLatin1String("arrow"))) {
                QVERIFY2(TestoNumerico(vendita.toStdString(), FormatoFissato()) ||
                             vendita == acquisto,
                         qPrintable(QStringLiteral("after a click on %1 the sale price is «%2»")
                                        .arg(nome, vendita)));
            }
            const QString violazione = Violazione(*finestra);
            QVERIFY2(violazione.isEmpty(),
                     qPrintable(QStringLiteral("click on %1: %2; %3")
                                    .arg(nome, violazione, Descrizione(*finestra))));
        } else {
            if (caso.bounded(6) == 0) {
                campo = Campo(*finestra, CampiDigitati[caso.bounded(6)]);
            }
            if (tipo < 40) {
                premi(campo, Qt::Key_unknown, char('0' + caso.bounded(10)));
            } else if (tipo < 47) {
                premi(campo, Qt::Key_unknown, caso.bounded(2) == 0 ? '.' : ',');
            } else if (tipo < 49) {
                premi(campo, Qt::Key_unknown, 'e');
            } else if (tipo < 52) {
                premi(campo, Qt::Key_unknown, caso.bounded(2) == 0 ? '-' : '+');
            } else if (tipo < 55) {
                premi(campo, Qt::Key_unknown, Lettere[caso.bounded(quint32(sizeof Lettere - 1))]);
            } else if (tipo < 57) {
                premi(campo, Qt::Key_unknown, Segni[caso.bounded(quint32(sizeof Segni - 1))]);
            } else if (tipo < 69) {
                premi(campo, Qt::Key_Backspace, 0);
            } else if (tipo < 74) {
                campo->selectAll();
                premi(campo, Qt::Key_Backspace, 0);
            } else {
                // A whole number, over the field's text or after it.
                if (tipo < 90) {
                    campo->selectAll();
                }
                for (const char* c = Numeri[caso.bounded(quint32(std::size(Numeri)))]; *c; ++c) {
                    premi(campo, Qt::Key_unknown, *c);
                }
            }
        }
        if (QTest::currentTestFailed()) {
            return;
        }
        bool commercio = true;
        for (const char* nome : {"txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtPrezzoVendita"}) {
            commercio = commercio && TestoNumerico(Campo(*finestra, nome)->text().toStdString(),
                                                   FormatoFissato());
        }
        conRisultati += commercio;
        conSuddivisione += !Campo(*finestra, "txtTassazioneRedditiCapitali")->text().isEmpty();

        // Still answering: a queued call runs and a requested paint comes.
        if (azioni % 250 == 0) {
            bool eseguita = false;
            QMetaObject::invokeMethod(
                finestra.get(), [&eseguita] { eseguita = true; }, Qt::QueuedConnection);
            const int dipinti = conta.Dipinti;
            finestra->update();
            QTRY_VERIFY(eseguita);
            QTRY_VERIFY(conta.Dipinti > dipinti);
        }
    }
    QVERIFY(finestra->isVisible());
    QVERIFY(ambiente.Avvisi.isEmpty());
    qInfo("%d keystrokes and %d clicks; of the %d steps, %d left a whole trade typed and %d an "
          "ETF split on screen",
          tasti, clic, azioni, conRisultati, conSuddivisione);
    // A walk that seldom reaches a whole trade would check little.
    QVERIFY2(conRisultati >= 400, qPrintable(QString::number(conRisultati)));
    QVERIFY2(conSuddivisione >= 50, qPrintable(QString::number(conSuddivisione)));
}

QTEST_MAIN(tst_TastiCasuali)
#include "tst_TastiCasuali.moc"
