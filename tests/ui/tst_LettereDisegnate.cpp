// SPDX-License-Identifier: GPL-3.0-or-later
// Every letter of every text the windows and their messages show is drawn,
// accents included: each character has a glyph, in the font or in the one
// that stands in for it, and its ink lies within its own line, neither cut
// off by its box nor drawn into the line above.

#include "AmbienteProva.h"
#include "Avvio.h"
#include "Avvisi.h"
#include "Caratteri.h"
#include "CaricaImpostazioni.h"
#include "EtichettaLink.h"
#include "ListaTitoli.h"
#include "frmAbout.h"
#include "frmMain.h"

#include <QAbstractButton>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// What goes wrong with the letters of a text laid out in the font, wrapped
// at words as wide as the box when it wraps, and placed in the box by its
// vertical alignment when there is one: a glyph missing, a glyph's ink that
// runs into the ink of another line, or out of the box.
QStringList FuoriRiga(const QFont& carattere, QString testo, qreal larghezza = -1,
                      const QRectF& scatola = {}, Qt::Alignment allineamento = {}) {
    testo.replace(u'\n', QChar::LineSeparator);
    QTextLayout disposizione(testo, carattere);
    QTextOption opzione;
    opzione.setWrapMode(larghezza > 0 ? QTextOption::WordWrap : QTextOption::NoWrap);
    disposizione.setTextOption(opzione);
    disposizione.beginLayout();
    qreal alto = 0;
    for (QTextLine riga = disposizione.createLine(); riga.isValid();
         riga = disposizione.createLine()) {
        riga.setLineWidth(larghezza > 0 ? larghezza : 100000);
        riga.setPosition(QPointF(0, alto));
        alto += riga.height();
    }
    disposizione.endLayout();
    qreal scostamento = 0;
    if (allineamento & Qt::AlignVCenter) {
        scostamento = (scatola.height() - alto) / 2;
    } else if (allineamento & Qt::AlignBottom) {
        scostamento = scatola.height() - alto;
    }

    struct Inchiostro {
        int Riga;
        QRectF Rettangolo;
        QString Parole;
    };
    QList<Inchiostro> inchiostri;
    QStringList problemi;
    for (int n = 0; n < disposizione.lineCount(); ++n) {
        const QTextLine riga = disposizione.lineAt(n);
        const QString parole = testo.mid(riga.textStart(), riga.textLength());
        for (const QGlyphRun& corsa : riga.glyphRuns()) {
            const QRawFont grafia = corsa.rawFont();
            const QList<quint32> glifi = corsa.glyphIndexes();
            const QList<QPointF> posizioni = corsa.positions();
            for (qsizetype i = 0; i < glifi.size(); ++i) {
                if (glifi[i] == 0) {
                    problemi << QStringLiteral("%1: a glyph missing").arg(parole);
                    continue;
                }
                const QRectF inchiostro = grafia.boundingRect(glifi[i])
                                              .translated(posizioni[i])
                                              .translated(0, scostamento)
                                              .adjusted(0.5, 0.5, -0.5, -0.5);
                if (inchiostro.isValid()) {
                    inchiostri.append({n, inchiostro, parole});
                }
            }
        }
    }
    for (const Inchiostro& uno : inchiostri) {
        if (!scatola.isEmpty() && allineamento != Qt::Alignment() &&
            (uno.Rettangolo.top() < 0 || uno.Rettangolo.bottom() > scatola.height())) {
            problemi << QStringLiteral("%1: ink out of its box").arg(uno.Parole);
        }
        for (const Inchiostro& altro : inchiostri) {
            if (altro.Riga == uno.Riga + 1 && uno.Rettangolo.intersects(altro.Rettangolo)) {
                problemi << QStringLiteral("%1 / %2: ink into the other line")
                                .arg(uno.Parole, altro.Parole);
            }
        }
    }
    problemi.removeDuplicates();
    return problemi;
}

