// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestiQuotazione.h"

#include <QCoreApplication>

namespace {

// A date format of the locale's with the year in four digits: its short
// formats give two, and "01/01/00" could be 1900, 2000 or 2100.
QString QuattroCifre(QString formato) {
    if (!formato.contains(QLatin1String("yyyy"))) {
        formato.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    }
    return formato;
}

QString Giorno(const QDate& data, const QLocale& locale) {
    return locale.toString(data, QuattroCifre(locale.dateFormat(QLocale::ShortFormat)));
}

QString GiornoEOra(const QDateTime& ora, const QLocale& locale) {
    return locale.toString(ora, QuattroCifre(locale.dateTimeFormat(QLocale::ShortFormat)));
}

// "di 5 minuti fa", "di 13 ore fa", "di 6 giorni fa".
QString Eta(qint64 secondi) {
    const qint64 minuti = secondi / 60;
    const qint64 ore = secondi / 3600;
    const qint64 giorni = secondi / 86400;
    if (ore < 1) {
        return minuti == 1
                   ? QCoreApplication::translate("TestiQuotazione", "di 1 minuto fa")
                   : QCoreApplication::translate("TestiQuotazione", "di %1 minuti fa").arg(minuti);
    }
    if (giorni < 1) {
        return ore == 1 ? QCoreApplication::translate("TestiQuotazione", "di 1 ora fa")
                        : QCoreApplication::translate("TestiQuotazione", "di %1 ore fa").arg(ore);
    }
    return giorni == 1
               ? QCoreApplication::translate("TestiQuotazione", "di 1 giorno fa")
               : QCoreApplication::translate("TestiQuotazione", "di %1 giorni fa").arg(giorni);
}

} // namespace

QString CodiceTitolo(const QString& testo) {
    const auto fine = testo.indexOf(u';');
    return (fine < 0 ? testo : testo.left(fine)).trimmed();
}

QString MessaggioErroreQuotazione(OrigineRicerca origine, const QString& motivo,
                                  CausaErrore causa) {
    if (causa == CausaErrore::Altra && !motivo.isEmpty()) {
        return motivo;
    }
    if (causa == CausaErrore::Codice && !motivo.isEmpty()) {
        return motivo + QStringLiteral("\r\n") +
               (origine == OrigineRicerca::Elenco
                    ? QCoreApplication::translate(
                          "TestiQuotazione", "Verificare il codice titolo nella lista dei titoli")
                    : QCoreApplication::translate("TestiQuotazione",
                                                  "Verificare correttezza codice inserito"));
    }
    QString messaggio = QCoreApplication::translate(
        "TestiQuotazione",
        "E' stato riscontrato un errore durante l'acquisizione dei dati via Internet");
    switch (origine) {
    case OrigineRicerca::Elenco:
        messaggio +=
            QStringLiteral("\r\n") +
            QCoreApplication::translate("TestiQuotazione",
                                        "Verificare la connessione ad Internet e il codice titolo");
        break;
    case OrigineRicerca::Immagine:
        messaggio += QStringLiteral("\r\n") +
                     QCoreApplication::translate("TestiQuotazione",
                                                 "Verificare correttezza codice inserito");
        break;
    }
    if (!motivo.isEmpty()) {
        messaggio += QStringLiteral("\r\n") + motivo;
    }
    return messaggio;
}

QString MotivoNonConfigurata(const FonteQuotazioni& fonte) {
    QString motivo = QCoreApplication::translate(
        "TestiQuotazione", "Nessun servizio di quotazioni impostato: va descritto nella "
                           "sezione [QUOTAZIONI] del file delle impostazioni");
    if (!fonte.FileImpostazioni.isEmpty()) {
        motivo += QStringLiteral("\r\n") + fonte.FileImpostazioni;
    }
    return motivo;
}

std::optional<EsitoRicerca> EsitoSenzaRichiesta(const QString& testoSelettore,
                                                const FonteQuotazioni& fonte) {
    EsitoRicerca esito;
    if (testoSelettore.isEmpty()) {
        return esito;
    }
    esito.Esito = EsitoRicerca::Tipo::Fallita;
    esito.Causa = CausaErrore::Altra;
    if (!fonte.Problema.isEmpty()) {
        esito.Motivo =
            QCoreApplication::translate("ModuloQuotazioni", "Impostazione non utilizzabile: ") +
            fonte.Problema;
        return esito;
    }
    // Nothing to ask: the built-in address's service closed long ago, and
    // asking it would only send the code away for a certain failure.
    if (!fonte.Configurata) {
        esito.Motivo = MotivoNonConfigurata(fonte);
        return esito;
    }
    return std::nullopt;
}

