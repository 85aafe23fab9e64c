#pragma once

#include <QLabel>

// A label that looks like a link (pure blue, pointing hand) and reports a
// click of the left button released over it. The underlined font comes from
// the form, which sets each control's font.
class EtichettaLink : public QLabel {
    Q_OBJECT
  public:
    explicit EtichettaLink(QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

  private:
    bool premuto_ = false;
};
