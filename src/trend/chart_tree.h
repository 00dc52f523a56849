// The chart tree of the vertical trend tab as a flat node list (a class node, then its charts in
// chart-list order, for every class), and the tree's commands as operations on a chart system.
// Each node carries its class index, so two classes of one name never stand in for each other.
// Positions are absolute positions in the list; -1 means no node.
#pragma once

#include <string>
#include <vector>

#include "trend/chart_system.h"

struct chart_tree_node {
    bool is_class = true;
    int class_index = -1;
    int chart_index = -1; // -1 for a class node
    std::string text;
};

using chart_tree = std::vector<chart_tree_node>;

// Class by class, each followed by its charts; charts of no existing class get no node.
chart_tree fill_chart_tree(const tgrid_admin& admin);
// The position to select after a refill: the old one, or the last node when it is past the end.
int reselect_position(int position, const chart_tree& tree);
// The position a selection change starts from when nothing is selected: the tree's second node
// (the first chart of the first class when it has one).
int first_selection(const chart_tree& tree);
// The chart of the node at position, or -1.
int chart_at(const chart_tree& tree, int position);
// The class of the node at position (a chart node gives its chart's class), or -1.
int class_at(const chart_tree& tree, int position);

// The editors the add and modify commands open; the tree's commands only prepare and show them.
class chart_editors {
public:
    virtual ~chart_editors() = default;
    // Edits admin.charts[chart_index] (a new empty slot when adding) with preset_class proposed.
    // True on OK, with the chosen class (-1 when none is chosen) and the typed name.
    virtual bool edit_chart(tgrid_admin& admin, int chart_index, bool adding, int preset_class,
                            int& class_index, std::string& name) = 0;
    // Edits the class list.
    virtual void edit_classes(tgrid_admin& admin) = 0;
};

enum class add_result { added, cancelled, no_class, full };

// The class the add command proposes for the selection.
int add_preset_class(const tgrid_admin& admin, const chart_tree& tree, int position);
// Adds a chart through the editor; refuses (with a message) when no class exists or the system is
// full. cur keeps naming the same chart.
add_result add_chart(tgrid_admin& admin, const chart_tree& tree, int position, chart_editors& editors);
// Edits the chart of the selected chart node; false (with a message) without one.
bool modify_chart(tgrid_admin& admin, const chart_tree& tree, int position, chart_editors& editors);
// Removes a chart, keeping the order of the others; cur is moved along or becomes -1.
void delete_chart(tgrid_admin& admin, int chart_index, int& cur);
// Exchanges the selected chart with its neighbour in the same class; the new position, or -1 when
// the neighbour is a class node or missing. cur follows the chart it named.
int move_chart(tgrid_admin& admin, const chart_tree& tree, int position, bool up, int& cur);
// Removes class c and its charts; later classes move up one. cur is moved along or becomes -1.
void delete_class(tgrid_admin& admin, int c, int& cur);
// Exchanges class c with the class before (up) or after it; false when there is none.
bool move_class(tgrid_admin& admin, int c, bool up);

// The name with ext (".ltb", ".tbx") appended unless its lower-case form contains it.
std::string with_chart_extension(const std::string& name, const std::string& ext);
// The folder the system-load dialog starts in (open/ under the data folder), created when missing.
std::string chart_system_open_folder();
// Replaces the chart system by an existing system file; a missing or unreadable file changes
// nothing and is reported. cur becomes -1 after a load.
bool load_chart_system(const std::string& path, int& cur);
