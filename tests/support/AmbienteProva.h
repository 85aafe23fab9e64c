// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every window test needs: a program directory of its own with a
// settings file, the number format pinned, and recorders for the windows to
// use in place of the desktop opener and of the message boxes, so nothing
// blocks and every request can be checked.

#include "Avvisi.h"
#include "Dintorni.h"
#include "FormatoProva.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;
class QMenu;
class QWidget;
class frmMain;

struct AvvisoRicevuto {
    QWidget* Proprietario;
    Avvisi::Tipo Tipo;
    QString Titolo;
    QString Testo;
};

struct DomandaRicevuta {
    QWidget* Proprietario;
    QString Titolo;
    QString Testo;
};

class AmbienteProva {
  public:
    /// Settings as the file holds them; the four keys with these texts.
    static QByteArray Impostazioni(const char* percentuale, const char* minimo, const char* massimo,
                                   const char* aliquota);

    explicit AmbienteProva(const QByteArray& impostazioni);
    ~AmbienteProva();
    AmbienteProva(const AmbienteProva&) = delete;
    AmbienteProva& operator=(const AmbienteProva&) = delete;

    QString Cartella() const { return cartella_.path(); }
    QString Percorso(const QString& nome) const { return cartella_.filePath(nome); }
    void ScriviFile(const QString& nome, const QByteArray& contenuto) const;

    /// A main window after its start-up, shown and active, given the
    /// recorders.
    std::unique_ptr<frmMain> Finestra();

    /// What a window of this test is given: the recorders below, and the
    /// plugin's folder in this build. They record into this environment, so
    /// the windows given them go before it.
    Dintorni Registratori();

    QList<QUrl> Aperti;
    /// Whether the desktop has an application for what it is asked to open.
    bool DesktopApre = true;
    /// How many candidates the searches of a recalculation of the windows
    /// made from now on examine on the window's thread; zero: every search
    /// that does not end at its first candidate goes on off it.
    std::uint64_t CandidatiNellaFinestra = Dintorni().CandidatiNellaFinestra;
    /// The deadline of the quote lookups of the windows made from now on;
    /// zero: the program's own.
    std::chrono::milliseconds ScadenzaQuotazione{0};
    /// The folder of the settings file and the list for the windows made
    /// from now on; this environment's own folder unless a test moves it.
    QString CartellaFile;
    QList<AvvisoRicevuto> Avvisi;
    /// The questions asked, and what the recorder answers them.
    QList<DomandaRicevuta> Domande;
    bool RispostaDomande = false;
    /// Run when a window is about to make an empty securities list.
    std::function<void(const std::string& cartella)> PrimaDiCreareListaTitoli;

  private:
    QTemporaryDir cartella_;
};

QLineEdit* Campo(const QWidget& finestra, const char* nome);

/// The texts of a context menu's entries, separators left out, each without
/// the shortcut that follows a tab.
QStringList VociMenu(const QMenu& menu);

// Every text field of the main window, in the order of its layout.
inline constexpr const char* TuttiICampi[] = {"txtQuantitaAcquisto",
                                              "txtPrezzoAcquisto",
                                              "txtCommissioniAcquisto",
                                              "txtControvaloreAcquisto",
                                              "txtValoreParita",
                                              "txtImportoObiettivo",
                                              "txtPrezzoObiettivo",
                                              "txtQuantitaVendita",
                                              "txtPrezzoVendita",
                                              "txtCommissioniVendita",
                                              "txtControvaloreVendita",
                                              "txtRisultatoLordo",
                                              "txtRisultatoLordoPerc",
                                              "txtTassazione",
                                              "txtRisultatoNetto",
                                              "txtRisultatoNettoPerc",
                                              "txtRisultatoAssolutoPerc",
                                              "txtNAVAcquisto",
                                              "txtNAVVendita",
                                              "txtTassazioneRedditiCapitali",
                                              "txtTassazioneRedditiDiversi"};

// The fields that only the program writes, in the order of the layout.
inline constexpr const char* CampiSolaLettura[] = {
    "txtCommissioniAcquisto",     "txtControvaloreAcquisto", "txtValoreParita",
    "txtPrezzoObiettivo",         "txtQuantitaVendita",      "txtCommissioniVendita",
    "txtControvaloreVendita",     "txtTassazione",           "txtTassazioneRedditiCapitali",
    "txtTassazioneRedditiDiversi"};

/// The text of every field, by name.
QMap<QString, QString> Testi(const QWidget& finestra);

/// Every field by name, each with the empty text: what a test then expects
/// of the fields it names is set over it.
QMap<QString, QString> CampiVuoti();

// Counts the paint events of a widget.
class ContaDipinti : public QObject {
  public:
    explicit ContaDipinti(QWidget* widget) { widget->installEventFilter(this); }
    int Dipinti = 0;

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Paint) {
            ++Dipinti;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

/// Types the text as keystrokes into the field, replacing what it held.
void Digita(QLineEdit* campo, const QString& testo);

/// Waits for the window's quote lookup to end, when one is on its way:
/// false when it did not end within the time a loaded machine may take.
bool AttendiRicerca(const frmMain& finestra, int millisecondi = 20000);

/// Waits for the searches the window runs off its thread to end and their
/// figures to be written, when there are any: false when they did not end
/// within the time a loaded machine may take.
bool AttendiCalcolo(const frmMain& finestra, int millisecondi = 20000);

/// Lets the event loop take one turn: what a window left for it (the
/// chart's redraw after a key) runs.
void GiroDelCiclo();

/// Types a trade: the purchase quantity, the purchase price and the sale
/// price, in this order, each as keystrokes.
void DigitaOperazione(const QWidget& finestra, const QString& quantita, const QString& acquisto,
                      const QString& vendita);

/// Opens the ETF panel as a user does, with a trade typed (100 at 10 sold at
/// 12) and Alt+T, so that its controls are on the screen too.
void ApriPannelloETF(QWidget& finestra);
