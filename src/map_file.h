// The map copy "vorntemp.map": copying, opening, the field readers, the header
// and the chain of outside converters for format versions 3 to 6.
#pragma once
#include <string>
#include "state.h"

inline constexpr const char* kMapCopyName = "vorntemp.map";

// Copies `map_name` + ".map" over the map copy (silently when it fails) and opens the copy.
void open_map_copy(RunState& st, const std::string& map_name);
// The format version, the conversion chain, the header and rows 1 to 3 of the screen.
void read_map_header(RunState& st);
// The next 4 (signed), 2 or 1 (unsigned) bytes of the map copy as a 32-bit float.
float read_s32(RunState& st);
float read_u16(RunState& st);
float read_u8(RunState& st);
// The run's start values of this step: byte_position 1, MapHeader all 0.
void reset_byte_position(RunState& st);
void reset_map_header(RunState& st);
