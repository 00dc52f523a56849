// The owner-drawn grid: up to 300 columns by 150 rows of cells with text, font, four borders, a
// background, an optional shape (number sprite, ellipse or rectangle), an optional line to another
// cell and merges. This is the grid's data and layout; the widgets library paints it.
//
// Every cell of cols x rows and every spare cell exists for the grid's whole life, so owners keep
// cell references (linked cells, merge corners) across repaints. Column indexes outside 0..cols-1
// and row indexes outside 0..rows-1 raise range_error. Colours are 0x00BBGGRR (core/paint/color.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/paint/color.h"
#include "core/paint/geometry.h"

enum : uint8_t { font_bold = 1, font_italic = 2, font_underline = 4, font_strikeout = 8 };

struct t_s_font {
    std::string name;
    int32_t size = 0; // points
    t_color color = 0;
    uint8_t style = 0; // font_bold | font_italic | ...
};

// Pen styles of borders and shape outlines.
enum : int32_t {
    pen_solid = 0,
    pen_dash = 1,
    pen_dot = 2,
    pen_dash_dot = 3,
    pen_dash_dot_dot = 4,
    pen_clear = 5,
    pen_inside_frame = 6
};

struct t_s_border {
    t_color color = 0;
    int32_t width = 0; // 0 draws one pixel wide, as 1 does
    int32_t style = pen_solid;
};

// A cell position; -1 in either field means no cell there.
struct grid_cell_pos {
    int32_t col = -1;
    int32_t row = -1;
    bool operator==(const grid_cell_pos&) const = default;
};

enum : uint8_t { shape_none = 0, shape_sprite = 1, shape_ellipse = 2, shape_rectangle = 3 };

class t_s_cell {
public:
    uint8_t alignment = 0; // 0 centred; anything else left-aligned 2 pixels from the left edge
    uint8_t tag = 0;       // owner's mark
    std::string text;
    t_s_font font;
    t_s_border left_border;
    t_s_border right_border;
    t_s_border top_border;
    t_s_border bottom_border;
    t_color link_color = 0;
    int32_t link_width = 0;
    int32_t reserved = 0; // zeroed by reset, read by nobody
    t_color background = 0;
    int32_t x = 0; // top-left corner in grid pixels, set by layout
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint8_t has_link = 0;
    t_s_cell* linked_cell = nullptr;
    t_color shape_color = 0;
    int32_t shape_spare[3] = {}; // owners' values that travel with a saved row
    t_color shape_pen_color = 0;
    int32_t shape_pen_width = 0;
    uint8_t shape_pen_style = 0;
    uint8_t shape = shape_none;
    uint8_t sprite_set = 0; // 0 sprite style 1, 1 style 4, anything else style 5
    uint8_t sprite_frame = 0;
    uint8_t visible = 0;
    uint8_t draw_borders = 0;
    uint8_t merged = 0; // spans to merge_corner
    t_s_cell* merge_corner = nullptr;

    // Alignment, height 20, the default font, borders drawn, white, visible, not merged, a black
    // one-pixel link, then clear_content. Width, border values and shape colours stay.
    void reset();
    // No shape, no link, empty text, tag 0.
    void clear_content();
    // The size a merged cell covers up to its corner; its own size otherwise.
    int32_t effective_width() const;
    int32_t effective_height() const;
};

// Font of a reset cell.
constexpr const char* grid_default_font_name = "MS Sans Serif";
constexpr int32_t grid_default_font_size = 8;
// Highlighted row colours.
constexpr t_color grid_highlight_background = rgb(0, 128, 192);
constexpr t_color grid_highlight_font = color_white;
constexpr t_color grid_mark_font = color_red_pure;

class t_s_grid {
public:
    static constexpr int32_t max_cols = 300;
    static constexpr int32_t max_rows = 150;

    // More than max_cols columns or max_rows rows (or a negative size) raises range_error.
    t_s_grid(int32_t cols, int32_t rows);
    t_s_grid(const t_s_grid&) = delete;
    t_s_grid& operator=(const t_s_grid&) = delete;

    int32_t cols() const { return n_cols; }
    int32_t rows() const { return n_rows; }

    struct color_table {
        std::array<t_color, 11> colors{};
        int32_t count = 0;
    };
    struct column_group {
        int32_t first = 0;
        int32_t last = 0;
    };

