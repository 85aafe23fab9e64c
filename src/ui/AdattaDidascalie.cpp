#include "AdattaDidascalie.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

constexpr double puntiMinimi = 6;
constexpr double passo = 0.25;

// The caption as drawn: an "&" marks the access key and is not shown.
QString Visibile(QString testo) {
    testo.replace(QLatin1String("&&"), QLatin1String("\x01"));
    testo.remove(QLatin1Char('&'));
    testo.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return testo;
}

bool Entra(const QWidget* controllo, const QFont& carattere) {
    const QFontMetrics metrica(carattere);
    if (const auto* etichetta = qobject_cast<const QLabel*>(controllo)) {
        const QRect spazio = etichetta->contentsRect();
        const int modo =
            int(etichetta->alignment()) | (etichetta->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect serve = metrica.boundingRect(spazio, modo, etichetta->text());
        return serve.width() <= spazio.width() && serve.height() <= spazio.height();
    }
    const QStyle* stile = controllo->style();
    if (const auto* opzione = qobject_cast<const QRadioButton*>(controllo)) {
        const int indicatore =
            stile->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, opzione) +
            stile->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, opzione);
        return indicatore + metrica.horizontalAdvance(Visibile(opzione->text())) <=
                   opzione->width() &&
               metrica.height() <= opzione->height();
    }
    if (const auto* pulsante = qobject_cast<const QPushButton*>(controllo)) {
        const int margini = 2 * stile->pixelMetric(QStyle::PM_ButtonMargin, nullptr, pulsante);
        return margini + metrica.horizontalAdvance(Visibile(pulsante->text())) <=
                   pulsante->width() &&
               metrica.height() <= pulsante->height();
    }
    if (const auto* riquadro = qobject_cast<const QGroupBox*>(controllo)) {
        return metrica.horizontalAdvance(riquadro->title()) + metrica.height() <= riquadro->width();
    }
    return true;
}

} // namespace

void AdattaDidascalie(QWidget* finestra) {
    for (QWidget* controllo : finestra->findChildren<QWidget*>()) {
        QFont carattere = controllo->font();
        const double punti = carattere.pointSizeF();
        if (punti <= 0) {
            continue;
        }
        double ridotti = punti;
        while (!Entra(controllo, carattere) && ridotti - passo >= puntiMinimi) {
            ridotti -= passo;
            carattere.setPointSizeF(ridotti);
        }
        if (ridotti != punti) {
            controllo->setFont(carattere);
        }
    }
}
