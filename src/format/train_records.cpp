/*
 * Describes each record of the train file as constant data, in the same shape as the route
 * records: the compile's rule from train_keyword, a stable key, the keyword as written, its part,
 * a text set for each field and an example line. train_records() hands the array out as a span
 * over static storage. format_catalog appends that span after the route records, so a record's
 * place here is also its place in records(). Texts that recur, such as the position test, are
 * shared constants so that they read the same in every record.
 */
#include "format/train_records.h"

#include "train/train_keywords.h"

namespace scenario::format {

namespace {

using namespace train_keyword;

// The train fields use all four widths: int32, int16 for the clock, sand and several station
// parameters, byte for the station's type and other parameters, and text for the name.
constexpr FieldType i32 = FieldType::int32;
constexpr FieldType i16 = FieldType::int16;
constexpr FieldType byte = FieldType::byte;
constexpr FieldType text = FieldType::text;

// The position test every point record of the train makes on its first number.
constexpr std::string_view kWithinCells = "within the cells (else error 15)";

// The braked-mass and car-count records both describe scenario table slot 84.
constexpr Field kBrakedMassFields[] = {
    {"percentage", i32, "%", "any number",
     "the train's braked-mass percentage: scenario table "
     "slot 84",
     "0"},
};

constexpr Field kCarCountFields[] = {
    {"cars", i32, "", "any number", "the number of cars of the train: scenario table slot 84", "0"},
};

// Worked example from "velocita, 0, 30": each cell from 0 m on stores 30 / 5 = 6. The range ends
// at 1275 because 1275 / 5 is 255.
constexpr Field kSpeedLimitFields[] = {
    {"position", i32, "m", kWithinCells,
     "where the stretch starts; it runs to the next \"velocita\" record, the last one to the "
     "end of the cells",
     "0"},
    {"speed", i32, "km/h", "multiples of 5 from 0 to 1275 are kept exactly",
     "the speed limit of the stretch; each cell stores it divided by 5", "0"},
};

// Worked number: adhesion 100 is kept whole, while 300 would leave only its low 8 bits, 300 - 256
// = 44.
constexpr Field kAdhesionFields[] = {
    {"position", i32, "m", kWithinCells,
     "where the stretch starts; it runs to the next \"aderenza\" record, the last one to the "
     "end of the cells",
     "0"},
    {"adhesion", i32, "", "0 to 255 are kept whole",
     "the adhesion of the stretch; each cell stores its low 8 bits", "0"},
};

// The record's example "orologio, 10 10 40" parts the three values by blanks alone, which the
// record's summary allows.
constexpr Field kClockFields[] = {
    {"clock 1", i16, "", "-32768 to 32767", "first clock value: scenario table slot 86", "0"},
    {"clock 2", i16, "", "-32768 to 32767", "second clock value: slot 86", "0"},
    {"clock 3", i16, "", "-32768 to 32767", "third clock value: slot 86", "0"},
};

constexpr Field kSandFields[] = {
    {"sand", i16, "", "-32768 to 32767", "the sand value: scenario table slot 86", "0"},
};

// sx and dx are not adjacent: dx comes after rapp. Example "segnale, 3950, 2, 5, 6, 0, ...": the
// cell is 3950 / 50 + 1 = 80, the combination is 3 x 2 + 0 = 6, and s1 5 with d1 0 makes a first
// value of 50. Because sx is 2, tempo is kept.
constexpr Field kSignalFields[] = {
    {"posizione", i32, "m", "within the cells (else error 15); at least 325 for all its marks",
     "the signal's cell (position / 50 + 1), which must be free (else error 16); cells 2, 4, 6 "
     "and 8 before it get approach marks",
     "0"},
    {"sx", i32, "", "0 to 2",
     "with dx, the combination 3 x sx + dx (0 to 8) of the cell and its marks; 2 keeps tempo", "0"},
    {"s1", i32, "", "0 to 9 keeps the digits apart", "the tens of the cell's first value", "0"},
    {"s2", i32, "", "0 to 9 keeps the digits apart", "the tens of the cell's second value", "0"},
    {"s3", i32, "", "0 to 9 keeps the digits apart", "the tens of the cell's third value", "0"},
    {"rapp", i32, "", "any number", "the tens of the cell's fourth value, above the combination",
     "0"},
    {"dx", i32, "", "0 to 2", "with sx, the combination 3 x sx + dx", "0"},
    {"d1", i32, "", "0 to 9 keeps the digits apart", "the units of the cell's first value", "0"},
    {"d2", i32, "", "0 to 9 keeps the digits apart", "the units of the cell's second value", "0"},
    {"d3", i32, "", "0 to 9 keeps the digits apart", "the units of the cell's third value", "0"},
    {"tempo", i32, "", "0, or 101 to 255; 1 to 100 become 101",
     "the signal's time, stored only when sx is 2", "0: no time"},
};

// Example "rallentamento, 3000, 60, 400, 1, 1, 0": the start cell is 3000 / 50 + 1 = 61 and the
// end cell is 3400 / 50 + 1 = 69. Since 3000 is above 1500, the warning cell sits at 1800 m, and
// f_ta 1 adds approach cells before it.
constexpr Field kSlowdownFields[] = {
    {"x", i32, "m", kWithinCells,
     "where the slowdown starts: a free cell (x / 50 + 1, else error 18); above 1500 m a "
     "warning cell 1200 m before it (which must be free, else error 17)",
     "0"},
    {"v", i32, "", "any number", "the slowdown's speed, stored in its start, end and warning cells",
     "0"},
    {"l", i32, "m", "the end cell must be free (else error 19)",
     "the slowdown's length: its end cell is (x + l) / 50 + 1", "0"},
    {"f_tt", i32, "", "any number", "stored in the start and end cells", "0"},
    {"f_ta", i32, "", "0 or not 0",
     "not 0 (and x above 1500): four approach cells just before the warning cell, which must be "
     "free (else error 20)",
     "0: no approach cells"},
    {"d_v", i32, "", "any number", "when not 0, stored in its start, end and warning cells",
     "0: nothing stored"},
};

// Unlike the other point records, the cell here is position / 50 with no + 1: the example 2050
// gives cell 41. Its code 180 is at least 1, so it is a code change, not a cut.
constexpr Field kCodeChangeFields[] = {
    {"position", i32, "m", kWithinCells,
     "the cell of the code change (position / 50), which must be free (else error 7)", "0"},
    {"code", i32, "", "1 or more for a code, below 1 for a cut",
     "1 or more: a code change carrying the value; below 1: a code cut", "0: a code cut"},
};

// Example "stazione, 1000, 12, 300, ...": 1000 is a multiple of 50, type 12 is below 25 and so
// gets a stop cell, and 300 is a multiple of 100. The time 9 h 0 min 40 s is kept as 9 x 3600 + 40
// = 32440 s. The name is last because it runs to the line end.
constexpr Field kStationFields[] = {
    {"position", i32, "m",
     "a multiple of 50 (else error 8); within the cells with 800 m to spare (else error 15)",
     "the station's position in its slot of the scenario table; its zone must begin at least "
     "350 m after the previous station's zone ends (else error 22)",
     "0"},
    {"type", byte, "", "0 to 255",
     "below 25: a stop cell at the zone's end, which must be cell 2 or later (else error 24); "
     "5 and 6, and 7 and 8, have zones of their own",
     "0"},
    {"length", i32, "m", "a multiple of 100 (else error 9)",
     "with the type, sets the zone around the position; not stored", "0"},
    {"param4", byte, "", "0 to 255", "stored as read", "0"},
    {"param5", byte, "", "0 to 255",
     "stored, but cleared for a length below 600 m and for the first station", "0"},
    {"param6", byte, "", "0 to 255",
     "not 0: the zone of an ordinary type ends 50 m further; cleared for types 5 to 8 and for "
     "the first station",
     "0"},
    {"param7", i16, "", "-32768 to 32767", "stored as read", "0"},
    {"param8", i16, "", "-32768 to 32767", "stored as read", "0"},
    {"param9", byte, "", "0 to 255", "stored as read", "0"},
    {"param10", i16, "", "-32768 to 32767", "stored as read", "0"},
    {"param11", i16, "", "-32768 to 32767", "stored as read", "0"},
    {"param12", i16, "", "-32768 to 32767", "stored as read", "0"},
    {"param13", byte, "", "0 to 255", "stored as read", "0"},
    {"hours", i32, "h", "any number", "the station's time, with minutes and seconds", "0"},
    {"minutes", i32, "min", "any number", "added to the time", "0"},
    {"seconds", i32, "s", "any number", "added to the time, kept in seconds", "0"},
    {"name", text, "", "up to the line end: it cannot hold a comma", "the station's name",
     "an empty name"},
};

// The order follows the compile's test order. Keys such as "massa_frenata" and "numero_vetture"
// differ from the written keywords, and only the keys go into message keys.
constexpr Record kTrainRecords[] = {
    {&kBrakedMass, "massa_frenata", "percentuale massa frenata", Part::train_data,
     "the train's braked-mass percentage", "", kBrakedMassFields, "percentuale massa frenata, 100"},
    {&kCarCount, "numero_vetture", "numero vetture", Part::train_data,
     "the number of cars of the train", "", kCarCountFields, "numero vetture, 4"},
    {&kSpeedLimit, "velocita", "velocita", Part::train_data,
     "a stretch of the line with its speed limit", "", kSpeedLimitFields, "velocita, 0, 30"},
    {&kAdhesion, "aderenza", "aderenza", Part::train_data,
     "a stretch of the line with its "
     "adhesion",
     "", kAdhesionFields, "aderenza, 0, 100"},
    {&kClock, "orologio", "orologio", Part::train_data,
     "the clock setting; its numbers may be parted by blanks alone", "", kClockFields,
     "orologio, 10 10 40"},
    {&kSand, "sabbia", "sabbia", Part::train_data, "the sand value of the train", "", kSandFields,
     "sabbia, 0"},
    {&kSignal, "segnale", "segnale", Part::train_data, "a signal along the line", "", kSignalFields,
     "segnale, 3950, 2, 5, 6, 0, 0, 0, 0, 0, 0, 0"},
    {&kSlowdown, "rallentamento", "rallentamento", Part::train_data,
     "a slowdown along the line, with its warning and approach cells", "", kSlowdownFields,
     "rallentamento, 3000, 60, 400, 1, 1, 0"},
    {&kCodeChange, "abbattimento", "abbattimento", Part::train_data,
     "a code change of the cab signalling placed by hand", "", kCodeChangeFields,
     "abbattimento, 2050, 180"},
    {&kStation, "stazione", "stazione", Part::train_data,
     "a station of the train's run, in the next free station slot", "", kStationFields,
     "stazione, 1000, 12, 300, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 40, ROCCALTA"},
};

}  // namespace

// The span covers the static array, so the Record pointers that find_named returns stay valid.
std::span<const Record> train_records() { return kTrainRecords; }

}  // namespace scenario::format
