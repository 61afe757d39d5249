// The cost of a whole two-pass run over the largest maps the tables hold,
// against the floor: reading the same map bytes field by field and writing the
// same page lines with the same two writes per line, without the tool's work.
// The peak memory is that of a process of its own that does one whole run.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "map_writer.h"
#include "platform/platform.h"
#include "platform/scripted.h"
#include "run.h"
#include "tool_run.h"

extern char** environ;

namespace {

using mapwriter::Map;
using platform::File;

// 4096 sectors of four walls each, and 16384 sprites: every table full. The
// comparison map (skew 8) moves every other sector and every sprite a little,
// so that the second pass leaves out some walls and draws others.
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

// The whole run as a user makes it: "big", then "big2" to compare with, no
// key in the wait. Writes big.html in the current folder.
void run_whole_tool() {
  platform::Scripted p;
  p.keep_displays = false;
  p.per_poll("big\rbig2\r");
  auto state = std::make_unique<RunState>();
  run_tool(*state);
}

// The "fastest" statistic of repeated benchmarks.
double fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

struct Fixture {
  testing_support::TempFolder folder;
  std::string page;  // what one whole run writes, for the floor to write again
  Fixture() {
    folder.write("big.map", mapwriter::map_bytes(largest_map(0)));
    folder.write("big2.map", mapwriter::map_bytes(largest_map(8)));
    run_whole_tool();
    page = folder.read("big.html");
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

void BM_WholeRun(benchmark::State& s) {
  fixture();
  for (auto _ : s) run_whole_tool();
  s.counters["page_bytes"] = static_cast<double>(fixture().page.size());
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->ComputeStatistics("fastest", fastest);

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
  const std::string_view page = fixture().page;
  for (auto _ : s) {
    platform::Scripted p;
    read_map_floor("big.map");
    read_map_floor("big2.map");
    platform::open_output(File::Page, "floor.html");
    for (std::size_t at = 0; at < page.size();) {
      const std::size_t end = page.find("\r\n", at);
      platform::write_bytes(File::Page, page.substr(at, end - at));
      platform::write_bytes(File::Page, "\r\n");
      at = end + 2;
    }
    platform::close_file(File::Page);
  }
}
BENCHMARK(BM_Floor)->Unit(benchmark::kMillisecond)->ComputeStatistics("fastest", fastest);

// Keeps the time of each benchmark to print the ratio at the end: the median
// and the fastest when the benchmarks are repeated (the fastest is the least
// disturbed by other work on a shared machine), else the time of the one run.
class Reporter : public benchmark::ConsoleReporter {
 public:
  struct Times {
    double median = 0, fastest = 0;
  };
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const auto& r : runs) {
      Times& t = seconds[r.run_name.function_name];
      const double s = r.GetAdjustedRealTime() / 1e3;
      if (r.run_type == Run::RT_Iteration && !repeated) t.median = t.fastest = s;
      if (r.run_type != Run::RT_Aggregate) continue;
      repeated = true;
      if (r.aggregate_name == "median") t.median = s;
      if (r.aggregate_name == "fastest") t.fastest = s;
    }
  }
  std::map<std::string, Times> seconds;
  bool repeated = false;
};

constexpr const char* kOneRunFlag = "--one-whole-run";

// The peak resident memory, in MB, of this program started again to make one
// whole run in `folder` and nothing else; negative when that run failed.
double peak_of_one_run(const std::string& folder) {
  char self[] = "/proc/self/exe";
  std::string flag = kOneRunFlag, where = folder;
  char* argv[] = {self, flag.data(), where.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
  // The main map alone, for the run of the built tool in a real window.
  if (argc == 3 && std::strcmp(argv[1], "--write-largest-map") == 0)
    return mapwriter::write_map(argv[2], largest_map(0)) ? 0 : 1;
  if (argc == 3 && std::strcmp(argv[1], kOneRunFlag) == 0) {
    if (::chdir(argv[2]) != 0) return 1;
    run_whole_tool();
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  if (fixture().page.empty()) {
    std::fprintf(stderr, "the whole run wrote no page\n");
    return 1;
  }
  Reporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const Reporter::Times run = reporter.seconds["BM_WholeRun"];
  const Reporter::Times floor = reporter.seconds["BM_Floor"];
  const double peak = peak_of_one_run(fixture().folder.path());
  auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
  std::printf("whole run %.3f s, floor %.3f s, ratio %.2f (median); fastest: %.3f s, %.3f s, ratio %.2f\n",
              run.median, floor.median, ratio(run.median, floor.median), run.fastest, floor.fastest,
              ratio(run.fastest, floor.fastest));
  std::printf("peak resident memory of one whole run %.1f MB\n", peak);
  std::printf("targets: ratio at most 2, whole run under 0.35 s, peak under 32 MB\n");
  benchmark::Shutdown();
  return peak < 0 ? 1 : 0;
}
