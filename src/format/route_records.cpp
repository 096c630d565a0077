/*
 * Describes each record of the route file as constant data: the compile's keyword rule, a stable
 * key, the keyword as written, its part of the file, summary texts, its fields and an example
 * line. Field tables are separate arrays, so records that share a layout point at the same one, as
 * the three progressive entries and the three background selectors do. The record array keeps the
 * general keywords first and the feature keywords after. route_records() hands it out as a span
 * over static storage, so pointers into it stay valid.
 */
#include "format/route_records.h"

#include "route/route_keywords.h"

namespace scenario::format {

namespace {

using namespace route_keyword;

// Short aliases keep the field tables readable; route fields use only the int32 and text widths.
constexpr FieldType i32 = FieldType::int32;
constexpr FieldType text = FieldType::text;

// Each Field is written in the aggregate order of Field: name, type, unit, range, meaning, empty
// reading. Swapping two of the strings would still compile but would mislabel the field.
constexpr Field kLength[] = {
    {"length", i32, "m", "at most 1000000 (more is error 1)",
     "the length of the line: scenario table slot 84; the cells and the plan of the line are "
     "made to reach 7000 m beyond it",
     "0"},
};

// The three kilometre-progressive entries share their fields.
constexpr Field kProgressive[] = {
    {"first", i32, "m", "a multiple of 50 (else error 2, found after the train file)",
     "the entry's key: the three entries are put in order by it in slots 81 to 83", "0"},
    {"second", i32, "m", "a multiple of 50 (else error 2, found after the train file)",
     "the entry's second value; 100 is added to it when the flag is 1", "0"},
    {"flag", i32, "", "1, or anything else for no",
     "1 adds 100 to the second value; the value is kept as read", "0: no"},
};

// The three background selectors share their field.
constexpr Field kBackground[] = {
    {"selector", i32, "", "any number", "stored as read in scenario table slot 85", "0"},
};

// The choice between 4 and 9 codes comes from the keyword field itself, so it is described in the
// record's keyword_meaning and not as a field here.
constexpr Field kCabSignallingFields[] = {
    {"start", i32, "m", "a multiple of 50 (else error 3)",
     "where the stretch with cab signalling begins: scenario table slot 86", "0"},
    {"end", i32, "m", "a multiple of 50 (else error 4)",
     "where that stretch ends; 0 means the line has no cab signalling", "0: no cab signalling"},
};

// The catalog only describes the ascending order of positions; nothing here checks it. Worked
// number: gradient 5 is stored as 105, and the range ends -100 and 155 store 0 and 255, which is
// why that range fits one byte.
constexpr Field kGradientFields[] = {
    {"position", i32, "m", "within the cells (else error 15); ascending from record to record",
     "where the new gradient starts to hold; it holds up to the next gradient record", "0"},
    {"gradient", i32, "", "-100 to 155",
     "the gradient of the cells from the position on, each storing it plus 100 in one byte",
     "0: level"},
};

// A curve's shape comes from its keyword ("curvas3" and the like), not from these two fields; the
// keyword_meaning of the curve record lists the classes.
constexpr Field kCurveFields[] = {
    {"position", i32, "m", "within the cells (else error 15); ascending from record to record",
     "where the curve begins; the line runs straight up to it", "0"},
    {"length", i32, "m", "the curve must end inside the plan of the line (else error 15)",
     "how long the line turns in the plan", "0"},
};

// The names are Italian, as the compile names these fields, unlike the English names of most other
// route fields.
constexpr Field kMountainFields[] = {
    {"inizio", i32, "m", "within the cells (else error 15)",
     "where the mountain starts: its cells take its type", "0"},
    {"fine", i32, "m", "the mountain's cells must lie within the cells (else error 15)",
     "where the mountain ends", "0"},
    {"tipo", i32, "", "a type; above 10, the type plus 10 with markers",
     "the mountain type of its cells; above 10, every fourth empty cell also gets a mountain "
     "mark. A mountain beginning at most 150 m after the previous one ends gets type 3",
     "0"},
};

// Worked example from the record's example line: position 2300 gives cell 2300 / 50 + 1 = 47. vas
// 130 and vad 130 pack as 130 x 20 + 130 / 5 = 2626, which is why multiples of 5 pack exactly.
constexpr Field kSpeedBoardFields[] = {
    {"posizione", i32, "m", "within the cells (else error 15), on a free cell (else error 21)",
     "the cell of the board pair (position / 50 + 1)", "0"},
    {"vas", i32, "km/h", "multiples of 5 pack exactly", "speed A of the first board", "0"},
    {"vbs", i32, "km/h", "multiples of 5 pack exactly", "speed B of the first board", "0"},
    {"vcs", i32, "km/h", "multiples of 5 pack exactly", "speed C of the first board", "0"},
    {"strisces", i32, "", "0 to 9", "the stripe count of the first board", "0"},
    {"vad", i32, "km/h", "multiples of 5 pack exactly",
     "speed A of the second board, packed with vas: vas x 20 + vad / 5", "0: no speed"},
    {"vbd", i32, "km/h", "multiples of 5 pack exactly",
     "speed B of the second board, packed with vbs", "0: no speed"},
    {"vcd", i32, "km/h", "multiples of 5 pack exactly",
     "speed C of the second board, packed with vcs", "0: no speed"},
    {"strisced", i32, "", "0 to 9", "the stripe count of the second board", "0"},
};

// Example: position 1350 gives cell 1350 / 50 + 1 = 28. The text "(DEV.U.)" holds no comma, since
// a comma would end the field.
constexpr Field kDirectionBoardFields[] = {
    {"position", i32, "m", "within the cells (else error 15), on a free cell (else error 6)",
     "the cell of the board (position / 50 + 1)", "0"},
    {"text", text, "", "up to the next comma or line end: it cannot hold a comma",
     "the board's text, kept in the scenario table from slot 80 downwards", "an empty text"},
};

// The order follows the compile's test order, so the progressive entries run tre, due, uno, the
// reverse of the section listing. Each rule pointer must name the route_keyword rule that matches
// its own keyword. The curve's written form lists twelve keywords that one rule reads, which is
// why its key differs from anything an author writes.
constexpr Record kRouteRecords[] = {
    {&kRouteLength, "lunghezza_percorso", "lunghezza percorso", Part::route_general,
     "the length of the line; the features and the plan need it", "", kLength,
     "lunghezza percorso, 13800"},
    {&kProgressiveTre, "progressiva_tre", "progressiva chilometrica tre", Part::route_general,
     "the third kilometre-progressive entry", "", kProgressive,
     "progressiva chilometrica tre, 0, 0, 0"},
    {&kProgressiveDue, "progressiva_due", "progressiva chilometrica due", Part::route_general,
     "the second kilometre-progressive entry", "", kProgressive,
     "progressiva chilometrica due, 0, 0, 0"},
    {&kProgressiveUno, "progressiva_uno", "progressiva chilometrica uno", Part::route_general,
     "the first kilometre-progressive entry", "", kProgressive,
     "progressiva chilometrica uno, 0, 0, 0"},
    {&kBackgroundUno, "sfondo_uno", "sfondo uno", Part::route_general, "background selector one",
     "", kBackground, "sfondo uno, 1"},
    {&kBackgroundDue, "sfondo_due", "sfondo due", Part::route_general, "background selector two",
     "", kBackground, "sfondo due, 0"},
    {&kBackgroundTre, "sfondo_tre", "sfondo tre", Part::route_general, "background selector three",
     "", kBackground, "sfondo tre, 0"},
    {&kCabSignalling, "ripetizione_segnali", "ripetizione segnali 9 codici", Part::route_general,
     "the stretch equipped with cab signalling",
     "the code system: a \"4\" anywhere in the keyword field gives 4 codes, else a \"9\" gives "
     "9 codes; a field with neither is error 5",
     kCabSignallingFields, "ripetizione segnali 9 codici, 0, 3000"},
    {&kGradient, "pendenza", "pendenza", Part::route_features,
     "a change of gradient; without any, the whole line is level", "", kGradientFields,
     "pendenza, 1000, 5"},
    {&kCurve, "curva", "curvas1 to curvas6, curvad1 to curvad6", Part::route_features,
     "a curve of the plan of the line",
     "\"s\" (either case) anywhere turns left, else right; the first of the digits 1 to 6 "
     "found gives the class, whose change of heading per metre is 1/10000, 1/5000, 1/2500, "
     "1/1000, 1/500 or 3/1000 (a radius of 10000, 5000, 2500, 1000, 500 or about 333 m); no "
     "digit is error 103. Curves are read only when the plan of the line is built, as a "
     "pack always does",
     kCurveFields, "curvas3, 1300, 1000"},
    {&kMountain, "montagna", "montagna", Part::route_features, "a mountain along the line", "",
     kMountainFields, "montagna, 2600, 3000, 2"},
    {&kSpeedBoards, "indicatori_vmax", "indicatori_vmax", Part::route_features,
     "a pair of maximum-speed boards on one cell", "", kSpeedBoardFields,
     "indicatori_vmax, 2300, 130, 135, 135, 0, 130, 135, 135, 0"},
    {&kDirectionBoard, "cartello_indicatore", "cartello_indicatore", Part::route_features,
     "a direction board with its text", "", kDirectionBoardFields,
     "cartello_indicatore, 1350, (DEV.U.)"},
};

}  // namespace

// The array becomes a span over its own static storage; callers keep pointers into it.
std::span<const Record> route_records() { return kRouteRecords; }

}  // namespace scenario::format
