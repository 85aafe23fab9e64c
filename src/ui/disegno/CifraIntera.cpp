// SPDX-License-Identifier: GPL-3.0-or-later
#include "CifraIntera.h"

#include "FormeCifra.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QToolTip>
#include <QVariant>

#include <cmath>
#include <utility>

namespace {

// The blank a text field keeps on each side of its text.
constexpr int margineOrizzontale = 2;

// Where the field keeps the smallest size its figures may take.
const char* const proprietaPuntiMinimi = "quotalixPuntiMinimi";
const char* const proprietaSeparatore = "quotalixSeparatore";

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

Spazio SpazioTesto(const QLineEdit* campo, const QFont& carattere) {
    const QStyleOptionFrame opzioni = Opzioni(campo);
    Spazio spazio;
    spazio.Contenuto = campo->style()
                           ->subElementRect(QStyle::SE_LineEditContents, &opzioni, campo)
                           .marginsRemoved(campo->textMargins());
    const QRect& r = spazio.Contenuto;
    const int altezza = QFontMetrics(carattere).height();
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

// The text's width as the field lays it out. A text without tabs measures
// nearly the same in the font's metrics, which are cached and much quicker;
// close to the room it is laid out, as the field does, to tell within a
// pixel.
qreal LarghezzaDisposta(const QString& testo, const QFont& carattere) {
    QTextLayout disposizione(testo, carattere);
    QTextOption opzione = disposizione.textOption();
    opzione.setFlags(QTextOption::IncludeTrailingSpaces);
    disposizione.setTextOption(opzione);
    disposizione.beginLayout();
    const QTextLine riga = disposizione.createLine();
    disposizione.endLayout();
    return riga.naturalTextWidth();
}

qreal Larghezza(const QString& testo, const QFont& carattere, int spazio = -1) {
    if (testo.contains(u'\t')) {
        return LarghezzaDisposta(testo, carattere);
    }
    const qreal larghezza = QFontMetricsF(carattere).horizontalAdvance(testo);
    if (spazio >= 0 && std::abs(larghezza - spazio) < 4) {
        return LarghezzaDisposta(testo, carattere);
    }
    return larghezza;
}

// The width the field takes for a text: the text, the cursor's pixel, and
// whatever the font's glyphs may reach beyond their advance on either side.
int LarghezzaUsata(const QFont& carattere, qreal larghezzaTesto) {
    const QFontMetrics metrica(carattere);
    return qRound(larghezzaTesto) + 1 + qMax(0, -metrica.minLeftBearing()) +
           qMax(0, -metrica.minRightBearing());
}

} // namespace

CifraIntera::CifraIntera(QObject* parent, double puntiMinimi, QString separatore)
    : QObject(parent), puntiMinimi_(puntiMinimi),
      separatore_(separatore.isEmpty() ? QStringLiteral(".") : std::move(separatore)) {}

CifraIntera::~CifraIntera() = default;

void CifraIntera::Servi(QLineEdit* campo) {
    campo->setProperty(proprietaPuntiMinimi, puntiMinimi_);
    campo->setProperty(proprietaSeparatore, separatore_);
    campo->installEventFilter(this);
}

bool CifraIntera::Tagliata(const QLineEdit* campo) {
    const QString testo = TestoDisposto(campo);
    if (testo.isEmpty()) {
        return false;
    }
    const int spazio = SpazioTesto(campo, campo->font()).Riga.width();
    return LarghezzaUsata(campo->font(), Larghezza(testo, campo->font(), spazio)) > spazio;
}

CifraIntera::Vista CifraIntera::Mostrata(const QLineEdit* campo) {
    if (!Tagliata(campo)) {
        return {campo->displayText(), campo->font()};
    }
    // Blanks and tabs around a figure are not part of it once it is not
    // edited.
    QString testo = TestoDisposto(campo);
    testo.replace(u'\t', u' ');
    testo = testo.trimmed();
    const int spazio = SpazioTesto(campo, campo->font()).Riga.width();
    const auto entra = [spazio](const QString& candidato, const QFont& carattere) {
        return LarghezzaUsata(carattere, LarghezzaDisposta(candidato, carattere)) <= spazio;
    };

    QFont carattere = campo->font();
    const double punti = carattere.pointSizeF();
    const double minimo = qMin(punti, campo->property(proprietaPuntiMinimi).isValid()
                                          ? campo->property(proprietaPuntiMinimi).toDouble()
                                          : 6.0);
    // A pixel smaller at each step: sizes between whole pixels would be laid
    // out otherwise than the field lays out its text.
    const double passoPunti = 72.0 / campo->logicalDpiY();
    for (double prova = punti; prova >= minimo - 1e-9; prova -= passoPunti) {
        carattere.setPointSizeF(prova);
        if (entra(testo, carattere)) {
            return {testo, carattere};
        }
    }
    carattere.setPointSizeF(minimo);

    const auto elisa = [&] {
        return Vista{QFontMetrics(carattere).elidedText(testo, Qt::ElideRight,
                                                        spazio - LarghezzaUsata(carattere, 0)),
                     carattere};
    };
    const QVariant separatoreServito = campo->property(proprietaSeparatore);
    const FormeCifra forme =
        FormeRidotte(testo.toStdString(), separatoreServito.isValid()
                                              ? separatoreServito.toString().toStdString()
                                              : std::string("."));
    if (!forme.Figura) {
        return elisa();
    }
    for (const std::string& forma : forme.Troncate) {
        const QString candidato = QString::fromStdString(forma);
        if (entra(candidato, carattere)) {
            return {candidato, carattere};
        }
    }
    if (forme.Esponenziali.empty()) {
        return elisa();
    }
    QString candidato;
    for (const std::string& forma : forme.Esponenziali) {
        candidato = QString::fromStdString(forma);
        if (entra(candidato, carattere)) {
            break;
        }
    }
    return {candidato, carattere};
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
        if ((campo->hasFocus() && !campo->isReadOnly()) || !Tagliata(campo)) {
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

// The field's frame and background are drawn as the field draws them, over
// whatever lies beneath it, with the field's own state (its focus among
// them, which only a read-only field keeps here). Inside them the text
// stands as a plain field alike in all but the text and its font draws it,
// so that Qt lays out and places it as it does any text that fits: such a
// field, hidden, draws into a picture, and the part of it inside the frame
// goes into the field. Rendered straight into the field's painter, it reached
// a widget's grab() but neither the backing store nor the screen, where the
// field stood blank; and the whole picture would lay its frame's soft corners
// over the field's own background a second time.
void CifraIntera::Disegna(QLineEdit* campo) {
    if (sostituto_ == nullptr) {
        sostituto_ = std::make_unique<QLineEdit>();
        sostituto_->setAttribute(Qt::WA_DontShowOnScreen);
        sostituto_->setFocusPolicy(Qt::NoFocus);
    }
    QLineEdit* sostituto = sostituto_.get();
    const Vista vista = Mostrata(campo);
    sostituto->setStyle(campo->style());
    sostituto->setLayoutDirection(campo->layoutDirection());
    sostituto->setFrame(campo->hasFrame());
    sostituto->setTextMargins(campo->textMargins());
    sostituto->setAlignment(campo->alignment());
    sostituto->setReadOnly(campo->isReadOnly());
    sostituto->setEnabled(campo->isEnabled());
    sostituto->setPalette(campo->palette());
    sostituto->setFont(vista.Carattere);
    sostituto->resize(campo->size());
    sostituto->setText(vista.Testo);
    sostituto->setCursorPosition(0);

    const qreal densita = campo->devicePixelRatioF();
    QPixmap disegno((QSizeF(campo->size()) * densita).toSize());
    disegno.setDevicePixelRatio(densita);
    disegno.fill(Qt::transparent);
    sostituto->render(&disegno, QPoint(), QRegion(), QWidget::RenderFlags());

    QPainter pittore(campo);
    const QStyleOptionFrame opzioni = Opzioni(campo);
    campo->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &opzioni, &pittore, campo);
    // Where the field clips its text to.
    pittore.setClipRect(campo->style()
                            ->subElementRect(QStyle::SE_LineEditContents, &opzioni, campo)
                            .marginsRemoved(campo->textMargins()));
    pittore.drawPixmap(0, 0, disegno);
}
