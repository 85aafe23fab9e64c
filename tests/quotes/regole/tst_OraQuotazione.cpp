// SPDX-License-Identifier: GPL-3.0-or-later
// The time of a quote as the plain rules read it, against the reading the
// desktop made with Qt before (QString::toLongLong, QDate and QDateTime's
// ISO 8601), text for text and to the millisecond, on the local clocks of
// zones with their summer time, its gaps and overlaps, and half-hour
// offsets; its age, and the dates the provenance writes.

#include "OraQuotazione.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>
#include <QTimeZone>

#include <cmath>
#include <ctime>
#include <optional>

namespace {

// The local clock as Qt has it, which the desktop hands the rules.
std::int64_t ScartoDiQt(std::int64_t secondi) {
    return QDateTime::fromSecsSinceEpoch(secondi, Qt::LocalTime).offsetFromUtc();
}

struct LetturaQt {
    QDateTime Ora; // invalid: no time
    bool SoloData = false;
};

// How the desktop read a time before: Unix seconds in digits, then a date
// alone, then QDateTime's ISO 8601 (and once more with a "T" for the blank).
LetturaQt OraDiQt(const QString& grezzo) {
    const QString testo = grezzo.trimmed();
    bool numero = false;
    const qint64 intero = testo.toLongLong(&numero);
    if (numero) {
        const double secondi = double(intero);
        if (!std::isfinite(secondi) || secondi <= 0 || secondi > 1e11) {
            return {};
        }
        return {QDateTime::fromSecsSinceEpoch(qint64(secondi), Qt::UTC), false};
    }
    const QDate data = QDate::fromString(testo, Qt::ISODate);
    if (data.isValid() && testo.size() == 10) {
        return {data.startOfDay(), true};
    }
    QDateTime ora = QDateTime::fromString(testo, Qt::ISODateWithMs);
    if (!ora.isValid()) {
        QString conT = testo;
        if (conT.size() > 10 && conT[10] == u' ') {
            conT[10] = u'T';
        }
        ora = QDateTime::fromString(conT, Qt::ISODateWithMs);
    }
    return {ora, false};
}

void Zona(const QByteArray& zona) {
    qputenv("TZ", zona);
    tzset();
}

const char16_t* const Testi[] = {
    u"1766400000",
    u"+1766400000",
    u"-1766400000",
    u"0",
    u"1",
    u"100000000000",
    u"100000000001",
    u"1766400000000",
    u"99999999999999999999",
    u" 1766400000 ",
    u"1e9",
    u"0x10",
    u"2026-12-22",
    u"2026/12/22",
    u"2026.12.22",
    u"2026\u201312\u201322",
    u"2026-02-29",
    u"2028-02-29",
    u"0000-01-01",
    u"0001-01-01",
    u"9999-12-31",
    u"10000-01-01",
    u"2026-1-22",
    u"+026-12-22",
    u"2026-+5-22",
    u" 2026-12-22 ",
    u"2026-12-22T17:35:00",
    u"2026-12-22T17:35",
    u"2026-12-22T17",
    u"2026-12-22T1",
    u"2026-12-22 17:35:00",
    u"2026-12-22t17:35:00",
    u"2026-12-22T17:35:00Z",
    u"2026-12-22T17:35:00z",
    u"2026-12-22T17:35:00+01:00",
    u"2026-12-22T17:35:00+0100",
    u"2026-12-22T17:35:00+01",
    u"2026-12-22T17:35:00+1",
    u"2026-12-22T17:35:00+0",
    u"2026-12-22T17:35:00+011",
    u"2026-12-22T17:35:00+01:0",
    u"2026-12-22T17:35:00+ 1",
    u"2026-12-22T17:35:00-23:59",
    u"2026-12-22T17:35:00+24:00",
    u"2026-12-22T17:35:00+01:60",
    u"2026-12-22T17:35:00+01:00:00",
    u"2026-12-22T17:35:00+-1",
    u"2026-12-22T17:35:00++1",
    u"2026-12-22T17:35:00-00:00",
    u"2026-12-22T05:00:00+00:30",
    u"2026-12-22T17:35:00.5",
    u"2026-12-22T17:35:00,5",
    u"2026-12-22T17:35.5",
    u"2026-12-22T17.5",
    u"2026-12-22T17:35:00.123+01:00",
    u"2026-12-22T17:35:00.5Z",
    u"2026-12-22T17:35:00.9995",
    u"2026-12-22T23:59:59.9996",
    u"2026-12-22T23:59:59.9999",
    u"2026-12-22T07:05:09.000000001",
    u"2026-12-22T05:00:00.0000000000000000000001",
    u"2026-12-22T05:00:00.99999999999999999999",
    u"2026-12-22T24:00:00",
    u"2026-12-22T24:00",
    u"2026-12-22T24:00:01",
    u"2026-12-31T24:00:00Z",
    u"2026-12-22T17:60",
    u"2026-12-22T17:35:60",
    u"2026-12-22T17::00",
    u"2026-12-22T17:3",
    u"2026-12-22T17:35:0",
    u"2026-12-22T17:35:00.",
    u"2026-12-22T17:35:00.1.2",
    u"2026-12-22T05:00,5:00",
    u"2026-12-22T05.5:00",
    u"2026-12-22T17:35:00Z+01:00",
    u"2026-12-22T-1:00",
    u"2026-12-22T+5",
    u"2026-12-22T 5:00",
    u"2026-12-22T05:+5",
    u"2026-12-22T",
    u"2026-12-22TZ",
    u"2026-12-22x17:00",
    u"2026-12-2217:35",
    u"2026-13-45T99:00:00",
    u"2026-12-22T17:35:00 +01:00",
    u"2026-12-22T17:35:00\u00a0",
    u"\u0662\u0660\u0662\u0666-12-22",
    u"ieri",
    u"",
    u"NA",
    // Summer time in Europe (29 March, 25 October 2026), North America
    // (8 March 2026), Lord Howe's half hour (4 October 2026), and a midnight
    // São Paulo skipped (4 November 2018): the hours the clock skips.
    u"2026-03-29T02:30:00",
    u"2026-03-29T01:59:59",
    u"2026-03-29T03:00:00",
    u"2026-10-25T01:30:00",
    u"2026-10-25T03:00:00",
    u"2026-03-08T02:30:00",
    u"2026-10-04T02:15:00",
    u"2018-11-04",
    u"2018-11-04T00:30:00",
    u"2026-03-29",
    u"2026-10-25",
    u"1969-12-31T23:59:59Z",
    u"1970-01-01T00:00:00",
};

// The hours the clock shows twice as summer time ends: Europe, North
// America, Lord Howe's half hour. Qt took one or the other as the last
// reading of the clock left its C library; the rules take the later.
const char16_t* const Ripetute[] = {u"2026-10-25T02:30:00", u"2026-11-01T01:30:00",
                                    u"2018-11-04T01:00:00", u"2026-04-05T01:45:00"};

} // namespace

