/*
 * Tests the pack executable: the Linux stub with an encoded scenario appended. good_pack builds an
 * intact image, each case damages it a different way, and run_pack runs the result from a fresh
 * temporary folder through the shell. A damaged pack must end with kExitDamagedPayload, say why in
 * the user's language, and leave only itself in its folder. The intact pack must run and write its
 * scenario files next to itself.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/exit_status.h"
#include "packer/pack_image.h"
#include "payload/pack_trailer.h"
#include "payload/payload_format.h"
#include "support/test_support.h"

namespace scenario::tool {
namespace {

using scenario::testing::file_names;
using scenario::testing::read_file;
using scenario::testing::TempFolder;
using scenario::testing::write_file;

struct PackRun {
  // Stays -1 when the process did not exit normally, e.g. it was killed by a signal.
  int status = -1;
  std::string err;
};

// Runs the pack file `name` in `folder` as a user would, with nothing on standard input, under
// `env` (a command line of the env program, empty for the test's own environment).
PackRun run_pack(const TempFolder& folder, const std::string& name, const std::string& env = "") {
  const std::filesystem::path pack = folder / name;
  // Replaces the file's permissions with owner read, write and execute, so the freshly written
  // bytes can be run.
  std::filesystem::permissions(pack, std::filesystem::perms::owner_all);
  // The paths are single-quoted so blanks survive the shell. The env prefix sets variables for the
  // pack alone. Standard output is discarded and standard error is captured in a file in the same
  // folder.
  const std::string command = "cd '" + folder.path().string() + "' && " + env + " './" + name +
                              "' </dev/null >/dev/null 2>'" + (folder / "stderr").string() + "'";
  // std::system returns a wait status, decoded below.
  const int raw = std::system(command.c_str());
  PackRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.err = read_file(folder / "stderr");
  // Removed so the folder listings the tests check hold only what the pack itself wrote.
  std::filesystem::remove(folder / "stderr");
  return run;
}

std::string good_pack() {
  // Scenario "Danno" number "1" with the same short route and train the compile tests use. value()
  // throws if encoding fails.
  const std::string block =
      encode_payload({"Danno", "1",
                      "[generale]\nlunghezza percorso, 5000\nripetizione segnali 9 codici, 0, 0\n"
                      "[curve]\n[fine]\n",
                      "[generale]\nnumero vetture, 4\n[stazioni]\n[fine]\n", "", "", ""})
          .value();
  // std::get throws if the image step gave back anything other than the image bytes.
  return std::get<std::string>(packer::linux_pack_image(read_file(SCENARIO_LINUX_STUB), block));
}

TEST(DamagedPack, SaysSoWritesNothingAndEndsWithItsOwnStatus) {
  const std::string good = good_pack();
  // The payload block starts right after the stub, at this offset.
  const std::size_t block_at = read_file(SCENARIO_LINUX_STUB).size();
  using Change = std::function<std::string(std::string)>;
  const struct {
    const char* what;
    Change change;
    const char* said;
  } cases[] = {
      {"one byte of the route changed",
       [&](std::string p) {
         // Flips the low bit of a byte 20 bytes past the payload header. Every length stays
         // intact, so only the checksum can catch it.
         p[block_at + kPayloadHeaderSize + 20] ^= 0x01;
         return p;
       },
       "checksum does not match"},
      {"cut short by one byte", [](std::string p) { return p.substr(0, p.size() - 1); },
       "carries no scenario"},
      {"cut short inside the block", [&](std::string p) { return p.substr(0, block_at + 30); },
       "carries no scenario"},
      {"the block cut short behind an intact trailer",
       [&](std::string p) {
         const std::string trailer = p.substr(p.size() - kTrailerSize);
         // Keeps the trailer at the very end but removes the 10 bytes of block before it, so the
         // trailer is still found while the block is short.
         return p.substr(0, p.size() - kTrailerSize - 10) + trailer;
       },
       "cut short"},
      {"the stub alone", [&](std::string p) { return p.substr(0, block_at); },
       "carries no scenario"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    write_file(folder / "Danno_1", c.change(good));
    const PackRun run = run_pack(folder, "Danno_1");
    EXPECT_EQ(run.status, kExitDamagedPayload);
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    // Nothing but the pack itself, not even a partial output.
    EXPECT_EQ(file_names(folder.path()), std::vector<std::string>{"Danno_1"});
  }
}

// The pack has no option: the environment says which language its lines are in.
TEST(DamagedPack, SaysSoInTheUsersLanguage) {
  std::string pack = good_pack();
  // The same one-bit change as the first case of the previous test.
  pack[read_file(SCENARIO_LINUX_STUB).size() + kPayloadHeaderSize + 20] ^= 0x01;
  const std::string italian =
      "Impossibile eseguire questo pacchetto: lo scenario che contiene è danneggiato (la "
      "somma di controllo non corrisponde); non è stato scritto nulla.\n";
  const std::string english =
      "This pack cannot run: the scenario it carries is damaged (its checksum does not match); "
      "nothing was written.\n";
  // The cases show the order of precedence: SCENARIO_LANG first, then LC_ALL over LANG, and
  // LC_ALL=C gives English even with an Italian LANG.
  const struct {
    const char* env;
    const std::string& said;
  } cases[] = {
      {"env SCENARIO_LANG=it", italian},
      {"env -u SCENARIO_LANG -u LC_ALL -u LC_MESSAGES LANG=it_IT.UTF-8", italian},
      {"env -u SCENARIO_LANG LC_ALL=C LANG=it_IT.UTF-8", english},
      {"env SCENARIO_LANG=en LANG=it_IT.UTF-8", english},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.env);
    TempFolder folder;
    write_file(folder / "Danno_1", pack);
    const PackRun run = run_pack(folder, "Danno_1", c.env);
    EXPECT_EQ(run.status, kExitDamagedPayload);
    // The whole line must match, not just a fragment.
    EXPECT_EQ(run.err, c.said);
    EXPECT_EQ(file_names(folder.path()), std::vector<std::string>{"Danno_1"});
  }
}

TEST(DamagedPack, TheSamePackWholeRuns) {
  TempFolder folder;
  write_file(folder / "Danno_1", good_pack());
  const PackRun run = run_pack(folder, "Danno_1");
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  // The files are named after the pack's own file name "Danno_1": the three binary files plus
  // three text files.
  EXPECT_EQ(file_names(folder.path()),
            (std::vector<std::string>{"Danno_1", "Danno_1.dat", "Danno_1.sim", "Danno_1_note.txt",
                                      "Danno_1_rallentamenti.txt", "Danno_1_scheda_treno.txt",
                                      "Danno_linea.dat"}));
}

}  // namespace
}  // namespace scenario::tool
