// SPDX-License-Identifier: GPL-3.0-or-later
#include "Avvio.h"

#include "Avvisi.h"
#include "Caratteri.h"
#include "Globale.h"
#include "Lingua.h"
#include "MisuraAvvio.h"
#include "frmMain.h"

#include <QApplication>
#include <QCoreApplication>

QString TestoPrimoAvvio(const QString& percorso) {
    return QCoreApplication::translate(
               "Avvio", "Benvenuto in Quotalix.\n"
                        "È stato creato il file delle impostazioni:\n"
                        "%1\n"
                        "Le commissioni e l'aliquota che contiene sono solo un esempio: "
                        "controllatele e correggetele con quelle del vostro intermediario; "
                        "le modifiche valgono dal prossimo avvio.")
        .arg(percorso);
}

int EseguiQuotalix(const PreparazioneFile& preparazione, const Dintorni& dintorni) {
    if (!preparazione.Errore.empty()) {
        // Without the file the window's start-up would only find it missing;
        // the reason it could not be made is the one to tell.
        Avvisi::Mostra(nullptr, Avvisi::Tipo::Errore, Tradotta(preparazione.Errore),
                       dintorni.MostraAvviso);
        return 1;
    }
    ImpostaCarattereProgramma();
    frmMain finestra(nullptr, dintorni);
    if (!finestra.CaricaFinestra()) {
        return 1;
    }
    MisuraPrimoFotogramma(&finestra);
    finestra.show();
    if (preparazione.Creato) {
        // Over the shown window, which paints behind the box, so that the
        // user sees what the figures of the example are about.
        Avvisi::Mostra(&finestra, Avvisi::Tipo::Informazione,
                       TestoPrimoAvvio(QString::fromStdString(preparazione.Percorso)),
                       dintorni.MostraAvviso);
    }
    return QApplication::exec();
}