class TestOraQuotazione : public QObject {
    Q_OBJECT

  private slots:
    void cleanupTestCase();
    void ComeQt_data();
    void ComeQt();
    void OraRipetuta_data();
    void OraRipetuta();
    void OraLocale_data();
    void OraLocale();
    void GiudicaEta_data();
    void GiudicaEta();
    void QuattroCifre_data();
    void QuattroCifre();
    void FormattaData_data();
    void FormattaData();
};

void TestOraQuotazione::cleanupTestCase() {
    Zona("UTC");
}

void TestOraQuotazione::ComeQt_data() {
    QTest::addColumn<QByteArray>("zona");
    for (const char* zona : {"UTC", "Europe/Rome", "America/New_York", "Australia/Lord_Howe",
                             "America/Sao_Paulo", "Asia/Kolkata"}) {
        QTest::newRow(zona) << QByteArray(zona);
    }
}

// Every text read to the same instant, or found no time alike.
void TestOraQuotazione::ComeQt() {
    QFETCH(QByteArray, zona);
    Zona(zona);
    int differenze = 0;
    for (const char16_t* grezzo : Testi) {
        const QString testo = QString::fromUtf16(grezzo);
        const LetturaQt qt = OraDiQt(testo);
        const quotazione::OraLetta letta = quotazione::OraDaTesto(testo.toStdString(), ScartoDiQt);
        using Tipo = quotazione::OraLetta::Tipo;
        const bool uguali = qt.Ora.isValid()
                                ? (letta.Esito == (qt.SoloData ? Tipo::Giorno : Tipo::Momento) &&
                                   letta.Millisecondi == qt.Ora.toMSecsSinceEpoch() &&
                                   (!qt.SoloData || (QDate(letta.Data.Anno, letta.Data.Mese,
                                                           letta.Data.Giorno) == qt.Ora.date())))
                                : letta.Esito == Tipo::Illeggibile;
        if (!uguali) {
            ++differenze;
            qWarning("«%s»: Qt %s %lld, plain %d %lld", qPrintable(testo),
                     qt.Ora.isValid() ? (qt.SoloData ? "day" : "time") : "none",
                     qt.Ora.isValid() ? static_cast<long long>(qt.Ora.toMSecsSinceEpoch()) : 0LL,
                     int(letta.Esito), static_cast<long long>(letta.Millisecondi));
        }
    }
    QCOMPARE(differenze, 0);
}