// Every text a window draws: captions, titles, fields, tooltips.
QStringList TestiFuoriRiga(const QWidget& finestra) {
    QStringList fuori;
    const auto esamina = [&](const QString& nome, const QFont& carattere, const QString& testo,
                             qreal larghezza = -1, const QRectF& scatola = {},
                             Qt::Alignment allineamento = {}) {
        for (const QString& problema :
             FuoriRiga(carattere, testo, larghezza, scatola, allineamento)) {
            fuori << nome + QStringLiteral(" — ") + problema;
        }
    };
    for (const QLabel* etichetta : finestra.findChildren<QLabel*>()) {
        esamina(etichetta->objectName(), etichetta->font(), etichetta->text(),
                etichetta->wordWrap() ? etichetta->contentsRect().width() : -1,
                etichetta->contentsRect(), etichetta->alignment() & Qt::AlignVertical_Mask);
    }
    for (const QAbstractButton* pulsante : finestra.findChildren<QAbstractButton*>()) {
        esamina(pulsante->objectName(), pulsante->font(), QString(pulsante->text()).remove(u'&'));
    }
    for (const QGroupBox* riquadro : finestra.findChildren<QGroupBox*>()) {
        esamina(riquadro->objectName(), riquadro->font(), riquadro->title());
    }
    for (const QLineEdit* campo : finestra.findChildren<QLineEdit*>()) {
        esamina(campo->objectName(), campo->font(), campo->text());
    }
    for (const QWidget* controllo : finestra.findChildren<QWidget*>()) {
        if (!controllo->toolTip().isEmpty()) {
            esamina(controllo->objectName() + QStringLiteral(" (tooltip)"), QApplication::font(),
                    controllo->toolTip());
        }
    }
    return fuori;
}

} // namespace

class tst_LettereDisegnate : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void finestre();
    void messaggi_data();
    void messaggi();
};

void tst_LettereDisegnate::initTestCase() {
    FissaFormato(QStringLiteral(","));
    CaricaTahoma();
    ImpostaCarattereProgramma();
}

// Both windows, the main one open on a trade with its ETF split.
void tst_LettereDisegnate::finestre() {
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    DigitaOperazione(*finestra, QStringLiteral("1000"), QStringLiteral("5,2"),
                     QStringLiteral("5,435"));
    finestra->findChild<EtichettaLink*>(QStringLiteral("lnkTassazione"))->Clic();
    Digita(Campo(*finestra, "txtNAVAcquisto"), QStringLiteral("5,1"));
    Digita(Campo(*finestra, "txtNAVVendita"), QStringLiteral("5,3"));
    const QStringList principale = TestiFuoriRiga(*finestra);
    QVERIFY2(principale.isEmpty(), qPrintable(principale.join(u'\n')));
    const frmAbout informazioni(finestra.get());
    QCOMPARE(TestiFuoriRiga(informazioni), QStringList());
}

void tst_LettereDisegnate::messaggi_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("primo avvio") << TestoPrimoAvvio(
        QStringLiteral("/home/utente/.config/quotalix/Quotalix.ini"));
    CreazioneListaTitoli lista;
    lista.Percorso = "/home/utente/.config/quotalix/listatitoli.txt";
    QTest::newRow("lista non aperta") << QString::fromStdString(AvvisoListaNonAperta(lista));
    lista.Creato = true;
    QTest::newRow("lista creata e non aperta")
        << QString::fromStdString(AvvisoListaNonAperta(lista));
    EsitoImpostazioni impostazioni;
    impostazioni.Percorso = "/home/utente/Quotalix.ini";
    impostazioni.FileTrovato = true;
    impostazioni.Problemi.push_back({"COMMISSIONI", "minimo", "2,95,1",
                                     "chiave ripetuta con valori diversi: non è chiaro quale "
                                     "valga"});
    QTest::newRow("impostazioni") << QString::fromStdString(impostazioni.Messaggio());
}

// Each message as its box draws it: the box's text in its font and width.
void tst_LettereDisegnate::messaggi() {
    QFETCH(QString, testo);
    const std::unique_ptr<QMessageBox> scatola =
        Avvisi::Prepara(nullptr, Avvisi::Tipo::Informazione, testo);
    scatola->show();
    QVERIFY(QTest::qWaitForWindowExposed(scatola.get()));
    const QLabel* etichetta = nullptr;
    for (const QLabel* figlia : scatola->findChildren<QLabel*>()) {
        if (figlia->text() == testo) {
            etichetta = figlia;
        }
    }
    QVERIFY(etichetta != nullptr);
    const QStringList problemi =
        FuoriRiga(etichetta->font(), testo, etichetta->contentsRect().width(),
                  etichetta->contentsRect(), etichetta->alignment() & Qt::AlignVertical_Mask);
    QVERIFY2(problemi.isEmpty(), qPrintable(problemi.join(u'\n')));
    scatola->close();
}

QTEST_MAIN(tst_LettereDisegnate)
#include "tst_LettereDisegnate.moc"
