// SPDX-License-Identifier: GPL-3.0-or-later
#include "RigaComando.h"

#include "AccessoFile.h"
#include "Globale.h"
#include "Lingua.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <cerrno>

namespace {

// The texts' context: they are read in the language of the translators
// installed when the line is read.
struct RigaComando {
    Q_DECLARE_TR_FUNCTIONS(RigaComando)
};

// The status of a command line that cannot be used, as the shells' own
// built-ins give for a wrong usage.
constexpr int UscitaUsoSbagliato = 2;

QString Aiuto(const QString& cartellaFile) {
    return RigaComando::tr(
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
    return RigaComando::tr("Quotalix versione %1\n")
        .arg(QString::fromStdString(Globale::Versione()));
}

// The first option of the command line that is not one of ours, as it was
// typed, and what is wrong with it; "" when there is none.
QString ErroreOpzione(const QStringList& argomenti) {
    const QStringList lunghe{QStringLiteral("help"), QStringLiteral("version")};
    for (qsizetype i = 1; i < argomenti.size(); ++i) {
        const QString& argomento = argomenti.at(i);
        if (argomento == QStringLiteral("--")) {
            break; // what follows is no option
        }
        if (argomento.startsWith(QStringLiteral("--"))) {
            const qsizetype uguale = argomento.indexOf(u'=');
            const QString nome = argomento.mid(2, uguale < 0 ? -1 : uguale - 2);
            if (!lunghe.contains(nome)) {
                return RigaComando::tr("opzione sconosciuta «%1»").arg(argomento);
            }
            if (uguale >= 0) {
                return RigaComando::tr("l'opzione «--%1» non accetta valori: «%2»")
                    .arg(nome, argomento);
            }
        } else if (argomento.startsWith(u'-') && argomento.size() > 1) {
            // Letters may stand together: "-hv".
            for (const QChar lettera : argomento.mid(1)) {
                if (lettera != u'h' && lettera != u'v') {
                    return RigaComando::tr("opzione sconosciuta «%1»").arg(argomento);
                }
            }
        }
    }
    return {};
}

EsitoRigaComando Fine(int uscita, const QString& testo, const QString& errore) {
    return {false, uscita, testo, errore};
}

} // namespace

EsitoRigaComando LeggiRigaComando(const QStringList& argomenti, const QString& cartellaFile) {
    const QCommandLineOption aiuto({QStringLiteral("h"), QStringLiteral("help")},
                                   RigaComando::tr("mostra questo aiuto ed esce"));
    const QCommandLineOption versione({QStringLiteral("v"), QStringLiteral("version")},
                                      RigaComando::tr("mostra la versione ed esce"));
    QCommandLineParser lettore;
    lettore.addOption(aiuto);
    lettore.addOption(versione);

    const QString suggerimento = RigaComando::tr("; «quotalix --help» elenca le opzioni.\n");
    if (!lettore.parse(argomenti)) {
        // The parser's own reasons are in English and name the option
        // without its dashes; the reason is found again here, on the
        // argument as it was typed.
        const QString errore = ErroreOpzione(argomenti);
        return Fine(
            UscitaUsoSbagliato, {},
            QStringLiteral("quotalix: ") +
                (errore.isEmpty() ? RigaComando::tr("riga di comando non valida") : errore) +
                suggerimento);
    }
    if (!lettore.positionalArguments().isEmpty()) {
        return Fine(UscitaUsoSbagliato, {},
                    RigaComando::tr("quotalix: argomento inatteso «%1»: il programma non apre file")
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

int ScriviRigaComando(const EsitoRigaComando& esito, std::FILE* uscita, std::FILE* errori) {
    const QByteArray testo = esito.Testo.toLocal8Bit();
    const QByteArray errore = esito.Errore.toLocal8Bit();
    // A buffered write fails only at the flush: both are looked at.
    const bool scritto = std::fwrite(testo.constData(), 1, std::size_t(testo.size()), uscita) ==
                             std::size_t(testo.size()) &&
                         std::fflush(uscita) == 0;
    if (!scritto) {
        const int motivo = errno;
        const QByteArray perche =
            RigaComando::tr("quotalix: impossibile scrivere sull'uscita standard: %1\n")
                .arg(Tradotta(DescrizioneErrore(motivo)))
                .toLocal8Bit();
        std::fputs(perche.constData(), errori);
    }
    std::fputs(errore.constData(), errori);
    std::fflush(errori);
    return scritto ? esito.Uscita : std::max(esito.Uscita, 1);
}
