#pragma once

#include "Apritore.h"
#include "Avvisi.h"
#include "ListaTitoli.h"

#include <QStringList>

// What the windows take from around them: where the quote client plugin
// lies, the message boxes, the desktop that opens files and addresses, and
// the moment before an empty securities list is made. The program leaves
// each empty and gets the real one; a test hands in recorders, so that
// nothing blocks it and every request can be checked.
struct Dintorni {
    /// Where the plugin is looked for; empty: beside the program and in the
    /// installed libdir.
    QStringList CartelleModuloQuotazioni;
    /// In place of the message box.
    Avvisi::Funzione MostraAvviso;
    /// In place of the desktop.
    Apritore::Funzione ApriSulDesktop;
    /// Run between the search for the list and the creation of an empty one.
    PrimaDiCreareLista PrimaDiCreareListaTitoli;
};
