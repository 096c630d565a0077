#include <fstream>
#include <iostream>

#include "messages/pot_text.h"

// Writes the translation template made from the source messages to the file named by its one
// argument (the update_pot target gives po/scenario.pot).
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: write_pot FILE.pot\n";
    return 2;
  }
  std::ofstream pot(argv[1], std::ios::binary);
  pot << scenario::messages::pot_text();
  pot.close();
  if (!pot) {
    std::cerr << "write_pot: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
