// SPDX-License-Identifier: GPL-3.0-or-later
// Keystroke to pixels, as the user feels it: real key events sent through the
// X server (XTest) to the shown window of each program, under Xvfb, each
// timed from the moment it is sent until the window's last drawing for it
// reaches the screen (XDamage). Beside the calculators run two yardsticks:
// the bare window with as many widgets, and the same window made of the
// calculator's widget classes; the key handler of each writes the same 13
// field texts the calculator shows for each keystroke.
//
//   bench_tasti [--giri N] [--tasti N] [--scenari N] [--digitazione N]
//               [--giri-digitazione N] [--aperture N] [--callgrind N]
//               [--solo-grafico] [--profili DIR]
//               <bare window> <same classes window>
//               <name>=<calculator> [<name>=<calculator> ...]
//
// For every scenario all the programs run side by side on the display; the
// rounds take the programs in turn, in an order that rotates, so that each
// sees the same machine. Then the typing cost: the CPU time each program
// spends per key while keys arrive every millisecond and every 20 ms, the
// latter also with each calculator's chart open; the chart's first opening
// by Alt+G and by a click; the instructions each program executes per key
// (callgrind), each key drawn on its own; and whether the calculators draw
// the same pixels. --solo-grafico takes only the typing at one key every
// 20 ms, with the charts open and closed, and the instructions per key;
// --profili keeps callgrind's files in DIR, one a program, for
// callgrind_annotate.

#include "Caratteri.h"
#include "Globale.h"
#include "Numeri.h"
#include "frmMain.h"

#include "Scenari.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orologio = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A keystroke's drawing is over once the window has drawn nothing more for
// this long; the next key is sent only then. Under callgrind a program is
// some fifty times slower, and waits longer.
constexpr auto quiete = 25ms;
constexpr auto quieteCallgrind = 300ms;

double Millisecondi(Orologio::duration durata) {
    return std::chrono::duration<double, std::milli>(durata).count();
}

struct Statistica {
    double Minimo = 0, Mediana = 0, Massimo = 0;
};

Statistica Statistiche(std::vector<double> valori) {
    if (valori.empty()) {
        return {};
    }
    std::sort(valori.begin(), valori.end());
    const std::size_t n = valori.size();
    const double mediana = n % 2 ? valori[n / 2] : (valori[n / 2 - 1] + valori[n / 2]) / 2;
    return {valori.front(), mediana, valori.back()};
}

double Mediana(const std::vector<double>& valori) {
    return Statistiche(valori).Mediana;
}

// The ratios of two series taken round by round.
std::vector<double> Rapporti(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> rapporti;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (b[i] > 0) {
            rapporti.push_back(a[i] / b[i]);
        }
    }
    return rapporti;
}

// ---------------------------------------------------------------------------
// The texts the calculator shows, worked out by the real window offscreen.

struct Stato {
    QString Battuto;     // the text of the field that takes the keys
    QStringList Scritti; // the 13 fields the recalculation writes
};

struct Calcolatrice {
    Stato SenzaCifra, ConCifra;
    std::map<std::string, QPoint> Posizioni; // field and button centres, window pixels
};

QByteArray Impostazioni(const Scenario& scenario) {
    return QByteArray("[COMMISSIONI]\npercentuale=0,19\nminimo=") + scenario.Minimo +
           "\nmassimo=" + scenario.Massimo + "\n[TASSAZIONE]\naliquota=26\n";
}

bool ScriviFile(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    return file.open(QIODevice::WriteOnly) && file.write(contenuto) == contenuto.size();
}

const char* const campiInput[] = {"txtQuantitaAcquisto", "txtPrezzoAcquisto", "txtImportoObiettivo",
                                  "txtPrezzoVendita"};
const char* const pulsanteGrafico = "btnGrafico";

Calcolatrice TestiDellaCalcolatrice(const Scenario& scenario) {
    QTemporaryDir cartella;
    if (!ScriviFile(cartella.filePath(QStringLiteral("Quotalix.ini")), Impostazioni(scenario))) {
        throw std::runtime_error("impostazioni non scritte");
    }
    ImpostaCarattereProgramma();
    Dintorni dintorni;
    dintorni.CartellaFile = cartella.path().toStdString();
    dintorni.Formato = FormatoNumeri{",", "."};
    frmMain finestra(nullptr, dintorni);
    if (!finestra.CaricaFinestra()) {
        throw std::runtime_error("impostazioni rifiutate");
    }
    finestra.show();
    const auto campo = [&](const char* nome) {
        auto* c = finestra.findChild<QLineEdit*>(QString::fromLatin1(nome));
        if (c == nullptr) {
            throw std::runtime_error(std::string("campo mancante: ") + nome);
        }
        return c;
    };
    const char* testi[] = {scenario.Quantita, scenario.PrezzoAcquisto, scenario.ImportoObiettivo,
                           scenario.PrezzoVendita};
    Calcolatrice calcolatrice;
    for (std::size_t i = 0; i < 4; ++i) {
        campo(campiInput[i])->setText(QString::fromUtf8(testi[i]));
    }
    for (const char* nome : campiInput) {
        QLineEdit* c = campo(nome);
        calcolatrice.Posizioni[nome] = c->mapTo(&finestra, c->rect().center());
    }
    if (const auto* grafico =
            finestra.findChild<QPushButton*>(QString::fromLatin1(pulsanteGrafico))) {
        calcolatrice.Posizioni[pulsanteGrafico] =
            grafico->mapTo(&finestra, grafico->rect().center());
    }
    const auto stato = [&] {
        Stato s;
        s.Battuto = campo(scenario.CampoBattuto)->text();
        for (const char* nome : CampiScritti) {
            s.Scritti << campo(nome)->text();
        }
        return s;
    };
    QLineEdit* battuto = campo(scenario.CampoBattuto);
    const QString base = battuto->text();
    battuto->setText(base + QLatin1Char(scenario.Cifra));
    calcolatrice.ConCifra = stato();
    battuto->setText(base);
    calcolatrice.SenzaCifra = stato();
    return calcolatrice;
}

// ---------------------------------------------------------------------------
// The X server: synthetic input (XTest) and what each window draws (XDamage).

