// SPDX-License-Identifier: GPL-3.0-or-later
#include "FonteQuotazioni.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

std::string Piano(const QString& testo) {
    return testo.toStdString();
}

QString DiQt(const std::string& testo) {
    return QString::fromStdString(testo);
}

QStringList Elenco(const std::vector<std::string>& testi) {
    QStringList elenco;
    for (const std::string& testo : testi) {
        elenco.append(DiQt(testo));
    }
    return elenco;
}

} // namespace

QString FraseTradotta(const Frase& frase) {
    return DiQt(frase.Testo([](const char* contesto, const char* sorgente) {
        return QCoreApplication::translate(contesto, sorgente).toStdString();
    }));
}

quotazione::PartiIndirizzo PartiDi(const QUrl& indirizzo, const QString& testo) {
    quotazione::PartiIndirizzo parti;
    parti.Testo = Piano(testo);
    parti.Valido = indirizzo.isValid();
    if (!parti.Valido) {
        return parti;
    }
    parti.Schema = Piano(indirizzo.scheme());
    parti.Autorita = !indirizzo.authority().isEmpty() ||
                     indirizzo.toString().startsWith(indirizzo.scheme() + QLatin1String("://"));
    parti.Host = Piano(indirizzo.host());
    parti.HostTraParentesi = indirizzo.authority().contains(u'[');
    parti.Porta = indirizzo.port();
    parti.NomeUtente = !indirizzo.userInfo().isEmpty();
    parti.Frammento = indirizzo.hasFragment();
    parti.Domanda = indirizzo.hasQuery();
    parti.Percorso = Piano(indirizzo.path(QUrl::PrettyDecoded));
    return parti;
}

quotazione::Fonte FontePiana(const FonteQuotazioni& fonte) {
    quotazione::Fonte piana;
    piana.Json = fonte.Tipo == FonteQuotazioni::Formato::Json;
    piana.Indirizzo = Piano(fonte.Indirizzo);
    piana.Puntatore = Piano(fonte.Puntatore);
    piana.NomeIntestazione = fonte.NomeIntestazione.toStdString();
    piana.ValoreIntestazione = fonte.ValoreIntestazione.toStdString();
    piana.PuntatoreOra = Piano(fonte.PuntatoreOra);
    piana.PuntatoreValuta = Piano(fonte.PuntatoreValuta);
    piana.ValutaFissa = Piano(fonte.ValutaFissa);
    piana.ValutaOperazione = Piano(fonte.ValutaOperazione);
    piana.EtaMassimaSecondi = fonte.EtaMassimaSecondi;
    piana.Configurata = fonte.Configurata;
    piana.FileImpostazioni = Piano(fonte.FileImpostazioni);
    piana.Problema = Frase(Piano(fonte.Problema));
    return piana;
}

bool CodiceValuta(const QString& testo) {
    return quotazione::CodiceValuta(Piano(testo));
}

QString ValutaNormale(const QString& valuta) {
    return DiQt(quotazione::ValutaNormale(Piano(valuta)));
}

QStringList SegretiDellaFonte(const FonteQuotazioni& fonte) {
    return Elenco(quotazione::SegretiDellaFonte(FontePiana(fonte)));
}

std::optional<QString> ProblemaIndirizzo(const QUrl& indirizzo, bool consentiQuery) {
    if (const auto problema = quotazione::ProblemaIndirizzo(
            PartiDi(indirizzo, indirizzo.toString()), consentiQuery)) {
        return FraseTradotta(*problema);
    }
    return std::nullopt;
}

QString IndirizzoMostrabile(const QUrl& indirizzo) {
    return DiQt(quotazione::IndirizzoMostrabile(PartiDi(indirizzo, indirizzo.toString())));
}

FonteQuotazioni DescriviFonte(const ChiaviFonte& chiavi) {
    quotazione::Chiavi piane;
    piane.Formato = Piano(chiavi.Formato);
    piane.Indirizzo = Piano(chiavi.Indirizzo);
    piane.Prezzo = Piano(chiavi.Prezzo);
    piane.Intestazione = Piano(chiavi.Intestazione);
    piane.Problema = Frase(Piano(chiavi.Problema));
    piane.Ora = Piano(chiavi.Ora);
    piane.Valuta = Piano(chiavi.Valuta);
    piane.ValutaOperazione = Piano(chiavi.ValutaOperazione);
    piane.EtaMassima = Piano(chiavi.EtaMassima);
    piane.FileImpostazioni = Piano(chiavi.FileImpostazioni);
    // Addresses as Qt's client will ask them: read by QUrl, strictly.
    const quotazione::Fonte piana = quotazione::DescriviFonte(piane, [](const std::string& testo) {
        const QString indirizzo = DiQt(testo);
        return PartiDi(QUrl(indirizzo, QUrl::StrictMode), indirizzo);
    });
    FonteQuotazioni fonte;
    fonte.Tipo = piana.Json ? FonteQuotazioni::Formato::Json : FonteQuotazioni::Formato::Csv;
    fonte.Indirizzo = DiQt(piana.Indirizzo);
    fonte.Puntatore = DiQt(piana.Puntatore);
    fonte.NomeIntestazione = QByteArray::fromStdString(piana.NomeIntestazione);
    fonte.ValoreIntestazione = QByteArray::fromStdString(piana.ValoreIntestazione);
    fonte.PuntatoreOra = DiQt(piana.PuntatoreOra);
    fonte.PuntatoreValuta = DiQt(piana.PuntatoreValuta);
    fonte.ValutaFissa = DiQt(piana.ValutaFissa);
    fonte.ValutaOperazione = DiQt(piana.ValutaOperazione);
    fonte.EtaMassimaSecondi = piana.EtaMassimaSecondi;
    fonte.Configurata = piana.Configurata;
    fonte.FileImpostazioni = DiQt(piana.FileImpostazioni);
    fonte.Problema = FraseTradotta(piana.Problema);
    return fonte;
}
