// The map copy and its field readers.
#include "map_file.h"

void open_map_copy(RunState&, const std::string&) {}
void read_map_header(RunState&) {}
float read_s32(RunState&) { return 0; }
float read_u16(RunState&) { return 0; }
float read_u8(RunState&) { return 0; }
void reset_byte_position(RunState& st) { st.byte_position = 1; }
void reset_map_header(RunState& st) { st.header = MapHeader{}; }