class Schermo {
  public:
    Schermo() {
        connessione_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connessione_)) {
            throw std::runtime_error("nessun display X");
        }
        radice_ = xcb_setup_roots_iterator(xcb_get_setup(connessione_)).data->root;
        auto* prova = xcb_test_get_version_reply(connessione_,
                                                 xcb_test_get_version(connessione_, 2, 2), nullptr);
        if (prova == nullptr) {
            throw std::runtime_error("il display non ha XTest");
        }
        std::free(prova);
        const xcb_query_extension_reply_t* danni =
            xcb_get_extension_data(connessione_, &xcb_damage_id);
        if (danni == nullptr || !danni->present) {
            throw std::runtime_error("il display non ha DAMAGE");
        }
        primoEventoDanni_ = danni->first_event;
        std::free(xcb_damage_query_version_reply(
            connessione_, xcb_damage_query_version(connessione_, 1, 1), nullptr));
        LeggiTastiera();
    }
    ~Schermo() { xcb_disconnect(connessione_); }
    Schermo(const Schermo&) = delete;
    Schermo& operator=(const Schermo&) = delete;

    // The mapped top-level window of a process whose title begins so, once
    // it has one.
    xcb_window_t FinestraDi(pid_t processo, const std::string& titolo, Orologio::duration attesa) {
        const auto fine = Orologio::now() + attesa;
        while (Orologio::now() < fine) {
            if (const xcb_window_t trovata = Cerca(processo, titolo); trovata != XCB_NONE) {
                return trovata;
            }
            std::this_thread::sleep_for(10ms);
        }
        return XCB_NONE;
    }

    void Sposta(xcb_window_t finestra, int x, int y) {
        const uint32_t valori[] = {static_cast<uint32_t>(x), static_cast<uint32_t>(y)};
        xcb_configure_window(connessione_, finestra, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                             valori);
        xcb_flush(connessione_);
    }

    void Osserva(xcb_window_t finestra) {
        const xcb_damage_damage_t danno = xcb_generate_id(connessione_);
        xcb_damage_create(connessione_, danno, finestra, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connessione_);
    }

    void Attiva(xcb_window_t finestra) {
        xcb_set_input_focus(connessione_, XCB_INPUT_FOCUS_POINTER_ROOT, finestra, XCB_CURRENT_TIME);
        xcb_flush(connessione_);
    }

    // A click of the first button at a point of the window.
    void Clic(xcb_window_t finestra, QPoint punto) {
        auto* traduzione = xcb_translate_coordinates_reply(
            connessione_,
            xcb_translate_coordinates(connessione_, finestra, radice_,
                                      static_cast<int16_t>(punto.x()),
                                      static_cast<int16_t>(punto.y())),
            nullptr);
        if (traduzione == nullptr) {
            throw std::runtime_error("finestra scomparsa");
        }
        xcb_test_fake_input(connessione_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, radice_,
                            traduzione->dst_x, traduzione->dst_y, 0);
        std::free(traduzione);
        xcb_test_fake_input(connessione_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connessione_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                            0);
        xcb_flush(connessione_);
    }

    // Press and release of the key that carries the keysym, with Alt held
    // when asked.
    void Tasto(uint32_t simbolo, bool alt = false) {
        const auto trovato = codici_.find(simbolo);
        if (trovato == codici_.end()) {
            throw std::runtime_error("tasto assente dalla tastiera");
        }
        const auto [codice, maiuscolo] = trovato->second;
        const uint8_t premi = XCB_KEY_PRESS, lascia = XCB_KEY_RELEASE;
        if (alt) {
            xcb_test_fake_input(connessione_, premi, alt_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        if (maiuscolo) {
            xcb_test_fake_input(connessione_, premi, maiuscole_, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
        }
        xcb_test_fake_input(connessione_, premi, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connessione_, lascia, codice, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        if (maiuscolo) {
            xcb_test_fake_input(connessione_, lascia, maiuscole_, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
        }
        if (alt) {
            xcb_test_fake_input(connessione_, lascia, alt_, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        }
        xcb_flush(connessione_);
    }

    void Scrivi(const char* testo) {
        for (const char* c = testo; *c != 0; ++c) {
            Tasto(static_cast<unsigned char>(*c));
        }
    }

    struct Disegno {
        Orologio::time_point Ultimo{}; // when the last drawing arrived
        long Rettangoli = 0;
        long Pixel = 0;
    };

    // Reads the drawings of the window until it has drawn nothing for the
    // quiet time; waits at most so long for the first.
    std::optional<Disegno> Disegni(xcb_window_t finestra, Orologio::duration primoEntro,
                                   Orologio::duration calma = quiete) {
        Disegno disegno;
        bool visto = false;
        auto limite = Orologio::now() + primoEntro;
        for (;;) {
            while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
                if ((evento->response_type & 0x7f) == primoEventoDanni_ + XCB_DAMAGE_NOTIFY) {
                    const auto* danno = reinterpret_cast<xcb_damage_notify_event_t*>(evento);
                    if (danno->drawable == finestra) {
                        visto = true;
                        disegno.Ultimo = Orologio::now();
                        ++disegno.Rettangoli;
                        disegno.Pixel += long(danno->area.width) * danno->area.height;
                        limite = disegno.Ultimo + calma;
                    }
                }
                std::free(evento);
            }
            if (xcb_connection_has_error(connessione_)) {
                throw std::runtime_error("connessione X persa");
            }
            const auto adesso = Orologio::now();
            if (adesso >= limite) {
                break;
            }
            Attendi(limite - adesso);
        }
        if (!visto) {
            return std::nullopt;
        }
        return disegno;
    }

    // Waits until no window has drawn anything for the quiet time.
    void Quiete(Orologio::duration calma = quiete) {
        auto limite = Orologio::now() + calma;
        for (;;) {
            while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
                limite = Orologio::now() + calma;
                std::free(evento);
            }
            const auto adesso = Orologio::now();
            if (adesso >= limite) {
                return;
            }
            Attendi(limite - adesso);
        }
    }

    // Adds up the window's drawings that have arrived, without waiting.
    void ContaDisegni(xcb_window_t finestra, Disegno& disegno) {
        while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
            if ((evento->response_type & 0x7f) == primoEventoDanni_ + XCB_DAMAGE_NOTIFY) {
                const auto* danno = reinterpret_cast<xcb_damage_notify_event_t*>(evento);
                if (danno->drawable == finestra) {
                    ++disegno.Rettangoli;
                    disegno.Pixel += long(danno->area.width) * danno->area.height;
                }
            }
            std::free(evento);
        }
    }

    // Drops whatever the server has sent, without waiting.
    void Svuota() {
        while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
            std::free(evento);
        }
    }

    // From now until it is drawn, the first new top-level window: the time
    // from the moment given until its last drawing (the window then having
    // drawn nothing for the quiet time), and the window.
    std::optional<std::pair<double, xcb_window_t>>
    NuovaFinestraDisegnata(Orologio::time_point da, Orologio::duration entro) {
        std::set<xcb_window_t> nuove;
        std::optional<std::pair<double, xcb_window_t>> esito;
        auto limite = Orologio::now() + entro;
        for (;;) {
            while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
                const uint8_t tipo = evento->response_type & 0x7f;
                if (tipo == XCB_CREATE_NOTIFY) {
                    const auto* creata = reinterpret_cast<xcb_create_notify_event_t*>(evento);
                    if (creata->parent == radice_) {
                        nuove.insert(creata->window);
                        Osserva(creata->window);
                    }
                } else if (tipo == primoEventoDanni_ + XCB_DAMAGE_NOTIFY) {
                    const auto* danno = reinterpret_cast<xcb_damage_notify_event_t*>(evento);
                    if (nuove.count(danno->drawable) != 0) {
                        const auto adesso = Orologio::now();
                        esito = std::make_pair(Millisecondi(adesso - da),
                                               xcb_window_t(danno->drawable));
                        limite = adesso + quiete;
                    }
                }
                std::free(evento);
            }
            const auto adesso = Orologio::now();
            if (adesso >= limite) {
                return esito;
            }
            Attendi(limite - adesso);
        }
    }

    // The top-level windows created from now on are reported.
    void SeguiNuoveFinestre(bool segui) {
        const uint32_t maschera = segui ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0;
        xcb_change_window_attributes(connessione_, radice_, XCB_CW_EVENT_MASK, &maschera);
        xcb_flush(connessione_);
    }

    // The window's pixels as the server holds them.
    std::vector<uint32_t> Pixel(xcb_window_t finestra, int& larghezza, int& altezza) {
        auto* geometria =
            xcb_get_geometry_reply(connessione_, xcb_get_geometry(connessione_, finestra), nullptr);
        if (geometria == nullptr) {
            return {};
        }
        larghezza = geometria->width;
        altezza = geometria->height;
        std::free(geometria);
        auto* immagine = xcb_get_image_reply(
            connessione_,
            xcb_get_image(connessione_, XCB_IMAGE_FORMAT_Z_PIXMAP, finestra, 0, 0,
                          static_cast<uint16_t>(larghezza), static_cast<uint16_t>(altezza), ~0u),
            nullptr);
        if (immagine == nullptr) {
            return {};
        }
        const auto* dati = reinterpret_cast<const uint32_t*>(xcb_get_image_data(immagine));
        std::vector<uint32_t> pixel(dati, dati + xcb_get_image_data_length(immagine) / 4);
        std::free(immagine);
        for (uint32_t& p : pixel) {
            p &= 0xffffff;
        }
        return pixel;
    }

  private:
    void Attendi(Orologio::duration resta) {
        pollfd attesa{xcb_get_file_descriptor(connessione_), POLLIN, 0};
        poll(
            &attesa, 1,
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(resta).count()) +
                1);
    }

    xcb_window_t Cerca(pid_t processo, const std::string& titolo) {
        const xcb_atom_t pid = Atomo("_NET_WM_PID");
        const xcb_atom_t nome = Atomo("_NET_WM_NAME");
        const xcb_atom_t utf8 = Atomo("UTF8_STRING");
        auto* albero =
            xcb_query_tree_reply(connessione_, xcb_query_tree(connessione_, radice_), nullptr);
        const xcb_window_t* figli = xcb_query_tree_children(albero);
        const int n = xcb_query_tree_children_length(albero);
        xcb_window_t trovata = XCB_NONE;
        for (int i = 0; i < n && trovata == XCB_NONE; ++i) {
            auto* proprieta = xcb_get_property_reply(
                connessione_,
                xcb_get_property(connessione_, 0, figli[i], pid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            const bool suo = proprieta != nullptr &&
                             xcb_get_property_value_length(proprieta) == 4 &&
                             *static_cast<uint32_t*>(xcb_get_property_value(proprieta)) ==
                                 static_cast<uint32_t>(processo);
            std::free(proprieta);
            if (!suo) {
                continue;
            }
            auto* attributi = xcb_get_window_attributes_reply(
                connessione_, xcb_get_window_attributes(connessione_, figli[i]), nullptr);
            const bool visibile =
                attributi != nullptr && attributi->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributi);
            auto* didascalia = xcb_get_property_reply(
                connessione_, xcb_get_property(connessione_, 0, figli[i], nome, utf8, 0, 256),
                nullptr);
            const std::string letta =
                didascalia != nullptr
                    ? std::string(
                          static_cast<const char*>(xcb_get_property_value(didascalia)),
                          static_cast<std::size_t>(xcb_get_property_value_length(didascalia)))
                    : std::string();
            std::free(didascalia);
            if (visibile && letta.rfind(titolo, 0) == 0) {
                trovata = figli[i];
            }
        }
        std::free(albero);
        return trovata;
    }

    xcb_atom_t Atomo(const char* nome) {
        auto* risposta = xcb_intern_atom_reply(
            connessione_,
            xcb_intern_atom(connessione_, 0, static_cast<uint16_t>(std::strlen(nome)), nome),
            nullptr);
        const xcb_atom_t atomo = risposta != nullptr ? risposta->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(risposta);
        return atomo;
    }

    // Which key carries each keysym, and whether Shift is needed for it.
    void LeggiTastiera() {
        const xcb_setup_t* impostazione = xcb_get_setup(connessione_);
        const auto primo = impostazione->min_keycode;
        const int quanti = impostazione->max_keycode - primo + 1;
        auto* mappa = xcb_get_keyboard_mapping_reply(
            connessione_,
            xcb_get_keyboard_mapping(connessione_, primo, static_cast<uint8_t>(quanti)), nullptr);
        if (mappa == nullptr) {
            throw std::runtime_error("tastiera illeggibile");
        }
        const xcb_keysym_t* simboli = xcb_get_keyboard_mapping_keysyms(mappa);
        const int perTasto = mappa->keysyms_per_keycode;
        for (int i = 0; i < quanti; ++i) {
            const auto codice = static_cast<xcb_keycode_t>(primo + i);
            for (int colonna = 0; colonna < std::min(perTasto, 2); ++colonna) {
                const xcb_keysym_t simbolo = simboli[i * perTasto + colonna];
                if (simbolo != 0 && !codici_.count(simbolo)) {
                    codici_[simbolo] = {codice, colonna == 1};
                }
            }
        }
        std::free(mappa);
        const auto maiuscole = codici_.find(0xffe1); // Shift_L
        const auto alt = codici_.find(0xffe9);       // Alt_L
        if (maiuscole == codici_.end() || alt == codici_.end()) {
            throw std::runtime_error("nessun tasto Shift o Alt");
        }
        maiuscole_ = maiuscole->second.first;
        alt_ = alt->second.first;
    }

    xcb_connection_t* connessione_ = nullptr;
    xcb_window_t radice_ = XCB_NONE;
    uint8_t primoEventoDanni_ = 0;
    std::map<uint32_t, std::pair<xcb_keycode_t, bool>> codici_;
    xcb_keycode_t maiuscole_ = 0;
    xcb_keycode_t alt_ = 0;
};

