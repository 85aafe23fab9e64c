#include "Avvio.h"

#include "frmMain.h"

#include <QApplication>

int EseguiQuotalix() {
    frmMain finestra;
    if (!finestra.Form_Load()) {
        return 1;
    }
    finestra.show();
    return QApplication::exec();
}
