// SPDX-License-Identifier: GPL-3.0-or-later
// The JSON answer reader over any body, status and a set of pointers, checked
// on both sides: a price comes back exactly when the status is 2xx, the body
// is JSON, a value stands at the pointer and it is a finite price above 0,
// and then it is that value; every other answer fails with a reason.

#include "QuotazioneJson.h"
#include "Verifica.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <optional>

namespace {

constexpr int Stati[] = {200, 201, 204, 299, 0, 199, 300, 404, 429, 500};

// Each pointer with its reference tokens already unescaped, for the oracle.
struct Puntatore {
    const char* Testo;
    QStringList Passi;
};
const Puntatore Puntatori[] = {
    {"/c", {"c"}},
    {"/close", {"close"}},
    {"/Global Quote/05. price", {"Global Quote", "05. price"}},
    {"/chart/result/0/meta/regularMarketPrice",
     {"chart", "result", "0", "meta", "regularMarketPrice"}},
    {"/a~1b/c~0d", {"a/b", "c~d"}},
    {"/0", {"0"}},
    {"/1/0", {"1", "0"}},
    {"/", {""}},
};

// The value at the tokens, walked plainly: a member of an object, or an
// element of an array by a canonical index. The patterns are anchored with
// \A and \z: "$" would also match before a final line break.
std::optional<QJsonValue> Oracolo(const QJsonDocument& documento, const QStringList& passi) {
    QJsonValue valore =
        documento.isObject() ? QJsonValue(documento.object()) : QJsonValue(documento.array());
    static const QRegularExpression indice(QStringLiteral("\\A(0|[1-9][0-9]*)\\z"));
    for (const QString& passo : passi) {
        if (valore.isObject() && valore.toObject().contains(passo)) {
            valore = valore.toObject().value(passo);
        } else if (valore.isArray() && indice.match(passo).hasMatch() &&
                   passo.toLongLong() < valore.toArray().size()) {
            valore = valore.toArray().at(passo.toLongLong());
        } else {
            return std::nullopt;
        }
    }
    return valore;
}

std::optional<double> PrezzoAtteso(const QJsonValue& valore) {
    static const QRegularExpression numero(QStringLiteral("\\A[0-9]+(\\.[0-9]+)?\\z"));
    std::optional<double> prezzo;
    if (valore.isDouble()) {
        prezzo = valore.toDouble();
    } else if (valore.isString() && numero.match(valore.toString()).hasMatch()) {
        prezzo = valore.toString().toLatin1().toDouble();
    }
    if (prezzo && std::isfinite(*prezzo) && *prezzo > 0) {
        return prezzo;
    }
    return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
    if (dimensione < 2) {
        return 0;
    }
    const int stato = Stati[dati[0] % std::size(Stati)];
    const Puntatore& puntatore = Puntatori[dati[1] % std::size(Puntatori)];
    const QByteArray corpo(reinterpret_cast<const char*>(dati) + 2,
                           static_cast<qsizetype>(dimensione - 2));

    const LetturaJson lettura =
        LeggiRispostaJson(stato, corpo, QString::fromLatin1(puntatore.Testo));

    std::optional<double> atteso;
    QJsonParseError errore{};
    const QJsonDocument documento = QJsonDocument::fromJson(corpo, &errore);
    if (stato >= 200 && stato <= 299 && errore.error == QJsonParseError::NoError &&
        (documento.isObject() || documento.isArray())) {
        if (const auto valore = Oracolo(documento, puntatore.Passi)) {
            atteso = PrezzoAtteso(*valore);
        }
    }
    VERIFICA(lettura.Prezzo.has_value() == atteso.has_value());
    if (atteso) {
        VERIFICA(*lettura.Prezzo == *atteso);
        VERIFICA(lettura.Motivo.isEmpty());
    } else {
        VERIFICA(!lettura.Motivo.isEmpty());
    }
    return 0;
}
