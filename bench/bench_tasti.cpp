// SPDX-License-Identifier: GPL-3.0-or-later
// Keystroke to pixels, as the user feels it: real key events sent through the
// X server (XTest) to the shown window of each program, under Xvfb, each
// timed from the moment it is sent until the window's last drawing for it
// reaches the screen (XDamage). Beside the calculators runs the bare window
// with as many widgets, whose key handler writes the same 13 field texts the
// calculator shows for each keystroke.
//
//   bench_tasti [--giri N] [--tasti N] [--digitazione N] <bare window>
//               <name>=<calculator> [<name>=<calculator> ...]
//
// For every scenario all the programs run side by side on the display; the
// rounds take the programs in turn, in an order that rotates, so that each
// sees the same machine. Then the typing cost: the CPU time each program
// spends per key while keys arrive every millisecond.

#include "Caratteri.h"
#include "Globale.h"
#include "Numeri.h"
#include "frmMain.h"

#include "Scenari.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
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
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Orologio = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A keystroke's drawing is over once the window has drawn nothing more for
// this long; the next key is sent only then.
constexpr auto quiete = 25ms;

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

// ---------------------------------------------------------------------------
// The texts the calculator shows, worked out by the real window offscreen.

struct Stato {
    QString Battuto;     // the text of the field that takes the keys
    QStringList Scritti; // the 13 fields the recalculation writes
};

struct Calcolatrice {
    Stato SenzaCifra, ConCifra;
    std::map<std::string, QPoint> Posizioni; // field centres, window pixels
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
        const xcb_atom_t pid = Atomo("_NET_WM_PID");
        const xcb_atom_t nome = Atomo("_NET_WM_NAME");
        const xcb_atom_t utf8 = Atomo("UTF8_STRING");
        const auto fine = Orologio::now() + attesa;
        while (Orologio::now() < fine) {
            auto* albero =
                xcb_query_tree_reply(connessione_, xcb_query_tree(connessione_, radice_), nullptr);
            const xcb_window_t* figli = xcb_query_tree_children(albero);
            const int n = xcb_query_tree_children_length(albero);
            for (int i = 0; i < n; ++i) {
                auto* proprieta = xcb_get_property_reply(
                    connessione_,
                    xcb_get_property(connessione_, 0, figli[i], pid, XCB_ATOM_CARDINAL, 0, 1),
                    nullptr);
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
                    const xcb_window_t finestra = figli[i];
                    std::free(albero);
                    return finestra;
                }
            }
            std::free(albero);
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

    // Press and release of the key that carries the keysym.
    void Tasto(uint32_t simbolo) {
        const auto trovato = codici_.find(simbolo);
        if (trovato == codici_.end()) {
            throw std::runtime_error("tasto assente dalla tastiera");
        }
        const auto [codice, maiuscolo] = trovato->second;
        const uint8_t premi = XCB_KEY_PRESS, lascia = XCB_KEY_RELEASE;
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
    std::optional<Disegno> Disegni(xcb_window_t finestra, Orologio::duration primoEntro) {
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
                        limite = disegno.Ultimo + quiete;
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
            pollfd attesa{xcb_get_file_descriptor(connessione_), POLLIN, 0};
            const auto resta =
                std::chrono::duration_cast<std::chrono::milliseconds>(limite - adesso);
            poll(&attesa, 1, static_cast<int>(resta.count()) + 1);
        }
        if (!visto) {
            return std::nullopt;
        }
        return disegno;
    }

