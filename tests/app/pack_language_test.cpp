/*
 * Checks that the reports and notes of each kind of ending follow the language the fake platform
 * speaks, while the exit status, the window's caption, the error box text and the names of the
 * files written do not. Each case runs twice, once in English and once with the platform set to
 * Italian, each in a fresh folder with a fresh platform so that neither run sees the other's files
 * or messages. The expected lines are compared whole, or only by their start where the system adds
 * a reason of its own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/exit_status.h"
#include "app/form_load.h"
#include "app/pack_start.h"
#include "support/test_support.h"

namespace scenario {
namespace {

using namespace std::chrono_literals;
using messages::Language;
using testing::FakePlatform;
using testing::TempFolder;

// Keeps the rest of the embedded payload and swaps in only the two texts the case needs.
ScenarioPayload scenario_with(std::string_view route, std::string_view train) {
  ScenarioPayload payload = embedded_scenario();
  payload.route = route;
  payload.train = train;
  return payload;
}

// Everything the run said in lines, reports then notes.
std::string said(const FakePlatform& platform) {
  // All reports come before all notes, so the order in which the two kinds were said is not
  // checked.
  std::string text;
  for (const std::string& line : platform.reports) text += "report: " + line + "\n";
  for (const std::string& line : platform.notes) text += "note: " + line + "\n";
  return text;
}

// The pack's lines are in the user's language, and only its lines: the statuses, the window's
// caption, the error box and the files stay as they are.
TEST(PackLanguage, TheLinesOfEachEndingAreInTheUsersLanguage) {
  // One case per ending: what runs it, the status both languages must give and the text each must
  // say.
  const struct {
    const char* what;
    std::function<int(FakePlatform&)> run;
    int status;
    std::string english;  // what the run says, or how it begins when the system adds a reason
    std::string italian;
    // False where the system's own reason follows, so only the start of the text is compared.
    bool whole = true;
  } cases[] = {
      {"a block that is no payload",
       [](FakePlatform& p) { return run_carried_scenario(p, std::string("MZ\x90\0", 4)); },
       kExitDamagedPayload,
       "report: This pack cannot run: the scenario it carries is damaged (it is not a scenario "
       "payload); nothing was written.\n",
       "report: Impossibile eseguire questo pacchetto: lo scenario che contiene è danneggiato "
       "(non contiene uno scenario); non è stato scritto nulla.\n"},
      {"a block not found",
       [](FakePlatform& p) {
         // A not-found block carries a fault whose reason stays as it was given: both expected
         // texts keep "it carries no scenario" in English.
         return run_carried_scenario(p, FileFault{"/packs/L_1", "it carries no scenario"});
       },
       kExitDamagedPayload,
       "report: This pack cannot run: /packs/L_1: it carries no scenario; nothing was written.\n",
       "report: Impossibile eseguire questo pacchetto: /packs/L_1: it carries no scenario; non è "
       "stato scritto nulla.\n"},
      {"no program folder",
       [](FakePlatform& p) {
         // The program folder cannot be found, so the run stops before holding any folder; the
         // system's reason is not translated either.
         p.lose_folder(FileFault{"/proc/self/exe", "No such file or directory"});
         return Form_Load(p, embedded_scenario());
       },
       kExitFileFault,
       "report: Cannot find the program's folder: /proc/self/exe: No such file or directory\n",
       "report: Impossibile trovare la cartella del programma: /proc/self/exe: No such file or "
       "directory\n"},
      {"a text file that cannot be written",
       [](FakePlatform& p) {
         // A directory where the route text would be written makes that write fail with a file
         // fault.
         std::filesystem::create_directory(p.program_folder().value() /
                                           "Vallombra Marina_Scogliera_linea.txt");
         return Form_Load(p, embedded_scenario());
       },
       kExitFileFault, "report: Cannot write ", "report: Impossibile scrivere ", false},
      {"a folder kept busy",
       [](FakePlatform& p) {
         // With the folder kept busy the run waits 250 ms and gives up; the rest of that report is
         // not compared.
         p.folder_busy = true;
         return Form_Load(p, embedded_scenario(), 250ms);
       },
       kExitFolderBusy, "report: Another run kept the folder ", "report: La cartella ", false},
      {"a recorded failure",
       [](FakePlatform& p) {
         // A gradient at 9000 m on a route of length 0: the expected note records error 15 at 9000
         // m.
         return Form_Load(p, scenario_with("[generale]\nlunghezza percorso, 0\n[x]\n"
                                           "pendenza, 9000, 1\n[fine]\n",
                                           ""));
       },
       kExitRecordedFailure,
       "note: Compiled with error 15 at 9000 m; the files hold what was compiled before it.\n",
       "note: Compilato con errore 15 alla progressiva 9000 m; i file contengono ciò che è "
       "stato compilato fino a quel punto.\n"},
      {"nothing compiled",
       [](FakePlatform& p) {
         // A general section with only a background and no length compiles nothing; the note
         // starts with error 25.
         return Form_Load(p, scenario_with("[generale]\nsfondo uno, 1\n[curve]\n[fine]\n", ""));
       },
       kExitNothingCompiled, "note: Nothing was compiled (error 25 at ",
       "note: Non è stato compilato nulla (errore 25 alla progressiva ", false},
  };
  // Each case gets two folders and two platforms, so file names and captions can be compared
  // across the two runs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder english_folder;
    FakePlatform english(english_folder.path());
    EXPECT_EQ(c.run(english), c.status);
    TempFolder italian_folder;
    FakePlatform italian(italian_folder.path());
    // The language is set before the run starts, since the run reads it from the platform.
    italian.speaks = Language::it;
    EXPECT_EQ(c.run(italian), c.status);

    // Whole cases must match exactly; the others only have to begin with the expected text.
    if (c.whole) {
      EXPECT_EQ(said(english), c.english);
      EXPECT_EQ(said(italian), c.italian);
    } else {
      EXPECT_TRUE(said(english).starts_with(c.english)) << said(english);
      EXPECT_TRUE(said(italian).starts_with(c.italian)) << said(italian);
    }
    // The caption and the set of files written must not depend on the language.
    EXPECT_EQ(italian.captions, english.captions);
    EXPECT_EQ(testing::file_names(italian_folder.path()),
              testing::file_names(english_folder.path()));
  }
}

// The error box text and the waiting window's caption are the same fixed texts whatever the
// language, and this ending says nothing besides them.
TEST(PackLanguage, TheErrorBoxAndTheWindowAreTheSameInItalian) {
  // Signals that leave cell 1 to the slowdown's code change: a reserved field in use, 1250.
  const ScenarioPayload payload = scenario_with(
      "[generale]\nlunghezza percorso, 2000\n[fine]\n",
      "[generale]\n[segnali]\nsegnale, 50, 0,0,0,0,0,0,0,0,0,0\nsegnale, 100, "
      "0,0,0,0,0,0,0,0,0,0\n[rallentamenti]\nrallentamento, 350, 120, 400, 0, 0, 0\n[fine]\n");
  TempFolder folder;
  FakePlatform platform(folder.path());
  platform.speaks = Language::it;
  // The slowdown's code change placed on cell 1 stops the run with the error box rather than a
  // report or a note.
  EXPECT_EQ(Form_Load(platform, payload), kExitErrorBox);
  EXPECT_EQ(platform.error_boxes, std::vector<std::string>{" Errore n. 1250"});
  EXPECT_EQ(platform.captions, std::vector<std::string>{"Attendere"});
  // An error box ending adds no report and no note.
  EXPECT_EQ(said(platform), "");
}

}  // namespace
}  // namespace scenario
