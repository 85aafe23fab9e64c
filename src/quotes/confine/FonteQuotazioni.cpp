// SPDX-License-Identifier: GPL-3.0-or-later
#include "FonteQuotazioni.h"

#include <QCoreApplication>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace {

QString Problema(const char* chiave, const QString& motivo) {
    return QStringLiteral("[QUOTAZIONI] %1: %2").arg(QString::fromLatin1(chiave), motivo);
}

// A header name is an HTTP token: letters, digits and "!#$%&'*+-.^_`|~".
bool NomeIntestazioneValido(const QByteArray& nome) {
    if (nome.isEmpty()) {
        return false;
    }
    for (const char c : nome) {
        const bool lettera = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool cifra = c >= '0' && c <= '9';
        if (!lettera && !cifra && !QByteArrayView("!#$%&'*+-.^_`|~").contains(c)) {
            return false;
        }
    }
    return true;
}

// RFC 6901: "/" then reference tokens, each "~" followed by "0" or "1".
// An empty token ("/", "/a//b", "/a/") names a member without a name, which
// no service's answer has: it is a slip of the pen, and a value read there
// would never be the one meant.
std::optional<QString> ProblemaPuntatore(const QString& puntatore) {
    if (!puntatore.startsWith(u'/')) {
        return QCoreApplication::translate("FonteQuotazioni", "un JSON Pointer comincia con «/»");
    }
    if (puntatore.mid(1).split(u'/').contains(QString())) {
        return QCoreApplication::translate("FonteQuotazioni",
                                           "nel JSON Pointer «%1» manca un nome dopo una «/»")
            .arg(puntatore);
    }
    for (qsizetype i = 0; i < puntatore.size(); ++i) {
        if (puntatore[i] == u'~' &&
            (i + 1 == puntatore.size() || (puntatore[i + 1] != u'0' && puntatore[i + 1] != u'1'))) {
            return QCoreApplication::translate("FonteQuotazioni",
                                               "nel JSON Pointer «~» va seguito da 0 o da 1");
        }
    }
    return std::nullopt;
}

} // namespace

bool CodiceValuta(const QString& testo) {
    if (testo.size() != 3) {
        return false;
    }
    for (const QChar c : testo) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))) {
            return false;
        }
    }
    return true;
}

QString ValutaNormale(const QString& valuta) {
    const QString maiuscola = valuta.trimmed().toUpper();
    if (valuta.trimmed() == u"GBp" || maiuscola == u"GBX") {
        return QStringLiteral("GBX");
    }
    return maiuscola;
}

QStringList SegretiDellaFonte(const FonteQuotazioni& fonte) {
    QStringList segreti;
    const auto aggiungi = [&segreti](const QString& segreto) {
        if (segreto.size() >= 4 && !segreti.contains(segreto)) {
            segreti.append(segreto);
        }
    };
    if (!fonte.ValoreIntestazione.isEmpty()) {
        const QString valore = QString::fromUtf8(fonte.ValoreIntestazione);
        aggiungi(valore);
        // "Bearer abc", "apikey abc": the key is the last word.
        const QStringList parole = valore.split(u' ', Qt::SkipEmptyParts);
        if (!parole.isEmpty()) {
            aggiungi(parole.last());
        }
    }
    QString modello = fonte.Indirizzo;
    modello.replace(QLatin1String(SegnapostoCodice), QLatin1String("X"));
    const QUrl indirizzo(modello);
    const QList<QPair<QString, QString>> parametri =
        QUrlQuery(indirizzo).queryItems(QUrl::FullyDecoded);
    for (const auto& [nome, valore] : parametri) {
        const QString minuscolo = nome.toLower();
        for (const char* parola : {"key", "token", "secret", "auth", "pass", "sig"}) {
            if (minuscolo.contains(QLatin1String(parola))) {
                aggiungi(valore);
                aggiungi(QString::fromLatin1(QUrl::toPercentEncoding(valore)));
                break;
            }
        }
    }
    return segreti;
}

