// SPDX-License-Identifier: GPL-3.0-or-later
#include "Avvio.h"
#include "Caratteri.h"
#include "CartellaFile.h"
#include "Globale.h"
#include "Lingua.h"
#include "Numeri.h"
#include "RigaComando.h"
#include "Schermo.h"

#include <QCoreApplication>
#include <QLocale>

#include <vector>

int main(int argc, char* argv[]) {
    // Where the files live is known before Qt starts: the help names it.
    const std::string cartellaProgramma = Globale::CartellaProgramma();
    const LuogoFile luogo = TrovaLuogoFile(
        cartellaProgramma, cartellaProgramma + "/" QUOTALIX_CARTELLA_ESEMPIO "/Quotalix.ini",
        AmbienteCorrente());

    if (argc > 1) {
        // The options are read, and answered, in the user's language: in a
        // short-lived core application that holds the translators, before the
        // one with a display, which "--help" does not need. Without options
        // there is nothing to read, and nothing to wait for.
        QStringList argomenti;
        for (int i = 0; i < argc; ++i) {
            argomenti << QString::fromLocal8Bit(argv[i]);
        }
        std::vector<char*> copia(argv, argv + argc);
        int quanti = argc;
        QCoreApplication lettura(quanti, copia.data());
        InstallaTraduzioni(lettura, LinguaUtente());
        const EsitoRigaComando riga =
            LeggiRigaComando(argomenti, QString::fromStdString(luogo.Cartella));
        if (!riga.Avvia) {
            return ScriviRigaComando(riga, stdout, stderr);
        }
    }

    const auto programma = CreaApplicazione(argc, argv);
    // Before any window: the forms translate their texts as they are built.
    // Without Qt's translations installed the program still runs, with
    // Qt's own texts in English.
    InstallaTraduzioni(*programma, LinguaUtente());

    const PreparazioneFile preparazione = PreparaFileUtente(luogo);
    CaricaTahoma(!luogo.Portabile);

    Dintorni dintorni;
    dintorni.CartellaFile = luogo.Cartella;
    const QLocale locale = QLocale::system();
    dintorni.Formato =
        FormatoDaSegni(locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString());
    return EseguiQuotalix(preparazione, dintorni);
}
