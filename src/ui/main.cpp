#include "Avvio.h"
#include "Caratteri.h"
#include "Globale.h"
#include "Numeri.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication programma(argc, argv);

    const QLocale locale = QLocale::system();
    ImpostaFormatoNumeri(
        {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()});
    Globale::ImpostaCartellaProgramma(QCoreApplication::applicationDirPath().toStdString());
    CaricaTahoma();

    return EseguiQuotalix();
}
