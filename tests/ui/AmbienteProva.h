#pragma once

// What every window test needs: a program directory of its own with a
// settings file, the number format pinned, and the desktop opener and the
// message boxes replaced by recorders, so nothing blocks and every request
// can be checked.

#include "Avvisi.h"

#include <QByteArray>
#include <QEvent>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLineEdit;
class QWidget;
class frmMain;

struct AvvisoRicevuto {
    QWidget* Proprietario;
    Avvisi::Tipo Tipo;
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

    /// A main window after its start-up, shown and active.
    std::unique_ptr<frmMain> Finestra() const;

    QList<QUrl> Aperti;
    /// Whether the desktop has an application for what it is asked to open.
    bool DesktopApre = true;
    QList<AvvisoRicevuto> Avvisi;

  private:
    QTemporaryDir cartella_;
};

/// Pins the user's number format: "," with "." grouping, or "." with ",".
void FissaFormato(const QString& decimale);

/// A hand-worked figure written with "." as the decimal mark, in the format
/// pinned now.
QString Nel(const char* testo);

QLineEdit* Campo(const QWidget& finestra, const char* nome);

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
                                   "txtRisultatolordoPerc",
                                   "txtTassazione",
                                   "txtRisultatoNetto",
                                   "txtRisultatoNettoPerc",
                                   "txtRisultatoAssolutoPerc",
                                   "txtNAVAcquisto",
                                   "txtNAVVendita",
                                   "Text15",
                                   "Text16"};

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
