// The demo level that the build puts beside the tool as bin/demo.map.
#pragma once

#include "map_writer.h"

namespace mapwriter {

// Three sectors: two rooms joined by an open wall, and a raised platform in
// the first room; walls with cstat bits 0 and 6; sprites of every kind at
// several angles.
Map demo_map();

}  // namespace mapwriter
