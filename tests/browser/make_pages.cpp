// Writes the pages that the browser test renders: one small level run through
// the whole tool on the scripted platform, under choice 1 and under choice 5.
#include <cstdio>
#include <fstream>
#include <string>

#include "map_writer.h"
#include "tool_run.h"

namespace {

// One sector whose first wall, (1024,-512) to (2048,-512), is two-sided with
// the one-way bit: colour 2 at width 2. One sprite at (1000, 2000) facing 512.
mapwriter::Map level() {
  mapwriter::Map m;
  m.walls = mapwriter::loop({{1024, -512}, {2048, -512}, {2048, 512}, {1024, 512}}, 0);
  m.walls[0].nextsector = 1;
  m.walls[0].cstat = 64;
  mapwriter::Sector s;
  s.wallnum = 4;
  m.sectors = {s};
  mapwriter::Sprite sp;
  sp.x = 1000;
  sp.y = 2000;
  sp.ang = 512;
  m.sprites = {sp};
  return m;
}

bool write_page(const std::string& out, const std::string& extra_keys) {
  testing_support::ToolRun run;
  run.map("level", level());
  run.answer_dialogue("level", "", extra_keys);
  run.run();
  const std::string page = run.page();
  std::ofstream(out, std::ios::binary) << page;
  return !page.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  // Choice 5: the space opens the screen, four spaces step to 5, Enter leaves.
  const bool ok = write_page(dir + "/normal.html", "") &&
                  write_page(dir + "/white.html", std::string(" ") + "    " + "\r");
  if (!ok) std::fprintf(stderr, "make_pages: a page came out empty\n");
  return ok ? 0 : 1;
}
