// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>

// What a hand-made control is to assistive technology. Qt asks every
// installed factory about each object it is asked about, so a control's
// factory is installed once, by its first instance, before anything can ask
// about one:
//
//     InstallaAccessibile<UpDown, UpDownAccessibile>();
//
// Interfaccia is built from the control, and Qt owns what the factory makes.
template <typename Controllo, typename Interfaccia> void InstallaAccessibile() {
    static const bool installata = [] {
        QAccessible::installFactory([](const QString&, QObject* oggetto) -> QAccessibleInterface* {
            if (auto* controllo = qobject_cast<Controllo*>(oggetto)) {
                return new Interfaccia(controllo);
            }
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(installata);
}