    // Waits until no window has drawn anything for the quiet time.
    void Quiete() {
        auto limite = Orologio::now() + quiete;
        for (;;) {
            while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
                limite = Orologio::now() + quiete;
                std::free(evento);
            }
            const auto adesso = Orologio::now();
            if (adesso >= limite) {
                return;
            }
            pollfd attesa{xcb_get_file_descriptor(connessione_), POLLIN, 0};
            poll(&attesa, 1,
                 static_cast<int>(
                     std::chrono::duration_cast<std::chrono::milliseconds>(limite - adesso)
                         .count()) +
                     1);
        }
    }

    // Drops whatever the server has sent, without waiting.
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

    void Svuota() {
        while (xcb_generic_event_t* evento = xcb_poll_for_event(connessione_)) {
            std::free(evento);
        }
    }

  private:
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
        if (maiuscole == codici_.end()) {
            throw std::runtime_error("nessun tasto Shift");
        }
        maiuscole_ = maiuscole->second.first;
    }

    xcb_connection_t* connessione_ = nullptr;
    xcb_window_t radice_ = XCB_NONE;
    uint8_t primoEventoDanni_ = 0;
    std::map<uint32_t, std::pair<xcb_keycode_t, bool>> codici_;
    xcb_keycode_t maiuscole_ = 0;
};

constexpr uint32_t tastoFine = 0xff57;     // End
constexpr uint32_t tastoCancella = 0xff08; // BackSpace

// ---------------------------------------------------------------------------
// The programs.

struct Programma {
    std::string Nome;
    std::string Eseguibile;
    std::string Titolo;   // how its window's title begins
    bool Minima = false;  // the bare window
    bool Tabella = false; // ... writing the calculator's texts
};

