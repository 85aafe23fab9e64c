#pragma once

#include <QComboBox>

// The security selector: an editable text with a drop-down list of entries.
// It reports an entry only when the user chose it in the open list. Qt's
// activated() also fires on Return in the text, when the focus leaves with a
// text that matches an entry, and on the arrow keys or the wheel in the
// closed box; none of those is a choice from the list. Return in the text is
// announced on its own.
//
// Assistive technology reads its name (its label's) and, as its value, the
// text in it; its children are the list and the text.
class SelettoreTitoli : public QComboBox {
    Q_OBJECT
  public:
    explicit SelettoreTitoli(QWidget* parent = nullptr);

    void showPopup() override;
    void hidePopup() override;

  protected:
    void keyPressEvent(QKeyEvent* evento) override;

  signals:
    void sceltoDallElenco(int indice);
    void invioNelTesto();

  private:
    // True from the opening of the list until just after it closes: Qt closes
    // the list first and then announces the entry chosen in it.
    bool elencoAperto_ = false;
};
