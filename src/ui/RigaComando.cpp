#include "RigaComando.h"

#include "Globale.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace {

// The status of a command line that cannot be used, as the shells' own
// built-ins give for a wrong usage.
constexpr int UscitaUsoSbagliato = 2;

QString Aiuto(const QString& cartellaFile) {
    return QStringLiteral(
               "Uso: quotalix [opzione]\n"
               "\n"
               "Calcolatrice per una compravendita di titoli: commissioni, controvalori, prezzo\n"
               "di parità, risultato lordo e netto con la tassazione, prezzo obiettivo e\n"
               "suddivisione della tassazione di un ETF. Senza opzioni apre la finestra.\n"
               "\n"
               "Opzioni:\n"
               "  -h, --help       mostra questo aiuto ed esce\n"
               "  -v, --version    mostra la versione ed esce\n"
               "\n"
               "File:\n"
               "  Quotalix.ini e listatitoli.txt stanno accanto al programma se lì c'è\n"
               "  Quotalix.ini (cartella portabile); altrimenti in $XDG_CONFIG_HOME/quotalix,\n"
               "  di norma ~/.config/quotalix, dove il primo avvio copia un esempio.\n"
               "  In questo avvio: %1\n")
        .arg(cartellaFile);
}

QString Versione() {
    return QStringLiteral("Quotalix versione %1\n").arg(QString::fromStdString(Globale::Versione()));
}

EsitoRigaComando Fine(int uscita, const QString& testo, const QString& errore) {
    return {false, uscita, testo, errore};
}

} // namespace

EsitoRigaComando LeggiRigaComando(const QStringList& argomenti, const QString& cartellaFile) {
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("mostra questo aiuto ed esce"));
    const QCommandLineOption versione({QStringLiteral("v"), QStringLiteral("version")},
                                      QStringLiteral("mostra la versione ed esce"));
    QCommandLineParser lettore;
    lettore.addOption(aiuto);
    lettore.addOption(versione);

    const QString suggerimento = QStringLiteral("; «quotalix --help» elenca le opzioni.\n");
    if (!lettore.parse(argomenti)) {
        // The parser's own reasons are in English; the one it can give beside
        // an unknown option is an option that lacks its value, and neither of
        // ours takes one.
        const QStringList sconosciute = lettore.unknownOptionNames();
        // The parser gives the name without its dashes: one for a letter.
        const QString nome =
            sconosciute.isEmpty()
                ? lettore.errorText()
                : (sconosciute.first().size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) +
                      sconosciute.first();
        return Fine(UscitaUsoSbagliato, {},
                    QStringLiteral("quotalix: opzione sconosciuta «%1»").arg(nome) + suggerimento);
    }
    if (!lettore.positionalArguments().isEmpty()) {
        return Fine(UscitaUsoSbagliato, {},
                    QStringLiteral("quotalix: argomento inatteso «%1»: il programma non apre file")
                            .arg(lettore.positionalArguments().first()) +
                        suggerimento);
    }
    if (lettore.isSet(aiuto)) {
        return Fine(0, Aiuto(cartellaFile), {});
    }
    if (lettore.isSet(versione)) {
        return Fine(0, Versione(), {});
    }
    return {};
}