    color_table named_colors;    // ten colours for the owners' use
    color_table band_colors;     // row-band palette, indexed k mod count
    color_table omission_colors; // omission-text palette, empty until the owner fills it
    color_table mark_colors;     // mark palette, empty until the owner fills it
    int32_t col_group_count = 0;
    std::array<column_group, 40> col_groups{}; // the owner's; the grid does not read them
    int32_t total_width = 0;
    int32_t visible_rows = 0;
    pixel_rect target_rect;
    int32_t h_scroll = 0;
    int32_t first_row = 0;
    int32_t highlight_row = 0; // data row shown highlighted, 0 none
    int32_t mark_col = -1;
    int32_t mark_row = -1;
    int32_t data_row_count = 0; // for the owner's scroll bar
    int32_t layout_cols = 0;    // set by the owner, at most cols
    int32_t layout_rows = 0;    // fixed_rows + visible_rows, set by set_bounds
    int32_t fixed_rows = 1;
    int32_t fixed_cols = 1;

    t_s_cell& cell(int32_t col, int32_t row);
    const t_s_cell& cell(int32_t col, int32_t row) const;
    t_s_cell& spare_cell(int32_t col);
    const t_s_cell& spare_cell(int32_t col) const;

    void reset();
    // Stores rect and derives visible_rows and layout_rows from the fixed rows' heights and the
    // height of the first scrolled row. A zero height there raises zero_divide_error.
    void set_bounds(const pixel_rect& rect);
    // Positions of the laid-out cells, total_width, then the highlight and mark colours written
    // into the cells of the scrolled rows they fall on.
    void layout();
    // The laid-out cell under a point of the target. Scrolled columns are hit with h_scroll
    // added; a point over the fixed columns' band hits the fixed column shown there.
    grid_cell_pos cell_at_point(pixel_point p) const;
    // Width in pixels of the fixed columns' band (x of the first scrolled column once laid out).
    int32_t fixed_band_width() const;

    std::string get_text(int32_t col, int32_t row) const;
    void set_text(int32_t col, int32_t row, const std::string& text);
    int32_t get_col_width(int32_t col) const;
    void set_col_width(int32_t col, int32_t width);
    int32_t get_row_height(int32_t row) const;

    void set_col_color(int32_t col, t_color color);
    void set_row_color(int32_t row, t_color color);
    void set_col_visible(int32_t col, bool visible);
    void set_col_border_visible(int32_t col, bool visible);
    void set_col_borders(int32_t col, const t_s_border& border);
    // Each width above 0 is applied to every cell of the row or column; 0 leaves it.
    void set_row_border_widths(int32_t row, int32_t top, int32_t left, int32_t bottom, int32_t right);
    void set_col_border_widths(int32_t col, int32_t top, int32_t left, int32_t bottom, int32_t right);

    // Cell (first_col, row) spans to cell (last_col, row); the cells after it are hidden.
    void merge_cols(int32_t row, int32_t first_col, int32_t last_col);
    // Cell (col, first_row) spans down to cell (col, last_row); the cells below it are hidden.
    void merge_rows(int32_t col, int32_t first_row, int32_t last_row);
    // Every cell: clear_content, visible, not merged; fonts and colours stay.
    void clear_cells();

    // The spare row keeps one row's texts, tags, shapes and fonts (not backgrounds, borders or
    // sizes) for restoring into any row.
    void save_row(int32_t row);
    void restore_row(int32_t row);
    void clear_saved_row();

private:
    // Cell (first_col, first_row) spans to the corner cell; the others of the range are hidden.
    void merge(int32_t first_col, int32_t first_row, int32_t last_col, int32_t last_row);
    void check_col(int32_t col) const;
    void check_row(int32_t row) const;

    int32_t n_cols;
    int32_t n_rows;
    std::vector<t_s_cell> cells; // column-major: col * rows + row
    std::vector<t_s_cell> spare_row;
};

// The two copies a paint puts on the target: the fixed columns' band unscrolled and the rest
// shifted by the scroll offset. Grid pixels [src_left, src_right) x [0, src_bottom) appear at
// target x = grid x + dx, y = grid y + dy, clipped to clip.
struct grid_paint_band {
    int32_t src_left = 0;
    int32_t src_right = 0;
    int32_t src_bottom = 0;
    int32_t dx = 0;
    int32_t dy = 0;
    pixel_rect clip;
};
// Needs a laid-out grid.
std::array<grid_paint_band, 2> grid_paint_bands(const t_s_grid& grid);

// Number sprites: strips of square frames, frame k at x = side * k; masked strips keep their
// mask in frame 9.
constexpr int32_t sprite_mask_frame = 9;
// Frame side of sprite style 1..5; 0 for a style that draws nothing.
int32_t sprite_frame_side(int32_t style);
// Styles 2 and 4 combine a mask with the frame; 1, 3 and 5 copy the frame.
bool sprite_style_is_masked(int32_t style);
// Where a sprite of the style lands in rect: styles 1 and 3 the whole rect, 2 and 4 the square
// centred in it, 5 that square shrunk by one pixel on each side; an empty rect for other styles.
pixel_rect sprite_target(int32_t style, const pixel_rect& rect);
// Sprite style of a cell's sprite_set.
int32_t sprite_style_of_set(uint8_t sprite_set);
