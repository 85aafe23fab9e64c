// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Apritore.h"
#include "Avvisi.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmAbout;
}

// The About window: title, version, description, and two links, the home
// page and the contact address, each opening what its label shows.
class frmAbout : public QDialog {
    Q_OBJECT
  public:
    /// @param apri in place of the desktop that opens the links; empty for
    /// the desktop itself.
    /// @param mostra in place of the message box that says a link could not
    /// be opened; empty for the box itself.
    explicit frmAbout(QWidget* proprietario, Apritore::Funzione apri = {},
                      Avvisi::Funzione mostra = {});
    ~frmAbout() override;

  private:
    void CaricaFinestra();
    void DescriviCollegamenti();
    void lnkSito_Click();
    void lnkPosta_Click();
    void ApriCollegamento(const QUrl& indirizzo, const QString& nonAperto);

    std::unique_ptr<Ui::frmAbout> ui;
    const Apritore::Funzione apri_;
    const Avvisi::Funzione mostra_;
};