constexpr uint32_t tastoFine = 0xff57;     // End
constexpr uint32_t tastoCancella = 0xff08; // BackSpace

// ---------------------------------------------------------------------------
// The programs.

struct Programma {
    std::string Nome;
    std::string Eseguibile;
    std::string Titolo;      // how its window's title begins
    bool Minima = false;     // a yardstick window, not a calculator
    bool Tabella = false;    // ... writing the calculator's texts
    bool ConGrafico = false; // a calculator with its chart open
};

// Under callgrind: the instructions are counted from the moment they are
// switched on, and written out when asked.
struct Callgrind {
    bool Attivo = false;
    std::string File;
};

class Processo {
  public:
    Processo(const Programma& programma, const Scenario& scenario, const Calcolatrice& calcolatrice,
             const QString& lavoro, const Callgrind& callgrind = {}) {
        // Each program runs from a folder of its own, beside its settings and
        // the chart's plugin; its home and per-user folders are there too,
        // so nothing of the user's is read.
        const QString cartella = lavoro + QLatin1Char('/') + QString::fromStdString(programma.Nome);
        QDir().mkpath(cartella + QStringLiteral("/casa"));
        const QString eseguibile = cartella + QStringLiteral("/programma");
        const QString origine = QString::fromStdString(programma.Eseguibile);
        QFile::remove(eseguibile);
        if (!QFile::copy(origine, eseguibile)) {
            throw std::runtime_error("programma non copiato: " + programma.Eseguibile);
        }
        const QString modulo = QStringLiteral("libquotalix_grafico.so");
        const QString moduloAccanto = QFileInfo(origine).dir().filePath(modulo);
        QFile::remove(cartella + QLatin1Char('/') + modulo);
        if (QFileInfo::exists(moduloAccanto)) {
            QFile::copy(moduloAccanto, cartella + QLatin1Char('/') + modulo);
        }
        ScriviFile(cartella + QStringLiteral("/Quotalix.ini"), Impostazioni(scenario));
        QByteArray testi;
        if (programma.Tabella) {
            // The yardstick's table: for each text of the field it takes
            // keys in, the texts it then writes, as the calculator shows them.
            for (const Stato* stato : {&calcolatrice.SenzaCifra, &calcolatrice.ConCifra}) {
                testi += stato->Battuto.toUtf8();
                for (const QString& scritto : stato->Scritti) {
                    testi += '\t' + scritto.toUtf8();
                }
                testi += '\n';
            }
            ScriviFile(cartella + QStringLiteral("/testi.tsv"), testi);
        }
        // The runtime folder must be the user's alone.
        QFile::setPermissions(cartella + QStringLiteral("/casa"), QFileDevice::ReadOwner |
                                                                      QFileDevice::WriteOwner |
                                                                      QFileDevice::ExeOwner);
        // The child's environment is made before the fork: the driver has
        // threads, and the child only redirects its output and runs.
        const std::string casa = (cartella + QStringLiteral("/casa")).toStdString();
        const std::map<std::string, std::string> proprie = {
            {"QT_QPA_PLATFORM", "xcb"},
            {"HOME", casa},
            {"XDG_CONFIG_HOME", casa + "/.config"},
            {"XDG_DATA_HOME", casa + "/.local/share"},
            {"XDG_RUNTIME_DIR", casa},
            {"LC_ALL", "it_IT.UTF-8"},
            {"QUOTALIX_TESTI_TASTI",
             programma.Tabella ? (cartella + QStringLiteral("/testi.tsv")).toStdString() : ""},
        };
        std::vector<std::string> ambiente;
        for (char** voce = environ; *voce != nullptr; ++voce) {
            const std::string testo = *voce;
            const std::string nome = testo.substr(0, testo.find('='));
            if (!proprie.count(nome) && nome != "QUOTALIX_MISURA_AVVIO" &&
                nome != "QT_SCALE_FACTOR") {
                ambiente.push_back(testo);
            }
        }
        for (const auto& [nome, valore] : proprie) {
            if (!valore.empty()) {
                ambiente.push_back(nome + "=" + valore);
            }
        }
        std::vector<char*> puntatori;
        for (std::string& voce : ambiente) {
            puntatori.push_back(voce.data());
        }
        puntatori.push_back(nullptr);
        std::vector<std::string> comando;
        if (callgrind.Attivo) {
            comando = {"/usr/bin/valgrind", "--tool=callgrind", "--instr-atstart=no",
                       "--callgrind-out-file=" + callgrind.File};
        }
        comando.push_back(eseguibile.toStdString());
        std::vector<char*> argomenti;
        for (std::string& parte : comando) {
            argomenti.push_back(parte.data());
        }
        argomenti.push_back(nullptr);
        const int nulla = open("/dev/null", O_WRONLY);
        std::fflush(nullptr); // the child must not print what is buffered here
        pid_ = fork();
        if (pid_ == 0) {
            dup2(nulla, STDOUT_FILENO);
            dup2(nulla, STDERR_FILENO);
            execve(argomenti[0], argomenti.data(), puntatori.data());
            _exit(127);
        }
        close(nulla);
    }
    ~Processo() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Processo(const Processo&) = delete;
    Processo& operator=(const Processo&) = delete;

