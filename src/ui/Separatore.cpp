#include "Separatore.h"

#include <QAccessibleWidget>

namespace {

QAccessibleInterface* FabbricaSeparatore(const QString&, QObject* oggetto) {
    if (auto* separatore = qobject_cast<Separatore*>(oggetto)) {
        return new QAccessibleWidget(separatore, QAccessible::Separator);
    }
    return nullptr;
}

} // namespace

Separatore::Separatore(QWidget* parent) : QFrame(parent) {
    // Installed with the first separator, before anything can ask about one.
    static const bool fabbricaInstallata = [] {
        QAccessible::installFactory(FabbricaSeparatore);
        return true;
    }();
    Q_UNUSED(fabbricaInstallata);
    setFrameShape(QFrame::HLine);
}
