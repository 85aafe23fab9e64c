#include "CifraIntera.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>

namespace {

// The blank a text field keeps on each side of its text.
constexpr int margineOrizzontale = 2;

// The options the field hands its style.
QStyleOptionFrame Opzioni(const QLineEdit* campo) {
    QStyleOptionFrame opzioni;
    opzioni.initFrom(campo);
    opzioni.rect = campo->contentsRect();
    opzioni.lineWidth =
        campo->hasFrame()
            ? campo->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, campo)
            : 0;
    opzioni.midLineWidth = 0;
    opzioni.state |= QStyle::State_Sunken;
    if (campo->isReadOnly()) {
        opzioni.state |= QStyle::State_ReadOnly;
    }
    opzioni.features = QStyleOptionFrame::None;
    return opzioni;
}

// Where the field draws its text: inside its frame and its margins, and as
// high as a line of its font, centred.
struct Spazio {
    QRect Contenuto; // what the text is clipped to
    QRect Riga;      // the line the text stands on
};

Spazio SpazioTesto(const QLineEdit* campo) {
    const QStyleOptionFrame opzioni = Opzioni(campo);
    Spazio spazio;
    spazio.Contenuto = campo->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &opzioni, campo)
                           .marginsRemoved(campo->textMargins());
    const QRect& r = spazio.Contenuto;
    const int altezza = campo->fontMetrics().height();
    int alto = r.y() + (r.height() - altezza + 1) / 2;
    if (campo->alignment() & Qt::AlignTop) {
        alto = r.y() + 1;
    } else if (campo->alignment() & Qt::AlignBottom) {
        alto = r.bottom() + 1 - altezza - 1;
    }
    spazio.Riga =
        QRect(r.x() + margineOrizzontale, alto, r.width() - 2 * margineOrizzontale, altezza);
    return spazio;
}

// The text as the field lays it out: control characters other than the tab
// become blanks, a tab reaches the next tab stop, trailing blanks count.
QString TestoDisposto(const QLineEdit* campo) {
    QString testo = campo->displayText();
    for (QChar& carattere : testo) {
        if ((carattere.unicode() < 0x20 && carattere != u'\t') ||
            carattere == QChar::LineSeparator || carattere == QChar::ParagraphSeparator) {
            carattere = u' ';
        }
    }
    return testo;
}

// The text's width as the field lays it out; a text without tabs measures
// the same in the font's metrics, which are cached and much quicker.
qreal Larghezza(const QString& testo, const QFont& carattere) {
    if (!testo.contains(u'\t')) {
        return QFontMetricsF(carattere).horizontalAdvance(testo);
    }
    QTextLayout disposizione(testo, carattere);
    QTextOption opzione = disposizione.textOption();
    opzione.setFlags(QTextOption::IncludeTrailingSpaces);
    disposizione.setTextOption(opzione);
    disposizione.beginLayout();
    const QTextLine riga = disposizione.createLine();
    disposizione.endLayout();
    return riga.naturalTextWidth();
}

// The width the field takes for a text: the text, the cursor's pixel, and
// whatever the font's glyphs may reach beyond their advance on either side.
int LarghezzaUsata(const QLineEdit* campo, qreal larghezzaTesto) {
    const QFontMetrics metrica = campo->fontMetrics();
    return qRound(larghezzaTesto) + 1 + qMax(0, -metrica.minLeftBearing()) +
           qMax(0, -metrica.minRightBearing());
}

} // namespace

CifraIntera::CifraIntera(QObject* parent) : QObject(parent) {}

void CifraIntera::Servi(QLineEdit* campo) {
    campo->installEventFilter(this);
}

bool CifraIntera::Tagliata(const QLineEdit* campo) {
    const QString testo = TestoDisposto(campo);
    if (testo.isEmpty()) {
        return false;
    }
    return LarghezzaUsata(campo, Larghezza(testo, campo->font())) > SpazioTesto(campo).Riga.width();
}

QString CifraIntera::Mostrato(const QLineEdit* campo) {
    if (!Tagliata(campo)) {
        return campo->displayText();
    }
    // Blanks and tabs are whitespace alike once the text is not edited.
    QString testo = TestoDisposto(campo);
    testo.replace(u'\t', u' ');
    const QFontMetrics metrica = campo->fontMetrics();
    const int spazio = SpazioTesto(campo).Riga.width() - LarghezzaUsata(campo, 0);
    return metrica.elidedText(testo, Qt::ElideRight, spazio);
}

// Both are decided when asked for, so that writing a figure costs nothing
// more than it did: a keystroke writes a dozen of them.
bool CifraIntera::eventFilter(QObject* oggetto, QEvent* evento) {
    // While a field is being destroyed it is a text field no more.
    auto* campo = qobject_cast<QLineEdit*>(oggetto);
    if (campo == nullptr) {
        return false;
    }
    switch (evento->type()) {
    case QEvent::Paint:
        if (campo->hasFocus() || !Tagliata(campo)) {
            return false;
        }
        Disegna(campo);
        return true;
    case QEvent::ToolTip:
        if (!Tagliata(campo)) {
            return false; // the field's own tooltip, if any
        }
        QToolTip::showText(static_cast<QHelpEvent*>(evento)->globalPos(), campo->text(), campo,
                           campo->rect());
        return true;
    default:
        return false;
    }
}

// The field's own look, its frame and its colours, with the shown text where
// the field would place a text that fits.
void CifraIntera::Disegna(QLineEdit* campo) {
    QPainter pittore(campo);
    const QStyleOptionFrame opzioni = Opzioni(campo);
    campo->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opzioni, &pittore, campo);
    const Spazio spazio = SpazioTesto(campo);
    pittore.setClipRect(spazio.Contenuto);

    const QString mostrato = Mostrato(campo);
    const int usata = qRound(Larghezza(mostrato, campo->font())) + 1;
    const QRect& riga = spazio.Riga;
    int scorrimento = 0;
    const Qt::Alignment orizzontale =
        QStyle::visualAlignment(campo->layoutDirection(), campo->alignment()) &
        Qt::AlignHorizontal_Mask;
    if (orizzontale & Qt::AlignRight) {
        scorrimento = usata - riga.width() + 1;
    } else if (orizzontale & Qt::AlignHCenter) {
        scorrimento = (usata - riga.width()) / 2;
    }
    const QFontMetrics metrica = campo->fontMetrics();
    pittore.setFont(campo->font());
    pittore.setPen(campo->palette().text().color());
    pittore.drawText(QPointF(riga.left() - scorrimento, riga.top() + metrica.ascent()), mostrato);
}
