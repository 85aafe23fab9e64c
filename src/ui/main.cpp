#include "Avvio.h"
#include "Caratteri.h"
#include "CartellaFile.h"
#include "Globale.h"
#include "Lingua.h"
#include "Numeri.h"
#include "RigaComando.h"
#include "Schermo.h"

#include <QLocale>

int main(int argc, char* argv[]) {
    // Where the files live is known before Qt starts: the help names it.
    const std::string cartellaProgramma = Globale::CartellaProgramma();
    const LuogoFile luogo = TrovaLuogoFile(
        cartellaProgramma, cartellaProgramma + "/" QUOTALIX_CARTELLA_ESEMPIO "/Quotalix.ini",
        AmbienteCorrente());

    QStringList argomenti;
    for (int i = 0; i < argc; ++i) {
        argomenti << QString::fromLocal8Bit(argv[i]);
    }
    const EsitoRigaComando riga =
        LeggiRigaComando(argomenti, QString::fromStdString(luogo.Cartella));
    if (!riga.Avvia) {
        return ScriviRigaComando(riga, stdout, stderr);
    }

    const auto programma = CreaApplicazione(argc, argv);
    // Before any window: the forms translate their texts as they are built.
    // Without Qt's translations installed the program still runs, with
    // Qt's own texts in English.
    InstallaTraduzioni(*programma, LinguaUtente());

    const QLocale locale = QLocale::system();
    ImpostaFormatoNumeri(
        {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()});
    const PreparazioneFile preparazione = PreparaFileUtente(luogo);
    Globale::ImpostaCartellaProgramma(luogo.Cartella);
    CaricaTahoma(!luogo.Portabile);

    return EseguiQuotalix(preparazione);
}