void TestOraQuotazione::OraRipetuta_data() {
    ComeQt_data();
}

// A time the clock shows twice is its later instant: that instant shows
// it, and neither half an hour nor an hour after does.
void TestOraQuotazione::OraRipetuta() {
    QFETCH(QByteArray, zona);
    Zona(zona);
    for (const char16_t* grezzo : Ripetute) {
        const QString testo = QString::fromUtf16(grezzo);
        const QDateTime muro = QDateTime::fromString(testo, Qt::ISODate);
        const auto mostra = [](qint64 ms) {
            const QDateTime locale = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime);
            return QDateTime(locale.date(), locale.time());
        };
        const quotazione::OraLetta letta = quotazione::OraDaTesto(testo.toStdString(), ScartoDiQt);
        QCOMPARE(letta.Esito, quotazione::OraLetta::Tipo::Momento);
        QCOMPARE(mostra(letta.Millisecondi), QDateTime(muro.date(), muro.time()));
        for (const qint64 dopo : {1800000, 3600000}) {
            QVERIFY2(mostra(letta.Millisecondi + dopo) != QDateTime(muro.date(), muro.time()),
                     qPrintable(testo));
        }
    }
}

void TestOraQuotazione::OraLocale_data() {
    QTest::addColumn<QByteArray>("zona");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<qint64>("millisecondi"); // -1: no time
    // The clock skips 02:00-03:00: no such time; it shows 02:00-03:00 twice:
    // the later, as Qt took it.
    QTest::newRow("Roma, ora saltata")
        << QByteArray("Europe/Rome") << "2026-03-29T02:30:00" << qint64(-1);
    QTest::newRow("Roma, ora ripetuta")
        << QByteArray("Europe/Rome") << "2026-10-25T02:30:00" << qint64(1792891800000);
    QTest::newRow("Roma, d'inverno")
        << QByteArray("Europe/Rome") << "2026-12-22T17:35:00" << qint64(1797957300000);
    QTest::newRow("New York, d'estate")
        << QByteArray("America/New_York") << "2026-07-01T12:00:00" << qint64(1782921600000);
    QTest::newRow("Kolkata, mezz'ora")
        << QByteArray("Asia/Kolkata") << "2026-07-01T12:00:00" << qint64(1782887400000);
}

// The local clock is the zone's, not the machine's: the rows name the
// instant, so a test run in one zone cannot pass by chance.
void TestOraQuotazione::OraLocale() {
    QFETCH(QByteArray, zona);
    QFETCH(QString, testo);
    QFETCH(qint64, millisecondi);
    Zona(zona);
    const quotazione::OraLetta letta = quotazione::OraDaTesto(testo.toStdString(), ScartoDiQt);
    if (millisecondi < 0) {
        QCOMPARE(letta.Esito, quotazione::OraLetta::Tipo::Illeggibile);
        return;
    }
    QCOMPARE(letta.Esito, quotazione::OraLetta::Tipo::Momento);
    QCOMPARE(letta.Millisecondi, millisecondi);
    const quotazione::DataOra locale = quotazione::DataOraLocale(letta.Millisecondi, ScartoDiQt);
    const QDateTime qt = QDateTime::fromMSecsSinceEpoch(millisecondi, Qt::LocalTime);
    QCOMPARE(QDateTime(QDate(locale.Anno, locale.Mese, locale.Giorno),
                       QTime(locale.Ora, locale.Minuto, locale.Secondo)),
             QDateTime(qt.date(), qt.time()));
}

