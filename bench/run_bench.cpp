// The cost of a whole two-pass run over the largest maps the tables hold,
// against the floor: reading the same map bytes field by field and writing the
// same page lines with the same two writes per line, without the tool's work.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <map>
#include <string>

#include "map_writer.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "run.h"
#include "tool_run.h"

namespace {

using mapwriter::Map;
using platform::File;

// 4096 sectors of four walls each, and 16384 sprites: every table full.
Map largest_map(int32_t skew) {
  Map m;
  m.start_x = 100;
  m.start_y = 200;
  for (int s = 0; s < 4096; ++s) {
    const int32_t x = (s % 64) * 1024 + skew * (s % 2), y = (s / 64) * 1024;
    auto walls = mapwriter::loop({{x, y}, {x + 1024, y}, {x + 1024, y + 1024}, {x, y + 1024}},
                                 static_cast<uint16_t>(4 * s));
    walls[1].nextsector = static_cast<uint16_t>(s + 1);
    walls[1].cstat = 65;
    mapwriter::Sector sector;
    sector.wallptr = static_cast<uint16_t>(4 * s);
    sector.wallnum = 4;
    m.sectors.push_back(sector);
    m.walls.insert(m.walls.end(), walls.begin(), walls.end());
  }
  for (int i = 0; i < 16384; ++i) {
    mapwriter::Sprite sp;
    sp.x = (i % 128) * 512 + skew;
    sp.y = (i / 128) * 512;
    sp.ang = static_cast<uint16_t>(i % 2048);
    sp.cstat = static_cast<uint16_t>(i % 256);
    m.sprites.push_back(sp);
  }
  return m;
}

struct Fixture {
  testing_support::TempFolder folder;
  Fixture() {
    folder.write("big.map", mapwriter::map_bytes(largest_map(0)));
    folder.write("big2.map", mapwriter::map_bytes(largest_map(8)));
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

std::string run_whole_tool() {
  platform::Scripted p;
  p.keep_displays = false;
  p.per_poll("big\rbig2\r");
  auto state = std::make_unique<RunState>();
  run_tool(*state);
  return fixture().folder.read("big.html");
}

void BM_WholeRun(benchmark::State& s) {
  fixture();
  std::size_t bytes = 0;
  for (auto _ : s) bytes = run_whole_tool().size();
  s.counters["page_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// Field widths of one record, in file order.
const int kSectorFields[] = {2, 2, 4, 4, 2, 2, 2, 2, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2};
const int kWallFields[] = {4, 4, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 2, 2};
const int kSpriteFields[] = {4, 4, 4, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};

template <std::size_t N>
void read_fields(const int (&widths)[N], int records) {
  unsigned char b[4];
  int got = 0;
  for (int r = 0; r < records; ++r)
    for (int w : widths) platform::read_bytes(File::MapCopy, b, w, &got);
}

void read_map_floor(const std::string& name) {
  platform::open_binary(File::MapCopy, name);
  const int header[] = {4, 4, 4, 4, 2, 2, 2};
  read_fields(header, 1);
  read_fields(kSectorFields, 4096);
  const int count[] = {2};
  read_fields(count, 1);
  read_fields(kWallFields, 16384);
  read_fields(count, 1);
  read_fields(kSpriteFields, 16384);
  platform::close_file(File::MapCopy);
}

void BM_Floor(benchmark::State& s) {
  fixture();
  const std::string page = run_whole_tool();
  for (auto _ : s) {
    platform::Scripted p;
    read_map_floor("big.map");
    read_map_floor("big2.map");
    platform::open_output(File::Page, "floor.html");
    for (std::size_t at = 0; at < page.size();) {
      const std::size_t end = page.find("\r\n", at);
      platform::write_bytes(File::Page, std::string_view(page).substr(at, end - at));
      platform::write_bytes(File::Page, "\r\n");
      at = end + 2;
    }
    platform::close_file(File::Page);
  }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond);

// Keeps the mean time of each benchmark to print the ratio at the end.
class Reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Iteration)
        seconds[r.benchmark_name()] = r.GetAdjustedRealTime() / 1e3;
  }
  std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double run = reporter.seconds["BM_WholeRun"];
  const double floor = reporter.seconds["BM_Floor"];
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("whole run %.3f s, floor %.3f s, ratio %.2f, peak resident memory %.1f MB\n", run,
              floor, floor > 0 ? run / floor : 0.0, usage.ru_maxrss / 1024.0);
  benchmark::Shutdown();
  return 0;
}
