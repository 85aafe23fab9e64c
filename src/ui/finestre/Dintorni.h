// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Apritore.h"
#include "Avvisi.h"
#include "ListaTitoli.h"
#include "Numeri.h"

#include <QStringList>

#include <chrono>
#include <string>

// What the windows take from around them: the number format, where the
// quote client plugin lies, the message boxes, the desktop that opens files
// and addresses, the moment before an empty securities list is made, and how
// often a long search lets the window run. The program leaves each of the
// others empty and gets the real one; a test hands in recorders, so that
// nothing blocks it and every request can be checked.
struct Dintorni {
    /// The folder of the settings file and the securities list; empty: the
    /// program's own folder.
    std::string CartellaFile;
    /// The user's number format, in which every figure is read and written:
    /// the program hands in the system locale's.
    FormatoNumeri Formato;
    /// Where the plugin is looked for; empty: beside the program and in the
    /// installed libdir.
    QStringList CartelleModuloQuotazioni;
    /// In place of the message box.
    Avvisi::Funzione MostraAvviso;
    /// In place of the box that asks yes or no.
    Avvisi::Domanda ChiediConferma;
    /// In place of the desktop.
    Apritore::Funzione ApriSulDesktop;
    /// Run between the search for the list and the creation of an empty one.
    PrimaDiCreareLista PrimaDiCreareListaTitoli;
    /// How long a break-even search runs between two turns of the window's
    /// events. Each turn repaints what changed, which costs more than a whole
    /// typical search, so a search lets the window run only once it has gone
    /// on that long: a keystroke stays well under a millisecond and a long
    /// search still keeps the window painting. Zero lets it run after every
    /// candidate.
    std::chrono::nanoseconds IntervalloCessioni = std::chrono::milliseconds(4);
    /// The time a quote lookup may take in all; zero: the program's own
    /// deadline. Tests of failing services give less, so as not to wait it
    /// out.
    std::chrono::milliseconds ScadenzaQuotazione{0};
};