    pid_t Pid() const { return pid_; }

    // What the kernel counts for every thread of the process so far: CPU
    // time in nanoseconds, the part of it spent outside the main thread, and
    // how many times a thread was put on a processor.
    struct Cpu {
        double Totale = 0, AltriThread = 0, Turni = 0;
        double Sistema = 0; // in the kernel, from the coarser clock ticks
    };
    Cpu TempoCpu() const {
        Cpu cpu;
        const QDir compiti(QStringLiteral("/proc/%1/task").arg(pid_));
        for (const QString& compito : compiti.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile statistiche(compiti.filePath(compito + QStringLiteral("/schedstat")));
            if (!statistiche.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QList<QByteArray> campi = statistiche.readAll().trimmed().split(' ');
            const double tempo = campi.value(0).toDouble();
            cpu.Totale += tempo;
            if (compito.toInt() != pid_) {
                cpu.AltriThread += tempo;
            }
            cpu.Turni += campi.value(2).toDouble();
            QFile stato(compiti.filePath(compito + QStringLiteral("/stat")));
            if (stato.open(QIODevice::ReadOnly)) {
                // After the command's name in parentheses: the state is the
                // third field, system time the fifteenth.
                const QByteArray riga = stato.readAll();
                const QList<QByteArray> dopoNome =
                    riga.mid(riga.lastIndexOf(')') + 2).trimmed().split(' ');
                cpu.Sistema += dopoNome.value(12).toDouble() * 1e9 / double(sysconf(_SC_CLK_TCK));
            }
        }
        return cpu;
    }

  private:
    pid_t pid_ = -1;
};

struct Immagine {
    int Larghezza = 0, Altezza = 0;
    std::vector<uint32_t> Pixel;
};

struct InEsecuzione {
    const Programma* Quale;
    std::unique_ptr<Processo> Figlio;
    xcb_window_t Finestra = XCB_NONE;
    xcb_window_t Grafico = XCB_NONE;
    QPoint Battuto; // where the field that takes the keys is
    std::vector<double> Latenze;
    std::vector<double> Rettangoli, Pixel;
    std::vector<std::vector<double>> PerGiro;
    std::vector<double> AltriThread, Turni, Sistema;
    // The window's pixels at each state compared: the scenario typed in,
    // and after each round of typing.
    std::map<std::string, Immagine> Immagini;
};

// The yardsticks take the keys in their first field.
const QPoint campoMinima(152, 17);

// Where each program's window stands, and each chart: apart, so that no
// window covers another.
QPoint PostoFinestra(std::size_t i) {
    return {10 + static_cast<int>(i % 4) * 640, 10 + static_cast<int>(i / 4) * 270};
}
QPoint PostoGrafico(std::size_t i) {
    return {10 + static_cast<int>(i % 2) * 920, 560 + static_cast<int>(i / 2) * 560};
}

void Fotografa(Schermo& schermo, InEsecuzione& programma, const std::string& stato) {
    if (programma.Quale->Minima) {
        return;
    }
    Immagine immagine;
    immagine.Pixel = schermo.Pixel(programma.Finestra, immagine.Larghezza, immagine.Altezza);
    programma.Immagini[stato] = std::move(immagine);
}

// The calculator's chart, opened by a click on its button and set apart; the
// main window then has the keyboard again, in the field that takes the keys.
void ApriGrafico(Schermo& schermo, InEsecuzione& programma, const Calcolatrice& calcolatrice,
                 std::size_t posto, Orologio::duration calma) {
    const auto pulsante = calcolatrice.Posizioni.find(pulsanteGrafico);
    if (pulsante == calcolatrice.Posizioni.end()) {
        throw std::runtime_error(programma.Quale->Nome + ": nessun pulsante del grafico");
    }
    schermo.Clic(programma.Finestra, pulsante->second);
    programma.Grafico = schermo.FinestraDi(programma.Figlio->Pid(), "Grafico", 60s);
    if (programma.Grafico == XCB_NONE) {
        throw std::runtime_error(programma.Quale->Nome + ": il grafico non si apre");
    }
    const QPoint dove = PostoGrafico(posto);
    schermo.Sposta(programma.Grafico, dove.x(), dove.y());
    schermo.Osserva(programma.Grafico);
    schermo.Quiete(calma);
    schermo.Attiva(programma.Finestra);
    schermo.Clic(programma.Finestra, programma.Battuto);
    schermo.Tasto(tastoFine);
    schermo.Quiete(calma);
}

void Prepara(Schermo& schermo, InEsecuzione& programma, const Scenario& scenario,
             const Calcolatrice& calcolatrice, std::size_t postoGrafico,
             Orologio::duration calma = quiete) {
    schermo.Attiva(programma.Finestra);
    schermo.Quiete(calma);
    if (programma.Quale->Minima) {
        programma.Battuto = campoMinima;
        schermo.Clic(programma.Finestra, campoMinima);
        schermo.Tasto(tastoFine);
        schermo.Scrivi(calcolatrice.SenzaCifra.Battuto.toUtf8().constData());
    } else {
        const char* testi[] = {scenario.Quantita, scenario.PrezzoAcquisto,
                               scenario.ImportoObiettivo, scenario.PrezzoVendita};
        for (std::size_t i = 0; i < 4; ++i) {
            if (*testi[i] == 0) {
                continue;
            }
            schermo.Clic(programma.Finestra, calcolatrice.Posizioni.at(campiInput[i]));
            schermo.Tasto(tastoFine);
            schermo.Scrivi(testi[i]);
        }
        programma.Battuto = calcolatrice.Posizioni.at(scenario.CampoBattuto);
        schermo.Clic(programma.Finestra, programma.Battuto);
        schermo.Tasto(tastoFine);
    }
    // Long searches of the older calculator take their time.
    schermo.Disegni(programma.Finestra, 60s, calma);
    schermo.Quiete(calma);
    if (programma.Quale->ConGrafico) {
        ApriGrafico(schermo, programma, calcolatrice, postoGrafico, calma);
    }
    Fotografa(schermo, programma, std::string("operazione ") + scenario.Nome);
}

// Every program started side by side, its window found and watched, and the
// trade typed into it.
std::vector<InEsecuzione> Avvia(Schermo& schermo, const std::vector<const Programma*>& programmi,
                                const Scenario& scenario, const QString& lavoro) {
    const Calcolatrice calcolatrice = TestiDellaCalcolatrice(scenario);
    std::vector<InEsecuzione> attivi(programmi.size());
    for (std::size_t i = 0; i < programmi.size(); ++i) {
        attivi[i].Quale = programmi[i];
        attivi[i].Figlio =
            std::make_unique<Processo>(*programmi[i], scenario, calcolatrice, lavoro);
    }
    for (std::size_t i = 0; i < attivi.size(); ++i) {
        attivi[i].Finestra = schermo.FinestraDi(attivi[i].Figlio->Pid(), programmi[i]->Titolo, 20s);
        if (attivi[i].Finestra == XCB_NONE) {
            // A calculator that refuses its settings shows a message instead.
            throw std::runtime_error("nessuna finestra \"" + programmi[i]->Titolo + "…\" da " +
                                     programmi[i]->Nome);
        }
        schermo.Osserva(attivi[i].Finestra);
        const QPoint dove = PostoFinestra(i);
        schermo.Sposta(attivi[i].Finestra, dove.x(), dove.y());
    }
    schermo.Quiete();
    std::size_t grafici = 0;
    for (InEsecuzione& programma : attivi) {
        Prepara(schermo, programma, scenario, calcolatrice,
                programma.Quale->ConGrafico ? grafici++ : 0);
    }
    return attivi;
}

void StampaRiga(const char* nome, const Statistica& s, const char* unita, const char* coda = "") {
    std::printf("  %-22s min %9.3f  mediana %9.3f  max %9.3f %s%s\n", nome, s.Minimo, s.Mediana,
                s.Massimo, unita, coda);
}

// The yardsticks a calculator's figures are taken against, as the driver
// names them.
const char* const nomeMinima = "finestra minima";
const char* const nomeStesseClassi = "stesse classi";

const InEsecuzione* Trova(const std::vector<InEsecuzione>& attivi, const std::string& nome) {
    for (const InEsecuzione& programma : attivi) {
        if (programma.Quale->Nome == nome) {
            return &programma;
        }
    }
    return nullptr;
}

// "1.08 x la finestra minima (per giro 1.02 / 1.07 / 1.11)": the ratio of the
// medians, and the ratios round by round.
std::string Rapporto(const std::vector<double>& questo, const std::vector<double>& altro,
                     const char* che) {
    const Statistica r = Statistiche(Rapporti(questo, altro));
    char testo[160];
    std::snprintf(testo, sizeof testo, "%.2f x %s (per giro %.2f / %.2f / %.2f)",
                  Mediana(questo) / Mediana(altro), che, r.Minimo, r.Mediana, r.Massimo);
    return testo;
}

// The goals, one line each, gathered while the figures are taken and printed
// at the end.
std::vector<std::string> obiettivi;

void Obiettivo(const std::string& riga) {
    obiettivi.push_back(riga);
}

void ConfrontaPixel(const std::vector<InEsecuzione>& attivi);

// One scenario: every program started, set up, and keyed in turns.
void MisuraScenario(Schermo& schermo, const std::vector<const Programma*>& programmi,
                    const Scenario& scenario, int giri, int tastiPerGiro, const QString& lavoro) {
    std::vector<InEsecuzione> attivi = Avvia(schermo, programmi, scenario, lavoro);

    for (int giro = 0; giro < giri; ++giro) {
        for (std::size_t k = 0; k < attivi.size(); ++k) {
            InEsecuzione& programma = attivi[(k + static_cast<std::size_t>(giro)) % attivi.size()];
            schermo.Attiva(programma.Finestra);
            schermo.Quiete();
            std::vector<double> diQuestoGiro;
            for (int t = 0; t < tastiPerGiro; ++t) {
                // A digit on odd keys, its removal on even ones: the field
                // goes back and forth between the two texts.
                const uint32_t simbolo =
                    t % 2 == 0 ? static_cast<unsigned char>(scenario.Cifra) : tastoCancella;
                schermo.Svuota();
                const auto inizio = Orologio::now();
                schermo.Tasto(simbolo);
                const auto disegno = schermo.Disegni(programma.Finestra, 30s);
                if (!disegno) {
                    throw std::runtime_error(programma.Quale->Nome +
                                             ": un tasto non ha ridisegnato nulla");
                }
                const double latenza = Millisecondi(disegno->Ultimo - inizio);
                diQuestoGiro.push_back(latenza);
                programma.Latenze.push_back(latenza);
                programma.Rettangoli.push_back(static_cast<double>(disegno->Rettangoli));
                programma.Pixel.push_back(static_cast<double>(disegno->Pixel));
            }
            programma.PerGiro.push_back(std::move(diQuestoGiro));
        }
    }

    std::printf("== Tasto fino ai pixel: %s\n   %s\n", scenario.Nome, scenario.Descrizione);
    const InEsecuzione* minima = Trova(attivi, nomeMinima);
    const InEsecuzione* stesse = Trova(attivi, nomeStesseClassi);
    const auto medianeDiGiro = [](const InEsecuzione& programma) {
        std::vector<double> mediane;
        for (const std::vector<double>& giro : programma.PerGiro) {
            mediane.push_back(Mediana(giro));
        }
        return mediane;
    };
    for (const InEsecuzione& programma : attivi) {
        std::string coda;
        if (!programma.Quale->Minima) {
            coda =
                "  " +
                Rapporto(medianeDiGiro(programma), medianeDiGiro(*minima), "la finestra minima") +
                "; " +
                Rapporto(medianeDiGiro(programma), medianeDiGiro(*stesse), "le stesse classi");
        }
        StampaRiga(programma.Quale->Nome.c_str(), Statistiche(programma.Latenze), "ms",
                   coda.c_str());
        std::printf("  %-22s rettangoli ridisegnati per tasto, mediana %.0f, pixel %.0f\n", "",
                    Mediana(programma.Rettangoli), Mediana(programma.Pixel));
    }
    ConfrontaPixel(attivi);
    std::fflush(stdout);
}

// Whether each calculator draws what the first one does, state by state; the
// states compared and those that differ, for the goals.
std::map<std::string, std::pair<int, std::vector<std::string>>> confrontiPixel;

void ConfrontaPixel(const std::vector<InEsecuzione>& attivi) {
    const InEsecuzione* primo = nullptr;
    for (const InEsecuzione& programma : attivi) {
        if (programma.Quale->Minima || programma.Quale->ConGrafico) {
            continue;
        }
        if (primo == nullptr) {
            primo = &programma;
            continue;
        }
        auto& confronto = confrontiPixel[programma.Quale->Nome + " contro " + primo->Quale->Nome];
        for (const auto& [stato, immagine] : programma.Immagini) {
            const auto altra = primo->Immagini.find(stato);
            if (altra == primo->Immagini.end()) {
                continue;
            }
            long diversi = 0;
            if (altra->second.Pixel.size() != immagine.Pixel.size() || immagine.Pixel.empty()) {
                diversi = -1;
            } else {
                for (std::size_t i = 0; i < immagine.Pixel.size(); ++i) {
                    diversi += immagine.Pixel[i] != altra->second.Pixel[i];
                }
            }
            const std::string esito = diversi == 0    ? "identici"
                                      : diversi == -1 ? "dimensioni diverse"
                                                      : std::to_string(diversi) + " diversi";
            std::printf("  pixel: %s contro %s, %s: %s\n", programma.Quale->Nome.c_str(),
                        primo->Quale->Nome.c_str(), stato.c_str(), esito.c_str());
            ++confronto.first;
            if (diversi != 0) {
                confronto.second.push_back(stato + ": " + esito);
            }
        }
    }
}

// The typing cost: keys at a fixed interval, the CPU time each program
// spends on them, and what it redraws for them. At one key a millisecond a
// program is busy all the time and draws several keys at once; at one every
// 20 ms each key is drawn on its own, as when a person types.
void MisuraDigitazione(Schermo& schermo, const std::vector<const Programma*>& programmi,
                       const Scenario& scenario, int giri, int tasti,
                       std::chrono::milliseconds intervallo, const QString& lavoro) {
    std::vector<InEsecuzione> attivi = Avvia(schermo, programmi, scenario, lavoro);
    const std::string stato = "digitazione ogni " + std::to_string(intervallo.count()) + " ms";
    for (int giro = 0; giro < giri; ++giro) {
        for (std::size_t k = 0; k < attivi.size(); ++k) {
            InEsecuzione& programma = attivi[(k + static_cast<std::size_t>(giro)) % attivi.size()];
            schermo.Attiva(programma.Finestra);
            schermo.Quiete();
            Schermo::Disegno disegno;
            const Processo::Cpu prima = programma.Figlio->TempoCpu();
            const auto inizio = Orologio::now();
            for (int t = 0; t < tasti; ++t) {
                std::this_thread::sleep_until(inizio + t * intervallo);
                schermo.Tasto(t % 2 == 0 ? static_cast<unsigned char>(scenario.Cifra)
                                         : tastoCancella);
                schermo.ContaDisegni(programma.Finestra, disegno);
            }
            // Until the program has caught up with every key and drawn it.
            if (const auto resto = schermo.Disegni(programma.Finestra, 1s)) {
                disegno.Rettangoli += resto->Rettangoli;
                disegno.Pixel += resto->Pixel;
            }
            schermo.Quiete();
            const Processo::Cpu dopo = programma.Figlio->TempoCpu();
            programma.Latenze.push_back((dopo.Totale - prima.Totale) / 1e6 / tasti);
            programma.AltriThread.push_back((dopo.AltriThread - prima.AltriThread) / 1e6 / tasti);
            programma.Turni.push_back((dopo.Turni - prima.Turni) / tasti);
            programma.Sistema.push_back((dopo.Sistema - prima.Sistema) / 1e6 / tasti);
            programma.Rettangoli.push_back(static_cast<double>(disegno.Rettangoli) / tasti);
            programma.Pixel.push_back(static_cast<double>(disegno.Pixel) / tasti);
            if (giro + 1 == giri) {
                Fotografa(schermo, programma, stato);
            }
        }
    }
    std::printf("== Costo della digitazione: tempo di CPU per tasto, un tasto ogni %lld ms "
                "(%d tasti a giro, %d giri)\n",
                static_cast<long long>(intervallo.count()), tasti, giri);
    const InEsecuzione* minima = Trova(attivi, nomeMinima);
    const InEsecuzione* stesse = Trova(attivi, nomeStesseClassi);
    for (const InEsecuzione& programma : attivi) {
        std::string coda;
        if (!programma.Quale->Minima) {
            coda = "  " + Rapporto(programma.Latenze, minima->Latenze, "la finestra minima") +
                   "; " + Rapporto(programma.Latenze, stesse->Latenze, "le stesse classi");
        }
        StampaRiga(programma.Quale->Nome.c_str(), Statistiche(programma.Latenze), "ms",
                   coda.c_str());
        std::printf("  %-22s rettangoli ridisegnati per tasto, mediana %.1f, pixel %.0f; fuori dal "
                    "thread principale %.3f ms; nel nucleo %.3f ms; turni sul processore %.1f\n",
                    "", Mediana(programma.Rettangoli), Mediana(programma.Pixel),
                    Mediana(programma.AltriThread), Mediana(programma.Sistema),
                    Mediana(programma.Turni));
        const std::string ogni = std::to_string(intervallo.count()) + " ms";
        if (!programma.Quale->Minima && !programma.Quale->ConGrafico) {
            Obiettivo("CPU per tasto ogni " + ogni + ", " + programma.Quale->Nome + ": " +
                      Rapporto(programma.Latenze, minima->Latenze, "la finestra minima") + ", " +
                      Rapporto(programma.Latenze, stesse->Latenze, "le stesse classi"));
            char righe[200];
            std::snprintf(righe, sizeof righe,
                          "Fuori dal thread principale ogni %s, %s: %.3f ms per tasto (finestra "
                          "minima %.3f, stesse classi %.3f)",
                          ogni.c_str(), programma.Quale->Nome.c_str(),
                          Mediana(programma.AltriThread), Mediana(minima->AltriThread),
                          Mediana(stesse->AltriThread));
            Obiettivo(righe);
        }
        if (programma.Quale->ConGrafico) {
            const std::string senza =
                programma.Quale->Nome.substr(0, programma.Quale->Nome.rfind(" con grafico"));
            if (const InEsecuzione* chiusa = Trova(attivi, senza)) {
                const std::string rapporto =
                    Rapporto(programma.Latenze, chiusa->Latenze, "il grafico chiuso");
                std::printf("  %-22s %s\n", "", rapporto.c_str());
                Obiettivo("CPU per tasto ogni " + ogni + " col grafico aperto, " + senza + ": " +
                          rapporto);
            }
        }
    }
    ConfrontaPixel(attivi);
    std::fflush(stdout);
}

// The chart's first opening: each calculator started afresh, the trade typed,
// then Alt+G or a click on the button, timed from the key or the click to
// the chart window's last drawing.
void MisuraApertura(Schermo& schermo, const std::vector<const Programma*>& calcolatrici, int giri,
                    const QString& lavoro) {
    const Scenario& scenario = Scenari[0];
    const Calcolatrice calcolatrice = TestiDellaCalcolatrice(scenario);
    std::map<std::string, std::vector<double>> tempi;
    std::vector<std::pair<const Programma*, bool>> casi;
    for (const Programma* programma : calcolatrici) {
        casi.emplace_back(programma, true);
        casi.emplace_back(programma, false);
    }
    const auto nomeCaso = [](const std::pair<const Programma*, bool>& caso) {
        return caso.first->Nome + (caso.second ? ", Alt+G" : ", clic");
    };
    for (int giro = 0; giro < giri; ++giro) {
        for (std::size_t k = 0; k < casi.size(); ++k) {
            const auto& caso = casi[(k + static_cast<std::size_t>(giro)) % casi.size()];
            InEsecuzione programma;
            programma.Quale = caso.first;
            programma.Figlio =
                std::make_unique<Processo>(*caso.first, scenario, calcolatrice, lavoro);
            programma.Finestra =
                schermo.FinestraDi(programma.Figlio->Pid(), caso.first->Titolo, 20s);
            if (programma.Finestra == XCB_NONE) {
                throw std::runtime_error("nessuna finestra da " + caso.first->Nome);
            }
            schermo.Osserva(programma.Finestra);
            schermo.Sposta(programma.Finestra, 10, 10);
            schermo.Quiete();
            Prepara(schermo, programma, scenario, calcolatrice, 0);
            schermo.Quiete();
            schermo.SeguiNuoveFinestre(true);
            schermo.Svuota();
            const auto inizio = Orologio::now();
            if (caso.second) {
                schermo.Tasto('g', true);
            } else {
                schermo.Clic(programma.Finestra, calcolatrice.Posizioni.at(pulsanteGrafico));
            }
            const auto aperto = schermo.NuovaFinestraDisegnata(inizio, 30s);
            schermo.SeguiNuoveFinestre(false);
            if (!aperto) {
                throw std::runtime_error(nomeCaso(caso) + ": il grafico non si è aperto");
            }
            tempi[nomeCaso(caso)].push_back(aperto->first);
        }
    }
    std::printf("== Prima apertura del grafico, dal tasto o dal clic al suo ultimo disegno (%d "
                "giri)\n",
                giri);
    for (const Programma* programma : calcolatrici) {
        const auto& tasto = tempi[programma->Nome + ", Alt+G"];
        const auto& clic = tempi[programma->Nome + ", clic"];
        StampaRiga((programma->Nome + ", Alt+G").c_str(), Statistiche(tasto), "ms");
        StampaRiga((programma->Nome + ", clic").c_str(), Statistiche(clic), "ms");
        const std::string rapporto = Rapporto(tasto, clic, "il clic");
        std::printf("  %-22s Alt+G: %s\n", "", rapporto.c_str());
        char riga[240];
        std::snprintf(riga, sizeof riga,
                      "Prima apertura del grafico, %s: Alt+G %.1f ms, clic %.1f ms: %s",
                      programma->Nome.c_str(), Mediana(tasto), Mediana(clic), rapporto.c_str());
        Obiettivo(riga);
    }
    std::fflush(stdout);
}

// Callgrind's count in a file it wrote.
double IstruzioniNelFile(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // The file's last line with the totals; its header's summary may be
    // written before the count.
    double totale = -1;
    for (const QByteArray& riga : file.readAll().split('\n')) {
        if (riga.startsWith("totals:")) {
            totale = riga.mid(riga.indexOf(':') + 1).trimmed().toDouble();
        }
    }
    return totale;
}

bool ControllaCallgrind(pid_t processo, const char* che) {
    const std::string comando =
        "callgrind_control " + std::string(che) + " " + std::to_string(processo) + " > /dev/null";
    return std::system(comando.c_str()) == 0;
}

// The instructions each program executes per key, each key drawn on its own
// (as at one key every 20 ms), counted by callgrind over every thread of
// the process from the first key to the last drawing.
void MisuraIstruzioni(Schermo& schermo, const std::vector<const Programma*>& programmi, int tasti,
                      const QString& lavoro, const QString& profili) {
    const Scenario& scenario = Scenari[0];
    const Calcolatrice calcolatrice = TestiDellaCalcolatrice(scenario);
    std::map<std::string, double> perTasto;
    for (const Programma* programma : programmi) {
        const QString file = profili + QStringLiteral("/callgrind.") +
                             QString::fromStdString(programma->Nome).replace(QLatin1Char(' '), '_');
        // A kept folder may hold an earlier run's counts.
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".1"));
        InEsecuzione inEsecuzione;
        inEsecuzione.Quale = programma;
        inEsecuzione.Figlio = std::make_unique<Processo>(*programma, scenario, calcolatrice, lavoro,
                                                         Callgrind{true, file.toStdString()});
        inEsecuzione.Finestra =
            schermo.FinestraDi(inEsecuzione.Figlio->Pid(), programma->Titolo, 120s);
        if (inEsecuzione.Finestra == XCB_NONE) {
            throw std::runtime_error("nessuna finestra da " + programma->Nome + " sotto callgrind");
        }
        schermo.Osserva(inEsecuzione.Finestra);
        schermo.Sposta(inEsecuzione.Finestra, 10, 10);
        schermo.Quiete(quieteCallgrind);
        Prepara(schermo, inEsecuzione, scenario, calcolatrice, 0, quieteCallgrind);
        // A few keys first, so that what a key builds once is built.
        for (int t = 0; t < 4; ++t) {
            schermo.Tasto(t % 2 == 0 ? static_cast<unsigned char>(scenario.Cifra) : tastoCancella);
            schermo.Disegni(inEsecuzione.Finestra, 30s, quieteCallgrind);
            schermo.Quiete(quieteCallgrind);
        }
        if (!ControllaCallgrind(inEsecuzione.Figlio->Pid(), "-i on")) {
            throw std::runtime_error("callgrind_control non risponde");
        }
        for (int t = 0; t < tasti; ++t) {
            schermo.Tasto(t % 2 == 0 ? static_cast<unsigned char>(scenario.Cifra) : tastoCancella);
            schermo.Disegni(inEsecuzione.Finestra, 30s, quieteCallgrind);
            schermo.Quiete(quieteCallgrind);
        }
        ControllaCallgrind(inEsecuzione.Figlio->Pid(), "-i off");
        ControllaCallgrind(inEsecuzione.Figlio->Pid(), "-d");
        // The dump is written by the program once it takes the command.
        double contate = -1;
        for (int volta = 0; volta < 200 && contate <= 0; ++volta) {
            std::this_thread::sleep_for(50ms);
            contate = IstruzioniNelFile(file + QStringLiteral(".1"));
        }
        if (contate <= 0) {
            throw std::runtime_error(programma->Nome + ": callgrind non ha contato nulla");
        }
        perTasto[programma->Nome] = contate / tasti;
    }
    std::printf("== Istruzioni per tasto (callgrind, %d tasti, ognuno disegnato da solo)\n", tasti);
    const double minima = perTasto[nomeMinima];
    const double stesse = perTasto[nomeStesseClassi];
    for (const Programma* programma : programmi) {
        const double questo = perTasto[programma->Nome];
        std::printf("  %-22s %9.3f milioni  %.3f x la finestra minima, %.3f x le stesse classi\n",
                    programma->Nome.c_str(), questo / 1e6, questo / minima, questo / stesse);
        char riga[200];
        if (programma->ConGrafico) {
            const std::string senza =
                programma->Nome.substr(0, programma->Nome.rfind(" con grafico"));
            std::snprintf(riga, sizeof riga,
                          "Istruzioni per tasto col grafico aperto, %s: %.3f milioni, %.2f x il "
                          "grafico chiuso",
                          senza.c_str(), questo / 1e6, questo / perTasto[senza]);
            Obiettivo(riga);
        } else if (!programma->Minima) {
            std::snprintf(riga, sizeof riga,
                          "Istruzioni per tasto, %s: %.3f milioni, %.3f x la finestra minima "
                          "(%.3f milioni), %.3f x le stesse classi (%.3f milioni)",
                          programma->Nome.c_str(), questo / 1e6, questo / minima, minima / 1e6,
                          questo / stesse, stesse / 1e6);
            Obiettivo(riga);
        }
    }
    std::fflush(stdout);
}

