// Painting of the owner-drawn grid (core/paint/grid.h) with QPainter: the cell steps and the whole
// grid into its target rectangle, the fixed columns unscrolled and the rest shifted by h_scroll.
// Only the cells that meet the target are painted, so a scroll or a repaint costs what is seen.
#pragma once

class QPainter;
class t_s_cell;
class t_s_grid;

// The cell steps, in grid pixels (the painter is translated to the grid's origin).
void paint_cell_background(QPainter& painter, const t_s_cell& cell);
void paint_cell_link_line(QPainter& painter, const t_s_cell& cell);
void paint_cell_shape(QPainter& painter, const t_s_cell& cell);
void paint_cell_text(QPainter& painter, const t_s_cell& cell);

// t_s_grid.paint: lays the grid out, then paints it into grid.target_rect of the painter:
// backgrounds and borders, link lines, then shapes and texts, over white.
void paint_grid(QPainter& painter, t_s_grid& grid);
