// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QLabel>

class QShortcut;

// A label that looks like a link (pure blue, pointing hand) and reports a
// click of the left button released over it. The underlined font comes from
// the form, which sets each control's font.
//
// A link takes no focus unless its window makes it a tab stop; then Return,
// Enter and Space click it, and it is ringed while it has the focus.
// Otherwise the keyboard reaches it through a shortcut of its window, when it
// has one. Assistive technology sees a link that it can press.
class EtichettaLink : public QLabel {
    Q_OBJECT
  public:
    explicit EtichettaLink(QWidget* parent = nullptr);

    /// A key of the link's window that clicks it; the caption stays as it is.
    void ImpostaScorciatoia(const QKeySequence& tasto);
    QKeySequence Scorciatoia() const;

    /// A click as the mouse or the shortcut makes it.
    void Clic() { emit clicked(); }

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

  private:
    bool premuto_ = false;
    QShortcut* scorciatoia_ = nullptr;
};
