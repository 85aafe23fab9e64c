// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>

#include <algorithm>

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

// The text a spin control gives assistive technology when that text is what
// a reader speaks of it: one line, read only, with no caret and no
// selection, and one run of attributes over the whole of it (a reader builds
// the line it speaks from the runs, and an empty run at each offset, Qt's
// default, cuts the last character). The control says what the text is.
class TestoSoloLettura : public QAccessibleTextInterface {
  public:
    virtual QString TestoIntero() const = 0;

    void selection(int, int* inizio, int* fine) const override { *inizio = *fine = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int inizio, int fine) const override {
        const QString testo = TestoIntero();
        if (fine < 0 || fine > testo.size()) {
            fine = int(testo.size());
        }
        inizio = std::clamp(inizio, 0, fine);
        return testo.mid(inizio, fine - inizio);
    }
    int characterCount() const override { return int(TestoIntero().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int posizione, int* inizio, int* fine) const override {
        if (posizione < 0 || posizione > characterCount()) {
            *inizio = *fine = -1;
        } else {
            *inizio = 0;
            *fine = characterCount();
        }
        return {};
    }
};
