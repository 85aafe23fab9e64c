// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Numeri.h"

#include <QLineEdit>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <limits>
#include <utility>

class QToolButton;

// A small vertical up-down control bound to no value: each arrow only
// reports its clicks, repeating while it is held down. With the focus, the
// Up and Down keys click the arrows too. Assistive technology sees a spin
// control whose increase and decrease are the two arrows' clicks. With the
// focus it is ringed in the highlight colour, as the arrows cover all of it.
//
// Beside the field it steps, it stands for that field's figure: assistive
// technology reads the figure, as the field shows it, as its text and its
// value, in the scale the window gives, hears of each change, and may set
// it; Up and Down typed in the field click the arrows. The field itself is
// then a spin control to assistive technology (CampoAccessibile).
class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget* parent = nullptr);
    ~UpDown() override;

    QToolButton* FrecciaSu() const { return su_; }
    QToolButton* FrecciaGiu() const { return giu_; }

    /// The field whose figure the arrows step.
    void Accompagna(QLineEdit* campo);
    QLineEdit* Campo() const { return campo_; }
    /// The control that steps the field, if any.
    static UpDown* DelCampo(const QLineEdit* campo);

    /// The range assistive technology is told the figure lies in, and the
    /// step the arrows take from a figure (none by default).
    void ImpostaScala(double minimo, double massimo, std::function<double(double)> passo);
    double Minimo() const { return minimo_; }
    double Massimo() const { return massimo_; }
    /// The step from the figure the field holds; nothing while it holds none.
    QVariant PassoAttuale() const;

    /// One step up (+1) or down (-1), as a click on that arrow, announced to
    /// assistive technology as a change of the field's value.
    void Scatta(int verso);

    /// The number format in which assistive technology's value is read from
    /// the field and written into it.
    void ImpostaFormato(FormatoNumeri formato) { formato_ = std::move(formato); }
    const FormatoNumeri& Formato() const { return formato_; }

  signals:
    void UpClick();
    void DownClick();

  protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    QToolButton* su_;
    QToolButton* giu_;
    QPointer<QLineEdit> campo_;
    FormatoNumeri formato_;
    double minimo_ = 0;
    double massimo_ = std::numeric_limits<double>::max();
    std::function<double(double)> passo_;
};
