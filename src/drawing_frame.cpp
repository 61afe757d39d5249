// The drawing frame.
#include "drawing_frame.h"

void init_drawing_frame(RunState& st) {
  st.frame.scale = 50;
  st.frame.shift_x = 65535;
  st.frame.shift_y = 65535;
  st.frame.width = 153600 / st.frame.scale;
  st.frame.height = st.frame.width;
}
void measure_wall_bounds(RunState&) {}
void settle_drawing_frame(RunState&) {}
