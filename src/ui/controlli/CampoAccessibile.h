// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QLineEdit;
class UpDown;

/// A figure field as a screen reader reads it. Qt 6.4's own interface for a
/// line edit reports every run of text attributes as empty, starting and
/// ending at the offset asked about; Orca builds the line it speaks from those
/// runs and so drops the field's last character ("462" is read as "46",
/// "10,51" as "10,5"). This one gives the whole text as one run, and
/// otherwise says what Qt's says, through QLineEdit's public API only. Text
/// written through it goes in as typed text does; a read-only field takes
/// none.
///
/// A field that an UpDown steps is a spin control to assistive technology:
/// its value is its figure, in the UpDown's scale, and its increase and
/// decrease are the UpDown's steps.
class CampoAccessibile : public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface,
                         public QAccessibleValueInterface {
  public:
    explicit CampoAccessibile(QLineEdit* campo);

    void* interface_cast(QAccessible::InterfaceType tipo) override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text tipo) const override;

    QStringList actionNames() const override;
    void doAction(const QString& azione) override;
    QStringList keyBindingsForAction(const QString& azione) const override;

    // Text
    void selection(int indice, int* inizio, int* fine) const override;
    int selectionCount() const override;
    void addSelection(int inizio, int fine) override;
    void removeSelection(int indice) override;
    void setSelection(int indice, int inizio, int fine) override;
    int cursorPosition() const override;
    void setCursorPosition(int posizione) override;
    QString text(int inizio, int fine) const override;
    QString textAtOffset(int posizione, QAccessible::TextBoundaryType confine, int* inizio,
                         int* fine) const override;
    int characterCount() const override;
    QRect characterRect(int posizione) const override;
    int offsetAtPoint(const QPoint& punto) const override;
    void scrollToSubstring(int inizio, int fine) override;
    QString attributes(int posizione, int* inizio, int* fine) const override;

    // Editable text
    void deleteText(int inizio, int fine) override;
    void insertText(int posizione, const QString& testo) override;
    void replaceText(int inizio, int fine, const QString& testo) override;

    // Value, for a stepped field
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& valore) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    QLineEdit* Campo() const;
    UpDown* Passo() const;
    void Scrivi(const QString& testo);
};

/// Makes every line edit of the program a CampoAccessibile from now on; to be
/// called before the first one is made, since Qt keeps the interface it
/// first gives for an object.
void InstallaCampoAccessibile();

/// Serves the field from now on: assistive technology reads it through
/// CampoAccessibile, and hears of what its focus does in it (Tab's selection,
/// the caret) after the focus itself. Qt tells the focus last, and Orca,
/// handling the caret's event first, moves to the field silently: the field
/// would be read neither on the first visit nor when the program hands it the
/// focus. Not for a combo box's text, whose focus is the combo box's.
void ServiLettoreSchermo(QLineEdit* campo);
