// Build step: reads the gzipped PC console font (PSF version 1 with a Unicode
// table) and writes a header holding one 8 by 8 glyph for each code page 437 byte.
// Usage: embed_font <font.psf.gz> <output header>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/sdl/cp437.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

int fail(const std::string& why) {
  std::fprintf(stderr, "embed_font: %s\n", why.c_str());
  return 1;
}

bool read_gzip(const char* path, std::vector<uint8_t>& out) {
  gzFile f = gzopen(path, "rb");
  if (!f) return false;
  uint8_t buf[4096];
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) out.insert(out.end(), buf, buf + n);
  const bool ok = n == 0;
  gzclose(f);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail("usage: embed_font <font.psf.gz> <output header>");
  std::vector<uint8_t> psf;
  if (!read_gzip(argv[1], psf)) return fail(std::string("cannot read ") + argv[1]);

  // PSF1: magic 36 04, mode, bytes per glyph; mode bit 0 = 512 glyphs, bit 1 = Unicode table.
  if (psf.size() < 4 || psf[0] != 0x36 || psf[1] != 0x04) return fail("not a PSF1 font");
  const int mode = psf[2];
  const int height = psf[3];
  const int glyphs = (mode & 1) ? 512 : 256;
  if (height != 8) return fail("the font's glyphs are not 8 pixels high");
  if (!(mode & 2)) return fail("the font has no Unicode table");
  const std::size_t table = 4 + static_cast<std::size_t>(glyphs) * height;
  if (psf.size() < table) return fail("the font is cut short");

  // Unicode table: per glyph, 16-bit code points up to 0xFFFF; 0xFFFE starts
  // combining sequences, which a single cell cannot use.
  std::map<char32_t, int> glyph_of;
  int glyph = 0;
  bool in_sequence = false;
  for (std::size_t i = table; i + 1 < psf.size() && glyph < glyphs; i += 2) {
    const char32_t u = psf[i] | (psf[i + 1] << 8);
    if (u == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (u == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      glyph_of.emplace(u, glyph);
    }
  }

  std::ofstream out(argv[2], std::ios::binary);
  out << "// Generated at build time from " << argv[1] << ": do not edit.\n"
      << "#pragma once\n#include <cstdint>\n\nnamespace platform {\n\n"
      << "// One glyph per code page 437 byte, rows from the top, bit 7 the leftmost pixel.\n"
      << "inline constexpr uint8_t kConsoleGlyphs[256][8] = {\n";
  for (int b = 0; b < 256; ++b) {
    auto it = glyph_of.find(platform::kCp437[b]);
    if (it == glyph_of.end()) it = glyph_of.find(kReplacement);
    out << "    {";
    for (int r = 0; r < 8; ++r) {
      const int bits = it == glyph_of.end() ? 0 : psf[4 + it->second * height + r];
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", bits);
      out << hex << (r < 7 ? ", " : "");
    }
    out << "},\n";
  }
  out << "};\n\n}  // namespace platform\n";
  out.close();
  if (!out) {
    std::remove(argv[2]);  // a half-written header must not pass for a built one
    return fail(std::string("cannot write ") + argv[2]);
  }
  return 0;
}