void TestOraQuotazione::GiudicaEta_data() {
    QTest::addColumn<qint64>("eta");
    QTest::addColumn<qint64>("massima");
    QTest::addColumn<bool>("vecchia");
    QTest::addColumn<bool>("futura");
    const qint64 quattroGiorni = 4 * 86400;
    QTest::newRow("appena scaricata") << qint64(0) << quattroGiorni << false << false;
    QTest::newRow("proprio l'età massima") << quattroGiorni << quattroGiorni << false << false;
    QTest::newRow("un secondo oltre") << quattroGiorni + 1 << quattroGiorni << true << false;
    QTest::newRow("cinque minuti avanti") << qint64(-300) << quattroGiorni << false << false;
    QTest::newRow("un secondo più avanti") << qint64(-301) << quattroGiorni << false << true;
    QTest::newRow("trenta giorni avanti") << qint64(-30 * 86400) << quattroGiorni << false << true;
    QTest::newRow("un minuto ammesso") << qint64(61) << qint64(60) << true << false;
}

void TestOraQuotazione::GiudicaEta() {
    QFETCH(qint64, eta);
    QFETCH(qint64, massima);
    QFETCH(bool, vecchia);
    QFETCH(bool, futura);
    const quotazione::GiudizioEta giudizio = quotazione::GiudicaEta(eta, massima);
    QCOMPARE(giudizio.Vecchia, vecchia);
    QCOMPARE(giudizio.Futura, futura);
    // Whole seconds towards zero, as QDateTime::secsTo counts them.
    QCOMPARE(quotazione::EtaInSecondi(1000, 2999), qint64(1));
    QCOMPARE(quotazione::EtaInSecondi(2999, 1000), qint64(-1));
}

void TestOraQuotazione::QuattroCifre_data() {
    QTest::addColumn<QString>("formato");
    QTest::addColumn<QString>("quattro");
    QTest::newRow("italiano") << "dd/MM/yy"
                              << "dd/MM/yyyy";
    QTest::newRow("americano con l'ora") << "M/d/yy h:mm AP"
                                         << "M/d/yyyy h:mm AP";
    QTest::newRow("già di quattro") << "dd/MM/yyyy HH:mm"
                                    << "dd/MM/yyyy HH:mm";
    QTest::newRow("coreano") << "yy. M. d."
                             << "yyyy. M. d.";
    QTest::newRow("nessun anno") << "HH:mm"
                                 << "HH:mm";
}

void TestOraQuotazione::QuattroCifre() {
    QFETCH(QString, formato);
    QFETCH(QString, quattro);
    QCOMPARE(QString::fromStdString(quotazione::QuattroCifre(formato.toStdString())), quattro);
}

void TestOraQuotazione::FormattaData_data() {
    QTest::addColumn<QString>("locale");
    for (const char* locale : {"it_IT", "en_US", "en_GB", "de_DE", "fr_FR", "ko_KR", "ja_JP"}) {
        QTest::newRow(locale) << QString::fromLatin1(locale);
    }
}

// The page writes a date with the format its browser's locale gives; with
// the same format, the same text as QLocale writes on the desktop.
void TestOraQuotazione::FormattaData() {
    QFETCH(QString, locale);
    const QLocale qt(locale);
    const QString formato = QString::fromStdString(
        quotazione::QuattroCifre(qt.dateTimeFormat(QLocale::ShortFormat).toStdString()));
    for (const QDateTime& ora :
         {QDateTime(QDate(2027, 1, 4), QTime(0, 0)), QDateTime(QDate(2027, 1, 4), QTime(12, 5)),
          QDateTime(QDate(2026, 12, 29), QTime(21, 9, 7)), QDateTime(QDate(5, 2, 3), QTime(4, 5)),
          QDateTime(QDate(2099, 11, 30), QTime(23, 59))}) {
        quotazione::DataOra data;
        data.Anno = ora.date().year();
        data.Mese = ora.date().month();
        data.Giorno = ora.date().day();
        data.Ora = ora.time().hour();
        data.Minuto = ora.time().minute();
        data.Secondo = ora.time().second();
        QCOMPARE(QString::fromStdString(quotazione::FormattaData(formato.toStdString(), data,
                                                                 qt.amText().toStdString(),
                                                                 qt.pmText().toStdString())),
                 qt.toString(ora, formato));
    }
}

QTEST_GUILESS_MAIN(TestOraQuotazione)
#include "tst_OraQuotazione.moc"
