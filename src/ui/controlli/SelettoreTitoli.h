// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

// The security selector: an editable text with a drop-down list of entries.
// It reports an entry only when the user chose it in the open list. Qt's
// activated() also fires on Return in the text, when the focus leaves with a
// text that matches an entry, and on the arrow keys or the wheel in the
// closed box; none of those is a choice from the list. Return in the text is
// announced on its own.
//
// The list opens as wide as its widest entry, within the screen, and an
// entry wider than the screen is cut at its end, never in the middle; its
// rows are tall enough for the accents of capital letters.
//
// Assistive technology reads its name (its label's) and, as its value, the
// text in it; its children are the list and the text.
class SelettoreTitoli : public QComboBox {
    Q_OBJECT
  public:
    explicit SelettoreTitoli(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

  signals:
    void sceltoDallElenco(int indice);
    void invioNelTesto();

  private:
    void PreparaElenco();
    void AllargaElenco();
    int VocePiuLarga();

    // True from the opening of the list until just after it closes: Qt closes
    // the list first and then announces the entry chosen in it.
    bool elencoAperto_ = false;
    bool elencoPreparato_ = false;
    // The row of the widest entry, -1 until it is measured again.
    int vocePiuLarga_ = -1;
    int larghezzaVoce_ = -1; // its text's width, up to twice the screen's
};
