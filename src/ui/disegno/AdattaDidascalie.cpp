// SPDX-License-Identifier: GPL-3.0-or-later
#include "AdattaDidascalie.h"

#include "DisegnoRiquadri.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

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

// Text is laid out in fractions of a pixel; a caption that runs over its box
// by less than one is not seen as cut.
constexpr qreal tolleranza = 1;

bool Entra(const QWidget* controllo, const QFont& carattere) {
    const QFontMetricsF metrica(carattere);
    if (const auto* etichetta = qobject_cast<const QLabel*>(controllo)) {
        const QRectF spazio = etichetta->contentsRect();
        const int modo =
            int(etichetta->alignment()) | (etichetta->wordWrap() ? Qt::TextWordWrap : 0);
        const QRectF serve = metrica.boundingRect(spazio, modo, etichetta->text());
        return serve.width() <= spazio.width() + tolleranza &&
               serve.height() <= spazio.height() + tolleranza;
    }
    const QStyle* stile = controllo->style();
    if (const auto* opzione = qobject_cast<const QRadioButton*>(controllo)) {
        const int indicatore =
            stile->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, opzione) +
            stile->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, opzione);
        return indicatore + metrica.horizontalAdvance(Visibile(opzione->text())) <=
               opzione->width() + tolleranza;
    }
    if (const auto* pulsante = qobject_cast<const QPushButton*>(controllo)) {
        QStyleOptionButton opzioni;
        opzioni.initFrom(pulsante);
        const QRect spazio =
            stile->subElementRect(QStyle::SE_PushButtonContents, &opzioni, pulsante);
        return metrica.horizontalAdvance(Visibile(pulsante->text())) <= spazio.width() + tolleranza;
    }
    if (const auto* riquadro = qobject_cast<const QGroupBox*>(controllo)) {
        return metrica.horizontalAdvance(riquadro->title()) <=
               DisegnoRiquadri::SpazioDidascalia(riquadro) + tolleranza;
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
