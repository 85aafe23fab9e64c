// SPDX-License-Identifier: GPL-3.0-or-later
#include "DisegnoRiquadri.h"

#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QPaintEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegion>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

#include <algorithm>
#include <cmath>

namespace {

// The caption stands this far in from the frame's left edge, and the line
// stops this far short of it on either side.
constexpr int rientro = 8;
constexpr int distacco = 2;

// The options the group box itself would hand its style.
QStyleOptionGroupBox OpzioniRiquadro(const QGroupBox* riquadro) {
    QStyleOptionGroupBox opzioni;
    opzioni.initFrom(riquadro);
    opzioni.text = riquadro->title();
    opzioni.lineWidth = 1;
    opzioni.midLineWidth = 0;
    opzioni.textAlignment = riquadro->alignment();
    opzioni.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    opzioni.features = riquadro->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return opzioni;
}

QStyleOptionFrame OpzioniCornice(const QStyleOptionGroupBox& riquadro, const QRect& cornice) {
    QStyleOptionFrame opzioni;
    opzioni.QStyleOption::operator=(riquadro);
    opzioni.features = riquadro.features;
    opzioni.lineWidth = riquadro.lineWidth;
    opzioni.midLineWidth = riquadro.midLineWidth;
    opzioni.rect = cornice;
    return opzioni;
}

bool RigheUguali(const QImage& immagine, int a, int b) {
    const auto* rigaA = immagine.constScanLine(a);
    const auto* rigaB = immagine.constScanLine(b);
    return std::equal(rigaA, rigaA + immagine.bytesPerLine(), rigaB);
}

// The bytes of a value as hexadecimal digits, each byte's low digit first,
// as the pixmap cache's keys for files write them.
template <class T> QString CifreEsadecimali(T valore) {
    static constexpr char cifre[] = "0123456789abcdef";
    QString testo;
    const auto* byte = reinterpret_cast<const unsigned char*>(&valore);
    for (std::size_t i = 0; i < sizeof valore; ++i) {
        testo += QLatin1Char(cifre[byte[i] & 0xf]);
        testo += QLatin1Char(cifre[byte[i] >> 4]);
    }
    return testo;
}

// Fusion draws a frame by stretching a picture from Qt's own resources, and
// loads it as QPixmap does any file: asking every image-format plugin
// whether it reads the picture first, which loads them all (and their
// libraries) before the first frame, though the picture is a PNG that Qt
// reads by itself. Read here with Qt's own PNG reader and put in the pixmap
// cache under the key QPixmap looks for, the picture is found there. Should a
// later Qt name the picture or the key otherwise, the style loads it as
// before: the frame is the same either way.
void PreparaImmagineCornice() {
    const QString percorso =
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QFileInfo file(percorso);
    if (!file.exists()) {
        return;
    }
    QImageReader lettore(percorso, "png");
    lettore.setAutoDetectImageFormat(false);
    const QImage immagine = lettore.read();
    if (immagine.isNull()) {
        return;
    }
    constexpr uint tipoPixmap = 0; // a pixmap, not a bitmap
    const QString chiave = QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
                           CifreEsadecimali(uint(file.lastModified().toSecsSinceEpoch())) +
                           CifreEsadecimali(quint64(file.size())) + CifreEsadecimali(tipoPixmap);
    QPixmap immagineCornice;
    if (!QPixmapCache::find(chiave, &immagineCornice)) {
        QPixmapCache::insert(chiave, QPixmap::fromImage(immagine));
    }
}

} // namespace

DisegnoRiquadri::DisegnoRiquadri(QWidget* finestra) : QObject(finestra) {
    PreparaImmagineCornice();
    for (QGroupBox* riquadro : finestra->findChildren<QGroupBox*>()) {
        riquadro->installEventFilter(this);
    }
}

int DisegnoRiquadri::SpazioDidascalia(const QGroupBox* riquadro) {
    return qMax(0, riquadro->width() - 2 * rientro);
}

QRect DisegnoRiquadri::Didascalia(const QGroupBox* riquadro) {
    if (riquadro->title().isEmpty()) {
        return {};
    }
    const QFontMetrics metrica = riquadro->fontMetrics();
    const int larghezza = metrica.size(Qt::TextShowMnemonic, riquadro->title()).width();
    return {rientro, 0, qMin(larghezza, SpazioDidascalia(riquadro)), metrica.height()};
}

int DisegnoRiquadri::LineaSuperiore(const QGroupBox* riquadro) {
    return Didascalia(riquadro).height() / 2;
}

bool DisegnoRiquadri::eventFilter(QObject* oggetto, QEvent* evento) {
    // While a frame is being destroyed it is a group box no more.
    auto* riquadro = qobject_cast<QGroupBox*>(oggetto);
    if (riquadro == nullptr) {
        return false;
    }
    switch (evento->type()) {
    case QEvent::Paint:
        Disegna(riquadro, static_cast<QPaintEvent*>(evento)->region());
        return true;
    case QEvent::StyleChange:
    case QEvent::FontChange:
    case QEvent::Resize:
        misure_.remove(riquadro);
        break;
    default:
        break;
    }
    return false;
}