int Numero(const QStringList& argomenti, int& i) {
    return argomenti.value(++i).toInt();
}

} // namespace

int main(int argc, char* argv[]) {
    // The calculator's texts are worked out here offscreen; the programs
    // measured run on the X display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);

    int giri = 10, tasti = 20, digitazione = 1000, aperture = 10, istruzioni = 60;
    auto scenari = static_cast<int>(std::size(Scenari));
    int giriDigitazione = 10;
    bool soloGrafico = false;
    QString profili;
    std::vector<Programma> calcolatrici;
    std::vector<std::string> metri;
    const QStringList argomenti = QCoreApplication::arguments();
    for (int i = 1; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if (a == QLatin1String("--giri") && i + 1 < argomenti.size()) {
            giri = Numero(argomenti, i);
        } else if (a == QLatin1String("--tasti") && i + 1 < argomenti.size()) {
            tasti = Numero(argomenti, i);
        } else if (a == QLatin1String("--digitazione") && i + 1 < argomenti.size()) {
            digitazione = Numero(argomenti, i);
        } else if (a == QLatin1String("--aperture") && i + 1 < argomenti.size()) {
            aperture = Numero(argomenti, i);
        } else if (a == QLatin1String("--callgrind") && i + 1 < argomenti.size()) {
            istruzioni = Numero(argomenti, i);
        } else if (a == QLatin1String("--giri-digitazione") && i + 1 < argomenti.size()) {
            giriDigitazione = Numero(argomenti, i);
        } else if (a == QLatin1String("--scenari") && i + 1 < argomenti.size()) {
            scenari = Numero(argomenti, i);
        } else if (a == QLatin1String("--solo-grafico")) {
            soloGrafico = true;
        } else if (a == QLatin1String("--profili") && i + 1 < argomenti.size()) {
            profili = argomenti[++i];
        } else if (a.contains(QLatin1Char('='))) {
            calcolatrici.push_back({a.section(QLatin1Char('='), 0, 0).toStdString(),
                                    a.section(QLatin1Char('='), 1).toStdString(), "Quotalix "});
        } else {
            metri.push_back(a.toStdString());
        }
    }
    if (metri.size() != 2 || calcolatrici.empty() || giri < 1 || tasti < 2 || digitazione < 2 ||
        giriDigitazione < 1 || aperture < 0 || istruzioni < 0) {
        std::fprintf(stderr,
                     "uso: %s [--giri N] [--tasti N] [--scenari N] [--digitazione N] "
                     "[--giri-digitazione N] [--aperture N] "
                     "[--callgrind N] [--solo-grafico] [--profili DIR] <finestra minima> <finestra "
                     "delle stesse classi> "
                     "<nome>=<calcolatrice>...\n",
                     argv[0]);
        return 2;
    }
    // The bare window once as a plain field that no handler listens to, and
    // once writing the calculator's texts; the same window of the
    // calculator's widget classes writing them too: the figures every other
    // is taken against.
    std::vector<Programma> riferimenti = {
        {"campo semplice", metri[0], "Finestra minima", true, false},
        {nomeMinima, metri[0], "Finestra minima", true, true},
        {nomeStesseClassi, metri[1], "Finestra minima", true, true},
    };
    std::vector<Programma> conGrafico;
    for (const Programma& calcolatrice : calcolatrici) {
        Programma aperta = calcolatrice;
        aperta.Nome += " con grafico";
        aperta.ConGrafico = true;
        conGrafico.push_back(aperta);
    }
    std::vector<const Programma*> tutti, tuttiColGrafico, soloCalcolatrici, perIstruzioni;
    for (const Programma& p : calcolatrici) {
        tutti.push_back(&p);
        tuttiColGrafico.push_back(&p);
        soloCalcolatrici.push_back(&p);
        perIstruzioni.push_back(&p);
    }
    for (const Programma& p : conGrafico) {
        tuttiColGrafico.push_back(&p);
        perIstruzioni.push_back(&p);
    }
    for (const Programma& p : riferimenti) {
        tutti.push_back(&p);
        tuttiColGrafico.push_back(&p);
        if (p.Tabella) {
            perIstruzioni.push_back(&p);
        }
    }

    try {
        QTemporaryDir lavoro;
        Schermo schermo;
        std::printf("Tasti: %d giri alternati di %d tasti per programma; un tasto è finito "
                    "quando la finestra non disegna più nulla per %lld ms\n",
                    giri, tasti, static_cast<long long>(quiete.count()));
        if (!soloGrafico) {
            for (int i = 0; i < std::min<int>(scenari, int(std::size(Scenari))); ++i) {
                MisuraScenario(schermo, tutti, Scenari[i], giri, tasti, lavoro.path());
            }
            MisuraDigitazione(schermo, tutti, Scenari[0], giriDigitazione, digitazione, 1ms,
                              lavoro.path());
        }
        // A fifth of the keys: 20 ms each; the calculators also with their
        // charts open.
        MisuraDigitazione(schermo, tuttiColGrafico, Scenari[0], giriDigitazione,
                          std::max(2, digitazione / 5), 20ms, lavoro.path());
        if (aperture > 0 && !soloGrafico) {
            MisuraApertura(schermo, soloCalcolatrici, aperture, lavoro.path());
        }
        if (istruzioni > 0) {
            if (!profili.isEmpty() && !QDir().mkpath(profili)) {
                throw std::runtime_error("cartella dei profili non creata");
            }
            MisuraIstruzioni(schermo, perIstruzioni, istruzioni, lavoro.path(),
                             profili.isEmpty() ? lavoro.path() : QDir(profili).absolutePath());
        }
    } catch (const std::exception& errore) {
        std::fprintf(stderr, "bench_tasti: %s\n", errore.what());
        return 1;
    }
    for (const auto& [coppia, confronto] : confrontiPixel) {
        std::string riga = "Pixel, " + coppia + ": identici in " +
                           std::to_string(confronto.first - int(confronto.second.size())) +
                           " stati su " + std::to_string(confronto.first);
        for (const std::string& diverso : confronto.second) {
            riga += "; " + diverso;
        }
        Obiettivo(riga);
    }
    std::printf("== Obiettivi\n");
    for (const std::string& riga : obiettivi) {
        std::printf("  %s\n", riga.c_str());
    }
    return 0;
}
