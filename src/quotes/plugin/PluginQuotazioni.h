// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ClienteQuotazioni.h"

#include <QObject>

// The quote client as the plugin ModuloQuotazioni loads.
class PluginQuotazioni : public QObject, public ClienteQuotazioni {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClienteQuotazioni_iid)
    Q_INTERFACES(ClienteQuotazioni)

  public:
    std::unique_ptr<RicercaAvviata> Avvia(const RichiestaRicerca& richiesta,
                                          RispostaRicerca risposta) override;
};