class Processo {
  public:
    Processo(const Programma& programma, const Scenario& scenario, const Calcolatrice& calcolatrice,
             const QString& lavoro) {
        // Each program runs from a folder of its own, beside its settings;
        // its home and per-user folders are there too, so nothing of the
        // user's is read.
        const QString cartella = lavoro + QLatin1Char('/') + QString::fromStdString(programma.Nome);
        QDir().mkpath(cartella + QStringLiteral("/casa"));
        const QString eseguibile = cartella + QStringLiteral("/programma");
        QFile::remove(eseguibile);
        if (!QFile::copy(QString::fromStdString(programma.Eseguibile), eseguibile)) {
            throw std::runtime_error("programma non copiato: " + programma.Eseguibile);
        }
        ScriviFile(cartella + QStringLiteral("/Quotalix.ini"), Impostazioni(scenario));
        QByteArray testi;
        if (programma.Tabella) {
            // The bare window's table: for each text of the field it takes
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
        const std::string percorso = eseguibile.toStdString();
        char* const argomenti[] = {const_cast<char*>(percorso.c_str()), nullptr};
        const int nulla = open("/dev/null", O_WRONLY);
        std::fflush(nullptr); // the child must not print what is buffered here
        pid_ = fork();
        if (pid_ == 0) {
            dup2(nulla, STDOUT_FILENO);
            dup2(nulla, STDERR_FILENO);
            execve(percorso.c_str(), argomenti, puntatori.data());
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

    // CPU time of every thread of the process so far, in nanoseconds.
    double TempoCpu() const {
        double totale = 0;
        const QDir compiti(QStringLiteral("/proc/%1/task").arg(pid_));
        for (const QString& compito : compiti.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile statistiche(compiti.filePath(compito + QStringLiteral("/schedstat")));
            if (statistiche.open(QIODevice::ReadOnly)) {
                totale += statistiche.readAll().split(' ').value(0).toDouble();
            }
        }
        return totale;
    }

  private:
    pid_t pid_ = -1;
};

struct InEsecuzione {
    const Programma* Quale;
    std::unique_ptr<Processo> Figlio;
    xcb_window_t Finestra = XCB_NONE;
    QPoint Battuto; // where the field that takes the keys is
    std::vector<double> Latenze;
    std::vector<double> Rettangoli, Pixel;
    std::vector<std::vector<double>> PerGiro;
};

// The bare window takes the keys in its first field.
const QPoint campoMinima(152, 17);

void Prepara(Schermo& schermo, InEsecuzione& programma, const Scenario& scenario,
             const Calcolatrice& calcolatrice) {
    schermo.Attiva(programma.Finestra);
    schermo.Quiete();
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
    schermo.Disegni(programma.Finestra, 30s);
    schermo.Quiete();
}

// Every program started side by side, its window found and watched, and the
// trade typed into it.
std::vector<InEsecuzione> Avvia(Schermo& schermo, const std::vector<Programma>& programmi,
                                const Scenario& scenario, const QString& lavoro) {
    const Calcolatrice calcolatrice = TestiDellaCalcolatrice(scenario);
    std::vector<InEsecuzione> attivi(programmi.size());
    for (std::size_t i = 0; i < programmi.size(); ++i) {
        attivi[i].Quale = &programmi[i];
        attivi[i].Figlio = std::make_unique<Processo>(programmi[i], scenario, calcolatrice, lavoro);
    }
    for (std::size_t i = 0; i < attivi.size(); ++i) {
        attivi[i].Finestra = schermo.FinestraDi(attivi[i].Figlio->Pid(), programmi[i].Titolo, 20s);
        if (attivi[i].Finestra == XCB_NONE) {
            // A calculator that refuses its settings shows a message instead.
            throw std::runtime_error("nessuna finestra \"" + programmi[i].Titolo + "…\" da " +
                                     programmi[i].Nome);
        }
        schermo.Osserva(attivi[i].Finestra);
        schermo.Sposta(attivi[i].Finestra, 10 + static_cast<int>(i % 3) * 660,
                       10 + static_cast<int>(i / 3) * 420);
    }
    schermo.Quiete();
    for (InEsecuzione& programma : attivi) {
        Prepara(schermo, programma, scenario, calcolatrice);
    }
    return attivi;
}

void StampaRiga(const char* nome, const Statistica& s, const char* unita, const char* coda = "") {
    std::printf("  %-18s min %9.3f  mediana %9.3f  max %9.3f %s%s\n", nome, s.Minimo, s.Mediana,
                s.Massimo, unita, coda);
}

// One scenario: every program started, set up, and keyed in turns.
void MisuraScenario(Schermo& schermo, const std::vector<Programma>& programmi,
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

    const InEsecuzione& minima = attivi.back();
    const double medianaMinima = Statistiche(minima.Latenze).Mediana;
    std::printf("== Tasto fino ai pixel: %s\n   %s\n", scenario.Nome, scenario.Descrizione);
    for (const InEsecuzione& programma : attivi) {
        char coda[160] = "";
        if (&programma != &minima) {
            std::vector<double> rapporti;
            for (std::size_t g = 0; g < programma.PerGiro.size(); ++g) {
                rapporti.push_back(Statistiche(programma.PerGiro[g]).Mediana /
                                   Statistiche(minima.PerGiro[g]).Mediana);
            }
            const Statistica r = Statistiche(rapporti);
            std::snprintf(coda, sizeof coda,
                          "  %.2f x la finestra minima (per giro %.2f / %.2f / %.2f)",
                          Statistiche(programma.Latenze).Mediana / medianaMinima, r.Minimo,
                          r.Mediana, r.Massimo);
        }
        StampaRiga(programma.Quale->Nome.c_str(), Statistiche(programma.Latenze), "ms", coda);
        std::printf("  %-18s rettangoli ridisegnati per tasto, mediana %.0f, pixel %.0f\n", "",
                    Statistiche(programma.Rettangoli).Mediana,
                    Statistiche(programma.Pixel).Mediana);
    }
    std::fflush(stdout);
}

// The typing cost: keys at a fixed interval, the CPU time each program
// spends on them, and what it redraws for them. At one key a millisecond a
// program is busy all the time and draws several keys at once; at one every
// 20 ms each key is drawn on its own, as when a person types.
void MisuraDigitazione(Schermo& schermo, const std::vector<Programma>& programmi,
                       const Scenario& scenario, int giri, int tasti,
                       std::chrono::milliseconds intervallo, const QString& lavoro) {
    std::vector<InEsecuzione> attivi = Avvia(schermo, programmi, scenario, lavoro);
    for (int giro = 0; giro < giri; ++giro) {
        for (std::size_t k = 0; k < attivi.size(); ++k) {
            InEsecuzione& programma = attivi[(k + static_cast<std::size_t>(giro)) % attivi.size()];
            schermo.Attiva(programma.Finestra);
            schermo.Quiete();
            Schermo::Disegno disegno;
            const double prima = programma.Figlio->TempoCpu();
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
            const double dopo = programma.Figlio->TempoCpu();
            programma.Latenze.push_back((dopo - prima) / 1e6 / tasti);
            programma.Rettangoli.push_back(static_cast<double>(disegno.Rettangoli) / tasti);
            programma.Pixel.push_back(static_cast<double>(disegno.Pixel) / tasti);
        }
    }
    const InEsecuzione& minima = attivi.back();
    const double medianaMinima = Statistiche(minima.Latenze).Mediana;
    std::printf("== Costo della digitazione: tempo di CPU per tasto, un tasto ogni %lld ms "
                "(%d tasti a giro, %d giri)\n",
                static_cast<long long>(intervallo.count()), tasti, giri);
    for (const InEsecuzione& programma : attivi) {
        char coda[80] = "";
        if (&programma != &minima) {
            std::snprintf(coda, sizeof coda, "  %.2f x la finestra minima",
                          Statistiche(programma.Latenze).Mediana / medianaMinima);
        }
        StampaRiga(programma.Quale->Nome.c_str(), Statistiche(programma.Latenze), "ms", coda);
        std::printf("  %-18s rettangoli ridisegnati per tasto, mediana %.1f, pixel %.0f\n", "",
                    Statistiche(programma.Rettangoli).Mediana,
                    Statistiche(programma.Pixel).Mediana);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[]) {
    // The calculator's texts are worked out here offscreen; the programs
    // measured run on the X display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication applicazione(argc, argv);

    int giri = 10, tasti = 20, digitazione = 1000;
    std::vector<Programma> programmi;
    std::string minima;
    const QStringList argomenti = QCoreApplication::arguments();
    for (int i = 1; i < argomenti.size(); ++i) {
        const QString& a = argomenti[i];
        if ((a == QLatin1String("--giri") || a == QLatin1String("--tasti") ||
             a == QLatin1String("--digitazione")) &&
            i + 1 < argomenti.size()) {
            const int valore = argomenti[++i].toInt();
            (a == QLatin1String("--giri")    ? giri
             : a == QLatin1String("--tasti") ? tasti
                                             : digitazione) = valore;
        } else if (a.contains(QLatin1Char('='))) {
            programmi.push_back({a.section(QLatin1Char('='), 0, 0).toStdString(),
                                 a.section(QLatin1Char('='), 1).toStdString(), "Quotalix ", false,
                                 false});
        } else if (minima.empty()) {
            minima = a.toStdString();
        }
    }
    if (minima.empty() || programmi.empty() || giri < 1 || tasti < 2 || digitazione < 2) {
        std::fprintf(stderr,
                     "uso: %s [--giri N] [--tasti N] [--digitazione N] <finestra minima> "
                     "<nome>=<calcolatrice>...\n",
                     argv[0]);
        return 2;
    }
    // The bare window once as a plain field that no handler listens to, and
    // once writing the calculator's texts: the figure every other is taken
    // against.
    programmi.push_back({"campo semplice", minima, "Finestra minima", true, false});
    programmi.push_back({"finestra minima", minima, "Finestra minima", true, true});

    try {
        QTemporaryDir lavoro;
        Schermo schermo;
        std::printf("Tasti: %d giri alternati di %d tasti per programma; un tasto è finito "
                    "quando la finestra non disegna più nulla per %lld ms\n",
                    giri, tasti, static_cast<long long>(quiete.count()));
        for (const Scenario& scenario : Scenari) {
            MisuraScenario(schermo, programmi, scenario, giri, tasti, lavoro.path());
        }
        MisuraDigitazione(schermo, programmi, Scenari[0], 5, digitazione, 1ms, lavoro.path());
        // A fifth of the keys: 20 ms each.
        MisuraDigitazione(schermo, programmi, Scenari[0], 5, std::max(2, digitazione / 5), 20ms,
                          lavoro.path());
    } catch (const std::exception& errore) {
        std::fprintf(stderr, "bench_tasti: %s\n", errore.what());
        return 1;
    }
    return 0;
}
