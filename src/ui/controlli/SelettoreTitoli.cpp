// SPDX-License-Identifier: GPL-3.0-or-later
#include "SelettoreTitoli.h"

#include "Accessibile.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMetaObject>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

// Capitals with accents above them, and letters that reach below the line:
// what a row of the list must have room for.
const QString lettereAlte = QStringLiteral("ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝŠŽŸgjpqy");

// The row as the list draws it, only taller where the font's accents rise
// above its ascent or its letters reach below its descent: the text stays
// centred and nothing of it is cut. The row's own drawing is left to the
// delegate the list had.
class RigaAlta : public QAbstractItemDelegate {
  public:
    RigaAlta(QAbstractItemDelegate* riga, QObject* parent)
        : QAbstractItemDelegate(parent), riga_(riga) {}

    void paint(QPainter* pittore, const QStyleOptionViewItem& opzioni,
               const QModelIndex& indice) const override {
        riga_->paint(pittore, opzioni, indice);
    }

    QSize sizeHint(const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override {
        QSize misura = riga_->sizeHint(opzioni, indice);
        // Asked for every row: the font is measured once.
        if (opzioni.font != carattere_ || altezza_ < 0) {
            const QFontMetrics metrica(opzioni.font);
            const QRect inchiostro = metrica.boundingRect(lettereAlte);
            const int oltre = std::max({0, -inchiostro.top() - metrica.ascent(),
                                        inchiostro.bottom() + 1 - metrica.descent()});
            carattere_ = opzioni.font;
            altezza_ = metrica.height() + 2 * oltre;
        }
        misura.setHeight(qMax(misura.height(), altezza_));
        return misura;
    }

  private:
    QAbstractItemDelegate* riga_;
    mutable QFont carattere_;
    mutable int altezza_ = -1;
};

} // namespace

namespace {

// Read as a combo box whose name stays its label's while its value is the
// entry chosen or typed. Qt's own combo box on Linux gives its text as its
// name too, so "Titolo" would be lost as soon as a security is chosen.
class SelettoreAccessibile : public QAccessibleWidget {
  public:
    explicit SelettoreAccessibile(SelettoreTitoli* selettore)
        : QAccessibleWidget(selettore, QAccessible::ComboBox) {}

    QString text(QAccessible::Text tipo) const override {
        if (tipo == QAccessible::Value) {
            return Selettore()->currentText();
        }
        return QAccessibleWidget::text(tipo);
    }

    QAccessible::State state() const override {
        QAccessible::State stato = QAccessibleWidget::state();
        stato.expandable = true;
        stato.expanded = Selettore()->view()->isVisible();
        stato.editable = Selettore()->isEditable();
        return stato;
    }

    // The list of entries first, then the text, as for Qt's own combo box.
    int childCount() const override { return int(Figli().size()); }

    QAccessibleInterface* child(int indice) const override {
        const QList<QObject*> figli = Figli();
        if (indice < 0 || indice >= figli.size()) {
            return nullptr;
        }
        return QAccessible::queryAccessibleInterface(figli.at(indice));
    }

    int indexOfChild(const QAccessibleInterface* figlio) const override {
        return figlio != nullptr ? int(Figli().indexOf(figlio->object())) : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& azione) override {
        if (azione != showMenuAction() && azione != pressAction()) {
            return;
        }
        if (Selettore()->view()->isVisible()) {
            Selettore()->hidePopup();
        } else {
            Selettore()->showPopup();
        }
    }

  private:
    SelettoreTitoli* Selettore() const { return static_cast<SelettoreTitoli*>(widget()); }

    QList<QObject*> Figli() const {
        QList<QObject*> figli{Selettore()->view()};
        if (Selettore()->lineEdit() != nullptr) {
            figli << Selettore()->lineEdit();
        }
        return figli;
    }
};

} // namespace

SelettoreTitoli::SelettoreTitoli(QWidget* parent) : QComboBox(parent) {
    InstallaAccessibile<SelettoreTitoli, SelettoreAccessibile>();
    setEditable(true);
    // Typed codes never become entries of the list.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this](int indice) {
        if (!elencoAperto_) {
            return;
        }
        elencoAperto_ = false;
        emit sceltoDallElenco(indice);
    });
    connect(lineEdit(), &QLineEdit::returnPressed, this, &SelettoreTitoli::invioNelTesto);
}

void SelettoreTitoli::showPopup() {
    elencoAperto_ = true;
    PreparaElenco();
    AllargaElenco();
    QComboBox::showPopup();
}

void SelettoreTitoli::hidePopup() {
    QComboBox::hidePopup();
    // The choice, if any, is announced right after this returns, in the same
    // event; a list closed without a choice must not leave the mark behind.
    QMetaObject::invokeMethod(
        this, [this] { elencoAperto_ = false; }, Qt::QueuedConnection);
}

