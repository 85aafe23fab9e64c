// SPDX-License-Identifier: GPL-3.0-or-later
#include "Schermata.h"

#include <QApplication>
#include <QBackingStore>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <algorithm>

bool SuServerX() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

QImage Schermata(QWidget* controllo) {
    QWidget* finestra = controllo->window();
    if (!controllo->isVisible()) {
        qWarning("%s is not shown", qPrintable(controllo->objectName()));
        return {};
    }
    if (!QTest::qWaitForWindowExposed(finestra)) {
        qWarning("%s is not on the screen", qPrintable(finestra->objectName()));
        return {};
    }
    // The screen shows whatever window is on top: the control's, and no
    // tooltip left over from an earlier check.
    QToolTip::hideText();
    (void)QTest::qWaitFor([] {
        const auto finestre = QApplication::topLevelWidgets();
        return std::none_of(finestre.begin(), finestre.end(), [](const QWidget* w) {
            return w->isVisible() && w->windowType() == Qt::ToolTip;
        });
    });
    if (SuServerX()) {
        finestra->raise();
    }
    QCoreApplication::processEvents();
    // Painted and handed to the window system now, as the next turn of the
    // event loop would.
    controllo->repaint();
    const QPoint dove = controllo->mapTo(finestra, QPoint(0, 0));
    if (!SuServerX()) {
        // The offscreen platform shows the backing store's picture.
        auto* immagine = dynamic_cast<QImage*>(finestra->backingStore()->paintDevice());
        if (immagine == nullptr) {
            qWarning("no picture behind %s", qPrintable(finestra->objectName()));
            return {};
        }
        const qreal densita = immagine->devicePixelRatio();
        QImage parte = immagine
                           ->copy(QRect((QPointF(dove) * densita).toPoint(),
                                        (QSizeF(controllo->size()) * densita).toSize()))
                           .convertToFormat(QImage::Format_RGB32);
        parte.setDevicePixelRatio(densita);
        return parte;
    }
    const auto leggi = [&] {
        return finestra->screen()
            ->grabWindow(finestra->winId(), dove.x(), dove.y(), controllo->width(),
                         controllo->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // The X server answers in the order it was asked, so the repaint is on
    // the screen before it is read; a window raised may still be arriving,
    // so the reading is taken once two in a row agree.
    QImage ultima = leggi();
    for (int volte = 0; volte < 50; ++volte) {
        const QImage ancora = leggi();
        if (ancora == ultima) {
            break;
        }
        ultima = ancora;
        QTest::qWait(20);
    }
    return ultima;
}
