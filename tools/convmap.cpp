// Stand-in for the outside converter convmapN (N from the build): brings a map
// file from format version N-1 to N in place. The record layouts of those
// versions are the version-7 layout here, so only the version field changes.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#ifndef CONVMAP_TARGET_VERSION
#error "build with CONVMAP_TARGET_VERSION set to the version this converter produces"
#endif

namespace {

constexpr int32_t kTarget = CONVMAP_TARGET_VERSION;

int refuse(const char* file, const char* why) {
  std::fprintf(stderr, "convmap%d: %s: %s; left unchanged\n", static_cast<int>(kTarget), file, why);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "convmap%d: expects one map file name\n", static_cast<int>(kTarget));
    return 2;
  }
  const char* file = argv[1];  // a file name, nothing else
  std::FILE* f = std::fopen(file, "r+b");
  if (!f) return refuse(file, std::strerror(errno));

  unsigned char field[4];
  if (std::fread(field, 1, sizeof field, f) != sizeof field) {
    std::fclose(f);
    return refuse(file, "too short to hold a format version");
  }
  const auto version = static_cast<int32_t>(field[0] | field[1] << 8 | field[2] << 16 |
                                            static_cast<uint32_t>(field[3]) << 24);
  if (version != kTarget - 1) {
    std::fclose(f);
    char why[96];
    std::snprintf(why, sizeof why, "format version %ld, not %d", static_cast<long>(version),
                  static_cast<int>(kTarget - 1));
    return refuse(file, why);
  }

  const unsigned char target[4] = {static_cast<unsigned char>(kTarget), 0, 0, 0};
  const bool written = std::fseek(f, 0, SEEK_SET) == 0 &&
                       std::fwrite(target, 1, sizeof target, f) == sizeof target &&
                       std::fflush(f) == 0;
  const int write_errno = errno;
  if (std::fclose(f) != 0 || !written) {
    std::fprintf(stderr, "convmap%d: %s: cannot write the format version: %s\n",
                 static_cast<int>(kTarget), file, std::strerror(written ? errno : write_errno));
    return 1;
  }
  return 0;
}
