// SPDX-License-Identifier: GPL-3.0-or-later
// The About window, opened from the real main window's button.

#include "AmbienteProva.h"
#include "EtichettaLink.h"
#include "VersioneProgramma.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

QByteArray TariffaComune() {
    return AmbienteProva::Impostazioni("0,19", "2,95", "19", "26");
}

struct Apertura {
    bool Aperta = false;
    bool Chiusa = false; // closed by the action, not by the safety net
    QPointer<frmAbout> Finestra;
};

// Clicks "Informazioni su ..." and, once the modal window is up, runs the
// action on it. Should the window stay open, it is closed after a while so
// the test fails instead of hanging.
Apertura ConInformazioni(frmMain& principale, const std::function<void(frmAbout&)>& azione) {
    Apertura apertura;
    QTimer::singleShot(0, [&] {
        auto* finestra = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        if (finestra == nullptr) {
            return;
        }
        apertura.Aperta = true;
        apertura.Finestra = finestra;
        QTimer::singleShot(5000, finestra, [finestra] { finestra->done(QDialog::Rejected); });
        azione(*finestra);
    });
    QTest::mouseClick(principale.findChild<QPushButton*>(QStringLiteral("btnAbout")),
                      Qt::LeftButton);
    apertura.Chiusa = QApplication::activeModalWidget() == nullptr;
    return apertura;
}

QString Testo(const frmAbout& finestra, const char* nome) {
    return finestra.findChild<QLabel*>(QString::fromLatin1(nome))->text();
}

QPushButton* Ok(const frmAbout& finestra) {
    return finestra.findChild<QPushButton*>(QStringLiteral("cmdOK"));
}

} // namespace

class tst_frmAbout : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void testiEAspetto();
    void stessiTestiAllaSecondaApertura();
    void chiusura_data();
    void chiusura();
    void collegamenti();
    void finestraPrincipaleBloccata();

  private:
    std::unique_ptr<AmbienteProva> ambiente_;
    std::unique_ptr<frmMain> principale_;
};

void tst_frmAbout::init() {
    FissaFormato(QStringLiteral(","));
    ambiente_ = std::make_unique<AmbienteProva>(TariffaComune());
    principale_ = ambiente_->Finestra();
    QVERIFY(principale_);
}

void tst_frmAbout::cleanup() {
    principale_.reset();
    ambiente_.reset();
}

