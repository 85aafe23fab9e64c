// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmbienteProva.h"

#include "Caratteri.h"
#include "FormatoProva.h"
#include "Globale.h"
#include "frmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

QByteArray AmbienteProva::Impostazioni(const char* percentuale, const char* minimo,
                                       const char* massimo, const char* aliquota) {
    return QByteArray("[COMMISSIONI]\r\npercentuale=") + percentuale + "\r\nminimo=" + minimo +
           "\r\nmassimo=" + massimo + "\r\n[TASSAZIONE]\r\naliquota=" + aliquota + "\r\n";
}

AmbienteProva::AmbienteProva(const QByteArray& impostazioni) {
    QVERIFY(cartella_.isValid());
    CartellaFile = cartella_.path();
    ScriviFile(QStringLiteral("Quotalix.ini"), impostazioni);
}

AmbienteProva::~AmbienteProva() = default;

Dintorni AmbienteProva::Registratori() {
    Dintorni dintorni;
    dintorni.CartellaFile = CartellaFile.toStdString();
    dintorni.Formato = FormatoFissato();
    // The plugin is built beside the program, not beside the tests.
    dintorni.CartelleModuloQuotazioni = QStringList{QStringLiteral(QUOTALIX_CARTELLA_MODULO_PROVA)};
    dintorni.MostraAvviso = [this](QWidget* proprietario, Avvisi::Tipo tipo, const QString& titolo,
                                   const QString& testo) {
        Avvisi.append({proprietario, tipo, titolo, testo});
    };
    dintorni.ChiediConferma = [this](QWidget* proprietario, const QString& titolo,
                                     const QString& testo) {
        Domande.append({proprietario, titolo, testo});
        return RispostaDomande;
    };
    dintorni.CandidatiNellaFinestra = CandidatiNellaFinestra;
    dintorni.ScadenzaQuotazione = ScadenzaQuotazione;
    dintorni.ApriSulDesktop = [this](const QUrl& indirizzo) {
        Aperti.append(indirizzo);
        return DesktopApre;
    };
    dintorni.PrimaDiCreareListaTitoli = [this](const std::string& cartella) {
        if (PrimaDiCreareListaTitoli) {
            PrimaDiCreareListaTitoli(cartella);
        }
    };
    return dintorni;
}

void AmbienteProva::ScriviFile(const QString& nome, const QByteArray& contenuto) const {
    QFile file(cartella_.filePath(nome));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(contenuto), contenuto.size());
}

std::unique_ptr<frmMain> AmbienteProva::Finestra() {
    ImpostaCarattereProgramma();
    auto finestra = std::make_unique<frmMain>(nullptr, Registratori());
    if (!finestra->CaricaFinestra()) {
        qWarning("the start-up refused the settings of the test");
        return nullptr;
    }
    finestra->show();
    finestra->activateWindow();
    if (!QTest::qWaitForWindowActive(finestra.get())) {
        qWarning("the main window did not become active");
    }
    return finestra;
}

QLineEdit* Campo(const QWidget& finestra, const char* nome) {
    auto* campo = finestra.findChild<QLineEdit*>(QString::fromLatin1(nome));
    if (campo == nullptr) {
        qFatal("no field %s", nome);
    }
    return campo;
}

QStringList VociMenu(const QMenu& menu) {
    QStringList voci;
    for (const QAction* azione : menu.actions()) {
        if (!azione->isSeparator()) {
            voci << azione->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return voci;
}

void Digita(QLineEdit* campo, const QString& testo) {
    campo->selectAll();
    if (testo.isEmpty()) {
        QTest::keyClick(campo, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(campo, testo);
}

bool AttendiRicerca(const frmMain& finestra, int millisecondi) {
    if (!finestra.RicercaInAttesa()) {
        return true;
    }
    QSignalSpy fine(&finestra, &frmMain::ricercaFinita);
    return fine.wait(millisecondi);
}

bool AttendiCalcolo(const frmMain& finestra, int millisecondi) {
    if (!finestra.RicercheInCorso()) {
        return true;
    }
    QSignalSpy fine(&finestra, &frmMain::ricercheConcluse);
    return fine.wait(millisecondi);
}

void GiroDelCiclo() {
    QCoreApplication::processEvents();
}

void DigitaOperazione(const QWidget& finestra, const QString& quantita, const QString& acquisto,
                      const QString& vendita) {
    Digita(Campo(finestra, "txtQuantitaAcquisto"), quantita);
    Digita(Campo(finestra, "txtPrezzoAcquisto"), acquisto);
    Digita(Campo(finestra, "txtPrezzoVendita"), vendita);
}

void ApriPannelloETF(QWidget& finestra) {
    // An access key reaches the active window only.
    finestra.activateWindow();
    if (!QTest::qWaitForWindowActive(&finestra)) {
        qWarning("the main window did not become active");
    }
    DigitaOperazione(finestra, QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("12"));
    QTest::keyClick(finestra.windowHandle(), Qt::Key_T, Qt::AltModifier);
    if (!QTest::qWaitFor([&finestra] { return Campo(finestra, "txtNAVAcquisto")->isVisible(); })) {
        qWarning("the ETF panel did not open");
    }
}

QMap<QString, QString> Testi(const QWidget& finestra) {
    QMap<QString, QString> testi;
    for (const char* nome : TuttiICampi) {
        testi.insert(QString::fromLatin1(nome), Campo(finestra, nome)->text());
    }
    return testi;
}

QMap<QString, QString> CampiVuoti() {
    QMap<QString, QString> campi;
    for (const char* nome : TuttiICampi) {
        campi.insert(QString::fromLatin1(nome), QString());
    }
    return campi;
}