TestiProvenienza TestiDellaProvenienza(const EsitoRicerca& esito, const QLocale& locale,
                                       const QDateTime& adesso) {
    TestiProvenienza testi;
    const QString valuta =
        esito.Valuta.isEmpty()
            ? QCoreApplication::translate("TestiQuotazione", "valuta non indicata")
            : esito.Valuta;
    const QDate giorno = esito.SoloData ? esito.Ora.date() : esito.Ora.toLocalTime().date();
    // The line under the sale frame has room for about 35 letters: what
    // does not fit there, the time of day of a warning, a time that cannot
    // be read, is in the tooltip.
    QString ora;
    QString oraInBreve;
    if (!esito.Ora.isValid()) {
        ora = esito.OraIlleggibile.isEmpty()
                  ? QCoreApplication::translate("TestiQuotazione", "ora non indicata")
                  : QCoreApplication::translate("TestiQuotazione", "ora non leggibile: «%1»")
                        .arg(esito.OraIlleggibile);
        oraInBreve = esito.OraIlleggibile.isEmpty()
                         ? ora
                         : QCoreApplication::translate("TestiQuotazione", "ora non leggibile");
    } else if (esito.SoloData) {
        ora = QCoreApplication::translate("TestiQuotazione", "del %1").arg(Giorno(giorno, locale));
        oraInBreve = ora;
    } else {
        ora = QCoreApplication::translate("TestiQuotazione", "del %1")
                  .arg(GiornoEOra(esito.Ora.toLocalTime(), locale));
        oraInBreve = ora;
    }
    testi.Servizio = QCoreApplication::translate("TestiQuotazione", "Da %1").arg(esito.Servizio);
    testi.Descrizione =
        QCoreApplication::translate("TestiQuotazione", "Prezzo da %1, %2, quotazione %3")
            .arg(esito.Servizio, valuta, ora);
    if (esito.Ora.isValid() && esito.Futura) {
        testi.Quando = QCoreApplication::translate("TestiQuotazione", "%1, del %2, nel futuro")
                           .arg(valuta, Giorno(giorno, locale));
        testi.Descrizione +=
            QCoreApplication::translate("TestiQuotazione", ": attenzione, quotazione nel futuro");
        testi.Avviso = true;
    } else if (esito.Ora.isValid() && esito.Vecchia) {
        const QString eta = Eta(esito.Ora.secsTo(adesso));
        testi.Quando = QCoreApplication::translate("TestiQuotazione", "%1, del %2, %3")
                           .arg(valuta, Giorno(giorno, locale), eta);
        testi.Descrizione +=
            QCoreApplication::translate("TestiQuotazione", ": attenzione, quotazione %1").arg(eta);
        testi.Avviso = true;
    } else {
        testi.Quando = QStringLiteral("%1, %2").arg(valuta, oraInBreve);
    }
    return testi;
}

std::optional<QString> DomandaPrezzoImprobabile(double prezzo, std::optional<double> acquisto,
                                                const FormatoNumeri& formato) {
    if (!acquisto || !(*acquisto > 0) || !(prezzo > 0)) {
        return std::nullopt;
    }
    const QString scaricato = QString::fromStdString(NumeroInTesto(prezzo, formato));
    const QString pagato = QString::fromStdString(NumeroInTesto(*acquisto, formato));
    QString perche;
    if (prezzo > *acquisto * FattoreImprobabile) {
        perche = QCoreApplication::translate(
                     "TestiQuotazione",
                     "Il prezzo scaricato, %1, è più di mille volte il prezzo di acquisto, %2.")
                     .arg(scaricato, pagato);
    } else if (prezzo * FattoreImprobabile < *acquisto) {
        perche = QCoreApplication::translate(
                     "TestiQuotazione",
                     "Il prezzo scaricato, %1, è meno di un millesimo del prezzo di acquisto, %2.")
                     .arg(scaricato, pagato);
    } else {
        return std::nullopt;
    }
    return perche + QStringLiteral("\r\n") +
           QCoreApplication::translate("TestiQuotazione", "Scriverlo come prezzo di vendita?");
}
