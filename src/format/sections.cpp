/*
 * Lists every section head of the route and train files as static data behind all_sections(): the
 * head as written, a stable key, the files it stands in, its purpose, and the record keywords
 * written under it. "[generale]" comes first, then the route-only heads, then "[fine]", which
 * stands in both files, then the train-only heads. The purpose texts are what find_named and the
 * message keys reach through the head and key strings.
 */
#include "format/sections.h"

namespace scenario::format {

namespace {

// The name says route, yet the list also holds the train's general keywords ("percentuale massa
// frenata" through "orologio"), because "[generale]" stands in both files and its entry points
// here.
constexpr std::string_view kGeneralRoute[] = {"lunghezza percorso",
                                              "progressiva chilometrica uno",
                                              "progressiva chilometrica due",
                                              "progressiva chilometrica tre",
                                              "sfondo uno",
                                              "sfondo due",
                                              "sfondo tre",
                                              "ripetizione segnali 9 codici",
                                              "percentuale massa frenata",
                                              "numero vetture",
                                              "sabbia",
                                              "orologio"};
// Each single-keyword array gives its Section a span over static storage, since Section holds only
// a view. "[fine]" takes an empty span because it holds no records.
constexpr std::string_view kCurves[] = {"curva"};
constexpr std::string_view kGradients[] = {"pendenza"};
constexpr std::string_view kMountains[] = {"montagna"};
constexpr std::string_view kSpeedBoards[] = {"indicatori_vmax"};
constexpr std::string_view kDirectionBoards[] = {"cartello_indicatore"};
constexpr std::string_view kAdhesion[] = {"aderenza"};
constexpr std::string_view kSpeedLimits[] = {"velocita"};
constexpr std::string_view kStations[] = {"stazione"};
constexpr std::string_view kSlowdowns[] = {"rallentamento"};
constexpr std::string_view kSignals[] = {"segnale"};
// Keys such as "codici" and "segnali" are the bracket-free forms that find_named accepts for a
// head, unless some record's keyword would also be read in that word.
constexpr std::string_view kCodes[] = {"abbattimento"};

// Only "[generale]" is read by name; every other head is a keyword field that matches no keyword.
// In the route file the first head after "[generale]" ends the general section, whichever it is.
constexpr Section kSections[] = {
    {"[generale]", "generale", SectionFiles::both,
     "Opens the data: everything before it is skipped. In the route file it holds the general "
     "records up to the next head; in the train file the train's general data. A route file "
     "without it is error 102; a train file without it compiles no train record.",
     kGeneralRoute},
    {"[curve]", "curve", SectionFiles::route,
     "The curves of the line. Like every head after \"[generale]\", it ends the route's general "
     "section; from there on only feature records are read, wherever they stand.",
     kCurves},
    {"[pendenze]", "pendenze", SectionFiles::route, "The gradients of the line.", kGradients},
    {"[montagne]", "montagne", SectionFiles::route, "The mountains along the line.", kMountains},
    {"[cartelli]", "cartelli", SectionFiles::route, "The pairs of maximum-speed boards.",
     kSpeedBoards},
    {"[indicazioni]", "indicazioni", SectionFiles::route, "The direction boards.",
     kDirectionBoards},
    {"[fine]",
     "fine",
     SectionFiles::both,
     "The end of the file by convention: the last field of a file is never read as a record, "
     "so this line keeps the record before it whole.",
     {}},
    {"[aderenze]", "aderenze", SectionFiles::train, "The adhesion stretches of the line.",
     kAdhesion},
    {"[vel_limite]", "vel_limite", SectionFiles::train, "The speed-limit stretches of the line.",
     kSpeedLimits},
    {"[stazioni]", "stazioni", SectionFiles::train, "The stations of the train's run.", kStations},
    {"[rallentamenti]", "rallentamenti", SectionFiles::train, "The slowdowns along the line.",
     kSlowdowns},
    {"[segnali]", "segnali", SectionFiles::train, "The signals along the line.", kSignals},
    {"[codici]", "codici", SectionFiles::train,
     "The code changes of the cab signalling placed by hand.", kCodes},
};

}  // namespace

// The span points into kSections, so the Section pointers that find_named returns stay valid. Its
// order is the order sections() promises: route file heads, then train file heads.
std::span<const Section> all_sections() { return kSections; }

}  // namespace scenario::format
