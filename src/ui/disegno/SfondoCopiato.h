// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>

class QPaintEvent;
class QWidget;

// A text field is drawn over what lies under it: the window's background,
// the frame around it, the label whose box reaches under it. Qt draws all
// of them again under a field at each repaint of the field, for the few
// pixels its rounded corners let through: a keystroke that rewrote eight
// figures drew the three frames under them again, stretched from the
// frame's picture. Here each field paints a copy of what lies under it,
// made once, and Qt, to which the field is then opaque, draws nothing under
// it: the pixels are those it drew before.
//
// A control that stands over the edge of a field (the price's arrows over
// the sale price) would be drawn again with the field each time. It is
// served the same way, its copy holding the edge of the field under it, and
// the field leaves that edge to it: each is drawn alone, to the same pixels.
//
// A copy is made again when what it was made from has changed: the places
// and sizes, the screen's density, the palette, style, font, state or text
// of what lies under it. A widget under a field that changes in another way
// shows its change under the field at the field's next repaint.
class SfondoCopiato : public QObject {
    Q_OBJECT
  public:
    /// Serves every text field of the window that stands alone (not the
    /// text of a combo box or a spin box), and every control over the edge
    /// of one, from the window's first frame on: that frame is drawn by Qt
    /// alone, so the copies cost the start-up nothing. On a screen where a
    /// layout pixel is not a whole number of the screen's, it leaves them to
    /// Qt. Deleted, it leaves them to Qt's drawing again.
    explicit SfondoCopiato(QWidget* finestra);

    /// Serving them: the first frame is on the screen, at a whole density.
    bool Attivo() const { return attivo_; }
    ~SfondoCopiato() override;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    struct Servito {
        QImage Copia;
        size_t Impronta = 0; // of everything the copy was made from
        // The controls over its edge, and how it looked when they last
        // drew that edge.
        QList<QWidget*> Sopra;
        size_t Aspetto = 0;
    };

    void Servi(QWidget* widget);
    void Attiva();
    void Disattiva();
    void AggiornaMaschera(QWidget* widget);
    void Spostato(QWidget* widget);
    void RidisegnaSopra(QWidget* widget);
    void Disegna(QWidget* widget, const QPaintEvent& evento);
    static size_t Impronta(QWidget* widget);
    QImage Sotto(QWidget* widget, QImage::Format formato);

    QHash<const QObject*, Servito> serviti_;
    // A copy is being made: the fields drawn into it draw no copy of their
    // own, it is already under them.
    bool copiando_ = false;
    bool attivo_ = false;
    bool attivazionePrevista_ = false;
};