// Below the rows where the style's top edge ends, the frame is drawn just as
// the style draws it, to the pixel. Above them it is drawn again from a
// rectangle raised until its line falls on the caption's middle, so the sides
// run up to it; the caption breaks the line and what lies above it, and
// below the line the frame's inside goes on under the caption.
//
// A repaint of a field inside the frame reaches only part of it: each of the
// three drawings is skipped where the region does not touch what it may
// draw, which changes no pixel and spares laying the caption out again.
void DisegnoRiquadri::Disegna(QGroupBox* riquadro, const QRegion& regione) {
    const Misura misura = Misurata(riquadro);
    const QStyleOptionGroupBox opzioni = OpzioniRiquadro(riquadro);
    const QStyle* stile = riquadro->style();
    const QRect tutto = riquadro->rect();
    // LineaSuperiore, from the caption's height alone.
    const int altezzaDidascalia =
        riquadro->title().isEmpty() ? 0 : riquadro->fontMetrics().height();
    const int linea = altezzaDidascalia / 2;

    // Both drawings run straight below this row: the style's own from where
    // its top edge ends, the moved one as many rows from its own line.
    const int spostamento = misura.Linea - linea;
    const int giunta = qMax(misura.Regolare, misura.Regolare - spostamento);

    // A style painter, as the group box's own: it draws pictures smoothly
    // scaled, and the frame's is stretched.
    QStylePainter pittore(riquadro);
    const QRect sotto(0, giunta, tutto.width(), tutto.height() - giunta);
    QStyleOptionFrame cornice = OpzioniCornice(opzioni, misura.Cornice);
    if (regione.intersects(sotto)) {
        pittore.setClipRect(sotto);
        stile->drawPrimitive(QStyle::PE_FrameGroupBox, &cornice, &pittore, riquadro);
    }

    // The band above the row, and the caption's line with two rows to
    // spare for any ink below it.
    if (!regione.intersects(QRect(0, 0, tutto.width(), qMax(giunta, altezzaDidascalia + 2)))) {
        return;
    }
    const QRect didascalia = Didascalia(riquadro);
    QRegion sopra(0, 0, tutto.width(), giunta);
    if (!didascalia.isEmpty()) {
        QRect varco = didascalia.adjusted(-distacco, 0, distacco, 0);
        varco.setBottom(linea + misura.Spessore - 1);
        sopra -= varco;
    }
    pittore.setClipRegion(sopra);
    cornice.rect.setTop(misura.Cornice.top() - spostamento);
    stile->drawPrimitive(QStyle::PE_FrameGroupBox, &cornice, &pittore, riquadro);
    pittore.setClipping(false);

    if (didascalia.isEmpty()) {
        return;
    }
    int allineamento = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    if (!stile->styleHint(QStyle::SH_UnderlineShortcut, &opzioni, riquadro)) {
        allineamento |= Qt::TextHideMnemonic;
    }
    stile->drawItemText(&pittore, didascalia, allineamento, riquadro->palette(),
                        riquadro->isEnabled(), riquadro->title(), QPalette::WindowText);
}

// Measured down the middle of the frame as the style draws it for the group
// box, in the screen's pixels, rather than assumed. The rows are then
// rounded outwards to the layout's pixels, which the clipping works in.
DisegnoRiquadri::Misura DisegnoRiquadri::Misurata(QGroupBox* riquadro) {
    const qreal densita = riquadro->devicePixelRatioF();
    const auto trovata = misure_.constFind(riquadro);
    if (trovata != misure_.cend() && trovata->Densita == densita) {
        return *trovata;
    }
    const QStyleOptionGroupBox opzioni = OpzioniRiquadro(riquadro);
    Misura misura;
    misura.Densita = densita;
    misura.Cornice = riquadro->style()->subControlRect(QStyle::CC_GroupBox, &opzioni,
                                                       QStyle::SC_GroupBoxFrame, riquadro);

    QImage prova((QSizeF(riquadro->size()) * densita).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    if (prova.isNull()) {
        misure_.insert(riquadro, misura);
        return misura;
    }
    prova.setDevicePixelRatio(densita);
    prova.fill(Qt::transparent);
    {
        QStylePainter pittore(&prova, riquadro);
        const QStyleOptionFrame cornice = OpzioniCornice(opzioni, misura.Cornice);
        riquadro->style()->drawPrimitive(QStyle::PE_FrameGroupBox, &cornice, &pittore, riquadro);
    }
    const int x = prova.width() / 2;
    const int mezzo = prova.height() / 2;
    int linea = 0;
    while (linea < mezzo && qAlpha(prova.pixel(x, linea)) == 0) {
        ++linea;
    }
    if (linea == mezzo) {
        // Nothing drawn down the middle: no line to move.
        linea = 0;
    }
    const QRgb dentro = prova.pixel(x, mezzo);
    int fine = linea;
    while (fine < mezzo && prova.pixel(x, fine) != dentro) {
        ++fine;
    }
    int regolare = mezzo;
    while (regolare > 0 && RigheUguali(prova, regolare - 1, mezzo)) {
        --regolare;
    }
    const auto inLayout = [densita](int riga) { return int(std::ceil(riga / densita)); };
    misura.Linea = int(std::floor(linea / densita));
    misura.Spessore = inLayout(fine) - misura.Linea;
    misura.Regolare = inLayout(regolare);
    misure_.insert(riquadro, misura);
    return misura;
}