// Done at the first opening: the list's view is made only when needed, and
// the start-up need not wait for it.
void SelettoreTitoli::PreparaElenco() {
    if (elencoPreparato_) {
        return;
    }
    elencoPreparato_ = true;
    QAbstractItemView* elenco = view();
    elenco->setItemDelegate(new RigaAlta(elenco->itemDelegate(), elenco));
    elenco->setTextElideMode(Qt::ElideRight);
    // Every row is one line of the same font: measured once, not a million
    // times when the list opens.
    if (auto* righe = qobject_cast<QListView*>(elenco)) {
        righe->setUniformItemSizes(true);
    }
    const auto rimisura = [this] { vocePiuLarga_ = -1; };
    QAbstractItemModel* voci = model();
    connect(voci, &QAbstractItemModel::rowsInserted, this, rimisura);
    connect(voci, &QAbstractItemModel::rowsRemoved, this, rimisura);
    connect(voci, &QAbstractItemModel::dataChanged, this, rimisura);
    connect(voci, &QAbstractItemModel::modelReset, this, rimisura);
    connect(voci, &QAbstractItemModel::layoutChanged, this, rimisura);
}

// The entries are measured once, at the first opening after a change. A
// text is measured whole only where it may be the widest: each entry's
// width is first bounded by the sum of its characters' advances, and entries are measured from the
// largest bound down until no bound is above the widest measured. Beyond the widest the list may
// be, a text counts as that wide and is not measured further.
int SelettoreTitoli::VocePiuLarga() {
    if (vocePiuLarga_ >= 0 || count() == 0) {
        return vocePiuLarga_;
    }
    // Without kerning a text is exactly its characters' advances, and never
    // narrower than the list draws it: ties end the search at once.
    QFont carattere = view()->font();
    carattere.setKerning(false);
    const QFontMetricsF metrica(carattere);
    const qreal tetto = 2 * screen()->availableGeometry().width();
    std::vector<qreal> avanzamenti(0x10000, -1);
    const auto limiteSuperiore = [&](const QString& testo) {
        qreal somma = 0;
        for (const QChar c : testo) {
            qreal& avanzamento = avanzamenti[c.unicode()];
            if (avanzamento < 0) {
                avanzamento = metrica.horizontalAdvance(c);
            }
            somma += avanzamento;
            if (somma >= tetto) {
                return tetto;
            }
        }
        return somma;
    };
    std::vector<qreal> limiti(static_cast<std::size_t>(count()));
    qreal massimo = 0;
    for (int riga = 0; riga < count(); ++riga) {
        limiti[std::size_t(riga)] = limiteSuperiore(itemText(riga));
        massimo = std::max(massimo, limiti[std::size_t(riga)]);
    }
    qreal larghezza = -1;
    vocePiuLarga_ = 0;
    const auto misura = [&](int riga) {
        const qreal limite = limiti[std::size_t(riga)];
        // At the ceiling the list takes the whole screen whatever the rest.
        const qreal questa = limite >= tetto ? tetto : metrica.horizontalAdvance(itemText(riga));
        if (questa > larghezza) {
            larghezza = questa;
            vocePiuLarga_ = riga;
        }
    };
    // Most entries are far narrower than the widest: only those near the top
    // are put in order; the others only when the measures fell below them.
    const qreal soglia = massimo * 0.8;
    std::vector<int> candidate;
    for (int riga = 0; riga < count(); ++riga) {
        if (limiti[std::size_t(riga)] >= soglia) {
            candidate.push_back(riga);
        }
    }
    std::stable_sort(candidate.begin(), candidate.end(),
                     [&](int a, int b) { return limiti[std::size_t(a)] > limiti[std::size_t(b)]; });
    for (const int riga : candidate) {
        // Half a pixel for the rounding of the sums.
        if (limiti[std::size_t(riga)] <= larghezza + 0.5) {
            break;
        }
        misura(riga);
    }
    if (larghezza < soglia) {
        for (int riga = 0; riga < count(); ++riga) {
            if (limiti[std::size_t(riga)] < soglia && limiti[std::size_t(riga)] > larghezza) {
                misura(riga);
            }
        }
    }
    larghezzaVoce_ = qCeil(larghezza);
    return vocePiuLarga_;
}

// Qt opens the list of an editable box as wide as the box, or as wide as the
// list asks to be, within the screen, and places it on the screen itself.
// The list asks for its widest entry, and for no more than the screen.
void SelettoreTitoli::AllargaElenco() {
    QAbstractItemView* elenco = view();
    const int riga = VocePiuLarga();
    if (riga < 0) {
        elenco->setMinimumWidth(0);
        return;
    }
    // A text as wide as the ceiling is not measured by the row either: the
    // list is then as wide as the screen lets it be.
    int larghezza =
        (larghezzaVoce_ >= 2 * screen()->availableGeometry().width()
             ? larghezzaVoce_
             : elenco->sizeHintForIndex(model()->index(riga, modelColumn(), rootModelIndex()))
                   .width()) +
        2 * elenco->frameWidth();
    if (count() > maxVisibleItems()) {
        larghezza += elenco->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                  elenco->verticalScrollBar());
    }
    elenco->setMinimumWidth(larghezza);
    // The list's own frame and margins come on top.
    QWidget* contenitore = elenco->window();
    if (contenitore->layout() != nullptr) {
        contenitore->layout()->activate();
    }
    const int oltre = contenitore->minimumWidth() - screen()->availableGeometry().width();
    if (oltre > 0) {
        elenco->setMinimumWidth(larghezza - oltre);
    }
}
