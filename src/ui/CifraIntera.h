#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

// A figure is never shown cut without a sign. A text field keeps the end of
// a text wider than itself in view, so the leading digits of a long figure
// went out of sight with nothing to say so, and the user read another
// number. Here a field without the focus whose text does not fit shows the
// text's start and an ellipsis, and its tooltip shows the whole text; its
// accessible value is the whole text already. With the focus the field edits
// as usual, scrolling with the cursor.
class CifraIntera : public QObject {
    Q_OBJECT
  public:
    explicit CifraIntera(QObject* parent = nullptr);

    /// Serves the field from now on.
    void Servi(QLineEdit* campo);

    /// True when the field's text is wider than the room the field shows it
    /// in, so that the field would scroll it.
    static bool Tagliata(const QLineEdit* campo);
    /// What the field shows without the focus: its whole text when it fits,
    /// otherwise its start and an ellipsis.
    static QString Mostrato(const QLineEdit* campo);

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    static void Disegna(QLineEdit* campo);
};