void tst_frmAbout::testiEAspetto() {
    QMap<QString, QString> testi;
    QWidget* proprietario = nullptr;
    bool modale = false;
    QStringList prendonoIlFuoco;
    bool predefinito = false;
    Qt::WindowFlags bandiere;
    QSize misura;
    QList<QColor> colori;
    QList<Qt::CursorShape> cursori;
    Qt::Alignment allineamento;
    qreal puntiTitolo = 0;
    const Apertura apertura = ConInformazioni(*principale_, [&](frmAbout& finestra) {
        testi["caption"] = finestra.windowTitle();
        for (const char* nome :
             {"lblTitle", "lblVersion", "lnkSito", "lblDescription", "lblDisclaimer", "lnkPosta"}) {
            testi[QString::fromLatin1(nome)] = Testo(finestra, nome);
        }
        proprietario = finestra.parentWidget();
        modale = finestra.isModal();
        for (const QWidget* figlio : finestra.findChildren<QWidget*>()) {
            if (figlio->focusPolicy() != Qt::NoFocus) {
                prendonoIlFuoco << figlio->objectName();
            }
        }
        predefinito = Ok(finestra)->isDefault();
        bandiere = finestra.windowFlags();
        misura = finestra.size();
        for (const char* nome : {"lnkSito", "lnkPosta"}) {
            const auto* link = finestra.findChild<EtichettaLink*>(QString::fromLatin1(nome));
            colori << link->palette().color(QPalette::WindowText);
            cursori << link->cursor().shape();
            QVERIFY(link->font().underline());
        }
        allineamento = finestra.findChild<QLabel*>(QStringLiteral("lnkPosta"))->alignment();
        puntiTitolo = finestra.findChild<QLabel*>(QStringLiteral("lblTitle"))->font().pointSizeF();
        QTest::keyClick(&finestra, Qt::Key_Escape);
    });
    QVERIFY(apertura.Aperta);
    QVERIFY(apertura.Chiusa);

    QCOMPARE(testi["caption"], QStringLiteral("Informazioni su Quotalix"));
    QCOMPARE(testi["lblTitle"], QStringLiteral("Quotalix"));
    QCOMPARE(testi["lblVersion"],
             QStringLiteral("Versione %1").arg(QLatin1String(Globale::VersioneTesto)));
    QCOMPARE(testi["lnkSito"], QStringLiteral("https://quotalix.example.org"));
    QCOMPARE(testi["lnkPosta"], QStringLiteral("info@quotalix.example.org"));
    QCOMPARE(testi["lblDescription"],
             QStringLiteral("Il presente programma calcola il profitto o la perdita derivanti da "
                            "un operazione di compravendita titoli; se il titolo in questione è "
                            "un ETF permette di calcolare la scomposizione dell'imposta da "
                            "pagare"));
    QCOMPARE(testi["lblDescription"].size(), 203);
    QCOMPARE(testi["lblDisclaimer"],
             QStringLiteral("Per segnalazione di anomalie, suggerimenti o insulti vi prego di "
                            "contattarmi al seguente indirizzo e-mail:"));
    QCOMPARE(proprietario, principale_.get());
    QVERIFY(modale);
    QCOMPARE(prendonoIlFuoco, (QStringList{"lnkSito", "lnkPosta", "cmdOK"}));
    QVERIFY(predefinito);
    QVERIFY(bandiere.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!bandiere.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!bandiere.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!bandiere.testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(misura, QSize(382, 230));
    QCOMPARE(colori, (QList<QColor>{QColor(0, 0, 255), QColor(0, 0, 255)}));
    QCOMPARE(cursori, (QList<Qt::CursorShape>{Qt::PointingHandCursor, Qt::PointingHandCursor}));
    QCOMPARE(allineamento & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(puntiTitolo, 15.75);
}

// Each opening builds the window afresh; nothing survives the last one.
void tst_frmAbout::stessiTestiAllaSecondaApertura() {
    QStringList testi;
    auto leggi = [&](frmAbout& finestra) {
        testi << finestra.windowTitle() << Testo(finestra, "lblTitle")
              << Testo(finestra, "lblVersion");
        QTest::keyClick(&finestra, Qt::Key_Return);
    };
    const Apertura prima = ConInformazioni(*principale_, leggi);
    QVERIFY(prima.Chiusa);
    QVERIFY(prima.Finestra.isNull());
    const Apertura seconda = ConInformazioni(*principale_, leggi);
    QVERIFY(seconda.Chiusa);
    const QStringList attese{
        "Informazioni su Quotalix", "Quotalix",
        QStringLiteral("Versione %1").arg(QLatin1String(Globale::VersioneTesto))};
    QCOMPARE(testi, attese + attese);
}

void tst_frmAbout::chiusura_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("Invio") << 0;
    QTest::newRow("Invio del tastierino") << 1;
    QTest::newRow("Esc") << 2;
    QTest::newRow("clic su OK") << 3;
    QTest::newRow("pulsante di chiusura") << 4;
}

void tst_frmAbout::chiusura() {
    QFETCH(int, modo);
    const Apertura apertura = ConInformazioni(*principale_, [modo](frmAbout& finestra) {
        switch (modo) {
        case 0:
            QTest::keyClick(&finestra, Qt::Key_Return);
            break;
        case 1:
            QTest::keyClick(&finestra, Qt::Key_Enter, Qt::KeypadModifier);
            break;
        case 2:
            QTest::keyClick(&finestra, Qt::Key_Escape);
            break;
        case 3:
            QTest::mouseClick(Ok(finestra), Qt::LeftButton);
            break;
        default:
            finestra.close();
        }
    });
    QVERIFY(apertura.Aperta);
    QVERIFY(apertura.Chiusa);
    QVERIFY(apertura.Finestra.isNull());
    QVERIFY(ambiente_->Aperti.isEmpty());
}

// Each link asks the desktop to open what its label shows, the e-mail
// address as a "mailto:" address, as often as it is clicked.
void tst_frmAbout::collegamenti() {
    const Apertura apertura = ConInformazioni(*principale_, [](frmAbout& finestra) {
        auto* sito = finestra.findChild<EtichettaLink*>(QStringLiteral("lnkSito"));
        auto* posta = finestra.findChild<EtichettaLink*>(QStringLiteral("lnkPosta"));
        QTest::mouseClick(sito, Qt::LeftButton);
        QTest::mouseClick(posta, Qt::LeftButton);
        QTest::mouseClick(sito, Qt::LeftButton);
        // Pressed on the link but let go elsewhere: no click.
        QTest::mousePress(posta, Qt::LeftButton);
        QTest::mouseRelease(posta, Qt::LeftButton, {}, QPoint(-5, -5));
        QTest::keyClick(&finestra, Qt::Key_Escape);
    });
    QVERIFY(apertura.Chiusa);
    QStringList aperti;
    for (const QUrl& indirizzo : ambiente_->Aperti) {
        aperti << indirizzo.toString();
    }
    QCOMPARE(aperti,
             (QStringList{"https://quotalix.example.org", "mailto:info@quotalix.example.org",
                          "https://quotalix.example.org"}));
}

// Input reaches the main window through the window system, which holds it
// back while the About window is open.
void tst_frmAbout::finestraPrincipaleBloccata() {
    QLineEdit* quantita = Campo(*principale_, "txtQuantitaAcquisto");
    Digita(quantita, QStringLiteral("100"));
    Digita(Campo(*principale_, "txtPrezzoAcquisto"), QStringLiteral("10"));
    Digita(Campo(*principale_, "txtPrezzoVendita"), QStringLiteral("11"));
    quantita->setFocus();
    QWindow* principale = principale_->windowHandle();
    const int altezza = principale_->height();

    const Apertura apertura = ConInformazioni(*principale_, [&](frmAbout& finestra) {
        // "Tassazione" would open the ETF panel; the key would enter the field.
        const QWidget* tassazione =
            principale_->findChild<QWidget*>(QStringLiteral("lnkTassazione"));
        const QPoint punto = tassazione->mapTo(principale_.get(), QPoint(10, 8));
        QTest::mouseClick(principale, Qt::LeftButton, {}, punto);
        QTest::keyClick(principale, Qt::Key_7);
        QTest::keyClick(&finestra, Qt::Key_Escape);
    });
    QVERIFY(apertura.Chiusa);
    QCOMPARE(principale_->height(), altezza);
    QCOMPARE(quantita->text(), QStringLiteral("100"));

    // The same click and key once the window has closed do reach it.
    const QWidget* tassazione = principale_->findChild<QWidget*>(QStringLiteral("lnkTassazione"));
    QTest::mouseClick(principale, Qt::LeftButton, {},
                      tassazione->mapTo(principale_.get(), QPoint(10, 8)));
    QVERIFY(principale_->height() > altezza);
}

QTEST_MAIN(tst_frmAbout)
#include "tst_frmAbout.moc"
