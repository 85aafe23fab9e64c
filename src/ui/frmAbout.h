#pragma once

#include "Apritore.h"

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
    explicit frmAbout(QWidget* proprietario, Apritore::Funzione apri = {});
    ~frmAbout() override;

  private:
    void Form_Load();
    void DescriviCollegamenti();
    void Label5_Click();
    void Label3_Click();

    std::unique_ptr<Ui::frmAbout> ui;
    const Apritore::Funzione apri_;
};
