// SPDX-License-Identifier: GPL-3.0-or-later
// The frames' picture is read without the image-format plugins: painting
// the window loads none of them, and the picture the frames are drawn from
// is, pixel for pixel, the one Qt reads by itself. Each case runs in a
// process of its own (the plugins, once loaded, stay), so this program holds
// nothing else.

#include "AmbienteProva.h"
#include "frmMain.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QTest>

namespace {

// The libraries mapped into this process whose path goes through the
// image-format plugins' folder.
QStringList PluginImmagini() {
    QFile mappe(QStringLiteral("/proc/self/maps"));
    if (!mappe.open(QIODevice::ReadOnly)) {
        return {QStringLiteral("/proc/self/maps illeggibile")};
    }
    QStringList trovati;
    for (const QByteArray& riga : mappe.readAll().split('\n')) {
        if (riga.contains("/imageformats/")) {
            const QString percorso = QString::fromLocal8Bit(riga.mid(riga.indexOf('/')));
            if (!trovati.contains(percorso)) {
                trovati << percorso;
            }
        }
    }
    return trovati;
}

const QString immagineFusion =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

} // namespace

class ImmagineCorniceTest : public QObject {
    Q_OBJECT
  private slots:
    void dipingereNonCaricaPluginImmagini();
};

void ImmagineCorniceTest::dipingereNonCaricaPluginImmagini() {
    if (!QFile::exists(immagineFusion)) {
        QSKIP("this Qt draws its frames without that picture");
    }
    AmbienteProva ambiente(AmbienteProva::Impostazioni("0,19", "2,95", "19", "26"));
    const auto finestra = ambiente.Finestra();
    QVERIFY(finestra);
    // Every frame painted, as at the first frame.
    const QImage dipinta = finestra->grab().toImage();
    QVERIFY(!dipinta.isNull());
    QCOMPARE(PluginImmagini(), QStringList());

    // The picture in the cache, which the frames were drawn from, against
    // the one Qt loads by itself once the cache is emptied (which loads the
    // plugins).
    const QImage daiRiquadri = QPixmap(immagineFusion).toImage();
    QPixmapCache::clear();
    const QImage daQt = QPixmap(immagineFusion).toImage();
    QVERIFY(!daQt.isNull());
    // Once loaded, the plugins are seen: the check above could have failed.
    QVERIFY(!PluginImmagini().isEmpty());
    QCOMPARE(daiRiquadri, daQt);
}

QTEST_MAIN(ImmagineCorniceTest)
#include "tst_ImmagineCornice.moc"
