// The run state: everything the tool knows, created once at start-up with
// every number 0, every text empty and every table cell 0. Steps are free
// functions over it.
#pragma once

#include <cstdint>
#include <string>

#include "tables.h"

struct RunSettings {
  std::string map_name;          // typed name; the comparison map's name in pass 1
  std::string compare_map_name;  // typed at "Map to comapre with:"
  int compare = 0;               // 1 when a comparison map was named
  int choice = 0;                // chosen extra parameter, 1 to 7 (6 never reaches a pass)
  int auto_fit = 0;              // 1 when the screen was left with choice 6
  float offset_x = 0;            // comparison map offsets, map units
  float offset_y = 0;
  int pass = 0;                  // 0 main map, 1 comparison map
  std::string page_name;         // map name + ".html", fixed when the page is created
};

struct MapHeader {
  float version = 0;             // as the file held it before any conversion
  float start_x = 0;
  float start_y = 0;
  float start_z = 0;
  float start_angle = 0;
  float start_sector = 0;
  float numsectors = 0;
  float numwalls = 0;
  float numsprites = 0;
};

struct MapTables {
  Table<int32_t> sectors{4096, 23};   // record k in row k+1, field n in column n
  Table<int32_t> walls{16384, 17};
  Table<int32_t> sprites{16384, 40};  // columns 24 to 40 never used
};

struct DrawingFrame {
  float scale = 0;               // divisor of every shifted coordinate
  int32_t shift_x = 0;           // added to every map x before the division
  int32_t shift_y = 0;
  float width = 0;               // the drawing's size, written once in pass 0
  float height = 0;
};

struct ColourScheme {
  std::string wall[7];           // wall colours 1 to 6; element 0 unused
};

struct RunState {
  RunSettings settings;
  MapHeader header;
  MapTables tables;
  DrawingFrame frame;
  ColourScheme colours;

  // Dialogue.
  std::string wait_key;          // the key text that ended the wait for the extra parameters

  // Map file access.
  float byte_position = 0;       // 1 + the widths of every field read in the run
  int32_t buffer32 = 0;          // the last good read of each width
  uint16_t buffer16 = 0;
  uint8_t buffer8 = 0;

  // Drawing frame.
  Table<int32_t> wall_max{2, 0};  // WallBounds: element 1 X, element 2 Y
  Table<int32_t> wall_min{2, 0};
  float reference_start_x = 0;   // the main map's start, taken in pass 0 under choice 3
  float reference_start_y = 0;

  // Wall renderer.
  Table<int32_t> sector_walls{16384, 5};     // the current sector's run
  Table<int32_t> wall_end_points{32768, 4};  // pass 0's end points by wall ordinal
  float wall_ordinal = 0;
  uint8_t mask_bit6 = 0;         // 64
  uint8_t mask_bit0 = 0;         // 1
};
