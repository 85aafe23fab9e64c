#include "Avvio.h"

#include "MisuraAvvio.h"
#include "frmMain.h"

#include <QApplication>

int EseguiQuotalix() {
    frmMain finestra;
    if (!finestra.Form_Load()) {
        return 1;
    }
    MisuraPrimoFotogramma(&finestra);
    finestra.show();
    return QApplication::exec();
}