std::optional<QString> ProblemaIndirizzo(const QUrl& indirizzo, bool consentiQuery) {
    if (!indirizzo.isValid() && !indirizzo.toString().contains(QLatin1String("://"))) {
        return QCoreApplication::translate(
            "FonteQuotazioni", "manca lo schema: l'indirizzo comincia con http:// o https://");
    }
    if (!indirizzo.isValid()) {
        return QCoreApplication::translate("FonteQuotazioni", "non è un indirizzo valido");
    }
    if (indirizzo.scheme() != u"http" && indirizzo.scheme() != u"https") {
        return indirizzo.scheme().isEmpty()
                   ? QCoreApplication::translate(
                         "FonteQuotazioni",
                         "manca lo schema: l'indirizzo comincia con http:// o https://")
                   : QCoreApplication::translate("FonteQuotazioni",
                                                 "lo schema «%1» non è http né https")
                         .arg(indirizzo.scheme());
    }
    if (indirizzo.host().isEmpty()) {
        return QCoreApplication::translate("FonteQuotazioni", "manca il nome del server");
    }
    if (!indirizzo.userInfo().isEmpty()) {
        return QCoreApplication::translate("FonteQuotazioni",
                                           "un nome utente nell'indirizzo non è ammesso");
    }
    if (indirizzo.hasFragment()) {
        return QCoreApplication::translate("FonteQuotazioni",
                                           "un «#» nell'indirizzo non è ammesso");
    }
    if (!consentiQuery && indirizzo.hasQuery()) {
        return QCoreApplication::translate("FonteQuotazioni",
                                           "per il formato csv l'indirizzo non ha una parte «?»");
    }
    return std::nullopt;
}

QString IndirizzoMostrabile(const QUrl& indirizzo) {
    return indirizzo.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

FonteQuotazioni DescriviFonte(const ChiaviFonte& chiavi) {
    FonteQuotazioni fonte;
    const auto rifiuta = [&fonte](const QString& problema) {
        fonte.Problema = problema;
        return fonte;
    };
    if (!chiavi.Problema.isEmpty()) {
        return rifiuta(chiavi.Problema);
    }

    const QString formato = chiavi.Formato.toLower();
    if (formato == u"json") {
        fonte.Tipo = FonteQuotazioni::Formato::Json;
    } else if (!formato.isEmpty() && formato != u"csv") {
        return rifiuta(Problema(
            "formato", QCoreApplication::translate("FonteQuotazioni",
                                                   "«%1» non è un formato conosciuto: csv o json")
                           .arg(chiavi.Formato)));
    }

    fonte.FileImpostazioni = chiavi.FileImpostazioni;
    fonte.Configurata = !chiavi.Indirizzo.isEmpty();
    if (fonte.Tipo == FonteQuotazioni::Formato::Csv) {
        if (!chiavi.Indirizzo.isEmpty()) {
            fonte.Indirizzo = chiavi.Indirizzo;
        }
        if (const auto problema =
                ProblemaIndirizzo(QUrl(fonte.Indirizzo, QUrl::StrictMode), false)) {
            return rifiuta(Problema("indirizzo", *problema));
        }
    } else {
        if (chiavi.Indirizzo.isEmpty()) {
            return rifiuta(Problema(
                "indirizzo", QCoreApplication::translate("FonteQuotazioni",
                                                         "manca: per il formato json va "
                                                         "scritto l'indirizzo con {codice}")));
        }
        if (!chiavi.Indirizzo.contains(QLatin1String(SegnapostoCodice))) {
            return rifiuta(
                Problema("indirizzo",
                         QCoreApplication::translate(
                             "FonteQuotazioni", "manca {codice}, il posto del codice del titolo")));
        }
        // Checked with a code in its place, as every request will be made.
        QString prova = chiavi.Indirizzo;
        prova.replace(QLatin1String(SegnapostoCodice), QLatin1String("X"));
        if (const auto problema = ProblemaIndirizzo(QUrl(prova, QUrl::StrictMode), true)) {
            return rifiuta(Problema("indirizzo", *problema));
        }
        fonte.Indirizzo = chiavi.Indirizzo;

        if (chiavi.Prezzo.isEmpty()) {
            return rifiuta(Problema(
                "prezzo", QCoreApplication::translate("FonteQuotazioni",
                                                      "manca: per il formato json va "
                                                      "scritto il JSON Pointer del prezzo")));
        }
        if (const auto problema = ProblemaPuntatore(chiavi.Prezzo)) {
            return rifiuta(Problema("prezzo", *problema));
        }
        fonte.Puntatore = chiavi.Prezzo;
    }

    if (!chiavi.Intestazione.isEmpty()) {
        const QByteArray intestazione = chiavi.Intestazione.toUtf8();
        const auto duePunti = intestazione.indexOf(':');
        if (duePunti < 0) {
            return rifiuta(Problema(
                "intestazione", QCoreApplication::translate("FonteQuotazioni",
                                                            "manca «:» tra il nome e il valore")));
        }
        const QByteArray nome = intestazione.left(duePunti).trimmed();
        const QByteArray valore = intestazione.mid(duePunti + 1).trimmed();
        if (!NomeIntestazioneValido(nome)) {
            return rifiuta(Problema(
                "intestazione", QCoreApplication::translate("FonteQuotazioni",
                                                            "il nome prima di «:» non è un nome di "
                                                            "intestazione HTTP")));
        }
        // The value is never shown: it is often the service's key.
        for (const char c : valore) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
                return rifiuta(
                    Problema("intestazione",
                             QCoreApplication::translate(
                                 "FonteQuotazioni", "il valore contiene caratteri di controllo")));
            }
        }
        fonte.NomeIntestazione = nome;
        fonte.ValoreIntestazione = valore;
    }

    const bool json = fonte.Tipo == FonteQuotazioni::Formato::Json;
    if (!chiavi.Ora.isEmpty()) {
        if (!json) {
            return rifiuta(
                Problema("ora", QCoreApplication::translate("FonteQuotazioni",
                                                            "si usa solo con il formato json")));
        }
        if (const auto problema = ProblemaPuntatore(chiavi.Ora)) {
            return rifiuta(Problema("ora", *problema));
        }
        fonte.PuntatoreOra = chiavi.Ora;
    }
    if (!chiavi.Valuta.isEmpty()) {
        if (chiavi.Valuta.startsWith(u'/')) {
            if (!json) {
                return rifiuta(Problema(
                    "valuta", QCoreApplication::translate("FonteQuotazioni",
                                                          "con il formato csv la valuta va scritta "
                                                          "per intero, come EUR")));
            }
            if (const auto problema = ProblemaPuntatore(chiavi.Valuta)) {
                return rifiuta(Problema("valuta", *problema));
            }
            fonte.PuntatoreValuta = chiavi.Valuta;
        } else if (CodiceValuta(chiavi.Valuta)) {
            fonte.ValutaFissa = chiavi.Valuta;
        } else {
            return rifiuta(
                Problema("valuta", QCoreApplication::translate(
                                       "FonteQuotazioni",
                                       "né un JSON Pointer né un codice di tre lettere come EUR")));
        }
    }
    if (!chiavi.ValutaOperazione.isEmpty()) {
        if (!CodiceValuta(chiavi.ValutaOperazione)) {
            return rifiuta(
                Problema("valuta_operazione",
                         QCoreApplication::translate("FonteQuotazioni",
                                                     "non è un codice di tre lettere come EUR")));
        }
        fonte.ValutaOperazione = chiavi.ValutaOperazione;
    }
    if (!chiavi.EtaMassima.isEmpty()) {
        QString testo = chiavi.EtaMassima;
        bool numero = false;
        const double giorni = testo.replace(u',', u'.').toDouble(&numero);
        if (!numero || !(giorni > 0) || giorni > 36500) {
            return rifiuta(Problema(
                "eta_massima", QCoreApplication::translate("FonteQuotazioni",
                                                           "«%1» non è un numero di giorni sopra 0")
                                   .arg(chiavi.EtaMassima)));
        }
        // Below a minute every quote would be old the moment it came: a
        // value such as 1e-300 rounds to no seconds at all.
        const double secondi = std::round(giorni * 24 * 60 * 60);
        if (secondi < 60) {
            return rifiuta(Problema(
                "eta_massima",
                QCoreApplication::translate("FonteQuotazioni",
                                            "«%1» giorni sono meno di un minuto: un'ora è 0,042")
                    .arg(chiavi.EtaMassima)));
        }
        fonte.EtaMassimaSecondi = qint64(secondi);
    }
    return fonte;
}
